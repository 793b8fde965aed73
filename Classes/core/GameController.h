#pragma once
// What the core and the hall ask of a game, whichever it is: the main controller hands the game
// connection's messages to the current kind's controller and asks it, after a loss of that
// connection, whether a table is open; the replay player sets a recorded table up, feeds it one
// step at a time and takes it away. Each game's message controller implements it over the
// methods its own protocol names, so that nothing above the games has to know a game by type.

#include "core/RoomRecords.h"

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

class GameController {
public:
    // The kind the game server plays the game under.
    virtual std::int32_t gameKind() const = 0;
    // Chairs at the game's table: a recorded chair must be below it.
    virtual int seatCount() const = 0;

    // True while the controller holds a table or a table list (its isInRoomPlaying).
    virtual bool tableOpen() const = 0;
    // One message of the game connection by main command (its handleMessage): 1 when it was
    // taken, 0 when it failed its size rule.
    virtual int dispatch(int mainId, int subId, const void* data, std::uint16_t length) = 0;

    // The replay player calls these only for a kind whose row says it plays back; a game whose
    // rounds are not played back takes them as doing nothing.

    // Sets the recorded table up under the replay player's node (its InitReplayDataByScene).
    virtual void openReplay(engine::Node* parent, const CMD_C_ReplayHead& head,
                            const std::vector<CMD_C_ReplayTableInfo*>& players) = 0;
    // One recorded step of main command 200 at `chair`; 0 when the replay reads on at once, else
    // it waits for its next tick.
    virtual int replayStep(std::uint16_t chair, std::uint16_t subId, const std::uint8_t* data, std::uint16_t size) = 0;
    // Takes the replay table away again (its clearMainScene(true)).
    virtual void closeReplay() = 0;

protected:
    // The controllers live for the whole process and are never deleted through the interface.
    virtual ~GameController() = default;
};
