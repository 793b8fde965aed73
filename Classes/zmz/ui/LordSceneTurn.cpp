// The table scene's own turn: the turn bar and what its buttons do, the lead the client makes
// for the player, trust, the turn clock and the menu.

#include "zmz/ui/LordScene.h"

#include "zmz/LordUtil.h"
#include "zmz/SendGameMsg.h"
#include "zmz/ui/CardsCount.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/HandCards.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Takeout.h"
#include "zmz/ui/Setting.h"
#include "zmz/ui/LordSceneCommon.h"

#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/Renderer.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cstring>

namespace zmz {

using namespace lordscene;

// ---- the own turn ----

void LordScene::initStartInfo()
{
    // Forgets the last hint, the play to beat and the search memory in LordUtil. With
    // m_LastCardsInfo empty, the next play counts as a lead.
    m_lastPromptCards.clear();
    m_LastCardsInfo.reset();
    LordUtil::setrefind(false);
}

void LordScene::showNotBigPro(bool show)
{
    if (engine::Node* prompt = widget(kTagNoBigPrompt)) {
        prompt->setVisible(show);
    }
    // Under trust the hand's touched state is left as it is; only the prompt changes.
    if (m_LordData != nullptr && !m_LordData->isTrust()) {
        if (HandCards* hand = getHandCardsWidget()) {
            hand->setAllTouched(show);
        }
    }
}

void LordScene::showNotRightCardsPro()
{
    if (m_mainLayout == nullptr) {
        return;
    }
    engine::ui::ImageView* tip = engine::ui::ImageView::create("zmz/lord/not_right_takeout.png");
    tip->setPosition({VisibleRect::center().x, VisibleRect::bottom().y + 270});
    // The tip removes itself after 3 seconds, so no tag or pointer to it is kept.
    tip->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::RemoveSelf::create()));
    m_mainLayout->addChild(tip, 20);
}

void LordScene::sendCards(const CardList& cards)
{
    unsigned char buffer[kMaxPlay] = {};
    // A longer list is cut to kMaxPlay to fit the buffer. onTakeout checks the size beforehand, so
    // cards the player raised are not cut here.
    const std::size_t count = std::min<std::size_t>(cards.size(), kMaxPlay);
    std::copy_n(cards.begin(), count, buffer);
    SendGameMsg::sendTakeOutCardReq(1, buffer, static_cast<unsigned char>(count));
}

// Picks the cards to open a trick with, when there is no play to beat. The result is empty only
// without a hand widget or cards, so callers must check for that before sending.
CardList LordScene::automaticLead() const
{
    HandCards* hand = getHandCardsWidget();
    if (hand == nullptr || hand->getLeftHandCards().empty()) {
        return {};
    }
    unsigned char buffer[kMaxPlay] = {};
    const int count = hand->getLastestCard(buffer, nextCount());
    CardList lead;
    for (int i = 0; i < std::min(count, kMaxPlay); ++i) {
        // Zero bytes in the buffer are no cards and are left out of the lead.
        if (buffer[i] != 0) {
            lead.push_back(buffer[i]);
        }
    }
    const CardList& cards = hand->getLeftHandCards();
    // a lead the rules refuse (the heart 3 first, the highest single before a last card) would
    // stall the table: the lowest single the rules take goes instead
    const LeadRule& rule = leadRule();
    if (!lead.empty() && LordUtil::isValidTakeOutCards(lead, nullptr, cards, nextCount(), rule)) {
        return lead;
    }
    // The hand runs from high to low, so the search starts at the back: with values 9, 6, 4 it
    // tries 4, then 6, then 9.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (LordUtil::isValidTakeOutCards({*it}, nullptr, cards, nextCount(), rule)) {
            return {*it};
        }
    }
    // When the rules take no single, the last card still goes out, so a hand with cards never
    // gives an empty lead.
    return {cards.back()};
}

