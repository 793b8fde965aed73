#pragma once
// Hua Shui mahjong at a demo table: the three suits, no wild tile, and the game's own messages
// around the shared mahjong hand.

#include "demo/MahjongTable.h"

namespace demo {

class ZzmjTable final : public MahjongTable {
public:
    ZzmjTable();
    explicit ZzmjTable(unsigned seed);

protected:
    Reply gameStart(int banker, std::uint8_t mask, const Hand& hand) const override;
    Reply sendCard(int chair, Tile tile, std::uint8_t mask) const override;
    Reply outCard(int chair, Tile tile) const override;
    Reply operateNotify(std::uint8_t mask, Tile tile) const override;
    Reply operateResult(int chair, int provider, std::uint8_t code, Tile tile) const override;
    Reply trustee(int chair, bool on) const override;
    Reply gameEnd(const RoundEnd& end) const override;
    std::vector<Reply> freeTable() const override;
    std::vector<Reply> runningTable(const Snapshot& snapshot) const override;
};

} // namespace demo
