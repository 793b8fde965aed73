/*
 * Turns lobby actions into packed request records and sends them over the login connection. A
 * typical method zero-fills a record, copies in its arguments and the current user's fields from
 * UserInfo, logs the call and hands the record to send, which passes it to NetworkManager on
 * kLoginSlot. Requests that need only the user's ID share sendUserId, and the three login requests
 * share loginHeader. The verify request differs in going to the slot its caller names. Nothing
 * here waits for a reply.
 */
#include "core/SendMsg.h"

#include "core/Common.h"
#include "core/DataManager.h"
#include "core/DeploymentSettings.h"
#include "core/NetworkManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZFileUtil.h"
#include "core/ZTLog.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const char* const kTag = "SendMsg";

// Holding the hook in a function-local static means it is constructed on first use, so it can be
// set at any point of start-up. It stays empty until setEnteringRoomHook fills it.
SendMsg::EnteringRoomHook& enteringRoomHook()
{
    static SendMsg::EnteringRoomHook hook;
    return hook;
}

// The header word is the only part that differs between callers: account login and registration
// pass the plain word, WeChat login its own. Fields not set here stay zero.
HallLoginHeader loginHeader(std::uint16_t word)
{
    HallLoginHeader header{};
    header.wHeader = word;
    header.dwClientVersion = kHallClientVersion;
    header.cbDeviceType = kHallDeviceKind;
    return header;
}

// Text fields of packed records may sit on odd offsets: no reference to the array is ever bound,
// the field goes to the converter as an address and a unit count.
#define PUT_TEXT(field, text) Util::createTCHARWithString((text), static_cast<void*>(field), sizeof(field) / 2)

UserInfo* user()
{
    return UserInfo::instance();
}

// Both flags of the login slot must be set. Only the online query and the heartbeat ask this first
// and quietly skip their turn; the other requests go to NetworkManager without the check.
bool loginSlotUp()
{
    NetworkManager* net = NetworkManager::getInstance();
    return net->m_bConnect[SendMsg::kLoginSlot].load() && net->m_bConnected[SendMsg::kLoginSlot].load();
}

} // namespace

// Replaces any earlier hook. An empty one switches the notification off, since setEnteringRoom
// tests the hook before calling it.
void SendMsg::setEnteringRoomHook(EnteringRoomHook hook)
{
    enteringRoomHook() = std::move(hook);
}

void SendMsg::setEnteringRoom(bool entering)
{
    if (enteringRoomHook()) {
        enteringRoomHook()(entering);
    }
}

// The record is passed as raw bytes, so its packed layout is the wire format and size decides how
// much of it goes out. sendUpdateOnLine uses this to send only the filled front of its record.
void SendMsg::send(HallCommand command, const void* record, std::size_t size)
{
    NetworkManager::getInstance()->sendData(kLoginSlot, command.mainId, command.subId, record,
                                            static_cast<int>(size));
}

// For commands whose whole payload is the current user's ID. Requests about another ID, such as
// queryCustomFace and sendReliefReq, fill the same record themselves.
void SendMsg::sendUserId(HallCommand command)
{
    HallIdRecord record{};
    record.dwID = user()->m_dwUserID;
    send(command, &record, sizeof(record));
}

// Common_Compilation fills the zeroed units, and kVerifyPayloadSize bytes of them are sent. The
// slot comes from the caller because this is not tied to the login connection.
void SendMsg::sendVerifyReq(int slot)
{
    std::uint16_t units[kVerifyUnits] = {};
    Common_Compilation(units);
    NetworkManager::getInstance()->sendVerifyData(slot, MDM_KN_COMMAND, KERNEL_VERIFY_CLIENT, units,
                                                  kVerifyPayloadSize);
}

void SendMsg::sendLoginReq(const std::string& account, const std::string& passwordDigest, const std::string& phone)
{
    // A login by account reports that no room is being entered before its request is built.
    // Registration and WeChat login do not make this call.
    setEnteringRoom(false);
    HallAccountLoginRecord record{};
    record.header = loginHeader(kHallHeaderPlain);
    // The digest is sent as given, so the caller must already have hashed the password. PUT_TEXT
    // derives the unit count from sizeof(field), so its first argument must be a real array; a
    // pointer would give the wrong length.
    PUT_TEXT(record.szPassword, passwordDigest);
    PUT_TEXT(record.szAccounts, account);
    PUT_TEXT(record.szMachineID, user()->m_strMachineID);
    PUT_TEXT(record.szPhone, phone);
    ZTInfo(kTag, "sendLoginReq account=%s", account.c_str());
    send(HALL_LOGIN_BY_ACCOUNT, &record, sizeof(record));
}

