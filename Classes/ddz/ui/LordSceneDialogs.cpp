// The menus and dialogs over the table: the top menu's events, leaving, the toast, the settings,
// the invitation and the dismissal vote.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/DismissTip.h"
#include "ddz/ui/NoDismissTip.h"
#include "ddz/ui/Setting.h"
#include "ddz/ui/Toast.h"

#include "table/PrivateTable.h"

#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/ui/Button.h"

namespace ddz {

using namespace scenesteps;

namespace {

// Handles what lies over the table: menu events, leaving, toasts, settings, invitations and the
// dismissal vote. Each entry first checks the game state in m_pLordData where it matters, then
// either sends a request or leaves the shared work to the functions in the table namespace,
// passing this game's widgets, tags and factories. Popups are children of m_pRoot under fixed
// tags, which is how an open one is found, replaced or kept single.
const char* const kDismissKey = "lord_dismiss_cooldown";
constexpr int kDismissCoolDown = 20;
constexpr std::uint8_t kUserStatusReady = 3;

} // namespace

void LordScene::onMenuEvent(int event)
{
    switch (event) {
    case 0:
        showEmotion();
        break;
    case 1:
        // Toggles trusteeship for the own chair: the new state is on exactly when m_cbTrust is 0.
        // Outside the playing and ready states, or without game data, the event is ignored.
        if (m_pLordData != nullptr &&
            (m_pLordData->m_cbUserStatus == kUserStatusPlaying || m_pLordData->m_cbUserStatus == kUserStatusReady)) {
            onTrust(static_cast<unsigned short>(ownChair()), m_pLordData->m_cbTrust == 0);
        }
        break;
    case 2:
        showSetting();
        break;
    case 3:
        // With false, exitGame stops at its first check, so this menu entry only shows the notice
        // that leaving is forbidden.
        exitGame(false);
        break;
    default:
        ZTInfo(kTag, "onMenuEvent, event=%d", event);
        break;
    }
}

// The checks run from the general to the specific, and the first that fails shows its own notice
// and ends the call: not allowed at all, a nonzero enter game type, then a game in progress. Only
// when they pass is the stand-up request sent, and the controller is told to quit after that.
void LordScene::exitGame(bool allowed)
{
    if (!allowed) {
        PromptLayer::createObject("游戏禁止退出");
        return;
    }
    UserInfo* user = UserInfo::instance();
    if (user->getEnterGameType() != 0) {
        PromptLayer::createObject("开房模式下禁止退出");
        return;
    }
    if (m_pLordData != nullptr && m_pLordData->m_cbUserStatus == kUserStatusPlaying) {
        PromptLayer::createObject("游戏状态禁止退出");
        return;
    }
    SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
    LordMessageController::instance()->onQuitGame(false);
}

void LordScene::showToast(const std::string& text)
{
    if (m_pRoot == nullptr) {
        return;
    }
    ZTInfo(kTag, "showToast, prompt=%s", text.c_str());
    // The previous toast goes first, so quick messages replace each other instead of piling up and
    // the tag stays unique. Depth 500 puts the toast over the settings dialog at 490.
    m_pRoot->removeChildByTag(kTagToast);
    Toast* toast = Toast::create(text);
    const engine::Vec2 c = VisibleRect::center();
    toast->setPosition(c.x, c.y + 80);
    m_pRoot->addChild(toast, 500, kTagToast);
    ZTInfo(kTag, "showToastend, prompt=%s", text.c_str());
}

void LordScene::showSetting()
{
    // The tag doubles as the open flag: while a settings dialog is attached, a second request does
    // nothing.
    if (m_pRoot != nullptr && widget(kTagSetting) == nullptr) {
        m_pRoot->addChild(Setting::create(), 490, kTagSetting);
    }
}

void LordScene::showInvite(bool show)
{
    // Without game data the call reports the playing state as true and the game count as 1.
    table::showInvitation(m_pInvite, show, m_pLordData == nullptr || m_pLordData->m_cbUserStatus == kUserStatusPlaying,
                          m_pLordData != nullptr ? m_pLordData->getCurrentGameCount() : 1);
}

void LordScene::invite()
{
    SoundManager::instance()->playEffect("ddz/audio/button/audio_button_click.mp3");
    table::captureWithRest(this, m_pInvite, 5.0f, "lord_invite_rest", [this](bool success, const std::string& path) {
        // The capture reports back later, and m_pRoot may be gone by then, so it is checked again
        // before going on.
        if (m_pRoot != nullptr) {
            afterInviteCapture(success, path);
        }
    });
}

void LordScene::afterInviteCapture(bool success, const std::string& path)
{
    table::inviteToRoom(success, path, "斗地主", kTag);
}

void LordScene::requestDismiss()
{
    // Outside a running game the request goes straight to the server. During one it goes through
    // the shared routine, which gets the scene's cool-down counter and the timer key.
    if (m_pLordData == nullptr || m_pLordData->m_cbUserStatus != kUserStatusPlaying) {
        SendMsg::sendDismissTable(1);
        return;
    }
    table::requestDismissal(this, m_nDismissCoolDown, kDismissCoolDown, kDismissKey);
}

void LordScene::showDismissTip(bool show)
{
    // The factory lets the shared vote code create this game's own dialog; the tag lets
    // updateUserDismissInfo address that same dialog afterwards.
    table::showDismissVote(m_pRoot, kTagDismissTip, show, {}, [] { return DismissTip::create(); });
}

void LordScene::updateUserDismissInfo(unsigned short chair, unsigned char agree)
{
    table::updateDismissVote(m_pRoot, kTagDismissTip, chair, agree);
}

void LordScene::showNoDismissInfo(unsigned short chair)
{
    table::showDismissRefusal(m_pRoot, kTagNoDismissTip, kTagDismissTip, chair, {}, [] { return NoDismissTip::create(); });
}

} // namespace ddz
