/*
 * Fills the records and recordings a replay is served from and turns a recording into bytes. The
 * free functions each return one zeroed record with the given values set. A ReplayRecording
 * gathers a head, a list of seats and one growing string of step bytes, and bytes() joins the
 * three, so seats and steps may be added in mixed order while the steps keep their call order. The
 * caller ends the steps with end(), as bytes() adds no end mark of its own.
 */
#include "support/ReplayRecording.h"

#include "core/Util.h"

namespace testsupport {

SYSTEMTIME systemTime(std::uint16_t year, std::uint16_t month, std::uint16_t day, std::uint16_t hour,
                      std::uint16_t minute, std::uint16_t second)
{
    SYSTEMTIME time{};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    return time;
}

CMD_GP_GetTableRecordResult tableRecord(std::uint32_t tableNumber, const std::string& nickname, const SYSTEMTIME& time,
                                        std::int64_t score)
{
    CMD_GP_GetTableRecordResult record{};
    record.dwTableNumber = tableNumber;
    Util::createTCHARWithString(nickname, record.szNickName, kNameUnits);
    record.stTime = time;
    record.lScore = score;
    return record;
}

CMD_GP_GetTablePlayInfoResult roundRecord(std::uint32_t tableNumber, const std::string& nickname,
                                          const SYSTEMTIME& tableTime, std::int64_t score, std::uint32_t roundKey,
                                          const SYSTEMTIME& roundTime)
{
    CMD_GP_GetTablePlayInfoResult record{};
    record.dwTableNumber = tableNumber;
    Util::createTCHARWithString(nickname, record.szNickName, kNameUnits);
    record.stTableTime = tableTime;
    record.lScore = score;
    record.dwRoundKey = roundKey;
    record.stRoundTime = roundTime;
    return record;
}

ReplayRecording::ReplayRecording(std::uint16_t kind, std::uint32_t tableNumber, std::uint32_t opener,
                                 std::uint16_t gameCount, std::uint16_t currentGame)
{
    // The player count stays zero until seat() is called.
    m_head.wKindID = kind;
    m_head.dwTableNumber = tableNumber;
    m_head.dwOpenUserID = opener;
    m_head.wGameCount = gameCount;
    m_head.wCurrentGame = currentGame;
}

void ReplayRecording::seat(const TablePlayer& player, std::uint16_t table, std::uint8_t status)
{
    CMD_C_ReplayTableInfo info{};
    Util::createTCHARWithString(player.nickname, info.szNickName, kReplayNickNameUnits);
    info.cbGender = player.gender;
    info.wFaceID = player.faceID;
    info.dwUserID = player.userID;
    // The game ID is derived so that it differs from the user ID: user 7 gets 100007.
    info.dwGameID = player.userID + 100000;
    info.wTableID = table;
    info.wChairID = player.chair;
    info.cbUserStatus = status;
    m_seats.push_back(info);
    // Taken from the list on each call, so a count set through head() is overwritten by the next
    // seat(); a deliberately different count must be set after the last one.
    m_head.wPlayerCount = static_cast<std::uint16_t>(m_seats.size());
}

// The head carries the payload size in 16 bits, so a payload must not exceed 65,535 bytes. Steps
// vary in length and follow each other without padding, which makes that size the only mark of
// where the next one starts.
void ReplayRecording::step(std::uint16_t subId, std::uint16_t chair, const std::vector<std::uint8_t>& payload)
{
    const CMD_C_ReplayStep head{subId, static_cast<std::uint16_t>(payload.size()), chair};
    const std::vector<std::uint8_t> bytes = ScriptedPeer::bytesOf(head);
    m_steps.insert(m_steps.end(), bytes.begin(), bytes.end());
    m_steps.insert(m_steps.end(), payload.begin(), payload.end());
}

void ReplayRecording::end()
{
    step(0, 0, {});
}

// Builds a new copy each time and changes nothing, so more steps may be added afterwards. Without
// seats the steps follow the head directly.
std::vector<std::uint8_t> ReplayRecording::bytes() const
{
    std::vector<std::uint8_t> out = ScriptedPeer::bytesOf(m_head);
    const std::vector<std::uint8_t> seats = ScriptedPeer::bytesOf(m_seats);
    out.insert(out.end(), seats.begin(), seats.end());
    out.insert(out.end(), m_steps.begin(), m_steps.end());
    return out;
}

} // namespace testsupport
