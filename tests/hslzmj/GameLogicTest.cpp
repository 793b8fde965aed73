// The tile analysis: named hands from the rules, every hand of one suit and random full hands
// held against the second reading in TileOracle.h, for the split, the win test, the ready-hand
// test and the kong search.
#include "hslzmj/GameLogic.h"

#include "TileOracle.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using hslzmj::CGameLogic;
using hslzmj::CMD_WeaveItem;
using hslzmj::tagAnalyseItem;
using hslzmj::tagChiHuResult;
using hslzmj::tagGangCardResult;
using hslzmjoracle::Counts;
using hslzmjoracle::countsOf;

namespace {

// Only the kind and the centre tile vary between tests. The other three fields get the same fixed
// values each time, so no test here can turn on them.
CMD_WeaveItem weave(std::uint8_t kind, std::uint8_t centre)
{
    return CMD_WeaveItem{kind, centre, 1, 0, 0};
}

// hslzmjoracle::winKind takes the kinds of the laid-down melds and not their tiles, so the weaves
// are reduced to this list before each call.
std::vector<std::uint8_t> kindsOf(const std::vector<CMD_WeaveItem>& weaves)
{
    std::vector<std::uint8_t> kinds;
    for (const CMD_WeaveItem& w : weaves) {
        kinds.push_back(w.cbWeaveKind);
    }
    return kinds;
}

// Spells a hand out for failure messages as hex tile bytes in index order, a tile held three times
// appearing three times: counts of 2 at index 0 and 1 at index 31 give "01 01 35 ".
std::string describe(const Counts& c)
{
    std::string text;
    for (std::size_t i = 0; i < c.size(); ++i) {
        for (int k = 0; k < c[i]; ++k) {
            char buf[8];
            std::snprintf(buf, sizeof(buf), "%02x ", hslzmjoracle::tileOf(static_cast<int>(i)));
            text += buf;
        }
    }
    return text;
}

// Compares the raw bytes of the whole items, so the order of the readings and the contents of
// unused meld slots must match as well. The empty case is split off because data() of an empty
// vector may be null, which memcmp must not be given.
bool sameReadings(const std::vector<tagAnalyseItem>& a, const std::vector<tagAnalyseItem>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(tagAnalyseItem)) == 0);
}

// The win test on a whole hand: its highest tile as the tile under test.
std::uint32_t kindByLibrary(CGameLogic& logic, Counts hand, const std::vector<CMD_WeaveItem>& weaves, tagChiHuResult& result)
{
    // The library wants the hand without the tile under test, so one copy of the highest tile is
    // taken out and passed separately. For 01 01 01 05 05 the search stops at index 4, its count
    // drops from 2 to 1, and 0x05 is handed over as the winning tile. The hand is a by-value copy,
    // so the caller's counts are unchanged.
    int top = 33;
    while (top >= 0 && hand[static_cast<std::size_t>(top)] == 0) {
        --top;
    }
    // An empty hand has no tile to test. It counts as no win, and result is left as the caller set
    // it.
    if (top < 0) {
        return 0;
    }
    --hand[static_cast<std::size_t>(top)];
    const std::uint8_t answer = logic.AnalyseChiHuCard(hand.data(), weaves.data(), static_cast<std::uint8_t>(weaves.size()),
                                                       hslzmjoracle::tileOf(top), 0, result);
    // The return code and the kind bits must agree on each call: a win with no kind, or a kind
    // without a win, fails here whatever hand is being tried.
    EXPECT_EQ(answer == hslzmj::WIK_CHI_HU, result.dwChiHuKind != 0);
    return result.dwChiHuKind;
}

// Brute-force ready test: the hand still includes the tile to be thrown away, so each held tile is
// taken out in turn and each of the 34 tiles is put in its place. One winning swap is enough. A
// hand that is already complete also counts as ready, since the draw may be the very tile
// discarded.
bool readyByOracle(Counts hand, const std::vector<CMD_WeaveItem>& weaves)
{
    const std::vector<std::uint8_t> kinds = kindsOf(weaves);
    for (std::size_t out = 0; out < 34; ++out) {
        if (hand[out] == 0) {
            continue;
        }
        --hand[out];
        for (std::size_t in = 0; in < 34; ++in) {
            ++hand[in];
            const bool wins = hslzmjoracle::winKind(hand, kinds) != 0;
            // Undone before the result is looked at, so the next draw starts from the hand less
            // its discard alone.
            --hand[in];
            if (wins) {
                return true;
            }
        }
        ++hand[out];
    }
    return false;
}

// ---- conversions and small operations ----

