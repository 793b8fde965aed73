// The hand and the plays: the own hand, the turn clock and what a timeout plays, the play
// buttons, trusteeship and every seat's played cards.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/LordUtil.h"
#include "ddz/SendGameMsg.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/Clock.h"
#include "ddz/ui/HandCards.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/Takeout.h"
#include "ddz/ui/TakeoutCards.h"

#include "table/TableEffects.h"

#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace ddz {

using namespace scenesteps;

// Runs the player's side of a game: the hand, the clock, the play buttons, trusteeship and the
// cards each seat has played. Incoming plays set m_lastCardsInfo, the cards to beat, and every
// hint, check and automatic play is measured against it; m_promptCards remembers the last hint and
// is dropped whenever the cards to beat change. Under trusteeship the scene acts by itself from
// showTakeout or handleSelfTrust, and moves m_wCurrentSeat on locally right after sending.
// Positions come from posOf, where 1 is the own seat.
void LordScene::setHandCards(const CardList& cards)
{
    if (HandCards* hand = getHandCardsWidget()) {
        hand->setCards(cards);
    }
}

void LordScene::addHandCards(const CardList& cards)
{
    if (HandCards* hand = getHandCardsWidget()) {
        hand->addCards(cards, true);
    }
}

// An empty value means the seat to move leads freely. The hint is cleared together with it,
// because a hint found against the old cards says nothing about the new ones.
void LordScene::setLastCards(std::optional<CardsInfo> info)
{
    m_lastCardsInfo = info;
    m_promptCards.clear();
}

void LordScene::startAlarm(unsigned short chair, int seconds)
{
    ZTInfo(kTag, "startAlarm, seatId=%d, time=%d", chair, seconds);
    Clock* clock = getClock();
    const int pos = posOf(chair);
    if (clock == nullptr || pos < 0 || m_pLordData == nullptr) {
        return;
    }
    // A seat that has run its clock down gets less time on later turns: at level 2 a turn of 30
    // seconds starts at 25, at level 4 at 20. Levels 0, 1 and 3 get the full time.
    const int level = m_pLordData->m_clockAlertLevels[pos];
    const int shortened = level == 2 ? seconds - 5 : level == 4 ? seconds - 10 : seconds;
    clock->start(pos, shortened);
}

void LordScene::stopAlarm()
{
    ZTInfo(kTag, "%s", "stopAlarm");
    if (Clock* clock = getClock()) {
        clock->stop();
    }
}

// Acts only on the own turn during bidding, and only with enter game type 0; a timeout in the play
// phase sends nothing from here. The bid is 3 when mustBidThree demands it for the hand, otherwise
// 0, and the bidding buttons are hidden afterwards.
void LordScene::onClockTimeout()
{
    if (m_pLordData == nullptr) {
        return;
    }
    const bool selfTurn = m_pLordData->m_wCurrentSeat == ownChair();
    ZTInfo(kTag, "onClockTimeout selfturn = %d gamestatus = %d status = %d", selfTurn ? 1 : 0, m_pLordData->m_cbGameStatus,
           m_pLordData->m_cbUserStatus);
    const bool bidding = m_pLordData->isBidding();
    if (!selfTurn || m_pLordData->m_cbUserStatus != kUserStatusPlaying || !bidding) {
        return;
    }
    if (UserInfo::instance()->getEnterGameType() != 0) {
        return;
    }
    HandCards* hand = getHandCardsWidget();
    const int bid = hand != nullptr && mustBidThree(hand->getLeftHandCards()) ? 3 : 0;
    SendGameMsg::sendCallScoreReq(1, static_cast<std::uint8_t>(bid));
    showCallScore(false, 0, false);
}

