/*
 * Plays three-card betting hands at one private table, from the deal to the settlement and the
 * pause before the next hand. Persons' moves arrive through onGameMessage, while onTick drives the
 * bots, expired clocks and the getting ready; both lead into bet, giveUp and compare. Those move
 * m_turn on and call schedule, which arms either m_botAt or m_timer, until one hand is left or the
 * rounds run out and endHand pays out. onAllReady resets the stake, round, pot and per-seat flags
 * at each deal. Delays are counted from m_now, the time of the latest tick.
 */
#include "demo/ZjhTable.h"

#include "support/TableScript.h"
#include "support/wrzjh/ZjhScript.h"

#include "wrzjh/GameLogic.h"
#include "wrzjh/GameRecords.h"

#include "core/RoomRecords.h"
#include "core/ZTLog.h"

#include <algorithm>
#include <cstring>

namespace demo {

namespace {

const char* const kTag = "ZjhTable";
constexpr std::uint8_t kStatusFree = 0;
constexpr std::uint8_t kStatusPlaying = 100;
// Stands in for the next chair in the compare message when that compare ends the hand.
constexpr std::uint16_t kNobody = 0xFFFF;

using testsupport::TableScript;
namespace zjh = testsupport::zjh;

// Sorts a copy, so the seat's own cards keep the order in which they were dealt and shown.
int kindOf(const std::array<std::uint8_t, 3>& hand)
{
    std::array<unsigned char, 3> sorted = hand;
    wrzjh::CGameLogic logic;
    logic.SortCardList(sorted.data(), 3);
    return logic.GetCardType(sorted.data(), 3);
}

} // namespace

ZjhTable::ZjhTable() : m_random(std::random_device{}()) {}
// A fixed seed makes the shuffles and the bots' luck repeatable, as both draw from m_random.
ZjhTable::ZjhTable(unsigned seed) : m_random(seed) {}

// Answers 0 to give up, 1 to follow, 2 to raise and 3 to compare, which is how botMove reads it.
// Strong hands raise until two rounds after comparing opens, then compare. Middling ones follow,
// and from kCompareRound on compare one time in three. From round 3 a high card follows one time
// in four and otherwise gives up.
int ZjhTable::botChoice(int kind, std::uint16_t round, unsigned luck)
{
    if (kind >= wrzjh::CT_JIN_HUA) {
        return round >= kCompareRound + 2 ? 3 : 2;
    }
    if (kind >= wrzjh::CT_DOUBLE) {
        return round >= kCompareRound && luck % 3 == 0 ? 3 : 1;
    }
    // A high card stays in for the first round or two, then mostly gives up.
    return round <= 2 || luck % 4 == 0 ? 1 : 0;
}

// The search ends with the chair itself, so the last player left gets his own number back, and -1
// means that nobody is playing. Callers rely on this to spot the end of a round: a result not
// above `chair` means the turn has wrapped round the table.
int ZjhTable::nextPlaying(int chair) const
{
    for (int step = 1; step <= kChairs; ++step) {
        const int next = (chair + step) % kChairs;
        if (m_playing[static_cast<std::size_t>(next)]) {
            return next;
        }
    }
    return -1;
}

int ZjhTable::playingCount() const { return static_cast<int>(std::count(m_playing.begin(), m_playing.end(), true)); }

// A player who has looked pays double. At m_times 3 a blind hand follows with 3 cells and a looked
// one with 6.
std::int64_t ZjhTable::stake(int chair) const { return kCell * m_times * (m_looked[static_cast<std::size_t>(chair)] ? 2 : 1); }

void ZjhTable::onAllReady(TableHost& table)
{
    if (m_over) {
        return;
    }
    // A pending deadline for readying absent players must not outlive the deal it was meant to
    // bring about.
    m_awayReadyAt = 0;
    std::array<unsigned char, wrzjh::kDeckCardCount> deck = wrzjh::CGameLogic::m_cbCardListData;
    std::shuffle(deck.begin(), deck.end(), m_random);
    zjh::Start start;
    start.cell = kCell;
    // The highest multiple a bet may reach, 10, doubled for a hand that has been looked at.
    start.maxBet = kCell * 10 * 2;
    start.times = 1;
    start.banker = static_cast<std::uint16_t>(m_banker);
    start.maxRounds = kMaxRounds;
    start.round = 1;
    start.lookRound = 1;
    start.compareRound = kCompareRound;
    start.blindAllIn = 0;
    start.lookedAllIn = 0;
    m_times = 1;
    m_round = 1;
    m_pot = 0;
    for (int chair = 0; chair < kChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        // Chair 0 takes deck cards 0 to 2, chair 1 cards 3 to 5, and so on. An empty seat's cards
        // are dealt too but stay out of play.
        std::copy(deck.begin() + 3 * chair, deck.begin() + 3 * chair + 3, m_hands[c].begin());
        m_playing[c] = table.seats()[c].userID != 0;
        m_looked[c] = false;
        m_gaveUp[c] = false;
        // Everyone in the hand antes one cell. Bets are kept in m_bets and m_pot while the hand
        // runs; the seat's score changes in endHand.
        m_bets[c] = m_playing[c] ? kCell : 0;
        m_pot += m_bets[c];
        start.playing[c] = m_playing[c] ? 1 : 0;
        start.limits[c] = table.score(chair);
        if (m_playing[c]) {
            table.setStatus(chair, USER_STATUS_PLAYING);
        }
    }
    // The seat after the banker opens. This has to follow the loop, which decides who is playing.
    m_turn = nextPlaying(m_banker);
    start.current = static_cast<std::uint16_t>(m_turn);
    m_inHand = true;
    table.send(-1, zjh::gameStart(start));
    schedule(table);
}

// Must run after m_turn and m_round are up to date, as it picks the mover and the first-round
// allowance from them. Just one of the two clocks is armed: m_botAt for a bot, with 0 meaning no
// bot move is due, or m_timer for a person. In round 1 both get extra time for the deal to be
// shown.
void ZjhTable::schedule(TableHost& table)
{
    const bool bot = m_turn >= 0 && table.seats()[static_cast<std::size_t>(m_turn)].bot;
    m_botAt = bot ? m_now + kThinkTime + 2.0 * (m_round == 1) : 0;
    if (m_turn >= 0 && !bot) {
        m_timer.start(m_turn, m_now, kTurnTime, m_round == 1 ? kDealShown : 0);
    } else {
        m_timer.stop();
    }
}

void ZjhTable::onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload)
{
    if (!m_inHand || chair < 0 || chair >= kChairs || !m_playing[static_cast<std::size_t>(chair)]) {
        return;
    }
    switch (subId) {
    // Looking and giving up are allowed out of turn, so they are handled before the turn check. A
    // look leaves the turn and the clock alone but doubles what this player pays from now on.
    case wrzjh::SUB_C_LOOK_CARD:
        m_looked[static_cast<std::size_t>(chair)] = true;
        table.send(chair, zjh::lookCard(static_cast<std::uint16_t>(chair), m_hands[static_cast<std::size_t>(chair)]));
        return;
    case wrzjh::SUB_C_GIVE_UP:
        giveUp(table, chair);
        return;
    default:
        break;
    }
    if (chair != m_turn) {
        ZTInfo(kTag, "chair %d acted out of turn (sub %u)", chair, static_cast<unsigned>(subId));
        return;
    }
    m_timer.moved(chair);
    // The size is checked before the copy, so a short payload is ignored; bytes beyond the record
    // are not read.
    if (subId == wrzjh::SUB_C_ADD_SCORE && payload.size() >= sizeof(wrzjh::MSG_C_AddScore)) {
        wrzjh::MSG_C_AddScore request{};
        std::memcpy(&request, payload.data(), sizeof request);
        // Only amounts the table allows: a follow at the stake or a raise to a listed multiple.
        const std::int64_t factor = m_looked[static_cast<std::size_t>(chair)] ? 2 : 1;
        // Turns the amount back into a multiple of the cell. With m_times 3, a looked player
        // offering 8 cells gets multiple 4, a raise; 7 cells leave a remainder and 4 cells give
        // multiple 2, below the stake, so both are refused.
        const std::int64_t multiple = request.lScore / (kCell * factor);
        if (request.lScore <= 0 || request.lScore % (kCell * factor) != 0 || multiple > 10 ||
            (request.wState == 0 && multiple < m_times) || (request.wState == 1 && request.lScore != 2 * stake(chair))) {
            ZTInfo(kTag, "chair %d bet %lld refused", chair, static_cast<long long>(request.lScore));
            return;
        }
        // Set before bet, which sends m_times to the table. A compare's doubled payment does not
        // raise the stake for the others.
        if (request.wState == 0) {
            m_times = static_cast<std::uint16_t>(multiple);
        }
        bet(table, chair, request.lScore, request.wState == 1);
    } else if (subId == wrzjh::SUB_C_WAIT_COMPARE) {
        table.send(-1, zjh::waitCompare(static_cast<std::uint16_t>(chair)));
        // The client gives the choice of a hand its own clock.
        m_timer.start(chair, m_now, kTurnTime);
    } else if (subId == wrzjh::SUB_C_COMPARE_CARD && payload.size() >= sizeof(wrzjh::MSG_C_CompareCard)) {
        wrzjh::MSG_C_CompareCard request{};
        std::memcpy(&request, payload.data(), sizeof request);
        compare(table, chair, request.wCompareUser);
    }
}

