// Hand kinds and comparison: named hands from the rules, then every hand of the deck and every
// pair of hand classes held against the second reading in HandOracle.h.
#include "wrzjh/GameLogic.h"

#include "CardText.h"
#include "HandOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

using wrzjh::CGameLogic;
using wrzjhtest::hand;
using wrzjhtest::text;

namespace {

using Hand = std::array<std::uint8_t, 3>;

// Takes the hand by value because SortCardList works in place. The kind is asked for after
// sorting, so the named hands may list their cards in any order.
int kindOf(Hand cards)
{
    CGameLogic logic;
    logic.SortCardList(cards.data(), 3);
    return logic.GetCardType(cards.data(), 3);
}

// The hands go in as written, without sorting, so CompareCard has to cope with any order itself.
int compare(const Hand& first, const Hand& next)
{
    return CGameLogic().CompareCard(first.data(), next.data(), 3);
}

struct KindCase {
    const char* cards;
    int kind;
};

TEST(WrzjhHandKind, NamedHands)
{
    // The ace counts low in A-2-3 and high in Q-K-A, but a run does not go round the corner: K-A-2
    // is a single. Two-three-five is special only in mixed suits; in one suit it is a flush.
    const KindCase cases[] = {
        {"Ah Kh Qh", wrzjh::CT_SHUN_JIN}, {"Ad 3c 2s", wrzjh::CT_SHUN_ZI},  {"As 2s 4s", wrzjh::CT_JIN_HUA},
        {"Kd Kc Ks", wrzjh::CT_BAO_ZI},   {"9d 9h 4c", wrzjh::CT_DOUBLE},   {"5d 3c 2h", wrzjh::CT_SPECIAL},
        {"5s 3s 2s", wrzjh::CT_JIN_HUA},  {"Ah 2h 3h", wrzjh::CT_SHUN_JIN}, {"Ad 2c 2s", wrzjh::CT_DOUBLE},
        {"Ad 2c 7s", wrzjh::CT_SINGLE},   {"Qd Kc Ad", wrzjh::CT_SHUN_ZI},  {"Kd Ac 2h", wrzjh::CT_SINGLE},
        {"5d 5c 3h", wrzjh::CT_DOUBLE},   {"Jd 9d 7d", wrzjh::CT_JIN_HUA},  {"4h 3h 2h", wrzjh::CT_SHUN_JIN},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(kindOf(hand(c.cards)), c.kind) << c.cards;
    }
}

TEST(WrzjhHandKind, WrongCountsAndUnknownCards)
{
    CGameLogic logic;
    Hand two = hand("Kd Kc Ks");
    // A wrong count or a null pointer gives CT_SINGLE, while a card that is not in the deck gives
    // CT_NONE below. Callers can tell the two apart.
    EXPECT_EQ(logic.GetCardType(two.data(), 2), wrzjh::CT_SINGLE);
    EXPECT_EQ(logic.GetCardType(nullptr, 3), wrzjh::CT_SINGLE);
    // A face-down card has no kind; nor does a byte that is no card of the deck.
    for (const Hand& h : {Hand{0, 0, 0}, Hand{0x3D, 0x2D, 0x00}, Hand{0x0E, 0x01, 0x02}, Hand{0x41, 0x02, 0x03}}) {
        // The high half of the byte is the suit, 0 to 3, and the low half the rank, 1 to 13. 0x0E
        // has rank 14 and 0x41 has suit 4. Two kings beside a face-down card do not count as a
        // pair.
        EXPECT_EQ(logic.GetCardType(h.data(), 3), wrzjh::CT_NONE) << text(h.data(), 3);
    }
}

TEST(WrzjhHandKind, SortPutsHighValuesFirstAndTheHigherSuitFirstOnTies)
{
    CGameLogic logic;
    Hand h = hand("2d Ac Ks");
    logic.SortCardList(h.data(), 3);
    EXPECT_EQ(text(h.data(), 3), "Ac Ks 2d");
    h = hand("9d 9s 9c");
    logic.SortCardList(h.data(), 3);
    EXPECT_EQ(text(h.data(), 3), "9s 9c 9d");
    // The ace, rank 1, is worth 14, above the king's 13. The suit half of the byte plays no part
    // in the value.
    EXPECT_EQ(CGameLogic::GetCardLogicValue(0x01), 14);
    EXPECT_EQ(CGameLogic::GetCardLogicValue(0x3D), 13);
    EXPECT_TRUE(CGameLogic::IsCard(0x3D));
    EXPECT_FALSE(CGameLogic::IsCard(0x00));
    EXPECT_FALSE(CGameLogic::IsCard(0x0E));
    EXPECT_FALSE(CGameLogic::IsCard(0x4E));
}

TEST(WrzjhHandKind, EveryHandOfTheDeckMatchesTheSecondReading)
{
    const std::vector<Hand> hands = wrzjhoracle::allHands();
    // 52 * 51 * 50 / 6 hands.
    ASSERT_EQ(hands.size(), 22100u);
    std::map<int, int> perKind;
    CGameLogic logic;
    for (const Hand& h : hands) {
        // Whatever order the cards come in, sorting gives one order and one kind.
        Hand perm = h;
        // next_permutation visits all six orders only when it starts from the ascending one.
        std::sort(perm.begin(), perm.end());
        Hand first{};
        bool haveFirst = false;
        do {
            Hand sorted = perm;
            logic.SortCardList(sorted.data(), 3);
            if (!haveFirst) {
                first = sorted;
                haveFirst = true;
            }
            ASSERT_EQ(sorted, first) << text(perm.data(), 3);
        } while (std::next_permutation(perm.begin(), perm.end()));
        for (int i = 0; i < 2; ++i) {
            const int left = CGameLogic::GetCardLogicValue(first[static_cast<std::size_t>(i)]);
            const int right = CGameLogic::GetCardLogicValue(first[static_cast<std::size_t>(i + 1)]);
            // Values fall, and between equal values the larger byte comes first. The comparison is
            // strict, so no two neighbours may be the same card.
            ASSERT_TRUE(left > right || (left == right && first[static_cast<std::size_t>(i)] > first[static_cast<std::size_t>(i + 1)]))
                << text(first.data(), 3);
        }
        const int kind = logic.GetCardType(first.data(), 3);
        // The kinds are compared as plain numbers, so the oracle's Kind values must stay equal to
        // the CT_ constants.
        ASSERT_EQ(kind, wrzjhoracle::judge(h).kind) << text(h.data(), 3);
        ++perKind[kind];
    }
    // The counts can be worked out by hand and add up to 22100. There are 12 runs, each with 64
    // suit patterns, 4 of them in one suit: 12 * 60 = 720 straights and 12 * 4 = 48 straight
    // flushes. Pairs are 13 * 6 * 48 = 3744, and two-three-five in mixed suits makes 64 - 4 = 60.
    const std::map<int, int> expected = {
        {wrzjh::CT_SINGLE, 16380}, {wrzjh::CT_DOUBLE, 3744}, {wrzjh::CT_SHUN_ZI, 720}, {wrzjh::CT_JIN_HUA, 1096},
        {wrzjh::CT_SHUN_JIN, 48},  {wrzjh::CT_BAO_ZI, 52},   {wrzjh::CT_SPECIAL, 60},
    };
    EXPECT_EQ(perKind, expected);
}

TEST(WrzjhHandCompare, NamedPairs)
{
    struct Case {
        const char* first;
        const char* next;
        int result;
    };
    // A-3-2 is the second highest run: it beats K-Q-J by its ace and loses to A-K-Q, whose second
    // card is higher.
    const Case cases[] = {
        {"Ad Ac Ah", "5d 3c 2h", CGameLogic::kNextWins}, // two-three-five takes three of a kind
        {"Qd Qc Kh", "Qh Qs Ks", CGameLogic::kEqual},    // suits never decide
        {"Ad 3c 2h", "Kd Qc Jh", CGameLogic::kFirstWins},
        {"Ad 3c 2h", "Ad Kc Qh", CGameLogic::kNextWins},
        {"5d 3c 2h", "4d 3c 2h", CGameLogic::kNextWins}, // two-three-five is a high card elsewhere
        {"5d 3c 2h", "5h 3d 2c", CGameLogic::kEqual},
        {"5d 3c 2h", "9d 9c 2s", CGameLogic::kNextWins},
        {"5d 3c 2h", "5h 3h 2h", CGameLogic::kNextWins}, // one suit makes it a flush
        {"9d 9c 4s", "9h 9s 3d", CGameLogic::kFirstWins},
        {"9d 9c 4s", "8h 8s Ad", CGameLogic::kFirstWins},
        {"Kd Jc 9s", "Kh Jd 8c", CGameLogic::kFirstWins},
        {"2d 2c 2s", "Ah Kh Qh", CGameLogic::kFirstWins},
        {"Ah Kh Qh", "5d 3c 2h", CGameLogic::kFirstWins},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compare(hand(c.first), hand(c.next)), c.result) << c.first << " against " << c.next;
        // Swapping the hands swaps the winner: 1 and 0 change places through 1 - result, and a
        // tie, 2, stays a tie.
        EXPECT_EQ(compare(hand(c.next), hand(c.first)), c.result == 2 ? 2 : 1 - c.result) << c.next << " against " << c.first;
    }
    Hand a = hand("Kd Kc Ks");
    EXPECT_EQ(CGameLogic().CompareCard(a.data(), a.data(), 2), CGameLogic::kEqual);
}

