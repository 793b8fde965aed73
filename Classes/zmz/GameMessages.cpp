// The Pao De Kuai game's own messages: the game scene a reconnection is sent (main 100/101) and
// the hand itself (main 200), which is also what the replay player feeds one step at a time.

#include "zmz/LordMessageController.h"

#include "core/SendMsg.h"
#include "table/RoomSession.h"
#include "zmz/ControllerSteps.h"
#include "zmz/GameRecords.h"
#include "zmz/SoundManager.h"
#include "zmz/ui/LordScene.h"

#include <cstring>

namespace zmz {

using namespace controllersteps;

// The choice rests on the status already stored in LordData, not on anything in the payload, so
// m_cbGameStatus has to be current before the scene record arrives. The three scene records differ
// in size (52, 238 and 136 bytes), and a stale status sends the data to a handler that refuses its
// length. A status outside the three is accepted without any action.
int LordMessageController::handleMainFrameGameScene(const void* data, std::uint16_t length)
{
    switch (m_pLordData->m_cbGameStatus) {
    case LordData::kStatusFree:
        return handleGameSceneFree(data, length);
    case LordData::kStatusCall:
        return handleGameSceneCall(data, length);
    case LordData::kStatusPlay:
        return handleGameScenePlay(data, length);
    default:
        return 1;
    }
}

// Between hands only the base score is taken from the record; the other 48 bytes are not read. The
// length must match exactly before the copy is made, and this holds for the other handlers here
// too.
int LordMessageController::handleGameSceneFree(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleGameSceneFree 长度 = %d  结构体长度=%d", static_cast<int>(length),
           static_cast<int>(sizeof(LordSceneFreeRecord)));
    if (length != sizeof(LordSceneFreeRecord)) {
        ZTErr(kTag, "handleGameSceneFree ERROR !!!");
        return 0;
    }
    const auto record = roomCopyRecord<LordSceneFreeRecord>(data, length);
    m_pLordData->m_nBaseScore = record.lBaseScore;
    if (m_Scene != nullptr) {
        m_Scene->setBaseScore(record.lBaseScore);
    }
    // The users of the table are asked for only when the signed-in user has a table, since the
    // request names that table.
    if (user()->m_wTableID != INVALID_TABLE) {
        SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, 0xFFFF, user()->m_wTableID);
    }
    return 1;
}

// Rebuilds the bidding phase after a reconnection. The chair is checked before the first write, so
// a refused record leaves LordData and the scene as they were.
int LordMessageController::handleGameSceneCall(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordSceneCallRecord)) {
        ZTErr(kTag, "handleGameSceneCall ERROR !!!");
        return 0;
    }
    ZTInfo(kTag, "游戏 叫分处理");
    const auto record = roomCopyRecord<LordSceneCallRecord>(data, length);
    if (!m_room->isChair(record.wCurrentUser)) {
        return refuse("handleGameSceneCall", "chair", record.wCurrentUser);
    }
    m_pLordData->m_nBaseScore = record.lBaseScore;
    m_pLordData->m_wCurUserSeatId = record.wCurrentUser;
    // All 16 slots are handed over whatever the hand holds; setHandCards drops the 0x00 and 0xFF
    // fillers, so the stored hand may be shorter.
    m_pLordData->setHandCards(record.cbHandCardData, kHandCards);
    if (m_Scene != nullptr) {
        m_Scene->setBaseScore(record.lBaseScore);
        m_Scene->startAlarm(record.wCurrentUser, m_pLordData->m_cbCallClock);
        if (record.wCurrentUser == user()->m_wChairID) {
            m_Scene->showCallScore(true, record.cbCallScore);
        }
        for (int chair = 0; chair < kGameChairs; ++chair) {
            // A call is shown one higher than it is sent, while 0 stays 0: scores 0, 1 and 3
            // become speak codes 0, 2 and 4. Codes 0 and 5 are also used by the play and pass
            // handlers, so a change of this mapping must keep clear of them.
            const std::uint8_t call = record.cbScoreInfo[chair];
            m_Scene->showSpeak(chair, call != 0 ? call + 1 : 0, false);
        }
        m_Scene->setHandCards(&m_pLordData->getHandCards());
    }
    return 1;
}

