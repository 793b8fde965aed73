// The room requests of SendMsg: what every game sends to its game server.

#include "core/SendMsg.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kTag = "SendMsg";

// Text fields of packed records may sit on odd offsets: the field goes to the converter as an
// address and a unit count, never as a bound array reference.
#define PUT_ROOM_TEXT(field, text) \
    Util::createTCHARWithString((text), static_cast<void*>(field), sizeof(field) / 2)

} // namespace

// All the builders below end here, so the slot, the command pair and the record size meet in one
// place. A null record with size 0 is a valid call: sendDismissTable uses it for a command without
// a body.
void SendMsg::sendRoom(int slot, RoomCommand command, const void* record, std::size_t size)
{
    NetworkManager::getInstance()->sendData(slot, command.mainId, command.subId, record, static_cast<int>(size));
}

// The ID in the record comes from UserInfo, while the log line prints the argument, so the two
// differ whenever a caller passes another ID than the stored one.
void SendMsg::sendRoomLoginReq(std::uint32_t userID)
{
    // Raised before the record is built and sent; nothing in this method lowers it again, so that
    // is left to whoever handles the outcome.
    setEnteringRoom(true);
    UserInfo* user = UserInfo::instance();
    RoomLoginRecord record{};
    // The current kind is cut to 16 bits here and must fit them. It is read at the moment of the
    // call, so the kind has to be chosen before the login is sent.
    record.wKindID = static_cast<std::uint16_t>(DataManager::getInstance()->m_nCurrentKindID);
    record.dwClientVersion = kRoomClientVersion;
    record.cbDeviceType = kRoomDeviceKind;
    record.wFixedA = 1;
    record.wFixedB = 6;
    record.dwUserID = user->m_dwUserID;
    // The digest is computed afresh for each login from what UserInfo holds at that moment, so a
    // changed password takes effect with the next request.
    PUT_ROOM_TEXT(record.szPassword, Util::strToMd5Str(user->m_strPassword));
    ZTInfo(kTag, "sendRoomLoginReq dwUserId=%u kind=%u", static_cast<unsigned>(userID),
           static_cast<unsigned>(record.wKindID));
    sendRoom(kGameSlot, ROOM_LOGIN_REQUEST, &record, sizeof(record));
}

void SendMsg::sendSitDownReq(int slot, std::uint16_t table, std::uint16_t chair)
{
    // The table scene holds the dispatch while it is pushed; sitting down must not wait for it.
    MainController::getInstance()->pauseMsg(false);
    // The braces zero the whole record, and that is what sends the empty password: szPassword is
    // not touched again here.
    RoomSitDownRecord record{};
    record.wTableID = table;
    record.wChairID = chair;
    ZTInfo(kTag, "sendSitDownReq table=%u chair=%u", static_cast<unsigned>(table), static_cast<unsigned>(chair));
    sendRoom(slot, ROOM_SIT_DOWN, &record, sizeof(record));
}

// Uses the same record and command as the overload above, with the text filled in. The password is
// converted as given, without making a digest, and the log mentions only that there is one.
void SendMsg::sendSitDownReq(int slot, std::uint16_t table, std::uint16_t chair, const std::string& password)
{
    RoomSitDownRecord record{};
    record.wTableID = table;
    record.wChairID = chair;
    PUT_ROOM_TEXT(record.szPassword, password);
    ZTInfo(kTag, "sendSitDownReq with password, table=%u chair=%u", static_cast<unsigned>(table),
           static_cast<unsigned>(chair));
    sendRoom(slot, ROOM_SIT_DOWN, &record, sizeof(record));
}

// force goes into the record unchanged and the last argument reaches neither the record nor the
// log.
void SendMsg::sendStandUpReq(int slot, std::uint16_t table, std::uint16_t chair, std::uint8_t force,
                             std::uint8_t /*ignored*/)
{
    RoomStandUpRecord record{};
    record.wTableID = table;
    record.wChairID = chair;
    record.cbForceLeave = force;
    ZTInfo(kTag, "sendStandUpReq table=%u chair=%u force=%u", static_cast<unsigned>(table),
           static_cast<unsigned>(chair), static_cast<unsigned>(force));
    sendRoom(slot, ROOM_STAND_UP, &record, sizeof(record));
}

