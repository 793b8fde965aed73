/*
 * Keeps one player's hand, discards and melds as the table's messages change them. Each change to
 * the hand ends in the same sort, so readers can rely on ascending order, with the 0 placeholders
 * of a hidden hand in front. Discards stay in the order they were made, and melds fill a fixed
 * array from the front.
 */
#include "hslzmj/PokerPlayerInfo.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include <algorithm>

namespace hslzmj {

void PokerPlayerInfo::init()
{
    m_lPreviousScore = 0;
    m_bTrustee = 0;
    m_bListen = 0;
    removeAllWeaveitems();
}

void PokerPlayerInfo::updateHandCard()
{
    std::sort(m_vecHandCards.begin(), m_vecHandCards.end());
}

void PokerPlayerInfo::addHandCard(std::uint8_t tile)
{
    m_vecHandCards.push_back(tile);
    updateHandCard();
}

void PokerPlayerInfo::addAllHandCards(int count, const std::uint8_t* tiles)
{
    // Replaces the old hand; a negative count gives an empty one. The caller must supply at least
    // `count` readable tiles.
    m_vecHandCards.assign(tiles, tiles + (count > 0 ? count : 0));
    updateHandCard();
}

void PokerPlayerInfo::removeHandCard(std::uint8_t tile, bool exact)
{
    if (m_vecHandCards.empty()) {
        return;
    }
    const bool own = m_userHead.wChairID == UserInfo::instance()->m_wChairID;
    const std::uint8_t wanted = (exact || own) ? tile : 0;
    const auto it = std::find(m_vecHandCards.begin(), m_vecHandCards.end(), wanted);
    if (it != m_vecHandCards.end()) {
        ZTInfo("PokerPlayerInfo", "PokerPlayerInfo::removeHandCard--card=%d", static_cast<int>(*it));
        m_vecHandCards.erase(it);
    }
    updateHandCard();
}

void PokerPlayerInfo::removeCardFromDisCard(std::uint8_t tile)
{
    for (auto it = m_vecOutCards.rbegin(); it != m_vecOutCards.rend(); ++it) {
        if (*it == tile) {
            // A reverse iterator's base() lies one element further on, hence the next(). With
            // discards 5, 7, 5 and tile 5, the last 5 goes and 5, 7 remain.
            m_vecOutCards.erase(std::next(it).base());
            return;
        }
    }
}

int PokerPlayerInfo::getCardCountFromHand(std::uint8_t tile) const
{
    return static_cast<int>(std::count(m_vecHandCards.begin(), m_vecHandCards.end(), tile));
}

void PokerPlayerInfo::addWeaveItem(const CMD_WeaveItem& item)
{
    if (item.cbWeaveKind == WIK_GANG) {
        // The upgraded meld keeps its slot and the count stays the same, so a full set of melds
        // can still take this kong.
        for (int i = 0; i < m_cbWeaveCount; ++i) {
            CMD_WeaveItem& held = m_WeaveItems[static_cast<std::size_t>(i)];
            if (held.cbCenterCard == item.cbCenterCard) {
                held.cbWeaveKind = WIK_GANG;
                return;
            }
        }
    }
    if (m_cbWeaveCount < kMaxWeaves) {
        m_WeaveItems[m_cbWeaveCount++] = item;
    }
}

void PokerPlayerInfo::removeAllWeaveitems()
{
    m_cbWeaveCount = 0;
    m_WeaveItems.fill(CMD_WeaveItem{});
}

} // namespace hslzmj
