/*
 * Maps a tile use and a view position to picture paths and to a row's largest size, without any
 * state. A tile builder takes the body path first and gives up on an empty one, then bounds its
 * index by the row size and cuts a face where a sheet is named.
 */
#include "hslzmj/TileImages.h"

namespace hslzmj {

namespace {

std::string numbered(const char* stem, int view)
{
    return std::string("zzmj/sparrow/") + stem + "-" + std::to_string(view) + ".png";
}

// The discard, winning-hand and meld faces of the top seat come from the bottom seat's sheet.
int sheetView(int view)
{
    return view == 3 ? 1 : view;
}

} // namespace

std::string TileImages::body(TileUse use, int view)
{
    // Answered before the range check, because the marker comes with view -1, which the check
    // would turn into an empty path.
    if (use == TileUse::OutShow) {
        return "zzmj/sparrow/card_out.png";
    }
    if (view < 0 || view > 3) {
        return {};
    }
    switch (use) {
    case TileUse::Hand:
        return numbered("hand_card", view);
    case TileUse::Out:
        return numbered("send_card", view);
    case TileUse::Listen:
        return numbered("listen_backcard", view);
    case TileUse::Hu:
        return numbered("hu_card", view);
    case TileUse::WeaveUp:
        return numbered("gang_cardsprite_up", view);
    case TileUse::WeaveBack:
        return numbered("gang_backcard_up", view);
    case TileUse::OutShow:
        break;
    }
    return {};
}

std::string TileImages::faceSheet(TileUse use, int view)
{
    if (use == TileUse::OutShow) {
        return "zzmj/sparrow/card_out_num.png";
    }
    if (view < 0 || view > 3) {
        return {};
    }
    switch (use) {
    case TileUse::Hand:
        return view == 1 ? numbered("hand_cardnum", 1) : std::string();
    case TileUse::Out:
    case TileUse::WeaveUp:
        // View 3 gives send_cardnum-1.png; views 0 to 2 keep their own number.
        return numbered("send_cardnum", sheetView(view));
    case TileUse::Hu:
        return numbered("hu_cardnum", sheetView(view));
    case TileUse::Listen:
    case TileUse::WeaveBack:
    case TileUse::OutShow:
        break;
    }
    return {};
}

int TileImages::countMax(TileUse use, int view)
{
    switch (use) {
    case TileUse::Hand:
    case TileUse::Listen:
        // With 13 here, build() lowers index 13 to 12 in view 1 and keeps it in the others.
        return view == 1 ? 13 : 14;
    case TileUse::Out:
        return 21;
    case TileUse::Hu:
        return 14;
    case TileUse::WeaveUp:
    case TileUse::WeaveBack:
        return 4;
    case TileUse::OutShow:
        break;
    }
    return 0;
}

} // namespace hslzmj