void LordScene::onClockTimeAlert(int pos, int time)
{
    ZTInfo(kTag, "onClockTimeAlert, time=%d", time);
    if (m_pLordData == nullptr) {
        return;
    }
    // While no landlord is set the clock belongs to the bidding, and running it down must not
    // shorten later turns.
    if (m_pLordData->m_wLandlord == LordData::kNoChair) {
        ZTInfo(kTag, "%s", "onClockTimeAlert, call score clock");
        return;
    }
    // The reference writes straight into the game data, so the level lasts from turn to turn. It
    // rises by at most one step per call: two alerts at 10 seconds lead from 0 to 2, where
    // startAlarm takes off 5, and two alerts at 2 seconds lead from there to 4, where it takes off
    // 10.
    int& level = m_pLordData->m_clockAlertLevels[pos];
    ZTInfo(kTag, "onClockTimeAlert, type=%d seartId=%d", level, pos);
    if (level == 0 && time == 10) {
        ZTInfo(kTag, "%s", "onClockTimeAlertTIME_ALERT_NONE");
        level = 1;
    } else if (level == 1 && time == 10) {
        level = 2;
    } else if (level == 2 && time == 2) {
        level = 3;
    } else if (level == 3 && time == 2) {
        level = 4;
    }
}

void LordScene::onClockTimeInfo(int, int) {}

// Hiding also removes the prompt about having nothing bigger. When showing, trusteeship is handled
// first and plays without buttons; otherwise the buttons depend on whether a hint exists and
// whether passing is allowed.
void LordScene::showTakeout(bool show)
{
    ZTInfo(kTag, "showTakeout in flag = %d", show ? 1 : 0);
    Takeout* takeout = getTakeoutWidget();
    HandCards* hand = getHandCardsWidget();
    if (takeout == nullptr || hand == nullptr || m_pLordData == nullptr) {
        return;
    }
    if (!show) {
        showNotBigPro(false);
        takeout->setVisible(false);
        return;
    }
    const bool canPass = m_pLordData->m_cbCanPass != 0;
    if (m_pLordData->m_cbTrust != 0) {
        ZTInfo(kTag, "showTakeout in m_LordData->isTrust() = %d", m_pLordData->m_cbTrust);
        // Under trusteeship nothing is done for another seat's turn.
        if (m_pLordData->m_wCurrentSeat != ownChair()) {
            return;
        }
        if (canPass) {
            // The automatic answer waits a second. passCard tests the conditions again when the
            // timer fires, since the player may have taken the turn back by then.
            scheduleOnce([this](float) { passCard(); }, 1.0f, "lord_trust_follow");
            return;
        }
        if (m_lastCardsInfo) {
            SendGameMsg::sendPassCardReq(1);
        } else {
            playLowestGroup();
        }
        // The turn moves on locally at once, so a further call before the server answers no longer
        // sees the own turn and does not play twice. The three seats wrap around: after 2 comes 0.
        m_pLordData->m_wCurrentSeat = static_cast<std::uint16_t>((m_pLordData->m_wCurrentSeat + 1) % 3);
        return;
    }
    // The empty third argument ignores earlier hints: the question here is only whether any play
    // exists at all.
    const FoundCards found = LordUtil::prompt(hand->getLeftHandCards(), getLastCardsInfo(), {});
    int mask = 16;
    if (found || !canPass) {
        // A mask of 15 is used when there is a hint and passing is allowed, 14 whenever passing is
        // not allowed, hint or no hint. Only with no hint and passing allowed does it stay at 16,
        // and the prompt is shown too unless this is a replay.
        mask = canPass ? 15 : 14;
    } else if (!getReplaying()) {
        showNotBigPro(true);
    }
    takeout->setTakeout(mask, getReplaying());
}

void LordScene::playLowestGroup()
{
    HandCards* hand = getHandCardsWidget();
    const CardList group = hand != nullptr ? hand->getLastestCard() : CardList{};
    // An empty group, or one that starts with card 0, sends nothing.
    if (!group.empty() && group.front() != 0) {
        SendGameMsg::sendTakeOutCardReq(1, group.data(), static_cast<int>(group.size()));
    }
}

// Sends exactly one request in every case: the hinted cards if they hold up against the last play,
// otherwise a pass. A missing hand counts as having no hint.
void LordScene::followByHint()
{
    HandCards* hand = getHandCardsWidget();
    const FoundCards found = hand != nullptr ? LordUtil::prompt(hand->getLeftHandCards(), getLastCardsInfo(), m_promptCards) : std::nullopt;
    if (!found) {
        SendGameMsg::sendPassCardReq(1);
        return;
    }
    m_promptCards.clear();
    // The hint is cut to 20 cards before the check, so what is validated is exactly what is sent;
    // a longer hint that is no longer valid after the cut ends in a pass.
    CardList cards(found->begin(), found->begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(found->size()), 20));
    if (LordUtil::isValidTakeOutCards(cards, getLastCardsInfo())) {
        SendGameMsg::sendTakeOutCardReq(1, cards.data(), static_cast<int>(cards.size()));
    } else {
        SendGameMsg::sendPassCardReq(1);
    }
}

