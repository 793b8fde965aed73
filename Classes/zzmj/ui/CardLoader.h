#pragma once
// The Hua Shui mahjong tiles for every place a tile appears, by view position (1 own seat, 0
// next, 3 opposite, 2 previous): the hand, the discards, the face-down listening hand, the
// face-up hand at the end, the melds and the enlarged last discard. Each returns a new tile
// widget, or null for a view above 3.

#include "zzmj/GameRecords.h"

namespace zzmj {

class SparrowCard;

class CardLoader {
public:
    static SparrowCard* getHandCard(int view, Tile tile, int index);
    static SparrowCard* getOutCard(int view, Tile tile, int index);
    static SparrowCard* getListenCard(int view, Tile tile, int index);
    static SparrowCard* getHuCard(int view, Tile tile, int index);
    static SparrowCard* getOutCardShow(Tile tile);
    // A meld tile; face down only in a concealed meld (`shown` false) and not its top tile.
    static SparrowCard* getWeaveItem(int view, Tile tile, bool shown, int position, bool flag);
};

} // namespace zzmj
