// The game half of the Dou Dizhu controller: the messages of one hand (main 200), live and as the
// steps of a replay.

#include "ddz/LordMessageController.h"

#include "core/MainController.h"
#include "core/ZTLog.h"
#include "ddz/CardPattern.h"
#include "ddz/GameRecords.h"
#include "ddz/LordControllerSteps.h"
#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/LordScene.h"
#include "table/RoomSession.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>

namespace ddz {

using namespace controllersteps;

namespace {

// The pause between a rocket and the next turn; afterRocket does the postponed work when it ends.
constexpr float kRocketPause = 2.0f;
// How long the leftover cards lie on the table before showResult runs.
constexpr float kResultDelay = 2.0f;
// Past this many bombs the multiple no longer fits its 16-bit field anyway.
constexpr int kMaxCountedBombs = 16;
// Byte 0 is a face-down card; these are shown from the deal until handleGameBankerInfo sets the
// real bottom cards.
constexpr std::array<Card, kLordBottomCards> kFaceDownBottom{0, 0, 0};

// Folds every nonzero gender into 1, so the pass and spring sounds receive only 0 or 1.
int genderOf(const LordPlayerInfoPtr& player)
{
    return player->m_userHead.cbGender != 0 ? 1 : 0;
}

} // namespace

// Doubles the bid for each counted bomb and once more for each flag that is set, and stops at
// 65,535. A bid of 3 with two bombs and a spring gives 3 x 4 x 2 = 24; a bid of 0 gives 0 whatever
// else happened.
std::uint16_t handMultiple(std::uint8_t callScore, int bombs, bool spring, bool rocket)
{
    // A negative count becomes 0, which also keeps the shift below within its defined range.
    const int counted = std::clamp(bombs, 0, kMaxCountedBombs);
    std::uint64_t multiple = std::uint64_t{1} << counted;
    if (spring) {
        multiple *= 2;
    }
    if (rocket) {
        multiple *= 2;
    }
    // The product is formed in 64 bits because it can pass 16: a bid of 3 with 15 bombs is 98,304,
    // which has to come out as 65,535 and not wrap to 32,768.
    const std::uint64_t total = static_cast<std::uint64_t>(callScore) * multiple;
    return static_cast<std::uint16_t>(std::min<std::uint64_t>(total, std::numeric_limits<std::uint16_t>::max()));
}

// Routes one game message to its handler. The handlers check the record's size and chairs before
// they change m_pData. A result of 0 covers a refused record, but also a message that a replay
// drops and a replayed deal that went well, so it is not proof of an error.
int LordMessageController::handleGameAck(int subId, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleGameAck 游戏命令 %d", subId);
    switch (subId) {
    case SUB_S_GAME_START:
        return handleGameStart(data, length);
    case SUB_S_CALL_SCORE:
        // A replay skips the bids; the final score still arrives with handleGameBankerInfo.
        return m_pData->getReplaying() ? 0 : handleGameCallScore(data, length);
    case SUB_S_BANKER_INFO:
        return handleGameBankerInfo(data, length);
    case SUB_S_OUT_CARD:
        return handleGameTakeOutCard(data, length);
    case SUB_S_PASS_CARD:
        return handleGamePassCard(data, length);
    case SUB_S_GAME_END:
        return handleGameOver(data, length);
    // This message and the next are acknowledged without reading their records.
    case SUB_S_SET_BASESCORE:
        ZTInfo(kTag, "%s", " 设置基数 ");
        return 1;
    case SUB_S_GM_INFO:
        ZTInfo(kTag, "%s", " GM信息 ");
        return 1;
    case SUB_S_ADD_MUTI:
        return m_pData->getReplaying() ? 0 : handleGameAddMuti(data, length);
    // An unknown subId also returns 1, with no more than a log line.
    default:
        ZTInfo(kTag, "%s", "框架命令 异常处理 ");
        return 1;
    }
}

// Sets up a new hand from the deal. A live deal carries the user's own cards and resets every
// chair. In a replay each message deals to the single chair m_wReplayChair, so that branch sets
// one card count and returns 0 even on success.
int LordMessageController::handleGameStart(const void* data, std::uint16_t length)
{
    const bool replaying = m_pData->getReplaying();
    if (length != sizeof(CMD_S_GameStart)) {
        ZTErr(kTag, "%s", "handleGameStart ERROR !!!");
        return 0;
    }
    const auto start = roomCopyRecord<CMD_S_GameStart>(data, length);
    // In a replay m_wReplayChair indexes m_nCardCount below, so it has to be a real chair; a live
    // deal does not index with it and is not held to that.
    if (!m_room->isChair(start.wCurrentUser) || (replaying && !m_room->isChair(m_wReplayChair))) {
        ZTErr(kTag, "%s", "handleGameStart ERROR !!!");
        return 0;
    }
    const std::uint16_t ownChair = user()->m_wChairID;
    if (m_pLordScene != nullptr && !replaying) {
        m_pLordScene->initStartInfo();
    }
    // In a replay only the deal to chair 0 starts the music, so the deals to the other chairs do
    // not start it again.
    if (!replaying || m_wReplayChair == 0) {
        SoundManager::instance()->playBgMusic(1);
    }
    storeSetting("GAME_IS_PLAYING", replaying ? 0 : 1);
    for (int i = 0; i < kLordDealCards; ++i) {
        ZTInfo(kTag, "手牌 card[%d] = %x", i, static_cast<unsigned>(start.cbCardData[i]));
    }
    // Counts a hand once however many deal messages it takes: the first finds 0, raises the count
    // and sets 1, and later ones skip this block until handleGameOver sets the flag back to 0.
    if (m_pData->getIsSameGame() == 0) {
        ZTInfo(kTag, "handleGameStart-gameCount=%d", static_cast<int>(m_pData->getCurrentGameCount()));
        m_pData->setCurrentGameCount(m_pData->getCurrentGameCount() + 1);
        ZTInfo(kTag, "handleGameStart-gameCount=%d", static_cast<int>(m_pData->getCurrentGameCount()));
        m_pData->setIsSameGame(1);
        if (m_pLordScene != nullptr) {
            m_pLordScene->showGameStart(true);
        }
    }
    // While this flag is set, afterRocket leaves the played cards lying, so a new hand has to
    // clear it.
    m_pData->setIsShowGameEnd(false);
    // A new deal, so no landlord and no bid yet, whatever the last hand left behind.
    m_pData->m_wLandlord = LordData::kNoChair;
    // handleGameCallScore only ever raises this score, so a 3 left from the last hand would hide a
    // new bid of 1.
    m_pData->m_cbCallScore = 0;
    m_pData->m_wCurrentSeat = start.wCurrentUser;
    // The fixed extent stops the build if the record's card array and the hand size ever differ.
    const std::span<const Card, LordData::kDealCount> cards(start.cbCardData);
    // The replayed cards of other players must not replace the user's own hand.
    if (!replaying || m_wReplayChair == ownChair) {
        m_pData->setHandCards(cards);
    }
    LordScene* table = m_pLordScene;
    if (replaying) {
        if (table != nullptr) {
            table->hideResult();
            table->showReadyButton(false);
            table->updateGameCount();
            table->showReadyIcon(m_wReplayChair, false);
        }
        m_pData->m_nCardCount[m_wReplayChair] = kLordDealCards;
        if (table != nullptr) {
            table->setTakoutReplayingCards(m_wReplayChair, start.cbCardData, kLordDealCards, true);
            table->setBottomCards(kFaceDownBottom.data(), kLordBottomCards);
            table->showDispathCardAnim();
            table->showCallScore(false, 0, false);
        }
        return 0;
    }
    if (table != nullptr) {
        table->setResultCanReset(false);
        table->showInvite(false);
        table->hideResult();
        table->showReadyButton(false);
        table->initSpeak();
        table->updateGameCount();
    }
    // A live deal carries no cards of the other players, but each chair starts with the same
    // number.
    for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
        m_pData->m_nCardCount[chair] = kLordDealCards;
        if (table != nullptr) {
            table->showReadyIcon(chair, false);
            table->setTakoutCards(chair);
        }
    }
    if (table != nullptr) {
        table->setBottomCards(kFaceDownBottom.data(), kLordBottomCards);
        table->showDispathCardAnim();
        table->showCallScore(false, 0, false);
    }
    return 1;
}

