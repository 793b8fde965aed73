/*
 * Assembles the replay bytes of one fixed three-player hand, so tests get the same cards and moves
 * each time. recordedRound seats the recorded players, records the deal, then the moves, and
 * finally takes the bytes.
 */
#include "support/zmz/LordReplay.h"

#include "zmz/LordMessageController.h"

namespace testsupport::lordscript {

const Hands& recordedHands()
{
    // Built on the first call and then shared by reference.
    static const Hands hands{
        Hand{0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x1C, 0x1D, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A},
        Hand{0x03, 0x04, 0x05, 0x06, 0x07, 0x19, 0x09, 0x3B, 0x1B, 0x0B, 0x2B, 0x0D, 0x31, 0x08, 0x1A, 0x2C},
        Hand{0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x3C, 0x3D, 0x2D, 0x0C, 0x0A, 0x32, 0x11, 0x01}};
    return hands;
}

std::vector<TablePlayer> recordedPlayers()
{
    return {{4242, 0, "小明", 1, 0, 1}, {5001, 1, "阿强", 1, 0, 2}, {5002, 2, "小红", 0, 0, 3}};
}

std::vector<std::uint8_t> recordedRound(std::uint32_t tableNumber, bool toTheEnd)
{
    ReplayRecording recording(static_cast<std::uint16_t>(zmz::LordMessageController::kKindID), tableNumber, 4242, 8, 1);
    for (const TablePlayer& player : recordedPlayers()) {
        recording.seat(player, 3);
    }
    const StandInReply deal = sendCard(0, recordedHands(), false);
    // The same deal payload is recorded once for each chair.
    for (std::uint16_t chair = 0; chair < 3; ++chair) {
        recording.step(deal.subId, chair, deal.payload);
    }
    const auto add = [&recording](std::uint16_t chair, const StandInReply& step) {
        recording.step(step.subId, chair, step.payload);
    };
    // The last number of a play is the cards its player has left: chair 2 goes from 16 to 15, then
    // to 10 after five cards. The second pass in a row carries true, and chair 2 leads again.
    add(0, play(0, 1, {0x13}, 15));
    add(1, play(1, 2, {0x19}, 15));
    add(2, play(2, 0, {0x11}, 15));
    add(0, pass(0, 1, false));
    add(1, pass(1, 2, true));
    add(2, play(2, 0, {0x27, 0x26, 0x25, 0x24, 0x23}, 10));
    if (toTheEnd) {
        const Hands& dealt = recordedHands();
        Hands left{Hand(dealt[0].begin() + 1, dealt[0].end()), Hand(dealt[1].begin(), dealt[1].begin() + 14), Hand{}};
        add(2, gameOver({-5, -10, 15}, left));
        recording.end();
    }
    return recording.bytes();
}

} // namespace testsupport::lordscript
