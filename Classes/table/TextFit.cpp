/*
 * Fits a text to a label's width and puts a title picture on a dialog card; a null label or card
 * is accepted and changes nothing.
 */
#include "table/TextFit.h"

#include "core/Util.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

namespace {
// The card's border and the space kept below it.
constexpr float kCardTitleMargin = 15.0f;
} // namespace

void table::setTextWithin(engine::ui::Text* label, const std::string& text, float maxWidth)
{
    if (label == nullptr) {
        return;
    }
    std::string shown = text;
    // Measured with the label's own font and size, so both must be set before this call.
    getStrWithWidthLimit(text, maxWidth, label->getFontName(), label->getFontSize(), shown);
    label->setString(shown);
}

engine::Sprite* table::addCardTitle(engine::Node* card, const char* file)
{
    engine::Sprite* title = card != nullptr ? engine::Sprite::create(file) : nullptr;
    if (title == nullptr) {
        return nullptr;
    }
    const engine::Size size = card->getContentSize();
    // For a card 400 high and a title 40 high, y is 400 - 20 - 15 = 365.
    title->setPosition(size.width / 2, size.height - title->getContentSize().height / 2 - kCardTitleMargin);
    card->addChild(title);
    return title;
}
