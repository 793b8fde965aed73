/*
 * Turns the hall server's messages into shared state and notices. handleMessage picks a group by
 * main command, the group picks a handler by sub command, and the handler copies records out of
 * the byte buffer, writes UserInfo or DataManager and, for many replies, posts a named
 * notification. A return of 0 means that a size or capacity rule failed; commands not known here
 * return 1. Login runs as a chain: success asks for the server list, and the end of that list asks
 * for the score and posts the automatic entry notice.
 */
#include "core/HallMessageController.h"

#include "core/DataManager.h"
#include "core/HallRecords.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/WireRecord.h"
#include "core/ZFileUtil.h"
#include "core/ZTLog.h"

#include "engine/scene/NotificationCenter.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const kTag = "HallMessageController";

// The notification call takes a mutable void pointer, so const is cast away here. Observers get a
// bare address without type or length and must know from the name what it points to. Many handlers
// post a local record that is gone once they return, so an observer that needs it longer must copy
// it.
void post(const char* name, const void* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}

// The size is the record size that the rule compares with the received length.
struct HallReplyRule {
    HallCommand command;
    SizeRule rule;
    std::size_t size;
};

// The user-service replies held to a size; the others take any length and are read zero-filled.
constexpr HallReplyRule kHallReplyRules[] = {
    {HALL_RELIEF_SUCCESS, SizeRule::Exact, sizeof(HallResultTextRecord)},
    {HALL_RELIEF_FAILURE, SizeRule::Exact, sizeof(HallResultTextRecord)},
    {HALL_SHARE_PRIZE_RESULT, SizeRule::Exact, sizeof(HallResultTextRecord)},
    {HALL_LOTTERY_CONFIG, SizeRule::Exact, sizeof(HallLotteryConfigRecord)},
    {HALL_LOTTERY_RESULT, SizeRule::Exact, sizeof(HallLotteryResultRecord)},
    {HALL_LOTTERY_RECORD, SizeRule::Exact, sizeof(CMD_GP_DailyLotteryRecordResult)},
    {HALL_OPEN_GAME_COUNT, SizeRule::Exact, sizeof(HallOpenGameCountRecord)},
    {HALL_SHARE_ADDRESS, SizeRule::Exact, sizeof(HallShareAddressRecord)},
};

// A command without a row comes back as SizeRule::None with size 0, not as an error, so a new
// fixed-size reply is held to its size only once it has a row above.
constexpr HallReplyRule hallReplyRule(HallCommand command)
{
    for (const HallReplyRule& r : kHallReplyRules) {
        if (r.command.mainId == command.mainId && r.command.subId == command.subId) {
            return r;
        }
    }
    return {command, SizeRule::None, 0};
}

// Whether the reply passes its rule; a failure is logged with the handler's name.
bool sizeOk(const char* handler, HallCommand command, std::uint16_t length)
{
    const HallReplyRule r = hallReplyRule(command);
    if (sizeRuleOk(r.rule, r.size, length)) {
        return true;
    }
    ZTErr(kTag, " ERROR !!! %s,sizeof=%zu length=%u ", handler, r.size, static_cast<unsigned>(length));
    return false;
}

UserInfo* user()
{
    return UserInfo::instance();
}

DataManager* store()
{
    return DataManager::getInstance();
}

// A fixed-size reply that only tells its observers: checked, copied, posted.
template <typename Record>
int postChecked(const char* handler, HallCommand command, const char* name, const std::uint8_t* data,
                std::uint16_t length)
{
    // The check measures against the command's table row while the copy uses the template
    // argument, so both must name the same record type. A wrong length returns before the post,
    // and observers of that name hear nothing.
    if (!sizeOk(handler, command, length)) {
        return 0;
    }
    const Record record = copyRecord<Record>(data, length);
    post(name, &record);
    return 1;
}

} // namespace

HallMessageController* HallMessageController::instance()
{
    // Created on the first call and not deleted here, so the pointer stays valid while other
    // static objects are being destroyed at exit.
    static HallMessageController* s_instance = new HallMessageController();
    return s_instance;
}

