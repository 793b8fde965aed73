#pragma once
// Wire records, command numbers and constants of the half of the game-server protocol that every
// game shares. Packed and little-endian like the login server's records (core/HallRecords.h);
// requests are zero-filled before their fields are written, replies are copied into a zero-filled
// record, at most its size, before any field is read.

#include "core/HallRecords.h"
#include "core/Util.h"
#include "core/WireRecord.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// ---- main commands ----

inline constexpr std::uint16_t ROOM_MAIN_LOGIN = 1;
inline constexpr std::uint16_t ROOM_MAIN_CONFIG = 2;
inline constexpr std::uint16_t ROOM_MAIN_USER = 3;
inline constexpr std::uint16_t MDM_GR_STATUS = 4;
inline constexpr std::uint16_t ROOM_MAIN_IGNORED = 5; // accepted and ignored
inline constexpr std::uint16_t MDM_GR_MANAGE = 6;
inline constexpr std::uint16_t ROOM_MAIN_FRAME = 100;
inline constexpr std::uint16_t ROOM_MAIN_GAME = 200;

// ---- command pairs ----

struct RoomCommand {
    std::uint16_t mainId;
    std::uint16_t subId;
};

// Requests.
inline constexpr RoomCommand ROOM_LOGIN_REQUEST{ROOM_MAIN_LOGIN, 2};
inline constexpr RoomCommand ROOM_SIT_DOWN{ROOM_MAIN_USER, 3};
inline constexpr RoomCommand ROOM_STAND_UP{ROOM_MAIN_USER, 4};
inline constexpr RoomCommand ROOM_USER_INFO_QUERY{ROOM_MAIN_USER, 9};
inline constexpr RoomCommand ROOM_SEAT_USER_INFO_QUERY{ROOM_MAIN_USER, 11};
inline constexpr RoomCommand ROOM_CREATE_TABLE{ROOM_MAIN_USER, 13};
inline constexpr RoomCommand ROOM_INSERT_TABLE{ROOM_MAIN_USER, 14};
inline constexpr RoomCommand ROOM_DISMISS_TABLE{ROOM_MAIN_USER, 15};
inline constexpr RoomCommand ROOM_DISMISS_OK{ROOM_MAIN_USER, 16};
inline constexpr RoomCommand ROOM_USER_HEARTBEAT{ROOM_MAIN_USER, 17};
inline constexpr RoomCommand ROOM_SET_BOTTOM_SCORE{ROOM_MAIN_USER, 306};
inline constexpr RoomCommand ROOM_GAME_RULE{ROOM_MAIN_FRAME, 1};
inline constexpr RoomCommand ROOM_USER_READY{ROOM_MAIN_FRAME, 2};
inline constexpr RoomCommand ROOM_USER_CHAT{ROOM_MAIN_FRAME, 10};
inline constexpr RoomCommand ROOM_USER_EXPRESSION{ROOM_MAIN_FRAME, 11};
inline constexpr RoomCommand ROOM_CHAT_OF_SOUND{ROOM_MAIN_FRAME, 12};