namespace {

// Whether the hand holds a play the rules accept against the last play that the hint does not
// offer: the two jokers, three or four of a kind as a bomb.
bool holdsAnswerBeyondHint(const CardList& hand, const CardsInfo* last, int nextCount)
{
    std::vector<CardList> candidates;
    CardList jokers;
    for (Card card : hand) {
        if (table::isJokerByte(card)) {
            jokers.push_back(card);
        }
    }
    // One joker alone is no answer of this kind; both must be in the hand.
    if (jokers.size() == 2) {
        candidates.push_back(jokers);
    }
    // Walks runs of equal value, so cards of one value must lie side by side. For values 9, 9, 9,
    // 5 the first run is 0 to 3 and becomes a candidate; the 5 is a run of one and is skipped.
    for (std::size_t i = 0; i < hand.size();) {
        const int value = table::cardValue(hand[i]);
        std::size_t j = i;
        while (j < hand.size() && table::cardValue(hand[j]) == value) {
            ++j;
        }
        if (j - i >= 3) {
            candidates.emplace_back(hand.begin() + static_cast<std::ptrdiff_t>(i), hand.begin() + static_cast<std::ptrdiff_t>(j));
        }
        i = j;
    }
    // The candidates are only guesses by shape. The rules decide whether one beats the last play,
    // and a single accepted one is enough.
    return std::any_of(candidates.begin(), candidates.end(), [&](const CardList& play) {
        return LordUtil::isValidTakeOutCards(play, last, hand, nextCount);
    });
}

} // namespace

// Opens or closes the player's turn. Hiding or a replay clears the bar; under trust the client
// answers by itself; otherwise the bar appears with buttons chosen by whether the hand can beat
// the last play and whether passing is allowed.
void LordScene::showTakeout(bool show)
{
    ZTInfo(kTag, "showTakeout in flag = %d", show ? 1 : 0);
    Takeout* bar = getTakeoutWidget();
    if (bar == nullptr || m_LordData == nullptr) {
        return;
    }
    if (!show || getReplaying()) {
        // a replay only shows what was played: no turn bar, no automatic play for the watcher
        showNotBigPro(false);
        bar->setVisible(false);
        return;
    }
    const bool ownTurn = isOwnTurnOf(m_LordData, ownChair());
    if (ownTurn) {
        // a new turn: the pair hint's memory of the trick before must not narrow this one
        LordUtil::setrefind(false);
    }
    CardList& hand = m_LordData->getHandCards();
    if (m_LordData->isTrust()) {
        ZTInfo(kTag, "showTakeout in m_LordData->isTrust() = %d", 1);
        if (!ownTurn) {
            return;
        }
        if (m_LordData->isCanpass()) {
            // The answer waits one second. passCard checks the state again when it fires, and it
            // also moves the turn on, so that is not done here.
            scheduleOnce([this](float dt) { passCard(dt); }, 1.0f, kPassCardKey);
            return;
        }
        if (m_LastCardsInfo) {
            SendGameMsg::sendPassCardReq(1);
        } else {
            const CardList lead = automaticLead();
            if (!lead.empty()) {
                sendCards(lead);
            }
        }
        // Moves the turn to the next chair locally, without waiting for the server, so a second
        // call does not answer the same turn again. From chair 2 it goes to (2 + 1) % 3 = 0.
        m_LordData->m_wCurUserSeatId = static_cast<std::uint16_t>((m_LordData->m_wCurUserSeatId + 1) % 3);
        return;
    }
    bool passAllowed = true;
    const FoundCards hint = LordUtil::prompt(hand, getLastCardsInfo(), {}, passAllowed, nextCount());
    // Whoever leads has to play, so passing is ruled out when there is no last play, whatever the
    // hint search reported.
    m_LordData->m_bCanPass = m_LastCardsInfo ? passAllowed : false;
    // 14 stays for a turn that cannot be passed, 15 is a turn with an answer and the right to
    // pass, and 16 one where passing is all that is left.
    int mask = 14;
    if (hint && !hint->empty()) {
        mask = m_LordData->isCanpass() ? 15 : 14;
    } else if (m_LordData->isCanpass()) {
        // a bomb or the jokers the hint passes over still beat the play: the player may make it
        if (holdsAnswerBeyondHint(hand, getLastCardsInfo(), nextCount())) {
            mask = 15;
        } else {
            mask = 16;
            if (!getReplaying()) {
                // Only reached when neither the hint nor the extra search found an answer, so the
                // prompt does not contradict the buttons.
                showNotBigPro(true);
            }
        }
    }
    bar->setTakeout(mask, getReplaying());
}

