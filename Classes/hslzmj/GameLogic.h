#pragma once
// The tile analysis of the red-dragon-wild mahjong game: conversions between tile bytes and tile
// indices, meld expansion, the split of a hand into melds and a pair, the win test with its kind
// and right bits, the ready-hand test and the kong search. Pure code over a player's tiles; the
// table itself takes every offer and score from the server. The library knows no wild tile, so
// the red dragon is an ordinary honour here.
//
// A hand is 34 counts (`cbCardIndex`), one per tile index: suit * 9 + value - 1, the honours at
// 27-33. Main thread only: the win test keeps its list of readings for the whole process.

#include "hslzmj/GameRecords.h"

#include <cstdint>
#include <vector>

namespace hslzmj {

inline constexpr int MAX_INDEX = 34;

// One meld candidate found in the hand.
struct KindItem {
    std::uint8_t cbWeaveKind; // WIK_PENG or WIK_LEFT
    std::uint8_t cbCenterCard; // for a chow its lowest tile
    std::uint8_t cbCardIndex[3];
};

// One way of reading a winning hand: the player's melds first, then those found in the hand.
struct tagAnalyseItem {
    std::uint8_t cbCardEye;
    std::uint8_t cbWeaveKind[kMaxWeaves];
    std::uint8_t cbCenterCard[kMaxWeaves];
    std::uint8_t cbCardData[kMaxWeaves][4];
};

struct tagChiHuResult {
    std::uint32_t dwChiHuKind;
    std::uint32_t dwChiHuRight;
    std::uint32_t dwWinTimes;
};

// Kind bits of a win.
inline constexpr std::uint32_t CHK_MIXED = 0x1;        // chows and pongs together
inline constexpr std::uint32_t CHK_CHOWS = 0x2;        // chows only
inline constexpr std::uint32_t CHK_PONGS = 0x10000;    // pongs or kongs only
inline constexpr std::uint32_t CHK_QI_XIAO_DUI = 0x20000;
inline constexpr std::uint32_t CHK_SHI_SAN_YAO = 0x40000;
// Right bit the win test adds for a player holding four melds.
inline constexpr std::uint32_t CHR_FOUR_WEAVES = 0x1000;

class CGameLogic {
public:
    static CGameLogic* getInstance();

    CGameLogic();
    virtual ~CGameLogic() = default;
    CGameLogic(const CGameLogic&) = delete;
    CGameLogic& operator=(const CGameLogic&) = delete;

    static bool IsValidCard(std::uint8_t cbCardData);
    // 0 for a byte that is no tile.
    static std::uint8_t SwitchToCardIndex(std::uint8_t cbCardData);
    static std::uint8_t SwitchToCardData(std::uint8_t cbCardIndex);
    // Clears the counts and counts the tiles in; returns `cbCardCount`.
    static std::uint8_t SwitchToCardIndex(const std::uint8_t cbCardData[], std::uint8_t cbCardCount,
                                          std::uint8_t cbCardIndex[MAX_INDEX]);
    // Every counted tile in index order; returns how many were written (at most 14 fit a hand).
    static std::uint8_t SwitchToCardData(const std::uint8_t cbCardIndex[MAX_INDEX], std::uint8_t cbCardData[]);
    static std::uint8_t GetCardCount(const std::uint8_t cbCardIndex[MAX_INDEX]);
    // A meld's tiles into `cbCardBuffer` (room for 4); their number, 0 for an unknown kind.
    static std::uint8_t GetWeaveCard(std::uint8_t cbWeaveKind, std::uint8_t cbCenterCard, std::uint8_t cbCardBuffer[4]);
    // Ascending; false and nothing sorted for more than 14 tiles.
    static bool SortCardList(std::uint8_t cbCardData[], std::uint8_t cbCardCount);

    bool IsMagicCard(std::uint8_t cbCardData) const;

    // Appends every reading of the hand as melds plus a pair, in the order of the candidate
    // combinations; true when the list is not empty afterwards.
    bool AnalyseCard(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], std::uint8_t cbWeaveCount,
                     std::vector<tagAnalyseItem>& AnalyseItemArray) const;
    // WIK_CHI_HU when the hand plus `cbCurrentCard` wins (kinds, rights and times in the
    // result), else 0 with the result zero.
    std::uint8_t AnalyseChiHuCard(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                  std::uint8_t cbWeaveCount, std::uint8_t cbCurrentCard, std::uint32_t dwChiHuRight,
                                  tagChiHuResult& ChiHuResult);
    // WIK_LISTEN when giving up one tile of the hand leaves it waiting on some tile, else 0.
    std::uint8_t AnalyseTingCard(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                 std::uint8_t cbWeaveCount, std::uint32_t dwChiHuRight);
    // WIK_GANG when a concealed or an added kong is possible; the tiles go to the result.
    std::uint8_t AnalyseGangCard(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                 std::uint8_t cbWeaveCount, tagGangCardResult& GangCardResult) const;

    static bool IsQiXiaoDui(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], std::uint8_t cbWeaveCount);
    static bool IsShiSanYao(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], std::uint8_t cbWeaveCount);
    static bool IsQingYiSe(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], std::uint8_t cbWeaveCount);
    static bool isYiTiaoLong(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], std::uint8_t cbWeaveCount);

private:
    // The kinds (CHK_MIXED, CHK_CHOWS, CHK_PONGS) of the hand's readings with the laid-down
    // melds; 0 when it has none.
    std::uint32_t readingKinds(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                               std::uint8_t cbWeaveCount);

    static CGameLogic* m_gameLogic;

    // 34: no wild tile.
    std::uint8_t m_cbMagicIndex = MAX_INDEX;
    // The readings of a hand no real one is like, kept so that their storage outlives the calls.
    std::vector<tagAnalyseItem> m_AnalyseItemArray;
};

} // namespace hslzmj
