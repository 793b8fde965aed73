#include "hslzmj/GameLogic.h"

#include <algorithm>
#include <cstring>

namespace hslzmj {

namespace {

// Pongs are at most 4 in 14 tiles, and a chow starting at a tile uses one copy of it, so no hand
// of up to 14 tiles yields more candidates than this.
constexpr int kMaxKindItems = 4 + kMaxHandTiles;
constexpr int kSuitedIndices = 27;

bool canStartChow(int index)
{
    return index < kSuitedIndices - 2 && index % 9 <= 6;
}

// Whether the counts split into `melds` melds and one pair. The lowest tile left must open a
// pair, a pong or a chow, so trying those three in turn decides it. Counts of at most 5.
bool canSplit(std::uint8_t counts[MAX_INDEX], int first, int melds, bool pairLeft)
{
    while (first < MAX_INDEX && counts[first] == 0) {
        ++first;
    }
    if (first == MAX_INDEX) {
        return melds == 0 && !pairLeft;
    }
    std::uint8_t& c = counts[first];
    if (pairLeft && c >= 2) {
        c = static_cast<std::uint8_t>(c - 2);
        const bool ok = canSplit(counts, first, melds, false);
        c = static_cast<std::uint8_t>(c + 2);
        if (ok) {
            return true;
        }
    }
    if (melds == 0) {
        return false;
    }
    if (c >= 3) {
        c = static_cast<std::uint8_t>(c - 3);
        const bool ok = canSplit(counts, first, melds - 1, pairLeft);
        c = static_cast<std::uint8_t>(c + 3);
        if (ok) {
            return true;
        }
    }
    if (canStartChow(first) && counts[first + 1] > 0 && counts[first + 2] > 0) {
        --c;
        --counts[first + 1];
        --counts[first + 2];
        const bool ok = canSplit(counts, first, melds - 1, pairLeft);
        ++c;
        ++counts[first + 1];
        ++counts[first + 2];
        return ok;
    }
    return false;
}

// The kinds of the readings a hand has, found without spelling any reading out: every split of
// the counts into `melds` melds and one pair, the lowest tile left opening a pair, a pong or a
// chow (so each split is met once), adds the kind its melds make with those laid down before.
// The walk stops once every kind it could still add is in. Counts of at most 4: a hand with
// more would offer a pong twice, which the candidate list does not.
struct SplitKinds {
    std::uint8_t counts[MAX_INDEX];
    std::uint32_t found = 0;
    std::uint32_t reachable = 0;

