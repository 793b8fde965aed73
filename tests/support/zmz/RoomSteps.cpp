/*
 * Turns plain values into the room-level replies of a private table, from players entering to the
 * final settlement. Each function fills one record, or lets a GameServerStandIn helper build it,
 * and pairs it with its room command. The functions share no state and impose no order, so a
 * script decides when each reply is sent and must keep user IDs, chairs and tables consistent
 * between them.
 */
#include "support/zmz/RoomSteps.h"

namespace testsupport::roomsteps {

StandInReply enter(const Player& player, std::uint16_t table, std::uint8_t userStatus)
{
    RoomUserHeadRecord head = GameServerStandIn::head(player.userID, table, player.chair, userStatus);
    // head() takes no gender, so it is set here before userEnter() joins the header and the
    // nickname into one payload.
    head.cbGender = player.gender;
    return GameServerStandIn::reply(ROOM_USER_ENTER, GameServerStandIn::userEnter(head, player.nickname));
}

StandInReply status(std::uint32_t userID, std::uint16_t table, std::uint16_t chair, std::uint8_t userStatus)
{
    return GameServerStandIn::reply(ROOM_USER_STATUS, GameServerStandIn::status(userID, table, chair, userStatus));
}

StandInReply tableInfo(std::uint32_t tableNumber, std::uint32_t openerUserID, std::uint16_t gameCount,
                       std::uint16_t currentGame)
{
    RoomNewTableInfoRecord record{};
    record.dwTableNumber = tableNumber;
    record.dwOpenerUserID = openerUserID;
    record.wGameCount = gameCount;
    record.wCurrentGame = currentGame;
    return GameServerStandIn::reply(ROOM_NEW_TABLE_INFO, record);
}

StandInReply friendScore(std::uint32_t userID, std::int64_t score)
{
    // Fields not set below go out as zero, so a script cannot use this reply to carry another kind
    // of score.
    RoomUpdateScoreRecord record{};
    record.dwUserID = userID;
    record.lFriendScore = score;
    return GameServerStandIn::reply(ROOM_UPDATE_SCORE, record);
}

StandInReply settlement(std::uint32_t userID, std::uint32_t bombs, std::uint32_t wins, std::int64_t total)
{
    RoomNewTableOffRecord record{};
    record.dwUserID = userID;
    record.dwBombCount = bombs;
    record.dwWinCount = wins;
    record.lTotalScore = total;
    return GameServerStandIn::reply(ROOM_NEW_TABLE_OFF, record);
}

StandInReply dismissAsk(std::uint32_t applicantUserID)
{
    // The request's body is just the applicant's user ID, while the answers in dismissVote name a
    // chair instead.
    return GameServerStandIn::reply(ROOM_DISMISS_ASK, GameServerStandIn::value(applicantUserID));
}

StandInReply dismissVote(std::uint16_t chair, std::uint8_t agree)
{
    RoomDismissVoteRecord record{};
    record.wChairID = chair;
    record.cbAgree = agree;
    return GameServerStandIn::reply(ROOM_DISMISS_ASK_RESPOND, record);
}

StandInReply config(std::uint16_t tableCount, std::uint32_t serverRule)
{
    return GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(tableCount, serverRule));
}

StandInReply gameStatus(std::uint8_t gameStatus)
{
    RoomGameStatusRecord record{};
    record.cbGameStatus = gameStatus;
    return GameServerStandIn::reply(ROOM_GAME_STATUS, record);
}

} // namespace testsupport::roomsteps
