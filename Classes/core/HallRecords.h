/*
 * Identifies login-server messages by a main and a sub number and fixes the byte layout of their
 * bodies, so code can fill or read a whole struct instead of packing fields one by one. The width
 * constants feed many structs at once: changing one moves every field behind it in each of them.
 * The asserts at the end hold the resulting sizes and selected offsets as plain numbers, so most
 * such changes stop the build instead of silently shifting what goes over the wire. The last group
 * of structs is packed in the same way, although it serves the data store.
 */
#pragma once
// Wire records and command numbers of the login server. Every record is packed and
// little-endian (the host is little-endian too, so a record is read and written as it lies);
// text fields are UTF-16 arrays of a fixed unit count, converted through Util, which touches
// them byte-wise so an unaligned field is fine.
//
// Requests are zero-filled before their fields are written; replies are copied into a
// zero-filled record, at most the record's size, before any field is read.

#include <cstddef>
#include <cstdint>

// The two macros come predefined from GCC and Clang. Because this is an expression and not an #if,
// a compiler that lacks them stops here with an error instead of comparing two empty values as
// equal.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "records are laid out for a little-endian host");

// ---- command numbers ----

struct HallCommand {
    // A sub number means nothing without its main number: 101 is a password change under main 3, a
    // failed login under 100 and the room list under 101. Dispatch must therefore compare both.
    std::uint16_t mainId;
    std::uint16_t subId;
};

// Mains 2, 3 and 100 carry both requests and replies, while 101 has only replies here. Within one
// main, no sub number below is used twice, so a new command needs a number that is free in both
// lists.
inline constexpr std::uint16_t HALL_MAIN_SERVER_LIST = 2;
inline constexpr std::uint16_t HALL_MAIN_USER_SERVICE = 3;
inline constexpr std::uint16_t HALL_MAIN_LOGIN = 100;
inline constexpr std::uint16_t HALL_MAIN_LIST = 101;

// Requests.
inline constexpr HallCommand HALL_LOGIN_BY_ACCOUNT{HALL_MAIN_LOGIN, 2};
inline constexpr HallCommand HALL_LOGIN_REGISTER{HALL_MAIN_LOGIN, 3};
inline constexpr HallCommand HALL_LOGIN_BY_WECHAT{HALL_MAIN_LOGIN, 4};
inline constexpr HallCommand HALL_SERVER_LIST_QUERY{HALL_MAIN_SERVER_LIST, 2};
inline constexpr HallCommand HALL_ONLINE_QUERY{HALL_MAIN_SERVER_LIST, 3};
inline constexpr HallCommand HALL_HEARTBEAT{HALL_MAIN_SERVER_LIST, 5};
inline constexpr HallCommand HALL_NOTICE_QUERY{HALL_MAIN_SERVER_LIST, 107};
inline constexpr HallCommand HALL_CHANGE_PASSWORD{HALL_MAIN_USER_SERVICE, 101};
inline constexpr HallCommand HALL_CHANGE_BANK_PASSWORD{HALL_MAIN_USER_SERVICE, 102};
inline constexpr HallCommand HALL_CHANGE_FACE{HALL_MAIN_USER_SERVICE, 201};
inline constexpr HallCommand HALL_UPLOAD_FACE_IMAGE{HALL_MAIN_USER_SERVICE, 202};
inline constexpr HallCommand HALL_FACE_IMAGE_QUERY{HALL_MAIN_USER_SERVICE, 304};
inline constexpr HallCommand HALL_BANK_SAVE{HALL_MAIN_USER_SERVICE, 400};
inline constexpr HallCommand HALL_BANK_TAKE{HALL_MAIN_USER_SERVICE, 401};
inline constexpr HallCommand HALL_BANK_TRANSFER{HALL_MAIN_USER_SERVICE, 402};
inline constexpr HallCommand HALL_SCORE_QUERY{HALL_MAIN_USER_SERVICE, 404};
inline constexpr HallCommand HALL_USER_QUERY{HALL_MAIN_USER_SERVICE, 407};
inline constexpr HallCommand HALL_BILL_QUERY{HALL_MAIN_USER_SERVICE, 413};
inline constexpr HallCommand HALL_RELIEF_QUERY{HALL_MAIN_USER_SERVICE, 415};
inline constexpr HallCommand HALL_SHARE_PRIZE_QUERY{HALL_MAIN_USER_SERVICE, 418};
// A reply's number can't be computed from its request's: 750 and 751 pair with 752 and 753, while
// 754 pairs with 755 and the picture query 304 with 601. Look the pair up by name.
inline constexpr HallCommand HALL_TABLE_RECORDS_QUERY{HALL_MAIN_USER_SERVICE, 750};
inline constexpr HallCommand HALL_TABLE_ROUNDS_QUERY{HALL_MAIN_USER_SERVICE, 751};
inline constexpr HallCommand HALL_REPLAY_QUERY{HALL_MAIN_USER_SERVICE, 754};
inline constexpr HallCommand HALL_TIPS_QUERY{HALL_MAIN_USER_SERVICE, 756};
inline constexpr HallCommand HALL_LOTTERY_CONFIG_QUERY{HALL_MAIN_USER_SERVICE, 760};
inline constexpr HallCommand HALL_LOTTERY_DRAW{HALL_MAIN_USER_SERVICE, 762};
inline constexpr HallCommand HALL_LOTTERY_RECORDS_QUERY{HALL_MAIN_USER_SERVICE, 764};
inline constexpr HallCommand HALL_OPEN_GAME_COUNT_QUERY{HALL_MAIN_USER_SERVICE, 766};