    void walk(int first, int melds, bool pairLeft, bool chow, bool pong)
    {
        while (first < MAX_INDEX && counts[first] == 0) {
            ++first;
        }
        if (first == MAX_INDEX) {
            if (melds == 0 && !pairLeft) {
                found |= chow && pong ? CHK_MIXED : chow ? CHK_CHOWS : pong ? CHK_PONGS : 0;
            }
            return;
        }
        std::uint8_t& c = counts[first];
        if (pairLeft && c >= 2) {
            c = static_cast<std::uint8_t>(c - 2);
            walk(first, melds, false, chow, pong);
            c = static_cast<std::uint8_t>(c + 2);
            if (found == reachable) {
                return;
            }
        }
        if (melds == 0) {
            return;
        }
        if (c >= 3) {
            c = static_cast<std::uint8_t>(c - 3);
            walk(first, melds - 1, pairLeft, chow, true);
            c = static_cast<std::uint8_t>(c + 3);
            if (found == reachable) {
                return;
            }
        }
        if (canStartChow(first) && counts[first + 1] > 0 && counts[first + 2] > 0) {
            --c;
            --counts[first + 1];
            --counts[first + 2];
            walk(first, melds - 1, pairLeft, true, pong);
            ++c;
            ++counts[first + 1];
            ++counts[first + 2];
        }
    }
};

// Appends the reading left when `counts` hold only a pair: the laid-down melds spelled out,
// then the chosen candidates, then the eye.
void emitReading(const std::uint8_t counts[MAX_INDEX], const std::uint8_t present[], int presentCount, const KindItem items[],
                 const int chosen[], int wanted, const CMD_WeaveItem weaves[], int weaveCount, std::vector<tagAnalyseItem>& out)
{
    int eye = -1;
    for (int i = 0; i < presentCount; ++i) {
        if (counts[present[i]] == 2) {
            eye = present[i];
            break;
        }
    }
    if (eye < 0) {
        return;
    }
    tagAnalyseItem item;
    std::memset(&item, 0, sizeof(item));
    for (int w = 0; w < weaveCount; ++w) {
        item.cbWeaveKind[w] = weaves[w].cbWeaveKind;
        item.cbCenterCard[w] = weaves[w].cbCenterCard;
        CGameLogic::GetWeaveCard(weaves[w].cbWeaveKind, weaves[w].cbCenterCard, item.cbCardData[w]);
    }
    for (int k = 0; k < wanted; ++k) {
        item.cbWeaveKind[weaveCount + k] = items[chosen[k]].cbWeaveKind;
        item.cbCenterCard[weaveCount + k] = items[chosen[k]].cbCenterCard;
    }
    item.cbCardEye = CGameLogic::SwitchToCardData(static_cast<std::uint8_t>(eye));
    out.push_back(item);
}

// The candidate combinations of a hand, tried in lexicographic order of candidate positions
// (a depth-first walk, one depth per meld). A combination whose first candidates already cannot
// be taken out is skipped with every combination sharing them, and so is one that leaves tiles
// out of every later candidate's reach that are not the pair: the readings and their order stay
// those of a plain walk over all combinations. Everything lives in locals, so that the tile
// counts stay out of the way of the other arrays.
void walkCombinations(const std::uint8_t cbCardIndex[MAX_INDEX], const std::uint8_t present[], int presentCount,
                      const KindItem items[], int itemCount, int wanted, const CMD_WeaveItem weaves[], int weaveCount,
                      std::vector<tagAnalyseItem>& out)
{
    std::uint8_t counts[MAX_INDEX];
    std::memcpy(counts, cbCardIndex, MAX_INDEX);
    int chosen[kMaxWeaves];
    // Per depth: how far the tiles below the candidate under test have been summed, their
    // number, and their index (MAX_INDEX once they lie on two indices).
    int nextPresent[kMaxWeaves];
    int below[kMaxWeaves];
    int belowAt[kMaxWeaves];
    int depth = 0;
    int p = 0;
    nextPresent[0] = 0;
    below[0] = 0;
    belowAt[0] = -1;
    for (;;) {
        if (depth == wanted) {
            emitReading(counts, present, presentCount, items, chosen, wanted, weaves, weaveCount, out);
        } else {
            const int last = itemCount - (wanted - depth);
            bool deeper = false;
            for (; p <= last; ++p) {
                const KindItem& item = items[p];
                const int first = item.cbCardIndex[0];
                int& next = nextPresent[depth];
                for (; next < presentCount && present[next] < first; ++next) {
                    const int c = counts[present[next]];
                    if (c != 0) {
                        below[depth] += c;
                        belowAt[depth] = belowAt[depth] < 0 ? present[next] : MAX_INDEX;
                    }
                }
                if (below[depth] == 1 || below[depth] > 2 || belowAt[depth] == MAX_INDEX) {
                    break;
                }
                const int a = item.cbCardIndex[0];
                const int b = item.cbCardIndex[1];
                const int c = item.cbCardIndex[2];
                if (counts[a] == 0) {
                    continue;
                }
                --counts[a];
                if (counts[b] == 0) {
                    ++counts[a];
                    continue;
                }
                --counts[b];
                if (counts[c] == 0) {
                    ++counts[a];
                    ++counts[b];
                    continue;
                }
                --counts[c];
                chosen[depth] = p;
                ++depth;
                if (depth < wanted) {
                    nextPresent[depth] = 0;
                    below[depth] = 0;
                    belowAt[depth] = -1;
                }
                p = chosen[depth - 1] + 1;
                deeper = true;
                break;
            }
            if (deeper) {
                continue;
            }
        }
        if (depth == 0) {
            return;
        }
        --depth;
        const KindItem& back = items[chosen[depth]];
        ++counts[back.cbCardIndex[0]];
        ++counts[back.cbCardIndex[1]];
        ++counts[back.cbCardIndex[2]];
        p = chosen[depth] + 1;
    }
}

} // namespace

CGameLogic* CGameLogic::m_gameLogic = nullptr;

CGameLogic* CGameLogic::getInstance()
{
    if (m_gameLogic == nullptr) {
        m_gameLogic = new CGameLogic();
    }
    return m_gameLogic;
}

CGameLogic::CGameLogic() = default;

bool CGameLogic::IsValidCard(std::uint8_t cbCardData)
{
    const int value = cbCardData & 0x0F;
    const int suit = cbCardData >> 4;
    if (value < 1 || value > 9) {
        return false;
    }
    return cbCardData <= 0x2F || (suit == 3 && value <= 7);
}

std::uint8_t CGameLogic::SwitchToCardIndex(std::uint8_t cbCardData)
{
    if (!IsValidCard(cbCardData)) {
        return 0;
    }
    return static_cast<std::uint8_t>((cbCardData >> 4) * 9 + (cbCardData & 0x0F) - 1);
}

std::uint8_t CGameLogic::SwitchToCardData(std::uint8_t cbCardIndex)
{
    return static_cast<std::uint8_t>(((cbCardIndex / 9) << 4) | (cbCardIndex % 9 + 1));
}

std::uint8_t CGameLogic::SwitchToCardIndex(const std::uint8_t cbCardData[], std::uint8_t cbCardCount,
                                           std::uint8_t cbCardIndex[MAX_INDEX])
{
    std::memset(cbCardIndex, 0, MAX_INDEX);
    for (int i = 0; i < cbCardCount; ++i) {
        ++cbCardIndex[SwitchToCardIndex(cbCardData[i])];
    }
    return cbCardCount;
}

std::uint8_t CGameLogic::SwitchToCardData(const std::uint8_t cbCardIndex[MAX_INDEX], std::uint8_t cbCardData[])
{
    std::uint8_t written = 0;
    for (int i = 0; i < MAX_INDEX; ++i) {
        for (int j = 0; j < cbCardIndex[i]; ++j) {
            cbCardData[written++] = SwitchToCardData(static_cast<std::uint8_t>(i));
        }
    }
    return written;
}

std::uint8_t CGameLogic::GetCardCount(const std::uint8_t cbCardIndex[MAX_INDEX])
{
    std::uint8_t count = 0;
    for (int i = 0; i < MAX_INDEX; ++i) {
        count = static_cast<std::uint8_t>(count + cbCardIndex[i]);
    }
    return count;
}

std::uint8_t CGameLogic::GetWeaveCard(std::uint8_t cbWeaveKind, std::uint8_t cbCenterCard, std::uint8_t cbCardBuffer[4])
{
    const auto at = [cbCenterCard](int delta) { return static_cast<std::uint8_t>(cbCenterCard + delta); };
    switch (cbWeaveKind) {
    case WIK_LEFT:
        cbCardBuffer[0] = cbCenterCard;
        cbCardBuffer[1] = at(1);
        cbCardBuffer[2] = at(2);
        return 3;
    case WIK_CENTER:
        cbCardBuffer[0] = cbCenterCard;
        cbCardBuffer[1] = at(-1);
        cbCardBuffer[2] = at(1);
        return 3;
    case WIK_RIGHT:
        cbCardBuffer[0] = cbCenterCard;
        cbCardBuffer[1] = at(-1);
        cbCardBuffer[2] = at(-2);
        return 3;
    case WIK_PENG:
        cbCardBuffer[0] = cbCardBuffer[1] = cbCardBuffer[2] = cbCenterCard;
        return 3;
    case WIK_GANG:
        cbCardBuffer[0] = cbCardBuffer[1] = cbCardBuffer[2] = cbCardBuffer[3] = cbCenterCard;
        return 4;
    default:
        return 0;
    }
}

bool CGameLogic::SortCardList(std::uint8_t cbCardData[], std::uint8_t cbCardCount)
{
    if (cbCardCount > kMaxHandTiles) {
        return false;
    }
    bool sorted = false;
    int last = cbCardCount - 1;
    while (!sorted) {
        sorted = true;
        for (int i = 0; i < last; ++i) {
            if (cbCardData[i] > cbCardData[i + 1]) {
                const std::uint8_t t = cbCardData[i];
                cbCardData[i] = cbCardData[i + 1];
                cbCardData[i + 1] = t;
                sorted = false;
            }
        }
        --last;
    }
    return true;
}

bool CGameLogic::IsMagicCard(std::uint8_t cbCardData) const
{
    if (m_cbMagicIndex == MAX_INDEX) {
        return false;
    }
    return IsValidCard(cbCardData) && SwitchToCardIndex(cbCardData) == m_cbMagicIndex;
}

bool CGameLogic::AnalyseCard(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], std::uint8_t cbWeaveCount,
                             std::vector<tagAnalyseItem>& AnalyseItemArray) const
{
    int cardCount = 0;
    int highest = 0;
    std::uint8_t present[MAX_INDEX];
    int presentCount = 0;
    for (int i = 0; i < MAX_INDEX; ++i) {
        cardCount += cbCardIndex[i];
        if (cbCardIndex[i] > highest) {
            highest = cbCardIndex[i];
        }
        if (cbCardIndex[i] != 0) {
            present[presentCount++] = static_cast<std::uint8_t>(i);
        }
    }
    if (cardCount < 2 || cardCount > kMaxHandTiles || (cardCount - 2) % 3 != 0 || cbWeaveCount > kMaxWeaves) {
        return !AnalyseItemArray.empty();
    }
    const int lessKindItem = (cardCount - 2) / 3;
    // A reading fills at most four meld slots.
    if (cbWeaveCount + lessKindItem > kMaxWeaves) {
        return !AnalyseItemArray.empty();
    }

    if (lessKindItem == 0) {
        for (int i = 0; i < MAX_INDEX; ++i) {
            if (cbCardIndex[i] == 2) {
                tagAnalyseItem item;
                std::memset(&item, 0, sizeof(item));
                for (int w = 0; w < cbWeaveCount; ++w) {
                    item.cbWeaveKind[w] = WeaveItem[w].cbWeaveKind;
                    item.cbCenterCard[w] = WeaveItem[w].cbCenterCard;
                }
                item.cbCardEye = SwitchToCardData(static_cast<std::uint8_t>(i));
                AnalyseItemArray.push_back(item);
                return true;
            }
        }
        return !AnalyseItemArray.empty();
    }

    std::uint8_t scratch[MAX_INDEX];
    std::memcpy(scratch, cbCardIndex, MAX_INDEX);
    // Hands that split in no way are turned away before the candidates are walked.
    if (highest <= 5 && !canSplit(scratch, 0, lessKindItem, true)) {
        return !AnalyseItemArray.empty();
    }

    KindItem items[kMaxKindItems];
    int itemCount = 0;
    for (int p = 0; p < presentCount; ++p) {
        const int i = present[p];
        const std::uint8_t count = cbCardIndex[i];
        if (count >= 3 && itemCount < kMaxKindItems) {
            const auto index = static_cast<std::uint8_t>(i);
            items[itemCount++] = KindItem{WIK_PENG, SwitchToCardData(index), {index, index, index}};
        }
        if (canStartChow(i)) {
            for (int j = 1; j <= count && itemCount < kMaxKindItems; ++j) {
                if (cbCardIndex[i + 1] >= j && cbCardIndex[i + 2] >= j) {
                    const auto index = static_cast<std::uint8_t>(i);
                    items[itemCount++] = KindItem{WIK_LEFT, SwitchToCardData(index),
                                                  {index, static_cast<std::uint8_t>(i + 1), static_cast<std::uint8_t>(i + 2)}};
                }
            }
        }
    }
    if (itemCount < lessKindItem) {
        return !AnalyseItemArray.empty();
    }

    walkCombinations(cbCardIndex, present, presentCount, items, itemCount, lessKindItem, WeaveItem, cbWeaveCount,
                     AnalyseItemArray);
    return !AnalyseItemArray.empty();
}

