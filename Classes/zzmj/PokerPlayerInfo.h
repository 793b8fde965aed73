#pragma once
// One player at the Hua Shui mahjong table, as the server last described them: what the room
// session keeps of every player (header, nickname, faces, running score), the seat's score, the
// hand (kept ascending; other players hold hidden 0 tiles), the discards, the trustee and listen
// flags and up to four melds. Records live in PokerData's player map under
// shared ownership, so a view still showing a player who just left keeps the record alive.

#include "table/RoomPlayerRecord.h"
#include "zzmj/GameRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zzmj {

class PokerPlayerInfo final : public table::RoomPlayerRecord {
public:
    PokerPlayerInfo() = default;

    // Zeroes the scores, the flags and the melds; callers empty the hand and the discards.
    void init();
    // A new deal: the flags, melds, hand and discards go, the scores the server sent stay.
    void clearDeal();
    void addHandCard(Tile tile);
    // The hand becomes the first n tiles (n is clamped to 0..14).
    void addAllHandCards(int n, const Tile* tiles);
    // Takes the first equal tile out of the hand. Without `exact`, another player's hand (whose
    // tiles are hidden) loses a placeholder whatever tile was named.
    void removeHandCard(Tile tile, bool exact);
    // Exchange sort, ascending.
    void updateHandCard();

    // A gang over an existing peng of the same tile upgrades it in place; any other meld is
    // appended while fewer than four are held.
    void addWeaveItem(const CMD_WeaveItem& item);
    void removeAllWeaveitems();

    // ---- fields read and written directly by the controller and the scene ----

    // The score the seat shows (the room's header score); never the private table's running one.
    std::int64_t m_lCurrentScore = 0;
    std::vector<Tile> m_handCards;
    bool m_bTrustee = false;
    bool m_bListen = false;
    std::vector<Tile> m_outCards;
    std::uint8_t m_cbWeaveCount = 0;
    std::array<CMD_WeaveItem, kMaxWeaves> m_weaveItems{};
};

} // namespace zzmj
