// The Zha Jin Hua controller's own messages (main 200): a hand from its start through bets,
// looks, give-ups, compares and all-ins to its end.
#include "wrzjh/GameMessageController.h"

#include "core/RoomRecords.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"
#include "table/RoomSession.h"
#include "wrzjh/Amount.h"
#include "wrzjh/GameRecords.h"
#include "wrzjh/SoundManager.h"
#include "wrzjh/ui/GameScene.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"

namespace wrzjh {

namespace {

constexpr const char* kTag = GameMessageController::kTag;

// Player states the seats show.
constexpr int kStateNone = 0;
constexpr int kStateFollow = 2;
constexpr int kStateRaise = 3;
// Shown by handleGiveUp. A player beaten in a compare or a lone stake has a state of its own,
// kStateLost, so the seat tells the two ways out apart.
constexpr int kStateGiveUp = 5;
constexpr int kStateLooked = 6;
constexpr int kStateLost = 7;

// Operation states of the own buttons.
constexpr int kOperateWait = 0;
// turnState chooses between this value and kOperateOtherTurn; kOperateWait is set by
// handleWaitCompare alone among the handlers here.
constexpr int kOperateOwnTurn = 2;
constexpr int kOperateOtherTurn = 3;

// Voice lines.
constexpr unsigned char kVoiceGiveUp = 0;
constexpr unsigned char kVoiceLook = 1;
constexpr unsigned char kVoiceCompare = 2;
constexpr unsigned char kVoiceRaise = 3;
constexpr unsigned char kVoiceFollow = 4;
constexpr unsigned char kVoiceAllIn = 6;

// The record's size must match exactly; a mismatch is logged under the handler's name.
template <typename Record>
bool exactSize(const char* handler, std::uint16_t length)
{
    // Longer bodies are refused as well as shorter ones, so a record that gained a field on one
    // side only is rejected as a whole instead of being read with shifted fields.
    if (length != sizeof(Record)) {
        ZTErr(kTag, "%s ERROR !!!,bufLen=%d,sizeof=%d", handler, static_cast<int>(length), static_cast<int>(sizeof(Record)));
        return false;
    }
    return true;
}

// Returns false so that a handler can write "return refuseAmounts(...)": false becomes the 0 that
// marks a message as refused. The handlers call it before their first write to the game state.
bool refuseAmounts(const char* handler)
{
    ZTErr(kTag, "%s amount ERROR !!!", handler);
    return false;
}

// Logs the one chair the caller passes, which need not be the one that failed: handleGameStart
// reports wCurrentUser even when wBankerUser was out of range. As with refuseAmounts, false turns
// into the handler's 0.
bool refuseChair(const char* handler, int chair)
{
    ZTErr(kTag, "%s chair=%d ERROR !!!", handler, chair);
    return false;
}

void playGameSound(int type)
{
    SoundManager::instance()->playGameSound(type);
}

// Read from UserInfo on each call, so it follows a change of seat during a hand. It may name no
// seat at the table, which is why handleGameStart and handleStandUp test it with isChair before
// they use it to address a player.
std::uint16_t ownChair()
{
    return UserInfo::instance()->m_wChairID;
}

} // namespace

// Depends on m_wCurrentUser, so a handler must store the new turn before calling this. With nobody
// to act (INVALID_CHAIR) a seated player gets 3, the same as when another player is to act.
int GameMessageController::turnState() const
{
    return m_pGameData->m_wCurrentUser == ownChair() ? kOperateOwnTurn : kOperateOtherTurn;
}

// Keeps the player's chips and the pot in step: what leaves one enters the other. With a cell of
// 100 and 1000 chips, handleGameStart leaves 900 chips and a bet sum of 100; a bet of 200 booked
// here then gives 700 chips, a last bet of 200, sums of 300 and a pot 200 higher. Call it once per
// message, since a second call would book the bet twice.
void GameMessageController::bookBet(GamePlayerInfo& record, std::int64_t amount)
{
    record.m_llChip = subAmount(record.m_llChip, amount);
    record.m_llLastBet = amount;
    record.m_llBetSum = addAmount(record.m_llBetSum, amount);
    record.m_llTotalBet = addAmount(record.m_llTotalBet, amount);
    m_pGameData->m_llPot = addAmount(m_pGameData->m_llPot, amount);
}

// Needs a scene and does not test for one: both callers return earlier when m_Scene is null. They
// must also have stored the new m_wCurrentUser and m_wTimes, which are read here instead of being
// passed in.
void GameMessageController::nextTurn(int bettor, bool countdownForOwn, bool withButtons)
{
    const std::uint16_t current = m_pGameData->m_wCurrentUser;
    if (current != INVALID_CHAIR) {
        // Another player's turn always starts that player's clock, whatever countdownForOwn says;
        // the flag holds back the own clock only.
        if (current == ownChair()) {
            if (countdownForOwn) {
                m_Scene->startCountdown(current, kTurnSeconds);
            }
            m_Scene->setOperateState(kOperateOwnTurn);
            if (withButtons) {
                m_Scene->setOperateButton(m_pGameData->m_wTimes, false);
            }
        } else {
            m_Scene->startCountdown(current, kTurnSeconds);
        }
    }
    // Done last, so it wins: if the own player has just bet and the turn names the same chair
    // again, the buttons end in state 3, not 2. When neither the bettor nor the next player is the
    // own one, the operation state stays as it was.
    if (bettor == ownChair()) {
        m_Scene->setOperateState(kOperateOtherTurn);
    }
}

// Entry for the messages of a hand. A start resets the records, bets and all-ins move chips into
// the pot and pass the turn, looks, give-ups and compares change a player's standing, and the end
// stores the results. The handlers share one order: check size, chairs and amounts, then write
// GameData, then draw. The drawing is skipped without a scene, so the state stays current while
// none is shown.
int GameMessageController::handleGameAck(int sub, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleGameAck 游戏命令 %d", sub);
    switch (sub) {
    case SUB_S_GAME_START:
        ZTInfo(kTag, " 德州游戏开始 ");
        return handleGameStart(data, length);
    case SUB_S_ADD_SCORE:
        ZTInfo(kTag, " 下注消息 ");
        return handleAddScore(data, length);
    case SUB_S_GIVE_UP:
        ZTInfo(kTag, " 放弃跟注消息 ");
        return handleGiveUp(data, length);
    case SUB_S_SEND_CARD:
        ZTInfo(kTag, " 发牌消息 ");
        return handleSendCard(data, length);
    case SUB_S_GAME_END:
        ZTInfo(kTag, " 游戏结束 ");
        return handleGameEnd(data, length);
    // Logged only; no state depends on it here. The same holds for the other cases that return 1
    // directly.
    case SUB_S_SIT_DOWN:
        ZTInfo(kTag, " 用户坐下消息 ");
        return 1;
    case SUB_S_OPEN_CARD:
        ZTInfo(kTag, " 用户开牌 ");
        return handleOpenCard(data, length);
    case SUB_S_GU_ZHU_YI_ZHI:
        ZTInfo(kTag, " 孤注一掷 ");
        return handleGuZhuYiZhi(data, length);
    case SUB_S_COMPARE_CARD:
        ZTInfo(kTag, "比牌跟注");
        return handleCompareCard(data, length);
    case SUB_S_LOOK_CARD:
        ZTInfo(kTag, "看牌跟注");
        return handleLookCard(data, length);
    case SUB_S_WAIT_COMPARE:
        ZTInfo(kTag, "等待比牌");
        return handleWaitCompare(data, length);
    case SUB_S_ALL_IN:
        ZTInfo(kTag, "用户全下");
        return handleAllIn(data, length);
    case SUB_S_ANDROID_GET_CARD:
        ZTInfo(kTag, "SUB_S_ANDROID_GET_CARD");
        return 1;
    case SUB_S_PRESENT_EFFECT:
        ZTInfo(kTag, " 发送赠送道具特效 ");
        return 1;
    case SUB_S_TASK:
        ZTInfo(kTag, " 任务 ");
        return 1;
    case SUB_S_USER_CHAT:
        ZTInfo(kTag, " 用户聊天 ");
        return handleUserChat(data, length);
    case SUB_S_USER_EXPRESSION:
        return handleUserExpression(data, length);
    case SUB_S_STAND_UP:
        ZTInfo(kTag, "用户站起");
        return handleStandUp(data, length);
    // An unknown command counts as taken, so it returns 1 and not the 0 kept for bodies that are
    // refused.
    default:
        ZTInfo(kTag, "游戏命令 异常处理 ");
        return 1;
    }
}

// Sets up a hand in two steps: takeStakes stores the table's values and empties the pot, then the
// loop resets each playing seat and puts its cell stake in. With three players and a cell of 100
// the pot ends at 300.
int GameMessageController::handleGameStart(const void* data, std::uint16_t length)
{
    const auto start = roomCopyRecord<MSG_S_GameStart>(data, length);
    if (!exactSize<MSG_S_GameStart>("handleGameStart", length)) {
        return 0;
    }
    if (!m_room->isChairOrNone(start.wCurrentUser) || !m_room->isChairOrNone(start.wBankerUser)) {
        return refuseChair("handleGameStart", start.wCurrentUser);
    }
    // The per-chair amounts are located by their byte offset in the record. All amounts are
    // checked before anything is written, so a refused start leaves the previous hand's state
    // untouched.
    if (!saneAmounts({start.lMaxScore, start.lCellScore, start.lBlindAllIn, start.lLookedAllIn}) || !saneAmountsIn(start, offsetof(MSG_S_GameStart, lUserMaxScore), kGameChairs)) {
        return refuseAmounts("handleGameStart");
    }
    GameData* game = m_pGameData;
    const std::uint16_t own = ownChair();
    if (m_Scene != nullptr) {
        m_Scene->reset();
        m_Scene->showReadyButton(false);
        m_Scene->stopClockCountdown(own);
    }
    // Counts the hand once. The flag goes to 1 here and back to 0 in handleGameEnd, so a second
    // start message without an end between them does not raise the count.
    if (game->getIsSameGame() == 0) {
        ZTInfo(kTag, "handleGameStart-gameCount=%d", static_cast<int>(game->getCurrentGameCount()));
        game->setCurrentGameCount(game->getCurrentGameCount() + 1);
        ZTInfo(kTag, "handleGameStart-gameCount=%d", static_cast<int>(game->getCurrentGameCount()));
        game->setIsSameGame(1);
    }
    game->setIsShowGameEnd(false);
    game->setIsAllIn(false);

    // Must come before the loop, because it sets the pot to 0 and the loop adds the stakes to it;
    // afterwards it would wipe them. The updateScore call below also relies on the m_wTimes and
    // m_llMaxBet it stores.
    takeStakes(start);
    game->m_wSelfChair = own;
    storePlaying(1);
    game->m_bOut.fill(0);
    // handleGameEnd adds each hand's result to a running total per chair. The totals are cleared
    // at the first hand, after the count above has been raised, so that a new series starts from
    // zero.
    if (game->getCurrentGameCount() <= 1) {
        game->clearAllGameEndScoreAndType();
    }
    game->m_bFollowToEnd = false;
    ZTInfo(kTag, "handleGameStart knockout=%d", static_cast<int>(start.cbKnockout));

    const std::int64_t cell = start.lCellScore;
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        const GamePlayerInfoPtr player = game->getPlayerInfoBySeatId(chair);
        // A seat that is empty or not playing this hand is skipped: its record keeps its old
        // values and it pays nothing into the pot.
        if (!player || start.cbPlayStatus[c] != 1) {
            continue;
        }
        player->init();
        player->m_cbPlaying = 1;
        player->m_llTotalBet = cell;
        player->m_llLastBet = cell;
        player->m_llBetSum = cell;
        // The stake is taken from the player's full score and not from the chips left in the
        // record, so the chips start afresh each hand: a score of 5000 and a cell of 100 give
        // 4900. init() has to run first, as the lines after it fill the cleared record.
        player->m_llChip = subAmount(player->getUserNewScore(), cell);
        player->m_lPreviousScore = start.lUserMaxScore[c];
        player->m_cbLooked = 0;
        player->m_cbOut = 0;
        // Zeros hold the places of the cards until handleSendCard or handleLookCard overwrites
        // them.
        player->m_handCards.assign(kCardsPerHand, 0);
        game->m_llPot = addAmount(game->m_llPot, cell);
        if (m_Scene != nullptr) {
            m_Scene->setPlayerState(chair, kStateNone);
            m_Scene->setPlayerInitState(chair);
            m_Scene->updatePlayerChip(chair, player->m_llChip);
            m_Scene->setHandCards(chair, player->m_handCards, false);
            m_Scene->showBetAnim2(chair, cell, true);
        }
    }
    if (m_Scene != nullptr) {
        // Shows the stake as cell times multiple: a cell of 100 at 2 times gives 200.
        m_Scene->updateScore(mulAmount(cell, game->m_wTimes), game->m_llMaxBet);
        m_Scene->updateTotalScore();
        // The own chair may be none while watching a table, and setPlayerState needs a real seat.
        if (m_room->isChair(own)) {
            m_Scene->setPlayerState(own, kStateNone);
        }
        m_Scene->showStartAnimate();
        m_Scene->updateButtonScores();
        m_Scene->updateTurnTip();
        m_Scene->showInvite(false);
        m_Scene->updateGameCount();
    }
    playGameSound(SoundManager::kSoundStartBet);
    return 1;
}