void LordScene::passCard()
{
    ZTInfo(kTag, "%s", "passCard in ");
    // Up to a second has gone by since showTakeout set the timer, so trusteeship, the right to
    // pass and the turn are all tested again. Despite the name, followByHint may play cards
    // instead of passing.
    if (m_pLordData == nullptr || m_pLordData->m_cbTrust == 0 || m_pLordData->m_cbCanPass == 0 ||
        m_pLordData->m_wCurrentSeat != ownChair()) {
        return;
    }
    followByHint();
    m_pLordData->m_wCurrentSeat = static_cast<std::uint16_t>((m_pLordData->m_wCurrentSeat + 1) % 3);
}

// Called by onTrust after m_cbTrust is stored, for switching both on and off. The buttons are
// hidden either way; only switching on during the own turn goes on to act.
void LordScene::handleSelfTrust()
{
    showCallScore(false, 0, false);
    if (Takeout* takeout = getTakeoutWidget()) {
        takeout->setVisible(false);
    }
    // Handing the turn back to the player must not play for him.
    if (m_pLordData == nullptr || m_pLordData->m_cbTrust == 0) {
        return;
    }
    const bool selfTurn = m_pLordData->m_wCurrentSeat == ownChair();
    ZTInfo(kTag, "isselfturn = %d ", selfTurn ? 1 : 0);
    if (!selfTurn) {
        return;
    }
    const bool bidding = m_pLordData->isBidding();
    if (m_pLordData->m_cbUserStatus == kUserStatusPlaying && bidding) {
        // In the bidding phase trusteeship bids 0 and returns without moving the turn on; the step
        // below belongs to playing cards.
        SendGameMsg::sendCallScoreReq(1, 0);
        return;
    }
    if (m_lastCardsInfo) {
        followByHint();
    } else {
        playLowestGroup();
    }
    m_pLordData->m_wCurrentSeat = static_cast<std::uint16_t>((m_pLordData->m_wCurrentSeat + 1) % 3);
}

// Returns 0 only when the chosen cards are rejected and 1 in all other cases, including unknown
// events and a missing hand or missing game data.
int LordScene::onTakeout(int event)
{
    ZTInfo(kTag, "onTakeout, event=%d", event);
    HandCards* hand = getHandCardsWidget();
    if (hand == nullptr || m_pLordData == nullptr) {
        return 1;
    }
    switch (event) {
    case Takeout::TAKEOUT_PAS:
        ZTInfo(kTag, "%s", "Takeout::TAKEOUT_PAS : in ");
        SendGameMsg::sendPassCardReq(1);
        hand->resetUpperCards();
        return 1;
    case Takeout::TAKEOUT_RESELECT:
        hand->resetUpperCards();
        return 1;
    case Takeout::TAKEOUT_PROMPT: {
        if (const CardsInfo* last = getLastCardsInfo()) {
            ZTInfo(kTag, "m_LastCardsInfo type = %d value = %d count = %d", last->getCardsType(), last->getCardsValue(),
                   last->getCardsCount());
        }
        // The previous hint goes into the search and the new one is stored below, so repeated
        // presses work from where the last one stopped. setLastCards clears it when the cards to
        // beat change.
        const FoundCards found = LordUtil::prompt(hand->getLeftHandCards(), getLastCardsInfo(), m_promptCards);
        if (found) {
            hand->setUpperCards(*found);
            m_promptCards = *found;
        } else if (m_pLordData->m_cbCanPass != 0) {
            ZTInfo(kTag, "%s", "m_LordData->isCanpass() : in ");
            // With no hint but the right to pass, asking for a hint counts as a pass, and the
            // raised cards go back down.
            SendGameMsg::sendPassCardReq(1);
            hand->resetUpperCards();
        } else if (hand->getLeftHandCards().size() == 1 && !m_lastCardsInfo) {
            m_promptCards = hand->getLeftHandCards();
        }
        return 1;
    }
    case Takeout::TAKEOUT_TAKEOUT: {
        CardList cards = hand->getUpperCards();
        // The selection is limited to kMaxOutCards before the check, so the validated list is also
        // the one that is sent.
        if (cards.size() > LordData::kMaxOutCards) {
            cards.resize(LordData::kMaxOutCards);
        }
        if (!cards.empty() && LordUtil::isValidTakeOutCards(cards, getLastCardsInfo())) {
            SendGameMsg::sendTakeOutCardReq(1, cards.data(), static_cast<int>(cards.size()));
            return 1;
        }
        // The raised cards stay as they are after a rejection, so the player can correct the
        // selection instead of starting over.
        showNotRightCardsPro();
        return 0;
    }
    case Takeout::TAKEOUT_NOTBIG:
        ZTInfo(kTag, "%s", "Takeout::TAKEOUT_NOTBIG: in ");
        SendGameMsg::sendPassCardReq(1);
        hand->resetUpperCards();
        return 1;
    default:
        return 1;
    }
}