TEST(HslzmjTileLogic, TileBytesAndIndicesConvertBothWaysAndBytesThatAreNoTileMapToZero)
{
    // The index is the high digit times nine plus the low digit minus one: 0x35 gives 3 * 9 + 5 -
    // 1 = 31.
    EXPECT_EQ(CGameLogic::SwitchToCardIndex(0x35), 31);
    EXPECT_EQ(CGameLogic::SwitchToCardData(31), 0x35);
    for (int i = 0; i < hslzmj::MAX_INDEX; ++i) {
        const std::uint8_t tile = CGameLogic::SwitchToCardData(static_cast<std::uint8_t>(i));
        EXPECT_TRUE(CGameLogic::IsValidCard(tile)) << i;
        EXPECT_EQ(CGameLogic::SwitchToCardIndex(tile), i);
    }
    int valid = 0;
    for (int b = 0; b < 256; ++b) {
        valid += CGameLogic::IsValidCard(static_cast<std::uint8_t>(b)) ? 1 : 0;
    }
    // Three suits of nine and seven honours: 27 + 7 = 34.
    EXPECT_EQ(valid, 34);
    // Zero is also the index of the real tile 0x01, so the result of SwitchToCardIndex cannot tell
    // a bad byte from that tile; IsValidCard has to be asked for that.
    for (std::uint8_t bad : {0x00, 0x0A, 0x10, 0x1A, 0x2F, 0x30, 0x38, 0x39, 0x41, 0xFF}) {
        EXPECT_FALSE(CGameLogic::IsValidCard(bad)) << int(bad);
        EXPECT_EQ(CGameLogic::SwitchToCardIndex(bad), 0) << int(bad);
    }

    const std::uint8_t tiles[] = {0x35, 0x01, 0x29, 0x01, 0x11};
    std::uint8_t counts[hslzmj::MAX_INDEX];
    // Filled with a non-zero value so that the conversion has to clear the counts itself; any
    // leftover 7 would spoil the total of 5 below.
    std::memset(counts, 7, sizeof(counts));
    EXPECT_EQ(CGameLogic::SwitchToCardIndex(tiles, 5, counts), 5);
    EXPECT_EQ(CGameLogic::GetCardCount(counts), 5);
    std::uint8_t back[14] = {};
    ASSERT_EQ(CGameLogic::SwitchToCardData(counts, back), 5);
    // Going through counts loses the original order: the tiles come back ascending by index, with
    // duplicates kept.
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 5), (std::vector<std::uint8_t>{0x01, 0x01, 0x11, 0x29, 0x35}));

    EXPECT_FALSE(CGameLogic::getInstance()->IsMagicCard(0x35));
    EXPECT_EQ(CGameLogic::getInstance(), CGameLogic::getInstance());
}

