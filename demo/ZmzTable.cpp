/*
 * Runs a three-seat card table as a small state machine driven by messages and ticks. A hand
 * starts in deal once the seats are ready; play and pass then move the turn on through nextTurn,
 * which arms either a bot's delay or a person's clock, until a hand is empty and endHand scores
 * it. The steps share the turn, the last play and the chair it came from, and leading reads the
 * last two to tell a free lead from a play that must beat something. The bots, the run-out clocks
 * and the bots' readiness for the next hand depend on onTick being called.
 */
#include "demo/ZmzTable.h"

#include "support/TableScript.h"
#include "support/zmz/LordScript.h"

#include "core/RoomRecords.h"
#include "core/ZTLog.h"
#include "zmz/GameRecords.h"
#include "zmz/LordData.h"
#include "zmz/LordUtil.h"

#include <algorithm>
#include <atomic>

namespace demo {

namespace {

constexpr const char* kTag = "ZmzTable";
namespace script = testsupport::lordscript;
using testsupport::TableScript;
constexpr int kChairs = 3;
// set by tests from their thread, read on the server's
std::atomic<double> g_thinkTime{ZmzTable::kThinkTime};

// Works on a copy of the hand and strikes out each card once found, so a card named twice needs
// two copies: 5, 5 against a hand with one 5 fails on the second. An empty list passes, so play
// tests for that itself.
bool holds(zmz::CardList hand, const zmz::CardList& cards)
{
    for (zmz::Card card : cards) {
        const auto it = std::find(hand.begin(), hand.end(), card);
        if (it == hand.end()) {
            return false;
        }
        hand.erase(it);
    }
    return true;
}

// A seat with no user id counts as not ready, so an empty chair keeps the hand from starting.
bool allSeatsReady(const TableHost& table)
{
    return std::all_of(table.seats().begin(), table.seats().end(),
                       [](const SeatView& seat) { return seat.userID != 0 && seat.ready; });
}

zmz::CardsInfo patternOf(zmz::CardList cards)
{
    zmz::sortCards(cards);
    return zmz::CardPattern::parseCards(cards);
}

} // namespace

ZmzTable::ZmzTable() : m_random(std::random_device{}()) {}

void ZmzTable::setThinkTime(double seconds)
{
    // A bot already waiting keeps the deadline it was given; the new time counts from the next
    // turn on.
    g_thinkTime.store(seconds);
}

ZmzTable::ZmzTable(unsigned seed) : m_random(seed) {}

// The hint is taken only if it passes the same rule check that play makes. Against a last play, no
// usable hint means a pass. For a lead the hand must hold at least one card, and the result is
// then not empty.
zmz::CardList ZmzTable::botPlay(const zmz::CardList& hand, const zmz::CardsInfo* last, int nextCount,
                                const zmz::LeadRule& rule)
{
    bool canPass = true;
    const zmz::FoundCards hint = zmz::LordUtil::prompt(hand, last, {}, canPass, nextCount);
    if (hint && !hint->empty() && zmz::LordUtil::isValidTakeOutCards(*hint, last, hand, nextCount, rule)) {
        return *hint;
    }
    if (last != nullptr) {
        return {};
    }
    // a lead the hint has nothing for: from the lowest rank up, all cards of the rank (four
    // threes must go together first), else one of them
    for (std::size_t end = hand.size(); end > 0;) {
        // The lowest rank is at the back. For values 9 7 7 4, end goes 4, 3, 1 and the groups are
        // 4, then 7 7, then 9.
        std::size_t start = end - 1;
        while (start > 0 && table::cardValue(hand[start - 1]) == table::cardValue(hand[end - 1])) {
            --start;
        }
        const zmz::CardList group(hand.begin() + static_cast<std::ptrdiff_t>(start), hand.begin() + static_cast<std::ptrdiff_t>(end));
        for (const zmz::CardList& lead : {group, zmz::CardList{group.front()}}) {
            if (zmz::LordUtil::isValidTakeOutCards(lead, nullptr, hand, nextCount, rule)) {
                return lead;
            }
        }
        end = start;
    }
    // No lead passed the check, yet pass refuses a leading chair, so the last card goes out to
    // keep the hand moving.
    return {hand.back()};
}

void ZmzTable::onAllReady(TableHost& table)
{
    if (!m_over) {
        deal(table);
    }
}

void ZmzTable::deal(TableHost& table)
{
    // Two draws in a fixed order, the first chair and then the seed of the deal: swapping them
    // changes the hands a seeded table gives.
    const int first = static_cast<int>(m_random() % kChairs);
    const script::Hands hands = script::deal(static_cast<unsigned>(m_random()), first);
    for (int chair = 0; chair < kChairs; ++chair) {
        m_hands[static_cast<std::size_t>(chair)] = hands[static_cast<std::size_t>(chair)];
        // botPlay finds the cards of a rank by comparing neighbours, which needs a sorted hand.
        zmz::sortCards(m_hands[static_cast<std::size_t>(chair)]);
    }
    m_last.clear();
    m_lastChair = -1;
    m_playing = true;
    for (int chair = 0; chair < kChairs; ++chair) {
        table.setStatus(chair, USER_STATUS_PLAYING);
        // each person sees his own cards only
        script::Hands own{};
        own[static_cast<std::size_t>(chair)] = m_hands[static_cast<std::size_t>(chair)];
        table.send(chair, TableScript::gameStatus(zmz::LordData::kStatusPlay));
        table.send(chair, script::sendCard(static_cast<std::uint16_t>(first), own, true));
    }
    ZTInfo(kTag, "table %u: hand %d dealt, chair %d has the heart 3", static_cast<unsigned>(table.tableNumber()),
           table.currentGame() + 1, first);
    // kDealShown reaches a person's clock only; a bot that leads waits just its usual think time.
    nextTurn(table, first, kDealShown);
}

// At most one of the two waits is armed, m_botAt or m_timer, and the other is cleared, so nothing
// left from the last turn can fire in the new one.
void ZmzTable::nextTurn(TableHost& table, int chair, double shown)
{
    m_turn = chair;
    const bool bot = chair >= 0 && table.seats()[static_cast<std::size_t>(chair)].bot;
    // Zero means that no bot move is due, hence the floor: at time 0 with a think time of 0 the
    // deadline is 1e-6, and a later tick still finds it.
    m_botAt = bot ? std::max(m_now + g_thinkTime.load(), 1e-6) : 0;
    if (chair >= 0 && !bot) {
        m_timer.start(chair, m_now, kTurnTime, shown);
    } else {
        m_timer.stop();
    }
}

// The bots' choice is the game's hint, which is its lowest legal play, and a pass only where
// nothing beats the last play: what the table also plays for a person whose time ran out.
void ZmzTable::move(TableHost& table, int chair)
{
    const zmz::CardsInfo last = patternOf(m_last);
    const zmz::CardList cards = botPlay(hand(chair), leading(chair) ? nullptr : &last, nextCount(chair), m_leadRule);
    if (cards.empty()) {
        pass(table, chair);
    } else {
        play(table, chair, cards);
    }
}

void ZmzTable::onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload)
{
    // Reported before the branches below, because play and pass move m_turn on and the test would
    // then fail for the chair that just acted.
    if (m_playing && chair == m_turn) {
        m_timer.moved(chair);
    }
    if (subId == zmz::ROOM_GAME_USER_READY) {
        // this game's ready comes as a game message: the table starts a hand once all are ready
        if (!m_playing && !m_over) {
            // Outside a hand only: during one, this would replace the playing status that deal
            // set.
            table.setStatus(chair, USER_STATUS_READY);
            const bool allReady = allSeatsReady(table);
            if (allReady) {
                onAllReady(table);
            }
        }
    } else if (subId == zmz::SUB_C_OUT_CARD && !payload.empty()) {
        // The first byte is the number of cards and the cards follow. It is cut to what arrived:
        // four bytes that claim 10 cards give 3.
        const std::size_t n = std::min<std::size_t>(payload[0], payload.size() - 1);
        play(table, chair, zmz::CardList(payload.begin() + 1, payload.begin() + 1 + static_cast<std::ptrdiff_t>(n)));
    } else if (subId == zmz::SUB_C_PASS_CARD) {
        pass(table, chair);
    }
}