void LordScene::setLastTakeOutCard(unsigned short chair, const unsigned char* cards, int count)
{
    const int pos = posOf(chair);
    ZTInfo(kTag, " pos = %d count = %d", pos, count);
    // If the last cards on the table are the player's own, nobody has beaten them, so there is
    // nothing to beat and he leads.
    if (pos == 1) {
        setLastCards(std::nullopt);
        return;
    }
    if (pos != 0 && pos != 2) {
        return;
    }
    // A count out of range is logged and ignored before the array is read; the cards to beat stay
    // as they were.
    if (count < 0 || count > static_cast<int>(LordData::kMaxOutCards)) {
        ZTErr(kTag, "setLastTakeOutCard ERROR !!! count=%d", count);
        return;
    }
    CardList list = toList(cards, count);
    if (list.empty()) {
        // Nothing was played: the seat to move leads.
        setLastCards(std::nullopt);
        return;
    }
    sortCards(list);
    const CardsInfo info = CardPattern::parseCards(list);
    ZTInfo(kTag, "type =%d, value = %d count = %d", info.getCardsType(), info.getCardsValue(), info.getCardsCount());
    setLastCards(info);
}

void LordScene::setNewTrick(bool newTrick)
{
    m_bNewTrick = newTrick;
    // Ending the new trick state leaves the cards to beat alone, as they come from
    // setLastTakeOutCard.
    if (newTrick) {
        setLastCards(std::nullopt);
    }
}

bool LordScene::isNewTrick() const
{
    return m_bNewTrick;
}

void LordScene::removeHandCards(const unsigned char* cards, int count)
{
    if (HandCards* hand = getHandCardsWidget()) {
        hand->takeoutCards(toList(cards, count));
    }
}

void LordScene::showTakeoutCardsAnim(const unsigned char* cards, int count)
{
    // The cards leave the hand at once, while the row on the table follows 0.2 seconds later. The
    // timer reads the last play from the game data at that time, not from the arguments, whose
    // array need not exist any more.
    removeHandCards(cards, count);
    scheduleOnce(
        [this](float) {
            // Dispatching resumes before the null test, so it is not left paused when there is no
            // game data.
            pauseDispatch(false);
            if (m_pLordData != nullptr) {
                setTakoutCards(m_pLordData->m_wLastOutSeat, m_pLordData->m_cbLastOutCards.data(), m_pLordData->m_cbLastOutCount, false);
            }
        },
        0.2f, "lord_takeout_anim");
}