// Books a bet and passes the turn. The old m_wTimes must survive until the bet has been classed as
// a follow or a raise, so the new multiple and turn are stored only after that. A stake paid for a
// compare (wCompareState 1) is booked the same way but gets no follow or raise sound.
int GameMessageController::handleAddScore(const void* data, std::uint16_t length)
{
    const auto bet = roomCopyRecord<MSG_S_AddScore>(data, length);
    if (!exactSize<MSG_S_AddScore>("handleAddScore", length)) {
        return 0;
    }
    if (!m_room->isChair(bet.wAddScoreUser) || !m_room->isChairOrNone(bet.wCurrentUser)) {
        return refuseChair("handleAddScore", bet.wAddScoreUser);
    }
    if (!saneAmounts({bet.lAddScoreCount, bet.lBlindAllIn, bet.lLookedAllIn})) {
        return refuseAmounts("handleAddScore");
    }
    GameData* game = m_pGameData;
    const int chair = bet.wAddScoreUser;
    const GamePlayerInfoPtr player = game->getPlayerInfoBySeatId(chair);
    // No player at that chair: the message counts as taken, and neither the limits nor the turn
    // are changed.
    if (!player) {
        return 1;
    }
    game->m_wLimitTimes = bet.wLimitTimes;
    game->m_wRound = bet.wRound;
    game->m_llBlindAllIn = bet.lBlindAllIn;
    game->m_llLookedAllIn = bet.lLookedAllIn;
    const std::int64_t amount = bet.lAddScoreCount;
    if (amount > 0) {
        bookBet(*player, amount);
    }
    // The compare has its own voice line, played by handleCompareCard, so its stake stays silent
    // and leaves the seat's shown state alone.
    const bool compareStake = bet.wCompareState == 1;
    if (player->m_cbPlaying != 0 && !compareStake) {
        // The multiple decides, not the amount. With m_wTimes at 2, a bet at 2 is a follow and a
        // bet at 4 is a raise; a lower multiple gets neither sound nor state.
        if (bet.wTimes == game->m_wTimes) {
            playGameSound(SoundManager::kSoundFollow);
            playUserSound(chair, kVoiceFollow);
            if (m_Scene != nullptr) {
                m_Scene->setPlayerState(chair, kStateFollow);
            }
        } else if (bet.wTimes > game->m_wTimes) {
            playGameSound(SoundManager::kSoundAdd);
            playUserSound(chair, kVoiceRaise);
            if (m_Scene != nullptr) {
                m_Scene->setPlayerState(chair, kStateRaise);
            }
        }
    }
    // Complements the booking above, so the chips are adjusted once on either path. An amount of 0
    // changes nothing, and the last bet, the sums and the pot are left alone here.
    if (amount <= 0) {
        player->m_llChip = subAmount(player->m_llChip, amount);
    }
    game->m_wCurrentUser = bet.wCurrentUser;
    game->m_wTimes = bet.wTimes;
    if (m_Scene == nullptr) {
        return 1;
    }
    if (bet.wCompareState == 0) {
        m_Scene->updatePlayerChip(chair, player->m_llChip);
    }
    m_Scene->showBetAnim2(chair, player->m_llLastBet, true);
    // The bettor's clock stops before nextTurn starts the next one. In the reverse order, a turn
    // that stays with the same chair would lose its new clock at once.
    m_Scene->stopCountdown(chair);
    m_Scene->updateButtonScores();
    m_Scene->updateTurnTip();
    m_Scene->updateScore(mulAmount(game->m_llCellScore, game->m_wTimes), game->m_llMaxBet);
    m_Scene->updateTotalScore();
    nextTurn(chair, bet.wCompareState == 0, true);
    return 1;
}

