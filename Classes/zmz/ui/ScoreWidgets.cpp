/*
 * Builds small score widgets from pictures, digit strips and texts, and finds their parts again by
 * tag instead of keeping pointers to them. Badge figures and banner texts are created hidden with
 * placeholder contents and appear once a value is set. In the calling row one number serves as
 * button tag and as score, so a tap runs from the button through onSelect to the listener, and
 * setLastScore brings the row back for the next call.
 */
#include "zmz/ui/ScoreWidgets.h"

#include "table/TableDialog.h"

#include "core/ZTLog.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace zmz {

// ---- the badges ----

void ScoreBadge::build(const std::string& icon, const std::string& initial)
{
    engine::ui::ImageView* image = engine::ui::ImageView::create(icon);
    image->setPosition({5, 0});
    addChild(image, 0);
    // The strip's first cell is the character 0 and each cell is 18 by 19, so values shown here
    // must be non-negative whole numbers.
    engine::ui::TextAtlas* digits = engine::ui::TextAtlas::create(initial, "zmz/lord/score_num.png", 18, 19, "0");
    digits->setAnchorPoint({0, 0.5f});
    digits->setPosition({35, 0});
    digits->setVisible(false);
    addChild(digits, 1, kDigitsTag);
}

// Needs the strip that build adds, which is why both create functions run build before they hand
// out a badge.
void ScoreBadge::showValue(int value)
{
    setVisible(true);
    auto* digits = getChildByTag<engine::ui::TextAtlas*>(kDigitsTag);
    digits->setString(std::to_string(value));
    digits->setVisible(true);
}

// Before the first showValue this is the initial string, 3 for MultiScore and 1 for BaseScore,
// although the strip is still hidden.
std::string ScoreBadge::getText() const
{
    return getChildByTag<engine::ui::TextAtlas*>(kDigitsTag)->getString();
}

MultiScore* MultiScore::create()
{
    MultiScore* badge = table::makeWidget<MultiScore>();
    badge->build("zmz/lord/multi_icon.png", "3");
    return badge;
}

BaseScore* BaseScore::create()
{
    BaseScore* badge = table::makeWidget<BaseScore>();
    badge->build("zmz/lord/score_icon.png", "1");
    return badge;
}

// ---- the score-calling buttons ----

CallScore* CallScore::create(CallScoreListener* listener)
{
    CallScore* row = table::makeWidget<CallScore>();
    row->m_pListener = listener;
    const std::pair<int, std::string> buttons[] = {
        {1, "zmz/lord/call_1_btn_"}, {2, "zmz/lord/call_2_btn_"}, {3, "zmz/lord/call_3_btn_"}, {0, "zmz/lord/nocall_btn_"}};
    // The buttons stand at x 54, 174, 294 and 414, in the order of the array, so the no-call
    // button comes last.
    float x = 54;
    for (const auto& [tag, base] : buttons) {
        engine::ui::Button* button = engine::ui::Button::create(base + "n.png", base + "d.png", base + "disable.png");
        button->setPosition({x, 0});
        button->setTouchEnabled(true);
        // The tag is copied into the callback because the loop variable is gone by the time a
        // touch arrives. Acting on ENDED alone means that a cancelled touch calls nothing.
        button->addTouchEventListener([row, tag = tag](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::ENDED) {
                ZTInfo("CallScore", "CallScore::onTouch, tag=%d", tag);
                row->onSelect(tag);
            }
        });
        row->addChild(button, 0, tag);
        x += 120;
    }
    return row;
}

engine::ui::Button* CallScore::button(int tag) const
{
    return getChildByTag<engine::ui::Button*>(tag);
}

void CallScore::onSelect(int score)
{
    if (m_pListener == nullptr) {
        return;
    }
    // The row hides before the listener hears of the choice, so a listener that calls setLastScore
    // in its answer keeps the row visible. Without a listener the choice is dropped and the row
    // stays up.
    setVisible(false);
    m_pListener->onCallScore(score);
}

void CallScore::setLastScore(int last)
{
    setVisible(true);
    // A last call of 3 is cut to 2 here, so button 3 and the no-call button are not touched by the
    // loop.
    const int unusable = last >= 2 ? 2 : last == 1 ? 1 : 0;
    for (int tag = 1; tag <= unusable; ++tag) {
        button(tag)->setEnabled(false);
        button(tag)->setBright(false);
    }
}

// ---- the task banner ----

TaskPrompt* TaskPrompt::create()
{
    TaskPrompt* banner = table::makeWidget<TaskPrompt>();
    engine::ui::ImageView* bg = engine::ui::ImageView::create("zmz/lord/task_info_bg.png");
    bg->setAnchorPoint({0, 0});
    banner->addChild(bg, 0);
    table::addDialogText(banner, "打出5倍以上连顺并获胜", 16, {20, 26}, {0, 0}, kTaskTag, {255, 255, 255, 255}, "")
        ->setVisible(false);
    table::addDialogText(banner, "奖励500元宝", 16, {20, 5}, {0, 0}, kRewardTag, {255, 255, 255, 255}, "")->setVisible(false);
    return banner;
}

void TaskPrompt::setPromptStr(const std::string& task, const std::string& reward)
{
    auto* taskText = getChildByTag<engine::ui::Text*>(kTaskTag);
    auto* rewardText = getChildByTag<engine::ui::Text*>(kRewardTag);
    // Both texts must be found before either changes, so a task is not shown beside an old reward.
    if (taskText == nullptr || rewardText == nullptr) {
        return;
    }
    taskText->setString(task);
    taskText->setVisible(true);
    rewardText->setString(reward);
    rewardText->setVisible(true);
}

} // namespace zmz