// Rebuilds a running hand in three stages: check every chair and count that is used as an index or
// length, fill LordData, then redraw the scene from it. Keeping the checks first means that a
// refusal cannot leave a half-updated hand.
int LordMessageController::handleGameScenePlay(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordScenePlayRecord)) {
        ZTErr(kTag, "handleGameScenePlay ERROR !!!");
        return 0;
    }
    ZTInfo(kTag, "游戏进行中处理");
    auto record = roomCopyRecord<LordScenePlayRecord>(data, length);
    const std::uint8_t lastCount = record.cbTurnCardCount;
    // The current user may be "none", but the winner of the last play must be a real chair once
    // there are cards to show, because they are drawn at that chair. With no cards on the table
    // the winner is stored without being used as a chair here.
    if (!m_room->isChairOrNone(record.wCurrentUser) || (lastCount > 0 && !m_room->isChair(record.wTurnWiner))) {
        return refuse("handleGameScenePlay", "chair", record.wCurrentUser);
    }
    // The count is a byte and can read as high as 255, while the card row has 16 entries. This
    // limit keeps the copy below, and the scene calls given the same count, inside the row.
    if (lastCount > kHandCards) {
        return refuse("handleGameScenePlay", "count", lastCount);
    }
    for (std::uint8_t count : record.cbHandCardCount) {
        if (count > kHandCards) {
            return refuse("handleGameScenePlay", "count", count);
        }
    }
    const std::uint16_t own = user()->m_wChairID;
    m_pLordData->m_nBaseScore = record.lBaseScore;
    m_pLordData->m_wLastOutUser = record.wTurnWiner;
    m_pLordData->m_wCurUserSeatId = record.wCurrentUser;
    // The signed-in user may hold no valid chair. The test keeps such a value from indexing the
    // three rows of hands, counts and trust marks; the hand already stored then stays as it is.
    if (m_room->isChair(own)) {
        m_pLordData->setHandCards(record.cbHandCardData[own], record.cbHandCardCount[own]);
        m_pLordData->m_bTrust = record.cbUserTrust[own] != 0;
    }
    for (int chair = 0; chair < kGameChairs; ++chair) {
        m_pLordData->m_nCardCount[static_cast<std::size_t>(chair)] = record.cbHandCardCount[chair];
    }
    m_pLordData->m_cbLastCardCount = lastCount;
    m_pLordData->m_cbLastCards.fill(0);
    std::memcpy(m_pLordData->m_cbLastCards.data(), record.cbTurnCardData, lastCount);
    m_pLordData->m_bHeartThreeRule = record.cbHeartThreeRule != 0;

    // LordData is complete at this point, so a missing scene is no failure: the state is kept and
    // the message counts as handled.
    LordScene* scene = m_Scene;
    if (scene == nullptr) {
        return 1;
    }
    scene->setBaseScore(record.lBaseScore);
    scene->showReadyButton(false);
    scene->initSpeak();
    // Each place on the table is emptied before the last play is drawn below. In the reverse order
    // this loop would wipe the cards that the next player has to answer.
    for (int chair = 0; chair < kGameChairs; ++chair) {
        scene->setTakoutCards(chair, nullptr, 0, false);
    }
    scene->setHandCards(&m_pLordData->getHandCards());
    if (lastCount > 0) {
        scene->setLastTakeOutCard(record.wTurnWiner, record.cbTurnCardData, lastCount);
        scene->setTakoutCards(record.wTurnWiner, record.cbTurnCardData, lastCount, false);
    }
    for (int chair = 0; chair < kGameChairs; ++chair) {
        scene->showReadyIcon(chair, false);
        scene->setCardsCount(chair, record.cbHandCardCount[chair]);
    }
    if (record.wCurrentUser == own) {
        scene->startAlarm(own, m_pLordData->m_cbTurnClock);
        scene->showTakeout(true);
    }
    return 1;
}

// ---- main 200: the game ----