// Takes the player out of the hand in both places that record it, the player's own m_cbOut and the
// table's m_bOut. The turn is not moved here: m_wCurrentUser keeps its value until a message that
// carries a new one.
int GameMessageController::handleGiveUp(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_GiveUp>("handleGiveUp", length)) {
        return 0;
    }
    const int chair = roomCopyRecord<MSG_S_GiveUp>(data, length).wGiveUpUser;
    if (!m_room->isChair(chair)) {
        return refuseChair("handleGiveUp", chair);
    }
    const GamePlayerInfoPtr player = m_pGameData->getPlayerInfoBySeatId(chair);
    if (!player) {
        return 1;
    }
    player->m_cbOut = 1;
    player->m_cbPlaying = 0;
    m_pGameData->m_bOut[static_cast<std::size_t>(chair)] = 1;
    if (m_Scene != nullptr) {
        m_Scene->stopCountdown(chair);
        m_Scene->setPlayerState(chair, kStateGiveUp);
        // Only the own player's buttons are affected; another player giving up leaves them as they
        // are.
        if (chair == ownChair()) {
            m_Scene->setOperateState(kOperateOtherTurn);
        }
    }
    playGameSound(SoundManager::kSoundGiveUp);
    playUserSound(chair, kVoiceGiveUp);
    return 1;
}

