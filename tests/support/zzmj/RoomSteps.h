#pragma once
// The room half of a private table as a game server plays it to one client, in records: the
// entry (configuration, the players' enter and status records, login finish), the new-table
// information, running scores, the dismissal vote and the final settlement. Game-neutral; the
// mahjong script builds on it.

#include "support/GameServerStandIn.h"

#include "core/RoomRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport::zzmjroom {

// One player at the table.
struct Seat {
    std::uint32_t userID = 0;
    std::uint16_t chair = 0;
    std::string nickname;
    std::uint8_t gender = 1; // non-zero male
    std::int64_t score = 0;  // room score of the header
};

// A table of seated players, the first of them the client's own player.
struct Table {
    std::uint16_t tableID = 0;
    std::vector<Seat> seats;

    // 3/100 of a seat with the given status.
    std::vector<std::uint8_t> userEnter(const Seat& seat, std::uint8_t status) const;
    // 3/102 of a seat.
    CMD_GR_UserStatus status(const Seat& seat, std::uint8_t userStatus) const;
    // 3/100 then 3/102 for every seat but the own one (index 0).
    std::vector<StandInReply> seatOthers(std::uint8_t userStatus) const;
    // The entry the room login is answered with: every seat entered with its status, then
    // login finish.
    void scriptEntry(GameServerStandIn& server, const RoomConfigRecord& config, std::uint8_t ownStatus,
                     std::uint8_t othersStatus) const;
};

RoomNewTableInfoRecord newTableInfo(std::uint32_t tableNumber, std::uint32_t opener, std::uint16_t games,
                                    std::uint16_t currentGame, std::uint16_t playType, std::uint8_t zhuangXian);
RoomUpdateScoreRecord updateScore(std::uint32_t userID, std::int64_t score);
RoomDismissVoteRecord dismissVote(std::uint16_t chair, std::uint8_t agree);
RoomNewTableOffRecord tableOff(std::uint32_t userID, std::array<std::uint32_t, 5> counters, std::int64_t total);
// 100/100: the table's game status.
RoomGameStatusRecord gameStatus(std::uint8_t status);
// 100/10 and 100/11 as another player sends them.
RoomChatRecord chat(std::uint32_t sender, std::uint32_t kind, const std::string& text);
RoomExpressionRecord expression(std::uint32_t sender, std::uint16_t index);

} // namespace testsupport::zzmjroom
