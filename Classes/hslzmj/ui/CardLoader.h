#pragma once
// The builders of the red-dragon-wild tiles for every place a tile appears; each returns a new
// tile node, or null for a view above 3. Own hand tiles are touchable; the wild red dragon
// carries its mark.

#include <cstdint>
#include <string>

namespace hslzmj {

// The table's own head picture of a face number; a number it has no picture for falls back to
// the man's or the woman's head by the shown player's gender.
std::string sparrowHeadFile(int face, bool male);

class SparrowCard;

class CardLoader {
public:
    static SparrowCard* getHandCard(int view, std::uint8_t tile, int index);
    static SparrowCard* getOutCard(int view, std::uint8_t tile, int index);
    static SparrowCard* getListenCard(int view, std::uint8_t tile, int index);
    static SparrowCard* getHuCard(int view, std::uint8_t tile, int index);
    // The marker over the last discard.
    static SparrowCard* getOutCardShow(std::uint8_t tile);
    // With `faceUp` every tile of the meld shows its face; otherwise only every fourth one.
    static SparrowCard* getWeaveItem(int view, std::uint8_t tile, bool faceUp, int index, bool concealed);
};

} // namespace hslzmj
