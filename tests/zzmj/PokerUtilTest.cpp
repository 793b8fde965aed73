// Five-card poker hands and the short amount text, checked against hands whose class is known
// and against an independent search for the best five of seven.

#include "zzmj/PokerUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using zzmj::PokerCard;

// Suits 0-3 in the high nibble, rank 1 (ace) to 13 in the low one.
constexpr PokerCard card(int suit, int rank)
{
    // The suit fills the high nibble and the rank the low one: card(2, 9) is 2 * 16 + 9 = 41, or
    // 0x29. Ranks above 15 would spill into the suit.
    return static_cast<PokerCard>(suit * 16 + rank);
}

// Takes the hand by value, so the case tables stay as written. The tests give getCardPokerType
// sorted cards only, whereas compareCardExtern further down receives its hands unsorted.
std::vector<PokerCard> sorted(std::vector<PokerCard> hand)
{
    zzmj::sortCardList(hand.data(), static_cast<int>(hand.size()));
    return hand;
}

// A named hand, written in any order, with the class it must get. The name is printed on failure,
// since the type value alone would not say which hand went wrong.
struct TypeCase {
    const char* name;
    std::vector<PokerCard> hand;
    std::uint32_t type;
};

TEST(PokerHands, EachClassIsRecognised)
{
    const TypeCase cases[] = {
        {"royal flush", {card(1, 10), card(1, 1), card(1, 12), card(1, 13), card(1, 11)}, zzmj::WIN_TYPE_ROYAL_FLUSH},
        {"straight flush", {card(2, 9), card(2, 13), card(2, 12), card(2, 11), card(2, 10)}, zzmj::WIN_TYPE_STRAIGHT_FLUSH},
        {"four", {card(0, 5), card(1, 5), card(2, 5), card(3, 5), card(0, 9)}, zzmj::WIN_TYPE_FOUR},
        {"full house", {card(0, 5), card(1, 5), card(2, 5), card(3, 9), card(0, 9)}, zzmj::WIN_TYPE_FULL_HOUSE},
        {"flush", {card(3, 2), card(3, 7), card(3, 9), card(3, 11), card(3, 4)}, zzmj::WIN_TYPE_FLUSH},
        {"straight", {card(0, 10), card(1, 1), card(2, 12), card(3, 13), card(0, 11)}, zzmj::WIN_TYPE_STRAIGHT},
        {"three", {card(0, 5), card(1, 5), card(2, 5), card(3, 9), card(0, 8)}, zzmj::WIN_TYPE_THREE},
        {"two pairs", {card(0, 5), card(1, 5), card(2, 9), card(3, 9), card(0, 8)}, zzmj::WIN_TYPE_TWO_PAIRS},
        {"pair", {card(0, 5), card(1, 5), card(2, 9), card(3, 2), card(0, 8)}, zzmj::WIN_TYPE_ONE_PAIR},
        {"high card", {card(0, 5), card(1, 6), card(2, 9), card(3, 2), card(0, 8)}, zzmj::WIN_TYPE_HIGH_CARD},
        // The ace counts high only: ace to five is no straight.
        {"no wheel", {card(0, 1), card(1, 2), card(2, 3), card(3, 4), card(0, 5)}, zzmj::WIN_TYPE_HIGH_CARD},
    };
    for (const TypeCase& c : cases) {
        const std::vector<PokerCard> hand = sorted(c.hand);
        EXPECT_EQ(zzmj::getCardPokerType(hand.data(), 5), c.type) << c.name;
    }
    // Index 2 is the four-of-a-kind case. Its first four cards after sorting include at least
    // three fives, yet a count of 4 yields a high card, so the count is checked before any group
    // is looked for.
    const std::vector<PokerCard> four = sorted(cases[2].hand);
    EXPECT_EQ(zzmj::getCardPokerType(four.data(), 4), zzmj::WIN_TYPE_HIGH_CARD) << "only five cards make a hand";
    EXPECT_STREQ(zzmj::getCardTypeString(zzmj::WIN_TYPE_ROYAL_FLUSH), "皇家同花顺");
    EXPECT_STREQ(zzmj::getCardTypeString(zzmj::WIN_TYPE_FULL_HOUSE), "葫芦");
    // A type value that matches no class falls back to the text for a high card.
    EXPECT_STREQ(zzmj::getCardTypeString(12345), "高牌");
}

