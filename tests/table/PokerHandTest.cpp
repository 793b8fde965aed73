// The kit's five-card poker hands under both mahjong games' rules: what both read alike, and the
// two places where they differ (ties between straight flushes, a hand without table cards).

#include "table/PokerHand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Cards = std::vector<std::uint8_t>;

// Default rules on one side, both switches on for the other. The same cards go through both sets,
// so a difference in the result comes from the rules alone.
constexpr table::PokerRules kRedDragon{};
constexpr table::PokerRules kHuaShui{true, true};

// Colour 0-3 in the high nibble, value 1 (ace) to 13 in the low one.
constexpr std::uint8_t card(int colour, int value)
{
    // card(3, 13) is 61, or 0x3D. The sum is an int, so it has to be cast back to a byte.
    return static_cast<std::uint8_t>(colour * 16 + value);
}

// Sorts its own copy, so the case tables stay as written. Hands for getCardPokerType, compareCard
// and analyseCardData go through here first, because those calls are tested on sorted cards.
Cards sorted(Cards cards)
{
    table::sortCardList(cards.data(), static_cast<int>(cards.size()));
    return cards;
}

TEST(PokerHand, FiveSortedCardsHaveOneClass)
{
    struct Case {
        const char* name;
        Cards hand;
        int type;
    };
    // The straight is listed out of order, as 10, 1, 12, 13, 11, and is sorted before it is read.
    // The ace counts high: with 10 to 13 it makes a straight, with 2 to 5 only a high card.
    const Case cases[] = {
        {"ace-high straight flush", {card(1, 1), card(1, 13), card(1, 12), card(1, 11), card(1, 10)},
         table::WIN_TYPE_ROYAL_FLUSH},
        {"king-high straight flush", {card(2, 13), card(2, 12), card(2, 11), card(2, 10), card(2, 9)},
         table::WIN_TYPE_STRAIGHT_FLUSH},
        {"four", {card(0, 5), card(1, 5), card(2, 5), card(3, 5), card(0, 9)}, table::WIN_TYPE_FOUR_OF_A_KIND},
        {"full house", {card(0, 5), card(1, 5), card(2, 5), card(3, 9), card(0, 9)}, table::WIN_TYPE_FULL_HOUSE},
        {"flush", {card(3, 2), card(3, 7), card(3, 9), card(3, 11), card(3, 4)}, table::WIN_TYPE_FLUSH},
        {"straight", {card(0, 10), card(1, 1), card(2, 12), card(3, 13), card(0, 11)}, table::WIN_TYPE_STRAIGHT},
        {"three", {card(0, 5), card(1, 5), card(2, 5), card(3, 9), card(0, 8)}, table::WIN_TYPE_THREE_OF_A_KIND},
        {"two pairs", {card(0, 5), card(1, 5), card(2, 9), card(3, 9), card(0, 8)}, table::WIN_TYPE_TWO_PAIRS},
        {"pair", {card(0, 5), card(1, 5), card(2, 9), card(3, 2), card(0, 8)}, table::WIN_TYPE_ONE_PAIR},
        {"ace to five is no straight", {card(0, 1), card(1, 2), card(2, 3), card(3, 4), card(0, 5)},
         table::WIN_TYPE_HIGH_CARD},
    };
    for (const Case& c : cases) {
        const Cards hand = sorted(c.hand);
        EXPECT_EQ(table::getCardPokerType(hand.data(), 5), c.type) << c.name;
        // A class needs five cards: at count 4 even the case with four fives is a high card.
        EXPECT_EQ(table::getCardPokerType(hand.data(), 4), table::WIN_TYPE_HIGH_CARD) << c.name;
    }
}