std::uint32_t CGameLogic::readingKinds(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                       std::uint8_t cbWeaveCount)
{
    int cardCount = 0;
    int highest = 0;
    for (int i = 0; i < MAX_INDEX; ++i) {
        cardCount += cbCardIndex[i];
        highest = std::max<int>(highest, cbCardIndex[i]);
    }
    bool chow = false;
    bool pong = false;
    for (int w = 0; w < cbWeaveCount && w < kMaxWeaves; ++w) {
        chow = chow || (WeaveItem[w].cbWeaveKind & (WIK_LEFT | WIK_CENTER | WIK_RIGHT)) != 0;
        pong = pong || (WeaveItem[w].cbWeaveKind & (WIK_PENG | WIK_GANG)) != 0;
    }
    const int melds = (cardCount - 2) / 3;
    const bool shaped = cardCount >= 2 && cardCount <= kMaxHandTiles && (cardCount - 2) % 3 == 0 &&
                        cbWeaveCount <= kMaxWeaves && cbWeaveCount + melds <= kMaxWeaves;
    if (shaped && highest <= 4) {
        SplitKinds split;
        std::memcpy(split.counts, cbCardIndex, MAX_INDEX);
        // Melds laid down with a chow and a pong make every reading a mixed one.
        split.reachable = chow && pong ? CHK_MIXED : CHK_MIXED | (pong ? 0 : CHK_CHOWS) | (chow ? 0 : CHK_PONGS);
        if (melds == 0) {
            // A pair alone adds no meld of its own: the kind is that of the laid-down melds.
            split.reachable = split.reachable | CHK_CHOWS | CHK_PONGS;
        }
        split.walk(0, melds, true, chow, pong);
        return split.found;
    }
    // Counts no real hand holds: the readings themselves decide.
    m_AnalyseItemArray.clear();
    AnalyseCard(cbCardIndex, WeaveItem, cbWeaveCount, m_AnalyseItemArray);
    std::uint32_t kind = 0;
    for (const tagAnalyseItem& item : m_AnalyseItemArray) {
        bool itemChow = false;
        bool itemPong = false;
        for (int k = 0; k < kMaxWeaves; ++k) {
            itemChow = itemChow || (item.cbWeaveKind[k] & (WIK_LEFT | WIK_CENTER | WIK_RIGHT)) != 0;
            itemPong = itemPong || (item.cbWeaveKind[k] & (WIK_PENG | WIK_GANG)) != 0;
        }
        kind |= itemChow && itemPong ? CHK_MIXED : itemChow ? CHK_CHOWS : itemPong ? CHK_PONGS : 0;
    }
    return kind;
}