// Shows one bid, keeps the highest score so far and hands the turn to the next bidder.
int LordMessageController::handleGameCallScore(const void* data, std::uint16_t length)
{
    if (length != sizeof(CMD_S_CallScore)) {
        ZTErr(kTag, "%s", "handleGameCallScore ERROR !!!");
        return 0;
    }
    const auto call = roomCopyRecord<CMD_S_CallScore>(data, length);
    // wCurrentUser may be kLordNoChair, meaning that nobody bids next, but the player who has just
    // bid must be a real chair.
    if (!m_room->isChair(call.wCallScoreUser) || !m_room->isChairOrNone(call.wCurrentUser)) {
        ZTErr(kTag, "%s", "handleGameCallScore ERROR !!!");
        return 0;
    }
    m_pData->m_cbGameStatus = LordData::kStatusCall;
    LordScene* table = m_pLordScene;
    if (table == nullptr) {
        return 1;
    }
    table->stopAlarm();
    table->showSpeak(call.wCallScoreUser, call.cbUserCallScore, true);
    // The no-bid marker is not a score and stays out of the maximum: a bid of 1, a refusal and a
    // bid of 2 leave 2.
    if (call.cbUserCallScore != kLordNoBid) {
        m_pData->m_cbCallScore = std::max(m_pData->m_cbCallScore, call.cbUserCallScore);
    }
    if (call.wCurrentUser != kLordNoChair) {
        m_pData->m_wCurrentSeat = call.wCurrentUser;
        table->startAlarm(call.wCurrentUser, m_pData->m_cbCallTime);
        // The user is offered a bid only on their own turn and only while neither field shows a 3.
        if (call.wCurrentUser == user()->m_wChairID && call.cbCurrentScore != 3 && call.cbUserCallScore != 3) {
            table->showCallScore(true, call.cbCurrentScore, false);
        }
    }
    table->setMutiScore(m_pData->m_cbBombCount);
    return 1;
}