// Replies (ROOM_GAME_RULE, ROOM_USER_READY, ROOM_USER_CHAT, ROOM_USER_EXPRESSION and
// ROOM_CHAT_OF_SOUND come back under the same numbers).
inline constexpr RoomCommand ROOM_LOGIN_SUCCESS{ROOM_MAIN_LOGIN, 100};
inline constexpr RoomCommand ROOM_LOGIN_FAILURE{ROOM_MAIN_LOGIN, 101};
inline constexpr RoomCommand ROOM_LOGIN_FINISH{ROOM_MAIN_LOGIN, 102};
inline constexpr RoomCommand ROOM_UPDATE_NOTIFY{ROOM_MAIN_LOGIN, 200};
inline constexpr RoomCommand ROOM_CONFIG_LIST{ROOM_MAIN_CONFIG, 100};
inline constexpr RoomCommand ROOM_CONFIG_SERVER{ROOM_MAIN_CONFIG, 101};
inline constexpr RoomCommand ROOM_CONFIG_PROPERTY{ROOM_MAIN_CONFIG, 102};
inline constexpr RoomCommand ROOM_CONFIG_FINISH{ROOM_MAIN_CONFIG, 103};
inline constexpr RoomCommand ROOM_CONFIG_CELL{ROOM_MAIN_CONFIG, 106};
inline constexpr RoomCommand ROOM_WAIT_DISTRIBUTE{ROOM_MAIN_USER, 12};
inline constexpr RoomCommand ROOM_USER_ENTER{ROOM_MAIN_USER, 100};
inline constexpr RoomCommand ROOM_USER_SCORE{ROOM_MAIN_USER, 101};
inline constexpr RoomCommand ROOM_USER_STATUS{ROOM_MAIN_USER, 102};
inline constexpr RoomCommand ROOM_USER_REQ_FAILURE{ROOM_MAIN_USER, 103};
inline constexpr RoomCommand ROOM_MOBILE_USER_STATUS{ROOM_MAIN_USER, 104};
inline constexpr RoomCommand ROOM_CREATE_TABLE_FAILURE{ROOM_MAIN_USER, 360};
inline constexpr RoomCommand ROOM_INSERT_TABLE_FAILURE{ROOM_MAIN_USER, 361};
inline constexpr RoomCommand ROOM_OPEN_TABLE_COUNT{ROOM_MAIN_USER, 362};
inline constexpr RoomCommand ROOM_UPDATE_SCORE{ROOM_MAIN_USER, 363};
inline constexpr RoomCommand ROOM_DISMISS_ASK{ROOM_MAIN_USER, 364};
inline constexpr RoomCommand ROOM_DISMISS_ASK_RESPOND{ROOM_MAIN_USER, 365};
inline constexpr RoomCommand ROOM_NEW_TABLE_INFO{ROOM_MAIN_USER, 366};
inline constexpr RoomCommand ROOM_NEW_TABLE_OFF{ROOM_MAIN_USER, 367};
inline constexpr RoomCommand ROOM_USER_HEARTBEAT_ACK{ROOM_MAIN_USER, 368};
inline constexpr RoomCommand ROOM_TABLE_STATUS_ALL{MDM_GR_STATUS, 100};
inline constexpr RoomCommand ROOM_TABLE_STATUS_ONE{MDM_GR_STATUS, 101};
inline constexpr RoomCommand ROOM_LOOKON_CONFIG{ROOM_MAIN_FRAME, 3};
inline constexpr RoomCommand ROOM_GAME_STATUS{ROOM_MAIN_FRAME, 100};
inline constexpr RoomCommand ROOM_GAME_SCENE{ROOM_MAIN_FRAME, 101};
inline constexpr RoomCommand ROOM_SYSTEM_MESSAGE{ROOM_MAIN_FRAME, 200};

// ---- user statuses (one byte in CMD_GR_UserStatus and RoomUserHeadRecord) ----

inline constexpr std::uint8_t USER_STATUS_NONE = 0;     // the user left
inline constexpr std::uint8_t USER_STATUS_IDLE = 1;     // in the room, not seated
inline constexpr std::uint8_t USER_STATUS_SEATED = 2;   // seated, not ready
inline constexpr std::uint8_t USER_STATUS_READY = 3;    // seated and ready
inline constexpr std::uint8_t USER_STATUS_WATCHING = 4; // looking on
inline constexpr std::uint8_t USER_STATUS_PLAYING = 5;  // playing a hand
inline constexpr std::uint8_t USER_STATUS_OFFLINE = 6;  // disconnected while seated

// ---- server rule bits (RoomConfigRecord::dwServerRule) ----

inline constexpr std::uint32_t ROOM_RULE_AUTO_SEAT = 0x40;        // the server seats the player
inline constexpr std::uint32_t ROOM_RULE_HOLD_TABLE = 0x2000000;  // private-table room
inline constexpr std::uint32_t ROOM_RULE_GAME_READY = 0x4000000;  // ready goes as the game's 200/12

inline constexpr std::uint16_t INVALID_TABLE = 0xFFFF;
inline constexpr std::uint16_t INVALID_CHAIR = 0xFFFF;

// Fixed values of the room login.
inline constexpr std::uint32_t kRoomClientVersion = 0x06060003;
inline constexpr std::uint8_t kRoomDeviceKind = 0x10;

