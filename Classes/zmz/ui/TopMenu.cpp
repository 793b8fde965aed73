/*
 * Builds the top strip and keeps it current: a one-second timer refreshes the clock, and a ticker
 * shared by all strips decides when signal and battery are read. Touches from the buttons and both
 * touch areas meet in onTouch, which either reports an event number to the listener, shows a
 * refusal prompt or flips between the status area and the cards area. That flip does nothing until
 * setBottomCards has run once.
 */
#include "zmz/ui/TopMenu.h"

#include "zmz/CardLoader.h"

#include "table/MahjongSeat.h"
#include "table/TableDialog.h"

#include "core/PromptLayer.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "engine/base/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace zmz {

namespace {

const char* const kTag = "TopMenu";
const char* const kUpdateKey = "top_menu_update";

// Signal and battery are asked every fifth second, counted across every top menu.
table::TopBarTicker& topBarTicker()
{
    static table::TopBarTicker ticker;
    return ticker;
}

std::string levelFile(const char* stem, int level)
{
    const int step = level <= 30 ? 1 : level <= 70 ? 2 : 3;
    return std::string("zmz/lord/") + stem + "_" + std::to_string(step) + ".png";
}

engine::ui::Layout* touchArea(const engine::Vec2& at)
{
    engine::ui::Layout* area = engine::ui::Layout::create();
    area->setContentSize({124, 56});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(at);
    area->setTouchEnabled(true);
    return area;
}

} // namespace

std::string TopMenu::batteryFile(int level) { return levelFile("battery", level); }
std::string TopMenu::signalFile(int level) { return levelFile("signal", level); }

TopMenu* TopMenu::create(TopMenuListener* listener)
{
    TopMenu* menu = table::makeWidget<TopMenu>();
    menu->m_pListener = listener;
    menu->build();
    return menu;
}

engine::ui::Button* TopMenu::getButton(int tag) const
{
    // Buttons are children of the background, not of the menu itself, so the search starts there.
    return m_pBg != nullptr ? m_pBg->getChildByTag<engine::ui::Button*>(tag) : nullptr;
}

void TopMenu::build()
{
    m_pBg = engine::ui::ImageView::create("zmz/lord/gndb.png");
    m_pBg->setPosition({0, 0});
    addChild(m_pBg, 0, kBackgroundTag);
    // One handler serves every button and both areas, which are told apart by tag. It holds a
    // plain pointer to the menu, so these widgets must not outlive it.
    auto hook = [this](engine::Ref* sender, engine::ui::TouchEventType type) { onTouch(sender, static_cast<int>(type)); };
    const struct {
        const char* stem;
        float x;
        int tag;
        bool shown;
    } buttons[] = {{"talk_btn", 170, kChatTag, false},
                   {"robot_btn", 144, kTrustTag, false},
                   {"setting_btn", 360, kSettingTag, true},
                   {"leave_btn", 440, kLeaveTag, false}};
    for (const auto& b : buttons) {
        const std::string stem = std::string("zmz/lord/") + b.stem;
        engine::ui::Button* button = engine::ui::Button::create(stem + "_n.png", stem + "_d.png");
        button->setPosition({b.x, 32});
        button->setTouchEnabled(true);
        button->setVisible(b.shown);
        button->addTouchEventListener(hook);
        m_pBg->addChild(button, 1, b.tag);
    }

    m_pStatus = touchArea({280, 23});
    m_pStatus->addTouchEventListener(hook);
    m_pBg->addChild(m_pStatus, 1, kStatusTag);
    m_pTime = engine::ui::Text::create("12:00", "", 22);
    m_pTime->setColor({255, 255, 255});
    m_pTime->setPosition({100, 22});
    m_pBg->addChild(m_pTime, 1, kTimeTag);
    m_pSignal = engine::ui::ImageView::create("zmz/lord/signal_3.png");
    m_pSignal->setPosition({45, 32});
    m_pBg->addChild(m_pSignal, 1, kSignalTag);
    m_pBattery = engine::ui::ImageView::create("zmz/lord/battery_3.png");
    m_pBattery->setPosition({87, 24});
    // The battery hangs on the status area and turns away with it when the cards are shown. The
    // clock and signal hang on the background and stay in place.
    m_pStatus->addChild(m_pBattery, 1, kBatteryTag);

    m_pCards = touchArea({252, 28});
    m_pCards->setVisible(false);
    m_pCards->addTouchEventListener(hook);
    m_pBg->addChild(m_pCards, 1, kCardsTag);
}

