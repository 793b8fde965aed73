/*
 * Keeps one overlay alive through a reference of its own, so that it outlives a scene and can be
 * moved to the next. createObject makes or moves it, onEnter starts the timer that uncovers the
 * close button, and hideModal gives the reference back.
 */
#include "ddz/ui/WaitDistributeLayer.h"

#include "table/TableDialog.h"

#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <string>

namespace ddz {

namespace {
const char* const kTag = "WaitDistributeLayer";
const char* const kFailureText = "系统分配超时，请重新进入！";
const char* const kCloseKey = "wait_distribute_close";
} // namespace

WaitDistributeLayer* WaitDistributeLayer::s_pInstance = nullptr;

// Covers a layer that dies by another way than hideModal, so that current() does not hand out a
// dead object.
WaitDistributeLayer::~WaitDistributeLayer()
{
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

WaitDistributeLayer* WaitDistributeLayer::createObject()
{
    ZTInfo(kTag, "%s", "createObject()");
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (s_pInstance == nullptr) {
        s_pInstance = table::makeWidget<WaitDistributeLayer>();
        // This reference belongs to s_pInstance and is given back in hideModal.
        s_pInstance->retain();
    }
    // A kept overlay goes over whatever scene runs now.
    if (running != nullptr && s_pInstance->getParent() != running) {
        // Leaving the old parent drops that parent's reference; the one held for s_pInstance keeps
        // the layer alive until it is added again.
        s_pInstance->removeFromParent();
        running->addChild(s_pInstance, 10);
    }
    return s_pInstance;
}

void WaitDistributeLayer::hideModal()
{
    ZTInfo(kTag, "%s", "hideModal()");
    if (s_pInstance == nullptr) {
        return;
    }
    WaitDistributeLayer* layer = s_pInstance;
    // Cleared before the layer leaves its parent, so code that runs during the removal finds no
    // instance. The release comes last because it may destroy the layer.
    s_pInstance = nullptr;
    layer->removeFromParent();
    layer->release();
}

WaitDistributeLayer* WaitDistributeLayer::instance()
{
    // An existing overlay is returned where it is; only createObject moves it to the running
    // scene.
    return s_pInstance != nullptr ? s_pInstance : createObject();
}

bool WaitDistributeLayer::init()
{
    if (!engine::LayerColor::init()) {
        return false;
    }
    ZTInfo(kTag, "%s", "init()");
    const engine::Vec2 c = VisibleRect::center();
    const float w = VisibleRect::getVisibleRect().size.width;
    m_pContent = engine::ui::Layout::create();
    m_pContent->setContentSize(VisibleRect::getVisibleRect().size);
    // The content fills the visible area and takes touches, so they do not reach the scene below.
    m_pContent->setTouchEnabled(true);
    addChild(m_pContent);
    table::addDialogImage(m_pContent, "ddz/wait_distribute/wait_distribute_bg.jpg", c);
    // A quarter of the width to the right of the centre: on a view 1280 wide starting at 0, x is
    // 640 + 320 = 960, and the close button's x is 910.
    const engine::Vec2 animAt{c.x + w / 4, c.y - 50};
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("ddz/wait_distribute/NewAnimation.ExportJson");
    // Without the armature the overlay still works, just with no animation.
    if (engine::Armature* armature = engine::Armature::create("NewAnimation")) {
        armature->setAnchorPoint({0.5f, 0.5f});
        armature->setPosition(animAt);
        armature->getAnimation()->play("Animation1", -1, 1);
        m_pContent->addChild(armature, 2);
    }
    m_pClose = table::addDialogButton(m_pContent, "ddz/wait_distribute/btn_close_n.png", "ddz/wait_distribute/btn_close_d.png",
                                      {animAt.x - 50, c.y - 174}, kCloseTag, [this] { close(); }, 3);
    m_pClose->setVisible(false);
    return true;
}

void WaitDistributeLayer::onEnter()
{
    engine::LayerColor::onEnter();
    // Counted from each showing, so an overlay shown again waits its 10 s before the way out.
    if (m_pClose != nullptr && !m_pClose->isVisible()) {
        // The key lets onExit cancel the timer, so it does not fire while the layer is off the
        // scene.
        scheduleOnce([this](float) { m_pClose->setVisible(true); }, kCloseAfter, kCloseKey);
    }
}

void WaitDistributeLayer::close()
{
    // The object is the UTF-8 text, as the controller posts it.
    engine::NotificationCenter::getInstance()->postNotification("GAME_LOGON_FAILURE", const_cast<char*>(kFailureText));
    // This may destroy the layer, so nothing after it may use a member.
    hideModal();
    UserInfo* user = UserInfo::instance();
    // Sent before the disconnect, since it needs the link.
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID, 1, 0);
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
}

void WaitDistributeLayer::onExit()
{
    // The one overlay is kept across scenes and shown again over the next one: its content stays.
    unschedule(kCloseKey);
    engine::LayerColor::onExit();
}

} // namespace ddz
