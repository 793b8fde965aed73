#pragma once
// Takes every data message of the login-server connection (slot 0) that the main controller
// does not keep for itself: checks its size, copies what the client must remember into UserInfo
// and DataManager, and tells the screens through the notification centre. Main thread only.
//
// A notification's object is valid only while it is being posted. For a fixed-size reply it is
// a zero-filled copy of the full record (so an observer never reads past a short reply); for a
// reply that is an array it is the raw payload, whose element count the observers take from
// UserInfo::m_dwReplyCount (m_dwTipCount for the tips) or from the reply's own length; for a
// converted text it is the NUL-terminated UTF-8 text (const char*).
//
// Every handler returns 1 when the message was taken (also when only logged) and 0 when it failed
// its size rule; a failing handler logs a line with its name and "ERROR !!!" and changes nothing.

#include "engine/base/Ref.h"

#include <cstdint>

class HallMessageController : public engine::Ref {
public:
    static HallMessageController* instance();

    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);

    int handleLoginAck(int subId, const std::uint8_t* data, std::uint16_t length);
    int handleListAck(int subId, const std::uint8_t* data, std::uint16_t length);
    int handleGPServerList(int subId, const std::uint8_t* data, std::uint16_t length);
    int handleUserService(int subId, const std::uint8_t* data, std::uint16_t length);

    int subLoginSuccess(const std::uint8_t* data, std::uint16_t length);
    int subLoginFailure(const std::uint8_t* data, std::uint16_t length);
    int subRoomList(const std::uint8_t* data, std::uint16_t length);
    int subRoomChatList(const std::uint8_t* data, std::uint16_t length);
    int subServerIndexList(const std::uint8_t* data, std::uint16_t length);
    int subLoginFinishList(const std::uint8_t* data, std::uint16_t length);
    int subUpdateServerOnline(const std::uint8_t* data, std::uint16_t length);

private:
    HallMessageController() = default;
    ~HallMessageController() override = default;

    int subServerList(const std::uint8_t* data, std::uint16_t length);
    int subSystemMessages(const std::uint8_t* data, std::uint16_t length);
    int subFaceUpdate(const std::uint8_t* data, std::uint16_t length);
    int subFaceImage(const std::uint8_t* data, std::uint16_t length);
    int subLotteryRecord(const std::uint8_t* data, std::uint16_t length);
    int subActionFailure(const std::uint8_t* data, std::uint16_t length);
};
