/*
 * Packs the player's choices into small records and passes them through one local send function,
 * which adds the game main command and uses the connection slot the caller names. That function
 * drops everything during a replay, so callers need no replay check of their own.
 */
#include "hslzmj/SendGameMsg.h"

#include "core/NetworkManager.h"
#include "core/RoomRecords.h"
#include "core/ZTLog.h"
#include "hslzmj/GameRecords.h"
#include "hslzmj/PokerData.h"

namespace hslzmj {

namespace {

constexpr const char* kTag = "SendGameMsg";

void send(int slot, std::uint16_t sub, const void* record, int size)
{
    // A replayed table has no game server behind it.
    if (PokerData::instance()->getReplaying()) {
        ZTInfo(kTag, "replaying, not sent: %d", static_cast<int>(sub));
        return;
    }
    NetworkManager::getInstance()->sendData(slot, ROOM_MAIN_GAME, sub, record, size);
}

} // namespace

void SendGameMsg::sendOutCard(int slot, std::uint8_t tile)
{
    ZTInfo(kTag, "sendOutCard, card=0x%x", static_cast<unsigned>(tile));
    const CMD_C_OutCard record{tile};
    send(slot, SUB_C_OUT_CARD, &record, sizeof(record));
}

void SendGameMsg::sendOperateCard(int slot, std::uint8_t code, std::uint8_t tile)
{
    ZTInfo(kTag, "sendOperateCard, code=%d, card=0x%x", static_cast<int>(code), static_cast<unsigned>(tile));
    // The braces fill the members in order, code before tile; both are single bytes, so a swap
    // would compile unnoticed.
    const CMD_C_OperateCard record{code, tile};
    send(slot, SUB_C_OPERATE_CARD, &record, sizeof(record));
}

void SendGameMsg::sendTrustee(int slot, bool on)
{
    ZTInfo(kTag, "sendTrustee, on=%d", on ? 1 : 0);
    const CMD_C_Trustee record{static_cast<std::uint8_t>(on ? 1 : 0)};
    send(slot, SUB_C_TRUSTEE, &record, sizeof(record));
}

void SendGameMsg::sendListenCard(int slot)
{
    // This request has no body: the sub command alone carries the meaning.
    send(slot, SUB_C_LISTEN_CARD, nullptr, 0);
}

void SendGameMsg::sendUserReadyReq(int slot)
{
    send(slot, SUB_C_USER_READY, nullptr, 0);
}

} // namespace hslzmj