TEST(PokerHand, EachGameBreaksTiesWithinAClassItsOwnWay)
{
    struct Case {
        const char* name;
        Cards a;
        Cards b;
        // What compareCard(a, b) must return under each rule set: 1 when a is better, -1 when b
        // is, 0 for a tie.
        int redDragon;
        int huaShui;
    };
    // The flushes share the 13 and are settled by 11 against 10. The two pairs share their 9s and
    // 4s, so the single 13 beats the 12. In the last row a straight up to 6 beats three aces,
    // although its cards are lower.
    const Case cases[] = {
        {"straight flushes: the red-dragon game ties them, Hua Shui ranks them",
         {card(2, 13), card(2, 12), card(2, 11), card(2, 10), card(2, 9)},
         {card(0, 12), card(0, 11), card(0, 10), card(0, 9), card(0, 8)}, 0, 1},
        {"two royal flushes tie in both", {card(1, 1), card(1, 13), card(1, 12), card(1, 11), card(1, 10)},
         {card(3, 1), card(3, 13), card(3, 12), card(3, 11), card(3, 10)}, 0, 0},
        {"flushes with one top card go by the next", {card(0, 13), card(0, 11), card(0, 8), card(0, 5), card(0, 3)},
         {card(1, 13), card(1, 10), card(1, 8), card(1, 5), card(1, 3)}, 1, 1},
        {"straights by their top card", {card(0, 10), card(1, 9), card(2, 8), card(3, 7), card(0, 6)},
         {card(1, 9), card(2, 8), card(3, 7), card(0, 6), card(1, 5)}, 1, 1},
        {"full houses by their three before their pair", {card(0, 3), card(1, 3), card(2, 3), card(0, 1), card(1, 1)},
         {card(0, 2), card(1, 2), card(2, 2), card(0, 13), card(1, 13)}, 1, 1},
        {"fours of one value by the kicker", {card(0, 7), card(1, 7), card(2, 7), card(3, 7), card(0, 2)},
         {card(0, 7), card(1, 7), card(2, 7), card(3, 7), card(0, 3)}, -1, -1},
        {"two pairs by the higher pair, then the lower, then the single",
         {card(0, 9), card(1, 9), card(2, 4), card(3, 4), card(0, 13)},
         {card(2, 9), card(3, 9), card(0, 4), card(1, 4), card(1, 12)}, 1, 1},
        {"colours never break a tie", {card(0, 1), card(0, 13), card(1, 12), card(2, 9), card(3, 4)},
         {card(1, 1), card(1, 13), card(2, 12), card(3, 9), card(0, 4)}, 0, 0},
        {"the class decides before any value", {card(0, 2), card(1, 3), card(2, 4), card(3, 5), card(0, 6)},
         {card(0, 1), card(1, 1), card(2, 1), card(0, 13), card(1, 12)}, 1, 1},
    };
    for (const Case& c : cases) {
        const Cards a = sorted(c.a);
        const Cards b = sorted(c.b);
        EXPECT_EQ(table::compareCard(a.data(), b.data(), 5, kRedDragon), c.redDragon) << c.name;
        // Swapping the hands must turn the sign, and a tie stays 0. This catches a comparison that
        // favours whichever hand comes first.
        EXPECT_EQ(table::compareCard(b.data(), a.data(), 5, kRedDragon), -c.redDragon) << c.name;
        EXPECT_EQ(table::compareCard(a.data(), b.data(), 5, kHuaShui), c.huaShui) << c.name;
        EXPECT_EQ(table::compareCard(b.data(), a.data(), 5, kHuaShui), -c.huaShui) << c.name;
    }
}