// Looks a user up by ID and table; sendGetSeatUserInfoReq below is the counterpart for a caller
// that knows only the seat.
void SendMsg::sendGetUserInfoReq(int slot, std::uint32_t userID, std::uint16_t table)
{
    RoomUserInfoQueryRecord record{};
    record.dwUserID = userID;
    record.wTableID = table;
    sendRoom(slot, ROOM_USER_INFO_QUERY, &record, sizeof(record));
}

void SendMsg::sendGetSeatUserInfoReq(int slot, std::uint16_t table, std::uint16_t chair)
{
    RoomSeatUserInfoQueryRecord record{};
    record.wTableID = table;
    record.wChairID = chair;
    sendRoom(slot, ROOM_SEAT_USER_INFO_QUERY, &record, sizeof(record));
}

void SendMsg::sendCreateTable(int slot, std::uint16_t gameCount, std::uint16_t playType, std::uint8_t zhuangXian,
                              std::uint8_t fangKaBoss)
{
    RoomCreateTableRecord record{};
    record.wGameCount = gameCount;
    record.wPlayType = playType;
    record.cbZhuangXian = zhuangXian;
    record.cbFangKaBoss = fangKaBoss;
    ZTInfo(kTag, "sendCreateTable games=%u playType=%u", static_cast<unsigned>(gameCount),
           static_cast<unsigned>(playType));
    sendRoom(slot, ROOM_CREATE_TABLE, &record, sizeof(record));
}

// The table number is a 32-bit value of its own, not the 16-bit table index that the seat requests
// carry in wTableID.
void SendMsg::sendInsertTable(int slot, std::uint32_t tableNumber)
{
    RoomInsertTableRecord record{};
    record.dwTableNumber = tableNumber;
    ZTInfo(kTag, "sendInsertTable table=%u", static_cast<unsigned>(tableNumber));
    sendRoom(slot, ROOM_INSERT_TABLE, &record, sizeof(record));
}

void SendMsg::sendDismissTable(int slot)
{
    ZTInfo(kTag, "%s", "sendDismissTable");
    // The command goes out without a body, so the request itself names neither a table nor a user.
    sendRoom(slot, ROOM_DISMISS_TABLE, nullptr, 0);
}

// The answer is forwarded as it comes, without being reduced to 0 or 1, so callers must pass the
// value the server expects.
void SendMsg::sendDismissOK(int slot, std::uint16_t chair, std::uint8_t answer)
{
    RoomDismissVoteRecord record{};
    record.wChairID = chair;
    record.cbAgree = answer;
    ZTInfo(kTag, "是否同意解散桌子 chair=%u answer=%u", static_cast<unsigned>(chair), static_cast<unsigned>(answer));
    sendRoom(slot, ROOM_DISMISS_OK, &record, sizeof(record));
}

void SendMsg::sendUserHeartBeat(std::uint32_t value)
{
    // A send on a game slot that is down reports a loss; a heartbeat must never cause one.
    NetworkManager* net = NetworkManager::getInstance();
    // Both flags must be set; if either is clear the heartbeat is dropped without a log line, and
    // the caller is not told.
    if (!net->m_bConnect[kGameSlot].load() || !net->m_bConnected[kGameSlot].load()) {
        return;
    }
    RoomHeartbeatRecord record{};
    record.dwValue = value;
    sendRoom(kGameSlot, ROOM_USER_HEARTBEAT, &record, sizeof(record));
}

// Goes to the game slot in every case, as there is no slot argument. The score is signed, so a
// negative one is carried unchanged.
void SendMsg::sendSetButtomScore(std::uint32_t userID, std::int32_t score, std::uint16_t table, std::uint16_t chair)
{
    RoomSetBottomScoreRecord record{};
    record.dwUserID = userID;
    record.wTableID = table;
    record.wChairID = chair;
    record.lScore = score;
    ZTInfo(kTag, "sendSetButtomScore score=%d", static_cast<int>(score));
    sendRoom(kGameSlot, ROOM_SET_BOTTOM_SCORE, &record, sizeof(record));
}

