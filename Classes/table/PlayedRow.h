#pragma once
// A row of played cards: one set of card pictures laid out by a shape (centred on one line, filled
// left to right in rows, or ending at the row's right edge), so each seat of each game is a shape
// and not a layout routine of its own.

#include "table/CardPictures.h"

#include "engine/ui/Layout.h"

#include <cstdint>
#include <vector>

namespace table {

class PlayedRow : public engine::ui::Layout {
public:
    enum class Flow {
        Centred,       // one line centred on centreWidth (the widget sits at the left edge)
        LeftToRight,   // rows of perRow, each from x 0 to the right, going down
        RightAligned,  // the first row ends at x 0; later rows start at -(perRow - 1) * step
    };
    struct Shape {
        Flow flow = Flow::LeftToRight;
        float step = 30;          // between neighbours in a row
        float rowStep = 45;       // between rows, downwards
        int perRow = 7;
        engine::Vec2 cardAnchor{0, 1};
        float centreWidth = 0;    // Centred: the width the line is centred on
        float cardExtra = 28;     // Centred: what the last card adds beyond its step
    };

    static PlayedRow* create(const CardPictures* pictures, CardUse use, const Shape& shape);

    void setShape(const Shape& shape) { m_shape = shape; }
    const Shape& getShape() const { return m_shape; }

    // Clears the row and lays out one picture per card (bytes with no picture leave a gap).
    // The pictures are the row's children with the card byte as tag, in the given order.
    std::vector<engine::ui::ImageView*> showCards(const std::vector<std::uint8_t>& cards);
    void clearCards() { removeAllChildren(); }
    int cardCount() const { return static_cast<int>(getChildrenCount()); }

    // Where card i of n goes.
    engine::Vec2 slot(int index, int count) const;

protected:
    PlayedRow() = default;
    const CardPictures* m_pictures = nullptr;
    CardUse m_use = CardUse::Played;
    Shape m_shape;
};

} // namespace table