std::uint8_t CGameLogic::AnalyseChiHuCard(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                          std::uint8_t cbWeaveCount, std::uint8_t cbCurrentCard, std::uint32_t dwChiHuRight,
                                          tagChiHuResult& ChiHuResult)
{
    std::memset(&ChiHuResult, 0, sizeof(ChiHuResult));
    // A byte that is no tile, or a meld built of one, wins nothing.
    if (cbCurrentCard == 0 || !IsValidCard(cbCurrentCard) || cbWeaveCount > kMaxWeaves) {
        return WIK_NULL;
    }
    for (int w = 0; w < cbWeaveCount; ++w) {
        if (!IsValidCard(WeaveItem[w].cbCenterCard)) {
            return WIK_NULL;
        }
    }
    std::uint8_t cards[MAX_INDEX];
    std::memcpy(cards, cbCardIndex, MAX_INDEX);
    ++cards[SwitchToCardIndex(cbCurrentCard)];
    std::uint32_t right = dwChiHuRight;
    if (cbWeaveCount == kMaxWeaves) {
        right |= CHR_FOUR_WEAVES;
    }

    std::uint32_t kind = readingKinds(cards, WeaveItem, cbWeaveCount);
    if (IsQiXiaoDui(cards, WeaveItem, cbWeaveCount)) {
        kind |= CHK_QI_XIAO_DUI;
    }
    if (IsShiSanYao(cards, WeaveItem, cbWeaveCount)) {
        kind |= CHK_SHI_SAN_YAO;
    } else if (kind == 0) {
        return WIK_NULL;
    }
    ChiHuResult.dwChiHuKind = kind;
    ChiHuResult.dwChiHuRight = right;
    ChiHuResult.dwWinTimes = ((kind & 0xFFFF0000u) != 0 || (right & 0xFFFFFF00u) != 0) ? 2 : 1;
    return WIK_CHI_HU;
}