// Carries a hand for each chair at once, so there is no chair number to check. Every seat with a
// player record takes its cards, whether or not it is marked as playing, and then the bets in
// front of the seats are hidden and the pot animation is shown.
int GameMessageController::handleSendCard(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_SendCard>("handleSendCard", length)) {
        return 0;
    }
    const auto cards = roomCopyRecord<MSG_S_SendCard>(data, length);
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const GamePlayerInfoPtr player = m_pGameData->getPlayerInfoBySeatId(chair);
        if (!player) {
            continue;
        }
        const std::uint8_t* hand = cards.cbCardData[chair];
        player->m_handCards.assign(hand, hand + kCardsPerHand);
        if (m_Scene != nullptr) {
            m_Scene->setHandCards(chair, player->m_handCards, false);
        }
    }
    if (m_Scene != nullptr) {
        for (int chair = 0; chair < kGameChairs; ++chair) {
            m_Scene->hideUserBet(chair);
        }
        m_Scene->showPotAnim();
    }
    return 1;
}

// Closes the hand in three passes: totals and user ids for every chair, then the round result for
// each seat with a player, then the drawing. Clearing the same-game flag is what lets the next
// handleGameStart count a new hand.
int GameMessageController::handleGameEnd(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_GameEnd>("handleGameEnd", length)) {
        return 0;
    }
    const auto end = roomCopyRecord<MSG_S_GameEnd>(data, length);
    if (!saneAmountsIn(end, offsetof(MSG_S_GameEnd, lGameScore), kGameChairs)) {
        return refuseAmounts("handleGameEnd");
    }
    GameData* game = m_pGameData;
    game->setIsSameGame(0);
    game->setIsShowGameEnd(true);
    game->clearUserID();
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        // Adds to the total of the hands before: 500 followed by a result of -200 leaves 300. This
        // runs for empty seats too, so the total does not depend on a player record still being
        // there.
        game->setEndScoreIn(chair, addAmount(game->getEndScoreIn(chair), end.lGameScore[c]));
        game->setUserID(chair, end.dwUserID[c]);
    }
    game->m_bGameOver = true;
    game->m_vecWinners.clear();
    const std::uint16_t own = ownChair();
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        const GamePlayerInfoPtr player = game->getPlayerInfoBySeatId(chair);
        if (!player) {
            continue;
        }
        const std::int64_t result = end.lGameScore[c];
        player->m_cbOut = end.cbOut[c];
        player->m_llRoundScore = result;
        player->m_handCards.clear();
        // A hand that gave up stays hidden, except to its own player.
        if (result != 0 && (end.cbOut[c] == 0 || chair == own)) {
            player->m_handCards.assign(end.cbCardData[c], end.cbCardData[c] + kCardsPerHand);
        }
        ZTInfo(kTag, "player=%d, resultScore=%lld, totalbet=%lld", chair, static_cast<long long>(result),
               static_cast<long long>(player->m_llTotalBet));
        // Several chairs may win; a result of exactly 0 is no win.
        if (result > 0) {
            game->m_vecWinners.push_back(chair);
        }
    }
    // Results, totals and winners are all stored by now, so only the display is lost without a
    // scene.
    if (m_Scene == nullptr) {
        ZTInfo(kTag, "GameMessageController--m_Scene=null");
        return 1;
    }
    for (int chair = 0; chair < kGameChairs; ++chair) {
        m_Scene->ShowWinScore(chair, end.lGameScore[static_cast<std::size_t>(chair)]);
        m_Scene->stopCountdown(chair);
    }
    GameScene* scene = m_Scene;
    // Scheduled on the scene itself and bound to this scene's pointer, so a later change of
    // m_Scene does not send the result to another scene. The two seconds leave the scores and the
    // pot animation visible first.
    scene->scheduleOnce([scene](float dt) { scene->showResult(dt); }, kResultDelay, "showResult");
    m_Scene->showPotAnim();
    m_Scene->gameStartJudge();
    return 1;
}

