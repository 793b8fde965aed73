/*
 * Builds two short-lived table views from child widgets that are later looked up by tag. A toast
 * measures its text, fits a frame around it and starts a timed removal. A player card is created
 * with placeholder lines that setNickName() and setIdAndIp() fill in afterwards. While a
 * touch-closing card is in the scene it owns a global listener, registered in onEnter() and taken
 * back in onExit().
 */
#include "table/Toast.h"

#include "table/TableDialog.h"

#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <cstring>

namespace table {

// ---- Toast ----

Toast* Toast::create(const std::string& text, const std::string& frame)
{
    Toast* toast = makeWidget<Toast>();
    toast->initWithText(text, frame);
    return toast;
}

void Toast::initWithText(const std::string& text, const std::string& frameFile)
{
    ZTInfo("Toast", "%s", "Toast");
    engine::ui::Text* label = engine::ui::Text::create(text, "", 24);
    // The label is made first because its size decides the frame: a text of 100 by 30 gets a frame
    // of 128 by 42, with its middle at (64, 21).
    const engine::Size textSize = label->getContentSize();
    engine::ui::ImageView* frame = engine::ui::ImageView::create(frameFile);
    frame->setScale9Enabled(true);
    // Without this the view would keep the picture's own size and the content size set next would
    // not hold.
    frame->ignoreContentAdaptWithSize(false);
    frame->setContentSize({textSize.width + 28, textSize.height + 12});
    setContentSize(frame->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    frame->setAnchorPoint({0, 0});
    addChild(frame, 0);
    label->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    addChild(label, 1, kTextTag);
    runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::RemoveSelf::create()));
}

std::string Toast::getText() const
{
    return getChildByTag<engine::ui::Text*>(kTextTag)->getString();
}

// ---- PlayerCard ----

PlayerCard* PlayerCard::create(const PlayerCardLook& look)
{
    PlayerCard* card = makeWidget<PlayerCard>();
    engine::Sprite* bg = addDialogImage(card, look.background, {}, {0, 0});
    const engine::Size size = bg->getContentSize();
    card->setContentSize(size);
    card->m_closesOnTouch = look.closesOnTouch;
    addDialogText(card, "Nickname", look.fontSize, look.nicknameAt, look.nicknameAnchor, kNicknameTag, {255, 255, 255, 255}, "");
    // Centred lines share the card's middle; otherwise they start at the nickname's x. On a card
    // 200 high the ID sits at 110 and the IP at 80.
    const float lineX = look.centredLines ? size.width / 2 : look.nicknameAt.x;
    const engine::Vec2 lineAnchor = look.centredLines ? engine::Vec2{0.5f, 0.5f} : engine::Vec2{0, 0.5f};
    addDialogText(card, "ID:0.0.0.0", look.fontSize, {lineX, size.height / 2 + 10}, lineAnchor, kIdTag, {255, 255, 255, 255},
                  look.font);
    addDialogText(card, "IP:0.0.0.0", look.fontSize, {lineX, size.height / 2 - 20}, lineAnchor, kIpTag, {255, 255, 255, 255},
                  look.font);
    return card;
}

void PlayerCard::onEnter()
{
    engine::ui::Layout::onEnter();
    if (!m_closesOnTouch) {
        return;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        ZTInfo("PlayerInfoDetail", "%s", "onTouchBegan, remove self");
        // Removing the card ends its listener; the touch itself is used up.
        scheduleOnce([this](float) { removeFromParent(); }, 0, "player_card_remove");
        return true;
    };
    // A negative fixed priority puts the card ahead of listeners ordered by the scene graph, so it
    // gets the touch wherever it lands. Such a listener is not tied to a node, so the pointer is
    // kept for onExit().
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    m_listener = listener;
}

void PlayerCard::onExit()
{
    // The listener's callback captures this card and must not outlive it. The pointer stays null
    // for a card that takes no touches, and clearing it lets a card that enters again register
    // anew.
    if (m_listener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener = nullptr;
    }
    engine::ui::Layout::onExit();
}

void PlayerCard::setNickName(const std::string& nickname)
{
    getChildByTag<engine::ui::Text*>(kNicknameTag)->setString(nickname);
}

void PlayerCard::setIdAndIp(const char* id, const char* ip)
{
    // Longer values are cut to fit the 96 bytes, terminator included. Both arguments must be
    // non-null strings.
    char line[96];
    std::snprintf(line, sizeof line, "ID：%s", id);
    getChildByTag<engine::ui::Text*>(kIdTag)->setString(line);
    std::snprintf(line, sizeof line, "IP：%s", ip);
    getChildByTag<engine::ui::Text*>(kIpTag)->setString(line);
}

std::string PlayerCard::textOf(int tag) const
{
    auto* text = getChildByTag<engine::ui::Text*>(tag);
    return text != nullptr ? text->getString() : std::string();
}

std::string PlayerCard::ipText(std::uint32_t address)
{
    unsigned char bytes[4];
    // Copying the bytes keeps their memory order without any shifting: on a little-endian machine
    // 0x04030201 prints its parts as 1, 2, 3, 4.
    std::memcpy(bytes, &address, sizeof bytes);
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

} // namespace table