int LordMessageController::handleGameAck(int subId, const void* data, std::uint16_t length)
{
    // Each handler makes its own length check, so nothing is read from the payload here. The
    // result 0 does not always mean a refusal: the replay branches of the deal and the start also
    // end with 0 after doing their work. Known but unused commands and unknown ones both give 1,
    // the latter with a log line.
    ZTInfo(kTag, "handleGameAck 游戏命令 %d", subId);
    switch (subId) {
    case SUB_S_SEND_CARD:
        return handleGameSendCard(data, length);
    case SUB_S_LAND_SCORE:
        if (m_pLordData->getReplaying()) {
            return 0;
        }
        return handleLandScore(data, length);
    case SUB_S_GAME_START:
        return handleGameStart(data, length);
    case SUB_S_OUT_CARD:
        return handleGameTakeOutCard(data, length);
    case SUB_S_PASS_CARD:
        return handleGamePassCard(data, length);
    case SUB_S_GAME_END:
        return handleGameOver(data, length);
    case SUB_S_TRUST:
    case 108:
    case 110:
    case 111:
    case 112:
    case 113:
        return 1;
    default:
        ZTInfo(kTag, "框架命令 异常处理 ");
        return 1;
    }
}

// Counts a hand once although both the deal and the game start call this. The first call raises
// the count and sets the same-game mark, the second finds the mark and leaves the count alone:
// with 4 hands counted, the deal makes it 5 and the start keeps 5. handleGameOver clears the mark,
// so the next hand counts again. The game-end mark is dropped on each call, counted or not.
void LordMessageController::countRound()
{
    if (m_pLordData->getIsSameGame() == 0) {
        ZTInfo(kTag, "handleGameStart-gameCount=%d", static_cast<int>(m_pLordData->getCurrentGameCount()));
        m_pLordData->setCurrentGameCount(m_pLordData->getCurrentGameCount() + 1);
        ZTInfo(kTag, "handleGameStart-gameCount=%d", static_cast<int>(m_pLordData->getCurrentGameCount()));
        m_pLordData->setIsSameGame(1);
    }
    m_pLordData->setIsShowGameEnd(false);
}

// Takes a live deal for the whole table, but a replayed one for the single chair in
// m_wReplayChair. Live play stores the user's own cards and sets each count to 16; a replay shows
// the cards of its chair openly and leaves the other chairs to their own calls.
int LordMessageController::handleGameSendCard(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "LordMessageController::handleGameSendCard begin");
    if (length != sizeof(LordSendCardRecord)) {
        ZTErr(kTag, "LordMessageController::handleGameSendCard error");
        return 0;
    }
    auto record = roomCopyRecord<LordSendCardRecord>(data, length);
    const bool replay = m_pLordData->getReplaying();
    const std::uint16_t replayChair = m_wReplayChair;
    if (!m_room->isChair(record.wCurrentUser)) {
        return refuse("handleGameSendCard", "chair", record.wCurrentUser);
    }
    // The replay chair comes from the controller and not from the record, and it picks the card
    // row below. It is checked only in a replay because the live path does not use it.
    if (replay && !m_room->isChair(replayChair)) {
        return refuse("handleGameSendCard", "replay chair", replayChair);
    }
    const std::uint16_t own = user()->m_wChairID;
    LordScene* scene = m_Scene;
    if (replay) {
        setPlaying(0);
        m_pLordData->m_wCurUserSeatId = record.wCurrentUser;
        m_pLordData->m_bHeartThreeRule = record.cbHeartThreeRule != 0;
        if (scene != nullptr) {
            scene->setTakoutReplayingCards(replayChair, record.cbCardData[replayChair], kHandCards, true);
        }
        // The hand in LordData belongs to the signed-in user alone, so another chair's replayed
        // cards go to the scene but not into it.
        if (replayChair == own) {
            m_pLordData->setHandCards(record.cbCardData[replayChair], kHandCards);
        }
        m_pLordData->m_nCardCount[replayChair] = kHandCards;
        countRound();
        if (scene != nullptr) {
            scene->hideResult();
            scene->showReadyButton(false);
            scene->initSpeak();
            scene->updateGameCount();
            scene->showReadyIcon(replayChair, false);
            scene->setTakoutCards(replayChair, nullptr, 0, false);
        }
        // Returns before the live part, which would mark the game as being played and run the deal
        // animation.
        return 0;
    }
    if (scene != nullptr) {
        scene->initStartInfo();
    }
    m_pLordData->m_wCurUserSeatId = record.wCurrentUser;
    m_pLordData->m_bHeartThreeRule = record.cbHeartThreeRule != 0;
    setPlaying(1);
    countRound();
    for (int chair = 0; chair < kGameChairs; ++chair) {
        if (chair == own) {
            m_pLordData->setHandCards(record.cbCardData[chair], kHandCards);
        }
        m_pLordData->m_nCardCount[static_cast<std::size_t>(chair)] = kHandCards;
    }
    if (scene != nullptr) {
        scene->setResultCanReset(false);
        scene->showInvite(false);
        scene->hideResult();
        scene->showReadyButton(false);
        scene->initSpeak();
        scene->updateGameCount();
        for (int chair = 0; chair < kGameChairs; ++chair) {
            scene->showReadyIcon(chair, false);
            scene->setTakoutCards(chair, nullptr, 0, false);
        }
        scene->showDispathCardAnim();
    }
    ZTInfo(kTag, "LordMessageController::handleGameSendCard end");
    return 1;
}