// Adds the amount to the player's bets and the pot together, since endHand needs the two to agree.
// A plain bet passes the turn on; a compare's payment leaves it where it is, and compare moves it
// afterwards.
void ZjhTable::bet(TableHost& table, int chair, std::int64_t amount, bool isCompare)
{
    m_bets[static_cast<std::size_t>(chair)] += amount;
    m_pot += amount;
    if (isCompare) {
        // The compare's stake: the same player names the other hand next.
        table.send(-1, zjh::addScore(static_cast<std::uint16_t>(chair), static_cast<std::uint16_t>(chair), amount, m_times, 1, m_round));
        return;
    }
    const int next = nextPlaying(chair);
    // The round goes up when the turn wraps to a lower chair, for example from 3 to 0, whichever
    // chair opened the hand.
    if (next <= chair) {
        ++m_round;
    }
    m_turn = next;
    table.send(-1, zjh::addScore(static_cast<std::uint16_t>(next), static_cast<std::uint16_t>(chair), amount, m_times, 0, m_round));
    if (m_round > kMaxRounds) {
        // The last round is over: the hands meet in seat order from the next player.
        int winner = next;
        wrzjh::CGameLogic logic;
        // Each hand must beat the best one so far, so on a tie the earlier one in this order stays
        // ahead. The walk stops when it comes back to `next`, which is itself still playing.
        for (int other = nextPlaying(next); other != next; other = nextPlaying(other)) {
            if (logic.CompareCard(m_hands[static_cast<std::size_t>(other)].data(), m_hands[static_cast<std::size_t>(winner)].data(), 3) ==
                wrzjh::CGameLogic::kFirstWins) {
                winner = other;
            }
        }
        table.send(-1, zjh::openCard(static_cast<std::uint16_t>(winner)));
        endHand(table, winner);
        return;
    }
    schedule(table);
}

