#pragma once
// The room half of a private table on the scripted game server, as any game meets it: the
// players seated around the own one, their scores, the table's information, the final
// settlement and a dismissal vote. Nothing here knows a game's own messages.

#include "support/GameServerStandIn.h"

#include "core/RoomRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport::room {

struct Seat {
    std::uint32_t userID = 0;
    std::uint16_t chair = 0;
    std::string nickname;
    std::uint16_t faceID = 0; // below 50: a male face
    std::int64_t roomScore = 0;
};

// 3/100 for the seat at the table with the status.
StandInReply userEnter(const Seat& seat, std::uint16_t table, std::uint8_t status);
// 3/102.
StandInReply userStatus(std::uint32_t userID, std::uint16_t table, std::uint16_t chair, std::uint8_t status);
// 3/363: the private-table score of a user.
StandInReply updateScore(std::uint32_t userID, std::int64_t score);
// 3/366.
StandInReply newTableInfo(std::uint32_t tableNumber, std::uint32_t opener, std::uint16_t gameCount,
                          std::uint16_t currentGame);
// 3/367: one player's final totals.
StandInReply newTableOff(std::uint32_t userID, std::uint32_t winCount, std::uint32_t winMax, std::int64_t total);
// 3/364 and 3/365.
StandInReply dismissAsk(std::uint32_t userID);
StandInReply dismissRespond(std::uint16_t chair, std::uint8_t agree);
// 100/100.
StandInReply gameStatus(std::uint8_t status);

// Every seat entering and sitting at the table (3/100 each, then 3/102 each).
std::vector<StandInReply> seatAll(const std::vector<Seat>& seats, std::uint16_t table, std::uint8_t status);

} // namespace testsupport::room
