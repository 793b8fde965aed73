/*
 * Lays out card pictures as children of one widget, with positions worked out from a shape.
 * showCards empties the row, asks the picture set for each card and places it where slot says. A
 * new shape takes effect at the next showCards; cards already laid out do not move.
 */
#include "table/PlayedRow.h"

#include <algorithm>

namespace table {

PlayedRow* PlayedRow::create(const CardPictures* pictures, CardUse use, const Shape& shape)
{
    auto* row = new PlayedRow();
    if (!row->init()) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    // Only the pointer is kept, so the picture set must outlive the row's use of it.
    row->m_pictures = pictures;
    row->m_use = use;
    row->m_shape = shape;
    return row;
}

engine::Vec2 PlayedRow::slot(int index, int count) const
{
    // A perRow of zero or less is treated as 1, which keeps the divisions below valid.
    const int perRow = std::max(1, m_shape.perRow);
    switch (m_shape.flow) {
    case Flow::Centred: {
        // Three cards with step 30, extra 28 and centre width 600 take 118, so the first stands at
        // 241 and the others at 271 and 301.
        const float first = (m_shape.centreWidth - (static_cast<float>(count) * m_shape.step + m_shape.cardExtra)) / 2;
        return {first + static_cast<float>(index) * m_shape.step, 0};
    }
    case Flow::LeftToRight:
        return {static_cast<float>(index % perRow) * m_shape.step, -static_cast<float>(index / perRow) * m_shape.rowStep};
    case Flow::RightAligned: {
        const int row = index / perRow;
        const int column = index % perRow;
        if (row == 0) {
            const int inFirst = std::min(count, perRow);
            return {-m_shape.step * static_cast<float>(inFirst - 1 - column), 0};
        }
        // Later rows start at the full row's left end even when partly filled: with 7 per row and
        // step 30, card 7 stands at x -180, one rowStep down.
        return {-m_shape.step * static_cast<float>(perRow - 1 - column), -static_cast<float>(row) * m_shape.rowStep};
    }
    }
    return {};
}

std::vector<engine::ui::ImageView*> PlayedRow::showCards(const std::vector<std::uint8_t>& cards)
{
    clearCards();
    std::vector<engine::ui::ImageView*> shown;
    const int count = static_cast<int>(cards.size());
    for (int i = 0; i < count; ++i) {
        engine::ui::ImageView* card = m_pictures != nullptr ? m_pictures->make(m_use, cards[static_cast<std::size_t>(i)]) : nullptr;
        if (card == nullptr) {
            continue;
        }
        card->setAnchorPoint(m_shape.cardAnchor);
        card->setPosition(slot(i, count));
        card->setTag(cards[static_cast<std::size_t>(i)]);
        addChild(card, i);
        shown.push_back(card);
    }
    return shown;
}

} // namespace table
