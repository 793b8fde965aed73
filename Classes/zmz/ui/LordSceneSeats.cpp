// The table scene's seats: the players coming, going and shown at their panels, the player
// detail card, and the ready button and marks.

#include "zmz/ui/LordScene.h"

#include "zmz/LordPlayerInfo.h"
#include "zmz/SendGameMsg.h"
#include "zmz/ui/GameEnd.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/PlayerInfoDetail.h"
#include "zmz/ui/LordSceneCommon.h"

#include "table/PrivateTable.h"
#include "table/ReplayBar.h"
#include "table/TableEffects.h"
#include "table/VoiceChat.h"

#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstring>

namespace zmz {

using namespace lordscene;

// ---- players ----

LordPlayerInfoPtr LordScene::QueryLordPlayerInfo(unsigned int userId)
{
    // Searches the copies kept by onPlayerIn and returns the kept object itself. onPlayerOut and
    // clearPlayerInfo leave these copies alone, so a player who has left can still be found here.
    for (const auto& [chair, copy] : m_playerSnapshots) {
        if (copy->m_userHead.dwUserID == userId) {
            return copy;
        }
    }
    return nullptr;
}

void LordScene::onPlayerIn(const LordPlayerInfoPtr& player)
{
    ZTInfo(kTag, "%s", "onPlayerIn");
    if (player == nullptr || m_mainLayout == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, playerInfo is NULL");
        return;
    }
    // the table's last hand is over: the settlement shows who was there
    if (LordData::instance()->getIsGameEnd()) {
        return;
    }
    // The chair is the number at the table and pos the place on this screen. Snapshots are keyed
    // by chair, panels and m_shownPlayers by pos, so the two must not be mixed.
    const std::uint16_t chair = player->m_userHead.wChairID;
    const int pos = posOf(chair);
    PlayerInfo* panel = getPlayerPanel(pos);
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, player is NULL");
        return;
    }
    // The lookup creates a null entry for a chair seen for the first time, which is then filled
    // with a new copy. Later arrivals overwrite the same object, so a pointer handed out by
    // QueryLordPlayerInfo shows the new data too.
    LordPlayerInfoPtr& copy = m_playerSnapshots[chair];
    if (copy == nullptr) {
        copy = std::make_shared<LordPlayerInfo>(*player);
    } else {
        *copy = *player;
    }
    ZTInfo(kTag, "dwClientAddr=%d", static_cast<int>(copy->m_userHead.dwClientAddr));
    UserInfo* user = UserInfo::instance();
    // This map shares the caller's object, while the snapshot above is a separate copy that later
    // changes to the caller's object do not reach.
    m_shownPlayers[pos] = player;
    panel->setPlayerInfo(player.get());
    panel->setUserId(player->m_userHead.dwUserID);
    // The own seat takes its face from UserInfo, the other seats from the player's record.
    panel->showIn(chair == user->m_wChairID ? user->m_wFaceID : player->m_userHead.wFaceID);
    panel->setNickname(player->m_strNickName);
    // The gold shown depends on how the game was entered: type 0 shows lScore, other types the new
    // score. refreshPlayerInfo makes the same choice, so the two have to change together.
    panel->setGold(user->getEnterGameType() != 0 ? player->getUserNewScore() : player->m_userHead.lScore);
    panel->setVisible(true);
}

void LordScene::onPlayerOut(const LordPlayerInfoPtr& player)
{
    ZTInfo(kTag, "%s", "onPlayerOut");
    if (player == nullptr) {
        ZTErr(kTag, "%s", "onPlayerOut, playerInfo is NULL");
        return;
    }
    const int pos = posOf(player->m_userHead.wChairID);
    PlayerInfo* panel = getPlayerPanel(pos);
    // The id must match as well as the seat, so that a leave message for someone already replaced
    // does not empty the newcomer's panel.
    if (panel == nullptr || panel->getUserId() != player->m_userHead.dwUserID) {
        ZTErr(kTag, "%s", "onPlayerOut, player is NULL");
    } else {
        panel->showOut();
        panel->setUserId(0);
        // The panel at position 1, the own seat, stays visible when emptied; the other positions
        // are hidden.
        panel->setVisible(pos == 1);
        m_shownPlayers.erase(pos);
    }
    // Runs on both branches, so the ready mark goes off even when the panel was not touched.
    showReadyIcon(player->m_userHead.wChairID, false);
}

void LordScene::refreshPlayerInfo(const LordPlayerInfoPtr& player)
{
    ZTInfo(kTag, "%s", "refreshPlayerInfo");
    if (player == nullptr) {
        ZTErr(kTag, "%s", "refreshPlayerInfo, playerInfo is NULL");
        return;
    }
    // Only the panel is refreshed. The snapshot, m_shownPlayers and the panel's user id stay as
    // onPlayerIn left them.
    PlayerInfo* panel = getPlayerPanel(posOf(player->m_userHead.wChairID));
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "refreshPlayerInfo, player is NULL");
        return;
    }
    panel->setVisible(true);
    panel->setNickname(player->m_strNickName);
    panel->setGold(UserInfo::instance()->getEnterGameType() != 0 ? player->getUserNewScore() : player->m_userHead.lScore);
    panel->setFigureId(player->m_userHead.wFaceID);
}