int HallMessageController::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    // A null payload becomes an empty one: the handlers get a real address and length 0, so their
    // size checks, zero-filled reads and counted loops need no null test. The byte is static, so a
    // handler that posts the data pointer itself still posts a valid address.
    static const std::uint8_t kEmpty[1] = {0};
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    if (bytes == nullptr) {
        bytes = kEmpty;
        length = 0;
    }
    switch (mainId) {
    case HALL_MAIN_SERVER_LIST:
        return handleGPServerList(subId, bytes, length);
    case HALL_MAIN_USER_SERVICE:
        return handleUserService(subId, bytes, length);
    case HALL_MAIN_LOGIN:
        return handleLoginAck(subId, bytes, length);
    case HALL_MAIN_LIST:
        return handleListAck(subId, bytes, length);
    default:
        return 1;
    }
}

// ---- main 100 ----

int HallMessageController::handleLoginAck(int subId, const std::uint8_t* data, std::uint16_t length)
{
    if (subId == HALL_LOGIN_SUCCESS.subId) {
        return subLoginSuccess(data, length);
    }
    if (subId == HALL_LOGIN_FAILURE.subId) {
        return subLoginFailure(data, length);
    }
    return 1;
}

int HallMessageController::subLoginSuccess(const std::uint8_t* data, std::uint16_t length)
{
    ZTInfo(kTag, "登录成功。。。");
    // Checked before the first field is written, so a login reply of the wrong length leaves the
    // user data, the pending password and the saved login as they were.
    if (length != sizeof(HallLoginSuccessRecord)) {
        ZTErr(kTag, " ERROR !!! subLoginSuccess,sizeof=%d ", static_cast<int>(sizeof(HallLoginSuccessRecord)));
        return 0;
    }
    const HallLoginSuccessRecord record = copyRecord<HallLoginSuccessRecord>(data, length);
    UserInfo* me = user();
    me->m_dwUserID = record.dwUserID;
    me->m_dwGameID = record.dwGameID;
    me->m_wGameIDExtra = record.wGameIDExtra;
    me->m_cbGender = record.cbGender;
    me->m_wFaceID = record.wFaceID;
    me->m_lScore = record.lScore;
    me->m_lBankScore = record.lBankScore;
    me->m_dwOpenGameCount = record.dwOpenGameCount;
    me->m_strNickName = Util::getStringWithTChar(record.szNickName, kNameUnits);
    me->m_dwClientAddr = record.dwClientAddr;
    me->m_strLoginText = Util::getStringWithTChar(record.szPanelText, 300);

    // A password change asked for earlier holds once the server has let us in with it.
    if (!me->m_strPendingPassword.empty()) {
        me->m_strPassword = me->m_strPendingPassword;
        me->m_strPendingPassword.clear();
    }

    post("LOGON_LOGON_SUCCESS");
    // Must come after the pending password has been taken over; saved earlier, the stored login
    // would still hold the replaced password.
    ZFileUtil::saveLastLogin(me->m_strAccount, me->m_strPassword);
    SendMsg::sendServerList();
    return 1;
}

int HallMessageController::subLoginFailure(const std::uint8_t* data, std::uint16_t length)
{
    ZTInfo(kTag, "登录失败。。。");
    SendMsg::setEnteringRoom(false);
    // A refused login also drops the password change waiting for it. Left in place, it would be
    // adopted by the next successful login, whichever password that one used.
    user()->m_strPendingPassword.clear();
    const HallResultTextRecord record = copyRecord<HallResultTextRecord>(data, length);
    post("LOGON_LOGON_FAILURE", &record);
    return 1;
}

// ---- main 101 ----

int HallMessageController::handleListAck(int subId, const std::uint8_t* data, std::uint16_t length)
{
    if (subId == HALL_LIST_ROOMS.subId) {
        return subRoomList(data, length);
    }
    if (subId == HALL_LIST_ROOM_CHAT.subId) {
        return subRoomChatList(data, length);
    }
    if (subId == HALL_LIST_SERVER_INDEX.subId) {
        return subServerIndexList(data, length);
    }
    return 1;
}

