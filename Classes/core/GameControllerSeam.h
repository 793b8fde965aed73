#pragma once
// Where a game's message controller meets the main controller: the main controller hands it the
// data messages of the game connection and asks it, after a loss of that connection, whether a
// table is open. Until a game brings its own table this seam only logs what arrives, under the
// game controller's own tag.

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include "core/RoomRecords.h"

#include <cstdint>
#include <vector>

class GameControllerSeam : public engine::Ref {
public:
    // True while the controller holds a play scene or a table-list scene.
    bool isInRoomPlaying() const;

    // One game-server message by main command. Returns 1 when it was taken (also when only
    // logged), 0 when its payload size did not fit.
    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);

    // The table scene and the table-list scene while they are shown.
    engine::Node* m_pPlayScene = nullptr;
    engine::Node* m_pTableScene = nullptr;

protected:
    // `tag` names the controller in the log ("game::Class"), `className` greets on creation.
    GameControllerSeam(const char* tag, const char* className);
    ~GameControllerSeam() override = default;

    const char* logTag() const { return m_tag; }

private:
    const char* m_tag;
};

// A game whose recorded tables the replay player can feed.
class ReplayControllerSeam : public GameControllerSeam {
public:
    // Sets up a recorded table under the replay player's parent node. Acts only with a parent,
    // the game's own kind and no play scene yet.
    void InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                               std::uint32_t openerUserID, std::uint16_t gameCount, std::uint16_t currentGame,
                               int playerCount, const std::vector<CMD_C_ReplayTableInfo*>& players);
    // Leaves the table scene; true when the replay player closes its replay.
    void clearMainScene(bool flag);

    // Chair of the replay step being fed; the replay player writes it before each step.
    std::uint16_t m_wReplayChair = 0;

protected:
    ReplayControllerSeam(const char* tag, const char* className, std::int32_t kindId);
    ~ReplayControllerSeam() override = default;

    // One replay step by the game's step handler `handler`: logged, and the replay waits for the
    // next tick (1).
    int replayStep(const char* handler, int subId, std::uint16_t size);

private:
    std::int32_t m_kindId;
};
