/*
 * Builds the room-level replies around a private table: players entering and sitting, scores,
 * table information, final totals and the dismissal vote. Each builder fills a record or asks
 * GameServerStandIn for the payload, then wraps it with the matching ROOM_ identifier. Nothing is
 * remembered between calls, so user IDs, chairs and table numbers must agree across the replies a
 * script combines; seatAll does that for the seating by taking both passes from one seat list.
 */
#include "support/wrzjh/RoomSteps.h"

namespace testsupport::room {

StandInReply userEnter(const Seat& seat, std::uint16_t table, std::uint8_t status)
{
    // The shared head helper knows only identity, place and status, so the face and score are
    // filled in afterwards. The nickname is not part of the head and is handed over separately.
    RoomUserHeadRecord head = GameServerStandIn::head(seat.userID, table, seat.chair, status);
    head.wFaceID = seat.faceID;
    head.lScore = seat.roomScore;
    return GameServerStandIn::reply(ROOM_USER_ENTER, GameServerStandIn::userEnter(head, seat.nickname));
}

StandInReply userStatus(std::uint32_t userID, std::uint16_t table, std::uint16_t chair, std::uint8_t status)
{
    return GameServerStandIn::reply(ROOM_USER_STATUS, GameServerStandIn::status(userID, table, chair, status));
}

StandInReply updateScore(std::uint32_t userID, std::int64_t score)
{
    RoomUpdateScoreRecord record{};
    record.dwUserID = userID;
    record.lFriendScore = score;
    return GameServerStandIn::reply(ROOM_UPDATE_SCORE, record);
}

StandInReply newTableInfo(std::uint32_t tableNumber, std::uint32_t opener, std::uint16_t gameCount,
                          std::uint16_t currentGame)
{
    RoomNewTableInfoRecord record{};
    record.dwTableNumber = tableNumber;
    record.dwOpenerUserID = opener;
    record.wGameCount = gameCount;
    record.wCurrentGame = currentGame;
    return GameServerStandIn::reply(ROOM_NEW_TABLE_INFO, record);
}

StandInReply newTableOff(std::uint32_t userID, std::uint32_t winCount, std::uint32_t winMax, std::int64_t total)
{
    RoomNewTableOffRecord record{};
    record.dwUserID = userID;
    record.anGang = 7; // a mahjong counter: the card games keep it zero
    record.dwWinCount = winCount;
    record.dwWinMax = winMax;
    record.lTotalScore = total;
    return GameServerStandIn::reply(ROOM_NEW_TABLE_OFF, record);
}

// The payload is just the asking player's user ID, whereas the votes that answer it name their
// player by chair.
StandInReply dismissAsk(std::uint32_t userID)
{
    return GameServerStandIn::reply(ROOM_DISMISS_ASK, GameServerStandIn::value(userID));
}

StandInReply dismissRespond(std::uint16_t chair, std::uint8_t agree)
{
    RoomDismissVoteRecord record{};
    record.wChairID = chair;
    record.cbAgree = agree;
    return GameServerStandIn::reply(ROOM_DISMISS_ASK_RESPOND, record);
}

StandInReply gameStatus(std::uint8_t status)
{
    RoomGameStatusRecord record{};
    record.cbGameStatus = status;
    return GameServerStandIn::reply(ROOM_GAME_STATUS, record);
}

std::vector<StandInReply> seatAll(const std::vector<Seat>& seats, std::uint16_t table, std::uint8_t status)
{
    std::vector<StandInReply> out;
    // Two passes keep every status behind all the entries, so no status names a user who has not
    // entered yet. Three seats give six replies: three entries, then three statuses, both in list
    // order. An empty list gives no replies.
    for (const Seat& seat : seats) {
        out.push_back(userEnter(seat, table, status));
    }
    for (const Seat& seat : seats) {
        out.push_back(userStatus(seat.userID, table, seat.chair, status));
    }
    return out;
}

} // namespace testsupport::room
