// The game half of the red-dragon-wild mahjong controller: the game's own main-200 messages,
// the scene records of 100/101 and the replay entry.
#include "hslzmj/PokerMessageController.h"

#include "core/MainController.h"
#include "core/SendMsg.h"
#include "core/SoundManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"
#include "table/RoomSession.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/SparrowScene.h"

#include <algorithm>

namespace hslzmj {

namespace {

// Exactly one record, copied into a zero-filled one.
template <typename Record>
bool readExact(const void* data, std::uint16_t length, Record& out)
{
    // The size must match to the byte, so a shorter or longer record is refused. On refusal `out`
    // is left as the caller made it, and the handlers return before using it.
    if (data == nullptr || length != sizeof(Record)) {
        return false;
    }
    out = roomCopyRecord<Record>(data, length);
    return true;
}

// The messages handled here carry an action mask and one tile but no list of kong tiles, so each
// call that offers buttons passes this empty result.
const tagGangCardResult kNoKongs{};

} // namespace

// Passes on the handler's return value. A refused record gives 0 and a handled one 1, except that
// a replay also gets 0 for a good start record. An unknown id is logged and counts as handled.
int PokerMessageController::handleSparrowGameAck(int subId, const void* data, std::uint16_t size)
{
    switch (subId) {
    case SUB_S_GAME_START:
        return handleGameStart(data, size);
    case SUB_S_OUT_CARD:
        return handleOutCard(data, size);
    case SUB_S_SEND_CARD:
        return handleSendCard(data, size);
    case SUB_S_LISTEN_CARD:
        return handleListenCard(data, size);
    case SUB_S_OPERATE_NOTIFY:
        // A replay offers no choices, so the notice is dropped before it is parsed, with the same
        // 0 that a replayed start record returns.
        if (m_Scene != nullptr && m_Scene->getReplaying()) {
            return 0;
        }
        return handleOperateNotify(data, size);
    case SUB_S_OPERATE_RESULT:
        return handleOperateResult(data, size);
    case SUB_S_GAME_END:
        return handleGameEnd(data, size);
    case SUB_S_TRUSTEE:
        return handleTrustee(data, size);
    default:
        ZTInfo(kTag, "游戏命令 异常处理 ");
        return 1;
    }
}

// Brings one chair to the state of a fresh deal, first on the table and then in the record.
// `chair` indexes `start.bTrustee`, so the caller must pass a real chair. `tiles` is null for a
// hand this client may not see; otherwise it must hold as many tiles as the chair is dealt, one
// more for the banker than for the others.
void PokerMessageController::dealTo(const PokerPlayerInfoPtr& record, int chair, const CMD_S_GameStart& start,
                                    const std::uint8_t* tiles)
{
    // The table's views go first, while the record still holds the last round's tiles; the record
    // is emptied right after.
    if (m_Scene != nullptr) {
        m_Scene->removeHandCards(record);
        m_Scene->removeWeaveItemCards(record);
        m_Scene->removeAllOutCards(record);
        m_Scene->removeAllOperate(record);
    }
    record->init();
    record->m_vecHandCards.clear();
    record->m_vecOutCards.clear();
    record->removeAllWeaveitems();
    record->m_bTrustee = start.bTrustee[chair];
    // The banker opens the round with a discard and no draw, hence the extra tile.
    const bool banker = chair == start.wBankerUser;
    const int count = banker ? kMaxHandTiles : kMaxHandTiles - 1;
    if (tiles != nullptr) {
        record->addAllHandCards(count, tiles);
    } else {
        // A zero stands for each face-down tile, so the hand has the right length although its
        // faces are unknown.
        record->m_vecHandCards.assign(static_cast<std::size_t>(count), 0);
    }
    if (m_Scene == nullptr) {
        return;
    }
    if (banker) {
        m_Scene->setBanker(chair, true);
    }
    m_Scene->setHandCards(record);
    m_Scene->setPlayerTrustee(record, record->m_bTrustee != 0);
    // The chair to move can be offered a kong or a win on the dealt hand, before any draw.
    // `wCurrentUser` may also name no chair, and then nobody gets buttons here.
    if ((start.cbUserAction == WIK_GANG || start.cbUserAction == WIK_CHI_HU) && chair == start.wCurrentUser) {
        m_Scene->showPlayerOperate(record, 1, start.cbUserAction, kNoKongs);
    }
}

// Checks everything before changing anything, then sets up the round and deals through dealTo.
// Live play deals all chairs in one call; a replay comes here once per chair, with
// `m_wReplayChair` set beforehand. If the own chair is 1, a live start gives chair 1 its real
// tiles and the others zeros, while a replay's step for chair 1 deals that chair openly and leaves
// the others alone.
int PokerMessageController::handleGameStart(const void* data, std::uint16_t length)
{
    CMD_S_GameStart start{};
    // A round must have a banker, but there may be no chair to move yet, so only `wCurrentUser`
    // may be the "none" value.
    if (!readExact(data, length, start) || !m_room->isChair(start.wBankerUser) ||
        !m_room->isChairOrNone(start.wCurrentUser)) {
        ZTErr(kTag, "handleGameStart ERROR !!!");
        return 0;
    }
    // A replay records one step per chair, each dealing that chair's open hand; the round's
    // banner and count come with chair 0's step.
    const bool replaying = m_pData->getReplaying();
    const std::uint16_t stepChair = m_wReplayChair;
    if (replaying && !m_room->isChair(stepChair)) {
        ZTErr(kTag, "handleGameStart chair=%d ERROR !!!", static_cast<int>(stepChair));
        return 0;
    }
    const bool first = !replaying || stepChair == 0;
    // Live play only: in a replay this would run again on each later chair's step, when earlier
    // chairs have already been dealt.
    if (!replaying && m_Scene != nullptr) {
        m_Scene->reconnectedReset();
    }
    storePlaying(replaying ? 0 : 1);
    if (first) {
        SoundManager* sound = SoundManager::instance();
        sound->stopBgMusic();
        sound->playBgMusic(0);
        sound->playEffect(SoundManager::kStartGame);
    }
    // Kept until clearGameStart, which runs at the end of the round and when a scene record of a
    // running round arrives.
    m_GameStart = start;
    m_pData->setIsShowGameEnd(false);
    m_pData->m_wBankerUser = start.wBankerUser;
    if (first) {
        m_pData->setCurrentGameCount(m_pData->getCurrentGameCount() + 1);
    }
    // The start record can arrive before there is a table. `replaying` was read before the scene
    // is made, so the mode written back is the earlier one. `m_Scene` is tested again below
    // because it may still be null.
    if (m_Scene == nullptr) {
        createPlayScene();
        // A replay's table stays a replay.
        m_pData->setReplaying(replaying);
    }
    if (m_Scene != nullptr) {
        m_Scene->showReady(false);
        if (first) {
            m_Scene->showGameStart(true);
        }
        m_Scene->showInvite(false);
        m_Scene->showSparrows(false);
        m_Scene->updateGameCount();
        // The size of the wall depends on the room setting that handleGameSceneFree stored. From
        // here handleSendCard counts it down by one for each draw.
        m_Scene->m_nLeftCardCount = UserInfo::instance()->getZhuangXian() != 0 ? kWallWithWinds : kWallWithoutWinds;
        m_Scene->updateLeftCardCount();
    }
    m_pData->m_wCurUserSeatId = start.wCurrentUser;
    if (m_Scene != nullptr) {
        m_Scene->updateDirectionMark(start.wCurrentUser);
        m_Scene->setAccountViewCanReset(false);
    }
    const std::uint16_t own = UserInfo::instance()->m_wChairID;
    for (int chair = 0; chair < kGameChairs; ++chair) {
        if (replaying && chair != stepChair) {
            continue;
        }
        if (m_Scene != nullptr) {
            m_Scene->showReadyIcon(chair, false);
        }
        const PokerPlayerInfoPtr record = m_pData->getPlayerInfoBySeatId(chair);
        if (record) {
            // The record carries a single hand: the own one in live play, the step chair's in a
            // replay. A live client therefore gets null for the other chairs.
            dealTo(record, chair, start, replaying || chair == own ? start.cbCardData : nullptr);
        }
    }
    if (m_Scene != nullptr) {
        // dealTo marks the banker only if that chair has a player record and is dealt in this
        // call. This marks it in the remaining cases too, such as a replay step for another chair.
        m_Scene->setBanker(start.wBankerUser, true);
        m_Scene->updateBankerCount(0);
    }
    // The replay reads the next step at once.
    return replaying ? 0 : 1;
}

// The discard goes to the table together with the player's record; the record's tile lists are not
// changed here. A missing player or table is no error and still returns 1.
int PokerMessageController::handleOutCard(const void* data, std::uint16_t length)
{
    CMD_S_OutCard out{};
    if (!readExact(data, length, out) || !m_room->isChair(out.wOutCardUser)) {
        ZTErr(kTag, "handleOutCard ERROR !!!");
        return 0;
    }
    const PokerPlayerInfoPtr record = recordAt(out.wOutCardUser);
    if (record && m_Scene != nullptr) {
        m_Scene->setOutCard(record, out.cbOutCardData);
    }
    return 1;
}

int PokerMessageController::handleSendCard(const void* data, std::uint16_t length)
{
    CMD_S_SendCard send{};
    if (!readExact(data, length, send) || !m_room->isChair(send.wCurrentUser)) {
        ZTErr(kTag, "handleSendCard ERROR !!!");
        return 0;
    }
    const PokerPlayerInfoPtr record = recordAt(send.wCurrentUser);
    if (m_Scene != nullptr && record) {
        m_Scene->setSendCard(record, send.cbCardData);
    }
    // Stored before the test for a table, so the turn stays right even when nothing can be drawn.
    m_pData->m_wCurUserSeatId = send.wCurrentUser;
    if (m_Scene == nullptr) {
        return 1;
    }
    m_Scene->updateDirectionMark(send.wCurrentUser);
    // Never falls below zero: with 1 left a draw gives 0, and a further draw message leaves it at
    // 0.
    m_Scene->m_nLeftCardCount = std::max(0, m_Scene->m_nLeftCardCount - 1);
    m_Scene->updateLeftCardCount();
    if (record && m_pData->getPosBySeat(send.wCurrentUser) == 1) {
        m_Scene->showLouHu(false, 0);
    }
    // The drawn tile itself is passed as the tile of the offer. A zero mask means the draw allows
    // no action, so no buttons are shown.
    if (record && send.cbActionMask != 0) {
        m_Scene->showPlayerOperate(record, send.cbCardData, send.cbActionMask, kNoKongs);
    }
    return 1;
}

// Only the chair is used from the record. Live declarations go to the table here, while a player
// who re-enters gets them from the listen flags in handleGameScenePlay.
int PokerMessageController::handleListenCard(const void* data, std::uint16_t length)
{
    CMD_S_ListenCard listen{};
    if (!readExact(data, length, listen) || !m_room->isChair(listen.wListenUser)) {
        ZTErr(kTag, "handleListenCard ERROR !!!");
        return 0;
    }
    const PokerPlayerInfoPtr record = recordAt(listen.wListenUser);
    if (record && m_Scene != nullptr) {
        m_Scene->setListenCard(record);
    }
    return 1;
}

// The notice is not checked for a chair, since it is taken as addressed to the own one. It moves
// only the direction mark on the table; the stored current chair stays as it was until a draw or
// an operate result changes it.
int PokerMessageController::handleOperateNotify(const void* data, std::uint16_t length)
{
    CMD_S_OperateNotify notify{};
    if (!readExact(data, length, notify)) {
        ZTErr(kTag, "handleOperateNotify ERROR !!!");
        return 0;
    }
    const std::uint16_t own = UserInfo::instance()->m_wChairID;
    const PokerPlayerInfoPtr record = recordAt(own);
    if (notify.cbActionMask != 0 && record && m_Scene != nullptr) {
        m_Scene->showPlayerOperate(record, notify.cbActionCard, notify.cbActionMask, kNoKongs);
        m_Scene->updateDirectionMark(own);
    }
    return 1;
}

int PokerMessageController::handleOperateResult(const void* data, std::uint16_t length)
{
    CMD_S_OperateResult result{};
    if (!readExact(data, length, result) || !m_room->isChair(result.wOperateUser) ||
        !m_room->isChairOrNone(result.wProvideUser)) {
        ZTErr(kTag, "handleOperateResult ERROR !!!");
        return 0;
    }
    if (m_Scene != nullptr) {
        // The action settles the wait for an answer, so the clocks of all chairs but the acting
        // one are hidden. This happens for a pass too.
        for (int chair = 0; chair < kGameChairs; ++chair) {
            if (chair == result.wOperateUser) {
                continue;
            }
            if (PlayerInfo* seat = m_Scene->getPlayerInfo(m_pData->getPosBySeat(chair))) {
                seat->hideClock();
            }
        }
        // For a pass there is nothing to show and the mark stays where it is, yet the stored
        // current chair below is still updated.
        if (result.cbOperateCode != WIK_NULL) {
            m_Scene->showPlayeroperateResault(result, false);
            m_Scene->updateDirectionMark(result.wOperateUser);
        }
    }
    m_pData->m_wCurUserSeatId = result.wOperateUser;
    return 1;
}

// Stores the final hands and shows the win through the same table call as an ordinary operation.
// For that it builds an operate result from the end record; the `true` passed at the end sets it
// apart from the call in handleOperateResult.
int PokerMessageController::handleGameEnd(const void* data, std::uint16_t length)
{
    CMD_S_GameEnd end{};
    if (!readExact(data, length, end) || !m_room->isChairOrNone(end.wProvideUser)) {
        ZTErr(kTag, "handleGameEnd ERROR !!!");
        return 0;
    }
    // Each count later says how many tiles to take from a fixed row of `cbCardData`. One bad count
    // refuses the whole record before any state has changed.
    for (std::uint8_t count : end.cbCardCount) {
        if (count > kMaxHandTiles) {
            ZTErr(kTag, "handleGameEnd count=%d ERROR !!!", static_cast<int>(count));
            return 0;
        }
    }
    m_pData->setIsShowGameEnd(true);
    if (m_Scene != nullptr) {
        m_Scene->gameEnd(end);
    }
    CMD_S_OperateResult shown{};
    // Without a winner the result names no chair; for code 0 the table only clears its buttons.
    shown.wOperateUser = kNoChair;
    shown.wProvideUser = end.wProvideUser;
    shown.cbOperateCard = end.cbChiHuCard;
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const PokerPlayerInfoPtr record = m_pData->getPlayerInfoBySeatId(chair);
        // Done before the test for a player record, so the winner is named even when this client
        // holds no record for that chair.
        if (end.dwChiHuKind[chair] != 0) {
            shown.wOperateUser = static_cast<std::uint16_t>(chair);
            shown.cbOperateCode = WIK_CHI_HU;
        }
        if (!record) {
            continue;
        }
        // A count of zero means no final hand was sent, and the tiles already in the record stay.
        if (end.cbCardCount[chair] > 0) {
            record->addAllHandCards(end.cbCardCount[chair], end.cbCardData[chair]);
        }
        // Comes after the final hand is stored, so that it works on that hand. The winning tile is
        // taken out of the winner's tiles before setHuCard receives the record.
        if (end.dwChiHuKind[chair] != 0) {
            record->removeHandCard(end.cbChiHuCard, m_pData->getReplaying());
        }
        if (m_Scene != nullptr) {
            m_Scene->setHuCard(record);
        }
    }
    if (m_Scene != nullptr) {
        m_Scene->showPlayeroperateResault(shown, true);
        m_Scene->updateBankerCount(0);
    }
    // Ends the life of the start record kept since handleGameStart.
    clearGameStart();
    return 1;
}