// Does nothing out of turn or between hands. Cards that fail the check are replaced by botPlay's
// choice, and if that is empty the turn becomes a pass.
void ZmzTable::play(TableHost& table, int chair, zmz::CardList cards)
{
    if (!m_playing || chair != m_turn) {
        return;
    }
    auto& hand = m_hands[static_cast<std::size_t>(chair)];
    const zmz::CardsInfo last = patternOf(m_last);
    const zmz::CardsInfo* toBeat = leading(chair) ? nullptr : &last;
    if (cards.empty() || !holds(hand, cards) || !zmz::LordUtil::isValidTakeOutCards(cards, toBeat, hand, nextCount(chair), m_leadRule)) {
        // the client checks a play before it sends it; a table must not stop on one that fails
        ZTErr(kTag, "chair %d played cards that do not go: the table's own choice instead", chair);
        cards = botPlay(hand, toBeat, nextCount(chair), m_leadRule);
        if (cards.empty()) {
            pass(table, chair);
            return;
        }
    }
    // Taken out before the lines below, which use the remaining count to see whether the player is
    // out and to tell the others.
    table::eraseFirstEqual(hand, cards);
    if (patternOf(cards).getIsBomb()) {
        ++m_bombs[static_cast<std::size_t>(chair)];
    }
    m_last = cards;
    m_lastChair = chair;
    const bool out = hand.empty();
    const int next = (chair + 1) % kChairs;
    table.send(-1, script::play(static_cast<std::uint16_t>(chair), out ? INVALID_CHAIR : static_cast<std::uint16_t>(next),
                                cards, static_cast<std::uint8_t>(hand.size())));
    if (out) {
        endHand(table, chair);
        return;
    }
    nextTurn(table, next);
}