// The centre tile comes first in the output and the others follow, so a chow is not in ascending
// order for WIK_CENTER and WIK_RIGHT: around 0x15 they give 15 14 16 and 15 14 13.
TEST(HslzmjTileLogic, MeldsExpandToTheirTilesAndUnknownKindsToNone)
{
    struct Case {
        std::uint8_t kind;
        std::vector<std::uint8_t> tiles;
    };
    const Case cases[] = {
        {hslzmj::WIK_LEFT, {0x15, 0x16, 0x17}}, {hslzmj::WIK_CENTER, {0x15, 0x14, 0x16}},
        {hslzmj::WIK_RIGHT, {0x15, 0x14, 0x13}}, {hslzmj::WIK_PENG, {0x15, 0x15, 0x15}},
        {hslzmj::WIK_GANG, {0x15, 0x15, 0x15, 0x15}}, {hslzmj::WIK_LISTEN, {}},
        {hslzmj::WIK_CHI_HU, {}}, {0x03, {}},
    };
    for (const Case& c : cases) {
        // The 0xEE filler shows whether the slot just after the meld was touched. A four-tile kong
        // fills the array, which is why the check below is skipped when n is 4.
        std::uint8_t out[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        const std::uint8_t n = CGameLogic::GetWeaveCard(c.kind, 0x15, out);
        EXPECT_EQ(std::vector<std::uint8_t>(out, out + n), c.tiles) << int(c.kind);
        if (n < 4) {
            EXPECT_EQ(out[n], 0xEE) << "wrote past the meld";
        }
    }
}

// Fifteen tiles are more than a hand can hold, so the call must fail and leave the array as it
// was. With a count of 14 the last element lies outside the sort and keeps its 0x04, and a count
// of zero succeeds with nothing to do.
TEST(HslzmjTileLogic, SortingOrdersUpToFourteenTilesAndRefusesMore)
{
    std::uint8_t tiles[15] = {0x35, 0x01, 0x29, 0x01, 0x11, 0x09, 0x31, 0x21, 0x05, 0x15, 0x25, 0x33, 0x02, 0x03, 0x04};
    std::uint8_t before[15];
    std::memcpy(before, tiles, sizeof(tiles));
    EXPECT_FALSE(CGameLogic::SortCardList(tiles, 15));
    EXPECT_EQ(std::memcmp(tiles, before, sizeof(tiles)), 0);
    ASSERT_TRUE(CGameLogic::SortCardList(tiles, 14));
    EXPECT_TRUE(std::is_sorted(tiles, tiles + 14));
    EXPECT_EQ(tiles[14], 0x04);
    EXPECT_TRUE(CGameLogic::SortCardList(tiles, 0));
}

// The one-suit test covers the hand and the laid-down melds together, so a pong of 0x29 spoils a
// hand of 0x1_ tiles. Honours pass as a suit of their own here. The nine-in-a-row test tolerates
// extra tiles, but a nine of another suit does not fill the gap.
TEST(HslzmjTileLogic, OneSuitAndTheNineInARowLookAtTheirOwnTiles)
{
    const Counts oneSuit = countsOf({0x11, 0x12, 0x13, 0x15, 0x15});
    const std::vector<CMD_WeaveItem> sameSuit = {weave(hslzmj::WIK_PENG, 0x19)};
    const std::vector<CMD_WeaveItem> otherSuit = {weave(hslzmj::WIK_PENG, 0x29)};
    EXPECT_TRUE(CGameLogic::IsQingYiSe(oneSuit.data(), nullptr, 0));
    EXPECT_TRUE(CGameLogic::IsQingYiSe(oneSuit.data(), sameSuit.data(), 1));
    EXPECT_FALSE(CGameLogic::IsQingYiSe(oneSuit.data(), otherSuit.data(), 1));
    EXPECT_FALSE(CGameLogic::IsQingYiSe(countsOf({0x11, 0x21}).data(), nullptr, 0));
    EXPECT_TRUE(CGameLogic::IsQingYiSe(countsOf({0x31, 0x37}).data(), nullptr, 0));

    EXPECT_TRUE(CGameLogic::isYiTiaoLong(countsOf({0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x01}).data(), nullptr, 0));
    EXPECT_FALSE(CGameLogic::isYiTiaoLong(countsOf({0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x19}).data(), nullptr, 0));
}

// ---- the split and the win test on named hands ----

TEST(HslzmjTileLogic, FourAndFifteenTilesAreRefusedAtOnce)
{
    // A hand that can be split holds a pair plus groups of three, so its size is 2, 5, 8, 11 or
    // 14. Four tiles do not fit that pattern, fifteen exceed it, and neither may leave a reading
    // behind.
    CGameLogic logic;
    std::vector<tagAnalyseItem> readings;
    EXPECT_FALSE(logic.AnalyseCard(countsOf({0x11, 0x11, 0x12, 0x12}).data(), nullptr, 0, readings));
    EXPECT_FALSE(logic.AnalyseCard(countsOf({0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x03, 0x03, 0x03, 0x04, 0x04, 0x04, 0x05, 0x05, 0x05})
                                       .data(),
                                   nullptr, 0, readings));
    EXPECT_TRUE(readings.empty());
}

// Eleven tiles without melds make three groups and a pair. The 01 02 03 block reads either as
// three pongs or as the same chow three times, and the pongs must come first because the
// comparison with the oracle depends on order.
TEST(HslzmjTileLogic, PongsAndChowsOfTheSameTilesAreTwoReadingsInCandidateOrder)
{
    CGameLogic logic;
    const Counts hand = countsOf({0x01, 0x01, 0x01, 0x02, 0x02, 0x02, 0x03, 0x03, 0x03, 0x05, 0x05});
    std::vector<tagAnalyseItem> readings;
    ASSERT_TRUE(logic.AnalyseCard(hand.data(), nullptr, 0, readings));
    ASSERT_EQ(readings.size(), 2u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(readings[0].cbWeaveKind[k], hslzmj::WIK_PENG);
        EXPECT_EQ(readings[0].cbCenterCard[k], 0x01 + k);
        EXPECT_EQ(readings[1].cbWeaveKind[k], hslzmj::WIK_LEFT);
        EXPECT_EQ(readings[1].cbCenterCard[k], 0x01);
    }
    EXPECT_EQ(readings[0].cbCardEye, 0x05);
    EXPECT_EQ(readings[1].cbCardEye, 0x05);
    // Three groups were found, so the fourth slot has to stay zero.
    EXPECT_EQ(readings[0].cbWeaveKind[3], 0);

    Counts less = hand;
    // Index 4 is 0x05. One of the pair is removed because AnalyseChiHuCard adds the tile under
    // test itself.
    --less[4];
    tagChiHuResult result{};
    ASSERT_EQ(logic.AnalyseChiHuCard(less.data(), nullptr, 0, 0x05, 0, result), hslzmj::WIK_CHI_HU);
    EXPECT_EQ(result.dwChiHuKind, 0x10000u | 0x2u);
    EXPECT_EQ(result.dwWinTimes, 2u);
}

TEST(HslzmjTileLogic, ALoneTileWithFourMeldsWinsOnItsPairWithTheFourMeldRight)
{
    CGameLogic logic;
    const std::vector<CMD_WeaveItem> weaves = {weave(hslzmj::WIK_PENG, 0x01), weave(hslzmj::WIK_LEFT, 0x23),
                                               weave(hslzmj::WIK_GANG, 0x33), weave(hslzmj::WIK_PENG, 0x29)};
    tagChiHuResult result{};
    ASSERT_EQ(logic.AnalyseChiHuCard(countsOf({0x11}).data(), weaves.data(), 4, 0x11, 0x4, result), hslzmj::WIK_CHI_HU);
    EXPECT_EQ(result.dwChiHuKind, 0x1u);
    // The right passed in, 0x4, is kept, and 0x1000 is added for the four melds.
    EXPECT_EQ(result.dwChiHuRight, 0x1004u);
    EXPECT_EQ(result.dwWinTimes, 2u);

    std::vector<tagAnalyseItem> readings;
    // Unlike the win test, the split takes the complete hand, so both tiles of the pair are in the
    // counts.
    ASSERT_TRUE(logic.AnalyseCard(countsOf({0x11, 0x11}).data(), weaves.data(), 4, readings));
    ASSERT_EQ(readings.size(), 1u);
    EXPECT_EQ(readings[0].cbCardEye, 0x11);
    EXPECT_EQ(readings[0].cbWeaveKind[2], hslzmj::WIK_GANG);
    EXPECT_EQ(readings[0].cbCenterCard[3], 0x29);
    // With no meld left to find, the laid-down melds are named but not spelled out.
    EXPECT_EQ(readings[0].cbCardData[0][0], 0);
}

// The two tiles do form a pair, as in the test before, but there are no four melds beside it. A
// refusal must also leave the kind and the win times at zero.
TEST(HslzmjTileLogic, ABarePairWithoutMeldsIsNoWin)
{
    CGameLogic logic;
    tagChiHuResult result{};
    EXPECT_EQ(logic.AnalyseChiHuCard(countsOf({0x11}).data(), nullptr, 0, 0x11, 0, result), hslzmj::WIK_NULL);
    EXPECT_EQ(result.dwChiHuKind, 0u);
    EXPECT_EQ(result.dwWinTimes, 0u);
}

TEST(HslzmjTileLogic, SevenPairsAndThirteenOrphansWinWithoutAnyMeldReading)
{
    CGameLogic logic;
    tagChiHuResult result{};
    // Four fives count as two pairs; no split into melds exists.
    const Counts pairs = countsOf({0x01, 0x01, 0x05, 0x05, 0x05, 0x05, 0x19, 0x19, 0x23, 0x23, 0x31, 0x31, 0x37});
    // The hand holds thirteen tiles and 0x37 is the fourteenth: pairs of 01, 05, 05, 19, 23, 31
    // and 37.
    ASSERT_EQ(logic.AnalyseChiHuCard(pairs.data(), nullptr, 0, 0x37, 0, result), hslzmj::WIK_CHI_HU);
    EXPECT_EQ(result.dwChiHuKind, 0x20000u);
    EXPECT_EQ(result.dwWinTimes, 2u);

    const Counts orphans = countsOf({0x01, 0x09, 0x11, 0x19, 0x21, 0x29, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37});
    // One of each orphan is held, so the tested 0x35 becomes the pair. The result still carries
    // the seven-pairs win, so the exact comparison below also shows that the call replaces the old
    // kind.
    ASSERT_EQ(logic.AnalyseChiHuCard(orphans.data(), nullptr, 0, 0x35, 0, result), hslzmj::WIK_CHI_HU);
    EXPECT_EQ(result.dwChiHuKind, 0x40000u);
    EXPECT_EQ(result.dwWinTimes, 2u);

    // Neither counts with a meld laid down, nor with fewer than fourteen tiles in hand.
    const std::vector<CMD_WeaveItem> one = {weave(hslzmj::WIK_PENG, 0x27)};
    const Counts fewPairs = countsOf({0x01, 0x01, 0x05, 0x05, 0x19, 0x19, 0x23, 0x23, 0x31, 0x31});
    EXPECT_EQ(logic.AnalyseChiHuCard(fewPairs.data(), one.data(), 1, 0x01, 0, result), hslzmj::WIK_NULL);
    EXPECT_EQ(logic.AnalyseChiHuCard(countsOf({0x05}).data(), nullptr, 0, 0x05, 0, result), hslzmj::WIK_NULL);
}

TEST(HslzmjTileLogic, BytesThatAreNoTileWinNothing)
{
    CGameLogic logic;
    tagChiHuResult result{};
    // 0x01 would win; 0x0A and 0x38 are no tile and must not be read as 0x01.
    const Counts hand = countsOf({0x01, 0x02, 0x03, 0x01});
    // With the tested tile the hand is 01 01 01 02 03: a pair of ones and the chow 01 02 03. The
    // bad bytes that follow would win too if they were taken for index 0.
    EXPECT_EQ(logic.AnalyseChiHuCard(hand.data(), nullptr, 0, 0x01, 0, result), hslzmj::WIK_CHI_HU);
    for (std::uint8_t bad : {0x00, 0x0A, 0x38, 0x40, 0xFF}) {
        EXPECT_EQ(logic.AnalyseChiHuCard(hand.data(), nullptr, 0, bad, 0, result), hslzmj::WIK_NULL) << int(bad);
        // The previous win left a kind in result, so a refusal must clear it as well as return
        // WIK_NULL.
        EXPECT_EQ(result.dwChiHuKind, 0u);
    }
    const std::vector<CMD_WeaveItem> badMeld = {weave(hslzmj::WIK_PENG, 0x3A)};
    EXPECT_EQ(logic.AnalyseChiHuCard(hand.data(), badMeld.data(), 1, 0x01, 0, result), hslzmj::WIK_NULL);
    // The vector holds a single meld while the count says five, so this case relies on the call
    // giving up before it reads a second one.
    EXPECT_EQ(logic.AnalyseChiHuCard(hand.data(), badMeld.data(), 5, 0x01, 0, result), hslzmj::WIK_NULL);
}

TEST(HslzmjTileLogic, AReadingNeedsNoMoreThanFourMeldSlots)
{
    CGameLogic logic;
    const Counts fourteen = countsOf({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x11, 0x11, 0x15, 0x15});
    std::vector<tagAnalyseItem> readings;
    EXPECT_TRUE(logic.AnalyseCard(fourteen.data(), nullptr, 0, readings));
    readings.clear();
    const std::vector<CMD_WeaveItem> one = {weave(hslzmj::WIK_PENG, 0x27)};
    // Fourteen tiles need four groups and the laid-down pong would be a fifth, one more than a
    // reading has slots for.
    EXPECT_FALSE(logic.AnalyseCard(fourteen.data(), one.data(), 1, readings));
}

TEST(HslzmjTileLogic, TheReadyHandTestTriesEveryTile)
{
    CGameLogic logic;
    struct Case {
        std::vector<std::uint8_t> tiles;
        bool ready;
    };
    // Each hand has fourteen tiles and still includes the discard. In the first, throwing 0x37
    // leaves 01 02 waiting for 0x03, with 0x33 as the pair. In the last, throwing 0x15 leaves
    // twelve different orphans with 0x01 doubled, and 0x29 completes them.
    const Case cases[] = {
        // Waiting on the 3 only (1 2 _ with the rest complete), and on the 1 and 4 or on the 2.
        {{0x01, 0x02, 0x15, 0x16, 0x17, 0x21, 0x21, 0x21, 0x31, 0x31, 0x31, 0x33, 0x33, 0x37}, true},
        {{0x11, 0x13, 0x05, 0x06, 0x07, 0x22, 0x22, 0x22, 0x31, 0x31, 0x31, 0x33, 0x33, 0x37}, true},
        {{0x01, 0x04, 0x07, 0x11, 0x14, 0x17, 0x21, 0x24, 0x27, 0x31, 0x32, 0x33, 0x34, 0x36}, false},
        // Thirteen orphans waiting on the nine of the third suit, which no held tile is near.
        {{0x01, 0x09, 0x11, 0x19, 0x21, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x01, 0x15}, true},
    };
    for (const Case& c : cases) {
        const Counts hand = countsOf(c.tiles);
        EXPECT_EQ(logic.AnalyseTingCard(hand.data(), nullptr, 0, 0) == hslzmj::WIK_LISTEN, c.ready) << describe(hand);
        // The oracle is held to the same hand-written answers, so the larger comparisons further
        // down do not rest on an unchecked reference.
        EXPECT_EQ(readyByOracle(hand, {}), c.ready) << describe(hand);
    }
}

// ---- every hand of one suit ----

struct SuitRun {
    int size;
    std::vector<CMD_WeaveItem> weaves;
};

// Every count vector of the nine tiles of one suit, at most four of each, with `size` tiles.
template <typename Visit>
void everyOneSuitHand(int size, Visit visit)
{
    // One Counts object is reused for all hands and passed to visit by reference, so a visitor
    // that wants to keep a hand must copy it. Only indices 9 to 17, the tiles 0x11 to 0x19, are
    // ever filled.
    Counts c{};
    std::array<int, 9> v{};
    // The lambda receives itself as a parameter because a lambda cannot call itself by its own
    // name. Each level fixes the count of one tile and hands the remaining number on.
    const auto rec = [&](auto&& self, int pos, int left) -> void {
        // The ninth tile has no choice left: it takes whatever remains, and the branch is dropped
        // if that is more than four. This makes each hand have exactly size tiles and come up
        // once.
        if (pos == 8) {
            if (left > 4) {
                return;
            }
            v[8] = left;
            // All nine counts are rewritten for each hand, so nothing of the previous one survives
            // in c.
            for (int i = 0; i < 9; ++i) {
                c[static_cast<std::size_t>(9 + i)] = static_cast<std::uint8_t>(v[static_cast<std::size_t>(i)]);
            }
            visit(c);
            return;
        }
        for (int k = 0; k <= 4 && k <= left; ++k) {
            v[static_cast<std::size_t>(pos)] = k;
            self(self, pos + 1, left - k);
        }
    };
    rec(rec, 0, size);
}

class HslzmjOneSuit : public ::testing::TestWithParam<int> {};

TEST_P(HslzmjOneSuit, EveryHandSplitsAndWinsAsTheSecondReadingSays)
{
    const int size = GetParam();
    // The melds laid down fill what the hand leaves of fourteen tiles, of every kind.
    const std::vector<CMD_WeaveItem> all = {weave(hslzmj::WIK_PENG, 0x31), weave(hslzmj::WIK_LEFT, 0x21),
                                            weave(hslzmj::WIK_GANG, 0x33), weave(hslzmj::WIK_CENTER, 0x02)};
    // Each laid-down meld stands for three tiles: a hand of 5 gets (14 - 5) / 3 = 3 melds, a hand
    // of 14 gets none. The melds lie outside the suit being enumerated.
    const std::vector<CMD_WeaveItem> weaves(all.begin(), all.begin() + (14 - size) / 3);
    const std::vector<std::uint8_t> kinds = kindsOf(weaves);
    CGameLogic logic;
    int hands = 0;
    int wins = 0;
    std::vector<tagAnalyseItem> got;
    everyOneSuitHand(size, [&](const Counts& hand) {
        ++hands;
        // Emptied for each hand so that earlier readings cannot enter the comparison.
        got.clear();
        const bool any = logic.AnalyseCard(hand.data(), weaves.data(), static_cast<std::uint8_t>(weaves.size()), got);
        const std::vector<tagAnalyseItem> want = hslzmjoracle::readings(hand, weaves);
        EXPECT_EQ(any, !want.empty()) << describe(hand);
        if (!sameReadings(got, want)) {
            ADD_FAILURE() << "readings differ for " << describe(hand) << ": " << got.size() << " vs " << want.size();
        }
        tagChiHuResult result{};
        const std::uint32_t kind = kindByLibrary(logic, hand, weaves, result);
        const std::uint32_t expected = hslzmjoracle::winKind(hand, kinds);
        EXPECT_EQ(kind, expected) << describe(hand);
        wins += kind != 0 ? 1 : 0;
    });
    // These two checks keep the test from passing emptily, with no hand visited or with both sides
    // agreeing that nothing wins.
    EXPECT_GT(hands, 0);
    EXPECT_GT(wins, 0);
}

// The sizes up to fourteen that are a pair plus whole groups of three.
INSTANTIATE_TEST_SUITE_P(Sizes, HslzmjOneSuit, ::testing::Values(2, 5, 8, 11, 14));

TEST(HslzmjTileLogic, EveryOneSuitHandOfFiveAndEightIsReadyAsTheSecondReadingSays)
{
    CGameLogic logic;
    for (int size : {5, 8}) {
        // Three pongs go with five tiles and two with eight, filling up to fourteen. The hand
        // includes the tile to be discarded, as AnalyseTingCard and readyByOracle both expect.
        const std::vector<CMD_WeaveItem> weaves(static_cast<std::size_t>((14 - size) / 3), weave(hslzmj::WIK_PENG, 0x34));
        everyOneSuitHand(size, [&](const Counts& hand) {
            const bool ready = logic.AnalyseTingCard(hand.data(), weaves.data(), static_cast<std::uint8_t>(weaves.size()), 0) ==
                               hslzmj::WIK_LISTEN;
            EXPECT_EQ(ready, readyByOracle(hand, weaves)) << describe(hand);
        });
    }
}

// ---- random full hands ----

// A hand of `melds` melds and a pair, drawn from the whole set, with at most four of a tile;
// `noise` tiles of it are then replaced at random, so that near misses come up as often as wins.
Counts randomHand(std::mt19937& rng, int melds, int noise)
{
    // Retries until a hand passes the limit of four. Noise swaps tiles one for one, so the size
    // stays at 3 * melds + 2.
    for (;;) {
        Counts c{};
        std::uniform_int_distribution<int> tile(0, 33);
        std::uniform_int_distribution<int> shape(0, 2);
        const auto add = [&c](int i, int n) { c[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(i)] + n); };
        add(tile(rng), 2);
        for (int m = 0; m < melds; ++m) {
            const int i = tile(rng);
            // Two draws in three try for a chow. Where none can start at the drawn tile, a pong is
            // laid instead, so the number of melds is kept.
            if (shape(rng) != 0 && hslzmjoracle::chowAt(i)) {
                add(i, 1);
                add(i + 1, 1);
                add(i + 2, 1);
            } else {
                add(i, 3);
            }
        }
        for (int k = 0; k < noise; ++k) {
            int from = tile(rng);
            // Redraws until it hits a tile the hand really has; decrementing a zero count would
            // wrap the unsigned byte round to 255.
            while (c[static_cast<std::size_t>(from)] == 0) {
                from = tile(rng);
            }
            --c[static_cast<std::size_t>(from)];
            // The replacement may be the very tile just removed, so a noisy hand can still be
            // complete.
            add(tile(rng), 1);
        }
        // The limit is checked on the finished hand, since counts may pass four while melds are
        // added and come down again through the noise.
        bool ok = true;
        for (std::uint8_t v : c) {
            ok = ok && v <= 4;
        }
        if (ok) {
            return c;
        }
    }
}

