/*
 * Runs Dou Dizhu hands for three chairs: it deals, takes the bids, checks plays and passes, scores
 * the hand and readies the bots for the next one. Player messages, bot moves and expired turns all
 * end in bid, play or pass, which ignore a chair that is not on turn or a move of the wrong phase.
 * An accepted move is sent to the table and then hands the turn on through nextTurn, which arms
 * either the bot's delay or the player's timer. onTick drives everything that waits, and its time
 * is the only clock used, kept in m_now.
 */
#include "demo/DdzTable.h"

#include "support/ddz/LordScript.h"

#include "core/RoomRecords.h"
#include "core/ZTLog.h"
#include "ddz/GameRecords.h"
#include "ddz/LordUtil.h"

#include <algorithm>

namespace demo {

namespace {

constexpr const char* kTag = "DdzTable";
using testsupport::LordScript;
using testsupport::TableScript;
constexpr int kChairs = ddz::kLordChairs;
// Sent in place of the next chair when nobody is to move: after the last bid and after the play
// that empties a hand.
constexpr std::uint16_t kNobody = ddz::kLordNoChair;
// Game statuses of the room protocol's Dou Dizhu values: free, calling, playing.
constexpr std::uint8_t kStatusFree = 0;
constexpr std::uint8_t kStatusCalling = 100;
constexpr std::uint8_t kStatusPlaying = 102;

// A card is one byte, suit in the high four bits and rank in the low four: suit 2, rank 11 gives
// 0x2B. Four suits of 13 and the two jokers make 54 cards.
ddz::CardList fullDeck()
{
    ddz::CardList deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            deck.push_back(static_cast<ddz::Card>(suit << 4 | rank));
        }
    }
    deck.push_back(ddz::kSmallJoker);
    deck.push_back(ddz::kBigJoker);
    return deck;
}

// True when every card of `cards` is in `hand`, as many times as it is played.
bool holds(ddz::CardList hand, const ddz::CardList& cards)
{
    for (ddz::Card card : cards) {
        const auto it = std::find(hand.begin(), hand.end(), card);
        if (it == hand.end()) {
            return false;
        }
        // Taking the card out of the local copy makes a card named twice fail the second time,
        // unless the hand really has two.
        hand.erase(it);
    }
    return true;
}

// Sorts its own copy before parsing, so the caller's card order stays as it was.
ddz::CardsInfo patternOf(ddz::CardList cards)
{
    ddz::sortCards(cards);
    return ddz::CardPattern::parseCards(cards);
}

bool isFarmer(int chair, int landlord)
{
    return chair != landlord;
}

// Shared by all tables of the process and atomic, so it can be set from another thread. A new
// value counts from the next turn on; a bot delay already armed keeps its time.
std::atomic<double> g_thinkTime{DdzTable::kThinkTime};

} // namespace

void DdzTable::setThinkTime(double seconds)
{
    g_thinkTime.store(seconds);
}

DdzTable::DdzTable() : m_random(std::random_device{}()) {}

// A fixed seed makes the shuffles and the first bidders repeat from run to run.
DdzTable::DdzTable(unsigned seed) : m_random(seed) {}

// Adds up points for the strong cards and turns them into a bid. Values 16 and 17 with one card of
// value 15 give 2 + 3 + 2 = 7, which is worth a bid of 2; with a second 15 it is 9 and a bid of 3.
std::uint8_t DdzTable::botBid(const ddz::CardList& hand, std::uint8_t highest)
{
    int strength = 0;
    std::array<int, 18> count{};
    for (ddz::Card card : hand) {
        const int value = ddz::getCardValue(card);
        ++count[static_cast<std::size_t>(value)];
        strength += value == 15 ? 2 : value == 16 ? 2 : value == 17 ? 3 : 0;
    }
    // Stops at 15 because the two jokers, 16 and 17, exist once each and cannot make four of a
    // kind.
    for (int value = 3; value <= 15; ++value) {
        strength += count[static_cast<std::size_t>(value)] == 4 ? 3 : 0;
    }
    const std::uint8_t wanted = strength >= 8 ? 3 : strength >= 6 ? 2 : strength >= 4 ? 1 : 0;
    // A bid that does not beat the highest becomes 0, no bid; bid would log it as an error and do
    // the same.
    return wanted > highest ? wanted : 0;
}

