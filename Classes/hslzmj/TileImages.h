#pragma once
// The pictures of a red-dragon-wild tile for every place it appears: the tile body by view
// position and use, the face sheet it takes its face from, and the face's cell in that sheet
// (9 columns of values, 4 rows of suits). Plain names and numbers, for the tile builders of the
// table and for the art script.

#include <cstdint>
#include <string>

namespace hslzmj {

// Where a tile is shown.
enum class TileUse {
    Hand,      // a hand (face only in the own hand, view 1)
    Out,       // a discard
    Listen,    // the face-down row of a ready hand
    Hu,        // the hand shown at the end of a round
    OutShow,   // the marker over the last discard (no view)
    WeaveUp,   // a meld tile with its face up
    WeaveBack, // a meld tile lying face down
};

struct FaceCell {
    int column = 0; // from the left, 0-8
    int row = 0;    // from the top, 0-3
};

class TileImages {
public:
    static constexpr const char* kWildMark = "zzmj/sparrow/laizi.png";
    static constexpr int kSheetColumns = 9;
    static constexpr int kSheetRows = 4;

    // The body picture; "" for a view above 3 (the marker takes no view).
    static std::string body(TileUse use, int view);
    // The face sheet; "" where the tile shows no face (other players' hands, the ready row,
    // face-down meld tiles).
    static std::string faceSheet(TileUse use, int view);
    // The cell of a tile byte: column value - 1, row suit.
    static FaceCell faceCell(std::uint8_t tile) { return {(tile & 0x0F) - 1, tile >> 4}; }
    // How many tiles a row of that use holds at the most, for the index hints of the builders.
    static int countMax(TileUse use, int view);
};

} // namespace hslzmj