// Replies.
inline constexpr HallCommand HALL_LOGIN_SUCCESS{HALL_MAIN_LOGIN, 100};
inline constexpr HallCommand HALL_LOGIN_FAILURE{HALL_MAIN_LOGIN, 101};
inline constexpr HallCommand HALL_LIST_ROOMS{HALL_MAIN_LIST, 101};
inline constexpr HallCommand HALL_LIST_ROOM_CHAT{HALL_MAIN_LIST, 102};
inline constexpr HallCommand HALL_LIST_SERVER_INDEX{HALL_MAIN_LIST, 103};
inline constexpr HallCommand HALL_SERVER_LIST{HALL_MAIN_SERVER_LIST, 104};
inline constexpr HallCommand HALL_SYSTEM_MESSAGES{HALL_MAIN_SERVER_LIST, 109};
inline constexpr HallCommand HALL_SERVER_LIST_DONE{HALL_MAIN_SERVER_LIST, 201};
inline constexpr HallCommand HALL_ONLINE_COUNTS{HALL_MAIN_SERVER_LIST, 301};
inline constexpr HallCommand HALL_HEARTBEAT_ACK{HALL_MAIN_SERVER_LIST, 302};
inline constexpr HallCommand HALL_FACE_UPDATE{HALL_MAIN_USER_SERVICE, 200};
inline constexpr HallCommand HALL_BANK_INFO{HALL_MAIN_USER_SERVICE, 403};
inline constexpr HallCommand HALL_BANK_SUCCESS{HALL_MAIN_USER_SERVICE, 405};
inline constexpr HallCommand HALL_BANK_FAILURE{HALL_MAIN_USER_SERVICE, 406};
inline constexpr HallCommand HALL_BILL_ITEM{HALL_MAIN_USER_SERVICE, 414};
inline constexpr HallCommand HALL_RELIEF_SUCCESS{HALL_MAIN_USER_SERVICE, 416};
inline constexpr HallCommand HALL_RELIEF_FAILURE{HALL_MAIN_USER_SERVICE, 417};
inline constexpr HallCommand HALL_SHARE_PRIZE_RESULT{HALL_MAIN_USER_SERVICE, 419};
inline constexpr HallCommand HALL_FACE_IMAGE{HALL_MAIN_USER_SERVICE, 601};
inline constexpr HallCommand HALL_TABLE_RECORDS{HALL_MAIN_USER_SERVICE, 752};
inline constexpr HallCommand HALL_TABLE_ROUNDS{HALL_MAIN_USER_SERVICE, 753};
inline constexpr HallCommand HALL_REPLAY_DATA{HALL_MAIN_USER_SERVICE, 755};
inline constexpr HallCommand HALL_TIPS{HALL_MAIN_USER_SERVICE, 757};
inline constexpr HallCommand HALL_LOTTERY_CONFIG{HALL_MAIN_USER_SERVICE, 761};
inline constexpr HallCommand HALL_LOTTERY_RESULT{HALL_MAIN_USER_SERVICE, 763};
inline constexpr HallCommand HALL_LOTTERY_RECORD{HALL_MAIN_USER_SERVICE, 765};
inline constexpr HallCommand HALL_OPEN_GAME_COUNT{HALL_MAIN_USER_SERVICE, 767};
inline constexpr HallCommand HALL_SHARE_ADDRESS{HALL_MAIN_USER_SERVICE, 768};
inline constexpr HallCommand HALL_ACTION_SUCCESS{HALL_MAIN_USER_SERVICE, 900};
inline constexpr HallCommand HALL_ACTION_FAILURE{HALL_MAIN_USER_SERVICE, 901};