ddz::CardList DdzTable::botLead(const ddz::CardList& hand)
{
    // The empty hand leaves here too, which keeps sorted.front() at the end valid.
    if (hand.empty() || ddz::LordUtil::isValidTakeOutCards(hand, nullptr)) {
        // The whole hand goes at once when it is one play.
        return hand;
    }
    // A long straight first: it sheds the most cards.
    if (const ddz::FoundCards straight = ddz::LordUtil::findSingleDragonCard(hand);
        straight && straight->size() >= 5 && ddz::LordUtil::isValidTakeOutCards(*straight, nullptr)) {
        return *straight;
    }
    // Else the lowest rank that is not a bomb, with all of its cards; a triple takes the lowest
    // single along.
    ddz::CardList sorted = hand;
    ddz::sortCards(sorted);
    std::reverse(sorted.begin(), sorted.end()); // lowest first
    for (std::size_t at = 0; at < sorted.size();) {
        const int value = ddz::getCardValue(sorted[at]);
        std::size_t end = at;
        while (end < sorted.size() && ddz::getCardValue(sorted[end]) == value) {
            ++end;
        }
        ddz::CardList group(sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.begin() + static_cast<std::ptrdiff_t>(end));
        // Four of a kind is a bomb, and so is either joker while both are in the hand; a lone
        // joker counts as an ordinary single.
        const bool bomb = group.size() == 4 || (value >= 16 && group.size() == 1 &&
                                                std::count_if(sorted.begin(), sorted.end(), [](ddz::Card c) {
                                                    return ddz::getCardValue(c) >= 16;
                                                }) == 2);
        const bool wholeHand = at == 0 && end == sorted.size();
        if (!bomb || wholeHand) {
            if (group.size() == 3) {
                // Looks for the lowest rank held exactly once, so no pair is broken: 5 5 5 8 8 K
                // leads 5 5 5 K. Without such a card the triple is tried alone.
                for (ddz::Card card : sorted) {
                    if (std::count_if(sorted.begin(), sorted.end(), [&](ddz::Card c) {
                            return ddz::getCardValue(c) == ddz::getCardValue(card);
                        }) == 1) {
                        group.push_back(card);
                        break;
                    }
                }
            }
            if (ddz::LordUtil::isValidTakeOutCards(group, nullptr)) {
                return group;
            }
        }
        at = end;
    }
    // Reached when each rank was a bomb or did not pass the check; the lowest card then goes
    // alone, even out of a bomb.
    return ddz::CardList{sorted.front()};
}

void DdzTable::onAllReady(TableHost& table)
{
    // Set once the agreed number of hands is played; from then on readiness starts nothing.
    if (m_over) {
        return;
    }
    deal(table);
}

// Starts a hand and clears all that belongs to the one before. Wins, streaks and bombs played are
// left alone, since the final record adds them up over all hands. It also serves as the redeal
// when nobody bids, and that hand is not counted as finished.
void DdzTable::deal(TableHost& table)
{
    ddz::CardList deck = fullDeck();
    std::shuffle(deck.begin(), deck.end(), m_random);
    for (int chair = 0; chair < kChairs; ++chair) {
        // The chairs take slices from the front and the bottom cards come from the back, so no
        // card is dealt twice as long as the slices and the bottom fit in the 54 cards.
        m_hands[chair].assign(deck.begin() + chair * ddz::kLordDealCards, deck.begin() + (chair + 1) * ddz::kLordDealCards);
        ddz::sortCards(m_hands[chair]);
    }
    m_bottom.assign(deck.end() - ddz::kLordBottomCards, deck.end());
    m_phase = Phase::Bidding;
    m_bidsMade = 0;
    m_bids = {};
    m_highest = 0;
    m_highestChair = -1;
    m_landlord = -1;
    m_last.clear();
    m_lastChair = -1;
    m_bombs = 0;
    m_rocket = false;
    m_plays = {};
    const int first = static_cast<int>(m_random() % kChairs);
    for (int chair = 0; chair < kChairs; ++chair) {
        table.setStatus(chair, USER_STATUS_PLAYING);
        // Each chair is sent its own hand only.
        table.send(chair, LordScript::gameStart(static_cast<std::uint16_t>(first), m_hands[chair]));
    }
    ZTInfo(kTag, "table %u: hand %d dealt, chair %d bids first", static_cast<unsigned>(table.tableNumber()),
           table.currentGame() + 1, first);
    nextTurn(table, first, kCallTime, kDealShown);
}

