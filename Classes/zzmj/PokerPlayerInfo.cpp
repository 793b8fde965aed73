/*
 * Keeps one seated player's hand, melds and per-deal flags as callers feed them in. Adding,
 * replacing or removing tiles ends in updateHandCard, so the hand stays ascending. Melds fill a
 * fixed array from the front, and m_cbWeaveCount tells how many entries are real.
 */
#include "zzmj/PokerPlayerInfo.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include <algorithm>
#include <utility>

namespace zzmj {

namespace {
constexpr const char* kTag = "PokerPlayerInfo";
} // namespace

void PokerPlayerInfo::init()
{
    setUserNewScore(0);
    m_lCurrentScore = 0;
    m_bTrustee = false;
    m_bListen = false;
    removeAllWeaveitems();
}

void PokerPlayerInfo::clearDeal()
{
    m_bTrustee = false;
    m_bListen = false;
    removeAllWeaveitems();
    m_handCards.clear();
    m_outCards.clear();
}

void PokerPlayerInfo::addHandCard(Tile tile)
{
    m_handCards.push_back(tile);
    updateHandCard();
}

void PokerPlayerInfo::addAllHandCards(int n, const Tile* tiles)
{
    m_handCards.clear();
    // A null pointer gives a count of 0, so the copy below leaves the hand empty.
    const int count = tiles == nullptr ? 0 : std::clamp(n, 0, kMaxHandTiles);
    m_handCards.assign(tiles, tiles + count);
    updateHandCard();
}

void PokerPlayerInfo::removeHandCard(Tile tile, bool exact)
{
    if (m_handCards.empty()) {
        return;
    }
    // Hidden hands hold 0 tiles, so searching one for tile 5 would find nothing and leave the
    // count too high; looking for 0 drops one placeholder.
    if (!exact && m_userHead.wChairID != UserInfo::instance()->m_wChairID) {
        tile = 0;
    }
    const auto it = std::find(m_handCards.begin(), m_handCards.end(), tile);
    if (it != m_handCards.end()) {
        ZTInfo(kTag, "PokerPlayerInfo::removeHandCard--card=%d", static_cast<int>(tile));
        m_handCards.erase(it);
    }
    updateHandCard();
}

void PokerPlayerInfo::updateHandCard()
{
    const std::size_t n = m_handCards.size();
    // Written as i + 1 < n because n - 1 would wrap round on an empty hand.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (m_handCards[j] < m_handCards[i]) {
                std::swap(m_handCards[i], m_handCards[j]);
            }
        }
    }
}

void PokerPlayerInfo::addWeaveItem(const CMD_WeaveItem& item)
{
    // Runs before the limit check, so a held peng can still become a gang with four melds down;
    // only its kind changes and the count stays.
    if (item.cbWeaveKind == WIK_GANG) {
        for (std::uint8_t i = 0; i < m_cbWeaveCount; ++i) {
            CMD_WeaveItem& held = m_weaveItems[i];
            if (held.cbWeaveKind == WIK_PENG && held.cbCenterCard == item.cbCenterCard) {
                held.cbWeaveKind = WIK_GANG;
                return;
            }
        }
    }
    if (m_cbWeaveCount >= kMaxWeaves) {
        return;
    }
    m_weaveItems[m_cbWeaveCount++] = item;
}

void PokerPlayerInfo::removeAllWeaveitems()
{
    m_cbWeaveCount = 0;
    m_weaveItems.fill(CMD_WeaveItem{});
}

} // namespace zzmj
