// How the table is left, and the dialogs it hosts: the dismissal vote and refusal, the settings,
// the final settlement, and the controls of a replay inside the hall's replay player.

#include "hslzmj/ui/SparrowScene.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/GameEnd.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/DismissTip.h"
#include "hslzmj/ui/NoDismissTip.h"
#include "hslzmj/ui/Setting.h"
#include "hslzmj/ui/SparrowTips.h"
#include "hslzmj/ui/TableText.h"

#include "table/DismissDialogs.h"
#include "table/MahjongSeat.h"
#include "table/PrivateTable.h"
#include "table/ReplayBar.h"

#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"

namespace hslzmj {

namespace {
// Log tag for the trace lines showGameEndInfo writes when it starts and ends.
const char* const kTag = "SparrowScene";
// Key passed to table::requestDismissal for a dismissal asked for during play. It has to differ
// from sparrow_auto_exit, the other key used here.
const char* const kDismissKey = "sparrow_dismiss_rest";
const table::ReplayBarLook kReplayLook{"zzmj/replay/", "zzmj/replay/", -120, 490};
// Both dismissal dialogs cover the table from its corner, over everything but the toasts.
const table::DismissPlace kDismissPlace{1200, {0, 0}, 1.0f};

} // namespace

void SparrowScene::onBackPressed()
{
    exitGame();
}

// mahjongMayLeave is told whether the user is in a running hand, and a false answer keeps the
// player at the table. Otherwise autoExit runs 0.1 s later instead of inside this call.
void SparrowScene::exitGame()
{
    if (!table::mahjongMayLeave(PokerData::instance()->m_cbUserStatus == USER_STATUS_PLAYING)) {
        return;
    }
    scheduleOnce([this](float) { autoExit(); }, 0.1f, "sparrow_auto_exit");
}

void SparrowScene::notifyDisconnect(void*)
{
    PromptLayer::createObject("与服务器断开连接，3秒后自动退出游戏");
    scheduleOnce([this](float) { autoExit(); }, 3.0f, "sparrow_auto_exit");
}

// A replay goes back to its player and returns early, so no stand-up request reaches the server
// for a table the viewer only watched. At a live table the request names the table and chair held
// in UserInfo and goes out before leaveRoom.
void SparrowScene::autoExit()
{
    if (getReplaying()) {
        CloseReplayDataScene();
        return;
    }
    SoundManager::instance()->stopBgMusic();
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID, 1, 0);
    leaveRoom();
}

// Does nothing when no replay host is found for this scene.
void SparrowScene::CloseReplayDataScene()
{
    if (table::ReplayHost* player = table::replayHostOf(this)) {
        player->CloseReplayDataScene();
    }
}

// A dialog already attached under kSettingTag is made visible again, so repeated taps do not stack
// a second one.
void SparrowScene::showSetting()
{
    if (engine::Node* dialog = getChildByTag(kSettingTag)) {
        dialog->setVisible(true);
        return;
    }
    table::SettingsDialog* dialog = Setting::create();
    dialog->setPosition(0, 0);
    addChild(dialog, 1000, kSettingTag);
}

void SparrowScene::showDismissTip(bool show)
{
    table::showDismissVote(this, kDismissTipTag, show, kDismissPlace, [] { return DismissTip::create(); });
    if (show) {
        // the settings dialog makes way for the dismissal dialogs
        table::hideChild(this, kSettingTag);
    }
}

// Both values are narrowed to unsigned types: a chair of -1 would arrive as 65535, so the caller
// must pass a real chair.
void SparrowScene::updateUserDismissInfo(int chair, int answer)
{
    table::updateDismissVote(this, kDismissTipTag, static_cast<std::uint16_t>(chair), static_cast<std::uint8_t>(answer));
}

void SparrowScene::showNoDismissInfo(int chair)
{
    table::hideChild(this, kSettingTag);
    table::showDismissRefusal(this, kNoDismissTag, kDismissTipTag, static_cast<std::uint16_t>(chair), kDismissPlace,
                              [] { return NoDismissTip::create(); });
}

// Outside a running hand the request is sent at once. During play it goes through requestDismissal
// with the cooldown field and a rest of 20.
void SparrowScene::onDismissButton()
{
    if (PokerData::instance()->m_cbUserStatus != USER_STATUS_PLAYING) {
        SendMsg::sendDismissTable(SendMsg::kGameSlot);
        return;
    }
    table::requestDismissal(this, m_nDismissCoolDown, kDismissRest, kDismissKey);
}

// May be called twice for one settlement. If the round's result is still due, the first call
// attaches the settlement hidden and the next call finds it by tag and shows it.
void SparrowScene::showGameEndInfo()
{
    ZTInfo(kTag, "%s", "showGameEndInfo--begin");
    if (engine::Node* view = getChildByTag(kGameEndTag)) {
        view->setVisible(true);
    } else {
        GameEnd* end = GameEnd::create();
        end->setPosition(0, 0);
        addChild(end, 1200, kGameEndTag);
        // The round's own result goes first.
        if (PokerData::instance()->getIsShowGameEnd()) {
            end->setVisible(false);
        }
    }
    // Looked up again so that one check serves both branches. A settlement just created hidden
    // fails the visibility test, so the table is covered only once it really shows.
    if (engine::Node* end = getChildByTag(kGameEndTag); end != nullptr && end->isVisible()) {
        table::coverWithFinalSettlement(this, end, m_pPlayerInfo);
    }
    ZTInfo(kTag, "%s", "showGameEndInfo--end");
}

// ---- replay ----

void SparrowScene::initReplayData(std::uint32_t tableNumber, std::uint32_t, int, int)
{
    // A replay names the table it recorded, whatever room the viewer last entered.
    m_pRoomLabels[0]->setVisible(true);
    // Labels 0 and 1 are used without a null check, so the table must be built before this runs.
    m_pRoomLabels[1]->setString(withNumber("", tableNumber));
    m_pRoomLabels[1]->setVisible(true);
    // Hides the controls and readings of live play; entries that were not built are skipped.
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             m_pMenuButton, m_pMenuDrop, m_pTrusteeButton, m_pCancelTrust, m_pSettingButton, m_pChatButton, m_pInviteButton,
             m_pDismissButton, m_pVoiceButton, m_pSignal, m_pBattery, m_pRoomLabels[2], m_pRoomLabels[3]}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    // Built once: a second call only refreshes the number and hides the controls again. At order
    // 490 the bar stays below the dialogs at 1000 and above.
    if (m_pReplayBar == nullptr) {
        m_pReplayBar = engine::ui::Layout::create();
        m_pReplayBar->setContentSize(VisibleRect::getVisibleRect().size);
        addChild(m_pReplayBar, 490);
        table::ReplayBar::add(m_pReplayBar, this, kReplayLook);
    }
}

// Has no effect until initReplayData has built the bar, which is where the prompt is placed.
void SparrowScene::ShowCloseReplayTip()
{
    if (m_pReplayBar != nullptr) {
        m_pReplayTip = table::ReplayBar::showClosePrompt(m_pReplayBar, this, kReplayLook);
    }
}

} // namespace hslzmj
