#pragma once
// The Zha Jin Hua requests on main command 200 of the game connection. Each fills one zeroed,
// packed record and hands it to NetworkManager::sendData on the given slot (the game
// connection, 1). Readiness goes as the room's ready request (SendMsg::sendGetUserReadyReq).

#include <cstdint>

namespace wrzjh {

class SendGameMsg {
public:
    // A follow, a raise, the stake of a compare (flag 1) or a follow to the end.
    static void sendBetReq(int slot, long long amount, unsigned short flag);
    static void sendGiveUpReq(int slot);
    static void sendCompareCardReq(int slot, unsigned short chair);
    static void sendLookCardReq(int slot);
    static void sendWaitCompareReq(int slot);
    static void sendAddAllInReq(int slot, long long amount);
    static void sendGuZhuYiZhiReq(int slot, long long amount);
};

} // namespace wrzjh
