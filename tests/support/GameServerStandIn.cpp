#include "support/GameServerStandIn.h"

#include "core/Util.h"

#include <cstring>

namespace testsupport {

GameServerStandIn::GameServerStandIn()
{
    // One table, no rule bits, no users and no statuses, so a login completes without any setup by
    // the test.
    setEntry(config(1, 0), {}, {});
}

void GameServerStandIn::setEntry(const RoomConfigRecord& configRecord, std::vector<std::vector<std::uint8_t>> users,
                                 std::vector<CMD_GR_UserStatus> statuses)
{
    // The order is the script: the login result, the configuration, all users, then all statuses,
    // so a status follows the user it refers to, and the finish closes the entry.
    std::vector<StandInReply> replies;
    replies.push_back(reply(ROOM_LOGIN_SUCCESS));
    replies.push_back(reply(ROOM_CONFIG_SERVER, configRecord));
    for (std::vector<std::uint8_t>& user : users) {
        replies.push_back(reply(ROOM_USER_ENTER, std::move(user)));
    }
    for (const CMD_GR_UserStatus& s : statuses) {
        replies.push_back(reply(ROOM_USER_STATUS, s));
    }
    replies.push_back(reply(ROOM_LOGIN_FINISH));
    on(ROOM_LOGIN_REQUEST, std::move(replies));
}

RoomConfigRecord GameServerStandIn::config(std::uint16_t tableCount, std::uint32_t serverRule, std::int64_t minScore)
{
    RoomConfigRecord record;
    std::memset(&record, 0, sizeof(record));
    record.wTableCount = tableCount;
    record.dwServerRule = serverRule;
    record.lMinTableScore = minScore;
    return record;
}

CMD_GR_UserStatus GameServerStandIn::status(std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                            std::uint8_t userStatus)
{
    CMD_GR_UserStatus record;
    std::memset(&record, 0, sizeof(record));
    record.dwUserID = userID;
    record.wTableID = table;
    record.wChairID = chair;
    record.cbUserStatus = userStatus;
    return record;
}

RoomUserHeadRecord GameServerStandIn::head(std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                           std::uint8_t userStatus)
{
    RoomUserHeadRecord record;
    std::memset(&record, 0, sizeof(record));
    record.dwUserID = userID;
    // Derived so that the two numbers differ: user 7 gets game ID 100007.
    record.gameID = userID + 100000;
    record.wTableID = table;
    record.wChairID = chair;
    record.cbUserStatus = userStatus;
    return record;
}

std::vector<std::uint8_t> GameServerStandIn::userEnter(const RoomUserHeadRecord& headRecord,
                                                       const std::string& nickname, std::uint16_t describe,
                                                       int dataBytes)
{
    const std::u16string units = Util::utf8ToUtf16(nickname);
    // Two bytes per UTF-16 unit and no terminator, so "Ann" gives 6 bytes. An empty nickname
    // leaves only the head and the item header.
    std::vector<std::uint8_t> data(units.size() * 2);
    if (!data.empty()) {
        std::memcpy(data.data(), units.data(), data.size());
    }
    std::vector<std::uint8_t> out = bytesOf(headRecord);
    RoomUserDataItem item{};
    // Only the declared size changes with dataBytes: "Ann" with dataBytes 100 declares 100 while 6
    // bytes still follow.
    item.wDataSize = static_cast<std::uint16_t>(dataBytes >= 0 ? dataBytes : static_cast<int>(data.size()));
    item.wDataDescribe = describe;
    const std::vector<std::uint8_t> itemBytes = bytesOf(item);
    out.insert(out.end(), itemBytes.begin(), itemBytes.end());
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

HallResultTextRecord GameServerStandIn::loginFailure(std::int32_t code, const std::string& text)
{
    return LoginServerStandIn::resultText(code, text);
}

RoomReqFailureRecord GameServerStandIn::requestFailure(std::int32_t code, const std::string& text)
{
    RoomReqFailureRecord record;
    std::memset(&record, 0, sizeof(record));
    record.lErrorCode = code;
    Util::createTCHARWithString(text, record.szDescribeString);
    return record;
}

RoomValueRecord GameServerStandIn::value(std::uint32_t v)
{
    return RoomValueRecord{v};
}

} // namespace testsupport