// A leader's pass is ignored and the turn stays with him, as there is nothing on the table to
// decline.
void ZmzTable::pass(TableHost& table, int chair)
{
    if (!m_playing || chair != m_turn || leading(chair)) {
        return;
    }
    const int next = (chair + 1) % kChairs;
    // The turn is back at the last player once both others have passed. Chair 1 plays, 2 passes
    // with 0 next, then 0 passes with 1 next: a new trick.
    const bool newTrick = next == m_lastChair;
    table.send(-1, script::pass(static_cast<std::uint16_t>(chair), static_cast<std::uint16_t>(next), newTrick));
    if (newTrick) {
        m_last.clear();
    }
    nextTurn(table, next);
}

// What the losers pay goes to the winner, so the scores sum to zero: 5 cards left at one chair and
// all 16 at the other give -5, -32 and +37.
void ZmzTable::endHand(TableHost& table, int winner)
{
    // each loser pays a point a card left, double for a hand never played from
    std::array<std::int32_t, kChairs> scores{};
    script::Hands left{};
    for (int chair = 0; chair < kChairs; ++chair) {
        const auto& hand = m_hands[static_cast<std::size_t>(chair)];
        left[static_cast<std::size_t>(chair)] = hand;
        if (chair == winner) {
            continue;
        }
        const auto cards = static_cast<std::int32_t>(hand.size());
        const std::int32_t owed = cards == zmz::kHandCards ? 2 * cards : cards;
        scores[static_cast<std::size_t>(chair)] = -owed;
        scores[static_cast<std::size_t>(winner)] += owed;
    }
    table.send(-1, script::gameOver(scores, left));
    for (int chair = 0; chair < kChairs; ++chair) {
        table.addScore(chair, scores[static_cast<std::size_t>(chair)]);
        table.setStatus(chair, USER_STATUS_SEATED);
    }
    ++m_wins[static_cast<std::size_t>(winner)];
    table.finishGame();
    m_playing = false;
    m_turn = -1;
    m_botAt = 0;
    m_timer.stop();
    ZTInfo(kTag, "table %u: hand %d won by chair %d", static_cast<unsigned>(table.tableNumber()), table.currentGame(), winner);
    // A gameCount of 0 sets no limit. At the last hand the return skips m_readyAt, so the bots are
    // not made ready again.
    if (table.gameCount() != 0 && table.currentGame() >= table.gameCount()) {
        m_over = true;
        for (int chair = 0; chair < kChairs; ++chair) {
            table.send(-1, TableScript::finalRecord(table.seats()[static_cast<std::size_t>(chair)].userID,
                                                    m_bombs[static_cast<std::size_t>(chair)], m_wins[static_cast<std::size_t>(chair)],
                                                    0, 0, table.score(chair)));
        }
        return;
    }
    m_readyAt = m_now + kReadyDelay;
}

