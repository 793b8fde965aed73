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
    auto* toast = new Toast();
    if (!toast->initWithText(text, frame)) {
        delete toast;
        return nullptr;
    }
    toast->autorelease();
    return toast;
}

bool Toast::initWithText(const std::string& text, const std::string& frameFile)
{
    if (!init()) {
        return false;
    }
    ZTInfo("Toast", "%s", "Toast");
    engine::ui::Text* label = engine::ui::Text::create(text, "", 24);
    const engine::Size textSize = label->getContentSize();
    engine::ui::ImageView* frame = engine::ui::ImageView::create(frameFile);
    frame->setScale9Enabled(true);
    frame->ignoreContentAdaptWithSize(false);
    frame->setContentSize({textSize.width + 28, textSize.height + 12});
    setContentSize(frame->getContentSize());
    setAnchorPoint({0.5f, 0.5f});
    frame->setAnchorPoint({0, 0});
    addChild(frame, 0);
    label->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    addChild(label, 1, kTextTag);
    runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::RemoveSelf::create()));
    return true;
}

std::string Toast::getText() const
{
    return getChildByTag<engine::ui::Text*>(kTextTag)->getString();
}

// ---- PlayerCard ----

PlayerCard* PlayerCard::create(const PlayerCardLook& look)
{
    auto* card = new PlayerCard();
    if (!card->init()) {
        delete card;
        return nullptr;
    }
    card->autorelease();
    engine::Sprite* bg = addDialogImage(card, look.background, {}, {0, 0});
    const engine::Size size = bg->getContentSize();
    card->setContentSize(size);
    addDialogText(card, "Nickname", look.fontSize, look.nicknameAt, {0, 0.5f}, kNicknameTag, {255, 255, 255, 255}, "");
    addDialogText(card, "ID:0.0.0.0", look.fontSize, {look.nicknameAt.x, size.height / 2 + 10}, {0, 0.5f}, kIdTag,
                  {255, 255, 255, 255}, look.font);
    addDialogText(card, "IP:0.0.0.0", look.fontSize, {look.nicknameAt.x, size.height / 2 - 20}, {0, 0.5f}, kIpTag,
                  {255, 255, 255, 255}, look.font);
    return card;
}

void PlayerCard::onEnter()
{
    engine::ui::Layout::onEnter();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        ZTInfo("PlayerInfoDetail", "%s", "onTouchBegan, remove self");
        // Removing the card ends its listener; the touch itself is used up.
        scheduleOnce([this](float) { removeFromParent(); }, 0, "player_card_remove");
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
    m_listener = listener;
}

void PlayerCard::onExit()
{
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
    std::memcpy(bytes, &address, sizeof bytes);
    char text[32];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", bytes[0], bytes[1], bytes[2], bytes[3]);
    return text;
}

} // namespace table