// Carries out a button of the turn bar. The result is 0 only when the play button sent nothing,
// and 1 in all other cases, including unknown events and missing table data.
int LordScene::onTakeout(int event)
{
    HandCards* hand = getHandCardsWidget();
    if (m_LordData == nullptr) {
        return 1;
    }
    switch (event) {
    case Takeout::TAKEOUT_PAS:
    case Takeout::TAKEOUT_NOTBIG:
        SendGameMsg::sendPassCardReq(1);
        showNotBigPro(false);
        if (hand != nullptr) {
            hand->resetUpperCards();
        }
        return 1;
    case Takeout::TAKEOUT_RESELECT:
        if (hand != nullptr) {
            hand->resetUpperCards();
        }
        return 1;
    case Takeout::TAKEOUT_PROMPT: {
        if (m_LastCardsInfo) {
            ZTInfo(kTag, "m_LastCardsInfo type = %d value = %d count = %d", m_LastCardsInfo->getCardsType(),
                   m_LastCardsInfo->getCardsValue(), m_LastCardsInfo->getCardsCount());
        }
        bool passAllowed = true;
        const CardList& cards = m_LordData->getHandCards();
        // The previous hint goes into the search and the new one replaces it below, so pressing
        // the button again continues from the last offer.
        const FoundCards hint = LordUtil::prompt(cards, getLastCardsInfo(), m_lastPromptCards, passAllowed, nextCount());
        m_LordData->m_bCanPass = m_LastCardsInfo ? passAllowed : false;
        if (hint && !hint->empty()) {
            if (hand != nullptr) {
                hand->setUpperCards(*hint);
            }
            m_lastPromptCards = *hint;
        } else if (m_LordData->isCanpass()) {
            ZTInfo(kTag, "%s", "m_LordData->isCanpass() : in ");
            // With nothing to offer and passing allowed, the hint button itself passes, then
            // clears the bar, the prompt and the raised cards.
            SendGameMsg::sendPassCardReq(1);
            if (Takeout* bar = getTakeoutWidget()) {
                bar->setVisible(false);
            }
            showNotBigPro(false);
            if (hand != nullptr) {
                hand->resetUpperCards();
            }
        } else if (cards.size() == 1 && !m_LastCardsInfo) {
            m_lastPromptCards = cards;
        }
        return 1;
    }
    case Takeout::TAKEOUT_TAKEOUT: {
        if (hand == nullptr) {
            return 0;
        }
        const CardList raised = hand->getUpperCards();
        // The size is checked here because sendCards would shorten a longer choice and send
        // something other than what the rules approved.
        if (!raised.empty() && raised.size() <= static_cast<std::size_t>(kMaxPlay) &&
            LordUtil::isValidTakeOutCards(raised, getLastCardsInfo(), m_LordData->getHandCards(), nextCount(),
                                          leadRule())) {
            sendCards(raised);
            showNotBigPro(false);
            return 1;
        }
        // A refused choice sends nothing and leaves the cards raised, so the player can correct
        // it.
        showNotRightCardsPro();
        return 0;
    }
    default:
        return 1;
    }
}

// Answers a play on the table with the hint or a pass. It reads m_LordData unchecked, so callers
// must have tested it, and they move the turn on afterwards.
void LordScene::answerForThePlayer()
{
    bool passAllowed = true;
    const CardList& hand = m_LordData->getHandCards();
    const FoundCards hint = LordUtil::prompt(hand, getLastCardsInfo(), m_lastPromptCards, passAllowed, nextCount());
    // Cleared only after the search has used it, so the next turn starts without an old hint.
    m_lastPromptCards.clear();
    // The hint is tested against the rules before sending; a refused one becomes a pass, so the
    // turn does not hang.
    if (hint && !hint->empty() && LordUtil::isValidTakeOutCards(*hint, getLastCardsInfo(), hand, nextCount())) {
        sendCards(*hint);
    } else {
        SendGameMsg::sendPassCardReq(1);
    }
}

void LordScene::passCard(float /*dt*/)
{
    ZTInfo(kTag, "%s", "passCard in ");
    // A second has gone by since this was scheduled. Trust may have been switched off or the turn
    // may have moved on, and then nothing must be sent.
    if (m_LordData == nullptr || !m_LordData->isCanpass() || !m_LordData->isTrust() ||
        !isOwnTurnOf(m_LordData, ownChair())) {
        return;
    }
    answerForThePlayer();
    m_LordData->m_wCurUserSeatId = static_cast<std::uint16_t>((m_LordData->m_wCurUserSeatId + 1) % 3);
}

// Finishes the current turn for the player after a change of trust. It needs m_LordData, which
// onTrust checks before the call.
void LordScene::handleSelfTrust(float /*dt*/)
{
    // The bar goes first, even when it is another player's turn, so no button of it remains to be
    // pressed.
    showTakeout(false);
    const bool ownTurn = isOwnTurnOf(m_LordData, ownChair());
    ZTInfo(kTag, "isselfturn = %d ", ownTurn ? 1 : 0);
    if (!ownTurn) {
        return;
    }
    // While the score is still being called there are no cards to play, so a call of 0 is sent and
    // the turn is not moved on here.
    if (m_LordData->getStatus() == kStatusPlaying &&
        (m_LordData->getGameStatus() == LordData::kStatusCall || m_LordData->getGameStatus() == LordData::kStatusFree)) {
        SendGameMsg::sendCallScoreReq(1, 0);
        return;
    }
    // With a play on the table it is answered or passed; without one the client has to lead.
    if (m_LastCardsInfo) {
        answerForThePlayer();
    } else {
        const CardList lead = automaticLead();
        if (!lead.empty()) {
            sendCards(lead);
        }
    }
    m_LordData->m_wCurUserSeatId = static_cast<std::uint16_t>((m_LordData->m_wCurUserSeatId + 1) % 3);
}

