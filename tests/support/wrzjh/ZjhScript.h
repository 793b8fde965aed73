#pragma once
// The Zha Jin Hua game server's own messages (main 200) for the scripted game server: the
// start of a hand with its antes, bets, looks, compares, all-ins, give-ups, the cards shown at
// the end, the end of the hand, and the table's state for a player who re-enters mid-hand.
// Amounts and chairs are the caller's: the builders only lay the records out.

#include "support/GameServerStandIn.h"

#include "wrzjh/GameRecords.h"

#include <array>
#include <cstdint>
#include <string>

namespace testsupport::zjh {

using Cards = std::array<std::uint8_t, 3>;

struct Start {
    std::int64_t cell = 10;
    std::int64_t maxBet = 1000;
    std::uint16_t times = 1;
    std::uint16_t banker = 0;
    std::uint16_t current = 1;
    std::uint16_t maxRounds = 20;
    std::uint16_t round = 1;
    std::uint16_t lookRound = 1;
    std::uint16_t compareRound = 2;
    std::int64_t blindAllIn = 200;
    std::int64_t lookedAllIn = 400;
    std::array<std::uint8_t, 5> playing{};
    std::array<std::int64_t, 5> limits{};
};
StandInReply gameStart(const Start& start);

// 200/101: `chair` bets `amount` at multiple `times`; `current` acts next.
StandInReply addScore(std::uint16_t current, std::uint16_t chair, std::int64_t amount, std::uint16_t times,
                      std::uint16_t compare = 0, std::uint16_t round = 1);
// 200/112.
StandInReply allIn(std::uint16_t current, std::uint16_t chair, std::int64_t amount, std::uint16_t times,
                   std::uint8_t flag = 1, std::uint16_t compare = 0);
StandInReply giveUp(std::uint16_t chair);
StandInReply lookCard(std::uint16_t chair, const Cards& cards);
StandInReply compareCard(std::uint16_t current, std::uint16_t challenger, std::uint16_t challenged,
                         std::uint16_t loser, std::int64_t blindAllIn = 0, std::int64_t lookedAllIn = 0);
StandInReply waitCompare(std::uint16_t chair);
StandInReply guZhuYiZhi(std::uint16_t current, std::uint16_t chair, std::int64_t amount, std::uint8_t won);
StandInReply sendCard(const std::array<Cards, 5>& hands);
StandInReply openCard(std::uint16_t chair);
StandInReply standUp(std::uint16_t table, std::uint16_t chair, std::uint8_t flag);

struct End {
    std::array<std::int64_t, 5> results{};
    std::array<Cards, 5> cards{};
    std::array<std::uint8_t, 5> out{};
    std::array<std::uint32_t, 5> users{};
};
StandInReply gameEnd(const End& end);

// 100/101 while the table waits for a hand, and while one is played.
StandInReply sceneFree(const std::string& roomName);
StandInReply scenePlay(const wrzjh::MSG_S_StatusPlay& record);

} // namespace testsupport::zjh
