// The poker functions the game carries: classes of named hands, comparisons, the best five of
// up to seven cards held against every five of them, and the short amounts.
#include "hslzmj/PokerUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using Cards = std::vector<std::uint8_t>;

// Takes the cards by value, so sorting leaves the caller's hand alone. They are put in descending
// order before the class is asked for, so cases may list them in any order.
int classOf(Cards cards)
{
    hslzmj::sortCardList(cards.data(), static_cast<int>(cards.size()));
    return hslzmj::getCardPokerType(cards.data(), static_cast<int>(cards.size()));
}

// Both hands need at least five cards, as five are read from each. The answer is 1 when the first
// is stronger, -1 when the second is, and 0 for a tie.
int compare(Cards a, Cards b)
{
    return hslzmj::compareCardExtern(a.data(), b.data(), 5);
}

TEST(HslzmjPoker, CardValuesPutTheAceOnTop)
{
    // The high half of the byte is the suit and the low half the value, with 1 raised to 14: 0x21
    // is the ace of suit 2.
    EXPECT_EQ(hslzmj::getCardValue(0x21), 14);
    EXPECT_EQ(hslzmj::getCardType(0x21), 2);
    EXPECT_EQ(hslzmj::getCardValue(0x0D), 13);
    Cards cards = {0x02, 0x31, 0x1D, 0x0D, 0x25};
    hslzmj::sortCardList(cards.data(), 5);
    // Values fall 14, 13, 13, 5, 2; the two kings come out with 0x1D ahead of 0x0D.
    EXPECT_EQ(cards, (Cards{0x31, 0x1D, 0x0D, 0x25, 0x02}));
}

TEST(HslzmjPoker, NamedHandsHaveTheirClasses)
{
    struct Case {
        Cards cards;
        // Classes are powers of two and grow with strength, so the stronger of two is simply the
        // larger number.
        int type;
        const char* name;
    };
    // The ace counts only above the king: ace to five in one suit is a plain flush, 32, and in
    // mixed suits just a high card, 1.
    const Case cases[] = {
        {{0x01, 0x0D, 0x0C, 0x0B, 0x0A}, 512, "皇家同花顺"},
        {{0x1D, 0x1C, 0x1B, 0x1A, 0x19}, 256, "同花顺"},
        {{0x25, 0x24, 0x23, 0x22, 0x21}, 32, "同花"},
        {{0x01, 0x1D, 0x2C, 0x3B, 0x0A}, 16, "顺子"},
        {{0x05, 0x14, 0x23, 0x32, 0x01}, 1, "高牌"},
        {{0x07, 0x17, 0x27, 0x37, 0x02}, 128, "四条"},
        {{0x07, 0x17, 0x27, 0x32, 0x02}, 64, "葫芦"},
        {{0x07, 0x17, 0x27, 0x32, 0x03}, 8, "三条"},
        {{0x07, 0x17, 0x22, 0x32, 0x03}, 4, "双对"},
        {{0x07, 0x17, 0x22, 0x35, 0x03}, 2, "对子"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classOf(c.cards), c.type) << c.name;
        EXPECT_STREQ(hslzmj::getCardTypeString(c.type), c.name);
    }
    // A number that is no class gets the name of the high card.
    EXPECT_STREQ(hslzmj::getCardTypeString(3), "高牌");
    // Four sevens alone are not 128: with fewer than five cards the class stays 1.
    EXPECT_EQ(classOf({0x07, 0x17, 0x27, 0x37}), 1);
}

TEST(HslzmjPoker, EqualClassesAreToldApartByTheirCards)
{
    // Two flushes with the same top card differ in the next one.
    EXPECT_EQ(compare({0x0D, 0x0B, 0x08, 0x05, 0x03}, {0x1D, 0x1A, 0x18, 0x15, 0x13}), 1);
    // Equal sevens, then king and five alike, so the last card decides, 3 over 2.
    EXPECT_EQ(compare({0x07, 0x17, 0x2D, 0x35, 0x03}, {0x27, 0x37, 0x0D, 0x15, 0x02}), 1);
    // Same values in other suits are a tie; suits never break it.
    EXPECT_EQ(compare({0x07, 0x17, 0x02, 0x12, 0x09}, {0x27, 0x37, 0x22, 0x32, 0x09}), 0);
    // The three of a kind is compared before the pair, so sevens over twos beat sixes over kings.
    EXPECT_EQ(compare({0x07, 0x17, 0x27, 0x02, 0x12}, {0x06, 0x16, 0x26, 0x0D, 0x1D}), 1);
    EXPECT_EQ(compare({0x07, 0x17, 0x27, 0x37, 0x02}, {0x07, 0x17, 0x27, 0x37, 0x03}), -1);
    EXPECT_EQ(compare({0x0A, 0x19, 0x28, 0x37, 0x06}, {0x09, 0x18, 0x27, 0x36, 0x05}), 1);
    // The classes differ here, 512 against 256, so no single card has to be compared.
    EXPECT_EQ(compare({0x01, 0x0D, 0x0C, 0x0B, 0x0A}, {0x1D, 0x1C, 0x1B, 0x1A, 0x19}), 1);
    EXPECT_EQ(compare({0x08, 0x18, 0x28, 0x0D, 0x03}, {0x08, 0x18, 0x28, 0x0D, 0x02}), 1);
}