int GameMessageController::handleOpenCard(const void* data, std::uint16_t length)
{
    // A record of the wrong size opens nothing.
    if (!exactSize<MSG_S_OpenCard>("handleOpenCard", length)) {
        return 0;
    }
    if (m_Scene != nullptr) {
        m_Scene->showOpenCard();
    }
    ZTInfo(kTag, "开牌用户=%d ", static_cast<int>(roomCopyRecord<MSG_S_OpenCard>(data, length).wOpenUser));
    return 1;
}

// Books a single stake that is decided at once by cbWin. Unlike handleAddScore it does not go
// through nextTurn, so it stops the player's clock but starts none for the next player.
int GameMessageController::handleGuZhuYiZhi(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_GuZhuYiZhi>("handleGuZhuYiZhi", length)) {
        return 0;
    }
    const auto stake = roomCopyRecord<MSG_S_GuZhuYiZhi>(data, length);
    if (!m_room->isChair(stake.wGuZhuUser) || !m_room->isChairOrNone(stake.wCurrentUser)) {
        return refuseChair("handleGuZhuYiZhi", stake.wGuZhuUser);
    }
    if (!saneAmounts({stake.lScore})) {
        return refuseAmounts("handleGuZhuYiZhi");
    }
    // Stored before the amount is looked at, so the turn moves even when the stake is 0 and
    // nothing is booked or drawn.
    m_pGameData->m_wCurrentUser = stake.wCurrentUser;
    if (stake.lScore <= 0) {
        return 1;
    }
    const int chair = stake.wGuZhuUser;
    const GamePlayerInfoPtr player = m_pGameData->getPlayerInfoBySeatId(chair);
    if (player) {
        bookBet(*player, stake.lScore);
        if (m_Scene != nullptr) {
            m_Scene->updateTotalScore();
            m_Scene->updatePlayerChip(chair, player->m_llChip);
            m_Scene->showBetAnim2(chair, stake.lScore, true);
        }
    }
    if (m_Scene == nullptr) {
        return 1;
    }
    m_Scene->stopCountdown(chair);
    // A stake that did not win marks the seat as lost and shows the hand already held in the
    // record; the message itself brings no cards.
    if (stake.cbWin == 0 && player) {
        m_Scene->setPlayerState(chair, kStateLost);
        m_Scene->setHandCards(chair, player->m_handCards, true);
    }
    m_Scene->updateTurnTip();
    return 1;
}

