// The table scene's dialogs: the round result and what its buttons do, the settings, leaving the
// table, the private table's labels, invitation and dismissal vote, and the final settlement.

#include "zmz/ui/LordScene.h"

#include "zmz/LordMessageController.h"
#include "zmz/LordUtil.h"
#include "zmz/SoundManager.h"
#include "zmz/ui/DismissTip.h"
#include "zmz/ui/NoDismissTip.h"
#include "zmz/ui/GameEnd.h"
#include "zmz/ui/CardsCount.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Result.h"
#include "zmz/ui/Setting.h"
#include "zmz/ui/LordSceneCommon.h"

#include "table/PrivateTable.h"
#include "table/ReplayBar.h"
#include "table/TableEffects.h"
#include "table/VoiceChat.h"

#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/Renderer.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstring>

namespace zmz {

using namespace lordscene;

// ---- end of hand ----

void LordScene::showResult(float)
{
    ZTInfo(kTag, "%s", "showResult");
    if (m_mainLayout == nullptr) {
        return;
    }
    // An earlier result is removed first, so repeated calls leave a single dialog under the tag.
    m_mainLayout->removeChildByTag(kTagResult);
    SoundManager::instance()->playGameSound(LordData::instance()->m_bSelfWin ? 5 : 4);
    Result* result = Result::create(this);
    result->setPosition({0, 0});
    m_mainLayout->addChild(result, 10000, kTagResult);
}

void LordScene::hideResult()
{
    if (m_mainLayout != nullptr) {
        m_mainLayout->removeChildByTag(kTagResult);
    }
}

void LordScene::setResultCanReset(bool /*reset*/)
{
    auto* result = dynamic_cast<Result*>(widget(kTagResult));
    // Only a result that is on screen is touched, and it is set to false whatever the argument
    // was.
    if (result != nullptr && result->isVisible()) {
        result->setCanReset(false);
    }
}

void LordScene::onResultEvent(int event, bool reset)
{
    ZTInfo(kTag, "onResultEvent, event=%d", event);
    // resetView clears the state, the replay flag with it: a replay read afterwards would take
    // the live table's ways (a ready request on no game link, a leave that pops the lobby)
    const bool replaying = getReplaying();
    if (reset) {
        resetView();
    }
    LordData* data = LordData::instance();
    // This has to come before showGameEndInfo, which builds the settlement hidden while the flag
    // is set.
    data->setIsShowGameEnd(false);
    // The close runs as an action, not directly, so the scene is not taken down from inside its
    // own button handler.
    auto closeReplay = [this] {
        runAction(engine::CallFunc::create([this] {
            if (table::ReplayHost* host = table::replayHostOf(this)) {
                host->CloseReplayDataScene();
            }
        }));
    };
    switch (event) {
    case 1:
    case 2:
        // A replay comes first, then a finished game, and only then does the event number matter.
        // The finished state is still readable after a reset because resetView skips init in that
        // case.
        if (replaying) {
            closeReplay();
        } else if (data->getIsGameEnd()) {
            showGameEndInfo();
        } else if (event == 1) {
            showReadyButton(false);
            sendReady();
        } else {
            // the held table's countdown: the room-level request whatever the rule
            UserInfo* own = UserInfo::instance();
            SendMsg::sendGetUserReadyReq(1, own->m_dwUserID, own->m_wTableID, own->m_wChairID, 3);
        }
        break;
    case 0:
        if (replaying) {
            closeReplay();
        } else if ((data->m_dwServerRule & ROOM_RULE_HOLD_TABLE) == 0) {
            exitGame(false);
        }
        break;
    default:
        break;
    }
}

void LordScene::resetView()
{
    ZTInfo(kTag, "%s", "resetView");
    m_lastPromptCards.clear();
    m_LastCardsInfo.reset();
    LordUtil::setrefind(false);
    LordData* data = LordData::instance();
    // Once the game has ended the data is kept, since the final settlement is still to be shown.
    if (!data->getIsGameEnd()) {
        data->init();
    }
    for (int chair = 0; chair < 3; ++chair) {
        // The empty list clears the row and returns before the effects, so passing false for
        // noEffects plays nothing.
        setTakoutCards(chair, nullptr, 0, false);
        showSpeak(chair, 0, true);
    }
    for (int pos = 0; pos < 3; ++pos) {
        PlayerInfo* panel = getPlayerPanel(pos);
        // Position 1 is the own panel, which stays on view between hands; the neighbours' panels
        // are hidden.
        if (panel != nullptr && pos != 1) {
            panel->setVisible(false);
        }
        if (engine::Node* icon = widget(kReadyTags[pos])) {
            icon->setVisible(false);
        }
        if (CardsCount* counter = getCardsCountWidget(pos)) {
            counter->setVisible(false);
        }
    }
}

// ---- dialogs and leaving ----

void LordScene::showSetting()
{
    // A second call while the dialog is open does nothing.
    if (m_mainLayout == nullptr || widget(kTagSetting) != nullptr) {
        return;
    }
    table::SettingsDialog* dialog = Setting::create();
    dialog->setPosition({160, 100});
    dialog->setScale(0.6f);
    m_mainLayout->addChild(dialog, 1490, kTagSetting);
}

void LordScene::exitGame(bool removeOnly)
{
    LordData* data = LordData::instance();
    UserInfo* user = UserInfo::instance();
    // With removeOnly the scene is just detached: no request, no warning, link and score left
    // alone. Otherwise a running hand delays the exit by 2 s so the message can be read, and any
    // other status leaves at once.
    if (!removeOnly) {
        if (data->getStatus() == kStatusPlaying) {
            // the server plays the hand on for the player
            PromptLayer::createObject("您正在游戏中，强行退出将被系统托管代打!");
            scheduleOnce([this](float dt) { scheduleBackHall(dt); }, 2.0f, kBackHallKey);
            return;
        }
        // The request goes out before leaveTable, which closes the link.
        SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
    }
    leaveTable(!removeOnly, !removeOnly, removeOnly);
}

void LordScene::scheduleBackHall(float)
{
    // A leave may already have happened by the time the delay is over; a second one would pop
    // another scene off the stack.
    if (m_bLeaving) {
        return;
    }
    UserInfo* user = UserInfo::instance();
    SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
    // A replay leaves without closing the game link or refreshing the score. The flag is read
    // before leaveTable, whose init resets the data.
    const bool replaying = getReplaying();
    leaveTable(!replaying, !replaying, false);
}

void LordScene::leaveTable(bool closeLink, bool refreshScore, bool removeOnly)
{
    // The flag is set and the pending timer cancelled before anything else, so a delayed
    // scheduleBackHall cannot start a second leave.
    m_bLeaving = true;
    unschedule(kBackHallKey);
    VisibleRect::lazyInit_1280();
    LordMessageController::instance()->onQuitGame();
    if (closeLink) {
        NetworkManager::getInstance()->disconnect(1);
    }
    LordData* data = LordData::instance();
    data->setIsGameEnd(false);
    SoundManager::instance()->stopBgMusic();
    if (refreshScore) {
        SendMsg::refreshUserScore();
    }
    data->init();
    // Either branch may release this scene, so the lines after it use only the settings store and
    // no member.
    if (removeOnly) {
        removeFromParent();
    } else {
        engine::Director::getInstance()->popScene();
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("GAME_IS_PLAYING", 0);
    store->flush();
}

void LordScene::notifyDisconnect()
{
    PromptLayer::createObject("与游戏服务器连接断开，您将退回大厅");
    // The same delayed step and key as in exitGame. The player gets 2 s to read the message, and
    // m_bLeaving covers a leave made in the meantime.
    scheduleOnce([this](float dt) { scheduleBackHall(dt); }, 2.0f, kBackHallKey);
}

// ---- private table ----

void LordScene::updateTableInfo()
{
    table::showTableNumbers(m_roomNumLabel, m_totalCountLabel);
}

void LordScene::updateGameCount()
{
    if (m_curCountLabel != nullptr) {
        m_curCountLabel->setString(std::to_string(LordData::instance()->getCurrentGameCount()));
        // the count belongs to the private table's "第: current / total 局" line
        m_curCountLabel->setVisible(m_totalCountLabel != nullptr && m_totalCountLabel->isVisible());
    }
}

void LordScene::showInvite(bool show)
{
    LordData* data = LordData::instance();
    table::showInvitation(m_inviteButton, show, data->getStatus() == kStatusPlaying, data->getCurrentGameCount());
}

void LordScene::invite()
{
    // The picture arrives through a callback, so the layout is checked when it comes and not when
    // the button is pressed.
    table::captureWithRest(this, m_inviteButton, 5.0f, kInviteRestKey, [this](bool ok, const std::string& path) {
        if (m_mainLayout != nullptr) {
            afterCapture(ok, path);
        }
    });
    SoundManager::instance()->playEffect(kClick);
}

void LordScene::afterCapture(bool ok, const std::string& path)
{
    table::inviteToRoom(ok, path, "跑的快", kTag);
}

void LordScene::requestDismiss()
{
    // Outside a running hand the request is sent directly, with no countdown.
    if (LordData::instance()->getStatus() != kStatusPlaying) {
        SendMsg::sendDismissTable(1);
        return;
    }
    // The old countdown is saved because the call below is handed the member and may change it.
    // With 0 before the call m_cbReconnect is cleared; with 12 seconds left it stays as it was.
    const int before = m_dismissCountdown;
    table::requestDismissal(this, m_dismissCountdown, kDismissRestSeconds, kDismissRestKey);
    if (before <= 0) {
        UserInfo::instance()->m_cbReconnect = 0;
    }
}

void LordScene::showDismissTip(bool show)
{
    table::showDismissVote(m_mainLayout, kTagDismissTip, show, {1490, {160, 100}, 0.6f}, [] { return DismissTip::create(); });
    // The widget is looked up again because the log line reads its reference count and needs it to
    // exist.
    if (show && widget(kTagDismissTip) != nullptr) {
        ZTInfo(kTag, "MainScene::showDismissTip-references=%d", static_cast<int>(widget(kTagDismissTip)->getReferenceCount()));
    }
}

void LordScene::updateUserDismissInfo(unsigned short chair, unsigned char agree)
{
    table::updateDismissVote(m_mainLayout, kTagDismissTip, chair, agree);
}

void LordScene::showNoDismissInfo(unsigned short chair)
{
    table::showDismissRefusal(m_mainLayout, kTagNoDismissTip, kTagDismissTip, chair, {490, {160, 100}, 0.6f},
                              [] { return NoDismissTip::create(); });
}

void LordScene::showGameEndInfo()
{
    ZTInfo(kTag, "%s", "showGameEndInfo--begin");
    if (m_mainLayout != nullptr) {
        // An existing settlement is reused and simply made visible, so its contents are not built
        // a second time.
        if (engine::Node* view = widget(kTagGameEnd)) {
            view->setVisible(true);
        } else {
            GameEnd* end = GameEnd::create();
            ZTInfo(kTag, "MainScene::showGameEndInfo-references=%d", static_cast<int>(end->getReferenceCount()));
            end->setPosition({160, 100});
            end->setScale(0.6f);
            end->setScene(this);
            m_mainLayout->addChild(end, 1490, kTagGameEnd);
            // While the show flag is set the dialog is built but kept hidden. The next call, such
            // as the one from onResultEvent, finds it by its tag and shows it.
            end->setVisible(!LordData::instance()->getIsShowGameEnd());
        }
    }
    ZTInfo(kTag, "%s", "showGameEndInfo--end");
}

} // namespace zmz
