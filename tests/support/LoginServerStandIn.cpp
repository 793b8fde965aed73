#include "support/LoginServerStandIn.h"

#include "core/Util.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace testsupport {

LoginServerStandIn::LoginServerStandIn()
{
    m_peer.setFrameHandler([this](Peer& peer, const PeerFrame& frame) { answer(peer, frame); });
}

void LoginServerStandIn::on(HallCommand request, std::vector<StandInReply> replies)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& script = m_script[{request.mainId, request.subId}];
    for (StandInReply& r : replies) {
        script.push_back(std::move(r));
    }
}

void LoginServerStandIn::answer(Peer& peer, const PeerFrame& frame)
{
    std::vector<StandInReply> replies;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_script.find({frame.mainId, frame.subId});
        if (it == m_script.end()) {
            return;
        }
        replies = it->second;
    }
    for (const StandInReply& r : replies) {
        peer.send(r.mainId, r.subId, r.payload.empty() ? nullptr : r.payload.data(), r.payload.size(),
                  frame.connection);
    }
}

bool LoginServerStandIn::push(const StandInReply& reply)
{
    return m_peer.send(reply.mainId, reply.subId, reply.payload.empty() ? nullptr : reply.payload.data(),
                       reply.payload.size());
}

bool LoginServerStandIn::push(HallCommand command, const std::vector<std::uint8_t>& payload)
{
    return push(StandInReply{command.mainId, command.subId, payload});
}

std::vector<PeerFrame> LoginServerStandIn::requests(HallCommand command) const
{
    std::vector<PeerFrame> out;
    for (PeerFrame& frame : m_peer.received()) {
        if (frame.mainId == command.mainId && frame.subId == command.subId) {
            out.push_back(std::move(frame));
        }
    }
    return out;
}

bool LoginServerStandIn::waitForRequests(HallCommand command, std::size_t n, double timeoutSeconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (requests(command).size() < n) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

HallLoginSuccessRecord LoginServerStandIn::loginSuccess(const User& user)
{
    HallLoginSuccessRecord record;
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
    std::memset(record.cbImage, fill, sizeof(record.cbImage));
    return record;
}

std::string fieldText(const std::vector<std::uint8_t>& payload, std::size_t offset, std::size_t units)
{
    if (offset >= payload.size()) {
        return std::string();
    }
    const std::size_t available = (payload.size() - offset) / 2;
    return Util::getStringWithTChar(payload.data() + offset, std::min(units, available));
}

} // namespace testsupport