// Kind and centre are drawn independently and are not matched against the hand or each other, so a
// chow may be centred on an honour. The centre is still a valid tile byte, which the library
// requires of a meld.
std::vector<CMD_WeaveItem> randomWeaves(std::mt19937& rng, int count)
{
    static const std::uint8_t kKinds[] = {hslzmj::WIK_PENG, hslzmj::WIK_GANG, hslzmj::WIK_LEFT, hslzmj::WIK_CENTER, hslzmj::WIK_RIGHT};
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> tile(0, 33);
    std::vector<CMD_WeaveItem> weaves;
    for (int i = 0; i < count; ++i) {
        weaves.push_back(weave(kKinds[kind(rng)], hslzmjoracle::tileOf(tile(rng))));
    }
    return weaves;
}

TEST(HslzmjTileLogic, RandomFullHandsWinAndSplitAsTheSecondReadingSays)
{
    // A fixed seed makes a failing round repeatable with the same standard library; the
    // distributions may give other numbers under a different one.
    std::mt19937 rng(801);
    CGameLogic logic;
    int wins = 0;
    std::vector<tagAnalyseItem> got;
    for (int round = 0; round < 20000; ++round) {
        // Weave count and noise cycle with periods 5 and 3, so all fifteen combinations occur in
        // any fifteen successive rounds.
        const int weaveCount = round % 5;
        const int melds = 4 - weaveCount;
        const std::vector<CMD_WeaveItem> weaves = randomWeaves(rng, weaveCount);
        const Counts hand = randomHand(rng, melds, round % 3);
        tagChiHuResult result{};
        const std::uint32_t kind = kindByLibrary(logic, hand, weaves, result);
        EXPECT_EQ(kind, hslzmjoracle::winKind(hand, kindsOf(weaves))) << describe(hand);
        wins += kind != 0 ? 1 : 0;
        // Rounds divisible by ten are also divisible by five, so weaveCount is 0 here and the
        // readings compared are those of fourteen-tile hands without melds.
        if (round % 10 == 0) {
            got.clear();
            logic.AnalyseCard(hand.data(), weaves.data(), static_cast<std::uint8_t>(weaves.size()), got);
            EXPECT_TRUE(sameReadings(got, hslzmjoracle::readings(hand, weaves))) << describe(hand);
        }
    }
    // A third of the rounds, 6667, are built with no noise at all, which leaves room above this
    // floor.
    EXPECT_GT(wins, 5000);
}