// The three unnamed strings are accepted but not sent. One digest fills both password fields, so a
// mismatch between two typed passwords has to be caught before this call.
void SendMsg::registerAccounts(const std::string& account, const std::string& passwordDigest,
                               const std::string& nickname, const std::string& /*ignoredA*/, std::uint8_t gender,
                               std::uint16_t faceID, const std::string& /*ignoredB*/,
                               const std::string& /*ignoredC*/)
{
    HallRegisterRecord record{};
    record.header = loginHeader(kHallHeaderPlain);
    PUT_TEXT(record.szPassword, passwordDigest);
    PUT_TEXT(record.szPasswordAgain, passwordDigest);
    record.wFaceID = faceID;
    record.cbGender = gender;
    PUT_TEXT(record.szAccounts, account);
    PUT_TEXT(record.szNickName, nickname);
    PUT_TEXT(record.szMachineID, user()->m_strMachineID);
    ZTInfo(kTag, "registerAccounts account=%s", account.c_str());
    send(HALL_LOGIN_REGISTER, &record, sizeof(record));
}

void SendMsg::sendWeChatLogin(const std::string& openID, const std::string& nickname, int sex)
{
    HallWeChatLoginRecord record{};
    record.header = loginHeader(kHallHeaderWeChat);
    PUT_TEXT(record.szSpreader, ZFileUtil::readXML("configure.xml", "SpreaderAccount"));
    // The password field is filled from a deployment setting, hashed here, rather than from
    // anything the player typed; the open ID is what comes from the caller.
    PUT_TEXT(record.szPassword, Util::strToMd5Str(DeploymentSettings::kWeChatLoginPassword));
    PUT_TEXT(record.szOpenID, openID);
    // Only sex 2 becomes gender 0. Every other value becomes 1, so an unset sex of 0 is sent as 1
    // too.
    record.cbGender = sex == 2 ? 0 : 1;
    PUT_TEXT(record.szNickName, nickname);
    ZTInfo(kTag, "sendWeChatLogin gender=%d", record.cbGender);
    send(HALL_LOGIN_BY_WECHAT, &record, sizeof(record));
}

void SendMsg::sendServerList()
{
    HallServerListQueryRecord record{};
    record.wMark = 0xFFFF;
    ZTInfo(kTag, "sendServerList");
    send(HALL_SERVER_LIST_QUERY, &record, sizeof(record));
}

// Asks for the online counts of the listed servers. Null entries are skipped without leaving a
// gap: with four entries of which the second is null, three IDs are packed at indexes 0 to 2 and
// wServerCount is 3.
void SendMsg::sendUpdateOnLine()
{
    if (!loginSlotUp()) {
        return;
    }
    const std::vector<tagGameServer*> servers = DataManager::getInstance()->getServerList();
    if (servers.empty()) {
        return;
    }
    HallOnlineQueryRecord record{};
    int count = 0;
    for (const tagGameServer* server : servers) {
        if (server == nullptr) {
            continue;
        }
        // Tested before the write, so the index stays inside the array. Servers past the limit are
        // left out of the query.
        if (count == kOnlineQueryMaxServers) {
            break;
        }
        record.wServerID[count++] = server->wServerID;
    }
    record.wServerCount = static_cast<std::uint16_t>(count);
    // Only the count and the IDs in use are sent, not the whole array, so the length always agrees
    // with wServerCount.
    send(HALL_ONLINE_QUERY, &record, sizeof(record.wServerCount) + sizeof(record.wServerID[0]) * count);
}

void SendMsg::sendHeartBeat()
{
    if (!loginSlotUp()) {
        return;
    }
    HallHeartbeatRecord record{};
    send(HALL_HEARTBEAT, &record, sizeof(record));
}

void SendMsg::sendGetNoticeSystemMessage()
{
    ZTInfo(kTag, "sendGetNoticeSystemMessage");
    sendUserId(HALL_NOTICE_QUERY);
}

// Login and bank passwords use the same record and differ only in the command sent. Both methods
// take the old digest first, while the record is filled with the new one first, so take care not
// to swap them when editing.
void SendMsg::sendUpdatePassword(const std::string& oldDigest, const std::string& newDigest)
{
    HallChangePasswordRecord record{};
    record.dwUserID = user()->m_dwUserID;
    PUT_TEXT(record.szNewPassword, newDigest);
    PUT_TEXT(record.szOldPassword, oldDigest);
    ZTInfo(kTag, "sendUpdatePassword");
    send(HALL_CHANGE_PASSWORD, &record, sizeof(record));
}

