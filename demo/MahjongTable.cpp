/*
 * Runs a mahjong table as a small state machine: Idle between rounds, Discard while one chair must
 * act, and Answers while others may claim a discarded tile. A discard records what each chair is
 * offered; once the answers are in, the best claim is carried out or the next chair draws, until
 * someone wins or the wall runs out. Client messages, the bots and the expired clock end in the
 * same discard, answer and operate methods, so the rules are checked in one place. onTick supplies
 * the time that the delays are measured from. Subclasses provide the wall and the messages.
 */
#include "demo/MahjongTable.h"

#include "support/TableScript.h"

#include "core/RoomRecords.h"
#include "core/ZTLog.h"

#include <algorithm>
#include <atomic>

namespace demo {

using testsupport::TableScript;
// These are bits in the masks of offered actions, and also the single code of an answer or the
// kind of a meld.
constexpr std::uint8_t WIK_CHI_HU = MahjongTable::kHu;
constexpr std::uint8_t WIK_GANG = MahjongTable::kGang;
constexpr std::uint8_t WIK_PENG = MahjongTable::kPeng;
constexpr std::uint16_t kNoChair = MahjongTable::kNoChair;

namespace {

// Shared by the tables of the process, and atomic so it can be changed from another thread; a new
// value counts from the next delay that is set.
std::atomic<double> g_thinkTime{MahjongTable::kThinkTime};

int countOf(const MahjongTable::Hand& hand, MahjongTable::Tile t)
{
    return static_cast<int>(std::count(hand.begin(), hand.end(), t));
}

void take(MahjongTable::Hand& hand, MahjongTable::Tile t, int n)
{
    // Copies that are not there are skipped silently, so callers check the count first. Erasing
    // keeps a sorted hand sorted.
    for (int i = 0; i < n; ++i) {
        const auto it = std::find(hand.begin(), hand.end(), t);
        if (it != hand.end()) {
            hand.erase(it);
        }
    }
}

// Sets from the counts (index suit * 9 + value - 1), the pair already taken; each wild stands
// for any missing tile of a set.
bool allSets(std::array<int, 36>& c, int from, int wilds)
{
    // The lowest tile left must belong to some set, so it is enough to try the sets that contain
    // it.
    while (from < 36 && c[static_cast<std::size_t>(from)] == 0) {
        ++from;
    }
    if (from == 36) {
        // Wilds left over can form triples among themselves, so their number must divide by three.
        return wilds % 3 == 0;
    }
    const std::size_t i = static_cast<std::size_t>(from);
    // A triple of this tile, wilds making up what is missing.
    for (int real = std::min(c[i], 3); real >= 1; --real) {
        // With two real tiles, one wild completes the triple; with one, two wilds are needed.
        const int need = 3 - real;
        if (need > wilds) {
            continue;
        }
        c[i] -= real;
        const bool ok = allSets(c, from, wilds - need);
        // The counts are put back before the result is used, so the caller's array comes back
        // unchanged and serves for the next try.
        c[i] += real;
        if (ok) {
            return true;
        }
    }
    // A run from this tile, each of the two tiles above it real or a wild.
    const int value = from % 9;
    // Bit 0 of use says the next tile is real, bit 1 the one after it; a cleared bit costs a wild.
    for (int use = 0; use < 4; ++use) {
        const bool real1 = (use & 1) != 0;
        const bool real2 = (use & 2) != 0;
        const int need = (real1 ? 0 : 1) + (real2 ? 0 : 1);
        if (need > wilds || need == 2) {
            continue; // two wilds with this tile is a triple already tried
        }
        // Suit 3, from index 27, has no runs, and the value limits keep a run inside its suit.
        // Only real tiles are limited: with 8, 9 and a wild, the 8 takes the real 9 and pays the
        // wild for the third place, which amounts to 7-8-9 with the wild as the 7.
        if (from >= 27 || (real1 && (value > 7 || c[i + 1] == 0)) || (real2 && (value > 6 || c[i + 2] == 0))) {
            continue;
        }
        --c[i];
        c[i + 1] -= real1 ? 1 : 0;
        c[i + 2] -= real2 ? 1 : 0;
        const bool ok = allSets(c, from, wilds - need);
        ++c[i];
        c[i + 1] += real1 ? 1 : 0;
        c[i + 2] += real2 ? 1 : 0;
        if (ok) {
            return true;
        }
    }
    return false;
}

} // namespace

void MahjongTable::setThinkTime(double seconds) { g_thinkTime = seconds; }

MahjongTable::MahjongTable(unsigned seed, const char* logTag, Requests requests, Tile wild)
    : m_random(seed), m_logTag(logTag), m_requests(requests), m_wild(wild)
{
}

bool MahjongTable::isWinningHand(const Hand& hand, Tile wild)
{
    // A winning hand is a pair plus sets of three. Melds lie outside the hand, so its size is 14,
    // 11, 8, 5 or 2.
    if (hand.size() % 3 != 2) {
        return false;
    }
    std::array<int, 36> counts{};
    int wilds = 0;
    for (Tile t : hand) {
        // A wild of 0 means the game has none.
        if (wild != 0 && t == wild) {
            ++wilds;
            continue;
        }
        const int suit = t >> 4;
        const int value = t & 0x0F;
        // The high four bits are the suit and the low four the value: 0x25 is suit 2, value 5,
        // index 2 * 9 + 5 - 1 = 22.
        if (suit > 3 || value < 1 || value > 9) {
            return false;
        }
        ++counts[static_cast<std::size_t>(suit * 9 + value - 1)];
    }
    // First the case where two wilds are the pair themselves.
    if (wilds >= 2 && allSets(counts, 0, wilds - 2)) {
        return true;
    }
    for (std::size_t pair = 0; pair < counts.size(); ++pair) {
        // Then pairs with at least one real tile; a single one borrows a wild, leaving one fewer
        // for the sets.
        for (int real = std::min(counts[pair], 2); real >= 1; --real) {
            const int need = 2 - real;
            if (need > wilds) {
                continue;
            }
            counts[pair] -= real;
            const bool ok = allSets(counts, 0, wilds - need);
            counts[pair] += real;
            if (ok) {
                return true;
            }
        }
    }
    return false;
}

MahjongTable::Tile MahjongTable::botDiscard(const Hand& hand, Tile wild)
{
    // An empty hand gives 0, which is no tile of the wall.
    Tile best = hand.empty() ? 0 : hand.back();
    // Above any score reached below, the wild's 1 << 19 included, so a hand of wilds still yields
    // a tile.
    int bestScore = 1 << 20;
    for (Tile t : hand) {
        // The wild tile goes only when nothing else is left.
        int score = (wild != 0 && t == wild ? 1 << 19 : 0) + 3 * (countOf(hand, t) - 1);
        if ((t >> 4) < 3) {
            for (int d : {-2, -1, 1, 2}) {
                const int v = (t & 0x0F) + d;
                if (v >= 1 && v <= 9 && countOf(hand, static_cast<Tile>((t & 0xF0) | v)) > 0) {
                    // The lowest score goes out: 3 for each further copy, 2 for an adjacent value
                    // held, 1 for one a step further. In 0x11, 0x14, 0x15, 0x29 the middle two
                    // score 2 and the others 0; the tie goes to the higher code, 0x29.
                    score += d == -1 || d == 1 ? 2 : 1;
                }
            }
        }
        if (score < bestScore || (score == bestScore && t > best)) {
            bestScore = score;
            best = t;
        }
    }
    return best;
}

MahjongTable::Hand MahjongTable::wallTiles() const
{
    Hand wall;
    for (int suit = 0; suit < 3; ++suit) {
        for (int value = 1; value <= 9; ++value) {
            for (int copy = 0; copy < 4; ++copy) {
                // Three suits of nine values, four copies each, give 108 tiles coded 0x01 to 0x29.
                wall.push_back(static_cast<Tile>(suit * 16 + value));
            }
        }
    }
    return wall;
}

bool MahjongTable::isBot(const TableHost& table, int chair) const
{
    // False also for a chair outside the table, such as a turn of -1, so false alone does not mean
    // a person sits there.
    return chair >= 0 && chair < kChairs && table.seats()[static_cast<std::size_t>(chair)].bot;
}

void MahjongTable::onAllReady(TableHost& table)
{
    // Ignored while a round is running and once the last round has been played.
    if (m_phase != Phase::Idle || m_over) {
        return;
    }
    deal(table);
}

void MahjongTable::deal(TableHost& table)
{
    m_wall = wallTiles();
    std::shuffle(m_wall.begin(), m_wall.end(), m_random);
    m_next = 0;
    for (int chair = 0; chair < kChairs; ++chair) {
        m_hands[chair].assign(m_wall.begin() + static_cast<long>(m_next), m_wall.begin() + static_cast<long>(m_next + 13));
        m_next += 13;
        m_melds[chair].clear();
        m_discards[chair].clear();
        table.setStatus(chair, USER_STATUS_PLAYING);
    }
    // The banker's fourteenth tile is the next one after the four hands of 13. It is remembered
    // apart because sorting hides which tile it was.
    m_drawn = m_wall[m_next++];
    m_hands[m_banker].push_back(m_drawn);
    for (Hand& hand : m_hands) {
        std::sort(hand.begin(), hand.end());
    }
    const std::uint8_t mask = selfMask(m_banker);
    for (int chair = 0; chair < kChairs; ++chair) {
        if (!isBot(table, chair)) {
            // A person is sent his own hand, and only the banker learns what he may declare at
            // once.
            table.send(chair, gameStart(m_banker, chair == m_banker ? mask : 0, m_hands[chair]));
        }
    }
    m_phase = Phase::Discard;
    m_turn = m_banker;
    m_drewChair = m_banker;
    m_botAt = m_now + g_thinkTime.load();
    armTimer(table);
    ZTInfo(m_logTag, "table %u: round %d dealt, chair %d is the banker", static_cast<unsigned>(table.tableNumber()),
           table.currentGame() + 1, m_banker);
}

std::uint8_t MahjongTable::selfMask(int chair) const
{
    const Hand& hand = m_hands[chair];
    std::uint8_t mask = isWinningHand(hand, m_wild) ? WIK_CHI_HU : 0;
    for (Tile t : hand) {
        // Four of a kind in hand can be declared as a concealed set; below, a claimed triple can
        // be extended by its fourth tile.
        if (countOf(hand, t) == 4) {
            mask |= WIK_GANG;
        }
    }
    for (const Meld& meld : m_melds[chair]) {
        if (meld.kind == WIK_PENG && countOf(hand, meld.centre) > 0) {
            mask |= WIK_GANG;
        }
    }
    return mask;
}

std::uint8_t MahjongTable::offerMask(int chair, Tile tile) const
{
    const Hand& hand = m_hands[chair];
    Hand with = hand;
    // A win is tested with the tile added to a copy; the hand itself changes only if the claim
    // succeeds.
    with.push_back(tile);
    std::uint8_t mask = isWinningHand(with, m_wild) ? WIK_CHI_HU : 0;
    // The wild tile is never claimed for a set.
    const int held = m_wild != 0 && tile == m_wild ? 0 : countOf(hand, tile);
    // Holding three offers both claims, holding two just the triple.
    mask |= held >= 2 ? WIK_PENG : 0;
    mask |= held >= 3 ? WIK_GANG : 0;
    return mask;
}

void MahjongTable::draw(TableHost& table, int chair)
{
    // With 112 tiles and 4 kept, the last draw is index 107; at 108 the round ends without a
    // winner.
    if (m_next + keptTiles() >= m_wall.size()) {
        endRound(table, -1, -1, 0);
        return;
    }
    m_drawn = m_wall[m_next++];
    m_hands[chair].push_back(m_drawn);
    std::sort(m_hands[chair].begin(), m_hands[chair].end());
    const std::uint8_t mask = selfMask(chair);
    for (int c = 0; c < kChairs; ++c) {
        if (!isBot(table, c)) {
            const bool own = c == chair;
            // The other chairs learn that a tile was drawn, but get 0 in place of the tile and the
            // actions.
            table.send(c, sendCard(chair, own ? m_drawn : 0, own ? mask : 0));
        }
    }
    m_phase = Phase::Discard;
    m_turn = chair;
    m_drewChair = chair;
    m_botAt = m_now + g_thinkTime.load();
    armTimer(table);
}

void MahjongTable::discard(TableHost& table, int chair, Tile tile)
{
    // Late or repeated messages end here, as does a tile the chair does not hold.
    if (m_phase != Phase::Discard || chair != m_turn || countOf(m_hands[chair], tile) == 0) {
        return;
    }
    take(m_hands[chair], tile, 1);
    m_discards[chair].push_back(tile);
    table.send(-1, outCard(chair, tile));
    m_discarder = chair;
    m_offered = tile;
    bool any = false;
    for (int c = 0; c < kChairs; ++c) {
        m_offers[c] = c == chair ? 0 : offerMask(c, tile);
        // -1 is an answer still owed, 0 a pass or nothing offered, and a positive value the claim
        // made.
        m_answers[c] = m_offers[c] != 0 ? -1 : 0;
        if (m_offers[c] == 0) {
            continue;
        }
        any = true;
        if (isBot(table, c)) {
            // Bots take the best they are offered.
            const std::uint8_t o = m_offers[c];
            m_answers[c] = (o & WIK_CHI_HU) != 0 ? WIK_CHI_HU : (o & WIK_GANG) != 0 ? WIK_GANG : WIK_PENG;
        } else {
            table.send(c, operateNotify(m_offers[c], tile));
        }
    }
    m_phase = Phase::Answers;
    m_turn = -1;
    // With nothing on offer the next chair draws at once, without a delay.
    if (!any) {
        resolveAnswers(table);
        return;
    }
    m_botAt = m_now + g_thinkTime.load();
    // Bots answer after a moment (onTick); a person has his clock.
    armTimer(table);
}

void MahjongTable::answer(TableHost& table, int chair, std::uint8_t code)
{
    // A chair answers once; the discarder and chairs without an offer already stand at 0 and are
    // turned away too.
    if (m_phase != Phase::Answers || m_answers[chair] >= 0) {
        return;
    }
    // A code that shares no bit with the offer counts as a pass.
    m_answers[chair] = (code & m_offers[chair]) != 0 ? code : 0;
    if (std::none_of(m_answers.begin(), m_answers.end(), [](int a) { return a < 0; })) {
        resolveAnswers(table);
    }
}

void MahjongTable::resolveAnswers(TableHost& table)
{
    int chosen = -1;
    int chosenCode = 0;
    // Goes round from the chair after the discarder and replaces a claim only by a higher one, so
    // equal claims go to the nearest chair. If chair 2 discards and chairs 3 and 1 both claim a
    // win, chair 3 gets it.
    for (int step = 1; step < kChairs; ++step) {
        const int c = (m_discarder + step) % kChairs;
        const int code = m_answers[c];
        const auto rank = [](int k) { return k == WIK_CHI_HU ? 3 : k == WIK_GANG ? 2 : k == WIK_PENG ? 1 : 0; };
        if (rank(code) > rank(chosenCode)) {
            chosen = c;
            chosenCode = code;
        }
    }
    m_offers.fill(0);
    const Tile tile = m_offered;
    if (chosen < 0) {
        draw(table, (m_discarder + 1) % kChairs);
        return;
    }
    const auto operate = static_cast<std::uint16_t>(chosen);
    const auto provider = static_cast<std::uint16_t>(m_discarder);
    if (chosenCode == WIK_CHI_HU) {
        table.send(-1, operateResult(operate, provider, WIK_CHI_HU, tile));
        // The tile joins the hand before endRound copies it, so the final hand is shown complete.
        m_hands[chosen].push_back(tile);
        endRound(table, chosen, m_discarder, tile);
        return;
    }
    // A tile claimed for a set leaves the discarder's pile; one that wins the round stays there.
    if (!m_discards[m_discarder].empty()) {
        m_discards[m_discarder].pop_back();
    }
    const bool gang = chosenCode == WIK_GANG;
    // The claimed tile itself supplies the last of the three or four.
    take(m_hands[chosen], tile, gang ? 3 : 2);
    m_melds[chosen].push_back(Meld{static_cast<std::uint8_t>(chosenCode), tile, 1, provider});
    table.send(-1, operateResult(operate, provider, static_cast<std::uint8_t>(chosenCode), tile));
    if (gang) {
        ++m_counters[chosen][1];
        // A set of four uses one tile more than a set of three, so the chair draws a replacement
        // before discarding.
        draw(table, chosen);
        return;
    }
    m_phase = Phase::Discard;
    m_turn = chosen;
    // Nothing was drawn after claiming a triple, so playFor must not look for a drawn tile.
    m_drewChair = -1;
    m_botAt = m_now + g_thinkTime.load();
    armTimer(table);
}

void MahjongTable::selfOperate(TableHost& table, int chair, std::uint8_t code, Tile tile)
{
    if (m_phase != Phase::Discard || chair != m_turn) {
        return;
    }
    const auto c = static_cast<std::uint16_t>(chair);
    // The hand is tested again here rather than relying on the client's code. Passing the chair as
    // its own provider marks a self-drawn win.
    if (code == WIK_CHI_HU && isWinningHand(m_hands[chair], m_wild)) {
        table.send(-1, operateResult(c, c, WIK_CHI_HU, m_drawn));
        endRound(table, chair, chair, m_drawn);
        return;
    }
    if (code != WIK_GANG) {
        return;
    }
    Hand& hand = m_hands[chair];
    for (Meld& meld : m_melds[chair]) {
        if (meld.kind == WIK_PENG && meld.centre == tile && countOf(hand, tile) > 0) {
            // The fourth tile turns the claimed triple into a set of four; the meld is changed in
            // place and keeps its provider.
            take(hand, tile, 1);
            meld.kind = WIK_GANG;
            ++m_counters[chair][1];
            table.send(-1, operateResult(c, c, WIK_GANG, tile));
            draw(table, chair);
            // Returning right after the draw matters, since that draw may already have ended the
            // round.
            return;
        }
    }
    if (countOf(hand, tile) == 4) {
        // Four tiles leave a hand of 14, and the replacement makes 11, again a size that can win.
        take(hand, tile, 4);
        m_melds[chair].push_back(Meld{WIK_GANG, tile, 0, c});
        ++m_counters[chair][0];
        table.send(-1, operateResult(c, c, WIK_GANG, tile));
        draw(table, chair);
    }
}

void MahjongTable::endRound(TableHost& table, int winner, int provider, Tile tile)
{
    RoundEnd end;
    end.winner = winner;
    // Without a winner there is no provider either, whatever was passed in.
    end.provider = winner < 0 ? kNoChair : static_cast<std::uint16_t>(provider);
    end.winTile = tile;
    for (int c = 0; c < kChairs; ++c) {
        end.hands[c] = m_hands[c];
    }
    if (winner >= 0) {
        if (winner == provider) {
            ++m_counters[winner][2];
            for (int c = 0; c < kChairs; ++c) {
                // A self-drawn win takes 1 from each of the three others; a win on a discard moves
                // 2 from the discarder alone. Both sum to zero.
                end.score[c] = c == winner ? 3 : -1;
            }
        } else {
            ++m_counters[winner][3];
            ++m_counters[provider][4];
            end.score[winner] = 2;
            end.score[provider] = -2;
        }
        // The winner deals next; when the wall runs out the banker stays.
        m_banker = winner;
    }
    table.send(-1, gameEnd(end));
    for (int c = 0; c < kChairs; ++c) {
        table.addScore(c, end.score[c]);
        table.setStatus(c, USER_STATUS_SEATED);
    }
    // Must come before the round limit is tested below, which relies on this round being counted.
    table.finishGame();
    m_phase = Phase::Idle;
    m_turn = -1;
    m_botAt = 0;
    m_timer.stop();
    // A seat the table took over is given back with the round: the next deal says nobody is
    // trustee.
    for (int c = 0; c < kChairs; ++c) {
        m_timer.giveBack(c);
    }
    ZTInfo(m_logTag, "table %u: round %d over, winner %d", static_cast<unsigned>(table.tableNumber()), table.currentGame(), winner);
    // A game count of 0 sets no limit. Otherwise the last round closes the table and a final
    // record goes out for each chair.
    if (table.gameCount() != 0 && table.currentGame() >= table.gameCount()) {
        m_over = true;
        for (int c = 0; c < kChairs; ++c) {
            table.send(-1, TableScript::mahjongFinalRecord(table.seats()[static_cast<std::size_t>(c)].userID, m_counters[c],
                                                           table.score(c)));
        }
        return;
    }
    // A shortened think time shortens this pause as well, up to the fixed limit.
    m_readyAt = m_now + std::min(kReadyDelay, 2 * g_thinkTime.load());
}

void MahjongTable::botMove(TableHost& table)
{
    // Cleared first, so one deadline gives one move; the action below sets the next one if it
    // needs it.
    m_botAt = 0;
    if (m_phase == Phase::Answers) {
        resolveAnswers(table);
        return;
    }
    const int chair = m_turn;
    const std::uint8_t mask = selfMask(chair);
    if ((mask & WIK_CHI_HU) != 0) {
        selfOperate(table, chair, WIK_CHI_HU, m_drawn);
        return;
    }
    if ((mask & WIK_GANG) != 0) {
        const Hand& hand = m_hands[chair];
        for (Tile t : hand) {
            if (countOf(hand, t) == 4) {
                selfOperate(table, chair, WIK_GANG, t);
                // Leaves at once because selfOperate has changed the hand being walked through.
                return;
            }
        }
        for (const Meld& meld : m_melds[chair]) {
            if (meld.kind == WIK_PENG && countOf(hand, meld.centre) > 0) {
                selfOperate(table, chair, WIK_GANG, meld.centre);
                return;
            }
        }
    }
    // Reached when there is neither a win nor a set of four to declare.
    discard(table, chair, botDiscard(m_hands[chair], m_wild));
}

void MahjongTable::armTimer(TableHost& table)
{
    // One clock serves the table. While answers are owed it runs for the lowest-numbered person
    // still to answer, and playFor then settles the others with him.
    int person = -1;
    if (m_phase == Phase::Discard && m_turn >= 0 && !isBot(table, m_turn)) {
        person = m_turn;
    } else if (m_phase == Phase::Answers) {
        for (int c = 0; c < kChairs && person < 0; ++c) {
            person = m_answers[c] < 0 && !isBot(table, c) ? c : -1;
        }
    }
    if (person < 0) {
        m_timer.stop();
    } else if (m_timer.takenOver(person)) {
        // A seat the table plays for waits just the think time, not a full turn.
        m_timer.startTakenOver(person, m_now, g_thinkTime.load());
    } else {
        m_timer.start(person, m_now, turnSeconds());
    }
}

void MahjongTable::playFor(TableHost& table, int chair)
{
    // The seat's first timeout is logged, and announced when the timer reports it as taken over;
    // later moves for it pass quietly.
    if (!m_timer.takenOver(chair)) {
        ZTInfo(m_logTag, "table %u: chair %d let its time run out: the table plays for it",
               static_cast<unsigned>(table.tableNumber()), chair);
        if (m_timer.playedFor(chair)) {
            table.send(-1, trustee(chair, true));
        }
    }
    if (m_phase == Phase::Answers) {
        // Every person still to answer the same discard had the same clock.
        for (int c = 0; c < kChairs && m_phase == Phase::Answers; ++c) {
            if (m_answers[c] < 0 && !isBot(table, c)) {
                if (c != chair && !m_timer.takenOver(c) && m_timer.playedFor(c)) {
                    table.send(-1, trustee(c, true));
                }
                answer(table, c, 0);
            }
        }
        return;
    }
    const Hand& hand = m_hands[chair];
    // The tile just drawn goes back out if it is still held; otherwise the last of the sorted
    // hand, the highest code.
    const bool drew = m_drewChair == chair && countOf(hand, m_drawn) > 0;
    discard(table, chair, drew ? m_drawn : hand.back());
}

void MahjongTable::onGameMessage(TableHost& table, int chair, std::uint16_t subId, const std::vector<std::uint8_t>& payload)
{
    if (chair < 0 || chair >= kChairs) {
        return;
    }
    if (subId == m_requests.outCard && payload.size() >= 1) {
        m_timer.moved(chair);
        discard(table, chair, payload[0]);
    } else if (subId == m_requests.operate && payload.size() >= 2) {
        m_timer.moved(chair);
        // One request serves both phases: an answer to someone's discard, or a declaration on the
        // chair's own turn. In the second case a code of 0 does nothing and the chair still has to
        // discard.
        if (m_phase == Phase::Answers) {
            answer(table, chair, payload[0]);
        } else if (payload[0] != 0) {
            selfOperate(table, chair, payload[0], payload[1]);
        }
    } else if (subId == m_requests.trustee && payload.size() >= 1) {
        const bool on = payload[0] != 0;
        if (on) {
            m_timer.takeOver(chair);
        } else {
            m_timer.giveBack(chair);
        }
        table.send(-1, trustee(chair, on));
        // The running clock is set again so that it changes between the full turn and the short
        // delay at once.
        if (m_phase != Phase::Idle && m_timer.chair() == chair) {
            armTimer(table);
        }
    }
}

void MahjongTable::onRejoin(TableHost& table, int chair)
{
    if (chair < 0 || chair >= kChairs) {
        return;
    }
    if (m_phase == Phase::Idle) {
        for (const Reply& reply : freeTable()) {
            table.send(chair, reply);
        }
        return;
    }
    Snapshot play;
    play.banker = static_cast<std::uint16_t>(m_banker);
    play.current = m_turn >= 0 ? static_cast<std::uint16_t>(m_turn) : kNoChair;
    // The offer is repeated only to a chair that still owes its answer.
    if (m_phase == Phase::Answers && m_answers[chair] < 0) {
        play.actionMask = m_offers[chair];
        play.actionTile = m_offered;
    }
    // Capping the kept tiles at what remains stops the unsigned subtraction from wrapping. After a
    // deal from 112 tiles, 59 remain and 55 are shown.
    play.tilesLeft = static_cast<std::uint8_t>(m_wall.size() - m_next - std::min(keptTiles(), m_wall.size() - m_next));
    play.lastDiscarder = m_discarder >= 0 ? static_cast<std::uint16_t>(m_discarder) : kNoChair;
    play.lastDiscard = m_discarder >= 0 ? m_offered : 0;
    for (int c = 0; c < kChairs; ++c) {
        play.discards[c] = m_discards[c];
        play.melds[c] = m_melds[c];
    }
    // The other hands stay out of the snapshot; discards and melds are given for all chairs.
    play.ownHand = m_hands[chair];
    for (const Reply& reply : runningTable(play)) {
        table.send(chair, reply);
    }
}

void MahjongTable::onTick(TableHost& table, double now)
{
    // Set first, because the deadlines made during this tick are counted from it.
    m_now = now;
    if (const int away = m_timer.expired(now); away >= 0 && m_phase != Phase::Idle) {
        playFor(table, away);
    }
    // The phase is read afresh here, since playFor may just have moved the game on.
    if (m_phase == Phase::Discard && m_botAt > 0 && now >= m_botAt && isBot(table, m_turn)) {
        botMove(table);
    } else if (m_phase == Phase::Answers && m_botAt > 0 && now >= m_botAt &&
               std::none_of(m_answers.begin(), m_answers.end(), [](int a) { return a < 0; })) {
        botMove(table);
    }
    if (m_readyAt > 0 && now >= m_readyAt) {
        // Cleared so the bots are made ready once per round.
        m_readyAt = 0;
        for (int c = 0; c < kChairs; ++c) {
            if (isBot(table, c)) {
                table.setStatus(c, USER_STATUS_READY);
            }
        }
        // People make themselves ready, so the next deal waits here until no seat is empty or
        // unready.
        const bool allReady = std::all_of(table.seats().begin(), table.seats().end(),
                                          [](const SeatView& seat) { return seat.userID != 0 && seat.ready; });
        if (allReady) {
            onAllReady(table);
        }
    }
}

} // namespace demo
