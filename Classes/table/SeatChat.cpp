/*
 * Builds the short-lived things shown at a seat when its player chats, and holds the places and
 * frame counts for a three-seat table. threeSeatBubble fills the picture, anchor and point of a
 * BubbleLook, which showChatBubble turns into a node; threeSeatExpressionAt and pokerExpression
 * give the point and the counts that playExpression takes. Both nodes end their action with
 * RemoveSelf, so the caller need not remove them.
 */
#include "table/SeatChat.h"

#include "core/VisibleRect.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <iterator>
#include <vector>

namespace table {

engine::ui::ImageView* showChatBubble(engine::Node* parent, const BubbleLook& look, const std::string& text)
{
    engine::ui::ImageView* bubble = engine::ui::ImageView::create(look.image);
    bubble->setScale9Enabled(true);
    bubble->setContentSize(look.size);
    bubble->setAnchorPoint(look.anchor);
    bubble->setPosition(look.at);
    engine::ui::Text* label = engine::ui::Text::create(text, look.font, look.fontSize);
    label->setTextAreaSize(look.textBox);
    label->setTextVerticalAlignment(engine::TextVAlign::Center);
    label->setTextColor({0, 0, 0, 255});
    label->setAnchorPoint({0, 0.5f});
    // Ten units in from the bubble's left edge and centred on its height: a 70 high bubble puts
    // the label's middle at 35.
    label->setPosition(10, look.size.height / 2);
    bubble->addChild(label, 1, 1);
    parent->addChild(bubble, look.z);
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(look.seconds), engine::RemoveSelf::create()));
    return bubble;
}

engine::Sprite* playExpression(engine::Node* parent, const std::string& strip, float frameSize, int frames, int repeats,
                               float delay, const engine::Vec2& at, int z)
{
    engine::Sprite* sprite = engine::Sprite::create(strip, engine::Rect(0, 0, frameSize, frameSize));
    sprite->setPosition(at);
    std::vector<engine::FiniteTimeAction*> steps;
    for (int round = 0; round < repeats; ++round) {
        for (int f = 0; f < frames; ++f) {
            // Frames lie side by side in one row: with a frame size of 100, frame 2 starts at x
            // 200.
            const engine::Rect cell(frameSize * static_cast<float>(f), 0, frameSize, frameSize);
            steps.push_back(engine::CallFunc::create([sprite, cell] { sprite->setTextureRect(cell); }));
            steps.push_back(engine::DelayTime::create(delay));
        }
    }
    // Comes after the last delay, so the final frame also stays for its full time; with no repeats
    // or no frames it is the only step.
    steps.push_back(engine::RemoveSelf::create());
    sprite->runAction(engine::Sequence::createWithVector(steps));
    parent->addChild(sprite, z);
    return sprite;
}

// Writes only the picture, anchor and point; size, font and time stay as the caller set them, and
// a refused position leaves the look untouched.
bool threeSeatBubble(int pos, const std::string& chatFolder, BubbleLook& look)
{
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    switch (pos) {
    case 1:
        look.image = chatFolder + "self_chat_pro.png";
        look.anchor = {0, 0};
        look.at = {l + 50, 240};
        return true;
    case 2:
        look.image = chatFolder + "next_chat_pro.png";
        // Pinned by its top right corner, so the bubble grows left and down from the screen's
        // right side.
        look.anchor = {1, 1};
        look.at = {r - 80, t - 90};
        return true;
    case 0:
        look.image = chatFolder + "pre_chat_pro.png";
        look.anchor = {0, 1};
        look.at = {l + 50, t - 90};
        return true;
    default:
        return false;
    }
}

std::optional<engine::Vec2> threeSeatExpressionAt(int pos)
{
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    switch (pos) {
    case 1: return engine::Vec2{l + 50, 220};
    case 2: return engine::Vec2{r - 50, t - 60};
    case 0: return engine::Vec2{l + 50, t - 60};
    default: return std::nullopt;
    }
}

std::optional<ExpressionSteps> pokerExpression(int index)
{
    static constexpr int kFrames[] = {2, 4, 9, 3, 4, 7, 8, 8, 6, 6, 5, 4, 4, 2, 2, 7, 4, 7};
    static constexpr int kRepeats[] = {3, 2, 1, 3, 2, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 1, 2, 1};
    // Checked before either table is read; index 0 gives 2 frames played 3 times, index 17 gives 7
    // frames once.
    if (index < 0 || index >= static_cast<int>(std::size(kFrames))) {
        return std::nullopt;
    }
    return ExpressionSteps{kFrames[index], kRepeats[index]};
}

} // namespace table