// Ends the bidding: stores the landlord, the score and the first turn, then brings the scene in
// line. m_pData is complete before the scene is looked at, so the game state is right even without
// one.
int LordMessageController::handleGameBankerInfo(const void* data, std::uint16_t length)
{
    if (length != sizeof(CMD_S_BankerInfo)) {
        ZTErr(kTag, "%s", "handleGameBankerInfo ERROR !!!");
        return 0;
    }
    const auto banker = roomCopyRecord<CMD_S_BankerInfo>(data, length);
    // Both must be real chairs: wBankerUser indexes the card counts, and somebody has to lead.
    if (!m_room->isChair(banker.wBankerUser) || !m_room->isChair(banker.wCurrentUser)) {
        ZTErr(kTag, "%s", "handleGameBankerInfo ERROR !!!");
        return 0;
    }
    // The landlord is chosen once a hand; a second message would hand him the bottom cards again.
    if (m_pData->m_wLandlord != LordData::kNoChair) {
        ZTErr(kTag, "handleGameBankerInfo landlord=%u again ERROR !!!", static_cast<unsigned>(m_pData->m_wLandlord));
        return 0;
    }
    ZTInfo(kTag, "地主玩家 = %d 当前玩家 =%d 当前叫分=%d ", static_cast<int>(banker.wBankerUser),
           static_cast<int>(banker.wCurrentUser), static_cast<int>(banker.cbBankerScore));
    for (int i = 0; i < kLordBottomCards; ++i) {
        ZTInfo(kTag, "底牌[%d] = %x ", i, static_cast<unsigned>(banker.cbBankerCard[i]));
    }
    m_pData->m_wCurrentSeat = banker.wCurrentUser;
    m_pData->m_wLandlord = banker.wBankerUser;
    // Replaces the running maximum of handleGameCallScore. In a replay, where handleGameAck drops
    // the bids, the score comes from here.
    m_pData->m_cbCallScore = banker.cbBankerScore;
    // Set outright and not added up: Dou Dizhu deals 17 cards and gives the landlord 3 more, so he
    // starts with 20.
    m_pData->m_nCardCount[banker.wBankerUser] = kLordMaxCards;
    // Passing is allowed by default. Whoever leads has no play to pass on, so the user's own turn
    // takes it back below.
    m_pData->m_cbCanPass = 1;
    m_pData->m_cbGameStatus = LordData::kStatusPlay;
    const bool ownTurn = banker.wCurrentUser == user()->m_wChairID;
    if (ownTurn) {
        m_pData->m_cbCanPass = 0;
        m_pData->addHandCards(banker.cbBankerCard, kLordBottomCards);
        m_pData->setBottomCards(std::span<const Card, LordData::kBottomCount>(banker.cbBankerCard));
    }
    LordScene* table = m_pLordScene;
    if (table == nullptr) {
        return 1;
    }
    if (m_pData->getReplaying()) {
        table->addHandReplayingCards(banker.wCurrentUser, banker.cbBankerCard, kLordBottomCards);
    }
    table->showCallScore(false, banker.cbBankerScore, false);
    table->showLordAnim(banker.wBankerUser);
    if (ownTurn) {
        table->addHandCards(CardList(std::begin(banker.cbBankerCard), std::end(banker.cbBankerCard)));
    }
    table->setCardsCount(banker.wBankerUser, kLordMaxCards);
    table->setBottomCards(banker.cbBankerCard, kLordBottomCards);
    table->setMutiScore(m_pData->m_cbBombCount);
    table->setBaseScore(banker.cbBankerScore);
    return 1;
}

