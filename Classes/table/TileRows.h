#pragma once
// Where the tiles of a four-seat mahjong table lie: each seat's rows run in one direction (the
// left seat downwards, the own seat to the right, the right seat upwards, the top seat to the
// left), discards fill rows of a fixed length outward from the seat, and melds of three (a gang
// lays its fourth tile on the middle one) follow each other with a small gap. Both mahjong games
// place their seats' tiles with these rules and keep only their start points and z-orders.

#include "engine/base/Geometry.h"

namespace table {

// View positions of a four-seat table: 0 left, 1 own seat (bottom), 2 right, 3 top.
inline constexpr int kMahjongViews = 4;

// One step along a seat's row.
engine::Vec2 tileRowDirection(int view);

// Discard `number` of a seat: rows of `perRow` from the start, each row stepped by step.x along
// the seat's row and the next row by step.y (the own seat's rows go up, the top seat's down, the
// side seats' outwards).
engine::Vec2 discardSlot(int view, const engine::Vec2& start, const engine::Vec2& step, int number, int perRow);

// Tile `t` (0-3) of meld `m` from the meld start, `step` points per tile and 10 between melds;
// the fourth tile of a gang lies on the middle tile, `lift` points higher.
engine::Vec2 meldSlot(int view, const engine::Vec2& start, float step, int m, int t, float lift);

// The tiles of a meld by kind: 1 chi from the tile up, 2 chi around it, 4 chi up to it, 8 peng,
// 16 gang. Returns the count (0 for another kind).
int meldTiles(int kind, int centre, int out[4]);

// What the server's result of an operation (1, 2, 4 chi, 8 peng, 16 gang, 32 ready hand, 64 win)
// on tile `tile` does at the table: the tiles that leave the operator's hand, the meld it stores
// (a gang on the own draw without a peng of the tile is concealed), the effect and the voice
// shown, and whether the discard pointer goes.
struct MahjongOperation {
    int remove[4] = {};
    int removeCount = 0;
    bool meld = false;
    bool open = true;
    int effect = -1;          // 0 chi, 1 peng, 2 gang, 3 ready hand, 4 win on a discard, 5 self-drawn
    int voice = 0;
    bool hidePointer = true;
};
MahjongOperation mahjongOperation(int code, int tile, bool selfProvided, bool pengHeld, bool providerKnown);

// The z-orders both mahjong tables give a seat's tiles, by view and place along the row, so that
// neighbouring tiles overlap the right way; and the offsets of the ready-hand row from its start.
extern const int kMahjongHandZ[kMahjongViews][17];
extern const int kMahjongOutZ[kMahjongViews][21];
extern const int kMahjongWeaveZ[kMahjongViews][4][4];
extern const float kMahjongListenOffsets[kMahjongViews][14][2];
// An entry of one of those rows; places past its end take its last entry.
int mahjongSlotZ(const int* row, int size, int slot);

} // namespace table