int PokerMessageController::handleTrustee(const void* data, std::uint16_t length)
{
    CMD_S_Trustee trustee{};
    if (!readExact(data, length, trustee) || !m_room->isChair(trustee.wChairID)) {
        ZTErr(kTag, "handleTrustee ERROR !!!");
        return 0;
    }
    const PokerPlayerInfoPtr record = recordAt(trustee.wChairID);
    if (record && m_Scene != nullptr) {
        m_Scene->setPlayerTrustee(record, trustee.bTrustee != 0);
    }
    return 1;
}

// ---- 100/101: the table's state for a player who enters or re-enters ----

int PokerMessageController::handleMainFrameGameScene(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleMainFrameGameScene gameStatus = %d, len = %d", static_cast<int>(m_pData->m_cbGameStatus),
           static_cast<int>(length));
    // One message id carries different records, and only the status says which. It must be up to
    // date before this message arrives, or the record is read as the wrong type and normally fails
    // the size check.
    switch (m_pData->m_cbGameStatus) {
    case GS_MJ_FREE:
        return handleGameSceneFree(data, length);
    case GS_MJ_PLAY:
        return handleGameScenePlay(data, length);
    case GS_MJ_WAIT:
        ZTInfo(kTag, "等待状态");
        return 1;
    default:
        return 1;
    }
}