// Makes the chair the one to move and arms just one of two clocks: m_botAt for a bot, m_timer for
// a player. The other is cleared, so a bot's turn cannot time out and a player's turn is not
// played as a bot's.
void DdzTable::nextTurn(TableHost& table, int chair, double seconds, double shown)
{
    m_turn = chair;
    const bool bot = chair >= 0 && table.seats()[chair].bot;
    // Zero means that no bot move is waiting, so the time is kept just above it even when the
    // clock and the think time are both 0.
    m_botAt = bot ? std::max(m_now + g_thinkTime.load(), 1e-6) : 0;
    if (chair >= 0 && !bot) {
        m_timer.start(chair, m_now, seconds, shown);
    } else {
        m_timer.stop();
    }
}

// The lead made for a player whose time ran out. It relies on the hand being sorted high to low,
// so the lowest rank is at the back.
ddz::CardList DdzTable::lowestLead(const ddz::CardList& hand)
{
    if (hand.empty()) {
        return {};
    }
    const int value = ddz::getCardValue(hand.back());
    ddz::CardList group;
    auto it = hand.rbegin();
    for (; it != hand.rend() && ddz::getCardValue(*it) == value; ++it) {
        group.push_back(*it);
    }
    // The triple takes the next card up whatever it is, even from a pair: K 9 9 4 4 4 leads 4 4 4
    // 9. botLead is choosier.
    if (group.size() == 3 && it != hand.rend()) {
        group.push_back(*it);
    }
    if (ddz::LordUtil::isValidTakeOutCards(group, nullptr)) {
        return group;
    }
    return {hand.back()};
}

void DdzTable::playFor(TableHost& table, int chair)
{
    ZTInfo(kTag, "table %u: chair %d let its time run out: the table plays for it",
           static_cast<unsigned>(table.tableNumber()), chair);
    // Told before the move, because the move itself goes through nextTurn and sets the timer for
    // the next chair.
    m_timer.playedFor(chair);
    if (m_phase == Phase::Bidding) {
        bid(table, chair, 0);
    } else if (leading(chair)) {
        // A leading chair has to play something: pass ignores it, and the turn would stay where it
        // is.
        play(table, chair, lowestLead(m_hands[chair]));
    } else {
        pass(table, chair);
    }
}

void DdzTable::onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload)
{
    // Done before the message is handled, since handling it can move m_turn on to another chair.
    if (chair == m_turn) {
        m_timer.moved(chair);
    }
    if (subId == ddz::SUB_C_CALL_SCORE.subId && !payload.empty()) {
        bid(table, chair, payload[0]);
    } else if (subId == ddz::SUB_C_OUT_CARD.subId && !payload.empty()) {
        // The first byte is the number of cards, cut down to the bytes that follow: a count of 5
        // with two cards behind it reads two. The payload is known not to be empty, so size() - 1
        // cannot wrap.
        const std::size_t n = std::min<std::size_t>(payload[0], payload.size() - 1);
        play(table, chair, ddz::CardList(payload.begin() + 1, payload.begin() + 1 + static_cast<std::ptrdiff_t>(n)));
    } else if (subId == ddz::SUB_C_PASS_CARD.subId) {
        pass(table, chair);
    }
}