// Gives the turn on from a player who is out, with a bet of nothing that draws no chips.
void ZjhTable::pass(TableHost& table, int from)
{
    const int next = nextPlaying(from);
    if (next <= from) {
        ++m_round;
    }
    m_turn = next;
    table.send(-1, zjh::addScore(static_cast<std::uint16_t>(next), static_cast<std::uint16_t>(from), 0, m_times, 0, m_round));
    schedule(table);
}

// The seat leaves play first, so that the count and nextPlaying no longer see it. If one player
// remains he wins at once. When somebody gives up out of turn, the turn and its running clock stay
// as they are.
void ZjhTable::giveUp(TableHost& table, int chair)
{
    m_playing[static_cast<std::size_t>(chair)] = false;
    m_gaveUp[static_cast<std::size_t>(chair)] = true;
    table.send(-1, zjh::giveUp(static_cast<std::uint16_t>(chair)));
    if (playingCount() == 1) {
        endHand(table, nextPlaying(chair));
    } else if (chair == m_turn) {
        pass(table, chair);
    }
}

void ZjhTable::compare(TableHost& table, int chair, int target)
{
    if (target < 0 || target >= kChairs || target == chair || !m_playing[static_cast<std::size_t>(target)]) {
        ZTInfo(kTag, "chair %d named no hand to compare (%d)", chair, target);
        return;
    }
    wrzjh::CGameLogic logic;
    // The challenger must beat the other hand; a tie goes against him.
    const bool won = logic.CompareCard(m_hands[static_cast<std::size_t>(chair)].data(), m_hands[static_cast<std::size_t>(target)].data(), 3) ==
                     wrzjh::CGameLogic::kFirstWins;
    const int loser = won ? target : chair;
    // The loser goes out without m_gaveUp being set, so the closing message can tell him from a
    // player who folded. It must happen before the count and the search for the next player: if
    // chair 1 beats chair 2, the turn goes to chair 3.
    m_playing[static_cast<std::size_t>(loser)] = false;
    const bool over = playingCount() == 1;
    const int next = over ? -1 : nextPlaying(chair);
    if (!over && next <= chair) {
        ++m_round;
    }
    m_turn = next;
    table.send(-1, zjh::compareCard(over ? kNobody : static_cast<std::uint16_t>(next), static_cast<std::uint16_t>(chair),
                                    static_cast<std::uint16_t>(target), static_cast<std::uint16_t>(loser)));
    if (over) {
        endHand(table, won ? chair : target);
        return;
    }
    // The compare's animation runs before the next player acts.
    schedule(table);
    // Only a bot's move is pushed back here; m_botAt is 0 when a person is next.
    if (m_botAt > 0) {
        m_botAt += 5.0;
    }
}