// Applies the outcome of a compare: the loser stops playing, the turn moves and the scene shows
// both hands' contest. No chips move here, as the stake arrives separately through handleAddScore.
int GameMessageController::handleCompareCard(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_CompareCard>("handleCompareCard", length)) {
        return 0;
    }
    const auto compare = roomCopyRecord<MSG_S_CompareCard>(data, length);
    if (!m_room->isChair(compare.wCompareUser) || !m_room->isChair(compare.wComparedUser) || !m_room->isChair(compare.wLostUser) ||
        !m_room->isChairOrNone(compare.wCurrentUser)) {
        return refuseChair("handleCompareCard", compare.wLostUser);
    }
    if (!saneAmounts({compare.lBlindAllIn, compare.lLookedAllIn})) {
        return refuseAmounts("handleCompareCard");
    }
    GameData* game = m_pGameData;
    // Clears only the playing mark. m_cbOut stays, so losing a compare is not recorded as giving
    // up.
    if (const GamePlayerInfoPtr loser = game->getPlayerInfoBySeatId(compare.wLostUser)) {
        loser->m_cbPlaying = 0;
    }
    game->m_wCurrentUser = compare.wCurrentUser;
    if (m_Scene != nullptr) {
        // Comes after m_wCurrentUser is stored, since turnState reads it. All three compare chairs
        // must be real seats, but the turn may be none, and then the turn tip is not refreshed.
        m_Scene->setOperateState(turnState());
        if (m_room->isChair(compare.wCurrentUser)) {
            m_Scene->updateTurnTip();
        }
        m_Scene->updateButtonScores();
        m_Scene->showCompareCard(compare.wCompareUser, compare.wComparedUser, compare.wLostUser);
    }
    game->m_llBlindAllIn = compare.lBlindAllIn;
    game->m_llLookedAllIn = compare.lLookedAllIn;
    playUserSound(compare.wCompareUser, kVoiceCompare);
    return 1;
}

