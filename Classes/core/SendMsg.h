#pragma once
// Builders of every request the client sends to the login server. Each fills one zeroed,
// packed record and hands it to NetworkManager::sendData on slot 0; none returns anything the
// callers use. Main thread only.
//
// Password arguments are MD5 digests already (32 upper-case hex digits) unless a builder says
// it makes the digest itself. Neither passwords nor digests are ever logged.

#include "core/HallRecords.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class SendMsg {
public:
    static constexpr int kLoginSlot = 0;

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

    // Kept for their callers; they send nothing.
    static void getNickName(const std::string& name);
    static void getWinRecord();
    static void getUserScore();

    // The date text of a table-rounds query: year, then "-%02d" month and day.
    static std::string tableRoundsDate(const SYSTEMTIME& date);

private:
    static void send(HallCommand command, const void* record, std::size_t size);
    static void sendUserId(HallCommand command);
};
