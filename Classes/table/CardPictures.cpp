/*
 * Looks up the picture file for a card and wraps it in a new image view, with the byte versions
 * splitting the card into suit and rank first.
 */
#include "table/CardPictures.h"

namespace table {

std::string CardPictures::fileFor(int color, int value) const
{
    if (color == 0 && value == 0) {
        return m_art.backFile;
    }
    // Without a face function the name is empty, and make answers null.
    return m_art.faceFile ? m_art.faceFile(color, value) : std::string();
}

std::string CardPictures::fileFor(std::uint8_t card) const
{
    return fileFor(card >> 4, card & 0x0F);
}

engine::ui::ImageView* CardPictures::make(CardUse use, int color, int value) const
{
    const std::string file = fileFor(color, value);
    if (file.empty()) {
        return nullptr;
    }
    engine::ui::ImageView* view = engine::ui::ImageView::create(file);
    view->setScale(scaleFor(use));
    view->setTouchEnabled(false);
    return view;
}

engine::ui::ImageView* CardPictures::make(CardUse use, std::uint8_t card) const
{
    return make(use, card >> 4, card & 0x0F);
}

} // namespace table