// ---- fixed values of the login requests ----

inline constexpr std::uint32_t kHallClientVersion = 0x06060003;
inline constexpr std::uint8_t kHallDeviceKind = 0x10;
inline constexpr std::uint16_t kHallHeaderPlain = 0;      // account login and registration
inline constexpr std::uint16_t kHallHeaderWeChat = 0xFFFF; // WeChat login
// Sizes the ID array of the online query, making the full record 2 + 2 * 1024 = 2050 bytes.
inline constexpr int kOnlineQueryMaxServers = 1024;
// Shared by the picture upload and the picture reply, so both directions must change together: 136
// + 14400 = 14536 bytes up and 8 + 14400 = 14408 down.
inline constexpr int kFaceImageBytes = 14400;

// Record widths that several records share.
inline constexpr int kPasswordUnits = 33; // 32 hexadecimal digits and the terminator
// Counts UTF-16 units, not bytes or characters: 32 units take 64 bytes, and a character outside
// the basic plane uses two of them. Besides names it sizes server addresses, the open ID and the
// transfer target.
inline constexpr int kNameUnits = 32;
inline constexpr int kResultTextUnits = 128;

#pragma pack(push, 1)

// Date and time as the server's platform writes it.
struct SYSTEMTIME {
    std::uint16_t wYear;
    std::uint16_t wMonth;
    // Stands between month and day, so a positional initialiser must supply it: {2024, 5, 3, 15}
    // is the 15th of May, and leaving out the 3 would turn 15 into the weekday.
    std::uint16_t wDayOfWeek;
    std::uint16_t wDay;
    std::uint16_t wHour;
    std::uint16_t wMinute;
    std::uint16_t wSecond;
    std::uint16_t wMilliseconds;
};

// ---- requests ----

struct HallLoginHeader {
    std::uint16_t wHeader;
    // Lies at byte 2, so it isn't aligned for a 32-bit value. Access it through the record; an
    // ordinary uint32_t pointer or reference to it would break the alignment rule.
    std::uint32_t dwClientVersion;
    std::uint8_t cbDeviceType;
};

// The 7-byte header puts each text at an odd offset (7, 73, 137, 203), so none of them can be
// handed to code that expects an aligned char16_t pointer.
struct HallAccountLoginRecord {
    HallLoginHeader header;
    char16_t szPassword[kPasswordUnits];
    char16_t szAccounts[kNameUnits];
    char16_t szMachineID[kPasswordUnits];
    char16_t szPhone[12];
};

// szMachineID is 32 units wide here but 33 in the account login, so a copy length must come from
// the field itself. Its 64 bytes run from 270 to 334, and the two reserved bytes bring szTextA to
// 336.
struct HallRegisterRecord {
    HallLoginHeader header;
    char16_t szPassword[kPasswordUnits];
    char16_t szPasswordAgain[kPasswordUnits];
    std::uint16_t wFaceID;
    std::uint8_t cbGender;
    char16_t szAccounts[kNameUnits];
    char16_t szNickName[kNameUnits];
    char16_t szMachineID[kNameUnits];
    std::uint8_t cbReserved[2];
    char16_t szTextA[12];
    char16_t szTextB[18];
};

// The field order differs from the account login: szSpreader comes directly after the header,
// which moves szPassword from byte 7 to byte 71. Only the header can be filled by code common to
// both.
struct HallWeChatLoginRecord {
    HallLoginHeader header;
    char16_t szSpreader[kNameUnits];
    char16_t szPassword[kPasswordUnits];
    char16_t szOpenID[kNameUnits];
    std::uint8_t cbGender;
    char16_t szNickName[kNameUnits];
    char16_t szText[12];
    std::uint8_t cbReserved[2];
};

