/*
 * Builds the payloads of a table's requests and hands them to the network layer. The game commands
 * go through sendGame, which drops them while LordData says a replay is running. Chat and
 * expressions use the shared SendMsg functions instead, so they repeat that test themselves.
 */
#include "ddz/SendGameMsg.h"

#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/ZTLog.h"
#include "ddz/GameRecords.h"
#include "ddz/LordData.h"

#include <array>
#include <cstring>

namespace ddz {

namespace {

constexpr const char* kTag = "SendGameMsg";

bool replaying();

// A replay is watched with no game link: whatever a replayed table would ask is dropped here.
void sendGame(int slot, RoomCommand command, const void* payload, int length)
{
    if (replaying()) {
        ZTInfo(kTag, "replaying: %d/%d not sent", command.mainId, command.subId);
        return;
    }
    NetworkManager::getInstance()->sendData(slot, command.mainId, command.subId, payload, length);
}

bool replaying()
{
    return LordData::instance()->getReplaying();
}

} // namespace

void SendGameMsg::sendCallScoreReq(int slot, std::uint8_t score)
{
    ZTInfo(kTag, "%s", "发送叫分请求 ");
    sendGame(slot, SUB_C_CALL_SCORE, &score, 1);
}

void SendGameMsg::sendTakeOutCardReq(int slot, const Card* cards, int count)
{
    ZTInfo(kTag, "%s", "发送出牌请求 ");
    // These limits protect the copy into the fixed array below. A null pointer passes only with a
    // count of 0.
    if (count < 0 || count > kLordMaxCards || (count > 0 && cards == nullptr)) {
        ZTErr(kTag, "sendTakeOutCardReq count=%d ERROR !!!", count);
        return;
    }
    std::array<std::uint8_t, 1 + kLordMaxCards> record{};
    record[0] = static_cast<std::uint8_t>(count);
    if (count > 0) {
        std::memcpy(record.data() + 1, cards, static_cast<std::size_t>(count));
    }
    // Only the filled part is sent: three cards make four bytes, the count 3 and then the cards.
    sendGame(slot, SUB_C_OUT_CARD, record.data(), count + 1);
}

void SendGameMsg::sendPassCardReq(int slot)
{
    ZTInfo(kTag, "%s", "发送过牌请求 ");
    sendGame(slot, SUB_C_PASS_CARD, nullptr, 0);
}

// The first argument has no effect; the request goes out on SendMsg::kGameSlot.
void SendGameMsg::sendAddMuti(int /*ignored*/, std::uint8_t choice)
{
    ZTInfo(kTag, "sendAddMuti choice=%u", static_cast<unsigned>(choice));
    sendGame(SendMsg::kGameSlot, SUB_C_ADD_MUTI, &choice, 1);
}

// The user, table, chair and status are not sent; the command alone carries the request.
void SendGameMsg::sendUserReadyReq(int slot, std::uint32_t /*userID*/, std::uint16_t /*table*/,
                                   std::uint16_t /*chair*/, std::uint8_t /*status*/)
{
    ZTInfo(kTag, "%s", "发送用户准备(sendUserReadyReq)请求 ");
    sendGame(slot, SUB_C_USER_READY, nullptr, 0);
}

void SendGameMsg::sendChatReq(int slot, std::uint32_t userID, std::uint32_t kind, const std::string& text,
                              int byteLength)
{
    ZTInfo(kTag, "%s", "发送聊天 ");
    // This path bypasses sendGame, so without the test a replay would send real chat.
    if (replaying()) {
        return;
    }
    SendMsg::sendChatReq(slot, userID, kind, text, byteLength);
}

void SendGameMsg::sendExpressionReq(int slot, std::uint32_t target, std::uint16_t index)
{
    ZTInfo(kTag, "发送表情 dwTargetId = %u, wIndex = %u", static_cast<unsigned>(target), static_cast<unsigned>(index));
    if (replaying()) {
        return;
    }
    SendMsg::sendExpressionReq(slot, target, index);
}

} // namespace ddz