int HallMessageController::subRoomList(const std::uint8_t* data, std::uint16_t length)
{
    // Integer division counts the whole records. If a record took 100 bytes, 250 bytes would give
    // 2, read at offsets 0 and 100, and the last 50 bytes would not be read. An empty payload
    // gives 0 and the loop does not run.
    const int count = length / static_cast<int>(sizeof(tagGameServer));
    ZTInfo(kTag, " 房间列表数 roomListCount = %d wBufLen = %d sizeof = %d", count, static_cast<int>(length),
           static_cast<int>(sizeof(tagGameServer)));
    for (int i = 0; i < count; ++i) {
        // Copied out rather than cast in place, because an address inside the byte buffer need not
        // be aligned for the struct.
        const tagGameServer server = copyRecord<tagGameServer>(data + i * sizeof(tagGameServer), sizeof(tagGameServer));
        ZTInfo(kTag, " 房间kindid : %d ", static_cast<int>(server.wKindID));
        store()->insertServer(server);
    }
    return 1;
}

int HallMessageController::subRoomChatList(const std::uint8_t* data, std::uint16_t length)
{
    const int count = length / static_cast<int>(sizeof(tagServerChat));
    ZTInfo(kTag, "防作弊房间列表数 roomListCount = %d wBufLen = %d sizeof = %d", count, static_cast<int>(length),
           static_cast<int>(sizeof(tagServerChat)));
    for (int i = 0; i < count; ++i) {
        store()->insertServerChat(copyRecord<tagServerChat>(data + i * sizeof(tagServerChat), sizeof(tagServerChat)));
    }
    return 1;
}

int HallMessageController::subServerIndexList(const std::uint8_t* data, std::uint16_t length)
{
    const int count = length / static_cast<int>(sizeof(tagServerIndex));
    ZTInfo(kTag, "防作弊房间索引数 ServerIndexCount = %d wBufLen = %d sizeof = %d", count, static_cast<int>(length),
           static_cast<int>(sizeof(tagServerIndex)));
    for (int i = 0; i < count; ++i) {
        // The first entry the store refuses ends the message: the entries after it are not tried
        // and the result is 0.
        if (!store()->insertServerIndex(
                copyRecord<tagServerIndex>(data + i * sizeof(tagServerIndex), sizeof(tagServerIndex)))) {
            ZTErr(kTag, "subServerIndexList ERROR !!! more than %zu entries", DataManager::kMaxServerIndexRecords);
            return 0;
        }
    }
    return 1;
}

// ---- main 2 ----

int HallMessageController::handleGPServerList(int subId, const std::uint8_t* data, std::uint16_t length)
{
    if (subId == HALL_SERVER_LIST.subId) {
        return subServerList(data, length);
    }
    if (subId == HALL_SYSTEM_MESSAGES.subId) {
        return subSystemMessages(data, length);
    }
    if (subId == HALL_SERVER_LIST_DONE.subId) {
        return subLoginFinishList(data, length);
    }
    if (subId == HALL_ONLINE_COUNTS.subId) {
        return subUpdateServerOnline(data, length);
    }
    return 1;
}

int HallMessageController::subServerList(const std::uint8_t* data, std::uint16_t length)
{
    const int count = length / static_cast<int>(sizeof(tagGameServer));
    for (int i = 0; i < count; ++i) {
        store()->insertServer(copyRecord<tagGameServer>(data + i * sizeof(tagGameServer), sizeof(tagGameServer)));
    }
    ZTInfo(kTag, "  接受服务器列表  %d ", count);
    // Posted once, after the whole batch has gone to the store, and for an empty list too. The
    // pointer is the raw payload and carries no count, so the store is the place to read the
    // servers from.
    post("LOGON_SERVER_LIST", data);
    return 1;
}

int HallMessageController::subSystemMessages(const std::uint8_t* data, std::uint16_t length)
{
    // Each message replaces the whole set instead of adding to it, so an empty payload leaves no
    // system messages, and a set must arrive in one message.
    store()->clearMessage();
    const int count = length / static_cast<int>(sizeof(MSG_GP_SendMessage));
    for (int i = 0; i < count; ++i) {
        store()->insertMessage(
            copyRecord<MSG_GP_SendMessage>(data + i * sizeof(MSG_GP_SendMessage), sizeof(MSG_GP_SendMessage)));
    }
    return 1;
}

