#pragma once
// The demo's plug-in point for the games: what a private table of one game kind does once its
// seats are taken. The room half (login, create, join, seating, ready) is the demo game server's;
// a game kind adds how a hand is played at its table: dealing, turns and the bots' moves.
//
// A kind without a game of its own gets the room-only table: the bots sit down, say they are
// ready and wait.

#include "support/ScriptedPeer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace demo {

// One seat of a table, as the game sees it.
struct SeatView {
    std::uint32_t userID = 0;
    bool bot = false;
    bool ready = false;
    std::string nickname;
};

// What a game may do at its table. Every call happens with the game server's state locked, on
// the server's own thread.
class TableHost {
public:
    virtual ~TableHost() = default;
    virtual std::uint32_t tableNumber() const = 0;
    virtual const std::vector<SeatView>& seats() const = 0;
    // Hands the private table was opened for, and the hands played so far.
    virtual std::uint16_t gameCount() const = 0;
    virtual std::uint16_t currentGame() const = 0;
    // A hand is over: the count of hands played goes up and the table is told.
    virtual void finishGame() = 0;
    // A message to the person at the chair, or to every person at the table with chair -1.
    // Bots receive nothing.
    virtual void send(int chair, const testsupport::StandInReply& message) = 0;
    // Changes a seat's status and tells the table.
    virtual void setStatus(int chair, std::uint8_t userStatus) = 0;
    // The seat's running score at this private table (it starts at 1000), changed and told.
    virtual std::int64_t score(int chair) const = 0;
    virtual void addScore(int chair, std::int64_t delta) = 0;
};

class TableGame {
public:
    virtual ~TableGame() = default;
    // Every seat is taken and every player is ready, and no hand is being played: one starts.
    virtual void onAllReady(TableHost& /*table*/) {}
    // True while a hand is being played.
    virtual bool inHand() const { return false; }
    // A game message (main command 200) from the person at the chair.
    virtual void onGameMessage(TableHost& /*table*/, int /*chair*/, std::uint16_t /*subId*/,
                               const std::vector<std::uint8_t>& /*payload*/)
    {
    }
    // The person at the chair is back at the table (a reconnection) and asks for its state.
    virtual void onRejoin(TableHost& /*table*/, int /*chair*/) {}
    // About ten times a second, for moves that come after a delay (seconds on a steady clock).
    virtual void onTick(TableHost& /*table*/, double /*now*/) {}
};

// How one kind's tables are made.
struct TableKind {
    std::uint16_t kind = 0;
    int seatCount = 0;
    std::function<std::unique_ptr<TableGame>()> makeGame;
};

// The table kind of a game kind: the game's own when it has one, else room-only with the seat
// count of that game.
TableKind tableKindFor(std::uint16_t kind);

} // namespace demo