// Describe code of the user data item that carries the nickname.
inline constexpr std::uint16_t ROOM_DATA_NICKNAME = 10;
inline constexpr int kRoomNickNameBytes = 64;

// Table lists never show more rows than this, whatever count a reply declares.
inline constexpr int kRoomMaxTableCount = 999;

inline constexpr int kRoomChatUnits = 128;
inline constexpr int kRoomSoundDataBytes = 10241;

// ROOM_CHAT_OF_SOUND part codes.
inline constexpr std::uint32_t ROOM_SOUND_PART_FIRST = 0;
inline constexpr std::uint32_t ROOM_SOUND_PART_MIDDLE = 1;
inline constexpr std::uint32_t ROOM_SOUND_PART_LAST = 2;
inline constexpr std::uint32_t ROOM_SOUND_PART_ONLY = 3;

#pragma pack(push, 1)

// ---- requests ----

struct RoomLoginRecord {
    std::uint16_t wKindID;
    std::uint32_t dwClientVersion;
    std::uint8_t cbDeviceType;
    std::uint16_t wFixedA; // 1
    std::uint16_t wFixedB; // 6
    std::uint32_t dwUserID;
    char16_t szPassword[kPasswordUnits];
    char16_t szMachineID[kPasswordUnits];
};

struct RoomSitDownRecord {
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    char16_t szPassword[kPasswordUnits];
};

struct RoomStandUpRecord {
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::uint8_t cbForceLeave;
};

struct RoomUserInfoQueryRecord {
    std::uint32_t dwUserID;
    std::uint16_t wTableID;
};

struct RoomSeatUserInfoQueryRecord {
    std::uint16_t wTableID;
    std::uint16_t wChairID;
};

struct RoomCreateTableRecord {
    std::uint16_t wGameCount;
    std::uint16_t wPlayType;
    std::uint8_t cbZhuangXian;
    std::uint8_t cbFangKaBoss;
};

struct RoomInsertTableRecord {
    std::uint32_t dwTableNumber;
};

struct RoomDismissVoteRecord {
    std::uint16_t wChairID;
    std::uint8_t cbAgree; // 1 agree, 0 refuse
};

struct RoomHeartbeatRecord {
    std::uint32_t dwValue;
};

struct RoomSetBottomScoreRecord {
    std::uint32_t dwUserID;
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::int32_t lScore;
};

struct RoomGameRuleRecord {
    std::uint8_t cbAllowLookon;
    std::uint32_t dwValueA;
    std::uint32_t dwValueB;
};

struct RoomChatRequestRecord {
    std::uint16_t wChatLength;
    std::uint32_t dwKind; // 1 typed text, 0 quick-phrase number as decimal text
    std::uint32_t dwSendUserID;
    char16_t szChatMessage[kRoomChatUnits];
};

struct RoomExpressionRequestRecord {
    std::uint16_t wIndex;
    std::uint32_t dwTargetId;
};

struct RoomSoundRequestRecord {
    std::uint32_t dwUserID;
    std::uint32_t nFileLen;
    std::uint32_t dwPart;
    std::uint8_t cbData[kRoomSoundDataBytes];
};

// ---- replies ----

struct RoomVersionNoticeRecord {
    std::uint8_t MustUpdatePlaza;
    std::uint8_t cbMustUpdateClient;
    std::uint8_t cbAdviceUpdateClient;
    std::uint32_t currentPlazaVersion;
    std::uint32_t curframe;
    std::uint32_t curversion;
};

struct RoomConfigRecord {
    std::uint16_t wTableCount;
    std::uint8_t cbUnread[4];
    std::uint32_t dwServerRule;
    std::int64_t lMinTableScore;
};

struct RoomConfigCellRecord {
    std::uint32_t dwCellScore;
    std::uint8_t cbUnread[4];
};

struct RoomUserHeadRecord {
    std::uint32_t gameID;
    std::uint32_t dwUserID;
    std::uint16_t wFaceID;
    std::uint32_t m_customFaceId;
    std::uint8_t cbGender; // 0 female, non-zero male
    std::uint8_t cbUnread15;
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::uint8_t cbUserStatus;
    std::int64_t lScore;
    std::uint32_t dwUnread29;
    std::uint32_t dwCounter[5]; // at 33, 37, 41, 45, 49
    std::uint32_t dwClientAddr;
};

