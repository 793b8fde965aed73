#pragma once
// The game half of a Hua Shui mahjong table as the game server plays it, in records the
// scripted game-server stand-in sends: the deal (one game start per receiver), draws, discards,
// offers with their action masks, operation results, listen and trustee, the round end (a
// self-drawn win, a win on a discard, a drawn-out round), the free and play scene records of the
// table frame, and a wall to deal from.

#include "support/GameServerStandIn.h"
#include "support/TableScript.h"

#include "zzmj/GameRecords.h"

#include <array>
#include <string>
#include <cstdint>
#include <vector>

namespace testsupport::mahjong {

using ::zzmj::Tile;

// Tile of suit 0-3 and value.
constexpr Tile tile(int suit, int value)
{
    return static_cast<Tile>(suit * 16 + value);
}

StandInReply gameStart(std::uint16_t banker, std::uint16_t current, std::uint8_t mask, const std::vector<Tile>& tiles,
                       std::array<std::uint8_t, 4> trustee = {});
StandInReply outCard(std::uint16_t chair, Tile t);
StandInReply sendCard(std::uint16_t chair, Tile t, std::uint8_t mask = 0);
StandInReply listenCard(std::uint16_t chair);
StandInReply operateNotify(std::uint8_t mask, Tile t);
StandInReply operateResult(std::uint16_t operateChair, std::uint16_t provider, std::uint8_t code, Tile t);
StandInReply trustee(std::uint16_t chair, bool on);

// The player's own moves as a script awaits them: a discard and an operation (0 passes).
TableStep awaitOutCard(Tile t, std::string description);
TableStep awaitOperate(std::uint8_t code, Tile t, std::string description);

// A round end: every chair's hand as the server reveals it, the winners and their tile.
struct RoundEnd {
    std::uint16_t provider = ::zzmj::kNoChair; // kNoChair: drawn round
    Tile winTile = 0;
    std::array<std::uint32_t, 4> winKind{};
    std::array<std::int32_t, 4> score{};
    std::array<std::vector<Tile>, 4> hands;
    std::uint8_t multiple = 1;
};
::zzmj::CMD_S_GameEnd gameEndRecord(const RoundEnd& end);
StandInReply gameEnd(const RoundEnd& end);

// The table frame: 100/100 then 100/101 with the record of that status.
StandInReply freeScene(std::int32_t cellScore, std::uint8_t rule);
StandInReply playScene(const ::zzmj::MjPlaySceneRecord& record);

// A running deal as a reconnected client gets it back.
struct TableInPlay {
    std::uint16_t banker = 0;
    std::uint16_t current = 0;
    std::uint8_t actionMask = 0;
    Tile actionTile = 0;
    std::uint8_t tilesLeft = 50;
    std::uint16_t lastDiscarder = ::zzmj::kNoChair;
    Tile lastDiscard = 0;
    std::array<std::vector<Tile>, 4> discards;
    std::vector<Tile> ownHand;
    std::array<std::vector<::zzmj::CMD_WeaveItem>, 4> melds;
    std::array<std::uint8_t, 4> listen{};
    std::array<std::uint8_t, 4> trustee{};
};
::zzmj::MjPlaySceneRecord playSceneRecord(const TableInPlay& table);

// A shuffled wall of one deal; 136 tiles with the winds and dragons, 108 without.
class Wall {
public:
    Wall(unsigned seed, bool winds);
    // The next tile off the wall.
    Tile draw();
    // n tiles off the wall, in the order drawn.
    std::vector<Tile> take(int n);
    std::size_t left() const { return m_tiles.size() - m_next; }

private:
    std::vector<Tile> m_tiles;
    std::size_t m_next = 0;
};

} // namespace testsupport::mahjong