struct HallServerListQueryRecord {
    std::uint16_t wMark; // always 0xFFFF
};

// wServerCount can express up to 65535, far more than the array holds, so the number of IDs
// written must be capped at kOnlineQueryMaxServers before the loop that fills them.
struct HallOnlineQueryRecord {
    std::uint16_t wServerCount;
    std::uint16_t wServerID[kOnlineQueryMaxServers];
};

struct HallHeartbeatRecord {
    std::uint8_t cbValue;
};

// Every request that carries one 32-bit identifier (user ID or custom face ID).
struct HallIdRecord {
    std::uint32_t dwID;
};

// The new password comes before the old one. Both are 66 bytes wide, so exchanging them when
// filling the record gives a well-formed request with the wrong meaning.
struct HallChangePasswordRecord {
    std::uint32_t dwUserID;
    char16_t szNewPassword[kPasswordUnits];
    char16_t szOldPassword[kPasswordUnits];
};

// The face ID comes first here, so dwUserID sits at byte 2 and not at byte 0 as in the
// neighbouring requests of this group.
struct HallChangeFaceRecord {
    std::uint16_t wFaceID;
    std::uint32_t dwUserID;
    char16_t szPassword[kPasswordUnits];
    char16_t szMachineID[kPasswordUnits];
};

struct HallUploadFaceRecord {
    std::uint32_t dwUserID;
    char16_t szTextA[kPasswordUnits];
    char16_t szTextB[kPasswordUnits];
    std::uint8_t cbImage[kFaceImageBytes];
};

// Has no password field, unlike the take and transfer records. Its machine ID therefore starts at
// byte 12, where those two have other data.
struct HallBankSaveRecord {
    std::uint32_t dwUserID;
    std::int64_t lAmount;
    char16_t szMachineID[kPasswordUnits];
};

struct HallBankTakeRecord {
    std::uint32_t dwUserID;
    std::int64_t lAmount;
    char16_t szPassword[kPasswordUnits];
    char16_t szMachineID[kPasswordUnits];
};

// cbKind pushes lAmount to byte 5, against byte 4 in the save and take records. The target is
// text, not a number: 64 bytes from 79 to 143.
struct HallBankTransferRecord {
    std::uint32_t dwUserID;
    std::uint8_t cbKind;
    std::int64_t lAmount;
    char16_t szPassword[kPasswordUnits];
    char16_t szTargetGameID[kNameUnits];
    char16_t szMachineID[kPasswordUnits];
};

struct HallUserQueryRecord {
    std::uint8_t cbByNickName; // always 1
    char16_t szNickName[kNameUnits];
};

struct HallSharePrizeRecord {
    std::uint32_t dwUserID;
    std::uint16_t wPrizeID;
    std::uint8_t cbReserved[2];
};

struct HallTableRoundsQueryRecord {
    std::uint32_t dwUserID;
    std::uint32_t dwTableNumber;
    char16_t szDate[12];
};

struct HallReplayQueryRecord {
    char16_t szFileName[128];
};

struct HallLotteryDrawRecord {
    std::uint32_t dwUserID;
    std::uint16_t wArgument;
};

// ---- replies ----

struct HallLoginSuccessRecord {
    std::uint16_t wFaceID;
    std::uint8_t cbGender;
    std::uint32_t dwUserID;
    std::uint32_t dwGameID;
    std::uint16_t wGameIDExtra; // the u16 kept beside the game ID
    // Skipped bytes 13 to 18. They must stay, since they hold szNickName at byte 19 and everything
    // after it in place.
    std::uint8_t cbUnread[6];
    char16_t szNickName[kNameUnits];
    std::int64_t lScore;
    std::int64_t lBankScore;
    std::uint32_t dwOpenGameCount;
    char16_t szPanelText[300];
    std::uint32_t dwClientAddr;
};

struct HallResultTextRecord {
    std::int32_t lResultCode; // non-zero: failure
    // When a reply ends early, the zero fill of the copy terminates this text. A text that uses
    // all 128 units has no terminator, so a reader needs the field width as its limit.
    char16_t szText[kResultTextUnits];
};

struct HallServerOnlineEntry {
    std::uint16_t wServerID;
    std::uint32_t dwOnLineCount;
};

