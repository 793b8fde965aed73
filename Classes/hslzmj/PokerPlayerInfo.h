#pragma once
// One player at the red-dragon-wild mahjong table: what the room keeps of every player (the
// header as last received; the shown score is the previous score), the hand (always ascending;
// other players' hands hold 0 placeholders), the discards and the melds. Records live in PokerData's player map under shared ownership, so a seat still
// showing a player who just left keeps the record alive until it lets go.

#include "core/RoomRecords.h"
#include "hslzmj/GameRecords.h"
#include "table/RoomPlayerRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hslzmj {

class PokerPlayerInfo final : public table::RoomPlayerRecord {
public:
    PokerPlayerInfo() { init(); }

    // Clears the shown score, the per-round flags and the melds; the header, nickname, hand and
    // discards stay.
    void init();

    void updateHandCard();
    void addHandCard(std::uint8_t tile);
    void addAllHandCards(int count, const std::uint8_t* tiles);
    // Another player's hand loses a placeholder unless `exact`; the first equal tile otherwise.
    void removeHandCard(std::uint8_t tile, bool exact);
    // The most recent copy of the tile among the discards.
    void removeCardFromDisCard(std::uint8_t tile);
    int getCardCountFromHand(std::uint8_t tile) const;
    // A kong on a pong's tile upgrades that pong; otherwise appended while fewer than four.
    void addWeaveItem(const CMD_WeaveItem& item);
    void removeAllWeaveitems();

    std::vector<std::uint8_t> m_vecHandCards;
    std::uint8_t m_bTrustee = 0;
    std::uint8_t m_bListen = 0;
    std::vector<std::uint8_t> m_vecOutCards;
    std::uint8_t m_cbWeaveCount = 0;
    std::array<CMD_WeaveItem, kMaxWeaves> m_WeaveItems{};
};

using PokerPlayerInfoPtr = std::shared_ptr<PokerPlayerInfo>;

} // namespace hslzmj
