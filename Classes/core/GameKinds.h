#pragma once
// The one table of game kinds. Everything that depends on the kind (which controller takes the
// game server's messages, what the creation dialog shows, how many chairs a recorded table or a
// demo table has, which kinds a stored preference may name) looks it up here instead of listing
// the kinds itself.
//
// The core declares the table and reads it; the application module (app/GameRows.cpp) defines
// the rows, because only it may name every game. A new game adds one row there.

#include "core/GameController.h"

#include <cstdint>
#include <vector>

// The panels of the private-table creation dialog, in the order the dialog loads them.
enum CreatePanel : int { kCreateCardPanel = 0, kCreateMahjongPanel = 1, kCreateDdzPanel = 2 };

struct GameKind {
    std::int32_t kind;
    // Short name, as the game's folder is called.
    const char* name;
    CreatePanel panel;
    // Whether the creation dialog has a tab of its own for the kind (the mahjong variant with the
    // red dragon wild is chosen inside the mahjong tab).
    bool hasCreateTab;
    // The creation dialog, opened on this kind, starts with the mahjong panel's second variant
    // button hidden.
    bool hidesMahjongVariant;
    // Chairs at the game's table.
    int seats;
    // Whether the replay player plays the kind's recorded rounds back on its table (the record
    // list then shows the game's icon); read without creating the controller.
    bool playsBack;
    // The kind's message controller, created on the first call: a row is read long before the
    // game is played (a stored preference, the creation dialog), and that creates no controller.
    GameController* (*controller)();
};

namespace gamekinds {

// Every kind, the creation dialog's tabs first in their order.
const std::vector<GameKind>& all();
// The row of the kind, or null for a kind the client does not play.
const GameKind* find(std::int32_t kind);
// Kinds of the creation dialog's tabs, top to bottom.
const std::vector<std::int32_t>& createTabs();

} // namespace gamekinds
