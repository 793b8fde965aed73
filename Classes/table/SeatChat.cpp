#include "table/SeatChat.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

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
            const engine::Rect cell(frameSize * static_cast<float>(f), 0, frameSize, frameSize);
            steps.push_back(engine::CallFunc::create([sprite, cell] { sprite->setTextureRect(cell); }));
            steps.push_back(engine::DelayTime::create(delay));
        }
    }
    steps.push_back(engine::RemoveSelf::create());
    sprite->runAction(engine::Sequence::createWithVector(steps));
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace table
