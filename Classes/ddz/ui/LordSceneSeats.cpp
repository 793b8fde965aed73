// The seats and their players: arriving, leaving and refreshed players, ready marks and the
// ready request, the private table's counters, and the card of a tapped player.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/SendGameMsg.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/PlayerInfoDetail.h"

#include "table/PrivateTable.h"

#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace ddz {

using namespace scenesteps;

// Keeps the seats in step with the players who arrive, change and leave, and sends the ready
// request. Two numberings meet here: players carry a chair number, while panels and icons go by
// table position, and posOf turns the first into the second. onPlayerIn copies the player into
// m_players, keyed by chair, and fills the panel; onPlayerOut hides the panel and leaves that
// copy, which QueryLordPlayerInfo searches by user id. The detail card reads its player from
// m_pLordData instead.
void LordScene::onPlayerIn(LordPlayerInfo* player)
{
    if (player == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, playerInfo is NULL");
        return;
    }
    // After the game has ended, arrivals change neither the panels nor m_players.
    if (m_pLordData != nullptr && m_pLordData->getIsGameEnd()) {
        return;
    }
    const std::uint16_t chair = player->m_userHead.wChairID;
    PlayerInfo* panel = getPlayerPanel(posOf(chair));
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, player is NULL");
        return;
    }
    // A reference to the map's slot, created empty on first use and filled just below. This comes
    // after the panel test, so a chair without a panel gets no slot, and no slot made here stays
    // null, which QueryLordPlayerInfo relies on.
    std::unique_ptr<LordPlayerInfo>& archived = m_players[chair];
    if (!archived) {
        archived = std::make_unique<LordPlayerInfo>();
    }
    // Copies field by field into the object already held for the chair. A pointer handed out
    // earlier by QueryLordPlayerInfo therefore stays valid, but shows the new player once the
    // chair changes hands.
    archived->m_userHead = player->m_userHead;
    archived->m_strNickName = player->m_strNickName;
    archived->m_lPreviousScore = player->m_lPreviousScore;
    archived->m_lScoreChange = player->m_lScoreChange;
    archived->m_wFaceID = player->m_wFaceID;
    archived->m_dwCustomFaceID = player->m_dwCustomFaceID;
    archived->setUserNewScore(player->getUserNewScore());

    panel->setPlayerInfo(player);
    panel->setUserId(player->m_userHead.dwUserID);
    panel->showIn(player->m_userHead.wFaceID);
    panel->setNickname(player->m_strNickName);
    // A nonzero enter game type shows the score from getUserNewScore, otherwise the lScore of the
    // user head. refreshPlayerInfo makes the same choice, and the two must agree or the amount
    // would jump on a refresh.
    const std::int64_t gold = UserInfo::instance()->getEnterGameType() != 0 ? player->getUserNewScore() : player->m_userHead.lScore;
    panel->setGold(static_cast<int>(gold));
    panel->setVisible(true);
}

void LordScene::onPlayerOut(LordPlayerInfo* player)
{
    if (player == nullptr) {
        ZTErr(kTag, "%s", "onPlayerOut, playerInfo is NULL");
        return;
    }
    const int pos = posOf(player->m_userHead.wChairID);
    PlayerInfo* panel = getPlayerPanel(pos);
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "onPlayerOut, player is NULL");
        return;
    }
    panel->showOut();
    panel->setVisible(false);
    // The ready mark is a widget of its own, so hiding the panel doesn't hide it.
    showReadyIcon(player->m_userHead.wChairID, false);
}

void LordScene::refreshPlayerInfo(LordPlayerInfo* player)
{
    // Folds a null player and a missing panel into one test: a panel that isn't null proves that
    // player isn't null either, so the lines below may use it.
    PlayerInfo* panel = player != nullptr ? getPlayerPanel(posOf(player->m_userHead.wChairID)) : nullptr;
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "refreshPlayerInfo, player is NULL");
        return;
    }
    panel->setVisible(true);
    const std::int64_t gold = UserInfo::instance()->getEnterGameType() != 0 ? player->getUserNewScore() : player->m_userHead.lScore;
    panel->setGold(static_cast<int>(gold));
    panel->setFigureId(player->m_userHead.wFaceID);
}

void LordScene::showPlayerState(unsigned short chair, int state)
{
    if (chair > 3) {
        return;
    }
    if (PlayerInfo* panel = getPlayerPanel(posOf(chair))) {
        panel->showState(state);
    }
}

// Takes the player pointer away from each panel. It doesn't hide the panels, and the copies in
// m_players stay.
void LordScene::clearPlayerInfo()
{
    for (int pos = 0; pos < 3; ++pos) {
        if (PlayerInfo* panel = getPlayerPanel(pos)) {
            panel->setPlayerInfo(nullptr);
        }
    }
}

// The map is keyed by chair, so a user id needs a walk through the entries. The result still
// belongs to m_players and must not be deleted by the caller; an unknown id gives null.
LordPlayerInfo* LordScene::QueryLordPlayerInfo(unsigned int userId)
{
    for (auto& [chair, player] : m_players) {
        if (player->m_userHead.dwUserID == userId) {
            return player.get();
        }
    }
    return nullptr;
}