void DdzTable::bid(TableHost& table, int chair, std::uint8_t value)
{
    if (m_phase != Phase::Bidding || chair != m_turn) {
        return;
    }
    // A bid has to beat the highest and be at most 3. Over a 2, another 2 becomes no bid and a 3
    // stands; the turn moves on either way.
    if (value != 0 && (value <= m_highest || value > 3)) {
        ZTErr(kTag, "chair %d bid %d over %d: taken as no bid", chair, value, m_highest);
        value = 0;
    }
    m_bids[chair] = value;
    if (value > 0) {
        m_highest = value;
        m_highestChair = chair;
    }
    ++m_bidsMade;
    // A bid of 3 cannot be beaten and ends the bidding at once; otherwise each chair bids once.
    const bool done = value == 3 || m_bidsMade == kChairs;
    const int next = done ? -1 : (chair + 1) % kChairs;
    table.send(-1, LordScript::callScore(next < 0 ? kNobody : static_cast<std::uint16_t>(next),
                                         static_cast<std::uint16_t>(chair), m_highest, value));
    if (!done) {
        nextTurn(table, next, kCallTime);
        return;
    }
    if (m_highest == 0) {
        // Nobody bid: the cards are dealt again.
        deal(table);
        return;
    }
    m_landlord = m_highestChair;
    m_hands[m_landlord].insert(m_hands[m_landlord].end(), m_bottom.begin(), m_bottom.end());
    // Sorted again because the forced plays take back() as the lowest card.
    ddz::sortCards(m_hands[m_landlord]);
    table.send(-1, LordScript::landlord(static_cast<std::uint16_t>(m_landlord), static_cast<std::uint16_t>(m_landlord),
                                        m_highest, m_bottom));
    m_phase = Phase::Playing;
    nextTurn(table, m_landlord, kLeadTime, kBottomShown);
}

void DdzTable::play(TableHost& table, int chair, ddz::CardList cards)
{
    if (m_phase != Phase::Playing || chair != m_turn) {
        return;
    }
    ddz::CardsInfo last = patternOf(m_last);
    // Ownership is checked before the rules. A leading chair has no play to beat, so it passes
    // nullptr and any valid pattern goes.
    if (cards.empty() || !holds(m_hands[chair], cards) ||
        !ddz::LordUtil::isValidTakeOutCards(cards, leading(chair) ? nullptr : &last)) {
        // The client checks a play before it sends it; a table must not stop on one that fails.
        ZTErr(kTag, "chair %d played cards that do not go: %s", chair, leading(chair) ? "its lead is its lowest card" : "a pass");
        // A bad answer becomes a pass, but a lead cannot be passed, so the lowest card is played
        // instead. Either way the turn moves on.
        if (!leading(chair)) {
            pass(table, chair);
            return;
        }
        cards = {m_hands[chair].back()};
    }
    ddz::LordUtil::removeSomeOfObjectsFromList(m_hands[chair], cards);
    const ddz::CardsInfo played = patternOf(cards);
    // The rocket has its own flag: it doubles the score in endHand but is left out of both bomb
    // counts.
    if (played.getCardsType() == ddz::kTypeRocket) {
        m_rocket = true;
    } else if (played.getIsBomb()) {
        ++m_bombs;
        ++m_bombsPlayed[chair];
    }
    ++m_plays[chair];
    m_last = cards;
    m_lastChair = chair;
    const bool out = m_hands[chair].empty();
    const int next = out ? -1 : (chair + 1) % kChairs;
    // Sent before endHand, so the table gets the last cards before the result.
    table.send(-1, LordScript::outCard(out ? kNobody : static_cast<std::uint16_t>(next), static_cast<std::uint16_t>(chair), cards));
    if (out) {
        endHand(table, chair);
        return;
    }
    nextTurn(table, next, kOutTime);
}

void DdzTable::pass(TableHost& table, int chair)
{
    if (m_phase != Phase::Playing || chair != m_turn || leading(chair)) {
        return;
    }
    const int next = (chair + 1) % kChairs;
    // When the turn comes back to the chair that played last, both others have passed. If chair 0
    // played, the pass of 1 leads on to 2, and the pass of 2 leads back to 0, which then leads
    // with m_last cleared.
    const bool newTrick = next == m_lastChair;
    table.send(-1, LordScript::pass(newTrick, static_cast<std::uint16_t>(next), static_cast<std::uint16_t>(chair)));
    if (newTrick) {
        m_last.clear();
    }
    nextTurn(table, next, kOutTime);
}

