/*
 * Pairs an icon with a digit strip that is found again by its tag, so no pointer to it is kept.
 * The strip stays hidden until the first setValue, which also shows the widget itself. getText
 * reads back the digits last set, or "0" before that.
 */
#include "ddz/ui/ScoreDisplay.h"

#include "table/TableDialog.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <string>

namespace ddz {

using table::makeWidget;

ScoreDisplay* ScoreDisplay::create(const std::string& icon)
{
    ScoreDisplay* display = makeWidget<ScoreDisplay>();
    engine::ui::ImageView* image = engine::ui::ImageView::create(icon);
    image->setScale(0.7f);
    image->setPosition(5, 0);
    display->addChild(image, 0);
    engine::ui::TextAtlas* digits = engine::ui::TextAtlas::create("0", "ddz/lord/score_num.png", 18, 19, "0");
    digits->setAnchorPoint({0, 0.5f});
    digits->setPosition(35, 0);
    digits->setVisible(false);
    display->addChild(digits, 1, kDigitsTag);
    return display;
}

void ScoreDisplay::setValue(int value)
{
    setVisible(true);
    auto* digits = getChildByTag<engine::ui::TextAtlas*>(kDigitsTag);
    digits->setString(std::to_string(value));
    digits->setVisible(true);
}

std::string ScoreDisplay::getText() const { return getChildByTag<engine::ui::TextAtlas*>(kDigitsTag)->getString(); }

} // namespace ddz
