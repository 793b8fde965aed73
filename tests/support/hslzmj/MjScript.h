#pragma once
// The red-dragon-wild mahjong game server's own messages (main 200) for the scripted game
// server: the deal, draws with their offers, discards, operation offers and results (peng and
// the kongs), ready hands, trustee, the end of a round with or without a winner, and the table's
// state for a player who re-enters mid-round. Tiles and chairs are the caller's: the builders
// only lay the records out.

#include "support/GameServerStandIn.h"

#include "hslzmj/GameRecords.h"

#include <cstdint>
#include <vector>

namespace testsupport::mj {

using Tiles = std::vector<std::uint8_t>;

StandInReply game(std::uint16_t sub, std::vector<std::uint8_t> payload);

// 200/100: `tiles` are the receiving chair's (13, or 14 for the banker).
StandInReply gameStart(std::uint16_t banker, std::uint16_t current, const Tiles& tiles, std::uint8_t action = 0,
                       std::uint16_t dice = 0x0305, const std::vector<std::uint8_t>& trustee = {});
StandInReply outCard(std::uint16_t chair, std::uint8_t tile);
StandInReply sendCard(std::uint16_t chair, std::uint8_t tile, std::uint8_t mask = 0);
StandInReply listenCard(std::uint16_t chair);
StandInReply operateNotify(std::uint8_t mask, std::uint8_t tile);
StandInReply operateResult(std::uint16_t chair, std::uint16_t provider, std::uint8_t code, std::uint8_t tile);
StandInReply trustee(std::uint16_t chair, bool on);

struct End {
    std::uint16_t provider = hslzmj::kNoChair; // 0xFFFF: the wall ran out
    std::uint8_t huTile = 0;
    std::uint32_t huKind[4] = {0, 0, 0, 0};
    std::int32_t scores[4] = {0, 0, 0, 0};
    Tiles hands[4];
    std::uint8_t doubling = 1;
};
StandInReply gameEnd(const End& end);

// 100/101 while the table waits for a round, and while one is played.
StandInReply sceneFree(std::int32_t cellScore, std::uint8_t winds);
StandInReply scenePlay(const hslzmj::CMD_S_StatusPlay& record);

} // namespace testsupport::mj