struct RoomUserDataItem {
    std::uint16_t wDataSize;
    std::uint16_t wDataDescribe; // followed by wDataSize bytes
};

struct tagMobileUserScore {
    std::int64_t lScore;
    std::uint32_t dwUnread8;
    std::uint32_t dwCounter[4]; // at 12, 16, 20, 24
};

struct RoomUserScoreRecord {
    std::uint32_t dwUserID;
    tagMobileUserScore UserScore;
};

struct CMD_GR_UserStatus {
    std::uint32_t dwUserID;
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::uint8_t cbUserStatus;
};

struct RoomReqFailureRecord {
    std::int32_t lErrorCode;
    char16_t szDescribeString[256];
};

// ROOM_CREATE_TABLE_FAILURE, ROOM_INSERT_TABLE_FAILURE, ROOM_OPEN_TABLE_COUNT and ROOM_DISMISS_ASK.
struct RoomValueRecord {
    std::uint32_t dwValue;
};

struct RoomUpdateScoreRecord {
    std::uint32_t dwUserID;
    std::int64_t lFriendScore; // the table starts every player at 1000
};

struct RoomNewTableInfoRecord {
    std::uint32_t dwTableNumber;
    std::uint32_t dwOpenerUserID;
    std::uint16_t wGameCount;
    std::uint16_t wCurrentGame;
    std::uint16_t wPlayType;
    std::uint8_t cbZhuangXian;
    std::uint8_t cbFangKaBoss;
};

struct RoomNewTableOffRecord {
    std::uint32_t dwUserID;
    std::uint32_t anGang;
    std::uint32_t mingGang;
    std::uint32_t zimo;
    std::uint32_t jiepao;
    std::uint32_t dianpao;
    std::uint32_t dwUnread24;
    std::uint32_t dwBombCount;
    std::uint32_t dwWinCount;
    std::uint32_t dwLinWinCount;
    std::uint32_t dwWinMax;
    std::int64_t lTotalScore;
};

struct tagTableStatus {
    std::uint8_t cbTableLock; // 1: the table has a password
    std::uint8_t cbPlayStatus; // 1: a game is running
};

struct RoomTableStatusListHead {
    std::uint16_t wTableCount; // followed by wTableCount tagTableStatus, one per table in order
};

struct RoomTableStatusOneRecord {
    std::uint16_t wTableID;
    tagTableStatus TableStatus;
};

struct RoomChatRecord {
    std::uint16_t wChatLength;
    std::uint32_t dwKind; // 1 typed text, else a quick phrase whose number is the decimal text
    std::uint32_t dwSendUserID;
    std::uint32_t dwUnread10;
    char16_t szChatMessage[kRoomChatUnits];
};

struct RoomExpressionRecord {
    std::uint16_t wIndex;
    std::uint32_t dwSendUserID;
    std::uint32_t dwUnread6;
};

struct RoomSoundRecord {
    std::uint32_t dwUnread0;
    std::uint32_t dwSendUserID;
    std::uint32_t nFileLen;
    std::uint32_t dwPart;
    std::uint8_t cbData[kRoomSoundDataBytes];
};

struct RoomGameStatusRecord {
    std::uint8_t cbGameStatus;
    std::uint8_t cbAllowLookon;
};

#pragma pack(pop)

static_assert(sizeof(RoomLoginRecord) == 147);
static_assert(offsetof(RoomLoginRecord, dwUserID) == 11);
static_assert(offsetof(RoomLoginRecord, szPassword) == 15);
static_assert(offsetof(RoomLoginRecord, szMachineID) == 81);
static_assert(sizeof(RoomSitDownRecord) == 70);
static_assert(sizeof(RoomStandUpRecord) == 5);
static_assert(sizeof(RoomUserInfoQueryRecord) == 6);
static_assert(sizeof(RoomSeatUserInfoQueryRecord) == 4);
static_assert(sizeof(RoomCreateTableRecord) == 6);
static_assert(sizeof(RoomInsertTableRecord) == 4);
static_assert(sizeof(RoomDismissVoteRecord) == 3);
static_assert(sizeof(RoomHeartbeatRecord) == 4);
static_assert(sizeof(RoomSetBottomScoreRecord) == 12);
static_assert(offsetof(RoomSetBottomScoreRecord, lScore) == 8);
static_assert(sizeof(RoomGameRuleRecord) == 9);
static_assert(sizeof(RoomChatRequestRecord) == 10 + 2 * kRoomChatUnits);
static_assert(offsetof(RoomChatRequestRecord, szChatMessage) == 10);
static_assert(sizeof(RoomExpressionRequestRecord) == 6);
static_assert(sizeof(RoomSoundRequestRecord) == 10253);
static_assert(offsetof(RoomSoundRequestRecord, cbData) == 12);

