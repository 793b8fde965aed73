/*
 * Builds the records and byte payloads that a scripted login server sends to the client under
 * test, and reads text back out of the requests it receives. The builders keep no state: each
 * turns plain values into a fixed-layout record, with UTF-8 text converted to the wire's character
 * units. Tests pass the result to reply(), which takes its bytes for a script or a push.
 */
#include "support/LoginServerStandIn.h"

#include "core/Util.h"

#include <algorithm>

namespace testsupport {

HallLoginSuccessRecord LoginServerStandIn::loginSuccess(const User& user)
{
    HallLoginSuccessRecord record;
    // Clearing first means that a field not assigned below goes out as zero instead of leftover
    // stack bytes.
    std::memset(&record, 0, sizeof(record));
    record.wFaceID = user.faceID;
    record.cbGender = user.gender;
    record.dwUserID = user.userID;
    record.dwGameID = user.gameID;
    Util::createTCHARWithString(user.nickname, record.szNickName, kNameUnits);
    record.lScore = user.score;
    record.lBankScore = user.bankScore;
    record.dwOpenGameCount = user.roomCards;
    Util::createTCHARWithString(user.panelText, record.szPanelText, 300);
    record.dwClientAddr = user.clientAddr;
    return record;
}

HallResultTextRecord LoginServerStandIn::resultText(std::int32_t code, const std::string& text)
{
    HallResultTextRecord record;
    std::memset(&record, 0, sizeof(record));
    record.lResultCode = code;
    Util::createTCHARWithString(text, record.szText, kResultTextUnits);
    return record;
}

tagGameServer LoginServerStandIn::gameServer(std::uint16_t kind, std::uint16_t serverID, std::uint16_t port,
                                             const std::string& address, const std::string& name,
                                             std::uint32_t online)
{
    tagGameServer record;
    std::memset(&record, 0, sizeof(record));
    record.wKindID = kind;
    record.wServerID = serverID;
    record.wServerPort = port;
    record.dwOnLineCount = online;
    Util::createTCHARWithString(address, record.szServerAddr, kNameUnits);
    Util::createTCHARWithString(name, record.szServerName, kNameUnits);
    return record;
}

MSG_GP_SendMessage LoginServerStandIn::notice(const std::string& text)
{
    MSG_GP_SendMessage record;
    std::memset(&record, 0, sizeof(record));
    Util::createTCHARWithString(text, record.szContent, kResultTextUnits);
    return record;
}

// The payload is a head holding the entry count, then the entries back to back: two pairs give a
// head of 2 and two entries. The count is 16 bits wide, so pass at most 65535 pairs.
std::vector<std::uint8_t> LoginServerStandIn::onlineCounts(
    const std::vector<std::pair<std::uint16_t, std::uint32_t>>& entries)
{
    HallServerOnlineHead head{static_cast<std::uint16_t>(entries.size())};
    std::vector<std::uint8_t> out = bytesOf(head);
    for (const auto& [server, online] : entries) {
        HallServerOnlineEntry entry{server, online};
        const std::vector<std::uint8_t> bytes = bytesOf(entry);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

HallFaceImageRecord LoginServerStandIn::faceImage(std::uint32_t owner, std::uint32_t customFaceID, std::uint8_t fill)
{
    HallFaceImageRecord record;
    record.dwUserID = owner;
    record.dwCustomFaceID = customFaceID;
    // One repeated byte fills the whole image, so a test can tell images apart by their fill
    // value.
    std::memset(record.cbImage, fill, sizeof(record.cbImage));
    return record;
}

std::string fieldText(const std::vector<std::uint8_t>& payload, std::size_t offset, std::size_t units)
{
    if (offset >= payload.size()) {
        return std::string();
    }
    // Limits the read to whole units present in the payload: 11 bytes with offset 4 leave 7, so at
    // most 3 units are read however many were asked for.
    const std::size_t available = (payload.size() - offset) / 2;
    return Util::getStringWithTChar(payload.data() + offset, std::min(units, available));
}

} // namespace testsupport