int GameMessageController::handleLookCard(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_LookCard>("handleLookCard", length)) {
        return 0;
    }
    const auto look = roomCopyRecord<MSG_S_LookCard>(data, length);
    const int chair = look.wLookCardUser;
    if (!m_room->isChair(chair)) {
        return refuseChair("handleLookCard", chair);
    }
    const GamePlayerInfoPtr player = m_pGameData->getPlayerInfoBySeatId(chair);
    if (!player) {
        return 1;
    }
    // Stays set until the next handleGameStart clears it.
    player->m_cbLooked = 1;
    player->m_handCards.assign(look.cbCardData, look.cbCardData + kCardsPerHand);
    if (m_Scene != nullptr) {
        m_Scene->setPlayerState(chair, kStateLooked);
        m_Scene->setHandCards(chair, player->m_handCards, true);
    }
    playUserSound(chair, kVoiceLook);
    if (m_Scene != nullptr) {
        m_Scene->updateButtonScores();
        // Looking does not pass the turn, so the state is worked out again from the unchanged
        // m_wCurrentUser: if chair 1 looks during chair 3's turn, chair 3 gets 2 and the other
        // seats get 3.
        m_Scene->setOperateState(turnState());
    }
    return 1;
}

// Makes the named chair the current one and gives it the full turn time to choose whom to compare
// with. This clock is the reason nextTurn can leave out the own one after a compare stake.
int GameMessageController::handleWaitCompare(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_WaitCompare>("handleWaitCompare", length)) {
        return 0;
    }
    const std::uint16_t chair = roomCopyRecord<MSG_S_WaitCompare>(data, length).wCompareUser;
    if (!m_room->isChairOrNone(chair)) {
        return refuseChair("handleWaitCompare", chair);
    }
    m_pGameData->m_wCurrentUser = chair;
    // None is a valid value here: the turn is cleared and the scene is left as it is.
    if (chair != INVALID_CHAIR && m_Scene != nullptr) {
        m_Scene->setOperateState(kOperateWait);
        m_Scene->showWaitCompareCard(chair);
        m_Scene->startCountdown(chair, kTurnSeconds);
    }
    return 1;
}