TEST(PokerHand, AHandWithoutTableCardsIsReadByEachGamesRule)
{
    struct Case {
        const char* name;
        Cards hand;
        int redDragon;
        int huaShui;
    };
    // The row of three cards parts the rules: the first two are both 8, so the red-dragon game
    // calls a pair, while Hua Shui gets three cards and calls a high card. With just two cards
    // both games see the pair.
    const Case cases[] = {
        {"a pair of two cards", {card(0, 8), card(2, 8)}, table::WIN_TYPE_ONE_PAIR, table::WIN_TYPE_ONE_PAIR},
        {"two odd cards", {card(0, 8), card(2, 9)}, table::WIN_TYPE_HIGH_CARD, table::WIN_TYPE_HIGH_CARD},
        // The red-dragon game looks at the first two cards only; Hua Shui searches the five.
        {"a flush of five hand cards", {card(1, 9), card(1, 5), card(1, 2), card(1, 12), card(1, 7)},
         table::WIN_TYPE_HIGH_CARD, table::WIN_TYPE_FLUSH},
        {"three hand cards", {card(0, 8), card(2, 8), card(3, 1)}, table::WIN_TYPE_ONE_PAIR,
         table::WIN_TYPE_HIGH_CARD},
    };
    for (const Case& c : cases) {
        const int count = static_cast<int>(c.hand.size());
        // The values 1 to 5 show whether a call wrote to out. The check stands between the two
        // calls because it holds for the red-dragon rules, while Hua Shui does search five hand
        // cards.
        std::uint8_t out[5] = {1, 2, 3, 4, 5};
        EXPECT_EQ(table::getCardPokerTypeByHandCardOrTableCard(c.hand.data(), count, nullptr, 0, out, kRedDragon),
                  c.redDragon)
            << c.name;
        EXPECT_EQ(out[0], 1) << c.name << ": nothing is searched, so nothing is written";
        EXPECT_EQ(table::getCardPokerTypeByHandCardOrTableCard(c.hand.data(), count, nullptr, 0, out, kHuaShui),
                  c.huaShui)
            << c.name;
    }
}

TEST(PokerHand, TheBestFiveUsesOnlyTheCardsGiven)
{
    // The table's fourth card would complete a royal flush; only three table cards are given.
    const std::uint8_t hand[2] = {card(1, 1), card(1, 13)};
    const std::uint8_t table[5] = {card(1, 12), card(1, 11), card(0, 2), card(1, 10), card(3, 7)};
    for (const table::PokerRules& rules : {kRedDragon, kHuaShui}) {
        std::uint8_t out[5] = {};
        // With three table cards the five are ace, 13, 12, 11 and a 2 of another colour, which is
        // no better than a high card. With all five given, the 10 completes the royal flush, and
        // it is written to out with the ace first.
        EXPECT_EQ(table::getCardPokerTypeByHandCardOrTableCard(hand, 2, table, 3, out, rules),
                  table::WIN_TYPE_HIGH_CARD);
        EXPECT_EQ(table::getCardPokerTypeByHandCardOrTableCard(hand, 2, table, 5, out, rules),
                  table::WIN_TYPE_ROYAL_FLUSH);
        EXPECT_EQ(Cards(out, out + 5), (Cards{card(1, 1), card(1, 13), card(1, 12), card(1, 11), card(1, 10)}));
        // More than seven in all, or a negative count: a high card, nothing read.
        EXPECT_EQ(table::getCardPokerTypeByHandCardOrTableCard(hand, 2, table, 6, out, rules),
                  table::WIN_TYPE_HIGH_CARD);
        // The total alone would not catch this: -1 + 5 is 4, well within seven, so the sign of the
        // hand count has to be checked too.
        EXPECT_EQ(table::getCardPokerTypeByHandCardOrTableCard(hand, -1, table, 5, out, rules),
                  table::WIN_TYPE_HIGH_CARD);
    }
}

TEST(PokerHand, SevenSortedCardsKeepEveryGroup)
{
    // Three pairs and a single: the record has room for all of them.
    const Cards cards = sorted({card(0, 9), card(1, 9), card(0, 4), card(1, 4), card(2, 13), card(3, 13), card(0, 2)});
    table::tagAnalyseResult groups;
    table::analyseCardData(cards.data(), 7, &groups);
    // The pairs are given as 9, 4, 13 and come back as 13, 9, 4, highest first. The single 2 is
    // counted apart from them.
    ASSERT_EQ(groups.cbDoubleCount, 3);
    EXPECT_EQ(groups.cbDoubleLogicVolue[0], 13);
    EXPECT_EQ(groups.cbDoubleLogicVolue[1], 9);
    EXPECT_EQ(groups.cbDoubleLogicVolue[2], 4);
    EXPECT_EQ(groups.cbSignedCount, 1);
    EXPECT_EQ(groups.cbSignedLogicVolue[0], 2);
}

} // namespace