// The scene of a table where no round is running. It prepares what the next start needs, then asks
// for the seated players.
int PokerMessageController::handleGameSceneFree(const void* data, std::uint16_t length)
{
    CMD_S_StatusFree free{};
    if (!readExact(data, length, free)) {
        ZTErr(kTag, "handleGameSceneFree ERROR !!!");
        return 0;
    }
    UserInfo* user = UserInfo::instance();
    if (m_Scene != nullptr) {
        m_Scene->setCellScore(free.lCellScore);
        m_Scene->setCopperCash(user->m_lScore);
    }
    m_pData->m_cbUserStatus = USER_STATUS_SEATED;
    // handleGameStart reads this setting to choose the wall size, so it is kept even when there is
    // no table to show it on.
    user->setZhuangXian(free.cbZhuangXian);
    SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, INVALID_CHAIR);
    return 1;
}

// Rebuilds a running round from one record for a player who enters or returns. All counts and
// chairs are checked first; then each chair with a player record is cleared and refilled with
// melds, hand, listen state and discards.
int PokerMessageController::handleGameScenePlay(const void* data, std::uint16_t length)
{
    CMD_S_StatusPlay play{};
    // The size test comes first and stops the rest, so the fields are judged only once the record
    // has really been copied.
    bool ok = readExact(data, length, play) && m_room->isChair(play.wBankerUser) &&
              m_room->isChairOrNone(play.wCurrentUser) && m_room->isChairOrNone(play.wOutCardUser) &&
              play.cbCardCount <= kMaxHandTiles;
    for (int chair = 0; ok && chair < kGameChairs; ++chair) {
        // These counts bound later steps: the discard count sets the end of a copy from a fixed
        // array, and the meld count enters the size of a hidden hand.
        ok = play.cbDiscardCount[chair] <= kMaxDiscards && play.cbWeaveCount[chair] <= kMaxWeaves;
    }
    if (!ok) {
        ZTErr(kTag, "handleGameScenePlay ERROR !!!");
        return 0;
    }
    clearGameStart();
    UserInfo* user = UserInfo::instance();
    // Without a table nothing of the record is kept beyond this point; only the request for the
    // seated players goes out.
    if (m_Scene == nullptr) {
        SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, INVALID_CHAIR);
        return 1;
    }
    SoundManager::instance()->stopBgMusic();
    m_Scene->setCellScore(play.lCellScore);
    m_Scene->setCopperCash(user->m_lScore);
    m_pData->m_wBankerUser = play.wBankerUser;
    m_pData->m_wCurUserSeatId = play.wCurrentUser;
    // The record's own count replaces the running one, because draws made while this player was
    // away were not counted here.
    m_Scene->m_nLeftCardCount = play.cbLeftCardCount;
    m_Scene->updateLeftCardCount();
    m_Scene->showReady(false);
    m_Scene->showGameStart(false);
    m_Scene->showSparrows(false);
    // While a discard waits for answers there may be no chair to move; the mark then points at the
    // chair that discarded.
    m_Scene->updateDirectionMark(play.wCurrentUser != kNoChair ? play.wCurrentUser : play.wOutCardUser);
    m_Scene->setAccountViewCanReset(false);

    const std::uint16_t own = user->m_wChairID;
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const PokerPlayerInfoPtr record = m_pData->getPlayerInfoBySeatId(chair);
        if (!record) {
            continue;
        }
        m_Scene->removeHandCards(record);
        m_Scene->removeWeaveItemCards(record);
        m_Scene->removeAllOutCards(record);
        m_Scene->removeAllOperate(record);
        record->m_bTrustee = play.bTrustee[chair];
        record->m_bListen = play.cbListenStatus[chair];
        record->removeAllWeaveitems();
        for (int w = 0; w < kMaxWeaves; ++w) {
            const CMD_WeaveItem& item = play.WeaveItemArray[chair][w];
            // All slots are looked at, whatever `cbWeaveCount` says, and empty ones are skipped. A
            // slot needs both a kind and a centre tile to count as a meld.
            if (item.cbWeaveKind != 0 && item.cbCenterCard != 0) {
                record->addWeaveItem(item);
            }
        }
        if (play.cbWeaveCount[chair] != 0) {
            m_Scene->setAllWeaveItemCard(record, false);
        }
        if (chair == own) {
            record->addAllHandCards(play.cbCardCount, play.cbCardData);
        } else {
            // Each meld takes three tiles from the hand; a kong counts as three as well, since its
            // fourth tile is made up by an extra draw. With a full hand of 14, two melds leave 14
            // - 1 - 6 = 7 tiles, or 8 for the chair to move. The clamp keeps a negative result
            // from turning into a huge size in the cast.
            int count = kMaxHandTiles - 1 - 3 * play.cbWeaveCount[chair] + (chair == play.wCurrentUser ? 1 : 0);
            record->m_vecHandCards.assign(static_cast<std::size_t>(std::max(0, count)), 0);
        }
        m_Scene->setHandCards(record);
        // Brings back an offer that was still open when the player entered. The mask belongs to
        // the own chair, so the others get no buttons.
        if (chair == own && play.cbActionMask != 0) {
            m_Scene->showPlayerOperate(record, play.cbActionCard, play.cbActionMask, kNoKongs);
        }
        if (chair == play.wOutCardUser) {
            m_Scene->showOutCard(m_pData->getPosBySeat(chair), play.cbOutCardData);
        }
        if (record->m_bListen != 0) {
            m_Scene->setListenCard(record);
        } else {
            m_Scene->setHandCards(record);
        }
        m_Scene->setPlayerTrustee(record, record->m_bTrustee != 0);
        if (chair == play.wBankerUser) {
            m_Scene->setBanker(chair, true);
        }
        // Replaces the old list instead of adding to it, so a repeated scene record does not
        // double the discards.
        record->m_vecOutCards.assign(play.cbDiscardCard[chair], play.cbDiscardCard[chair] + play.cbDiscardCount[chair]);
        m_Scene->setAllOutCards(record, play.cbDiscardCount[chair], play.cbDiscardCard[chair]);
    }
    SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, INVALID_CHAIR);
    return 1;
}