// Applies one play: the record is checked, m_pData is updated, the scene follows, and the pattern
// then decides how the turn goes on. A rocket postpones the next turn, a bomb raises the bomb
// count, and everything but a rocket starts the next player's clock at once.
int LordMessageController::handleGameTakeOutCard(const void* data, std::uint16_t length)
{
    // The record varies in length: a fixed head, then only as many cards as were played.
    const std::size_t head = offsetof(CMD_S_OutCard, cbCardData);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The order of these tests matters, because the card count in bytes[0] may be read only once
    // data is not null and the head has arrived. The cap bounds the loops and copies below, and
    // the length must match exactly: a pair needs the head plus 2 bytes.
    if (data == nullptr || length < head || bytes[0] > kLordMaxCards || length != head + bytes[0]) {
        ZTErr(kTag, "%s", "handleGameTakeOutCard ERROR !!!");
        return 0;
    }
    const auto out = roomCopyRecord<CMD_S_OutCard>(data, length);
    // The player indexes the card counts and must be a real chair; the next one may be
    // kLordNoChair when nobody has the turn.
    if (!m_room->isChair(out.wOutCardUser) || !m_room->isChairOrNone(out.wCurrentUser)) {
        ZTErr(kTag, "%s", "handleGameTakeOutCard ERROR !!!");
        return 0;
    }
    const int count = out.cbCardCount;
    const std::uint16_t player = out.wOutCardUser;
    const std::uint16_t next = out.wCurrentUser;
    const std::uint16_t ownChair = user()->m_wChairID;
    ZTInfo(kTag, "出牌数目 = %d 当前玩家= %d 出牌玩家= %d 自己座位 = %d", count, static_cast<int>(next),
           static_cast<int>(player), static_cast<int>(ownChair));
    for (int i = 0; i < count; ++i) {
        ZTInfo(kTag, "cbCardData[%d] = %d", i, static_cast<int>(out.cbCardData[i]));
    }
    if (player == ownChair) {
        ZTInfo(kTag, "%s", "自己出牌");
    }

    m_pData->m_cbCanPass = 1;
    m_pData->m_wCurrentSeat = next;
    // Stops at 0 should the count be out of step: 2 left and 3 played gives 0, not -1.
    m_pData->m_nCardCount[player] = std::max(0, m_pData->m_nCardCount[player] - count);
    m_pData->m_wLastOutSeat = player;
    // Clearing first keeps the tail of a longer play out of a shorter one: a pair after eight
    // cards leaves two cards followed by zeros.
    m_pData->m_cbLastOutCards.fill(0);
    std::copy_n(out.cbCardData, count, m_pData->m_cbLastOutCards.begin());
    m_pData->m_cbLastOutCount = static_cast<std::uint8_t>(count);
    m_pData->m_cbGameStatus = LordData::kStatusPlay;
    // The hand in m_pData is the user's own, so the plays of other chairs change only their
    // counts.
    if (player == ownChair) {
        m_pData->removeHandCards(out.cbCardData, count);
    }

    LordScene* table = m_pLordScene;
    const int left = m_pData->m_nCardCount[player];
    if (table != nullptr) {
        if (m_pData->getReplaying()) {
            table->removeHandReplayingCards(player, out.cbCardData, count);
        }
        table->stopAlarm();
        table->setLastTakeOutCard(player, out.cbCardData, count);
        table->setCardsCount(player, left);
        table->playCardsSound(player, out.cbCardData, count);
        table->playHandCountSound(player, static_cast<unsigned char>(left));
        table->setNewTrick(false);
        if (player == ownChair) {
            table->showTakeoutCardsAnim(out.cbCardData, count);
            table->showTakeout(false);
        } else {
            table->setTakoutCards(player, out.cbCardData, count, false);
        }
    }

    // parseCards needs a sorted list and may reorder it, so it gets a copy, and m_cbLastOutCards
    // keeps the order received.
    CardList played(out.cbCardData, out.cbCardData + count);
    sortCards(played);
    const CardsInfo pattern = CardPattern::parseCards(played);
    // parseCards flags a rocket as a bomb too, so it has to be caught before the bomb test below.
    // The turn change is left to afterRocket.
    if (pattern.getCardsType() == kTypeRocket) {
        // No other play beats a rocket, so the next player leads afresh and may not pass.
        if (next == ownChair) {
            m_pData->m_cbCanPass = 0;
        }
        if (table != nullptr) {
            table->setMutiScore(m_pData->m_cbBombCount);
            later(kRocketPause, [this] { afterRocket(); });
        }
        return 1;
    }
    if (pattern.getIsBomb()) {
        // An increment past the field's maximum would spoil the multiple, so the counter stays
        // where it is; the play itself still goes through.
        if (m_pData->m_cbBombCount == std::numeric_limits<decltype(m_pData->m_cbBombCount)>::max()) {
            ZTErr(kTag, "handleGameTakeOutCard bombs=%u ERROR !!!", static_cast<unsigned>(m_pData->m_cbBombCount));
        } else {
            ++m_pData->m_cbBombCount;
        }
        if (table != nullptr) {
            table->setMutiScore(m_pData->m_cbBombCount);
        }
    }
    // Without a next player there is no clock to start.
    if (table != nullptr && next != kLordNoChair) {
        table->startAlarm(next, m_pData->m_cbOutTime);
        table->setTakoutCards(next);
        for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
            table->showSpeak(chair, 0, true);
        }
        if (next == ownChair) {
            table->showTakeout(true);
        }
    }
    return 1;
}