// Books an all-in and passes the turn much as handleAddScore does, but without weighing the new
// multiple against the old one, so m_wTimes can be overwritten at the start. The operation buttons
// are not reset, as nextTurn is called with withButtons false.
int GameMessageController::handleAllIn(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_AllIn>("handleAllIn", length)) {
        return 0;
    }
    const auto allIn = roomCopyRecord<MSG_S_AllIn>(data, length);
    if (!m_room->isChair(allIn.wAddScoreUser) || !m_room->isChairOrNone(allIn.wCurrentUser)) {
        return refuseChair("handleAllIn", allIn.wAddScoreUser);
    }
    if (!saneAmounts({allIn.lAddScoreCount, allIn.lBlindAllIn, allIn.lLookedAllIn})) {
        return refuseAmounts("handleAllIn");
    }
    const int chair = allIn.wAddScoreUser;
    ZTInfo(kTag, "全下用户=%d", chair);
    GameData* game = m_pGameData;
    game->m_llBlindAllIn = allIn.lBlindAllIn;
    game->m_llLookedAllIn = allIn.lLookedAllIn;
    game->m_wTimes = allIn.wTimes;
    // Every chair's all-in is booked in full, the own one included: its chips, sums and the pot
    // must agree with what the other seats see.
    const GamePlayerInfoPtr player = game->getPlayerInfoBySeatId(chair);
    if (player) {
        bookBet(*player, allIn.lAddScoreCount);
    }
    // The chips are booked either way; this flag decides only the sounds and the all-in mark,
    // which lasts until the next handleGameStart.
    if (allIn.cbAllIn != 0) {
        playGameSound(SoundManager::kSoundAllIn);
        playUserSound(chair, kVoiceAllIn);
        game->setIsAllIn(true);
    }
    // With no player at the chair, the limits, the multiple and the all-in mark have been taken,
    // but the turn stays where it was.
    if (!player) {
        return 1;
    }
    game->m_wCurrentUser = allIn.wCurrentUser;
    if (m_Scene == nullptr) {
        return 1;
    }
    m_Scene->updateTotalScore();
    m_Scene->updatePlayerChip(chair, player->m_llChip);
    m_Scene->showBetAnim2(chair, player->m_llLastBet, true);
    m_Scene->stopCountdown(chair);
    m_Scene->updateButtonScores();
    m_Scene->updateTurnTip();
    nextTurn(chair, allIn.wCompareState == 0, false);
    return 1;
}

// Acts only on the own player being stood up: chair and table must both match and cbFlag must be
// 1. Anyone else standing up is accepted with 1 and changes nothing here.
int GameMessageController::handleStandUp(const void* data, std::uint16_t length)
{
    if (!exactSize<MSG_S_StandUp>("handleStandUp", length)) {
        return 0;
    }
    const auto standUp = roomCopyRecord<MSG_S_StandUp>(data, length);
    const UserInfo* user = UserInfo::instance();
    const std::uint16_t own = user->m_wChairID;
    if (!m_room->isChair(own) || !m_pGameData->getPlayerInfoBySeatId(own)) {
        return 1;
    }
    if (standUp.wChairID == own && standUp.wTableID == user->m_wTableID && standUp.cbFlag == 1) {
        if (m_Scene != nullptr) {
            m_Scene->showReadyButton(false);
        }
        // The controller does not leave the table itself; it posts the notification and leaves the
        // rest to whoever observes it.
        engine::NotificationCenter::getInstance()->postNotification("GAME_DISCONNECT");
    }
    return 1;
}

} // namespace wrzjh