namespace {

bool isOrphanIndex(int index)
{
    return index >= kSuitedIndices || index % 9 == 0 || index % 9 == 8;
}

// The tiles that can complete a hand: a drawn tile ends up in a pair, a pong or a chow with
// tiles already held, so it is held itself or within two of a held tile of its suit; only
// thirteen orphans is finished by a tile with no such neighbour, when every held tile is one.
void completingCandidates(const std::uint8_t cards[MAX_INDEX], std::uint8_t weaveCount, bool tries[MAX_INDEX])
{
    bool orphansOnly = weaveCount == 0;
    std::fill(tries, tries + MAX_INDEX, false);
    for (int i = 0; i < MAX_INDEX; ++i) {
        if (cards[i] == 0) {
            continue;
        }
        orphansOnly = orphansOnly && isOrphanIndex(i);
        if (i >= kSuitedIndices) {
            tries[i] = true;
            continue;
        }
        const int suit = i / 9 * 9;
        for (int t = std::max(suit, i - 2); t <= std::min(suit + 8, i + 2); ++t) {
            tries[t] = true;
        }
    }
    if (orphansOnly) {
        for (int i = 0; i < MAX_INDEX; ++i) {
            tries[i] = tries[i] || isOrphanIndex(i);
        }
    }
}

} // namespace

