/*
 * Holds the waiting dialog and the small status strip. Wait covers the visible area with a touch
 * layer and centres a panel on it; a tap outside the panel hides the dialog, while the exit button
 * also gives up the seat and disconnects. TopMenu builds its widgets in init and finds them again
 * by tag, and a one-second schedule started in onEnter refreshes them. A ticker shared between
 * strips decides when signal and battery are read.
 */
#include "hslzmj/ui/TopMenu.h"
#include "hslzmj/ui/Wait.h"

#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "table/MahjongSeat.h"
#include "table/TableDialog.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"


namespace hslzmj {

namespace {

const char* const kTag = "Wait";
// One count for every strip of the game.
table::TopBarTicker& stripTicker()
{
    // Made on first use and kept until the program ends. Two strips running together both advance
    // it, and a due tick is reported only to the strip whose call reached it.
    static table::TopBarTicker ticker;
    return ticker;
}

} // namespace

std::string statusPicture(const char* prefix, int level) { return table::TopBarTicker::levelPicture(prefix, level); }

std::string clockText() { return table::TopBarTicker::clockText(); }

Wait* Wait::create() { return table::makeWidget<Wait>(); }

void Wait::onEnter()
{
    Layout::onEnter();
    // The panel pointer serves as the built mark, so a second entry adds nothing.
    if (m_pPanel != nullptr) {
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    auto* full = engine::ui::Layout::create();
    full->setContentSize(visible);
    full->setAnchorPoint({0, 0});
    full->setTouchEnabled(true);
    full->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { onTouch(sender, type); });
    addChild(full, 0, kFullTag);

    auto* bg = engine::Sprite::create("zzmj/wait/wait_bg.png");
    // The content size ignores scaling, so it is multiplied by the sprite's scale to make the
    // panel match the picture as drawn.
    const engine::Size bs{bg->getContentSize().width * bg->getScaleX(), bg->getContentSize().height * bg->getScaleY()};
    m_pPanel = engine::ui::Layout::create();
    m_pPanel->setContentSize(bs);
    m_pPanel->setAnchorPoint({0.5f, 0.5f});
    m_pPanel->setPosition({visible.width / 2, visible.height / 2});
    // The panel takes touches itself so that a tap on it is told apart from one on the full layer
    // behind, which would close the dialog.
    m_pPanel->setTouchEnabled(true);
    m_pPanel->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) { onTouch(sender, type); });
    full->addChild(m_pPanel, 0, kPanelTag);
    bg->setPosition({bs.width / 2, bs.height / 2});
    m_pPanel->addChild(bg, 0, kBackgroundTag);

    m_pExit = engine::ui::Button::create("zzmj/wait/exit_btn_n.png", "zzmj/wait/exit_btn_d.png", "zzmj/wait/exit_btn_d.png");
    m_pExit->setPosition({bs.width / 2, 40 + m_pExit->getContentSize().height / 2});
    m_pExit->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        hideView();
        const UserInfo* user = UserInfo::instance();
        // The request must go out before the disconnect, because both use the same slot and a
        // closed connection could not carry it.
        SendMsg::sendStandUpReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID, 1, 0);
        NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    });
    bg->addChild(m_pExit, 1);

    auto* frames = engine::Animation::create();
    for (int i = 0; i < 3; ++i) {
        frames->addSpriteFrameWithFile("zzmj/wait/wait_animation_" + std::to_string(i) + ".png");
    }
    // Three frames at a third of a second each make one turn per second.
    frames->setDelayPerUnit(1.0f / 3);
    engine::Sprite* turning = engine::Sprite::create("zzmj/wait/wait_animation_0.png");
    // If the first picture cannot be loaded, the dialog goes on without the animation.
    if (turning != nullptr) {
        turning->setPosition({visible.width / 2, visible.height / 2});
        turning->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
        bg->addChild(turning, 1);
    }
}

void Wait::onExit() { Layout::onExit(); }

// Both layers share this handler and are told apart by tag. Only a finished touch counts; the full
// layer hides the dialog, and the panel just logs the tap and stays open.
void Wait::onTouch(engine::Ref* sender, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TouchEventType::ENDED) {
        return;
    }
    const auto* node = dynamic_cast<engine::Node*>(sender);
    if (node == nullptr) {
        return;
    }
    if (node->getTag() == kFullTag) {
        ZTInfo(kTag, "%s", "click full layout");
        hideView();
    } else if (node->getTag() == kPanelTag) {
        ZTInfo(kTag, "%s", "click bg layout");
    }
}

TopMenu* TopMenu::create() { return table::makeWidget<TopMenu>(); }

// The tags given here, 1 for the clock, 2 for the signal and 3 for the battery, are what the
// update methods search for, so change them together. The texts and pictures are placeholders
// until the first updates.
bool TopMenu::init()
{
    if (!Layout::init()) {
        return false;
    }
    m_pInner = engine::ui::Layout::create();
    m_pInner->setContentSize({135, 30});
    m_pInner->setAnchorPoint({0, 0});
    addChild(m_pInner);
    auto* signal = engine::ui::ImageView::create("zzmj/sparrow/signal_3.png");
    signal->setAnchorPoint({0, 0});
    signal->setPosition({0, 5});
    m_pInner->addChild(signal, 0, 2);
    auto* clock = engine::ui::Text::create("12:00", "", 15);
    clock->setTextColor({10, 145, 217, 255});
    clock->setAnchorPoint({0, 0});
    clock->setPosition({35, 5});
    m_pInner->addChild(clock, 0, 1);
    auto* battery = engine::ui::ImageView::create("zzmj/sparrow/battery_3.png");
    battery->setAnchorPoint({0, 0});
    battery->setPosition({80, 5});
    m_pInner->addChild(battery, 0, 3);
    return true;
}

void TopMenu::onEnter()
{
    Layout::onEnter();
    // The first call comes after about a second, so the strip shows 12:00 until then.
    schedule([this](float dt) { update(dt); }, 1.0f, "top_menu_update");
}

// The clock is rewritten every second, but signal and battery only when the shared ticker says
// they are due.
void TopMenu::update(float)
{
    updateTime();
    if (stripTicker().tick()) {
        updateSignle();
        updateBattery();
    }
}

void TopMenu::updateTime()
{
    // A clock removed from the strip gives null and the update is skipped; the signal and battery
    // methods do the same.
    if (auto* clock = m_pInner->getChildByTag<engine::ui::Text*>(1)) {
        clock->setString(clockText());
    }
}

void TopMenu::updateSignle()
{
    if (auto* signal = m_pInner->getChildByTag<engine::ui::ImageView*>(2)) {
        signal->loadTexture(statusPicture("zzmj/sparrow/signal_", Util::getSignal()));
    }
}

void TopMenu::updateBattery()
{
    if (auto* battery = m_pInner->getChildByTag<engine::ui::ImageView*>(3)) {
        battery->loadTexture(statusPicture("zzmj/sparrow/battery_", Util::getBattery()));
    }
}

} // namespace hslzmj
