/*
 * Turns tiles, chairs and masks into the mahjong records a game server sends, and into the steps
 * that await the player's own moves. In-play records go out through TableScript::gameMessage and
 * scene records as ROOM_GAME_SCENE replies. The round end and the running table are first
 * described in a plain struct, then converted to a record that a test can still change or compare
 * before it is sent. Wall supplies shuffled tiles and is the only part that keeps state between
 * calls.
 */
#include "support/zzmj/MahjongScript.h"

#include "core/RoomRecords.h"
#include "support/TableScript.h"

#include <algorithm>
#include <random>

namespace testsupport::mahjong {

namespace {

using namespace ::zzmj;

// The array is taken by reference so that N is its real size and the copy can never overrun it.
// Surplus tiles are dropped, and a short list leaves the remaining slots as they were.
template <std::size_t N>
void copyTiles(const std::vector<Tile>& tiles, Tile (&field)[N])
{
    std::copy_n(tiles.begin(), std::min(tiles.size(), N), field);
}

} // namespace

StandInReply gameStart(std::uint16_t banker, std::uint16_t current, std::uint8_t mask, const std::vector<Tile>& tiles,
                       std::array<std::uint8_t, 4> trusteeFlags)
{
    MjGameStartRecord record{};
    record.wSiceCount = 0x0304;
    record.wBankerUser = banker;
    record.wCurrentUser = current;
    record.cbUserAction = mask;
    // The record has one hand, so a deal needs a separate call for each receiver with that
    // player's tiles.
    copyTiles(tiles, record.cbCardData);
    std::copy(trusteeFlags.begin(), trusteeFlags.end(), record.bTrustee);
    return TableScript::gameMessage(MJ_GAME_START, record);
}

StandInReply outCard(std::uint16_t chair, Tile t)
{
    return TableScript::gameMessage(MJ_OUT_CARD, MjOutCardRecord{chair, t, 0});
}

StandInReply sendCard(std::uint16_t chair, Tile t, std::uint8_t mask)
{
    return TableScript::gameMessage(MJ_SEND_CARD, MjSendCardRecord{t, mask, chair});
}

StandInReply listenCard(std::uint16_t chair)
{
    return TableScript::gameMessage(MJ_LISTEN_CARD, MjListenCardRecord{chair});
}

StandInReply operateNotify(std::uint8_t mask, Tile t)
{
    return TableScript::gameMessage(MJ_OPERATE_NOTIFY, MjOperateNotifyRecord{0, mask, t});
}

StandInReply operateResult(std::uint16_t operateChair, std::uint16_t provider, std::uint8_t code, Tile t)
{
    return TableScript::gameMessage(MJ_OPERATE_RESULT, CMD_S_OperateResult{operateChair, provider, code, t});
}

StandInReply trustee(std::uint16_t chair, bool on)
{
    return TableScript::gameMessage(MJ_TRUSTEE, MjTrusteeRecord{static_cast<std::uint8_t>(on ? 1 : 0), 0, chair});
}

// Converts the round's description chair by chair. A default RoundEnd gives a drawn round: no
// provider, no winning tile, zero scores and empty hands.
CMD_S_GameEnd gameEndRecord(const RoundEnd& end)
{
    CMD_S_GameEnd record{};
    record.wProvideUser = end.provider;
    record.cbChiHuCard = end.winTile;
    record.cbMultiple = end.multiple;
    for (int chair = 0; chair < kChairCount; ++chair) {
        record.dwChiHuKind[chair] = end.winKind[static_cast<std::size_t>(chair)];
        record.lGameScore[chair] = end.score[static_cast<std::size_t>(chair)];
        const std::vector<Tile>& hand = end.hands[static_cast<std::size_t>(chair)];
        // The count is limited before it is narrowed to a byte, so an overlong hand is reported as
        // kMaxHandTiles and not as a wrapped number.
        record.cbCardCount[chair] = static_cast<std::uint8_t>(std::min<std::size_t>(hand.size(), kMaxHandTiles));
        copyTiles(hand, record.cbCardData[chair]);
    }
    return record;
}

StandInReply gameEnd(const RoundEnd& end)
{
    return TableScript::gameMessage(MJ_GAME_END, gameEndRecord(end));
}

StandInReply freeScene(std::int32_t cellScore, std::uint8_t rule)
{
    MjFreeSceneRecord record{};
    record.lCellScore = cellScore;
    record.cbRule = rule;
    return GameServerStandIn::reply(ROOM_GAME_SCENE, record);
}

StandInReply playScene(const MjPlaySceneRecord& record)
{
    return GameServerStandIn::reply(ROOM_GAME_SCENE, record);
}

// Only the own hand is given as tiles; for the other chairs the record gets just what lies open,
// their discards and melds, plus the listen and trustee flags.
MjPlaySceneRecord playSceneRecord(const TableInPlay& table)
{
    MjPlaySceneRecord record{};
    record.lCellScore = 1;
    record.wBankerUser = table.banker;
    record.wCurrentUser = table.current;
    record.cbActionCard = table.actionTile;
    record.cbActionMask = table.actionMask;
    record.cbLeftCardCount = table.tilesLeft;
    record.wOutCardUser = table.lastDiscarder;
    record.cbOutCardData = table.lastDiscard;
    for (int chair = 0; chair < kChairCount; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        record.cbListenStatus[chair] = table.listen[c];
        record.bTrustee[chair] = table.trustee[c];
        record.cbDiscardCount[chair] = static_cast<std::uint8_t>(std::min<std::size_t>(table.discards[c].size(), kMaxDiscards));
        copyTiles(table.discards[c], record.cbDiscardCard[chair]);
        // One limited number serves both the count and the copy, so the record never announces
        // more melds than were written.
        const std::size_t melds = std::min<std::size_t>(table.melds[c].size(), kMaxWeaves);
        record.cbWeaveCount[chair] = static_cast<std::uint8_t>(melds);
        std::copy_n(table.melds[c].begin(), melds, record.WeaveItemArray[chair]);
    }
    record.cbCardCount = static_cast<std::uint8_t>(std::min<std::size_t>(table.ownHand.size(), kMaxHandTiles));
    copyTiles(table.ownHand, record.cbCardData);
    return record;
}

Wall::Wall(unsigned seed, bool winds)
{
    const int suits = winds ? 4 : 3;
    for (int suit = 0; suit < suits; ++suit) {
        // Suits 0 to 2 have nine values and suit 3 has seven, four copies each: 3 * 9 * 4 = 108
        // tiles, and 7 * 4 = 28 more with the winds make 136.
        const int values = suit < 3 ? 9 : 7;
        for (int value = 1; value <= values; ++value) {
            for (int copy = 0; copy < 4; ++copy) {
                m_tiles.push_back(tile(suit, value));
            }
        }
    }
    std::mt19937 random(seed);
    std::shuffle(m_tiles.begin(), m_tiles.end(), random);
}

// Gives 0 once the wall is used up, without moving further. No real tile is 0, since values start
// at 1 and the lowest tile is 0 * 16 + 1 = 1.
Tile Wall::draw()
{
    return m_next < m_tiles.size() ? m_tiles[m_next++] : 0;
}

// The result has n entries even when the wall runs out: with 2 tiles left, take(4) gives those two
// followed by two zeros. Compare n with left() first if that matters.
std::vector<Tile> Wall::take(int n)
{
    std::vector<Tile> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(draw());
    }
    return out;
}

TableStep awaitOutCard(Tile t, std::string description)
{
    // The awaited body is the tile byte alone, whereas an operation is awaited as its code
    // followed by the tile.
    return TableScript::awaitStep(RoomCommand{ROOM_MAIN_GAME, ::zzmj::MJ_OUT_CARD_REQUEST}, {t}, std::move(description));
}

TableStep awaitOperate(std::uint8_t code, Tile t, std::string description)
{
    return TableScript::awaitStep(RoomCommand{ROOM_MAIN_GAME, ::zzmj::MJ_OPERATE_REQUEST}, {code, t}, std::move(description));
}

} // namespace testsupport::mahjong