int LordMessageController::handleLandScore(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordBaseScoreRecord)) {
        ZTErr(kTag, "handleLandScore ERROR !!!");
        return 0;
    }
    // Only the stored score changes; the scene is not told here. In a replay handleGameAck stops
    // this message before it gets this far.
    m_pLordData->m_nBaseScore = roomCopyRecord<LordBaseScoreRecord>(data, length).cbBaseScore;
    return 1;
}

// The message serves as a signal: its 8 bytes are checked for length but not read. As with the
// deal, a replay resets one chair per call and live play resets all three.
int LordMessageController::handleGameStart(const void* /*data*/, std::uint16_t length)
{
    ZTInfo(kTag, " handleGameStart 游戏开始 ");
    if (length != sizeof(LordGameStartRecord)) {
        ZTErr(kTag, "handleGameStart ERROR !!!");
        return 0;
    }
    LordScene* scene = m_Scene;
    const std::uint16_t chair = m_wReplayChair;
    if (m_pLordData->getReplaying()) {
        if (!m_room->isChair(chair)) {
            return refuse("handleGameStart", "replay chair", chair);
        }
        // The music restarts for chair 0 only. When the same start is then fed for chairs 1 and 2,
        // the tune that is already running is not cut off.
        if (chair == 0) {
            SoundManager::instance()->stopBgMusic();
            SoundManager::instance()->playBgMusic(1);
        }
        countRound();
        if (scene != nullptr) {
            scene->hideResult();
            scene->showReadyButton(false);
            scene->initSpeak();
            scene->updateGameCount();
            scene->showReadyIcon(chair, false);
        }
        m_pLordData->m_nCardCount[chair] = kHandCards;
        if (scene != nullptr) {
            scene->setTakoutCards(chair, nullptr, 0, false);
            scene->showDispathCardAnim();
        }
        return 0;
    }
    if (scene != nullptr) {
        scene->initStartInfo();
    }
    SoundManager::instance()->stopBgMusic();
    SoundManager::instance()->playBgMusic(1);
    countRound();
    if (scene != nullptr) {
        scene->setResultCanReset(false);
        scene->showInvite(false);
        scene->hideResult();
        scene->showReadyButton(false);
        scene->initSpeak();
        scene->updateGameCount();
        for (int seat = 0; seat < kGameChairs; ++seat) {
            scene->showReadyIcon(seat, false);
            scene->setTakoutCards(seat, nullptr, 0, false);
        }
        scene->showDispathCardAnim();
    }
    return 1;
}