void SendMsg::sendBankpsw(const std::string& oldDigest, const std::string& newDigest)
{
    HallChangePasswordRecord record{};
    record.dwUserID = user()->m_dwUserID;
    PUT_TEXT(record.szNewPassword, newDigest);
    PUT_TEXT(record.szOldPassword, oldDigest);
    ZTInfo(kTag, "sendBankpsw");
    send(HALL_CHANGE_BANK_PASSWORD, &record, sizeof(record));
}

void SendMsg::sendUpdateHeadInfo(std::uint16_t faceID)
{
    HallChangeFaceRecord record{};
    record.wFaceID = faceID;
    record.dwUserID = user()->m_dwUserID;
    // Unlike the password-change requests, this one hashes the password itself. m_strPassword must
    // therefore hold the text before hashing; a stored digest would be hashed a second time.
    PUT_TEXT(record.szPassword, Util::strToMd5Str(user()->m_strPassword));
    ZTInfo(kTag, "sendUpdateHeadInfo faceID=%u", static_cast<unsigned>(faceID));
    send(HALL_CHANGE_FACE, &record, sizeof(record));
}

// A null image or one larger than the record's image area is logged and dropped, because the copy
// below would otherwise read from null or run past cbImage.
void SendMsg::saveCustomerHead(const void* image, std::size_t size)
{
    if (image == nullptr || size > static_cast<std::size_t>(kFaceImageBytes)) {
        ZTErr(kTag, "saveCustomerHead ERROR !!! image of %zu bytes refused", size);
        return;
    }
    // Big enough to sit badly on the stack of a UI callback.
    auto record = std::make_unique<HallUploadFaceRecord>();
    std::memset(record.get(), 0, sizeof(HallUploadFaceRecord));
    record->dwUserID = user()->m_dwUserID;
    std::memcpy(record->cbImage, image, size);
    ZTInfo(kTag, "saveCustomerHead userID=%u", static_cast<unsigned>(record->dwUserID));
    // The full record is sent whatever the image's size. A smaller image leaves zeros behind it,
    // and the length itself is not written into the record.
    send(HALL_UPLOAD_FACE_IMAGE, record.get(), sizeof(HallUploadFaceRecord));
}

void SendMsg::queryCustomFace(std::uint32_t customFaceID)
{
    HallIdRecord record{};
    record.dwID = customFaceID;
    ZTInfo(kTag, "queryCustomFace customFaceID=%u", static_cast<unsigned>(customFaceID));
    send(HALL_FACE_IMAGE_QUERY, &record, sizeof(record));
}

// Saving takes no password, while taking and transferring do. None of the three checks the amount
// against a range or a balance; it is sent as given.
void SendMsg::sendSaveMoney(std::int64_t amount)
{
    HallBankSaveRecord record{};
    record.dwUserID = user()->m_dwUserID;
    record.lAmount = amount;
    PUT_TEXT(record.szMachineID, user()->m_strMachineID);
    ZTInfo(kTag, "sendSaveMoney amount=%lld", static_cast<long long>(amount));
    send(HALL_BANK_SAVE, &record, sizeof(record));
}

void SendMsg::sendTakeMoney(std::int64_t amount, const std::string& passwordDigest)
{
    HallBankTakeRecord record{};
    record.dwUserID = user()->m_dwUserID;
    record.lAmount = amount;
    PUT_TEXT(record.szPassword, passwordDigest);
    PUT_TEXT(record.szMachineID, user()->m_strMachineID);
    ZTInfo(kTag, "sendTakeMoney amount=%lld", static_cast<long long>(amount));
    send(HALL_BANK_TAKE, &record, sizeof(record));
}

void SendMsg::sendTransferMoney(const std::string& targetGameID, std::int64_t amount,
                                const std::string& passwordDigest)
{
    HallBankTransferRecord record{};
    record.dwUserID = user()->m_dwUserID;
    record.cbKind = 0;
    record.lAmount = amount;
    PUT_TEXT(record.szPassword, passwordDigest);
    // The target's game ID travels as text, so it is passed on exactly as entered with no numeric
    // conversion.
    PUT_TEXT(record.szTargetGameID, targetGameID);
    PUT_TEXT(record.szMachineID, user()->m_strMachineID);
    ZTInfo(kTag, "sendTransferMoney target=%s amount=%lld", targetGameID.c_str(), static_cast<long long>(amount));
    send(HALL_BANK_TRANSFER, &record, sizeof(record));
}

