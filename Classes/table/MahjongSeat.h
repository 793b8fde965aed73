#pragma once
// What both mahjong tables do the same way with a seat's tiles and their scene: a tile laid on the
// table holds a reference of the seat's list (taken by the caller) until the list is dropped, a
// hand tile remembers the place it returns to, a tap anywhere on the table first closes the
// player card that a head tap opened, and the table hears the same notices while on screen.

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "table/TileRows.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace table {

// Lays `tile` on `parent` at `at` with z-order `z`; a hand tile (home) is set back to full size
// and keeps `at` as the place it returns to after a lift.
template <class TileT> void layMahjongTile(engine::Node* parent, TileT* tile, const engine::Vec2& at, int z, bool home)
{
    tile->setPosition(at);
    if (home) {
        tile->setScale(1);
        tile->setOldPoint(at);
    }
    parent->addChild(tile, z);
}

// Takes every tile of the list off the table, gives back the list's references and empties it.
template <class TileT> void dropMahjongTiles(std::vector<TileT*>& list)
{
    for (TileT* tile : list) {
        tile->removeFromParent();
        tile->release();
    }
    list.clear();
}

// Lays a seat's melds from `start` along its view's row: the tiles of meld m (by its kind and
// centre tile), each made by makeTile(tile, open, place) with place 4m + t (a null tile is left
// out), at meldSlot with `step` points a tile (a gang's fourth tile lifted 10 points on the side
// seats, 12 on the others) and the meld z-orders, each added to `laid` with a reference taken.
template <class TileT, class Meld, class MakeTile>
void layMahjongMelds(engine::Node* parent, int view, const engine::Vec2& start, float step, const Meld* melds, int count, MakeTile makeTile,
                     std::vector<TileT*>& laid)
{
    const float lift = view == 0 || view == 2 ? 10.0f : 12.0f;
    for (int m = 0; m < count && m < 4; ++m) {
        const Meld& meld = melds[m];
        int tiles[4] = {};
        const int n = meldTiles(meld.cbWeaveKind, meld.cbCenterCard, tiles);
        for (int t = 0; t < n; ++t) {
            TileT* tile = makeTile(static_cast<std::uint8_t>(tiles[t]), meld.cbPublicCard != 0, 4 * m + t);
            if (tile == nullptr) {
                continue;
            }
            tile->retain();
            layMahjongTile(parent, tile, meldSlot(view, start, step, m, t, lift), kMahjongWeaveZ[view][m][t], false);
            laid.push_back(tile);
        }
    }
}

// Lays discard `number` of a seat from `start`: rows of 11, stepped by the tile's body less its
// overlap, with the discard z-orders (places past the last keep its z-order), added to `laid`
// with a reference taken.
template <class TileT>
void layMahjongDiscard(engine::Node* parent, int view, const engine::Vec2& start, TileT* tile, int number, std::vector<TileT*>& laid)
{
    const engine::Size size = tile->getBodySize();
    const engine::Vec2 at = discardSlot(view, start, {size.width - 4, size.height - 14}, number, 11);
    tile->retain();
    layMahjongTile(parent, tile, at, mahjongSlotZ(kMahjongOutZ[view], 21, number), false);
    laid.push_back(tile);
}

// A swallowing touch listener on the scene: a touch beginning anywhere on it takes off the child
// whose tag `detailTag` holds (0: none open) and sets it back to 0. `detailTag` lives as long as
// the scene.
void closeDetailOnTableTap(engine::Node* scene, int& detailTag);

// The notices a mahjong table hears while on screen: the home key (nothing to do), a lost
// connection (onDisconnect), and the return from the background, after which, a second later,
// onResume runs and the messages held meanwhile go through. Forgotten again on leaving.
void observeMahjongTableNotices(engine::Node* scene, std::function<void(void*)> onDisconnect, std::function<void()> onResume);
void forgetMahjongTableNotices(engine::Node* scene);

// Hides what lies under `cover` on `scene` (its children of lower z-order): a private table's
// final settlement is an opaque full-screen panel, and the table under it would still be walked
// and drawn every frame for as long as the player looks at it.
void hideUnderCover(engine::Node* scene, const engine::Node* cover);

// The final settlement now covers `scene`: what lies under it is hidden and the seats' tiles go,
// since the round is over for good and a deal that would show them again never comes.
template <typename Seat, std::size_t N>
void coverWithFinalSettlement(engine::Node* scene, const engine::Node* settlement, Seat* const (&seats)[N])
{
    hideUnderCover(scene, settlement);
    for (Seat* seat : seats) {
        if (seat != nullptr) {
            seat->removeHandCards();
            seat->removeAllOutCards();
            seat->removeWeaveItemCards();
        }
    }
}

// Shows `banner` for two seconds (or hides it now), whatever it was doing before.
void flashMahjongBanner(engine::Node* banner, bool show);

// The missed-win label of the own seat: a non-zero `value` sets the count of turns it stays and
// shows or hides it now; a zero counts one turn down and, at the last, shows or hides it.
void stepMissedWinLabel(engine::Node* label, int& count, bool show, int value);

// The top bar of a mahjong table ticks once a second: the clock on every tick, the signal and
// battery pictures on every fifth. A game keeps one ticker for all its tables, so that a table
// opened mid-count refreshes its pictures when the game's count comes round; the ticker holds
// nothing of a table.
class TopBarTicker {
public:
    // Counts one tick; true when the signal and battery pictures are due (the count restarts).
    bool tick();
    // The local time as "%02d:%02d".
    static std::string clockText();
    // A level 0-100 as one of three pictures of `prefix`: 1 up to 30, 2 up to 70, else 3.
    static std::string levelPicture(const char* prefix, int level);

private:
    int m_ticks = 0;
};

// A text of the tables' top bar and counters in its font, size and colour, on no parent yet.
engine::ui::Text* mahjongLabel(const std::string& text, const char* font, float size, engine::Color4B colour);
// A white counter (wall tiles, rounds left) centred in its panel, on one line whatever its number.
engine::ui::Text* mahjongPanelCounter(engine::ui::ImageView* panel, const std::string& text);

// A seat mark that stands in place of the head picture (offline, trustee): shown, it hides the
// head (which may be missing); hidden, the head comes back.
void showInPlaceOfHead(engine::Node* head, engine::Node* mark, bool on);

// The banker's run under its head: hidden for another seat; for the banker "连庄数X<shown>",
// hidden again while shown is 0.
void showBankerRun(engine::ui::Text* label, int shown, bool banker);

// Whether the player may leave a mahjong table now: not while he plays ("游戏状态禁止退出") and
// not from a private table ("开房间模式下禁止退出游戏！"); each refusal is said in a prompt.
bool mahjongMayLeave(bool playing);

} // namespace table