// Applies a play in a fixed order: validate, update LordData, show the cards, then pass the turn
// on. The state is written before the scene is looked up, so it stays right even with no scene.
int LordMessageController::handleGameTakeOutCard(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordOutCardRecord)) {
        ZTErr(kTag, "handleGameTakeOutCard ERROR !!!");
        return 0;
    }
    auto record = roomCopyRecord<LordOutCardRecord>(data, length);
    const int count = record.cbCardCount;
    const std::uint16_t player = record.wOutCardUser;
    const std::uint16_t next = record.wCurrentUser;
    if (count > kHandCards) {
        return refuse("handleGameTakeOutCard", "count", count);
    }
    if (record.cbLeftCount > kHandCards) {
        return refuse("handleGameTakeOutCard", "left", record.cbLeftCount);
    }
    // The player must be a real chair because it indexes the card counts. The next one may be
    // 0xFFFF, which the code below takes as nobody to move, starting no clock.
    if (!m_room->isChair(player) || !m_room->isChairOrNone(next)) {
        return refuse("handleGameTakeOutCard", "chair", m_room->isChair(player) ? next : player);
    }
    const std::uint16_t own = user()->m_wChairID;
    const bool self = player == own;
    if (self) {
        ZTInfo(kTag, "自己出牌");
    }
    // After a play there is something to pass on, so passing is allowed again. The branch for two
    // jokers below takes this back when the user leads next.
    m_pLordData->m_bCanPass = true;
    m_pLordData->m_wCurUserSeatId = next;
    m_pLordData->m_nCardCount[player] = record.cbLeftCount;
    m_pLordData->m_wLastOutUser = player;
    // the played cards only, the rest of the row zero
    m_pLordData->m_cbLastCards.fill(0);
    std::memcpy(m_pLordData->m_cbLastCards.data(), record.cbCardData, static_cast<std::size_t>(count));
    m_pLordData->m_cbLastCardCount = static_cast<std::uint8_t>(count);
    m_pLordData->m_cbGameStatus = LordData::kStatusPlay;
    // Only the user's own cards are known by value and removed from the stored hand; for the other
    // chairs the remaining count above is the whole record.
    if (self) {
        m_pLordData->removeHandCards(record.cbCardData, count);
    }

    LordScene* scene = m_Scene;
    if (scene == nullptr) {
        return 1;
    }
    if (LordScene::getReplaying()) {
        scene->removeHandReplayingCards(player, record.cbCardData, count);
    }
    scene->stopAlarm();
    scene->setLastTakeOutCard(player, record.cbCardData, count);
    scene->setCardsCount(player, record.cbLeftCount);
    scene->playCardsSound(player, record.cbCardData, count);
    scene->playHandCountSound(player, record.cbLeftCount);
    if (self) {
        scene->showTakeoutCardsAnim(record.cbCardData, count);
        scene->showTakeout(false);
    } else {
        scene->setTakoutCards(player, record.cbCardData, count, false);
    }
    // The play is sorted in a copy because parseCards needs a sorted list and reorders it, while
    // the scene is given the cards in the order they were sent.
    CardList played(record.cbCardData, record.cbCardData + count);
    sortCards(played);
    const std::uint8_t turnClock = m_pLordData->m_cbTurnClock;
    if (CardPattern::parseCards(played).getCardsType() == kTypeJokers) {
        // nobody answers two jokers: the table clears after a moment and the next player leads
        if (next == own) {
            m_pLordData->m_bCanPass = false;
        }
        LordData* state = m_pLordData;
        // The lambda runs after this method has returned, so it takes its values by copy. The two
        // pointers are not owned by it: scene and state must still exist when it fires.
        scene->scheduleOnce(
            [scene, state, next, own, turnClock](float) {
                if (next != kNoNextChair) {
                    scene->startAlarm(next, turnClock);
                }
                if (next == own) {
                    scene->showTakeout(true);
                }
                for (int chair = 0; chair < kGameChairs; ++chair) {
                    scene->showSpeak(chair, 0, true);
                    // The mark is read when the delay is over, not when it starts. If the hand
                    // ended in the meantime, handleGameOver has laid out the cards left in each
                    // hand, and clearing the table would remove them before the result appears.
                    if (!state->getIsShowGameEnd()) {
                        scene->setTakoutCards(chair, nullptr, 0, false);
                    }
                }
            },
            kResultDelaySeconds, "clearJokersTrick");
    } else if (next != kNoNextChair) {
        // Only the next player's place is cleared, as his earlier play is about to be replaced;
        // the other plays stay visible as the cards to beat.
        scene->startAlarm(next, turnClock);
        scene->setTakoutCards(next, nullptr, 0, false);
        scene->showSpeak(next, 0, true);
        if (next == own) {
            scene->showTakeout(true);
        }
    }
    return 1;
}

// Gives 1 for any nonzero gender value, 0 for zero, and -1 when no player is known at the chair.
// Callers must test for -1 before using the result as a voice set.
int LordMessageController::voiceSetOfChair(int chair) const
{
    LordPlayerInfoPtr player = m_pLordData->getPlayerInfoBySeatId(chair);
    if (!player) {
        return -1;
    }
    return player->m_userHead.cbGender != 0 ? 1 : 0;
}

