#pragma once
// The Pao De Kuai game's own requests on the game connection. Each fills one zeroed, packed
// record and hands it to NetworkManager::sendData on the given slot (the game passes 1). Plays
// and passes are never sent while a recorded game is shown.

#include <cstdint>
#include <string>

namespace zmz {

class SendGameMsg {
public:
    // 200/2: the count, then the cards (n + 1 bytes); at most 16 cards go.
    static void sendTakeOutCardReq(int slot, const unsigned char* cards, unsigned char count);
    // 200/3, no body.
    static void sendPassCardReq(int slot);
    // 200/12, no body; the other arguments are not sent.
    static void sendUserReadyReq(int slot, std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                 std::uint8_t status);
    // 100/10 with the text in UTF-16 (at most 125 units are sent; the length counts the
    // terminator).
    static void sendChatReq(int slot, std::uint32_t ownUserID, std::uint32_t kind, const std::string& text,
                            std::uint16_t length);
    // 100/11: the index and the target user ID.
    static void sendExpressionReq(int slot, std::uint32_t targetUserID, std::uint16_t index);
    // The game has no calling phase: logged only.
    static void sendCallScoreReq(int slot, std::uint8_t score);
    // 200/4: the own chair and the switch.
    static void sendTrustReq(int slot, bool on);
};

} // namespace zmz