// A message with 3 entries is 2 + 3 * 6 = 20 bytes. The count is the sender's claim and can ask
// for 393212 bytes, while a 16-bit message length has room for 10922 entries at most, so compare
// the two in int before walking the entries.
struct HallServerOnlineHead {
    std::uint16_t wCount; // followed by wCount HallServerOnlineEntry
};

struct HallFaceUpdateRecord {
    std::uint16_t wFaceID;
    std::uint32_t dwCustomFaceID; // non-zero: a custom picture exists
};

// Exchanging lScore and lBankScore would still give 22 bytes and pass the size assert, so their
// order rests on this declaration alone.
struct HallBankInfoRecord {
    std::uint8_t cbUnread[6];
    std::int64_t lScore;
    std::int64_t lBankScore;
};

// Looks like the bank info record but skips 4 bytes, not 6: lScore is at byte 4 here and at byte 6
// there, so one can't be read through the other.
struct HallBankSuccessRecord {
    std::uint8_t cbUnread[4];
    std::int64_t lScore;
    std::int64_t lBankScore;
};

// The number in cbUnread4 and cbUnread106 is the byte offset of the gap, not its length; a field
// inserted before one makes its name wrong as well as its place.
struct MSG_GR_QUERY_GameBillInfo_Data {
    std::uint32_t dwTotalCount;
    std::uint8_t cbUnread4[4];
    char16_t szText[41];
    std::int64_t lValueA;
    std::int64_t lValueB;
    std::uint8_t cbUnread106[8];
    std::int16_t nKind;
    char16_t szRemark[50];
};

struct HallFaceImageRecord {
    std::uint32_t dwUserID; // owner: names the saved picture
    std::uint32_t dwCustomFaceID;
    std::uint8_t cbImage[kFaceImageBytes];
};

// The time at byte 68 and the score at byte 84 follow a 64-byte name, giving a step of 92 bytes
// from one record to the next.
struct CMD_GP_GetTableRecordResult {
    std::uint32_t dwTableNumber;
    char16_t szNickName[kNameUnits];
    SYSTEMTIME stTime;
    std::int64_t lScore;
};

// Its first 92 bytes match CMD_GP_GetTableRecordResult field for field; the round key and round
// time are appended at 92 and 96. Keep the common part equal in both, but never step through one
// as the other, since the sizes are 92 and 112.
struct CMD_GP_GetTablePlayInfoResult {
    std::uint32_t dwTableNumber;
    char16_t szNickName[kNameUnits];
    SYSTEMTIME stTableTime;
    std::int64_t lScore;
    std::uint32_t dwRoundKey;
    SYSTEMTIME stRoundTime;
};

// Tips arrive as an array with a step of 104 bytes, so 5 tips take 520. That payload is passed on
// raw, without the zero fill that completes a short fixed-size reply.
struct HallTipRecord {
    std::uint16_t wKind;
    char16_t szText[51];
};

struct HallLotteryConfigRecord {
    std::uint32_t dwResult; // 1: show the text only
    char16_t szText[kResultTextUnits];
    std::uint8_t cbDrawsLeft;
};

// Starts like the lottery configuration, with a 4-byte result and 256 bytes of text, but the slot
// comes next, so cbDrawsLeft is at byte 264 here and at byte 260 there.
struct HallLotteryResultRecord {
    std::int32_t lResult;
    char16_t szText[kResultTextUnits];
    std::int32_t nPrizeSlot; // 1..8
    std::uint8_t cbDrawsLeft;
    std::uint32_t dwOpenGameCount;
};

struct CMD_GP_DailyLotteryRecordResult {
    std::uint8_t cbUnread[8];
    SYSTEMTIME stTime;
    char16_t szPrize[50];
    // Each message carries one record, so by these modes a list of three prizes comes as 0, 1, 1,
    // 1, 2. This is the last byte: in a zero-filled copy of a shorter reply it reads as 0, the
    // same value as the clear mode.
    std::uint8_t cbMode; // 0 clear the list, 1 append this record, 2 the list is complete
};

struct HallOpenGameCountRecord {
    std::uint32_t dwOpenGameCount;
};

struct HallShareAddressRecord {
    char16_t szAddress[kResultTextUnits];
};