int LordMessageController::handleGamePassCard(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordPassCardRecord)) {
        ZTErr(kTag, "handleGamePassCard ERROR !!!");
        return 0;
    }
    const auto record = roomCopyRecord<LordPassCardRecord>(data, length);
    const std::uint16_t passer = record.wPassUser;
    const std::uint16_t next = record.wCurrentUser;
    // A pass always hands the turn to someone, so unlike in handleGameTakeOutCard a next chair of
    // 0xFFFF is refused.
    if (!m_room->isChair(passer) || !m_room->isChair(next)) {
        return refuse("handleGamePassCard", "chair", m_room->isChair(passer) ? next : passer);
    }
    const std::uint16_t own = user()->m_wChairID;
    const std::uint8_t turnClock = m_pLordData->m_cbTurnClock;
    // The last play and its player are left untouched: a pass does not change which cards have to
    // be beaten.
    m_pLordData->m_wCurUserSeatId = next;
    m_pLordData->m_cbGameStatus = LordData::kStatusPlay;
    LordScene* scene = m_Scene;
    if (scene != nullptr) {
        scene->stopAlarm();
        scene->showSpeak(passer, 5, true);
        scene->startAlarm(next, turnClock);
        scene->setTakoutCards(next, nullptr, 0, false);
        scene->showSpeak(next, 0, true);
    }
    if (next == own) {
        // a new trick is led, not answered
        m_pLordData->m_bCanPass = record.cbNewTurn == 0;
        if (scene != nullptr) {
            scene->showTakeout(true);
        }
    }
    if (passer == own && scene != nullptr) {
        scene->showTakeout(false);
    }
    const int voiceSet = voiceSetOfChair(passer);
    if (voiceSet >= 0) {
        SoundManager::instance()->playPassSound(voiceSet);
    }
    return 1;
}

// Needs the scene as well as the right length. Without a scene nothing is stored and the result is
// 0, whereas the play and pass handlers still update LordData in that case.
int LordMessageController::handleGameOver(const void* data, std::uint16_t length)
{
    LordScene* scene = m_Scene;
    if (length != sizeof(LordGameOverRecord) || scene == nullptr) {
        ZTErr(kTag, "handleGameOver ERROR !!! length=%u", static_cast<unsigned>(length));
        return 0;
    }
    const auto record = roomCopyRecord<LordGameOverRecord>(data, length);
    int total = 0;
    // All counts are checked before anything is drawn. With at most 16 cards for each of three
    // chairs, the running offset below cannot leave the 48-card row.
    for (std::uint8_t left : record.cbCardCount) {
        if (left > kHandCards) {
            return refuse("handleGameOver", "count", left);
        }
        total += left;
    }
    if (total > kGameChairs * kHandCards) {
        return refuse("handleGameOver", "total", total);
    }
    SoundManager::instance()->stopBgMusic();
    const std::uint16_t own = user()->m_wChairID;
    m_pLordData->m_bSelfWin = m_room->isChair(own) && record.lGameScore[own] > 0;
    m_pLordData->setIsSameGame(0);
    m_pLordData->setIsShowGameEnd(true);
    Card cards[kGameChairs * kHandCards];
    std::memcpy(cards, record.cbCardData, sizeof(cards));
    // The leftover cards lie back to back with no gaps between chairs, so each start is the sum of
    // the counts before it. Counts of 0, 5 and 3 put chair 1 at cards 0 to 4 and chair 2 at 5 to
    // 7. The offset must therefore advance for an empty hand too, by 0.
    int offset = 0;
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const int left = record.cbCardCount[chair];
        m_pLordData->m_lGameScore[static_cast<std::size_t>(chair)] = record.lGameScore[chair];
        m_pLordData->m_nCardCount[static_cast<std::size_t>(chair)] = left;
        if (left > 0) {
            scene->setTakoutCards(chair, cards + offset, left, true);
        }
        offset += left;
        scene->showSpeak(chair, 0, true);
        if (chair == own) {
            scene->removeAllHandCards();
        }
    }
    m_pLordData->m_cbGameStatus = LordData::kStatusFree;
    scene->onTrust(own, false);
    // The result waits for the same delay as the clearing after two jokers, which leaves the
    // remaining hands in view for a moment.
    scene->scheduleOnce([scene](float dt) { scene->showResult(dt); }, kResultDelaySeconds, "showResult");
    return 1;
}

} // namespace zmz