// Starts the turn that the rocket branch of handleGameTakeOutCard held back. Seat and flags are
// read from m_pData when the pause ends, so changes made in the meantime are taken into account.
void LordMessageController::afterRocket()
{
    // Comes before the scene check so that it runs even when there is no table.
    MainController::getInstance()->pauseMsg(false);
    LordScene* table = m_pLordScene;
    if (table == nullptr) {
        return;
    }
    const std::uint16_t current = m_pData->m_wCurrentSeat;
    if (current != kLordNoChair) {
        table->startAlarm(current, m_pData->m_cbOutTime);
        if (current == user()->m_wChairID) {
            table->showTakeout(true);
        }
    }
    for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
        table->showSpeak(chair, 0, true);
        // handleGameOver may have laid out the leftover cards during the pause; resetting the
        // chairs now would wipe them.
        if (!m_pData->getIsShowGameEnd()) {
            table->setTakoutCards(chair);
        }
    }
}

// Moves the turn on after a pass. The last play in m_pData is left alone, since passing does not
// change what was played.
int LordMessageController::handleGamePassCard(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleGamePassCard wBufLen=%d", static_cast<int>(length));
    if (length != sizeof(CMD_S_PassCard)) {
        ZTErr(kTag, "%s", "handleGamePassCard ERROR !!!");
        return 0;
    }
    const auto pass = roomCopyRecord<CMD_S_PassCard>(data, length);
    // After a pass somebody must be next, so kLordNoChair is refused here, unlike after a play.
    if (!m_room->isChair(pass.wPassCardUser) || !m_room->isChair(pass.wCurrentUser)) {
        ZTErr(kTag, "%s", "handleGamePassCard ERROR !!!");
        return 0;
    }
    const std::uint16_t next = pass.wCurrentUser;
    const std::uint16_t ownChair = user()->m_wChairID;
    m_pData->m_wCurrentSeat = next;
    m_pData->m_cbGameStatus = LordData::kStatusPlay;
    LordScene* table = m_pLordScene;
    if (table == nullptr) {
        return 1;
    }
    table->setNewTrick(pass.cbTurnOver == 1);
    table->stopAlarm();
    table->showSpeak(pass.wPassCardUser, 4, true);
    table->startAlarm(next, m_pData->m_cbOutTime);
    table->setTakoutCards(next);
    table->showSpeak(next, 0, true);
    if (next == ownChair) {
        // If the pass ended the trick, the user leads and may not pass; otherwise there is still a
        // play to answer.
        m_pData->m_cbCanPass = pass.cbTurnOver != 0 ? 0 : 1;
        table->showTakeout(true);
    }
    if (pass.wPassCardUser == ownChair) {
        table->showTakeout(false);
    }
    // A chair without player information makes no sound.
    if (LordPlayerInfoPtr passer = m_pData->getPlayerInfoBySeatId(pass.wPassCardUser)) {
        table->playPassSound(genderOf(passer));
    }
    return 1;
}

