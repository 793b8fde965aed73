/*
 * Fills the records of a mahjong round and wraps them as replies for the scripted server to send.
 * A typical builder starts from a zeroed record, copies its arguments in and goes through
 * gameRecord to TableScript::gameMessage, while the two scenes are passed as raw bytes to
 * TableScript::gameScene. No state is kept between calls and no game rule is checked, so turn
 * order and matching tiles are up to the script.
 */
#include "support/hslzmj/MjScript.h"

#include "support/TableScript.h"

#include <algorithm>

namespace testsupport::mj {

using namespace hslzmj;

StandInReply game(std::uint16_t sub, std::vector<std::uint8_t> payload)
{
    return TableScript::gameMessage(sub, std::move(payload));
}

// Counterpart of game() for typed records; it is not declared in the header, so callers elsewhere
// use the named builders or game() with ready bytes.
template <typename Record>
StandInReply gameRecord(std::uint16_t sub, const Record& record)
{
    return TableScript::gameMessage(sub, record);
}

StandInReply gameStart(std::uint16_t banker, std::uint16_t current, const Tiles& tiles, std::uint8_t action,
                       std::uint16_t dice, const std::vector<std::uint8_t>& trustee)
{
    CMD_S_GameStart r{};
    r.wSiceCount = dice;
    r.wBankerUser = banker;
    r.wCurrentUser = current;
    r.cbUserAction = action;
    // Both copies are capped at the record's array size, and whatever the caller leaves out stays
    // zero: the default empty trustee list copies nothing, so every chair starts with its flag
    // off.
    std::copy_n(tiles.begin(), std::min<std::size_t>(tiles.size(), kMaxHandTiles), r.cbCardData);
    std::copy_n(trustee.begin(), std::min<std::size_t>(trustee.size(), kGameChairs), r.bTrustee);
    return gameRecord(SUB_S_GAME_START, r);
}

StandInReply outCard(std::uint16_t chair, std::uint8_t tile)
{
    CMD_S_OutCard r{};
    r.wOutCardUser = chair;
    r.cbOutCardData = tile;
    return gameRecord(SUB_S_OUT_CARD, r);
}

StandInReply sendCard(std::uint16_t chair, std::uint8_t tile, std::uint8_t mask)
{
    CMD_S_SendCard r{};
    r.cbCardData = tile;
    r.cbActionMask = mask;
    r.wCurrentUser = chair;
    return gameRecord(SUB_S_SEND_CARD, r);
}

StandInReply listenCard(std::uint16_t chair)
{
    CMD_S_ListenCard r{};
    r.wListenUser = chair;
    return gameRecord(SUB_S_LISTEN_CARD, r);
}

// No chair is set here, so the script must send it to the right player. Mask and tile are both
// bytes: swapping them still compiles.
StandInReply operateNotify(std::uint8_t mask, std::uint8_t tile)
{
    CMD_S_OperateNotify r{};
    r.cbActionMask = mask;
    r.cbActionCard = tile;
    return gameRecord(SUB_S_OPERATE_NOTIFY, r);
}

StandInReply operateResult(std::uint16_t chair, std::uint16_t provider, std::uint8_t code, std::uint8_t tile)
{
    CMD_S_OperateResult r{};
    r.wOperateUser = chair;
    r.wProvideUser = provider;
    r.cbOperateCode = code;
    r.cbOperateCard = tile;
    return gameRecord(SUB_S_OPERATE_RESULT, r);
}

StandInReply trustee(std::uint16_t chair, bool on)
{
    CMD_S_Trustee r{};
    r.bTrustee = on ? 1 : 0;
    r.wChairID = chair;
    return gameRecord(SUB_S_TRUSTEE, r);
}

StandInReply gameEnd(const End& end)
{
    CMD_S_GameEnd r{};
    r.wProvideUser = end.provider;
    r.cbChiHuCard = end.huTile;
    for (int c = 0; c < kGameChairs; ++c) {
        r.dwChiHuKind[c] = end.huKind[c];
        r.lGameScore[c] = end.scores[c];
        const Tiles& hand = end.hands[c];
        // The count is capped before it drives the copy, so it matches the tiles written: 13 tiles
        // give 13, an empty hand gives 0 and leaves its row zeroed.
        r.cbCardCount[c] = static_cast<std::uint8_t>(std::min<std::size_t>(hand.size(), kMaxHandTiles));
        std::copy_n(hand.begin(), r.cbCardCount[c], r.cbCardData[c]);
    }
    r.cbDoubling = end.doubling;
    return gameRecord(SUB_S_GAME_END, r);
}

StandInReply sceneFree(std::int32_t cellScore, std::uint8_t winds)
{
    CMD_S_StatusFree r{};
    r.lCellScore = cellScore;
    r.cbZhuangXian = winds;
    return TableScript::gameScene(GameServerStandIn::bytesOf(r));
}

StandInReply scenePlay(const CMD_S_StatusPlay& record)
{
    return TableScript::gameScene(GameServerStandIn::bytesOf(record));
}

} // namespace testsupport::mj