TEST(PokerHands, SortingIsByRankWithTheAceHighThenByByte)
{
    // The ace comes first although its rank number is 1. The two kings share a rank, so the larger
    // byte goes first: 0x2D of suit 2 before 0x1D of suit 1.
    EXPECT_EQ(sorted({card(0, 2), card(3, 1), card(1, 13), card(2, 13)}),
              (std::vector<PokerCard>{card(3, 1), card(2, 13), card(1, 13), card(0, 2)}));
}

// The order is 1 when the first hand wins, -1 when the second wins and 0 for a tie.
struct CompareCase {
    std::vector<PokerCard> a;
    std::vector<PokerCard> b;
    int order;
};

TEST(PokerHands, HandsCompareByClassThenGroupsThenKickers)
{
    // The first pair of hands fixes that groups come before kickers: the kings win although the
    // queens hold an ace. In the second the nines are equal and 4, 3, 2 loses to 5, 3, 2. In the
    // third the threes beat the twos although the other side has... a king pair against aces that
    // never gets compared.
    const CompareCase cases[] = {
        // Pair of kings over a pair of queens.
        {{card(0, 13), card(1, 13), card(0, 2), card(0, 3), card(0, 4)},
         {card(0, 12), card(1, 12), card(1, 1), card(1, 10), card(2, 9)}, 1},
        // Same pair: the kicker decides.
        {{card(0, 9), card(1, 9), card(0, 2), card(0, 3), card(0, 4)},
         {card(2, 9), card(3, 9), card(1, 2), card(1, 3), card(2, 5)}, -1},
        // Full houses compare their three first.
        {{card(0, 3), card(1, 3), card(2, 3), card(0, 1), card(1, 1)},
         {card(0, 2), card(1, 2), card(2, 2), card(0, 13), card(1, 13)}, 1},
        // Suits never break a tie.
        {{card(0, 1), card(0, 13), card(1, 12), card(2, 9), card(3, 4)},
         {card(1, 1), card(1, 13), card(2, 12), card(3, 9), card(0, 4)}, 0},
        // A flush beats a straight.
        {{card(3, 2), card(3, 7), card(3, 9), card(3, 11), card(3, 4)},
         {card(0, 10), card(1, 1), card(2, 12), card(3, 13), card(0, 11)}, 1},
    };
    for (const CompareCase& c : cases) {
        EXPECT_EQ(zzmj::compareCardExtern(c.a.data(), c.b.data(), 5), c.order);
        // Swapping the hands must flip the sign. This catches a comparison that favours its first
        // argument, and for the tie it demands 0 both ways.
        EXPECT_EQ(zzmj::compareCardExtern(c.b.data(), c.a.data(), 5), -c.order);
    }
}

// The best five by brute force over every ordered pick, independent of the searched one.
std::uint32_t bestClassByHand(const std::vector<PokerCard>& cards)
{
    // Taking the maximum works because the class values grow with the strength of the hand, so the
    // largest value is the best class.
    std::uint32_t best = 0;
    std::vector<bool> pick(cards.size(), false);
    // Five leading true marks form the last permutation in order, so stepping backwards with
    // prev_permutation visits every choice once, 21 of them for seven cards. The fill needs at
    // least five cards.
    std::fill(pick.begin(), pick.begin() + 5, true);
    do {
        std::vector<PokerCard> five;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (pick[i]) {
                five.push_back(cards[i]);
            }
        }
        five = sorted(five);
        best = std::max(best, zzmj::getCardPokerType(five.data(), 5));
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return best;
}