// Settles the hand: cards and results are sent, scores changed, the hand counted, and then the
// table made ready for the next deal or closed with the final records.
void ZjhTable::endHand(TableHost& table, int winner)
{
    std::array<zjh::Cards, kChairs> shown{};
    zjh::End end;
    for (int chair = 0; chair < kChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        if (table.seats()[c].userID == 0) {
            continue;
        }
        shown[c] = m_hands[c];
        // The results add up to zero. With bets of 10, 20 and 30 the pot is 60; if the last player
        // wins he gets 30, and the others lose 10 and 20.
        end.results[c] = chair == winner ? m_pot - m_bets[c] : -m_bets[c];
        end.cards[c] = m_hands[c];
        end.out[c] = m_gaveUp[c] ? 1 : 0;
        end.users[c] = table.seats()[c].userID;
    }
    table.send(-1, zjh::sendCard(shown));
    table.send(-1, zjh::gameEnd(end));
    for (int chair = 0; chair < kChairs; ++chair) {
        if (table.seats()[static_cast<std::size_t>(chair)].userID != 0) {
            table.addScore(chair, end.results[static_cast<std::size_t>(chair)]);
        }
    }
    table.finishGame();
    ZTInfo(kTag, "table %u: hand %d won by chair %d, pot %lld", static_cast<unsigned>(table.tableNumber()), table.currentGame(),
           winner, static_cast<long long>(m_pot));
    m_inHand = false;
    m_turn = -1;
    m_botAt = 0;
    m_timer.stop();
    // The winner becomes the banker, so the seat after him opens the next hand.
    m_banker = winner >= 0 ? winner : m_banker;
    for (int chair = 0; chair < kChairs; ++chair) {
        if (table.seats()[static_cast<std::size_t>(chair)].userID != 0) {
            table.setStatus(chair, USER_STATUS_SEATED);
        }
    }
    for (int chair = 0; chair < kChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        if (chair == winner) {
            ++m_wins[c];
            // The streak grows before the comparison, so this win counts towards the best run.
            m_bestStreak[c] = std::max(m_bestStreak[c], ++m_streak[c]);
            m_bestWin[c] = std::max(m_bestWin[c], end.results[c]);
        } else {
            m_streak[c] = 0;
        }
    }
    // Comes after finishGame, which raises the count of hands played, so the hand just ended is
    // included. A game count of 0 means no limit. Once m_over is set, onAllReady deals no more,
    // and returning here leaves m_readyAt unset.
    if (table.gameCount() != 0 && table.currentGame() >= table.gameCount()) {
        m_over = true;
        for (int chair = 0; chair < kChairs; ++chair) {
            const auto c = static_cast<std::size_t>(chair);
            if (table.seats()[c].userID != 0) {
                table.send(-1, TableScript::finalRecord(table.seats()[c].userID, 0, m_wins[c], m_bestStreak[c],
                                                        static_cast<std::uint32_t>(m_bestWin[c]), table.score(chair)));
            }
        }
        return;
    }
    m_readyAt = m_now + kReadyDelay;
}