static_assert(sizeof(RoomVersionNoticeRecord) == 15);
static_assert(sizeof(RoomConfigRecord) == 18);
static_assert(offsetof(RoomConfigRecord, dwServerRule) == 6);
static_assert(offsetof(RoomConfigRecord, lMinTableScore) == 10);
static_assert(sizeof(RoomConfigCellRecord) == 8);
static_assert(sizeof(RoomUserHeadRecord) == 57);
static_assert(offsetof(RoomUserHeadRecord, m_customFaceId) == 10);
static_assert(offsetof(RoomUserHeadRecord, cbGender) == 14);
static_assert(offsetof(RoomUserHeadRecord, wTableID) == 16);
static_assert(offsetof(RoomUserHeadRecord, wChairID) == 18);
static_assert(offsetof(RoomUserHeadRecord, cbUserStatus) == 20);
static_assert(offsetof(RoomUserHeadRecord, lScore) == 21);
static_assert(offsetof(RoomUserHeadRecord, dwCounter) == 33);
static_assert(offsetof(RoomUserHeadRecord, dwClientAddr) == 53);
static_assert(sizeof(RoomUserDataItem) == 4);
static_assert(sizeof(tagMobileUserScore) == 28);
static_assert(offsetof(tagMobileUserScore, dwCounter) == 12);
static_assert(sizeof(RoomUserScoreRecord) == 32);
static_assert(sizeof(CMD_GR_UserStatus) == 9);
static_assert(sizeof(RoomReqFailureRecord) == 516);
static_assert(sizeof(RoomValueRecord) == 4);
static_assert(sizeof(RoomUpdateScoreRecord) == 12);
static_assert(sizeof(RoomNewTableInfoRecord) == 16);
static_assert(offsetof(RoomNewTableInfoRecord, cbZhuangXian) == 14);
static_assert(sizeof(RoomNewTableOffRecord) == 52);
static_assert(offsetof(RoomNewTableOffRecord, dianpao) == 20);
static_assert(offsetof(RoomNewTableOffRecord, dwBombCount) == 28);
static_assert(offsetof(RoomNewTableOffRecord, dwWinMax) == 40);
static_assert(offsetof(RoomNewTableOffRecord, lTotalScore) == 44);
static_assert(sizeof(tagTableStatus) == 2);
static_assert(sizeof(RoomTableStatusListHead) == 2);
static_assert(sizeof(RoomTableStatusOneRecord) == 4);
static_assert(sizeof(RoomChatRecord) == 270);
static_assert(offsetof(RoomChatRecord, szChatMessage) == 14);
static_assert(sizeof(RoomExpressionRecord) == 10);
static_assert(sizeof(RoomSoundRecord) == 10257);
static_assert(offsetof(RoomSoundRecord, cbData) == 16);
static_assert(sizeof(RoomGameStatusRecord) == 2);

// ---- replay records read by the replay player and the game controllers ----

inline constexpr int kReplayNickNameUnits = 32;

#pragma pack(push, 1)

// The start of a recorded round: which game, which table, and how many seats follow.
struct CMD_C_ReplayHead {
    std::uint16_t wKindID;
    std::uint32_t dwTableNumber;
    std::uint32_t dwOpenUserID;
    std::uint16_t wGameCount;
    std::uint16_t wCurrentGame;
    std::uint16_t wPlayerCount;
};

// The head of one recorded game message (main 200 of the game); its payload follows.
struct CMD_C_ReplayStep {
    std::uint16_t wSubCmdID; // 0 ends the recording
    std::uint16_t wDataSize;
    std::uint16_t wChairID;
};