void LordScene::onTrust(int chair, bool on)
{
    const int pos = posOf(chair);
    ZTInfo(kTag, " pos = %d", pos);
    ZTInfo(kTag, "onTrust, flag=%d", on ? 1 : 0);
    // Position 1 is the own seat, where trust changes the hand, the data and the turn. For other
    // players only the mark on the panel changes.
    if (pos == 1) {
        if (HandCards* hand = getHandCardsWidget()) {
            hand->setTrust(on);
            hand->resetUpperCards();
        }
        if (m_LordData != nullptr) {
            // Set before handleSelfTrust runs, because showNotBigPro reads this flag when the bar
            // is hidden.
            m_LordData->m_bTrust = on;
        }
        if (PlayerInfo* panel = getPlayerPanel(1)) {
            panel->setTrust(on);
        }
        if (m_LordData != nullptr && isOwnTurnOf(m_LordData, ownChair())) {
            stopAlarm();
        }
        if (m_LordData != nullptr) {
            handleSelfTrust(0);
        }
    } else if (PlayerInfo* panel = getPlayerPanel(pos)) {
        panel->setTrust(on);
    }
}

void LordScene::onHandCards(int event)
{
    ZTInfo(kTag, "onHandCards, event=%d", event);
    // Event 1 from the hand ends trust for the own seat.
    if (event == 1) {
        onTrust(ownChair(), false);
    }
}

void LordScene::onMenuEvent(int event)
{
    ZTInfo(kTag, "onMenuEvent, event=%d", event);
    if (event == 0) {
        showEmotion();
    } else if (event == 1 && m_LordData != nullptr && m_LordData->getStatus() == kStatusPlaying) {
        // The menu switches trust to the opposite of its present state, and only while a hand is
        // being played.
        onTrust(ownChair(), !m_LordData->isTrust());
    } else if (event == 2) {
        showSetting();
    } else if (event == 3) {
        exitGame(false);
    }
}

void LordScene::startAlarm(int chair, int seconds)
{
    ZTInfo(kTag, "startAlarm, seatId=%d, time=%d", chair, seconds);
    if (Clock* clock = getClockWidget()) {
        // The clock is placed by screen position, so the chair is converted first.
        clock->start(posOf(chair), seconds);
    }
}

void LordScene::stopAlarm()
{
    if (Clock* clock = getClockWidget()) {
        clock->stop();
    }
}

void LordScene::onClockTimeout()
{
    const bool ownTurn = isOwnTurnOf(m_LordData, ownChair());
    ZTInfo(kTag, "onClockTimeout selfturn = %d gamestatus = %d status = %d", ownTurn ? 1 : 0,
           m_LordData != nullptr ? m_LordData->getGameStatus() : 0, m_LordData != nullptr ? m_LordData->getStatus() : 0);
    // the server plays for a player whose time ran out
    if (ownTurn && m_LordData->getStatus() == kStatusPlaying &&
        (m_LordData->getGameStatus() == LordData::kStatusCall || m_LordData->getGameStatus() == LordData::kStatusFree) &&
        UserInfo::instance()->getEnterGameType() == 0) {
        SendGameMsg::sendCallScoreReq(1, 0);
        showCallScore(false, 0);
    }
}

void LordScene::onClockTimeAlert(int /*pos*/, int time)
{
    ZTInfo(kTag, "onClockTimeAlert, time=%d", time);
    // Being alerted before a banker is known only leaves a log entry; the clock and the turn are
    // not changed.
    if (m_LordData != nullptr && m_LordData->m_wBankerUser == LordData::kNoChair) {
        ZTErr(kTag, "%s", "onClockTimeAlert, call score clock");
    }
}

void LordScene::onCallScore(int score)
{
    ZTInfo(kTag, "onCallScore, score=%d", score);
    // The score is sent as one byte, so it has to lie between 0 and 255.
    SendGameMsg::sendCallScoreReq(1, static_cast<std::uint8_t>(score));
}

} // namespace zmz
