/*
 * Turns each player action into one message: the public methods log, fill a record if the request
 * has one, and pass it through a shared send helper that fixes the main command. Nothing is
 * remembered between calls, and no reply is awaited here.
 */
#include "wrzjh/SendGameMsg.h"

#include "core/NetworkManager.h"
#include "core/RoomRecords.h"
#include "core/ZTLog.h"
#include "wrzjh/GameRecords.h"

namespace wrzjh {

namespace {

constexpr const char* kTag = "SendMsg";

// The record is a local of the calling method, so the pointer is valid only for the length of this
// call. Requests without a body pass null and size 0.
void send(int slot, std::uint16_t sub, const void* record, int size)
{
    NetworkManager::getInstance()->sendData(slot, ROOM_MAIN_GAME, sub, record, size);
}

void sendAmount(int slot, std::uint16_t sub, long long amount, unsigned short flag)
{
    MSG_C_AddScore record{};
    record.lScore = amount;
    record.wState = flag;
    send(slot, sub, &record, sizeof(record));
}

} // namespace

void SendGameMsg::sendBetReq(int slot, long long amount, unsigned short flag)
{
    ZTInfo(kTag, " 发送加注请求 llBet=%lld", amount);
    sendAmount(slot, SUB_C_ADD_SCORE, amount, flag);
}

void SendGameMsg::sendGiveUpReq(int slot)
{
    ZTInfo(kTag, " 发送弃牌请求 ");
    send(slot, SUB_C_GIVE_UP, nullptr, 0);
}

void SendGameMsg::sendCompareCardReq(int slot, unsigned short chair)
{
    ZTInfo(kTag, " 发送比牌请求 ");
    MSG_C_CompareCard record{};
    record.wCompareUser = chair;
    send(slot, SUB_C_COMPARE_CARD, &record, sizeof(record));
}

void SendGameMsg::sendLookCardReq(int slot)
{
    ZTInfo(kTag, " 发送看牌请求 ");
    send(slot, SUB_C_LOOK_CARD, nullptr, 0);
}

void SendGameMsg::sendWaitCompareReq(int slot)
{
    ZTInfo(kTag, " 发送等待比牌请求 ");
    send(slot, SUB_C_WAIT_COMPARE, nullptr, 0);
}

void SendGameMsg::sendAddAllInReq(int slot, long long amount)
{
    ZTInfo(kTag, " 发送全下请求 ");
    // The flag is fixed at 1 here, while sendBetReq lets its caller choose it.
    sendAmount(slot, SUB_C_ALL_IN, amount, 1);
}

void SendGameMsg::sendGuZhuYiZhiReq(int slot, long long amount)
{
    ZTInfo(kTag, " 发送孤注一掷请求 ");
    MSG_C_GuZhuYiZhi record{};
    record.lScore = amount;
    send(slot, SUB_C_GU_ZHU_YI_ZHI, &record, sizeof(record));
}

} // namespace wrzjh
