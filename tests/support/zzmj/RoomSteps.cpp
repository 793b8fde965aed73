/*
 * Builds the room records of a private table from a list of seats. Table combines its own ID with
 * a seat's data, and its enter and status records feed either the scripted login entry or separate
 * replies for players who arrive later. Seat 0 is the client's own player throughout, so the order
 * of `seats` matters. The free functions return bare records, which the caller wraps in a reply
 * with the matching command.
 */
#include "support/zzmj/RoomSteps.h"

#include "core/Util.h"

#include <cstring>

namespace testsupport::zzmjroom {

std::vector<std::uint8_t> Table::userEnter(const Seat& seat, std::uint8_t userStatus) const
{
    // head() knows neither gender nor score, so both are added before the header is joined with
    // the nickname.
    RoomUserHeadRecord head = GameServerStandIn::head(seat.userID, tableID, seat.chair, userStatus);
    head.cbGender = seat.gender;
    head.lScore = seat.score;
    return GameServerStandIn::userEnter(head, seat.nickname);
}

CMD_GR_UserStatus Table::status(const Seat& seat, std::uint8_t userStatus) const
{
    return GameServerStandIn::status(seat.userID, tableID, seat.chair, userStatus);
}

std::vector<StandInReply> Table::seatOthers(std::uint8_t userStatus) const
{
    std::vector<StandInReply> out;
    // Starting at 1 skips the own player; a table with one seat or none gives an empty list.
    for (std::size_t i = 1; i < seats.size(); ++i) {
        // Each player enters before the status record that refers to the same user ID.
        out.push_back(GameServerStandIn::reply(ROOM_USER_ENTER, userEnter(seats[i], userStatus)));
        out.push_back(GameServerStandIn::reply(ROOM_USER_STATUS, status(seats[i], userStatus)));
    }
    return out;
}

void Table::scriptEntry(GameServerStandIn& server, const RoomConfigRecord& config, std::uint8_t ownStatus,
                        std::uint8_t othersStatus) const
{
    std::vector<std::vector<std::uint8_t>> users;
    std::vector<CMD_GR_UserStatus> statuses;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        // Only seat 0 gets `ownStatus`. Both lists are filled in seat order, so entry i of each
        // describes the same player.
        const std::uint8_t s = i == 0 ? ownStatus : othersStatus;
        users.push_back(userEnter(seats[i], s));
        statuses.push_back(status(seats[i], s));
    }
    server.setEntry(config, std::move(users), std::move(statuses));
}

RoomNewTableInfoRecord newTableInfo(std::uint32_t tableNumber, std::uint32_t opener, std::uint16_t games,
                                    std::uint16_t currentGame, std::uint16_t playType, std::uint8_t zhuangXian)
{
    RoomNewTableInfoRecord record{};
    record.dwTableNumber = tableNumber;
    record.dwOpenerUserID = opener;
    record.wGameCount = games;
    record.wCurrentGame = currentGame;
    record.wPlayType = playType;
    record.cbZhuangXian = zhuangXian;
    return record;
}

RoomUpdateScoreRecord updateScore(std::uint32_t userID, std::int64_t score)
{
    RoomUpdateScoreRecord record{};
    record.dwUserID = userID;
    record.lFriendScore = score;
    return record;
}

RoomDismissVoteRecord dismissVote(std::uint16_t chair, std::uint8_t agree)
{
    return RoomDismissVoteRecord{chair, agree};
}

// The counters are positional: {1, 2, 0, 3, 4} means anGang 1, mingGang 2, zimo 0, jiepao 3 and
// dianpao 4. Swapped values still compile, so keep the order of the assignments below.
RoomNewTableOffRecord tableOff(std::uint32_t userID, std::array<std::uint32_t, 5> counters, std::int64_t total)
{
    RoomNewTableOffRecord record{};
    record.dwUserID = userID;
    record.anGang = counters[0];
    record.mingGang = counters[1];
    record.zimo = counters[2];
    record.jiepao = counters[3];
    record.dianpao = counters[4];
    record.lTotalScore = total;
    return record;
}

RoomGameStatusRecord gameStatus(std::uint8_t status)
{
    return RoomGameStatusRecord{status, 0};
}

RoomChatRecord chat(std::uint32_t sender, std::uint32_t kind, const std::string& text)
{
    RoomChatRecord record{};
    record.dwKind = kind;
    record.dwSendUserID = sender;
    Util::createTCHARWithString(text, record.szChatMessage);
    // The length is in bytes, two for each UTF-16 unit and not for each UTF-8 byte: "hi" has 2
    // units and gives 4.
    record.wChatLength = static_cast<std::uint16_t>(Util::utf8ToUtf16(text).size() * 2);
    return record;
}

RoomExpressionRecord expression(std::uint32_t sender, std::uint16_t index)
{
    RoomExpressionRecord record{};
    record.wIndex = index;
    record.dwSendUserID = sender;
    return record;
}

} // namespace testsupport::zzmjroom