TEST(HslzmjTileLogic, SevenPairsAndThirteenOrphansFromRandomTilesAreFoundAsTheSecondReadingSays)
{
    std::mt19937 rng(35);
    CGameLogic logic;
    std::uniform_int_distribution<int> tile(0, 33);
    // Indices of the ones and nines of the three suits, then the seven honours from 27 to 33.
    const int orphans[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
    int special = 0;
    for (int round = 0; round < 4000; ++round) {
        Counts c{};
        if (round % 2 == 0) {
            for (int p = 0; p < 7; ++p) {
                int i = tile(rng);
                // A pair may land on a tile already held twice, giving four of it, which counts as
                // two pairs. Anything above two is redrawn to stay within four.
                while (c[static_cast<std::size_t>(i)] > 2) {
                    i = tile(rng);
                }
                c[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(i)] + 2);
            }
        } else {
            for (int o : orphans) {
                c[static_cast<std::size_t>(o)] = 1;
            }
            // The fourteenth tile is an orphan when round % 4 is 1, completing the hand. When it
            // is 3, any tile may come, so about 21 of 34 such draws spoil the hand.
            ++c[static_cast<std::size_t>(round % 4 == 1 ? orphans[tile(rng) % 13] : tile(rng))];
        }
        if (round % 7 == 0) {
            // A near miss: one tile changed.
            int from = tile(rng);
            while (c[static_cast<std::size_t>(from)] == 0) {
                from = tile(rng);
            }
            --c[static_cast<std::size_t>(from)];
            int to = tile(rng);
            // Keeps the swapped-in tile within four copies. It may equal the tile taken out,
            // leaving the hand unchanged.
            while (c[static_cast<std::size_t>(to)] == 4) {
                to = tile(rng);
            }
            ++c[static_cast<std::size_t>(to)];
        }
        tagChiHuResult result{};
        const std::uint32_t kind = kindByLibrary(logic, c, {}, result);
        EXPECT_EQ(kind, hslzmjoracle::winKind(c, {})) << describe(c);
        // 0x60000 combines the seven-pairs bit 0x20000 and the thirteen-orphans bit 0x40000, so
        // ordinary meld wins are not counted.
        special += (kind & 0x60000u) != 0 ? 1 : 0;
    }
    EXPECT_GT(special, 2000);
}