// Checks the fast choice against a plain search through every set of five. The fixed seed deals
// the same hands on each run, so a failure can be repeated.
TEST(HslzmjPoker, TheBestFiveOfSevenIsTheStrongestOfAllItsFives)
{
    std::mt19937 rng(7);
    std::vector<std::uint8_t> deck;
    for (int colour = 0; colour < 4; ++colour) {
        for (int value = 1; value <= 13; ++value) {
            // The shift binds before the or: colour 2 and value 1 give 0x21.
            deck.push_back(static_cast<std::uint8_t>(colour << 4 | value));
        }
    }
    for (int round = 0; round < 3000; ++round) {
        std::shuffle(deck.begin(), deck.end(), rng);
        // Cycles through 3, 4 and 5 table cards, so five, six and seven cards in all are covered.
        const int tableCount = 3 + round % 3;
        // Exactly as many cards as given, so that a read past them is caught.
        auto hand = std::make_unique<std::uint8_t[]>(2);
        auto table = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(tableCount));
        std::copy_n(deck.begin(), 2, hand.get());
        std::copy_n(deck.begin() + 2, tableCount, table.get());
        std::uint8_t out[5] = {};
        const int type = hslzmj::getCardPokerTypeByHandCardOrTableCard(hand.get(), 2, table.get(), tableCount, out);

        const int total = 2 + tableCount;
        int bestType = 0;
        // Each bit chooses one card and only masks with five bits count: 21 of the 128 for seven
        // cards, 6 for six, 1 for five.
        for (int mask = 0; mask < (1 << total); ++mask) {
            if (__builtin_popcount(static_cast<unsigned>(mask)) != 5) {
                continue;
            }
            Cards five;
            for (int i = 0; i < total; ++i) {
                if ((mask >> i) & 1) {
                    // The first two cards of the deck went to the hand and the next to the table,
                    // so index i covers both in one run.
                    five.push_back(deck[static_cast<std::size_t>(i)]);
                }
            }
            bestType = std::max(bestType, classOf(five));
        }
        EXPECT_EQ(type, bestType);
        // The returned five must themselves have the reported class, and the loop below requires
        // each of them to be among the cards dealt.
        EXPECT_EQ(classOf(Cards(out, out + 5)), type);
        for (std::uint8_t card : out) {
            EXPECT_NE(std::find(deck.begin(), deck.begin() + total, card), deck.begin() + total);
        }
    }
}

TEST(HslzmjPoker, AFlushAmongSevenBeatsAStraight)
{
    // Suit 0 holds 2, 3, 6, 7 and 11, a flush of 32, while 3 to 7 across the suits is a straight
    // of only 16.
    const std::uint8_t hand[] = {0x02, 0x07};
    const std::uint8_t table[] = {0x03, 0x14, 0x25, 0x06, 0x0B};
    std::uint8_t out[5] = {};
    EXPECT_EQ(hslzmj::getCardPokerTypeByHandCardOrTableCard(hand, 2, table, 5, out), 32);
    // Without table cards only a pair in hand counts; out is left alone.
    std::uint8_t untouched[5] = {9, 9, 9, 9, 9};
    const std::uint8_t pair[] = {0x05, 0x15};
    EXPECT_EQ(hslzmj::getCardPokerTypeByHandCardOrTableCard(pair, 2, table, 0, untouched), 2);
    EXPECT_EQ(untouched[0], 9);
    // Two table cards make four in all, too few for a five-card hand, and the answer is the lowest
    // class.
    EXPECT_EQ(hslzmj::getCardPokerTypeByHandCardOrTableCard(hand, 2, table, 2, out), 1);
}

TEST(HslzmjPoker, AmountsShortenWithTheirUnits)
{
    // At most four digits are kept and the rest cut, not rounded: 13579 is 1.3579万 and shows as
    // 1.357万. Zeros at the end of the fraction go, so 120000 is 12万. The unit changes at ten
    // thousand, a hundred million and a million million, and a negative amount gives "0000".
    const struct {
        long long amount;
        const char* text;
    } cases[] = {
        {9999, "9999"}, {13579, "1.357万"}, {120000, "12万"}, {98765432, "9876万"}, {100000000, "1亿"},
        {9876543210LL, "98.76亿"}, {-5, "0000"}, {1234567890123LL, "1.234万亿"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hslzmj::PokerUtil::numToShortString(c.amount), c.text) << c.amount;
    }
}

} // namespace