// Continues the chain that subLoginSuccess started. The payload is not read here, only handed on
// with the notice.
int HallMessageController::subLoginFinishList(const std::uint8_t* data, std::uint16_t /*length*/)
{
    SendMsg::getUserScore();
    post("GAME_AUTO_ENTER", data);
    return 1;
}

int HallMessageController::subUpdateServerOnline(const std::uint8_t* data, std::uint16_t length)
{
    // Refused before the head is read, since copyRecord would fill the missing bytes with zeros.
    if (length <= 1) {
        ZTErr(kTag, "subUpdateServerOnline ERROR !!! length=%u", static_cast<unsigned>(length));
        return 0;
    }
    const HallServerOnlineHead head = copyRecord<HallServerOnlineHead>(data, length);
    // The count is the server's own figure, so it has to agree exactly with the received length
    // before it bounds the loop; that keeps every read below inside the payload. If the head took
    // 2 bytes and an entry 6, a count of 3 would need exactly 20 bytes, and 19 or 21 would be
    // refused. The sum is a size_t, so it is not cut to the 16 bits of the length.
    const std::size_t expected = sizeof(HallServerOnlineHead) + sizeof(HallServerOnlineEntry) * head.wCount;
    if (length != expected) {
        ZTErr(kTag, "subUpdateServerOnline ERROR !!! count=%u length=%u", static_cast<unsigned>(head.wCount),
              static_cast<unsigned>(length));
        return 0;
    }
    for (unsigned i = 0; i < head.wCount; ++i) {
        const HallServerOnlineEntry entry = copyRecord<HallServerOnlineEntry>(
            data + sizeof(HallServerOnlineHead) + i * sizeof(HallServerOnlineEntry), sizeof(HallServerOnlineEntry));
        // An entry for a server the store does not know is skipped and the others are still
        // applied. No notice goes out for new counts.
        if (tagGameServer* server = store()->getGameServer(entry.wServerID)) {
            server->dwOnLineCount = entry.dwOnLineCount;
        }
    }
    return 1;
}

// ---- main 3 ----