void SendMsg::sendGameRuleReq(int slot, std::uint8_t flag, std::uint32_t a, std::uint32_t b)
{
    RoomGameRuleRecord record{};
    record.cbAllowLookon = flag;
    record.dwValueA = a;
    record.dwValueB = b;
    sendRoom(slot, ROOM_GAME_RULE, &record, sizeof(record));
}

void SendMsg::sendGetUserReadyReq(int slot, std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                  std::uint8_t status)
{
    // The request reuses the user status record, so its layout is shared with other users of
    // CMD_GR_UserStatus and cannot be changed for this request alone.
    CMD_GR_UserStatus record{};
    record.dwUserID = userID;
    record.wTableID = table;
    record.wChairID = chair;
    record.cbUserStatus = status;
    sendRoom(slot, ROOM_USER_READY, &record, sizeof(record));
}

// A status that has to reach the server goes through sendGetUserReadyReq, which takes the same
// arguments.
void SendMsg::sendUserReadyReq(int slot, std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                               std::uint8_t status)
{
    ZTInfo(kTag, "sendUserReadyReq slot=%d user=%u table=%u chair=%u status=%u", slot, static_cast<unsigned>(userID),
           static_cast<unsigned>(table), static_cast<unsigned>(chair), static_cast<unsigned>(status));
}

// Short texts get one unit more than their byte count: 5 gives 6 and 125 gives 126. From 126 on
// the count is used as it is, capped at kRoomChatUnits, so the result does not drop between 125
// and 126.
int SendMsg::roomChatLength(int n)
{
    if (n <= 125) {
        return n + 1;
    }
    return std::min(n, kRoomChatUnits);
}

void SendMsg::sendChatReq(int slot, std::uint32_t userID, std::uint32_t kind, const std::string& text, int byteLength)
{
    // Must come before the length is computed: -5 would give -4, which is 65532 in the 16-bit
    // field and a huge size in the send below.
    if (byteLength < 0) {
        ZTErr(kTag, "sendChatReq, length=%d ERROR !!!", byteLength);
        return;
    }
    // This is a count of two-byte units derived from a count of UTF-8 bytes. Two Chinese
    // characters of three bytes each make 6 bytes, hence length 7, although the text itself fills
    // only two units.
    const int length = roomChatLength(byteLength);
    RoomChatRequestRecord record{};
    record.wChatLength = static_cast<std::uint16_t>(length);
    record.dwKind = kind;
    record.dwSendUserID = userID;
    PUT_ROOM_TEXT(record.szChatMessage, text);
    // Only the used front of the record is sent: the fields before the text plus two bytes per
    // unit. A 5-byte text has length 6 and so adds 12 bytes.
    sendRoom(slot, ROOM_USER_CHAT, &record, offsetof(RoomChatRequestRecord, szChatMessage) + 2u * static_cast<unsigned>(length));
}

void SendMsg::sendExpressionReq(int slot, std::uint32_t target, std::uint16_t index)
{
    RoomExpressionRequestRecord record{};
    record.wIndex = index;
    record.dwTargetId = target;
    sendRoom(slot, ROOM_USER_EXPRESSION, &record, sizeof(record));
}

void SendMsg::sendGameChatOfSound(int slot, std::uint32_t userID, const std::uint8_t* data, int length, int part)
{
    RoomSoundRequestRecord record{};
    // Null data counts as empty whatever length says, and a negative length becomes 0. Of 12,000
    // bytes the first 10,241 are kept and this call drops the other 1,759, so longer recordings
    // must be split by the caller, with part numbering the pieces.
    int copy = data == nullptr ? 0 : std::clamp(length, 0, kRoomSoundDataBytes);
    record.dwUserID = userID;
    record.nFileLen = static_cast<std::uint32_t>(copy);
    record.dwPart = static_cast<std::uint32_t>(part);
    if (copy > 0) {
        std::memcpy(record.cbData, data, static_cast<std::size_t>(copy));
    }
    if (copy != length) {
        ZTErr(kTag, "sendGameChatOfSound, length=%d cut to %d", length, copy);
    }
    // The record is sent at its full size even for a short or empty piece, so the receiver has to
    // rely on nFileLen to find the end of the sound.
    sendRoom(slot, ROOM_CHAT_OF_SOUND, &record, sizeof(record));
}