void LordScene::clearPlayerInfo()
{
    for (int pos = 0; pos < 3; ++pos) {
        if (PlayerInfo* panel = getPlayerPanel(pos)) {
            panel->showOut();
            // Same rule as in onPlayerOut: position 1 remains on screen.
            panel->setVisible(pos == 1);
        }
    }
    m_shownPlayers.clear();
}

void LordScene::showPlayerState(unsigned short chair, int state)
{
    ZTInfo(kTag, "LordScene::showPlayerState-wChairID=%d,state=%d", chair, state);
    if (chair > 3) {
        return;
    }
    const int pos = posOf(chair);
    ZTInfo(kTag, "LordScene::showPlayerState-viewSeat=%d", pos);
    if (PlayerInfo* panel = getPlayerPanel(pos)) {
        panel->showState(state);
    }
}

void LordScene::onClickPlayerInfo(int pos, int userId, int event)
{
    ZTInfo(kTag, "onClickPlayerInfo, pos=%d, userId=%d, event=%d", pos, userId, event);
    if (event == 0) {
        showPlayerInfoDetail(pos, userId);
    }
}

void LordScene::showPlayerInfoDetail(int pos, int userId)
{
    ZTInfo(kTag, "showPlayerInfoDetail, pos=%d, userId=%d", pos, userId);
    // The player is looked up by id at the moment of the click. An unknown id ends here, before a
    // card is created that would have no parent.
    const LordPlayerInfoPtr player = LordData::instance()->getPlayerInfo(static_cast<std::uint32_t>(userId));
    if (player == nullptr || m_mainLayout == nullptr) {
        return;
    }
    table::PlayerCard* card = PlayerInfoDetail::create();
    card->setNickName(player->m_strNickName);
    ZTInfo(kTag, "gameID=%d", static_cast<int>(player->m_userHead.gameID));
    const std::uint32_t address = player->m_userHead.dwClientAddr;
    ZTInfo(kTag, "dwClientAddr=%d", static_cast<int>(address));
    card->setIdAndIp(std::to_string(player->m_userHead.gameID).c_str(), table::PlayerCard::ipText(address).c_str());
    const float left = VisibleRect::left().x;
    // The anchor is the corner of the card that sits on the given point. At position 1 it is the
    // lower left corner, 220 from the left edge and 240 up, so the card extends right and up from
    // there.
    switch (posOf(player->m_userHead.wChairID)) {
    case 1:
        card->setAnchorPoint({0, 0});
        card->setPosition({left + 220, 240});
        break;
    case 2:
        card->setAnchorPoint({0, 1});
        card->setPosition({VisibleRect::right().x - 220, VisibleRect::top().y - 160});
        break;
    case 0:
        // below the top as the right seat's card, so that it stays on the 854 x 480 screen
        card->setAnchorPoint({1, 1});
        card->setPosition({left + 220, VisibleRect::top().y - 160});
        break;
    default:
        break;
    }
    m_mainLayout->addChild(card, 10);
}

void LordScene::showReadyButton(bool show)
{
    ZTInfo(kTag, "showReadyButton, flag=%d", show ? 1 : 0);
    if (engine::Node* button = widget(kTagReadyButton)) {
        // In a replay a request to show becomes a request to hide, so callers need not check for
        // replays themselves.
        button->setVisible(show && !getReplaying());
    }
}

void LordScene::showReadyIcon(int chair, bool show)
{
    ZTInfo(kTag, "showReadyIcon, seatId=%d, flag=%d", chair, show ? 1 : 0);
    // 0xFFFF stands for no chair and must not be turned into a position.
    if (chair == 0xFFFF) {
        return;
    }
    const int pos = posOf(chair);
    // kReadyTags is indexed by position, so isPos has to hold before the lookup; otherwise the
    // icon counts as missing.
    if (engine::Node* icon = isPos(pos) ? widget(kReadyTags[pos]) : nullptr) {
        icon->setVisible(show);
    }
}

void LordScene::sendReady()
{
    // Without table data the request goes out with a rule value of 0.
    table::sendReadyRequest(m_LordData != nullptr ? m_LordData->m_dwServerRule : 0, &SendGameMsg::sendUserReadyReq);
}

void LordScene::autoUserReadyReq()
{
    if (getReplaying()) {
        return;
    }
    // The button is hidden before the request goes out, so the player cannot press it for the same
    // hand. A replay returns above and sends nothing.
    showReadyButton(false);
    sendReady();
}

} // namespace zmz