void LordScene::updateScore()
{
    if (m_pScore == nullptr) {
        return;
    }
    UserInfo* user = UserInfo::instance();
    const long long score = user->getEnterGameType() != 0 ? user->getFriendScore() : user->m_lScore;
    // The longest 64-bit value takes 20 characters with its sign, 21 with the terminator, so 32 is
    // enough.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", score);
    m_pScore->setString(text);
}

void LordScene::showReadyButton(bool show)
{
    if (engine::Node* ready = widget(kTagReady)) {
        ready->setVisible(show);
    }
}

void LordScene::showReadyIcon(unsigned short chair, bool show)
{
    // 0xFFFF stands for no chair and is turned away before posOf sees it.
    if (chair == 0xFFFF) {
        return;
    }
    static const int tags[] = {kTagReadyIconPos0, kTagReadyIconPos1, kTagReadyIconPos2};
    const int pos = posOf(chair);
    // The position is tested before it is used as an index; a negative one gives no icon instead
    // of a read in front of the array.
    if (engine::Node* icon = pos >= 0 ? widget(tags[pos]) : nullptr) {
        icon->setVisible(show);
    }
}

// Hands over the server rule together with the function that does the sending. Without m_pLordData
// the rule is passed as 0, as if no option were set.
void LordScene::sendReady()
{
    table::sendReadyRequest(m_pLordData != nullptr ? m_pLordData->m_dwServerRule : 0, &SendGameMsg::sendUserReadyReq);
}

// A recorded hand has no live table to answer, so during a replay neither the button nor the
// server is touched.
void LordScene::autoUserReadyReq()
{
    if (getReplaying()) {
        return;
    }
    showReadyButton(false);
    sendReady();
}

void LordScene::updateTableInfo()
{
    table::showTableNumbers(m_pRoomNumber, m_pTotalGames);
}

void LordScene::updateGameCount()
{
    // The number needs both its label and the data; the caption is optional and appears only along
    // with the number.
    if (m_pGameCount != nullptr && m_pLordData != nullptr) {
        m_pGameCount->setString(std::to_string(m_pLordData->getCurrentGameCount()));
        m_pGameCount->setVisible(true);
        if (m_pGameCountCaption != nullptr) {
            m_pGameCountCaption->setVisible(true);
        }
    }
}

void LordScene::showGameStart(bool show)
{
    if (m_pGameStart == nullptr) {
        return;
    }
    // Drops a hide still waiting from an earlier call. Shown at 0 seconds and again at 1.5, the
    // sign would otherwise vanish at 2 instead of 3.5.
    m_pGameStart->stopAllActions();
    m_pGameStart->setVisible(show);
    if (show) {
        m_pGameStart->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::Hide::create()));
    }
}

void LordScene::onClickPlayerInfo(int pos, int userId, int event)
{
    ZTInfo(kTag, "onClickPlayerInfo, pos=%d, userId=%d, event=%d", pos, userId, event);
    // Other events are only logged.
    if (event == 0) {
        showPlayerInfoDetail(pos, userId);
    }
}

// Builds the card from the data held for the user id and places it by the player's seat. An
// unknown id, or a scene without a root, shows nothing.
void LordScene::showPlayerInfoDetail(int pos, int userId)
{
    ZTInfo(kTag, "showPlayerInfoDetail, pos=%d, userId=%d", pos, userId);
    const LordPlayerInfoPtr player = m_pLordData != nullptr ? m_pLordData->getPlayerInfo(static_cast<std::uint32_t>(userId))
                                                            : nullptr;
    if (!player || m_pRoot == nullptr) {
        return;
    }
    table::PlayerCard* card = PlayerInfoDetail::create();
    card->setNickName(player->m_strNickName);
    ZTInfo(kTag, "gameID=%d", static_cast<int>(player->m_userHead.gameID));
    const std::uint32_t address = player->m_userHead.dwClientAddr;
    ZTInfo(kTag, "dwClientAddr=%d", static_cast<int>(address));
    card->setIdAndIp(std::to_string(player->m_userHead.gameID).c_str(), table::PlayerCard::ipText(address).c_str());
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    // The chair is checked against kChairCount before posOf is asked. A chair out of range becomes
    // -1 and ends in the default branch, which returns before the card is added.
    switch (player->m_userHead.wChairID < LordData::kChairCount ? posOf(player->m_userHead.wChairID) : -1) {
    case 1:
        // Anchored by its lower left corner, so it spreads up and to the right from 220 in and 240
        // up.
        card->setAnchorPoint({0, 0});
        card->setPosition(l + 220, 240);
        break;
    case 2:
        // Anchored by its right edge, so that the card stays on the screen.
        card->setAnchorPoint({1, 1});
        card->setPosition(r - 220, t - 160);
        break;
    case 0:
        card->setAnchorPoint({1, 1});
        card->setPosition(l + 220, t - 160);
        break;
    default:
        return;
    }
    m_pRoot->addChild(card, 10);
}

} // namespace ddz