// ---- the data store's records ----

struct tagGameServer {
    std::uint16_t wKindID;
    // Named after its byte offset, like cbUnread146 below. The gap keeps wSortID at 4 and
    // wServerID at 6.
    std::uint8_t cbUnread2[2];
    std::uint16_t wSortID;
    std::uint16_t wServerID;
    std::uint16_t wServerPort;
    std::uint32_t dwOnLineCount;
    std::uint32_t dwFullCount;
    char16_t szServerAddr[kNameUnits];
    char16_t szServerName[kNameUnits];
    std::uint8_t cbUnread146[8];
    std::int64_t lMinEnterScore;
    std::int64_t lCellScore;
};

// Packing matters most for such small array elements: this struct takes 3 bytes, but natural
// alignment would make it 4, and every element after the first would be read from the wrong place.
struct tagServerChat {
    std::uint16_t wServerID;
    std::uint8_t cbFlag; // 1: the room serves private tables
};

struct tagServerIndex {
    std::uint16_t wServerID;
    std::uint8_t cbType; // the room type a table number's first digit selects
};

// The 2 skipped bytes put the text at byte 2, leaving 256 bytes for 128 units.
struct MSG_GP_SendMessage {
    std::uint16_t wUnread;
    char16_t szContent[kResultTextUnits];
};

#pragma pack(pop)

// These checks must stay behind the pack(pop): they measure the finished types, and packing
// belongs to a struct's definition, not to where it is used.
static_assert(sizeof(SYSTEMTIME) == 16);
// Without packing this would be 12 bytes, with 2 of padding before the version and 3 at the end,
// and each login record that begins with it would shift.
static_assert(sizeof(HallLoginHeader) == 7);
static_assert(sizeof(HallAccountLoginRecord) == 227);
static_assert(offsetof(HallAccountLoginRecord, szPassword) == 7);
static_assert(offsetof(HallAccountLoginRecord, szAccounts) == 73);
static_assert(offsetof(HallAccountLoginRecord, szMachineID) == 137);
static_assert(offsetof(HallAccountLoginRecord, szPhone) == 203);
static_assert(sizeof(HallRegisterRecord) == 396);
static_assert(offsetof(HallRegisterRecord, wFaceID) == 139);
static_assert(offsetof(HallRegisterRecord, szAccounts) == 142);
static_assert(offsetof(HallRegisterRecord, szMachineID) == 270);
static_assert(offsetof(HallRegisterRecord, szTextA) == 336);
static_assert(offsetof(HallRegisterRecord, szTextB) == 360);
static_assert(sizeof(HallWeChatLoginRecord) == 292);
static_assert(offsetof(HallWeChatLoginRecord, szPassword) == 71);
static_assert(offsetof(HallWeChatLoginRecord, szOpenID) == 137);
static_assert(offsetof(HallWeChatLoginRecord, cbGender) == 201);
static_assert(offsetof(HallWeChatLoginRecord, szNickName) == 202);
static_assert(offsetof(HallWeChatLoginRecord, szText) == 266);
static_assert(sizeof(HallServerListQueryRecord) == 2);
// Written with the constant, so a new maximum passes here, while the other sizes are literals that
// must be edited by hand.
static_assert(sizeof(HallOnlineQueryRecord) == 2 + 2 * kOnlineQueryMaxServers);
static_assert(sizeof(HallHeartbeatRecord) == 1);
static_assert(sizeof(HallIdRecord) == 4);
static_assert(sizeof(HallChangePasswordRecord) == 136);
// The size can't reveal exchanged declarations of two equally wide passwords; this offset does,
// because the old one would then land at byte 4.
static_assert(offsetof(HallChangePasswordRecord, szOldPassword) == 70);
static_assert(sizeof(HallChangeFaceRecord) == 138);
static_assert(offsetof(HallChangeFaceRecord, szMachineID) == 72);
static_assert(sizeof(HallUploadFaceRecord) == 14536);
static_assert(offsetof(HallUploadFaceRecord, cbImage) == 136);
static_assert(sizeof(HallBankSaveRecord) == 78);
static_assert(sizeof(HallBankTakeRecord) == 144);
static_assert(offsetof(HallBankTakeRecord, szMachineID) == 78);
static_assert(sizeof(HallBankTransferRecord) == 209);
static_assert(offsetof(HallBankTransferRecord, szTargetGameID) == 79);
static_assert(offsetof(HallBankTransferRecord, szMachineID) == 143);
static_assert(sizeof(HallUserQueryRecord) == 65);
static_assert(sizeof(HallSharePrizeRecord) == 8);
static_assert(sizeof(HallTableRoundsQueryRecord) == 32);
static_assert(sizeof(HallReplayQueryRecord) == 256);
static_assert(sizeof(HallLotteryDrawRecord) == 6);

