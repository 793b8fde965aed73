#pragma once
// The one table of game kinds. Everything that depends on the kind (which controller takes the
// game server's messages, what the creation dialog shows, which kinds a stored preference may
// name) looks it up here instead of listing the kinds itself. A new game adds one row in
// GameKinds.cpp.

#include "core/RoomRecords.h"

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

// The panels of the private-table creation dialog, in the order the dialog loads them.
enum CreatePanel : int { kCreateCardPanel = 0, kCreateMahjongPanel = 1, kCreateDdzPanel = 2 };

// How the replay player sets a recorded table of the kind up under its own node, feeds it one
// recorded game message at a time, and takes it away again.
struct ReplayEntry {
    // Chairs at the game's table: a recorded chair must be below it.
    int seats;
    // The controller's InitReplayDataByScene.
    void (*init)(engine::Node* parent, const CMD_C_ReplayHead& head, const std::vector<CMD_C_ReplayTableInfo*>& players);
    // Sets the controller's replay chair and hands it the step; 0 when the replay reads on at once.
    int (*step)(std::uint16_t chair, std::uint16_t subId, const std::uint8_t* data, std::uint16_t size);
    // The controller's clearMainScene(true).
    void (*close)();
};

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
    // The kind's message controller: its isInRoomPlaying() and handleMessage().
    bool (*isInRoomPlaying)();
    void (*handleMessage)(int mainId, int subId, const void* data, std::uint16_t length);
    // Null for a kind whose rounds are not played back.
    const ReplayEntry* replay = nullptr;
};

namespace gamekinds {

// Every kind, the creation dialog's tabs first in their order.
const std::vector<GameKind>& all();
// The row of the kind, or null for a kind the client does not play.
const GameKind* find(std::int32_t kind);
// Kinds of the creation dialog's tabs, top to bottom.
const std::vector<std::int32_t>& createTabs();

} // namespace gamekinds