// One seat of a recorded table, as the replay data lists them after its head.
struct CMD_C_ReplayTableInfo {
    char16_t szNickName[kReplayNickNameUnits];
    std::uint8_t cbGender;
    std::uint16_t wFaceID;
    std::uint32_t dwCustomFaceID;
    std::uint32_t dwUserID;
    std::uint32_t dwGameID;
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::uint8_t cbUserStatus;
};

#pragma pack(pop)

static_assert(sizeof(CMD_C_ReplayHead) == 16);
static_assert(offsetof(CMD_C_ReplayHead, dwOpenUserID) == 6);
static_assert(offsetof(CMD_C_ReplayHead, wPlayerCount) == 14);
static_assert(sizeof(CMD_C_ReplayStep) == 6);
static_assert(sizeof(CMD_C_ReplayTableInfo) == 84);
static_assert(offsetof(CMD_C_ReplayTableInfo, cbGender) == 64);
static_assert(offsetof(CMD_C_ReplayTableInfo, wFaceID) == 65);
static_assert(offsetof(CMD_C_ReplayTableInfo, dwCustomFaceID) == 67);
static_assert(offsetof(CMD_C_ReplayTableInfo, dwUserID) == 71);
static_assert(offsetof(CMD_C_ReplayTableInfo, dwGameID) == 75);
static_assert(offsetof(CMD_C_ReplayTableInfo, wTableID) == 79);
static_assert(offsetof(CMD_C_ReplayTableInfo, wChairID) == 81);
static_assert(offsetof(CMD_C_ReplayTableInfo, cbUserStatus) == 83);

// ---- size rules of the shared replies ----
//
// Every game controller applies the same rule to the same reply; a reply that fails it is logged
// with the handler's name and "ERROR !!!" and dropped (the handler returns 0).

using RoomSizeRule = SizeRule;

struct RoomReplyRule {
    RoomCommand command;
    RoomSizeRule rule;
    std::size_t size;
};

// Replies whose rule is not a plain length: ROOM_TABLE_STATUS_ALL (2 + 2 x its own count) has
// roomTableStatusListOk. Replies absent here take any length.
inline constexpr RoomReplyRule kRoomReplyRules[] = {
    {ROOM_LOGIN_FAILURE, RoomSizeRule::None, sizeof(HallResultTextRecord)},
    {ROOM_UPDATE_NOTIFY, RoomSizeRule::None, sizeof(RoomVersionNoticeRecord)},
    {ROOM_CONFIG_SERVER, RoomSizeRule::Exact, sizeof(RoomConfigRecord)},
    {ROOM_CONFIG_CELL, RoomSizeRule::Exact, sizeof(RoomConfigCellRecord)},
    {ROOM_USER_ENTER, RoomSizeRule::MoreThan, 56},
    {ROOM_USER_SCORE, RoomSizeRule::Exact, sizeof(RoomUserScoreRecord)},
    {ROOM_USER_STATUS, RoomSizeRule::Exact, sizeof(CMD_GR_UserStatus)},
    {ROOM_USER_REQ_FAILURE, RoomSizeRule::None, sizeof(RoomReqFailureRecord)},
    {ROOM_MOBILE_USER_STATUS, RoomSizeRule::Exact, sizeof(CMD_GR_UserStatus)},
    {ROOM_CREATE_TABLE_FAILURE, RoomSizeRule::Exact, sizeof(RoomValueRecord)},
    {ROOM_INSERT_TABLE_FAILURE, RoomSizeRule::Exact, sizeof(RoomValueRecord)},
    {ROOM_OPEN_TABLE_COUNT, RoomSizeRule::Exact, sizeof(RoomValueRecord)},
    {ROOM_UPDATE_SCORE, RoomSizeRule::Exact, sizeof(RoomUpdateScoreRecord)},
    {ROOM_DISMISS_ASK, RoomSizeRule::None, sizeof(RoomValueRecord)},
    {ROOM_DISMISS_ASK_RESPOND, RoomSizeRule::None, sizeof(RoomDismissVoteRecord)},
    // The card games take 16 bytes or more; the mahjong games want exactly 16.
    {ROOM_NEW_TABLE_INFO, RoomSizeRule::AtLeast, sizeof(RoomNewTableInfoRecord)},
    // The card games read 52 bytes of whatever came; the mahjong games want exactly 52.
    {ROOM_NEW_TABLE_OFF, RoomSizeRule::None, sizeof(RoomNewTableOffRecord)},
    {ROOM_TABLE_STATUS_ONE, RoomSizeRule::Exact, sizeof(RoomTableStatusOneRecord)},
    // 270 bytes are read; a shorter one is logged as an error.
    {ROOM_USER_CHAT, RoomSizeRule::None, sizeof(RoomChatRecord)},
    {ROOM_USER_EXPRESSION, RoomSizeRule::AtLeast, sizeof(RoomExpressionRecord)},
    {ROOM_CHAT_OF_SOUND, RoomSizeRule::Exact, sizeof(RoomSoundRecord)},
    // 2 bytes are taken; another length is logged as an error.
    {ROOM_GAME_STATUS, RoomSizeRule::None, sizeof(RoomGameStatusRecord)},
};