int HallMessageController::handleUserService(int subId, const std::uint8_t* data, std::uint16_t length)
{
    UserInfo* me = user();
    // Replies are treated differently by case: some are held to an exact size through
    // kHallReplyRules, some are single records read zero-filled from whatever arrived, and some
    // are lists posted as raw bytes with their count left in UserInfo.
    switch (subId) {
    case HALL_FACE_UPDATE.subId:
        return subFaceUpdate(data, length);
    case HALL_BANK_INFO.subId: {
        const HallBankInfoRecord record = copyRecord<HallBankInfoRecord>(data, length);
        me->m_lScore = record.lScore;
        me->m_lBankScore = record.lBankScore;
        return 1;
    }
    case HALL_BANK_SUCCESS.subId: {
        const HallBankSuccessRecord record = copyRecord<HallBankSuccessRecord>(data, length);
        me->m_lScore = record.lScore;
        me->m_lBankScore = record.lBankScore;
        // Both balances are stored before the notice, so an observer that reads UserInfo finds the
        // new amounts. The plain balance reply above stores them without a notice.
        post("LOGON_TRANSFER_SUCCESS", &record);
        return 1;
    }
    case HALL_BANK_FAILURE.subId: {
        const HallResultTextRecord record = copyRecord<HallResultTextRecord>(data, length);
        const std::string text = Util::getStringWithTChar(record.szText, kResultTextUnits);
        // This notice carries a converted character string, where the other failure notices here
        // carry the record. The characters belong to the local string and are valid only until
        // this case returns.
        post("LOGON_USER_INSURE_FAILURE", text.c_str());
        return 1;
    }
    case HALL_BILL_ITEM.subId: {
        const MSG_GR_QUERY_GameBillInfo_Data record = copyRecord<MSG_GR_QUERY_GameBillInfo_Data>(data, length);
        post("LOGON_BILL_INFO", &record);
        return 1;
    }
    case HALL_RELIEF_SUCCESS.subId:
        return postChecked<HallResultTextRecord>("subReliefSuccess", HALL_RELIEF_SUCCESS, "LOGON_REQ_RELIEF_SUCCESS", data,
                                                 length);
    case HALL_RELIEF_FAILURE.subId:
        return postChecked<HallResultTextRecord>("subReliefFailure", HALL_RELIEF_FAILURE, "LOGON_REQ_RELIEF_FAIL", data,
                                                 length);
    case HALL_SHARE_PRIZE_RESULT.subId:
        return postChecked<HallResultTextRecord>("subSharePrizeResult", HALL_SHARE_PRIZE_RESULT, "LOGON_SHARE_PRIZE_RESULT",
                                                 data, length);
    case HALL_FACE_IMAGE.subId:
        return subFaceImage(data, length);
    case HALL_TABLE_RECORDS.subId:
        // The notice has no length, so the count has to be in UserInfo before the post. The next
        // two cases write the same field, so it describes only the latest of these three replies
        // and should be read while handling its notice.
        me->m_dwReplyCount = length / sizeof(CMD_GP_GetTableRecordResult);
        post("LOGON_REQ_ZHANJI_RESULT", data);
        return 1;
    case HALL_TABLE_ROUNDS.subId:
        me->m_dwReplyCount = length / sizeof(CMD_GP_GetTablePlayInfoResult);
        post("LOGON_REQ_ZHANJIPLAY_RESULT", data);
        return 1;
    case HALL_REPLAY_DATA.subId:
        // Counted in bytes here, not in records as in the two cases above.
        me->m_dwReplyCount = length;
        post("LOGON_REQ_REPLAYDATA_RESULT", data);
        return 1;
    case HALL_TIPS.subId:
        // Only whole records are taken. If a record took 40 bytes, 80 bytes would be 2 tips and 90
        // would be refused. An empty payload passes, sets the count to 0 and is still posted.
        if (length % sizeof(HallTipRecord) != 0) {
            ZTErr(kTag, "提示数据长度错误 subTips ERROR !!! length=%u", static_cast<unsigned>(length));
            return 0;
        }
        ZTInfo(kTag, "收到提示数据");
        // The notice carries only the records; the tips dialog reads their count here.
        me->m_dwTipCount = length / sizeof(HallTipRecord);
        post("GET_TISHI_INFO", data);
        return 1;
    case HALL_LOTTERY_CONFIG.subId:
        return postChecked<HallLotteryConfigRecord>("subLotteryConfig", HALL_LOTTERY_CONFIG,
                                                    "LOGON_DAILY_LOTTERY_CONFIG_RESULT", data, length);
    case HALL_LOTTERY_RESULT.subId:
        return postChecked<HallLotteryResultRecord>("subLotteryResult", HALL_LOTTERY_RESULT, "LOGON_DAILY_LOTTERY_RESULT",
                                                    data, length);
    case HALL_LOTTERY_RECORD.subId:
        return subLotteryRecord(data, length);
    case HALL_OPEN_GAME_COUNT.subId:
        return postChecked<HallOpenGameCountRecord>("subOpenGameCount", HALL_OPEN_GAME_COUNT, "LOGON_RES_OPENGAMECOUNT",
                                                    data, length);
    case HALL_SHARE_ADDRESS.subId: {
        if (!sizeOk("subShareAddress", HALL_SHARE_ADDRESS, length)) {
            return 0;
        }
        const HallShareAddressRecord record = copyRecord<HallShareAddressRecord>(data, length);
        // Only stored: no notice tells when the address has arrived, so whoever needs it reads it
        // from UserInfo.
        me->m_strShareAddress = Util::getStringWithTChar(record.szAddress, kResultTextUnits);
        ZTInfo(kTag, "Get Share Address-------------");
        return 1;
    }
    case HALL_ACTION_SUCCESS.subId: {
        ZTInfo(kTag, "操作成功");
        const HallResultTextRecord record = copyRecord<HallResultTextRecord>(data, length);
        // A pending password is left alone here; it becomes the current one only in
        // subLoginSuccess.
        post("LOGON_OPERATE_SUCCESS", &record);
        return 1;
    }
    case HALL_ACTION_FAILURE.subId:
        return subActionFailure(data, length);
    default:
        return 1;
    }
}

