#pragma once
// Red-dragon-wild mahjong at a demo table: the three suits and the four red dragons, each red
// dragon standing for any tile in a winning hand, and the game's own messages around the shared
// mahjong hand. The last four tiles of the wall are never drawn, so the wall the table shows
// (55 after the deal) runs out with the server's.

#include "demo/MahjongTable.h"

namespace demo {

class HslzmjTable final : public MahjongTable {
public:
    static constexpr Tile kRedDragon = 0x35;

    HslzmjTable();
    explicit HslzmjTable(unsigned seed);

protected:
    Hand wallTiles() const override;
    std::size_t keptTiles() const override { return 4; }
    double turnSeconds() const override { return 11; }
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