void TopMenu::onEnter()
{
    engine::ui::Layout::onEnter();
    // Without this call the placeholder 12:00 would stay up until the timer first fires a second
    // later.
    updateTime();
    schedule([this](float dt) { update(dt); }, 1.0f, kUpdateKey);
}

void TopMenu::update(float)
{
    updateTime();
    if (!topBarTicker().tick()) {
        return;
    }
    updateSignle();
    updateBattery();
}

void TopMenu::updateTime()
{
    const engine::clock::LocalTime now = engine::clock::localTime();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
    if (m_pTime != nullptr) {
        m_pTime->setString(text);
    }
}

void TopMenu::updateBattery()
{
    if (m_pBattery != nullptr) {
        m_pBattery->loadTexture(batteryFile(Util::getBattery()));
    }
}

void TopMenu::updateSignle()
{
    if (m_pSignal != nullptr) {
        m_pSignal->loadTexture(signalFile(Util::getSignal()));
    }
}

void TopMenu::setRobotEnable(bool enable)
{
    if (engine::ui::Button* trust = getButton(kTrustTag)) {
        trust->setEnabled(enable);
        trust->setBright(enable);
    }
}

void TopMenu::onTouch(engine::Ref* sender, int type)
{
    auto* widget = dynamic_cast<engine::Node*>(sender);
    // Only the end of a touch counts, so one tap gives one action rather than one for each touch
    // phase.
    if (widget == nullptr || type != static_cast<int>(engine::ui::TouchEventType::ENDED)) {
        return;
    }
    const int tag = widget->getTag();
    ZTInfo(kTag, "onTouch, tag=%d", tag);
    const bool privateTable = UserInfo::instance()->getEnterGameType() != 0;
    // Events are numbered one below the button tags: chat is tag 1 and event 0, leave is tag 4 and
    // event 3.
    switch (tag) {
    case kChatTag:
        onMenu(0);
        break;
    case kTrustTag:
        if (privateTable) {
            PromptLayer::createObject("开房模式下禁止托管");
        } else {
            onMenu(1);
        }
        break;
    case kSettingTag:
        onMenu(2);
        break;
    case kLeaveTag:
        if (privateTable) {
            PromptLayer::createObject("开房模式下禁止退出");
        } else {
            onMenu(3);
        }
        break;
    case kStatusTag:
        showCards(true);
        break;
    case kCardsTag:
        showCards(false);
        break;
    default:
        break;
    }
}

void TopMenu::onMenu(int event)
{
    if (m_pListener != nullptr) {
        m_pListener->onMenuEvent(event);
    }
}

void TopMenu::setBottomCards(std::vector<unsigned char>* cards)
{
    // Set even for a null list, so from here on the flip works, if only to an empty area.
    m_bHasCards = true;
    m_pCards->removeAllChildren();
    if (cards != nullptr) {
        for (std::size_t i = 0; i < cards->size(); ++i) {
            if (engine::Node* card = CardLoader::getCard(3, (*cards)[i])) {
                // Position and tag both follow the list index: the third card sits at x 84 with
                // tag 12. A card that could not be made leaves its place empty instead of shifting
                // the rest.
                card->setPosition({44 + 20 * static_cast<float>(i), 34});
                m_pCards->addChild(card, 0, kCardTag + static_cast<int>(i));
            }
        }
    }
    showCards(true);
}

void TopMenu::showCards(bool show)
{
    if (!m_bHasCards) {
        return;
    }
    // The callback that reveals the incoming area runs on the outgoing one, so both are stopped.
    // Otherwise a tap in mid-flip would let the earlier flip reveal its area as well.
    m_pStatus->stopAllActions();
    m_pCards->stopAllActions();
    engine::ui::Layout* away = show ? m_pStatus : m_pCards;
    engine::ui::Layout* in = show ? m_pCards : m_pStatus;
    // The outgoing area turns from 0 to 90 degrees and is hidden edge-on; only then does the other
    // appear and turn from 270 to 360, so the two look like sides of one card.
    away->runAction(engine::Sequence::create(engine::OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0), engine::Hide::create(),
                                             engine::CallFunc::create([in] {
                                                 in->setVisible(true);
                                                 in->runAction(engine::OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0));
                                             })));
}

} // namespace zmz
