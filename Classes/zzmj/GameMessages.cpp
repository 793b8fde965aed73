// The game half of the Hua Shui mahjong controller: the eight main-200 messages and the play scene
// record that restores a running deal. The server decides every offer; the client shows the
// operations whose bits the server sets and mirrors the tiles it names.

#include "zzmj/PokerMessageController.h"

#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowScene.h"

#include "engine/platform/UserDefault.h"

namespace zzmj {

namespace {

constexpr const char* kTag = PokerMessageController::kLogTag;
// Starting values of the tile counter. handleGameStart picks one by the winds bit, and each
// accepted draw then takes one off.
constexpr int kTilesLeftWithWinds = 83;
constexpr int kTilesLeftWithoutWinds = 55;
constexpr std::uint8_t kZhuangXianWinds = 0x01;
// Only these two are offered at the deal.
constexpr std::uint8_t kDealOffers = WIK_GANG | WIK_CHI_HU;

// The length must match exactly, so a longer body is refused just like a shorter one. Handlers
// call this before copying the record and return 0 when it fails.
template <typename Record>
bool exactSize(std::uint16_t length, const char* handler)
{
    if (length != sizeof(Record)) {
        ZTErr(kTag, "%s ERROR !!!", handler);
        return false;
    }
    return true;
}

void setPlaying(int value)
{
    engine::UserDefault::getInstance()->setIntegerForKey(PokerMessageController::kIsPlayingKey, value);
    // Written out at once, so the flag is stored even if the program stops before a later save.
    engine::UserDefault::getInstance()->flush();
}

} // namespace

// Passes the handler's own result back. An unknown sub id is only logged and yields 1, while a
// record a handler refuses yields 0.
int PokerMessageController::handleSparrowGameAck(int subId, const void* body, std::uint16_t length)
{
    ZTInfo(kTag, "handleSparrowGameAck 游戏命令 %d", subId);
    switch (subId) {
    case MJ_GAME_START:
        ZTInfo(kTag, " 游戏开始 ");
        return handleGameStart(body, length);
    case MJ_OUT_CARD:
        ZTInfo(kTag, " 出牌命令");
        return handleSubSparrowOutCard(body, length);
    case MJ_SEND_CARD:
        ZTInfo(kTag, " 发送扑克");
        return handleSubSparrowSendCard(body, length);
    case MJ_LISTEN_CARD:
        ZTInfo(kTag, " 听牌命令 ");
        return handleSubSparrowListenCard(body, length);
    case MJ_OPERATE_NOTIFY:
        ZTInfo(kTag, " 操作提示 ");
        return handleSubSparrowOperateNotify(body, length);
    case MJ_OPERATE_RESULT:
        ZTInfo(kTag, " 操作命令");
        return handleSubSparrowOperateResult(body, length);
    case MJ_GAME_END:
        ZTInfo(kTag, " 游戏结束 ");
        return handleSubSparrowGameEnd(body, length);
    case MJ_TRUSTEE:
        ZTInfo(kTag, "用户托管");
        return handleSubSparrowTrustee(body, length);
    default:
        ZTInfo(kTag, "游戏命令 异常处理 ");
        return 1;
    }
}

// The chair may be kNoChair here, since the operate result and the play scene record both accept a
// missing chair. Code that reads the field must not use it as an index unchecked.
void PokerMessageController::setCurrentSeat(std::uint16_t chair, const char* handler)
{
    data->m_wCurUserSeatId = chair;
    ZTInfo(kTag, "m_wCurUserSeatId=%d", static_cast<int>(chair));
    ZTInfo(kTag, "%s %s-CurrOperterUserSeat=%d", kTag, handler, static_cast<int>(chair));
}

// Clears one chair's previous deal and gives it a new hand, from the record when realTiles is set
// and otherwise as blanks. The player record is filled even when there is no scene to draw it. The
// caller must have checked the chair and the banker.
void PokerMessageController::dealChair(int chair, const MjGameStartRecord& start, bool realTiles)
{
    const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(chair);
    if (!record) {
        return;
    }
    PokerPlayerInfo* player = record.get();
    if (m_Scene != nullptr) {
        // The scene drops its tiles while the record still holds the old deal; clearDeal then
        // empties the record.
        m_Scene->removeHandCards(player);
        m_Scene->removeWeaveItemCards(player);
        m_Scene->removeAllOutCards(player);
    }
    // The scores the server sent stay until it sends new ones.
    player->clearDeal();
    player->m_bTrustee = start.bTrustee[chair] != 0;

    const bool banker = chair == start.wBankerUser;
    // The banker starts with a full hand and the others with one tile less, because the banker
    // discards first without drawing.
    const int count = banker ? kMaxHandTiles : kMaxHandTiles - 1;
    if (banker && m_Scene != nullptr) {
        m_Scene->setBanker(static_cast<std::uint16_t>(chair), true);
    }
    if (realTiles) {
        ZTInfo(kTag, "自己seat=%d,count=%d,庄家seat=%d", chair, count, static_cast<int>(start.wBankerUser));
        player->addAllHandCards(count, start.cbCardData);
    } else {
        // Tiles of the other players are not known, so zeros stand in for them and give the scene
        // only the right number of backs to draw.
        player->m_handCards.assign(static_cast<std::size_t>(count), 0);
    }
    if (m_Scene == nullptr) {
        return;
    }
    m_Scene->setHandCards(player);
    m_Scene->setPlayerTrustee(player, player->m_bTrustee);
    // Bits outside kDealOffers are dropped, and the offer is shown only for the chair whose turn
    // it is, so dealing the other chairs does not raise it again.
    const std::uint8_t offer = start.cbUserAction & kDealOffers;
    if (offer != 0 && chair == start.wCurrentUser) {
        m_Scene->showPlayerOperate(player, 1, offer, tagGangCardResult{});
    }
}

// Starts a deal: checks the chairs, resets the round state, builds the scene if needed, then
// deals. In live play one record deals every chair; in a replay each record deals only
// m_wReplayChair. Nothing is changed until the checks pass.
int PokerMessageController::handleGameStart(const void* body, std::uint16_t length)
{
    if (!exactSize<MjGameStartRecord>(length, "handleGameStart")) {
        return 0;
    }
    const auto start = roomCopyRecord<MjGameStartRecord>(body, length);
    const bool replaying = data->getReplaying();
    // The replay chair is checked only during a replay, where it picks the chair to deal; in live
    // play its value does not matter.
    if (!m_room->isChair(start.wBankerUser) || !m_room->isChair(start.wCurrentUser) ||
        (replaying && !m_room->isChair(m_wReplayChair))) {
        ZTErr(kTag, "handleGameStart banker=%d current=%d replayChair=%d ERROR !!!", static_cast<int>(start.wBankerUser),
              static_cast<int>(start.wCurrentUser), static_cast<int>(m_wReplayChair));
        return 0;
    }
    // A replay carries one start per chair; only the first restarts the music and counts the round.
    const bool firstOfDeal = !replaying || m_wReplayChair == 0;
    SoundManager* sound = SoundManager::instance();
    // A replay skips this reset, because chairs from earlier starts of the same deal may already
    // be laid out.
    if (!replaying && m_Scene != nullptr) {
        m_Scene->reconnectedReset();
    }
    setPlaying(replaying ? 0 : 1);
    if (!replaying) {
        data->m_bForbidOutCard = false;
    }
    if (firstOfDeal) {
        sound->stopBgMusic();
        sound->playBgMusic(0);
        sound->playEffect(SoundManager::kStartGameEffect);
    }

    // Kept while the deal runs. The game end and the play scene record both put an empty record in
    // its place.
    m_lastGameStart = start;
    data->setIsShowGameEnd(false);
    ZTInfo(kTag, "handleSubSparrowGameStart");
    data->m_wBankerUser = start.wBankerUser;
    if (firstOfDeal) {
        data->setCurrentGameCount(data->getCurrentGameCount() + 1);
        ZTInfo(kTag, "gameCount=%d", static_cast<int>(data->getCurrentGameCount()));
    }

    if (m_Scene == nullptr) {
        buildPlayScene();
    }
    // Tested again after building, so the turn and hands are still recorded in the data if no
    // scene came up.
    if (m_Scene != nullptr) {
        m_Scene->showReady(false);
        if (firstOfDeal) {
            m_Scene->showGameStart(true);
        }
        m_Scene->showInvite(false);
        m_Scene->showSparrows(false);
        m_Scene->updateGameCount();
        const bool winds = (UserInfo::instance()->getZhuangXian() & kZhuangXianWinds) != 0;
        m_Scene->m_nLeftCardCount = winds ? kTilesLeftWithWinds : kTilesLeftWithoutWinds;
        m_Scene->updateLeftCardCount();
    }

    data->m_wCurrentUser = start.wCurrentUser;
    setCurrentSeat(start.wCurrentUser, "handleSubSparrowGamePlay");
    if (m_Scene != nullptr) {
        m_Scene->updateDirectionMark(start.wCurrentUser);
    }

    const int ownChair = UserInfo::instance()->m_wChairID;
    for (int chair = 0; chair < kChairCount; ++chair) {
        if (replaying && chair != m_wReplayChair) {
            continue;
        }
        if (m_Scene != nullptr) {
            m_Scene->showReadyIcon(chair, false);
        }
        // A live game knows only the local player's tiles. In a replay the record belongs to the
        // chair being dealt, so its tiles are always real.
        dealChair(chair, start, replaying || chair == ownChair);
    }
    if (m_Scene != nullptr) {
        // Needed besides the call in dealChair: a replay start for a chair other than the banker
        // never reaches that one.
        m_Scene->setBanker(start.wBankerUser, true);
        m_Scene->updateBankerCount(0);
    }
    // A replay returns 0 even when the start was handled, so 0 from here does not always mean a
    // refused record.
    return replaying ? 0 : 1;
}

// Shows one discard. A chair with no player record is passed over and still returns 1, as only a
// bad length or chair counts as a refusal. The turn fields stay as they are; the next draw or
// operation result moves them.
int PokerMessageController::handleSubSparrowOutCard(const void* body, std::uint16_t length)
{
    if (!exactSize<MjOutCardRecord>(length, "handleSubSparrowOutCard")) {
        return 0;
    }
    const auto out = roomCopyRecord<MjOutCardRecord>(body, length);
    if (!m_room->isChair(out.wOutCardUser)) {
        ZTErr(kTag, "handleSubSparrowOutCard chair=%d ERROR !!!", static_cast<int>(out.wOutCardUser));
        return 0;
    }
    const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(out.wOutCardUser);
    if (m_Scene != nullptr && record) {
        m_Scene->setOutCard(record.get(), out.cbOutCardData);
    }
    return 1;
}

// Handles one draw: the tile goes to the player, the turn moves to that chair, the counter drops,
// and any operations allowed by the draw are offered with the drawn tile.
int PokerMessageController::handleSubSparrowSendCard(const void* body, std::uint16_t length)
{
    if (!exactSize<MjSendCardRecord>(length, "handleSubSparrowSendCard")) {
        return 0;
    }
    const auto draw = roomCopyRecord<MjSendCardRecord>(body, length);
    if (!m_room->isChair(draw.wCurrentUser)) {
        ZTErr(kTag, "handleSubSparrowSendCard chair=%d ERROR !!!", static_cast<int>(draw.wCurrentUser));
        return 0;
    }
    // A valid draw for any chair lifts the discard ban, not only one for the local player.
    data->m_bForbidOutCard = false;
    const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(draw.wCurrentUser);
    if (m_Scene != nullptr && record) {
        m_Scene->setSendCard(record.get(), draw.cbCardData);
    }
    if (m_Scene != nullptr) {
        m_Scene->updateDirectionMark(draw.wCurrentUser);
    }
    setCurrentSeat(draw.wCurrentUser, "handleSubSparrowSendCard");
    if (m_Scene != nullptr) {
        // A draw the server sends past the wall's end leaves the counter at zero.
        m_Scene->m_nLeftCardCount = std::max(0, m_Scene->m_nLeftCardCount - 1);
        m_Scene->updateLeftCardCount();
        if (data->getPosBySeat(draw.wCurrentUser) == 1) {
            m_Scene->showLouHu(false, 0);
        }
    }
    if (draw.cbActionMask != 0) {
        ZTInfo(kTag, "handleSubSparrowSendCard-cbActionMask=%d", static_cast<int>(draw.cbActionMask));
        if (m_Scene != nullptr && record) {
            m_Scene->showPlayerOperate(record.get(), draw.cbCardData, draw.cbActionMask, tagGangCardResult{});
        }
    }
    // Stored even when zero, so an offer left from an earlier message does not outlast this draw.
    data->m_cbActionMask = draw.cbActionMask;
    return 1;
}

int PokerMessageController::handleSubSparrowListenCard(const void* body, std::uint16_t length)
{
    if (!exactSize<MjListenCardRecord>(length, "handleSubSparrowListenCard")) {
        return 0;
    }
    const auto listen = roomCopyRecord<MjListenCardRecord>(body, length);
    if (!m_room->isChair(listen.wListenUser)) {
        ZTErr(kTag, "handleSubSparrowListenCard chair=%d ERROR !!!", static_cast<int>(listen.wListenUser));
        return 0;
    }
    const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(listen.wListenUser);
    if (m_Scene != nullptr && record) {
        m_Scene->setListenCard(record.get());
    }
    return 1;
}

// Offers operations on a tile to the local player, who is looked up by user id rather than by a
// chair in the record. A replay returns 0 before anything is shown or stored.
int PokerMessageController::handleSubSparrowOperateNotify(const void* body, std::uint16_t length)
{
    if (!exactSize<MjOperateNotifyRecord>(length, "handleSubSparrowOperateNotify")) {
        return 0;
    }
    if (data->getReplaying()) {
        return 0;
    }
    const auto notify = roomCopyRecord<MjOperateNotifyRecord>(body, length);
    UserInfo* user = UserInfo::instance();
    // A zero mask shows nothing and leaves the direction mark alone, but it is still stored below
    // and so clears the previous offer.
    if (notify.cbActionMask != 0 && m_Scene != nullptr) {
        if (const PokerPlayerInfoPtr own = data->getPlayerInfo(user->m_dwUserID)) {
            m_Scene->showPlayerOperate(own.get(), notify.cbActionCard, notify.cbActionMask, tagGangCardResult{});
        }
        m_Scene->updateDirectionMark(user->m_wChairID);
    }
    data->m_cbActionMask = notify.cbActionMask;
    return 1;
}

// Applies the outcome of an offer: stops the other players' clocks, shows the operation and moves
// the turn to the chair that took it. Either chair may be kNoChair, so the checks are looser than
// for a draw or discard.
int PokerMessageController::handleSubSparrowOperateResult(const void* body, std::uint16_t length)
{
    if (!exactSize<CMD_S_OperateResult>(length, "handleSubSparrowOperateResult")) {
        return 0;
    }
    auto result = roomCopyRecord<CMD_S_OperateResult>(body, length);
    if (!m_room->isChairOrNone(result.wOperateUser) || !m_room->isChairOrNone(result.wProvideUser)) {
        ZTErr(kTag, "handleSubSparrowOperateResult operate=%d provide=%d ERROR !!!",
              static_cast<int>(result.wOperateUser), static_cast<int>(result.wProvideUser));
        return 0;
    }
    if (m_Scene != nullptr) {
        for (int chair = 0; chair < kChairCount; ++chair) {
            // With kNoChair as operator no chair matches, so the clocks of all seats are hidden.
            if (chair == result.wOperateUser) {
                continue;
            }
            const int view = data->getPosBySeat(chair);
            // The view position is compared with the seat count before it is used as an index, and
            // a view without a player panel is skipped.
            if (view < kChairCount && m_Scene->m_pPlayerInfo[view] != nullptr) {
                m_Scene->m_pPlayerInfo[view]->hideClock();
            }
        }
        // Code 0 means nothing was taken, so there is nothing to show, yet the mask and the
        // current seat below are still updated.
        if (result.cbOperateCode != 0) {
            m_Scene->showPlayeroperateResault(result, false);
            m_Scene->updateDirectionMark(result.wOperateUser);
        }
    }
    data->m_cbActionMask = result.cbOperateCode;
    setCurrentSeat(result.wOperateUser, "handleSubSparrowOperateResult");
    return 1;
}

// Ends the deal: the scene gets the whole record first, then each player's final tiles are
// revealed, and last the win is shown through the same path as an ordinary operation.
int PokerMessageController::handleSubSparrowGameEnd(const void* body, std::uint16_t length)
{
    if (!exactSize<CMD_S_GameEnd>(length, "handleSubSparrowGameEnd")) {
        return 0;
    }
    const auto end = roomCopyRecord<CMD_S_GameEnd>(body, length);
    bool countsOk = m_room->isChairOrNone(end.wProvideUser);
    for (const std::uint8_t count : end.cbCardCount) {
        // Each count later says how many tiles to read from that chair's row, so one bad count
        // refuses the whole record before anything is shown.
        countsOk = countsOk && count <= kMaxHandTiles;
    }
    if (!countsOk) {
        ZTErr(kTag, "handleSubSparrowGameEnd provide=%d ERROR !!!", static_cast<int>(end.wProvideUser));
        return 0;
    }
    data->setIsShowGameEnd(true);
    if (m_Scene != nullptr) {
        m_Scene->gameEnd(end);
    }
    const bool replaying = data->getReplaying();
    std::uint16_t lastWinner = kNoChair;
    for (int chair = 0; chair < kChairCount; ++chair) {
        const bool winner = end.dwChiHuKind[chair] != 0;
        if (winner) {
            // Noted before the player lookup, so a winner without a player record still counts.
            // With several winners the highest chair stays: if chairs 0 and 1 both win, the result
            // below names chair 1.
            lastWinner = static_cast<std::uint16_t>(chair);
        }
        const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(chair);
        if (!record) {
            continue;
        }
        record->addAllHandCards(end.cbCardCount[chair], end.cbCardData[chair]);
        if (winner) {
            // The winning tile leaves the revealed hand before setHuCard draws it, so the order of
            // these two steps matters.
            record->removeHandCard(end.cbChiHuCard, replaying);
        }
        if (m_Scene != nullptr) {
            m_Scene->setHuCard(record.get());
        }
    }
    // No such message arrives at the end of a deal, so one is made up from the end record. With no
    // winner it carries kNoChair and code 0 and is still passed to the scene, unlike in
    // handleSubSparrowOperateResult.
    CMD_S_OperateResult result{};
    result.wOperateUser = lastWinner;
    result.wProvideUser = end.wProvideUser;
    result.cbOperateCode = lastWinner != kNoChair ? WIK_CHI_HU : 0;
    result.cbOperateCard = end.cbChiHuCard;
    if (m_Scene != nullptr) {
        m_Scene->showPlayeroperateResault(result, true);
        m_Scene->updateBankerCount(0);
    }
    m_lastGameStart = MjGameStartRecord{};
    return 1;
}

int PokerMessageController::handleSubSparrowTrustee(const void* body, std::uint16_t length)
{
    if (!exactSize<MjTrusteeRecord>(length, "handleSubSparrowTrustee")) {
        return 0;
    }
    const auto trustee = roomCopyRecord<MjTrusteeRecord>(body, length);
    if (!m_room->isChair(trustee.wChairID)) {
        ZTErr(kTag, "handleSubSparrowTrustee chair=%d ERROR !!!", static_cast<int>(trustee.wChairID));
        return 0;
    }
    const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(trustee.wChairID);
    if (m_Scene != nullptr && record) {
        m_Scene->setPlayerTrustee(record.get(), trustee.bTrustee != 0);
    }
    return 1;
}

// Rebuilds a running deal from one record: shared turn state first, then each seated player's
// melds, hand, offer, last discard and discard pile. It replaces what is on the table instead of
// adding to it.
int PokerMessageController::handleGameScenePlay(const void* body, std::uint16_t length)
{
    if (!exactSize<MjPlaySceneRecord>(length, "handleGameScenePlay")) {
        return 0;
    }
    const auto scene = roomCopyRecord<MjPlaySceneRecord>(body, length);
    // The banker must be a real chair, but the current and discarding users may be absent. The
    // counts are checked for all chairs up front, so a bad one cannot leave the table half
    // rebuilt.
    bool valuesOk = m_room->isChair(scene.wBankerUser) && m_room->isChairOrNone(scene.wCurrentUser) &&
                    m_room->isChairOrNone(scene.wOutCardUser) && scene.cbCardCount <= kMaxHandTiles;
    for (int chair = 0; chair < kChairCount; ++chair) {
        valuesOk = valuesOk && scene.cbDiscardCount[chair] <= kMaxDiscards && scene.cbWeaveCount[chair] <= kMaxWeaves;
    }
    if (!valuesOk) {
        ZTErr(kTag, "handleGameScenePlay values ERROR !!!");
        return 0;
    }
    ZTInfo(kTag, "游戏进行中处理");
    m_lastGameStart = MjGameStartRecord{};
    UserInfo* user = UserInfo::instance();
    // With no scene to restore into, the handler only asks for the seated users and returns 1; the
    // turn, hands and counter in the record are not applied.
    if (m_Scene == nullptr) {
        SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, kNoChair);
        return 1;
    }

