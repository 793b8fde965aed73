/*
 * Turns the player's choices at the table into game-server requests. Each method passes its code
 * and body to the local send, which adds the main command and the replay check. Nothing is
 * returned, so a caller cannot tell a dropped request from one handed to the network.
 */
#include "zzmj/SendGameMsg.h"
#include "zzmj/PokerData.h"

#include "core/NetworkManager.h"
#include "core/RoomRecords.h"
#include "core/ZTLog.h"

namespace zzmj {

namespace {

constexpr const char* kTag = "zzmj::SendGameMsg";

void send(int slot, std::uint16_t sub, const void* record, int size)
{
    // A replayed round has no game link: a request would only be read as a lost connection.
    if (PokerData::instance()->getReplaying()) {
        ZTInfo(kTag, "replaying, request sub=%d not sent", static_cast<int>(sub));
        return;
    }
    NetworkManager::getInstance()->sendData(slot, ROOM_MAIN_GAME, sub, record, size);
}

} // namespace

void SendGameMsg::sendOutCard(int slot, Tile tile)
{
    ZTInfo(kTag, "sendOutCard card=%d", static_cast<int>(tile));
    // The bare tile is the whole body, so changing the Tile type would change the message length.
    send(slot, MJ_OUT_CARD_REQUEST, &tile, sizeof(tile));
}

void SendGameMsg::sendOperateCard(int slot, std::uint8_t code, Tile tile)
{
    // Zeroed first, so a field not set below goes out as 0 and not as leftover memory.
    MjOperateRequestRecord record{};
    record.cbOperateCode = code;
    record.cbOperateCard = tile;
    ZTInfo(kTag, "sendOperateCard code=%d card=%d", static_cast<int>(code), static_cast<int>(tile));
    send(slot, MJ_OPERATE_REQUEST, &record, sizeof(record));
}

void SendGameMsg::sendTrustee(int slot, bool on)
{
    // Converted to a fixed one-byte 1 or 0, because the size of bool is left to the platform.
    const std::uint8_t flag = on ? 1 : 0;
    ZTInfo(kTag, "sendTrustee on=%d", static_cast<int>(flag));
    send(slot, MJ_TRUSTEE_REQUEST, &flag, sizeof(flag));
}

void SendGameMsg::sendListenCard(int slot)
{
    send(slot, MJ_LISTEN_REQUEST, nullptr, 0);
}

void SendGameMsg::sendUserReadyReq(int slot)
{
    ZTInfo(kTag, "发送用户准备(sendUserReadyReq)请求 ");
    send(slot, ROOM_GAME_USER_READY, nullptr, 0);
}

} // namespace zzmj