void DdzTable::endHand(TableHost& table, int winner)
{
    const bool landlordWins = winner == m_landlord;
    LordScript::End end;
    end.cell = 1;
    end.bombs = static_cast<std::uint8_t>(m_bombs);
    int farmerPlays = 0;
    for (int chair = 0; chair < kChairs; ++chair) {
        farmerPlays += isFarmer(chair, m_landlord) ? m_plays[chair] : 0;
    }
    // A spring is a landlord's win in which the farmers played nothing; the reverse is a farmers'
    // win in which the landlord made only the opening play. They exclude each other, so together
    // they double at most once.
    end.spring = landlordWins && farmerPlays == 0 ? 1 : 0;
    end.antiSpring = !landlordWins && m_plays[m_landlord] == 1 ? 1 : 0;
    std::int64_t multiple = m_highest;
    // The winning bid doubles for each bomb, the rocket and a spring of either kind. A bid of 3
    // with one bomb and the rocket gives 12: the landlord wins or loses 24 and each farmer 12, so
    // the scores add up to zero.
    for (int i = 0; i < m_bombs + (m_rocket ? 1 : 0) + (end.spring || end.antiSpring ? 1 : 0); ++i) {
        multiple *= 2;
    }
    for (int chair = 0; chair < kChairs; ++chair) {
        const std::int64_t won = chair == m_landlord ? 2 * multiple : multiple;
        // True for the landlord when the landlord won, and for both farmers when he lost.
        const bool onWinningSide = (chair == m_landlord) == landlordWins;
        end.scores[chair] = onWinningSide ? won : -won;
        end.left[chair] = m_hands[chair];
        if (onWinningSide) {
            ++m_wins[chair];
            m_bestStreak[chair] = std::max(m_bestStreak[chair], ++m_streak[chair]);
        } else {
            m_streak[chair] = 0;
        }
    }
    table.send(-1, LordScript::gameEnd(end));
    for (int chair = 0; chair < kChairs; ++chair) {
        table.addScore(chair, end.scores[chair]);
    }
    // Has to come before currentGame() is read below, for the log and for the test whether this
    // was the last hand.
    table.finishGame();
    m_phase = Phase::Idle;
    m_turn = -1;
    m_botAt = 0;
    m_timer.stop();
    ZTInfo(kTag, "table %u: hand %d won by %s", static_cast<unsigned>(table.tableNumber()), table.currentGame(),
           landlordWins ? "the landlord" : "the farmers");
    for (int chair = 0; chair < kChairs; ++chair) {
        table.setStatus(chair, USER_STATUS_SEATED);
    }
    // A game count of 0 means no limit, so such a table never ends here.
    if (table.gameCount() != 0 && table.currentGame() >= table.gameCount()) {
        m_over = true;
        for (int chair = 0; chair < kChairs; ++chair) {
            // Each chair's totals go to the whole table, one message a chair.
            table.send(-1, TableScript::finalRecord(table.seats()[chair].userID, m_bombsPlayed[chair], m_wins[chair],
                                                    m_bestStreak[chair], 0, table.score(chair)));
        }
        return;
    }
    // Short think times shorten the wait between hands too: 0.2 seconds gives at most 0.4.
    m_readyAt = m_now + std::min(kReadyDelay, 2 * g_thinkTime.load());
}