int HallMessageController::subFaceUpdate(const std::uint8_t* data, std::uint16_t length)
{
    const HallFaceUpdateRecord record = copyRecord<HallFaceUpdateRecord>(data, length);
    UserInfo* me = user();
    me->m_wFaceID = record.wFaceID;
    // With 0 no picture is requested and the custom face ID held so far stays. Any other value is
    // stored and its picture asked for.
    if (record.dwCustomFaceID != 0) {
        me->m_dwCustomFaceID = record.dwCustomFaceID;
        SendMsg::queryCustomFace(record.dwCustomFaceID);
    }
    return 1;
}

int HallMessageController::subFaceImage(const std::uint8_t* data, std::uint16_t length)
{
    // The picture means nothing without its owner and face ID.
    if (length < offsetof(HallFaceImageRecord, cbImage)) {
        ZTErr(kTag, "subFaceImage ERROR !!! length=%u", static_cast<unsigned>(length));
        return 0;
    }
    // Too big for the stack of the frame loop.
    auto record = std::make_unique<HallFaceImageRecord>(copyRecord<HallFaceImageRecord>(data, length));
    ZTInfo(kTag, "%s 接受到自定义头像消息", kTag);
    UserInfo* me = user();
    // Pictures of other players arrive here too; only the own one changes the own face.
    if (record->dwUserID == me->m_dwUserID) {
        me->m_dwCustomFaceID = record->dwCustomFaceID;
    }
    // Counts the picture bytes that really arrived, at most the size of the array, so the
    // zero-filled rest of a short picture is not saved. If the fields before the picture took 8
    // bytes, a length of 1008 would give 1000. The length check at the top is needed here too:
    // without it the unsigned subtraction could wrap, and the whole array would count as picture.
    const std::size_t pictureBytes =
        std::min<std::size_t>(length - offsetof(HallFaceImageRecord, cbImage), sizeof(record->cbImage));
    // The owner ID is a number, so the file name can never leave the writable folder.
    Util::saveCustomFaceImage(record->cbImage, pictureBytes, record->dwUserID);
    // Posted after the save call and for other players' pictures as well, so observers have to
    // look at the owner ID. The record is freed when this method returns.
    post("LOGON_CUSTOM_FACE_RESULT", record.get());
    return 1;
}

int HallMessageController::subLotteryRecord(const std::uint8_t* data, std::uint16_t length)
{
    if (!sizeOk("subLotteryRecord", HALL_LOTTERY_RECORD, length)) {
        return 0;
    }
    const CMD_GP_DailyLotteryRecordResult record = copyRecord<CMD_GP_DailyLotteryRecordResult>(data, length);
    // The lottery history arrives as a run of messages told apart by their mode: 0 empties the
    // store, 1 adds one record, 2 tells the observers. Modes 0, 1, 1, 2 thus leave two records and
    // post one notice, which carries no object, so observers read the store. Without the leading 0
    // the new records would join the old ones.
    switch (record.cbMode) {
    case 0:
        store()->clearDailyLotteryRecord();
        break;
    case 1:
        if (!store()->insertDailyLotteryRecord(record)) {
            ZTErr(kTag, "subLotteryRecord ERROR !!! more than %zu records", DataManager::kMaxLotteryRecords);
            return 0;
        }
        break;
    case 2:
        post("LOGON_DAILY_LOTTERY_RECORD_RESULT");
        break;
    default:
        break;
    }
    return 1;
}

int HallMessageController::subActionFailure(const std::uint8_t* data, std::uint16_t length)
{
    ZTInfo(kTag, "操作失败");
    const HallResultTextRecord record = copyRecord<HallResultTextRecord>(data, length);
    const std::string text = Util::getStringWithTChar(record.szText, kResultTextUnits);
    ZTInfo(kTag, " 接受到操作失败信息 option fail %s", text.c_str());
    post("LOGON_OPERATE_FAILURE", &record);
    // Dropped so that the next successful login does not adopt a password from a request the
    // server turned down.
    user()->m_strPendingPassword.clear();
    // The prompt is raised from here, so the player gets the server's text even when nothing
    // observes the notice.
    PromptLayer::createObject(text);
    return 1;
}
