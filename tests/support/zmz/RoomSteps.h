#pragma once
// The room half of a table game's script for the game-server stand-in: the records a game
// server sends around a private table (players entering and sitting, the table's number and
// round, running scores, the final settlement, dismissal votes) as ready-made replies. Nothing
// here is particular to one game; the game scripts add their own main-200 records.

#include "support/GameServerStandIn.h"

#include "core/RoomRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport::roomsteps {

struct Player {
    std::uint32_t userID = 0;
    std::uint16_t chair = 0;
    std::uint8_t gender = 0; // 0 female, 1 male
    std::string nickname;
};

// 3/100 for a player at a table with a status.
StandInReply enter(const Player& player, std::uint16_t table, std::uint8_t status);
// 3/102.
StandInReply status(std::uint32_t userID, std::uint16_t table, std::uint16_t chair, std::uint8_t status);
// 3/366.
StandInReply tableInfo(std::uint32_t tableNumber, std::uint32_t openerUserID, std::uint16_t gameCount,
                       std::uint16_t currentGame);
// 3/363.
StandInReply friendScore(std::uint32_t userID, std::int64_t score);
// 3/367 for one player.
StandInReply settlement(std::uint32_t userID, std::uint32_t bombs, std::uint32_t wins, std::int64_t total);
// 3/364 and 3/365.
StandInReply dismissAsk(std::uint32_t applicantUserID);
StandInReply dismissVote(std::uint16_t chair, std::uint8_t agree);
// 2/101.
StandInReply config(std::uint16_t tableCount, std::uint32_t serverRule);
// 100/100 with a game status.
StandInReply gameStatus(std::uint8_t status);

} // namespace testsupport::roomsteps
