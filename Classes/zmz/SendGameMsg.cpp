/*
 * Turns the table's actions into requests on a network slot. Plays, passes, readiness and trust go
 * through one local helper that fixes the main command, so a method chooses just the sub command
 * and the body. Chat and expressions are handed on to SendMsg instead. No state is kept here. Only
 * the play and pass requests stop during a replay, after they have been logged.
 */
#include "zmz/SendGameMsg.h"

#include "core/NetworkManager.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"
#include "zmz/GameRecords.h"
#include "zmz/LordData.h"

#include <algorithm>
#include <cstring>

namespace zmz {
namespace {

constexpr const char* kTag = "SendGameMsg";

bool replaying()
{
    return LordData::instance()->getReplaying();
}

void sendGame(int slot, std::uint16_t sub, const void* body, int length)
{
    NetworkManager::getInstance()->sendData(slot, ROOM_MAIN_GAME, sub, body, length);
}

} // namespace

void SendGameMsg::sendTakeOutCardReq(int slot, const unsigned char* cards, unsigned char count)
{
    ZTInfo(kTag, "发送出牌请求 ");
    if (replaying()) {
        return;
    }
    LordOutCardRequest request{};
    // A null pointer counts as no cards, and a larger count is cut to kHandCards so that the copy
    // stays inside the record. A cut is logged, yet the request still goes out with what is left.
    const std::size_t n = cards == nullptr ? 0 : std::min<std::size_t>(count, kHandCards);
    if (n != count) {
        ZTErr(kTag, "sendTakeOutCardReq, count=%d ERROR !!!", static_cast<int>(count));
    }
    request.cbCardCount = static_cast<std::uint8_t>(n);
    // memcpy must not be given a null pointer even for zero bytes, hence the test.
    if (n > 0) {
        std::memcpy(request.cbCardData, cards, n);
    }
    // Sends just the used part of the record, the count byte and n cards: five cards make 6 bytes.
    sendGame(slot, SUB_C_OUT_CARD, &request, static_cast<int>(n + 1));
}

void SendGameMsg::sendPassCardReq(int slot)
{
    ZTInfo(kTag, "发送过牌请求 ");
    if (replaying()) {
        return;
    }
    sendGame(slot, SUB_C_PASS_CARD, nullptr, 0);
}

void SendGameMsg::sendUserReadyReq(int slot, std::uint32_t /*userID*/, std::uint16_t /*table*/,
                                   std::uint16_t /*chair*/, std::uint8_t /*status*/)
{
    ZTInfo(kTag, "发送用户准备(sendUserReadyReq)请求 ");
    sendGame(slot, ROOM_GAME_USER_READY, nullptr, 0);
}

void SendGameMsg::sendChatReq(int slot, std::uint32_t ownUserID, std::uint32_t kind, const std::string& text,
                              std::uint16_t length)
{
    ZTInfo(kTag, "发送聊天 ");
    SendMsg::sendChatReq(slot, ownUserID, kind, text, length);
}

void SendGameMsg::sendExpressionReq(int slot, std::uint32_t targetUserID, std::uint16_t index)
{
    ZTInfo(kTag, "发送表情 dwTargetId = %d, wIndex = %d", static_cast<int>(targetUserID), static_cast<int>(index));
    SendMsg::sendExpressionReq(slot, targetUserID, index);
}

void SendGameMsg::sendCallScoreReq(int /*slot*/, std::uint8_t /*score*/)
{
    ZTInfo(kTag, "发送叫分请求 ");
}

void SendGameMsg::sendTrustReq(int slot, bool on)
{
    ZTInfo(kTag, "发送托管请求 bTrust = %d", on ? 1 : 0);
    LordTrustRequest request{};
    request.wChairID = UserInfo::instance()->m_wChairID;
    request.cbTrust = on ? 1 : 0;
    sendGame(slot, SUB_C_TRUST, &request, sizeof(request));
}

} // namespace zmz
