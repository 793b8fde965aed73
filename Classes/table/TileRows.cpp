/*
 * Maps a seat's view, a tile's place or an operation code to positions, z-orders and tile lists.
 * Nothing here keeps state: callers bring their own start points and steps and get plain values
 * back. meldSlot() walks along the axis from tileRowDirection(), while discardSlot() works out
 * both axes itself. mahjongOperation() and meldTiles() read the same meld codes, so their cases
 * have to agree.
 */
#include "table/TileRows.h"

#include <algorithm>

namespace table {

const int kMahjongHandZ[kMahjongViews][17] = {
    {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116},
    {300, 303, 306, 309, 312, 315, 318, 321, 322, 323, 324, 318, 315, 312, 309, 306, 303},
    {116, 115, 114, 113, 112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101, 100},
    {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 106, 105, 104, 103, 102, 103},
};

// View 1 gives its first eleven places 120 to 125 and the other ten 100 to 105, so later discards
// draw behind earlier ones; view 3 does the reverse.
const int kMahjongOutZ[kMahjongViews][21] = {
    {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120},
    {120, 121, 122, 123, 124, 125, 124, 123, 122, 121, 120, 100, 101, 102, 103, 104, 105, 104, 103, 102, 101},
    {111, 110, 109, 108, 106, 105, 104, 103, 102, 101, 100, 120, 119, 118, 117, 116, 115, 114, 113, 112, 111},
    {100, 101, 102, 103, 104, 105, 104, 103, 102, 101, 100, 110, 111, 112, 113, 114, 115, 114, 113, 112, 111},
};

const int kMahjongWeaveZ[kMahjongViews][4][4] = {
    {{40, 41, 42, 93}, {44, 45, 46, 77}, {48, 49, 50, 71}, {52, 53, 54, 75}},
    {{300, 303, 306, 349}, {312, 315, 318, 341}, {318, 318, 318, 349}, {306, 303, 300, 340}},
    {{163, 162, 161, 200}, {159, 158, 157, 186}, {155, 154, 153, 182}, {151, 150, 149, 180}},
    {{100, 101, 102, 133}, {104, 105, 106, 137}, {106, 105, 104, 133}, {102, 100, 98, 134}},
};

// The final step is wider than the one before it, which sets the last tile apart: view 1 goes from
// 651 to 743.
const float kMahjongListenOffsets[kMahjongViews][14][2] = {
    {{0, 0}, {-8, -13}, {-16, -27}, {-24, -42}, {-34, -57}, {-44, -73}, {-54, -89}, {-65, -109}, {-77, -128},
     {-90, -150}, {-104, -172}, {-118, -198}, {-135, -223}, {-171, -283}},
    {{0, 0}, {54, 0}, {108, 0}, {162, 0}, {216, 0}, {270, 0}, {326, 0}, {381, 0}, {435, 0}, {489, 0}, {543, 0},
     {597, 0}, {651, 0}, {743, 0}},
    {{0, 0}, {-16, 27}, {-32, 52}, {-45, 74}, {-57, 95}, {-69, 116}, {-80, 134}, {-89, 151}, {-99, 167},
     {-108, 183}, {-115, 197}, {-124, 211}, {-132, 224}, {-147, 249}},
    {{0, 0}, {-27, 0}, {-55, 0}, {-83, 0}, {-110, 0}, {-138, 0}, {-166, 0}, {-194, 0}, {-221, 0}, {-250, 0},
     {-278, 0}, {-305, 0}, {-332, 0}, {-388, 0}},
};

int mahjongSlotZ(const int* row, int size, int slot)
{
    // size must be at least 1, because std::clamp needs its bounds in order. With size 17, slot 20
    // reads entry 16 and slot -1 reads entry 0.
    return row[std::clamp(slot, 0, size - 1)];
}


engine::Vec2 tileRowDirection(int view)
{
    switch (view) {
    case 0: return {0, -1};
    case 1: return {1, 0};
    case 2: return {0, 1};
    case 3: return {-1, 0};
    default: return {0, 0};
    }
}

engine::Vec2 discardSlot(int view, const engine::Vec2& start, const engine::Vec2& step, int number, int perRow)
{
    // perRow must not be 0. With perRow 6, number 13 falls in row 2, column 1, so view 1 adds one
    // step.x and two step.y.
    const float row = static_cast<float>(number / perRow);
    const float column = static_cast<float>(number % perRow);
    switch (view) {
    case 0: return {start.x + row * step.x, start.y - column * step.y};
    case 1: return {start.x + column * step.x, start.y + row * step.y};
    case 2: return {start.x - row * step.x, start.y + column * step.y};
    case 3: return {start.x - column * step.x, start.y - row * step.y};
    default: return start;
    }
}

engine::Vec2 meldSlot(int view, const engine::Vec2& start, float step, int m, int t, float lift)
{
    // The fourth tile borrows place 1: with step 20, m 1 and t 3, along is 10 + 20 * 4 = 90, the
    // same as for t 1.
    const bool top = t == 3;
    const float along = 10.0f * static_cast<float>(m) + step * static_cast<float>(3 * m + (top ? 1 : t));
    const engine::Vec2 d = tileRowDirection(view);
    return {start.x + d.x * along, start.y + d.y * along + (top ? lift : 0)};
}

MahjongOperation mahjongOperation(int code, int tile, bool selfProvided, bool pengHeld, bool providerKnown)
{
    MahjongOperation op;
    auto take = [&op](int count, int t) {
        for (int i = 0; i < count && op.removeCount < 4; ++i) {
            op.remove[op.removeCount++] = t;
        }
    };
    switch (code) {
    // A chi removes the two tiles besides the claimed one: code 1 on tile 5 takes 6 and 7, and
    // meldTiles() lists 5, 6, 7.
    case 1: take(1, tile + 1); take(1, tile + 2); op.effect = 0; op.meld = true; break;
    case 2: take(1, tile - 1); take(1, tile + 1); op.effect = 0; op.meld = true; break;
    case 4: take(1, tile - 2); take(1, tile - 1); op.effect = 0; op.meld = true; break;
    case 8: take(2, tile); op.effect = 1; op.voice = 1; op.meld = true; break;
    case 16:
        op.effect = 2;
        op.voice = 2;
        op.meld = true;
        // A claimed tile joins three from the hand; an own draw adds one to a held peng, or else
        // four leave the hand as a concealed gang.
        if (!selfProvided) {
            take(3, tile);
        } else if (pengHeld) {
            take(1, tile);
        } else {
            take(4, tile);
            op.open = false;
            op.hidePointer = false;
        }
        break;
    case 32: op.effect = 3; op.voice = 3; op.hidePointer = false; break;
    case 64: op.voice = 4; op.effect = selfProvided ? 5 : providerKnown ? 4 : -1; break;
    default: op.hidePointer = false; break;
    }
    return op;
}

int meldTiles(int kind, int centre, int out[4])
{
    // Entries past the returned count keep their old values, so out[3] is written for kind 16
    // alone.
    switch (kind) {
    case 1: out[0] = centre; out[1] = centre + 1; out[2] = centre + 2; return 3;
    case 2: out[0] = centre - 1; out[1] = centre; out[2] = centre + 1; return 3;
    case 4: out[0] = centre - 2; out[1] = centre - 1; out[2] = centre; return 3;
    case 8: out[0] = out[1] = out[2] = centre; return 3;
    case 16: out[0] = out[1] = out[2] = out[3] = centre; return 4;
    default: return 0;
    }
}

} // namespace table