    SoundManager::instance()->stopBgMusic();
    m_Scene->setCellScore(scene.lCellScore);
    m_Scene->setCopperCash(user->m_lScore);

    data->m_wBankerUser = scene.wBankerUser;
    data->m_wCurrentUser = scene.wCurrentUser;
    data->m_wOutCardUser = scene.wOutCardUser;
    data->m_cbOutCardData = scene.cbOutCardData;
    setCurrentSeat(scene.wCurrentUser, "handleGameScenePlay");
    ZTInfo(kTag, "PokerMessageController::handleGameScenePlay--wCurrentUser=%d,cbActionMask=%0Xd",
           static_cast<int>(scene.wCurrentUser), static_cast<unsigned>(scene.cbActionMask));

    // The counter is set outright from the record, not counted down, so draws missed while away
    // are already included.
    m_Scene->m_nLeftCardCount = scene.cbLeftCardCount;
    m_Scene->updateLeftCardCount();
    m_Scene->showReady(false);
    m_Scene->showGameStart(false);
    m_Scene->showSparrows(false);
    data->m_bForbidOutCard = false;
    // When nobody holds the turn, the mark points at the player who discarded last: current
    // kNoChair with discarder 2 marks chair 2.
    m_Scene->updateDirectionMark(scene.wCurrentUser != kNoChair ? scene.wCurrentUser : scene.wOutCardUser);