// Closes the hand: checks the leftover counts, stores scores, winner and multiple, lays the
// remaining cards open and schedules the result. m_cbCallScore and m_cbBombCount must still hold
// this hand's values, because handMultiple takes them.
int LordMessageController::handleGameOver(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "%s", "LordMessageController::handleGameOver");
    // Stands before the size check, so even a refused record stops the music.
    SoundManager::instance()->stopBgMusic();
    if (length != sizeof(CMD_S_GameConclude)) {
        ZTErr(kTag, "%s", "handleGameOver ERROR !!!");
        return 0;
    }
    const auto end = roomCopyRecord<CMD_S_GameConclude>(data, length);
    // The initial 0 is an int, so the byte counts are summed without wrapping.
    const int leftTotal = std::accumulate(std::begin(end.cbCardCount), std::end(end.cbCardCount), 0);
    // cbHandCardData packs the leftover cards of all chairs without gaps. Each count is capped and
    // the total must fit the array, or the walk below would read past its end.
    const bool countsOk = std::all_of(std::begin(end.cbCardCount), std::end(end.cbCardCount),
                                      [](std::uint8_t n) { return n <= kLordMaxCards; }) &&
                          leftTotal <= static_cast<int>(sizeof(end.cbHandCardData));
    if (!countsOk) {
        ZTErr(kTag, "%s", "handleGameOver ERROR !!!");
        return 0;
    }
    const std::uint16_t ownChair = user()->m_wChairID;
    // isChair goes first because ownChair indexes the score array.
    m_pData->m_cbOwnWin = m_room->isChair(ownChair) && end.lGameScore[ownChair] >= 1 ? 1 : 0;
    m_pData->m_lCellScore = end.lCellScore;
    // Lets the next handleGameStart count a new game.
    m_pData->setIsSameGame(0);
    // Tells an afterRocket that is still pending to leave the cards on the table alone.
    m_pData->setIsShowGameEnd(true);
    // The last chair with a positive score stays: 5, 5 and -10 name chair 1. With no positive
    // score it remains kLordNoChair.
    std::uint16_t winner = kLordNoChair;
    for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
        if (end.lGameScore[chair] >= 1) {
            winner = chair;
        }
    }
    m_pData->m_wWinner = winner;
    m_pData->m_wTotalMultiple = handMultiple(m_pData->m_cbCallScore, m_pData->m_cbBombCount, end.bChunTian != 0,
                                             m_pData->m_cbAddMultiple == 1);
    m_pData->m_cbGameStatus = LordData::kStatusFree;
    if (end.bChunTian != 0 || end.bFanChunTian != 0) {
        m_pData->m_cbSpring = 1;
        if (winner != kLordNoChair) {
            if (LordPlayerInfoPtr player = m_pData->getPlayerInfoBySeatId(winner)) {
                SoundManager::instance()->playSpringSound(genderOf(player));
            }
        }
    }
    for (int chair = 0; chair < LordData::kChairCount; ++chair) {
        m_pData->setResultScore(chair, end.lGameScore[chair]);
    }
    if (LordScene* table = m_pLordScene) {
        table->setMutiScore(m_pData->m_cbBombCount);
        table->cleanBottomCards();
        table->removeAllHandCards();
        // The running offset into the packed cards: with 0, 5 and 8 cards left, the chairs start
        // at 0, 0 and 5.
        int at = 0;
        for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
            const int left = end.cbCardCount[chair];
            if (left != 0) {
                table->setTakoutCards(chair, end.cbHandCardData + at, left, true);
            }
            at += left;
            table->showSpeak(chair, 0, true);
        }
        table->onTrust(ownChair, false);
        if (end.bChunTian != 0 && end.bFanChunTian != 0) {
            table->showSpringAnim();
        }
        later(kResultDelay, [table] { table->showResult(0.0f); });
    }
    ZTInfo(kTag, "%s", "游戏结束");
    return 1;
}

// Only the scene reacts to this message; m_pData does not change, so without a scene a valid
// record has no effect beyond the log.
int LordMessageController::handleGameAddMuti(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleGameAddMuti wBufLen=%d", static_cast<int>(length));
    if (length != sizeof(CMD_S_AddMuti)) {
        ZTErr(kTag, "%s", "handleGameAddMuti ERROR !!!");
        return 0;
    }
    const auto add = roomCopyRecord<CMD_S_AddMuti>(data, length);
    if (!m_room->isChair(add.wChairID)) {
        ZTErr(kTag, "%s", "handleGameAddMuti ERROR !!!");
        return 0;
    }
    if (LordScene* table = m_pLordScene) {
        table->showAddMuti(false, add.wChairID);
        table->showAddMutiState(add.wChairID, add.cbAddMuti, true);
        if (add.cbAddMuti == 1) {
            table->playnoaddSound(add.wChairID);
        } else {
            table->playaddSound(add.wChairID);
        }
    }
    return 1;
}

} // namespace ddz
