#pragma once
// The red-dragon-wild mahjong game's own requests (main 200) on the game connection.

#include <cstdint>

namespace hslzmj {

class SendGameMsg {
public:
    static void sendOutCard(int slot, std::uint8_t tile);
    static void sendOperateCard(int slot, std::uint8_t code, std::uint8_t tile);
    static void sendTrustee(int slot, bool on);
    static void sendListenCard(int slot);
    static void sendUserReadyReq(int slot);
};

} // namespace hslzmj