    const int ownChair = user->m_wChairID;
    for (int chair = 0; chair < kChairCount; ++chair) {
        const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(chair);
        if (!record) {
            continue;
        }
        PokerPlayerInfo* player = record.get();
        m_Scene->removeHandCards(player);
        m_Scene->removeWeaveItemCards(player);
        m_Scene->removeAllOutCards(player);
        player->m_bTrustee = scene.bTrustee[chair] != 0;
        player->m_bListen = scene.cbListenStatus[chair] != 0;
        // Old melds are dropped before the record's are added, so a repeated scene record does not
        // double them. The hidden hand size below depends on this count.
        player->removeAllWeaveitems();
        for (int slot = 0; slot < kMaxWeaves; ++slot) {
            const CMD_WeaveItem& item = scene.WeaveItemArray[chair][slot];
            // All slots are scanned, and one counts as a meld only if both its kind and its centre
            // tile are set.
            if (item.cbWeaveKind != 0 && item.cbCenterCard != 0) {
                player->addWeaveItem(item);
            }
        }
        if (player->m_cbWeaveCount > 0) {
            m_Scene->setAllWeaveItemCard(player, false);
        }
        if (chair == ownChair) {
            ZTInfo(kTag, "自己seat=%d,count=%d,庄家seat=%d", chair, static_cast<int>(scene.cbCardCount),
                   static_cast<int>(scene.wBankerUser));
            for (int i = 0; i < scene.cbCardCount; ++i) {
                ZTInfo(kTag, "cardData-%d=%d", i, static_cast<int>(scene.cbCardData[i]));
            }
            player->addAllHandCards(scene.cbCardCount, scene.cbCardData);
        } else {
            // Each meld takes three tiles from the hand; a four-tile gang also counts as three,
            // since a draw makes up the fourth. The player on turn holds one more. With two melds
            // on turn that gives kMaxHandTiles - 1 - 6 + 1, or kMaxHandTiles - 6.
            const int hidden = kMaxHandTiles - 1 - 3 * player->m_cbWeaveCount + (chair == scene.wCurrentUser ? 1 : 0);
            ZTInfo(kTag, "other player card count=%d", hidden);
            player->m_handCards.assign(static_cast<std::size_t>(hidden), 0);
        }
        m_Scene->setHandCards(player);
        // Only the local player's pending offer is restored, and with a zero mask the stored one
        // is left untouched.
        if (chair == ownChair && scene.cbActionMask != 0) {
            m_Scene->showPlayerOperate(player, scene.cbActionCard, scene.cbActionMask, tagGangCardResult{});
            data->m_cbActionMask = scene.cbActionMask;
        }
        // Shows the discard still lying open. With kNoChair as discarder no chair matches and
        // nothing is shown.
        if (chair == scene.wOutCardUser) {
            m_Scene->showOutCard(data->getPosBySeat(chair), scene.cbOutCardData);
        }
        if (player->m_bListen) {
            m_Scene->setListenCard(player);
        } else {
            m_Scene->setHandCards(player);
        }
        m_Scene->setPlayerTrustee(player, player->m_bTrustee);
        if (chair == scene.wBankerUser) {
            m_Scene->setBanker(static_cast<std::uint16_t>(chair), true);
        }
        m_Scene->setAllOutCards(player, scene.cbDiscardCount[chair], scene.cbDiscardCard[chair]);
    }
    // Sent last, once the table is rebuilt, so the answer about the seated users finds the
    // restored deal in place.
    SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, kNoChair);
    return 1;
}

} // namespace zzmj