// 19 bytes up to the nickname, 64 for it, 16 for both scores, 4 for the count, 600 for the panel
// text and 4 for the address make 707.
static_assert(sizeof(HallLoginSuccessRecord) == 707);
static_assert(offsetof(HallLoginSuccessRecord, szNickName) == 19);
static_assert(offsetof(HallLoginSuccessRecord, lScore) == 83);
static_assert(offsetof(HallLoginSuccessRecord, dwOpenGameCount) == 99);
static_assert(offsetof(HallLoginSuccessRecord, szPanelText) == 103);
static_assert(offsetof(HallLoginSuccessRecord, dwClientAddr) == 703);
static_assert(sizeof(HallResultTextRecord) == 260);
static_assert(sizeof(HallServerOnlineEntry) == 6);
static_assert(sizeof(HallServerOnlineHead) == 2);
static_assert(sizeof(HallFaceUpdateRecord) == 6);
static_assert(sizeof(HallBankInfoRecord) == 22);
static_assert(sizeof(HallBankSuccessRecord) == 20);
static_assert(sizeof(MSG_GR_QUERY_GameBillInfo_Data) == 216);
static_assert(offsetof(MSG_GR_QUERY_GameBillInfo_Data, szText) == 8);
static_assert(offsetof(MSG_GR_QUERY_GameBillInfo_Data, lValueA) == 90);
static_assert(offsetof(MSG_GR_QUERY_GameBillInfo_Data, lValueB) == 98);
static_assert(offsetof(MSG_GR_QUERY_GameBillInfo_Data, nKind) == 114);
static_assert(offsetof(MSG_GR_QUERY_GameBillInfo_Data, szRemark) == 116);
static_assert(sizeof(HallFaceImageRecord) == 14408);
static_assert(sizeof(CMD_GP_GetTableRecordResult) == 92);
static_assert(offsetof(CMD_GP_GetTableRecordResult, stTime) == 68);
static_assert(sizeof(CMD_GP_GetTablePlayInfoResult) == 112);
static_assert(offsetof(CMD_GP_GetTablePlayInfoResult, dwRoundKey) == 92);
static_assert(offsetof(CMD_GP_GetTablePlayInfoResult, stRoundTime) == 96);
static_assert(sizeof(HallTipRecord) == 104);
static_assert(sizeof(HallLotteryConfigRecord) == 261);
static_assert(sizeof(HallLotteryResultRecord) == 269);
static_assert(offsetof(HallLotteryResultRecord, nPrizeSlot) == 260);
static_assert(offsetof(HallLotteryResultRecord, dwOpenGameCount) == 265);
static_assert(sizeof(CMD_GP_DailyLotteryRecordResult) == 125);
static_assert(offsetof(CMD_GP_DailyLotteryRecordResult, szPrize) == 24);
static_assert(offsetof(CMD_GP_DailyLotteryRecordResult, cbMode) == 124);
static_assert(sizeof(HallOpenGameCountRecord) == 4);
static_assert(sizeof(HallShareAddressRecord) == 256);

// The step used to walk a server array: 340 bytes hold exactly two servers.
static_assert(sizeof(tagGameServer) == 170);
static_assert(offsetof(tagGameServer, wServerID) == 6);
static_assert(offsetof(tagGameServer, dwOnLineCount) == 10);
static_assert(offsetof(tagGameServer, szServerAddr) == 18);
static_assert(offsetof(tagGameServer, szServerName) == 82);
static_assert(offsetof(tagGameServer, lMinEnterScore) == 154);
static_assert(offsetof(tagGameServer, lCellScore) == 162);
static_assert(sizeof(tagServerChat) == 3);
static_assert(sizeof(tagServerIndex) == 3);
static_assert(sizeof(MSG_GP_SendMessage) == 258);
