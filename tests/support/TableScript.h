#pragma once
// The room half of a table game as the game-server stand-in plays it: the players seated around
// the table, the private-table information and running scores, ready, chat, expressions and
// voice pieces, the dismissal vote and the final settlement; and a runner that plays a list of
// steps, pushing the server's messages and, where the player at the client has to act, waiting
// for the client's request before going on. Every game's script builder builds on it, and so does
// the local demo.

#include "support/GameServerStandIn.h"
#include "support/ScriptedPeer.h"

#include "core/RoomRecords.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A player as the room protocol describes him.
struct TablePlayer {
    std::uint32_t userID = 0;
    std::uint16_t chair = 0;
    std::string nickname;
    std::uint8_t gender = 1; // 0 woman, 1 man
    std::int64_t score = 0;
    std::uint16_t faceID = 0;
};

// One step of a scripted table: a message the server sends, or a request the client must send
// first (the player's own action) before the script goes on.
struct TableStep {
    enum Kind { Push, Await };
    Kind kind = Push;
    StandInReply message;    // Push
    RoomCommand request{};   // Await
    // Await: the payload the player's request carries when he does what the script expects.
    std::vector<std::uint8_t> expected;
    std::string description; // what happens, for failure messages and the demo's log
};

class TableScript {
public:
    TableScript(GameServerStandIn& server, std::uint16_t table) : m_server(server), m_table(table) {}

    GameServerStandIn& server() { return m_server; }
    std::uint16_t table() const { return m_table; }

    // ---- records of the room half ----

    static RoomUserHeadRecord headOf(const TablePlayer& player, std::uint16_t table, std::uint8_t status);
    static StandInReply userEnter(const TablePlayer& player, std::uint16_t table, std::uint8_t status);
    static StandInReply userStatus(std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                   std::uint8_t status);
    static StandInReply userScore(std::uint32_t userID, std::int64_t score);
    static StandInReply newTableInfo(std::uint32_t tableNumber, std::uint32_t opener, std::uint16_t games,
                                     std::uint16_t currentGame, std::uint16_t playType = 0,
                                     std::uint8_t zhuangXian = 0, std::uint8_t boss = 0);
    static StandInReply friendScore(std::uint32_t userID, std::int64_t score);
    static StandInReply dismissAsk(std::uint32_t applicant);
    static StandInReply dismissVote(std::uint16_t chair, std::uint8_t agree);
    static StandInReply finalRecord(std::uint32_t userID, std::uint32_t bombs, std::uint32_t wins,
                                    std::uint32_t streak, std::uint32_t bestWin, std::int64_t total);
    // The same line of a mahjong table, whose counters are the concealed and the open kongs, the
    // self-drawn wins, the wins on a discard and the discards another player won on.
    static StandInReply mahjongFinalRecord(std::uint32_t userID, const std::array<std::uint32_t, 5>& counters,
                                           std::int64_t total);
    static StandInReply gameStatus(std::uint8_t status);
    static StandInReply gameScene(std::vector<std::uint8_t> record);
    // One of the game's own messages (main 200), which each game's script lays out.
    static StandInReply gameMessage(std::uint16_t sub, std::vector<std::uint8_t> payload)
    {
        return GameServerStandIn::reply(RoomCommand{ROOM_MAIN_GAME, sub}, std::move(payload));
    }
    template <typename Record>
    static StandInReply gameMessage(std::uint16_t sub, const Record& record)
    {
        return gameMessage(sub, GameServerStandIn::bytesOf(record));
    }
    // kind 1: typed text; else a quick phrase whose number is the text.
    static StandInReply chat(std::uint32_t sender, std::uint32_t kind, const std::string& text);
    static StandInReply expression(std::uint32_t sender, std::uint16_t index);
    // One received voice piece (100/12) with the given part code and data.
    static StandInReply voicePiece(std::uint32_t sender, std::uint32_t part, const std::vector<std::uint8_t>& data,
                                   std::int64_t declaredLength = -1);
    // A whole recording as the client sends it: one piece (part 3) below 10,240 bytes, else 10,240
    // byte pieces (0, then 1 ...) ended by a shorter piece (part 2), possibly empty.
    static std::vector<StandInReply> voice(std::uint32_t sender, const std::vector<std::uint8_t>& recording);

    // ---- sequences ----

    // The player enters the room and sits down at this table with the given status.
    std::vector<StandInReply> seat(const TablePlayer& player, std::uint8_t status) const;
    // The players sit down one after the other, each with his record and then his status.
    std::vector<StandInReply> seat(const std::vector<TablePlayer>& players, std::uint8_t status) const;
    // The players sit down together: every record first, then every status.
    std::vector<StandInReply> seatAll(const std::vector<TablePlayer>& players, std::uint8_t status) const;
    // The player stands up and leaves the table.
    std::vector<StandInReply> leave(const TablePlayer& player) const;
    // The room login, answered for a player who already sits at this table (a reconnection, or
    // a server that seats the player): the configuration, every player's record and status, the
    // login finish; then, when `scene` is given, the game status and the game scene.
    void enterSeated(const RoomConfigRecord& config, const std::vector<TablePlayer>& players, std::uint8_t status,
                     std::uint8_t gameStatus = 0, const std::vector<std::uint8_t>& scene = {});
    // The same login answered as the stand-in's entry lays it out, with a status record (3/102)
    // for every player after the players' records.
    void enterWithStatuses(const RoomConfigRecord& config, const std::vector<TablePlayer>& players,
                           std::uint8_t status);

    // Sends the messages now, in order. False when the stand-in had no connection.
    bool push(const std::vector<StandInReply>& messages);
    bool push(const StandInReply& message) { return push(std::vector<StandInReply>{message}); }

    // ---- running a script ----

    // Runs frames (and lets workers progress) until done() holds or the time is up.
    using Pump = std::function<bool(const std::function<bool()>& done)>;
    // The player's own action at an Await step: taps in an end-to-end test, a direct request in
    // a controller test, a bot in the demo.
    using Act = std::function<void(const TableStep& step)>;
    // Plays the steps in order; at an Await step calls act, then pumps until the request arrived.
    // After the last push it pumps until everything sent reached the client. False, with the
    // step's description in `failure`, when a request never came.
    bool run(const std::vector<TableStep>& steps, const Pump& pump, const Act& act, std::string* failure = nullptr);

    // Pumps until everything pushed so far was handled by the client.
    bool settle(const Pump& pump);

    static TableStep pushStep(StandInReply message, std::string description = {});
    static TableStep awaitStep(RoomCommand request, std::vector<std::uint8_t> expected = {},
                               std::string description = {});

private:
    GameServerStandIn& m_server;
    std::uint16_t m_table;
};

} // namespace testsupport