void ZjhTable::botMove(TableHost& table)
{
    const int chair = m_turn;
    const auto c = static_cast<std::size_t>(chair);
    // Cleared before the move, because bet, giveUp and compare may set it again for the next bot;
    // clearing it afterwards would lose that bot's turn.
    m_botAt = 0;
    // From round 2 a bot looks and so pays double. The table gets blank cards, which shows that it
    // looked without showing its hand.
    if (!m_looked[c] && m_round >= 2) {
        m_looked[c] = true;
        table.send(-1, zjh::lookCard(static_cast<std::uint16_t>(chair), {0, 0, 0}));
    }
    int choice = botChoice(kindOf(m_hands[c]), m_round, static_cast<unsigned>(m_random()));
    if (choice == 3 && m_round < kCompareRound) {
        choice = 1;
    }
    if (choice == 2 && m_times >= 10) {
        choice = 1;
    }
    switch (choice) {
    case 0:
        giveUp(table, chair);
        break;
    case 2:
        // Successive raises go 1, 2, 3, 5, 7, 9, 10. The multiple is raised first so that stake
        // already gives the new price.
        m_times = static_cast<std::uint16_t>(std::min<int>(10, m_times + (m_times < 3 ? 1 : 2)));
        bet(table, chair, stake(chair), false);
        break;
    case 3:
        // The payment keeps the turn on this chair, and the compare with the next player in seat
        // order then settles who goes out.
        bet(table, chair, 2 * stake(chair), true);
        compare(table, chair, nextPlaying(chair));
        break;
    default:
        bet(table, chair, stake(chair), false);
        break;
    }
}

void ZjhTable::onTick(TableHost& table, double now)
{
    // Stored first, as every delay set during this tick starts from it.
    m_now = now;
    if (m_inHand && m_botAt > 0 && now >= m_botAt && m_turn >= 0 && table.seats()[static_cast<std::size_t>(m_turn)].bot) {
        botMove(table);
    }
    if (const int away = m_timer.expired(now); away >= 0 && away == m_turn && m_inHand) {
        // As a real server does with a silent player: he gives up the hand.
        ZTInfo(kTag, "table %u: chair %d let its time run out: it gives up", static_cast<unsigned>(table.tableNumber()), away);
        m_timer.playedFor(away);
        giveUp(table, away);
    }
    // Readying takes two steps. After kReadyDelay the bots become ready and a second wait begins;
    // when that runs out, persons who have not answered are made ready too.
    const bool readyNow = m_readyAt > 0 && now >= m_readyAt;
    const bool awayReadyNow = !m_inHand && m_awayReadyAt > 0 && now >= m_awayReadyAt;
    if (readyNow || awayReadyNow) {
        if (readyNow) {
            m_awayReadyAt = now + kAwayReadyWait;
        } else {
            m_awayReadyAt = 0;
        }
        m_readyAt = 0;
        for (int chair = 0; chair < kChairs; ++chair) {
            const SeatView& seat = table.seats()[static_cast<std::size_t>(chair)];
            if (seat.userID != 0 && !seat.ready && (seat.bot || awayReadyNow)) {
                table.setStatus(chair, USER_STATUS_READY);
            }
        }
        // Read again after the status changes above. An empty seat keeps the next hand from
        // starting.
        const bool allReady = std::all_of(table.seats().begin(), table.seats().end(),
                                          [](const SeatView& seat) { return seat.userID != 0 && seat.ready; });
        if (allReady) {
            onAllReady(table);
        }
    }
}

// Sends the status first and then the matching scene, to the returning player alone. The turn and
// its clock are not touched.
void ZjhTable::onRejoin(TableHost& table, int chair)
{
    if (!m_inHand) {
        table.send(chair, TableScript::gameStatus(kStatusFree));
        table.send(chair, zjh::sceneFree("演示房间"));
        return;
    }
    wrzjh::MSG_S_StatusPlay play{};
    play.lMaxScore = kCell * 20;
    play.lCellScore = kCell;
    play.wTimes = m_times;
    play.wRound = m_round;
    play.wMaxRounds = kMaxRounds;
    play.wBankerUser = static_cast<std::uint16_t>(m_banker);
    play.wCurrentUser = static_cast<std::uint16_t>(m_turn);
    for (int c = 0; c < kChairs; ++c) {
        const auto i = static_cast<std::size_t>(c);
        play.dwUserID[i] = table.seats()[i].userID;
        play.cbPlayStatus[i] = m_playing[i] ? 1 : 0;
        play.cbLooked[i] = m_looked[i] ? 1 : 0;
        play.cbOut[i] = m_gaveUp[i] ? 1 : 0;
        play.lTableScore[i] = m_bets[i];
    }
    // A player who has not looked gets zeros in place of his cards, so reconnecting does not
    // reveal a blind hand.
    if (m_looked[static_cast<std::size_t>(chair)]) {
        std::copy(m_hands[static_cast<std::size_t>(chair)].begin(), m_hands[static_cast<std::size_t>(chair)].end(), play.cbHandCardData);
    }
    play.wTableID = 0;
    table.send(chair, TableScript::gameStatus(kStatusPlaying));
    table.send(chair, zjh::scenePlay(play));
}

} // namespace demo
