#pragma once
// The Hua Shui mahjong game's own requests (main command 200). Each fills one zeroed record and
// hands it to NetworkManager::sendData on the given slot (the game connection is slot 1).

#include "zzmj/GameRecords.h"

#include <cstdint>

namespace zzmj {

class SendGameMsg {
public:
    // MJ_OUT_CARD_REQUEST: the discarded tile.
    static void sendOutCard(int slot, Tile tile);
    // MJ_OPERATE_REQUEST: the chosen operation code (0 passes) and its tile.
    static void sendOperateCard(int slot, std::uint8_t code, Tile tile);
    // MJ_TRUSTEE_REQUEST: 1 on, 0 off.
    static void sendTrustee(int slot, bool on);
    // MJ_LISTEN_REQUEST and ROOM_GAME_USER_READY, without a body. Nothing in this game sends
    // them: ready goes as the room's 100/2.
    static void sendListenCard(int slot);
    static void sendUserReadyReq(int slot);
};

} // namespace zzmj