TEST(HslzmjTileLogic, RandomFullHandsAreReadyAsTheSecondReadingSays)
{
    std::mt19937 rng(13);
    CGameLogic logic;
    int ready = 0;
    for (int round = 0; round < 600; ++round) {
        const int weaveCount = round % 3;
        const std::vector<CMD_WeaveItem> weaves = randomWeaves(rng, weaveCount);
        // Both the weave count and the noise follow round % 3, so they go together: no melds with
        // one swap, one meld with two, two melds with three.
        const Counts hand = randomHand(rng, 4 - weaveCount, 1 + round % 3);
        const bool got = logic.AnalyseTingCard(hand.data(), weaves.data(), static_cast<std::uint8_t>(weaveCount), 0) == hslzmj::WIK_LISTEN;
        EXPECT_EQ(got, readyByOracle(hand, weaves)) << describe(hand);
        ready += got ? 1 : 0;
    }
    // The two bounds together show that both answers occurred, so a test that gave the same answer
    // for each hand would fail.
    EXPECT_GT(ready, 100);
    EXPECT_LT(ready, 600);
}

TEST(HslzmjTileLogic, KongsAreTheFoursInHandThenThePongsWhoseFourthTileIsHeld)
{
    std::mt19937 rng(16);
    CGameLogic logic;
    std::uniform_int_distribution<int> tile(0, 33);
    for (int round = 0; round < 3000; ++round) {
        Counts c{};
        // Sizes run from 1 to 14 without regard to groups and a pair, since the kong search looks
        // at single tile counts and not at a split.
        const int tiles = 1 + round % 14;
        for (int k = 0; k < tiles; ++k) {
            int i = tile(rng);
            while (c[static_cast<std::size_t>(i)] == 4) {
                i = tile(rng);
            }
            ++c[static_cast<std::size_t>(i)];
        }
        std::vector<CMD_WeaveItem> weaves = randomWeaves(rng, round % 5);
        if (round % 4 == 0 && !weaves.empty()) {
            // Forces a pong into these rounds so that the case of adding a fourth tile to one
            // comes up more often than chance would give.
            weaves[0].cbWeaveKind = hslzmj::WIK_PENG;
        }
        // The expected list is built in the order the library must keep: fours in hand by
        // ascending index, then matching pongs in the order they were laid down.
        std::vector<std::uint8_t> want;
        for (int i = 0; i < 34; ++i) {
            if (c[static_cast<std::size_t>(i)] == 4) {
                want.push_back(hslzmjoracle::tileOf(i));
            }
        }
        for (const CMD_WeaveItem& w : weaves) {
            // Turns the centre byte back into an index: 0x29 gives 2 * 9 + 9 - 1 = 26.
            const int i = (w.cbCenterCard >> 4) * 9 + (w.cbCenterCard & 0x0F) - 1;
            // A pong qualifies when exactly one more of its tile is in hand. Chows and kongs
            // around the same tile add nothing.
            if (w.cbWeaveKind == hslzmj::WIK_PENG && c[static_cast<std::size_t>(i)] == 1) {
                want.push_back(w.cbCenterCard);
            }
        }
        tagGangCardResult result;
        // The garbage fill means the count and the unused slots are right only if the call writes
        // them, which the loop at the end checks slot by slot.
        std::memset(&result, 0xEE, sizeof(result));
        const std::uint8_t answer = logic.AnalyseGangCard(c.data(), weaves.data(), static_cast<std::uint8_t>(weaves.size()), result);
        EXPECT_EQ(answer, want.empty() ? hslzmj::WIK_NULL : hslzmj::WIK_GANG);
        // Stops the test on a wrong count, because the next line uses that count as the length to
        // read from the fixed array.
        ASSERT_EQ(result.cbCardCount, want.size());
        EXPECT_EQ(std::vector<std::uint8_t>(result.cbCardData, result.cbCardData + result.cbCardCount), want);
        for (std::size_t k = want.size(); k < sizeof(result.cbCardData); ++k) {
            EXPECT_EQ(result.cbCardData[k], 0);
        }
    }
}

} // namespace