// Draws the cards in the order received and sorts a copy for the parser. With quiet set, or for an
// empty play, the row is updated but no effect follows.
void LordScene::setTakoutCards(unsigned short chair, const unsigned char* cards, int count, bool quiet)
{
    TakeoutCards* row = getTakeoutRow(posOf(chair));
    if (row == nullptr) {
        ZTInfo(kTag, "%s", "setTakoutCards, tag == 0");
        return;
    }
    const CardList list = toList(cards, count);
    const bool landlord = m_pLordData != nullptr && chair == m_pLordData->m_wLandlord;
    row->setCards(list, landlord);
    if (quiet || list.empty()) {
        return;
    }
    CardList parsed = list;
    sortCards(parsed);
    const CardsInfo info = CardPattern::parseCards(parsed);
    const int type = info.getCardsType();
    // The rocket is tested before the bomb, so it gets its own effect even if the parser also
    // counts it as a bomb. Types without a branch here, such as a single card, show no animation.
    if (type == kTypeRocket) {
        if (m_pLordData != nullptr) {
            m_pLordData->m_cbAddMultiple = 1;
        }
        SoundManager::instance()->playGameSound(SoundManager::kSoundPlane);
        if (m_pRoot != nullptr) {
            table::shake(m_pRoot);
        }
        showRocketAnim();
        Util::vibrate();
    } else if (info.getIsBomb()) {
        SoundManager::instance()->playGameSound(SoundManager::kSoundBomb);
        showBombAnim();
    } else if (type >= kTypePlane && type <= kTypePlaneWithPairs) {
        showPlaneAnim();
    } else if (type == kTypePairChain) {
        showChainPairsAnim();
    } else if (type == kTypeStraight) {
        showStraightAnim();
    }
}

void LordScene::removeAllHandCards()
{
    HandCards* hand = getHandCardsWidget();
    if (hand == nullptr) {
        return;
    }
    ZTInfo(kTag, " 游戏结束 剩余的手牌数 %d", static_cast<int>(hand->getLeftHandCards().size()));
    // The remaining cards are copied first, so the list cannot change under takeoutCards while it
    // removes them from the hand.
    const CardList all = hand->getLeftHandCards();
    hand->takeoutCards(all);
    if (getReplaying()) {
        for (int tag : {kTagOpenHandPos0, kTagOpenHandPos1, kTagOpenHandPos2}) {
            if (engine::Node* row = widget(tag)) {
                row->setVisible(false);
            }
        }
    }
}

void LordScene::showNotBigPro(bool show)
{
    if (engine::Node* prompt = widget(kTagNotBig)) {
        prompt->setVisible(show);
    }
    HandCards* hand = getHandCardsWidget();
    // The hand's touch state follows the prompt only while the player acts himself; under
    // trusteeship it is left alone.
    if (hand != nullptr && m_pLordData != nullptr && m_pLordData->m_cbTrust == 0) {
        hand->setAllTouched(show);
    }
}

void LordScene::showNotRightCardsPro()
{
    if (m_pRoot == nullptr) {
        return;
    }
    engine::Sprite* prompt = engine::Sprite::create("ddz/lord/not_right_takeout.png");
    prompt->setPosition(VisibleRect::center().x, 270);
    prompt->setName("not_right_takeout");
    m_pRoot->addChild(prompt, 20);
    // The prompt removes itself after three seconds, so no pointer or tag has to be kept for it.
    prompt->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::RemoveSelf::create()));
}

// For the own seat the order counts: m_cbTrust is stored before handleSelfTrust, which reads it to
// decide whether to play, and the clock is stopped before that play goes out. For the other seats
// only the panel changes, and a chair without a panel is ignored.
void LordScene::onTrust(unsigned short chair, bool on)
{
    const int pos = posOf(chair);
    ZTInfo(kTag, " pos = %d", pos);
    ZTInfo(kTag, "onTrust, flag=%d", on ? 1 : 0);
    if (pos == 1) {
        if (HandCards* hand = getHandCardsWidget()) {
            hand->setTrust(on);
            hand->resetUpperCards();
        }
        if (m_pLordData != nullptr) {
            m_pLordData->m_cbTrust = on ? 1 : 0;
        }
        if (PlayerInfo* panel = getPlayerPanel(1)) {
            panel->setTrust(on);
        }
        stopAlarm();
        handleSelfTrust();
    } else if (PlayerInfo* panel = getPlayerPanel(pos)) {
        panel->setTrust(on);
    }
}

void LordScene::onHandCards(int event)
{
    // Event 1 from the hand ends trusteeship for the own chair, along the same path as the menu's
    // toggle.
    if (event == 1) {
        onTrust(static_cast<unsigned short>(ownChair()), false);
        return;
    }
    ZTInfo(kTag, "onHandCards, event=%d", event);
}

} // namespace ddz