// The rule of a reply; a reply without one takes any length (rule None, size 0).
inline constexpr RoomReplyRule roomReplyRule(RoomCommand command)
{
    for (const RoomReplyRule& r : kRoomReplyRules) {
        if (r.command.mainId == command.mainId && r.command.subId == command.subId) {
            return r;
        }
    }
    return {command, RoomSizeRule::None, 0};
}

// Whether a reply of this length passes its rule. ROOM_TABLE_STATUS_ALL needs its payload to
// judge; use roomTableStatusListOk for it.
inline constexpr bool roomReplySizeOk(RoomCommand command, std::size_t length)
{
    const RoomReplyRule r = roomReplyRule(command);
    return sizeRuleOk(r.rule, r.size, length);
}

// ROOM_TABLE_STATUS_ALL: exactly 2 + 2 x count bytes, and a count no table list would show more
// rows than (a larger one is refused, not cut).
inline bool roomTableStatusListOk(const void* data, std::size_t length)
{
    if (data == nullptr || length < sizeof(RoomTableStatusListHead)) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const std::size_t count = static_cast<std::size_t>(bytes[0] | (bytes[1] << 8));
    return count <= static_cast<std::size_t>(kRoomMaxTableCount) &&
           length == sizeof(RoomTableStatusListHead) + sizeof(tagTableStatus) * count;
}

// The games' name for copyRecord.
template <typename Record>
inline Record roomCopyRecord(const void* data, std::size_t length)
{
    return copyRecord<Record>(data, length);
}

// ---- ROOM_USER_ENTER ----

struct RoomUserEnter {
    RoomUserHeadRecord head;
    std::string nickName; // UTF-8; empty unless the first data item is the nickname
};

// Reads a ROOM_USER_ENTER payload: the 57-byte head, then the first data item; when its describe
// code is ROOM_DATA_NICKNAME its data (at most 64 bytes and at most what arrived, ended within 32
// units) is the nickname. False, with `out` untouched, when the payload fails the size rule.
inline bool parseRoomUserEnter(const void* data, std::size_t length, RoomUserEnter& out)
{
    if (data == nullptr || !roomReplySizeOk(ROOM_USER_ENTER, length)) {
        return false;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    RoomUserEnter result;
    result.head = roomCopyRecord<RoomUserHeadRecord>(bytes, length);
    constexpr std::size_t kItemAt = sizeof(RoomUserHeadRecord);
    constexpr std::size_t kDataAt = kItemAt + sizeof(RoomUserDataItem);
    if (length >= kDataAt) {
        const RoomUserDataItem item = roomCopyRecord<RoomUserDataItem>(bytes + kItemAt, length - kItemAt);
        if (item.wDataDescribe == ROOM_DATA_NICKNAME) {
            std::size_t take = item.wDataSize;
            if (take > static_cast<std::size_t>(kRoomNickNameBytes)) {
                take = kRoomNickNameBytes;
            }
            if (take > length - kDataAt) {
                take = length - kDataAt;
            }
            char16_t units[kRoomNickNameBytes / 2] = {};
            std::memcpy(units, bytes + kDataAt, take);
            units[kRoomNickNameBytes / 2 - 1] = 0;
            result.nickName = Util::getStringWithTChar(units);
        }
    }
    out = result;
    return true;
}