TEST(WrzjhHandCompare, IsNotAnOrder)
{
    // Each beats the next, and the last beats the first: no sorting or maximum may use it.
    const Hand twoThreeFive = hand("5d 3c 2h");
    const Hand trips = hand("2d 2c 2s");
    const Hand straightFlush = hand("Ah Kh Qh");
    // Two-three-five is strong against three of a kind only. Against the straight flush it counts
    // as a high card and loses, which closes the circle.
    EXPECT_EQ(compare(twoThreeFive, trips), CGameLogic::kFirstWins);
    EXPECT_EQ(compare(trips, straightFlush), CGameLogic::kFirstWins);
    EXPECT_EQ(compare(straightFlush, twoThreeFive), CGameLogic::kFirstWins);
}

TEST(WrzjhHandCompare, EveryPairOfHandClassesMatchesTheSecondReading)
{
    // One hand per class of equal hands (kind and key), then all their pairs both ways.
    std::map<std::pair<int, std::vector<int>>, Hand> classes;
    for (const Hand& h : wrzjhoracle::allHands()) {
        const wrzjhoracle::Judged j = wrzjhoracle::judge(h);
        // emplace leaves an existing entry alone, so the first hand in deck order stands for its
        // class.
        classes.emplace(std::make_pair(j.kind, j.key), h);
    }
    std::vector<Hand> probes;
    std::vector<wrzjhoracle::Judged> judged;
    for (const auto& [key, h] : classes) {
        probes.push_back(h);
        // Kept at the same index as its probe, so the pair loop does not have to judge the hands
        // again.
        judged.push_back(wrzjhoracle::judge(h));
    }
    // The classes come to 741. The lower bound guards against a grouping that collapsed and left
    // few pairs to test.
    ASSERT_GT(classes.size(), 400u);
    CGameLogic logic;
    for (std::size_t i = 0; i < probes.size(); ++i) {
        // k starts at 0 and not at i, so each pair is met in both orders and each class also meets
        // itself, which must be a tie.
        for (std::size_t k = 0; k < probes.size(); ++k) {
            const int expected = wrzjhoracle::compare(judged[i], judged[k]);
            const int got = logic.CompareCard(probes[i].data(), probes[k].data(), 3);
            if (got != expected) {
                // Stops at the first mismatch; a broken rule could otherwise report a great many
                // of the half million or so pairs.
                FAIL() << text(probes[i].data(), 3) << " against " << text(probes[k].data(), 3) << ": " << got
                       << ", expected " << expected;
            }
        }
    }
    // Random pairs of whole hands cover the suit patterns the probes left out (suits never decide);
    // neither hand moves.
    std::mt19937 random(28);
    const std::vector<Hand> hands = wrzjhoracle::allHands();
    // The upper bound is inclusive, hence size - 1. The generator has a fixed seed, so a failing
    // pair comes up again on the next run.
    std::uniform_int_distribution<std::size_t> pick(0, hands.size() - 1);
    for (int i = 0; i < 100000; ++i) {
        const Hand f = hands[pick(random)];
        const Hand n = hands[pick(random)];
        // CompareCard gets copies while f and n stay as drawn, so the checks below can show that
        // it did not sort its arguments in place.
        Hand fc = f;
        Hand nc = n;
        ASSERT_EQ(logic.CompareCard(fc.data(), nc.data(), 3), wrzjhoracle::compare(f, n))
            << text(f.data(), 3) << " against " << text(n.data(), 3);
        ASSERT_EQ(fc, f);
        ASSERT_EQ(nc, n);
    }
}

} // namespace