void DdzTable::botMove(TableHost& table)
{
    const int chair = m_turn;
    // Cleared first so that the delay fires once; the move arms the next one through nextTurn.
    m_botAt = 0;
    if (m_phase == Phase::Bidding) {
        bid(table, chair, botBid(m_hands[chair], m_highest));
        return;
    }
    if (leading(chair)) {
        play(table, chair, botLead(m_hands[chair]));
        return;
    }
    // A farmer lets the other farmer's play stand.
    if (isFarmer(chair, m_landlord) && isFarmer(m_lastChair, m_landlord)) {
        pass(table, chair);
        return;
    }
    const ddz::CardsInfo last = patternOf(m_last);
    const ddz::FoundCards answer = ddz::LordUtil::prompt(m_hands[chair], &last, {});
    if (!answer) {
        pass(table, chair);
        return;
    }
    // Bombs are kept for when the other side is close to going out.
    const bool bomb = patternOf(*answer).getIsBomb() || patternOf(*answer).getCardsType() == ddz::kTypeRocket;
    std::size_t fewestAgainst = 20;
    for (int other = 0; other < kChairs; ++other) {
        // Picks the other side: for a farmer the landlord's hand, for the landlord the smaller of
        // the two farmers' hands.
        if (other != chair && (isFarmer(other, m_landlord) != isFarmer(chair, m_landlord))) {
            fewestAgainst = std::min(fewestAgainst, m_hands[other].size());
        }
    }
    // With farmers at 9 and 6 cards the landlord's bot passes and keeps its bomb; at 9 and 5 it
    // plays it.
    if (bomb && fewestAgainst > 5) {
        pass(table, chair);
        return;
    }
    play(table, chair, *answer);
}

void DdzTable::onTick(TableHost& table, double now)
{
    // Comes first, because the moves below count their delays and time limits from m_now.
    m_now = now;
    if (m_phase != Phase::Idle && m_botAt > 0 && now >= m_botAt && m_turn >= 0 && table.seats()[m_turn].bot) {
        botMove(table);
    }
    // The turn is compared again because a bot's move just above may have changed it or ended the
    // hand.
    if (const int away = m_timer.expired(now); away >= 0 && away == m_turn && m_phase != Phase::Idle) {
        playFor(table, away);
    }
    if (m_readyAt > 0 && now >= m_readyAt) {
        // Cleared before the check, so this runs once a hand. If a player is not ready yet, the
        // next deal has to come from a later call of onAllReady.
        m_readyAt = 0;
        for (int chair = 0; chair < kChairs; ++chair) {
            if (table.seats()[chair].bot) {
                table.setStatus(chair, USER_STATUS_READY);
            }
        }
        const bool allReady = std::all_of(table.seats().begin(), table.seats().end(),
                                          [](const SeatView& seat) { return seat.userID != 0 && seat.ready; });
        if (allReady) {
            onAllReady(table);
        }
    }
}

// Brings one chair back up to date, status first and then the scene for the phase. Only that chair
// is written to, and neither the turn nor its timer changes.
void DdzTable::onRejoin(TableHost& table, int chair)
{
    if (m_phase == Phase::Idle) {
        table.send(chair, TableScript::gameStatus(kStatusFree));
        table.send(chair, TableScript::gameScene(LordScript::sceneFree(1)));
    } else if (m_phase == Phase::Bidding) {
        table.send(chair, TableScript::gameStatus(kStatusCalling));
        table.send(chair, TableScript::gameScene(LordScript::sceneCall(1, static_cast<std::uint16_t>(m_turn), m_highest,
                                                                       m_bids, m_hands[chair])));
    } else {
        LordScript::PlayScene scene;
        scene.bombs = static_cast<std::uint8_t>(m_bombs);
        scene.landlord = static_cast<std::uint16_t>(m_landlord);
        scene.current = static_cast<std::uint16_t>(m_turn);
        scene.callScore = m_highest;
        // With no play to beat, the chair that played last is sent as nobody, although m_lastChair
        // still holds it.
        scene.lastChair = m_last.empty() ? kNobody : static_cast<std::uint16_t>(m_lastChair);
        scene.last = m_last;
        scene.bottom = m_bottom;
        scene.hand = m_hands[chair];
        for (int c = 0; c < kChairs; ++c) {
            // The other hands are sent as card counts only; the cards themselves go out just for
            // the chair that rejoins.
            scene.counts[c] = static_cast<std::uint8_t>(m_hands[c].size());
        }
        table.send(chair, TableScript::gameStatus(kStatusPlaying));
        table.send(chair, TableScript::gameScene(LordScript::scenePlay(scene)));
    }
}

} // namespace demo