// ---- replay entry ----

void PokerMessageController::InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                                                   std::uint32_t openerUserID, std::uint16_t gameCount,
                                                   std::uint16_t currentGame, int playerCount,
                                                   const std::vector<CMD_C_ReplayTableInfo*>& players)
{
    // Does nothing if a table already exists, so a replay cannot take over a running game and a
    // second call has no effect.
    if (parent == nullptr || kind != kKindID || m_Scene != nullptr) {
        return;
    }
    ZTInfo(kTag, "InitReplayDataByScene, table=%u, games=%u, players=%d", static_cast<unsigned>(tableNumber),
           static_cast<unsigned>(gameCount), playerCount);
    UserInfo* user = UserInfo::instance();
    m_pData->m_cbUserStatus = USER_STATUS_PLAYING;
    user->setNewTableId(tableNumber);
    user->setGameCount(gameCount);
    // Set before the scene is created. handleGameStart reads this flag to decide between dealing
    // all chairs and dealing one chair per step.
    m_pData->setReplaying(true);
    m_pData->setOpenUserID(openerUserID);
    m_pData->setCurrentGameCount(currentGame);

    SparrowScene* scene = SparrowScene::createScene();
    if (scene == nullptr) {
        return;
    }
    m_Scene = scene;
    MainController::getInstance()->closeNetConnectLayout(0);
    scene->initReplayData(tableNumber, openerUserID, gameCount, currentGame);
    parent->addChild(scene, 10000);

    // The smaller of the two numbers wins: a count of 4 with 3 entries handles 3, and a negative
    // count handles none.
    const int count = std::min<int>(playerCount, static_cast<int>(players.size()));
    for (int i = 0; i < count; ++i) {
        const CMD_C_ReplayTableInfo* entry = players[static_cast<std::size_t>(i)];
        if (entry == nullptr || !m_room->isChair(entry->wChairID)) {
            continue;
        }
        user->m_wTableID = entry->wTableID;
        RoomUserHeadRecord head{};
        head.gameID = entry->dwGameID;
        head.dwUserID = entry->dwUserID;
        head.wFaceID = entry->wFaceID;
        head.m_customFaceId = entry->dwCustomFaceID;
        head.cbGender = entry->cbGender;
        head.wTableID = entry->wTableID;
        head.wChairID = entry->wChairID;
        head.cbUserStatus = entry->cbUserStatus;
        // Player records are keyed by the user id as a signed 32-bit number, so lookup and
        // insertion must use the same conversion.
        const auto id = static_cast<std::int32_t>(entry->dwUserID);
        // An existing record is reused and overwritten, so the same user never gets two.
        PokerPlayerInfoPtr record = m_pData->getPlayerInfo(id);
        if (!record) {
            record = std::make_shared<PokerPlayerInfo>();
            m_pData->setPlayerInfo(id, record);
        }
        record->m_userHead = head;
        record->m_strNickName = Util::getStringWithTChar(entry->szNickName);
        record->m_lPreviousScore = 0;
        record->m_dwCustomFaceID = entry->dwCustomFaceID;
        m_pData->m_cbUserStatus = entry->cbUserStatus;
        // Overrides the status just copied with the head, so the player counts as playing in the
        // replay whatever the entry says.
        record->m_userHead.cbUserStatus = USER_STATUS_PLAYING;
        scene->showPlayer(record, true);
        // The icon stays until handleGameStart hides it on this chair's step.
        scene->showReadyIcon(entry->wChairID, true);
    }
}

} // namespace hslzmj