void SendMsg::refreshUserScore()
{
    ZTInfo(kTag, "refreshUserScore");
    sendUserId(HALL_SCORE_QUERY);
}

// Looks the current user up by nickname instead of by user ID, so it depends on m_strNickName
// being filled in already.
void SendMsg::getUserInfo()
{
    HallUserQueryRecord record{};
    record.cbByNickName = 1;
    PUT_TEXT(record.szNickName, user()->m_strNickName);
    ZTInfo(kTag, "getUserInfo");
    send(HALL_USER_QUERY, &record, sizeof(record));
}

void SendMsg::sendQueryBill()
{
    ZTInfo(kTag, "sendQueryBill");
    sendUserId(HALL_BILL_QUERY);
}

void SendMsg::sendReliefReq(std::uint32_t userID)
{
    HallIdRecord record{};
    record.dwID = userID;
    ZTInfo(kTag, "sendReliefReq userID=%u", static_cast<unsigned>(userID));
    send(HALL_RELIEF_QUERY, &record, sizeof(record));
}

void SendMsg::sendSharePrizeReq()
{
    HallSharePrizeRecord record{};
    record.dwUserID = user()->m_dwUserID;
    record.wPrizeID = 1;
    ZTInfo(kTag, "sendSharePrizeReq");
    send(HALL_SHARE_PRIZE_QUERY, &record, sizeof(record));
}

void SendMsg::UserTableRecord()
{
    ZTInfo(kTag, "UserTableRecord");
    sendUserId(HALL_TABLE_RECORDS_QUERY);
}

// Month and day are padded to two digits, so 7 March 2024 gives "2024-03-07". Even with the
// largest 16-bit values the text needs 18 bytes with its terminator, well within the buffer.
std::string SendMsg::tableRoundsDate(const SYSTEMTIME& date)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%u-%02u-%02u", static_cast<unsigned>(date.wYear),
                  static_cast<unsigned>(date.wMonth), static_cast<unsigned>(date.wDay));
    return text;
}

// The date goes out as the text made by tableRoundsDate, so that format is part of the request.
// The middle argument has no effect.
void SendMsg::UserTablePlayRecord(std::uint32_t tableNumber, int /*ignored*/, const SYSTEMTIME& date)
{
    HallTableRoundsQueryRecord record{};
    record.dwUserID = user()->m_dwUserID;
    record.dwTableNumber = tableNumber;
    const std::string text = tableRoundsDate(date);
    PUT_TEXT(record.szDate, text);
    ZTInfo(kTag, "UserTablePlayRecord table=%u date=%s", static_cast<unsigned>(tableNumber), text.c_str());
    send(HALL_TABLE_ROUNDS_QUERY, &record, sizeof(record));
}

void SendMsg::sendReplayDataReq(const std::string& fileName)
{
    HallReplayQueryRecord record{};
    PUT_TEXT(record.szFileName, fileName);
    ZTInfo(kTag, "sendReplayDataReq file=%s", fileName.c_str());
    send(HALL_REPLAY_QUERY, &record, sizeof(record));
}

void SendMsg::sendTishiReq()
{
    ZTInfo(kTag, "sendTishiReq");
    // This request is the command pair alone, with a null record and size 0.
    send(HALL_TIPS_QUERY, nullptr, 0);
}

void SendMsg::sendDailyLotteryConfigReq()
{
    ZTInfo(kTag, "sendDailyLotteryConfigReq");
    sendUserId(HALL_LOTTERY_CONFIG_QUERY);
}

void SendMsg::sendDailyLotteryReq(std::uint16_t argument)
{
    HallLotteryDrawRecord record{};
    record.dwUserID = user()->m_dwUserID;
    record.wArgument = argument;
    ZTInfo(kTag, "sendDailyLotteryReq argument=%u", static_cast<unsigned>(argument));
    send(HALL_LOTTERY_DRAW, &record, sizeof(record));
}

void SendMsg::sendDailyLotteryRecordReq()
{
    ZTInfo(kTag, "sendDailyLotteryRecordReq");
    sendUserId(HALL_LOTTERY_RECORDS_QUERY);
}

void SendMsg::sendUpdateGameCountReq()
{
    ZTInfo(kTag, "sendUpdateGameCountReq");
    sendUserId(HALL_OPEN_GAME_COUNT_QUERY);
}

// This and the two methods below accept a call but send nothing, so no reply should be expected
// from them.
void SendMsg::getNickName(const std::string& /*name*/) {}

void SendMsg::getWinRecord() {}

void SendMsg::getUserScore() {}