TEST(PokerHands, TheBestFiveOfHandAndTableAreFound)
{
    const std::vector<PokerCard> hand = {card(1, 1), card(1, 13)};
    const std::vector<PokerCard> table = {card(1, 12), card(0, 2), card(1, 11), card(3, 7), card(1, 10)};
    PokerCard best[5] = {};
    EXPECT_EQ(zzmj::getCardPokerTypeByHandCardOrTableCard(hand.data(), 2, table.data(), 5, best),
              zzmj::WIN_TYPE_ROYAL_FLUSH);
    // The five come back sorted with the ace first, and they mix both hand cards with three from
    // the table. The two and the seven are left out.
    EXPECT_EQ(std::vector<PokerCard>(best, best + 5),
              (std::vector<PokerCard>{card(1, 1), card(1, 13), card(1, 12), card(1, 11), card(1, 10)}));

    // Many seven-card deals against the independent search.
    unsigned state = 12345;
    // The starting state is fixed, so every run checks the same 300 deals and a failing deal
    // number can be reproduced.
    for (int deal = 0; deal < 300; ++deal) {
        std::vector<PokerCard> cards;
        while (cards.size() < 7) {
            // A linear congruential step. The unsigned product wraps modulo 2 to the 32nd, which
            // is defined behaviour. The low bits of such a generator repeat quickly, so the suit
            // and the rank are taken from higher ones.
            state = state * 1103515245u + 12345u;
            const PokerCard c = card(static_cast<int>((state >> 8) % 4), static_cast<int>((state >> 12) % 13) + 1);
            // A card that was already dealt is drawn again, because a repeated card could build
            // groups that no real deck allows.
            if (std::find(cards.begin(), cards.end(), c) == cards.end()) {
                cards.push_back(c);
            }
        }
        PokerCard out[5] = {};
        // Only the class is compared, not the five cards, since different picks from the same
        // seven can reach the same class. The first two cards act as the hand and the other five
        // as the table.
        EXPECT_EQ(zzmj::getCardPokerTypeByHandCardOrTableCard(cards.data(), 2, cards.data() + 2, 5, out),
                  bestClassByHand(cards))
            << deal;
    }
}

TEST(PokerHands, TwoCardsAloneAndOtherTotalsStayInsideWhatWasGiven)
{
    const PokerCard pair[2] = {card(0, 8), card(2, 8)};
    const PokerCard odd[2] = {card(0, 8), card(2, 9)};
    // The values 1 to 5 are markers: if the output were written, best[0] would no longer be 1.
    PokerCard best[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(zzmj::getCardPokerTypeByHandCardOrTableCard(pair, 2, nullptr, 0, best), zzmj::WIN_TYPE_ONE_PAIR);
    EXPECT_EQ(zzmj::getCardPokerTypeByHandCardOrTableCard(odd, 2, nullptr, 0, best), zzmj::WIN_TYPE_HIGH_CARD);
    EXPECT_EQ(best[0], 1) << "the best five are written only by the search";
    // Eight cards in all, negative counts: a high card, nothing read or written.
    const PokerCard eight[8] = {};
    EXPECT_EQ(zzmj::getCardPokerTypeByHandCardOrTableCard(eight, 3, eight, 5, best), zzmj::WIN_TYPE_HIGH_CARD);
    // The counts -1 and 6 add up to 5, a total that looks like a full hand. Checking the sum alone
    // would let the negative count through, so each count has to be checked too.
    EXPECT_EQ(zzmj::getCardPokerTypeByHandCardOrTableCard(eight, -1, eight, 6, best), zzmj::WIN_TYPE_HIGH_CARD);
    EXPECT_EQ(best[0], 1);
}

TEST(PokerAmounts, ShortTextsKeepFourDigitsWithTheirUnit)
{
    // Digits are cut, not rounded: 1234567890123 is 1.2345... of its unit and shows 1.234, where
    // rounding would give 1.235. Trailing zeros go, so 120000000 becomes 1.2 with its unit. A
    // negative amount gives four zeros, while zero itself gives one.
    const std::pair<std::int64_t, const char*> cases[] = {
        {-5, "0000"},          {0, "0"},           {9999, "9999"},           {12345, "1.234万"},
        {12000000, "1200万"},  {120000000, "1.2亿"}, {100000000, "1亿"}, {1234567890123LL, "1.234万亿"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(zzmj::PokerUtil::numToShortString(amount), text) << amount;
    }
}

} // namespace