void ZmzTable::onTick(TableHost& table, double now)
{
    // Set first, since the deadlines made further down count from it.
    m_now = now;
    if (m_playing && m_botAt > 0 && now >= m_botAt && m_turn >= 0 && table.seats()[static_cast<std::size_t>(m_turn)].bot) {
        // Cleared before the move: the move may end in nextTurn, which sets the next bot's
        // deadline, and clearing afterwards would wipe that out.
        m_botAt = 0;
        move(table, m_turn);
    }
    // The turn and m_playing are tested here too, as the bot's move above may have passed the turn
    // or ended the hand.
    if (const int away = m_timer.expired(now); away >= 0 && away == m_turn && m_playing) {
        ZTInfo(kTag, "table %u: chair %d let its time run out: the table plays for it",
               static_cast<unsigned>(table.tableNumber()), away);
        m_timer.playedFor(away);
        move(table, away);
    }
    if (m_readyAt > 0 && now >= m_readyAt) {
        m_readyAt = 0;
        for (int chair = 0; chair < kChairs; ++chair) {
            if (table.seats()[static_cast<std::size_t>(chair)].bot) {
                table.setStatus(chair, USER_STATUS_READY);
            }
        }
        // When the people were ready before the bots, no further message comes to start the hand,
        // so this tick has to.
        const bool allReady = allSeatsReady(table);
        if (allReady) {
            onAllReady(table);
        }
    }
}

void ZmzTable::onRejoin(TableHost& table, int chair)
{
    if (!m_playing) {
        table.send(chair, TableScript::gameStatus(zmz::LordData::kStatusFree));
        table.send(chair, script::sceneFree(1));
        return;
    }
    script::Hands hands{};
    hands[static_cast<std::size_t>(chair)] = hand(chair);
    // the others' cards are not shown: only their counts matter
    for (int other = 0; other < kChairs; ++other) {
        if (other != chair) {
            hands[static_cast<std::size_t>(other)].assign(hand(other).size(), 0);
        }
    }
    // With nothing on the table the chair on turn is sent as the last one, since m_lastChair is
    // still -1 right after a deal.
    const std::uint16_t lastChair = m_last.empty() ? static_cast<std::uint16_t>(m_turn) : static_cast<std::uint16_t>(m_lastChair);
    table.send(chair, TableScript::gameStatus(zmz::LordData::kStatusPlay));
    table.send(chair, script::scenePlay(1, lastChair, static_cast<std::uint16_t>(m_turn), hands, m_last, zmz::LordData::kNoChair, true));
}

} // namespace demo
