#pragma once
// What the login server keeps of private tables, as its stand-in serves it: the table records
// (one per player per table), the round records (one per player per round) and a round's
// recording: the replay head, the seats, then every game message (main 200) of the round with
// the chair it belongs to. A recording is made from the game-server stand-in's own script of the
// round, so a replay shows the round that was played.

#include "support/ScriptedPeer.h"
#include "support/TableScript.h"

#include "core/HallRecords.h"
#include "core/RoomRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

SYSTEMTIME systemTime(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour = 0,
                      std::uint16_t minute = 0, std::uint16_t second = 0);
CMD_GP_GetTableRecordResult tableRecord(std::uint32_t tableNumber, const std::string& nickname, const SYSTEMTIME& time,
                                        std::int64_t score);
CMD_GP_GetTablePlayInfoResult roundRecord(std::uint32_t tableNumber, const std::string& nickname,
                                          const SYSTEMTIME& tableTime, std::int64_t score, std::uint32_t roundKey,
                                          const SYSTEMTIME& roundTime);

class ReplayRecording {
public:
    ReplayRecording(std::uint16_t kind, std::uint32_t tableNumber, std::uint32_t opener, std::uint16_t gameCount,
                    std::uint16_t currentGame);

    CMD_C_ReplayHead& head() { return m_head; }
    // A seat of the table; the head counts them.
    void seat(const TablePlayer& player, std::uint16_t table, std::uint8_t status = USER_STATUS_PLAYING);
    // One recorded game message.
    void step(std::uint16_t subId, std::uint16_t chair, const std::vector<std::uint8_t>& payload);
    // The end mark (a step of sub command 0).
    void end();

    std::vector<std::uint8_t> bytes() const;

private:
    CMD_C_ReplayHead m_head{};
    std::vector<CMD_C_ReplayTableInfo> m_seats;
    std::vector<std::uint8_t> m_steps;
};

} // namespace testsupport