std::uint8_t CGameLogic::AnalyseTingCard(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                         std::uint8_t cbWeaveCount, std::uint32_t dwChiHuRight)
{
    std::uint8_t cards[MAX_INDEX];
    std::memcpy(cards, cbCardIndex, MAX_INDEX);
    tagChiHuResult result;
    for (int i = 0; i < MAX_INDEX; ++i) {
        if (cards[i] == 0) {
            continue;
        }
        --cards[i];
        bool tries[MAX_INDEX];
        completingCandidates(cards, cbWeaveCount, tries);
        for (int t = 0; t < MAX_INDEX; ++t) {
            if (tries[t] && AnalyseChiHuCard(cards, WeaveItem, cbWeaveCount, SwitchToCardData(static_cast<std::uint8_t>(t)),
                                             dwChiHuRight, result) == WIK_CHI_HU) {
                return WIK_LISTEN;
            }
        }
        ++cards[i];
    }
    return WIK_NULL;
}

std::uint8_t CGameLogic::AnalyseGangCard(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[],
                                         std::uint8_t cbWeaveCount, tagGangCardResult& GangCardResult) const
{
    std::memset(&GangCardResult, 0, sizeof(GangCardResult));
    constexpr int kRoom = sizeof(GangCardResult.cbCardData);
    const auto add = [&GangCardResult](std::uint8_t tile) {
        if (GangCardResult.cbCardCount < kRoom) {
            GangCardResult.cbCardData[GangCardResult.cbCardCount++] = tile;
        }
    };
    for (int i = 0; i < MAX_INDEX; ++i) {
        if (cbCardIndex[i] == 4) {
            add(SwitchToCardData(static_cast<std::uint8_t>(i)));
        }
    }
    const int weaves = cbWeaveCount > kMaxWeaves ? kMaxWeaves : cbWeaveCount;
    for (int w = 0; w < weaves; ++w) {
        const std::uint8_t centre = WeaveItem[w].cbCenterCard;
        if (WeaveItem[w].cbWeaveKind == WIK_PENG && IsValidCard(centre) && cbCardIndex[SwitchToCardIndex(centre)] == 1) {
            add(centre);
        }
    }
    return GangCardResult.cbCardCount > 0 ? WIK_GANG : WIK_NULL;
}

bool CGameLogic::IsQiXiaoDui(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem /*WeaveItem*/[], std::uint8_t cbWeaveCount)
{
    if (cbWeaveCount != 0) {
        return false;
    }
    int total = 0;
    for (int i = 0; i < MAX_INDEX; ++i) {
        const std::uint8_t c = cbCardIndex[i];
        if (c != 0 && c != 2 && c != 4) {
            return false;
        }
        total += c;
    }
    return total == kMaxHandTiles;
}

bool CGameLogic::IsShiSanYao(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem /*WeaveItem*/[], std::uint8_t cbWeaveCount)
{
    if (cbWeaveCount != 0) {
        return false;
    }
    static constexpr std::uint8_t kOrphans[13] = {0, 8, 9, 17, 18, 26, 27, 28, 29, 30, 31, 32, 33};
    int total = 0;
    for (int i = 0; i < MAX_INDEX; ++i) {
        total += cbCardIndex[i];
    }
    if (total != kMaxHandTiles) {
        return false;
    }
    bool twice = false;
    for (std::uint8_t index : kOrphans) {
        if (cbCardIndex[index] == 0) {
            return false;
        }
        twice = twice || cbCardIndex[index] == 2;
    }
    return twice;
}

bool CGameLogic::IsQingYiSe(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem WeaveItem[], std::uint8_t cbWeaveCount)
{
    int suit = -1;
    for (int i = 0; i < MAX_INDEX; ++i) {
        if (cbCardIndex[i] == 0) {
            continue;
        }
        const int s = SwitchToCardData(static_cast<std::uint8_t>(i)) >> 4;
        if (suit >= 0 && s != suit) {
            return false;
        }
        suit = s;
    }
    const int weaves = cbWeaveCount > kMaxWeaves ? kMaxWeaves : cbWeaveCount;
    for (int w = 0; w < weaves; ++w) {
        const int s = WeaveItem[w].cbCenterCard >> 4;
        if (suit >= 0 && s != suit) {
            return false;
        }
        suit = s;
    }
    return suit >= 0;
}

bool CGameLogic::isYiTiaoLong(const std::uint8_t cbCardIndex[MAX_INDEX], const CMD_WeaveItem /*WeaveItem*/[], std::uint8_t /*cbWeaveCount*/)
{
    for (int suit = 0; suit < 3; ++suit) {
        bool all = true;
        for (int v = 0; v < 9 && all; ++v) {
            all = cbCardIndex[suit * 9 + v] != 0;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

} // namespace hslzmj
