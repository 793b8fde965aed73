#pragma once
// Builders of every request the client sends to the login server. Each fills one zeroed,
// packed record and hands it to NetworkManager::sendData on slot 0; none returns anything the
// callers use. Main thread only.
//
// Password arguments are MD5 digests already (32 upper-case hex digits) unless a builder says
// it makes the digest itself. Neither passwords nor digests are ever logged.

#include "core/HallRecords.h"
#include "core/NetworkManager.h"
#include "core/RoomRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class SendMsg {
public:
    static constexpr int kLoginSlot = NetworkManager::kLoginSlot;

    // The main controller's entering-room flag lives with the main controller; it installs the
    // setter here, and the requests that clear or set the flag go through setEnteringRoom.
    using EnteringRoomHook = std::function<void(bool entering)>;
    static void setEnteringRoomHook(EnteringRoomHook hook);
    static void setEnteringRoom(bool entering);

    // KERNEL_VERIFY_CLIENT on the given slot, sent before the slot counts as connected.
    static void sendVerifyReq(int slot);

    static void sendLoginReq(const std::string& account, const std::string& passwordDigest,
                             const std::string& phone);
    static void registerAccounts(const std::string& account, const std::string& passwordDigest,
                                 const std::string& nickname, const std::string& ignoredA, std::uint8_t gender,
                                 std::uint16_t faceID, const std::string& ignoredB, const std::string& ignoredC);
    // sex is what WeChat reports: 2 becomes gender 0, anything else 1.
    static void sendWeChatLogin(const std::string& openID, const std::string& nickname, int sex);

    static void sendServerList();
    // Only while slot 0 is connected and the server list is not empty.
    static void sendUpdateOnLine();
    // Only while slot 0 is connected.
    static void sendHeartBeat();
    static void sendGetNoticeSystemMessage();

    static void sendUpdatePassword(const std::string& oldDigest, const std::string& newDigest);
    static void sendBankpsw(const std::string& oldDigest, const std::string& newDigest);
    static void sendUpdateHeadInfo(std::uint16_t faceID);
    // The picture must be at most 14,400 bytes; a larger one is refused, never cut.
    static void saveCustomerHead(const void* image, std::size_t size);
    static void queryCustomFace(std::uint32_t customFaceID);

    static void sendSaveMoney(std::int64_t amount);
    static void sendTakeMoney(std::int64_t amount, const std::string& passwordDigest);
    static void sendTransferMoney(const std::string& targetGameID, std::int64_t amount,
                                  const std::string& passwordDigest);
    static void refreshUserScore();
    static void getUserInfo();
    static void sendQueryBill();
    static void sendReliefReq(std::uint32_t userID);
    static void sendSharePrizeReq();

    static void UserTableRecord();
    static void UserTablePlayRecord(std::uint32_t tableNumber, int ignored, const SYSTEMTIME& date);
    static void sendReplayDataReq(const std::string& fileName);
    static void sendTishiReq();

    static void sendDailyLotteryConfigReq();
    static void sendDailyLotteryReq(std::uint16_t argument);
    static void sendDailyLotteryRecordReq();
    static void sendUpdateGameCountReq();

    // ---- game server: the room requests every game sends ----
    // Each fills one zeroed record and hands it to NetworkManager::sendData, on slot 1 unless the
    // caller passes another slot. Built in SendMsgRoom.cpp.

    static constexpr int kGameSlot = NetworkManager::kGameSlot;

    // ROOM_LOGIN_REQUEST on slot 1 with the current kind, the user ID and the digest of the
    // stored password; sets the main controller's entering-room flag first. The argument is only
    // logged.
    static void sendRoomLoginReq(std::uint32_t userID);
    // Resumes a held message dispatch, then asks for the seat with an empty password.
    static void sendSitDownReq(int slot, std::uint16_t table, std::uint16_t chair);
    // The same with the table's password; leaves the dispatch alone.
    static void sendSitDownReq(int slot, std::uint16_t table, std::uint16_t chair, const std::string& password);
    static void sendStandUpReq(int slot, std::uint16_t table, std::uint16_t chair, std::uint8_t force,
                               std::uint8_t ignored);
    static void sendGetUserInfoReq(int slot, std::uint32_t userID, std::uint16_t table);
    static void sendGetSeatUserInfoReq(int slot, std::uint16_t table, std::uint16_t chair);
    static void sendCreateTable(int slot, std::uint16_t gameCount, std::uint16_t playType, std::uint8_t zhuangXian,
                                std::uint8_t fangKaBoss);
    static void sendInsertTable(int slot, std::uint32_t tableNumber);
    static void sendDismissTable(int slot);
    static void sendDismissOK(int slot, std::uint16_t chair, std::uint8_t answer);
    // ROOM_USER_HEARTBEAT on slot 1, only while slot 1 is connected.
    static void sendUserHeartBeat(std::uint32_t value);
    static void sendSetButtomScore(std::uint32_t userID, std::int32_t score, std::uint16_t table, std::uint16_t chair);
    static void sendGameRuleReq(int slot, std::uint8_t flag, std::uint32_t a, std::uint32_t b);
    static void sendGetUserReadyReq(int slot, std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                    std::uint8_t status);
    // Sends nothing: only logs its arguments.
    static void sendUserReadyReq(int slot, std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                 std::uint8_t status);
    // byteLength is the UTF-8 length of the text; a negative one sends nothing.
    static void sendChatReq(int slot, std::uint32_t userID, std::uint32_t kind, const std::string& text,
                            int byteLength);
    static void sendExpressionReq(int slot, std::uint32_t target, std::uint16_t index);
    // One voice piece: at most 10,241 bytes of data are copied, and the length field says how
    // many were.
    static void sendGameChatOfSound(int slot, std::uint32_t userID, const std::uint8_t* data, int length, int part);

    // The length field of a chat request for a UTF-8 text of n bytes (n >= 0).
    static int roomChatLength(int n);

    // Kept for their callers; they send nothing.
    static void getNickName(const std::string& name);
    static void getWinRecord();
    static void getUserScore();

    // The date text of a table-rounds query: year, then "-%02d" month and day.
    static std::string tableRoundsDate(const SYSTEMTIME& date);

private:
    static void sendRoom(int slot, RoomCommand command, const void* record, std::size_t size);
    static void send(HallCommand command, const void* record, std::size_t size);
    static void sendUserId(HallCommand command);
};
