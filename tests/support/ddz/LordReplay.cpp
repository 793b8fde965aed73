/*
 * Turns the scripted steps of a hand into recording steps, keeping just the game messages the
 * server pushes. Each is stored with its payload unchanged and a chair read out of that payload,
 * except the deal, which is rebuilt for every chair. The deal passed in has to be the one the
 * steps were built from.
 */
#include "support/ddz/LordReplay.h"

#include "ddz/GameRecords.h"
#include "core/RoomRecords.h"

namespace testsupport {

namespace {

template <typename Record>
Record recordOf(const StandInReply& message)
{
    return roomCopyRecord<Record>(message.payload.data(), static_cast<std::uint16_t>(message.payload.size()));
}

std::uint16_t actingChair(const StandInReply& message)
{
    switch (message.subId) {
    case ddz::SUB_S_CALL_SCORE:
        return recordOf<ddz::CMD_S_CallScore>(message).wCallScoreUser;
    case ddz::SUB_S_BANKER_INFO:
        return recordOf<ddz::CMD_S_BankerInfo>(message).wBankerUser;
    case ddz::SUB_S_OUT_CARD:
        return recordOf<ddz::CMD_S_OutCard>(message).wOutCardUser;
    case ddz::SUB_S_PASS_CARD:
        return recordOf<ddz::CMD_S_PassCard>(message).wPassCardUser;
    // A message that belongs to no single player, such as the end of the hand, is filed under
    // chair 0.
    default:
        return 0;
    }
}

} // namespace

void recordLordHand(ReplayRecording& recording, const LordScript::Deal& deal, const std::vector<TableStep>& steps)
{
    for (const TableStep& scripted : steps) {
        const StandInReply& message = scripted.message;
        if (scripted.kind != TableStep::Push || message.mainId != ROOM_MAIN_GAME) {
            continue;
        }
        if (message.subId == ddz::SUB_S_GAME_START) {
            // The script's deal carries one player's cards, so it gives only the chair to act
            // first. With three hands, this one message becomes three recording steps.
            const std::uint16_t first = recordOf<ddz::CMD_S_GameStart>(message).wCurrentUser;
            for (std::uint16_t chair = 0; chair < deal.hands.size(); ++chair) {
                const StandInReply start = LordScript::gameStart(first, deal.hands[chair]);
                recording.step(start.subId, chair, start.payload);
            }
            continue;
        }
        recording.step(message.subId, actingChair(message), message.payload);
    }
}

} // namespace testsupport
