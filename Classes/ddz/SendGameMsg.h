#pragma once
// The requests a Dou Dizhu table sends during a hand, each on the given connection slot (1, the
// game server). Plays and passes are never sent while a recorded game is shown. Main thread only.

#include "ddz/CardPattern.h"

#include <cstdint>
#include <string>

namespace ddz {

class SendGameMsg {
public:
    // 200/1: one byte, the bid (0 none, 1-3).
    static void sendCallScoreReq(int slot, std::uint8_t score);
    // 200/2: the count, then the cards. More than 20 cards are refused.
    static void sendTakeOutCardReq(int slot, const Card* cards, int count);
    // 200/3, no payload.
    static void sendPassCardReq(int slot);
    // 200/5 on slot 1: one byte, the double choice.
    static void sendAddMuti(int ignored, std::uint8_t choice);
    // 200/12, no payload: the ready request of rooms with ROOM_RULE_GAME_READY.
    static void sendUserReadyReq(int slot, std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                 std::uint8_t status);
    // 100/10 and 100/11, as every game sends them.
    static void sendChatReq(int slot, std::uint32_t userID, std::uint32_t kind, const std::string& text,
                            int byteLength);
    static void sendExpressionReq(int slot, std::uint32_t target, std::uint16_t index);
};

} // namespace ddz
