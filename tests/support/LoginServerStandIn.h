#pragma once
// A scripted login server on the loopback test peer. Tests tell it which replies answer which
// request (records they build themselves, in as many messages as they like), push unsolicited
// replies, and read back every request the client sent, with its bytes as they crossed the wire.
//
// Replies to a request are sent from the peer thread as soon as the request arrives, in the
// order they were scripted. A request with no script gets no answer.

#include "support/Peer.h"
#include "support/ScriptedPeer.h"

#include "core/HallRecords.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class LoginServerStandIn : public ScriptedPeer {
public:
    LoginServerStandIn() = default;

    // Every time the request arrives, the replies are sent in this order (appended to any
    // earlier script for the same request).
    void on(HallCommand request, std::vector<StandInReply> replies)
    {
        script(request.mainId, request.subId, std::move(replies), Scripting::Append);
    }
    // Sends one reply now, on the latest connection.
    bool push(const StandInReply& reply) { return send(reply); }
    bool push(HallCommand command, const std::vector<std::uint8_t>& payload)
    {
        return send(StandInReply{command.mainId, command.subId, payload});
    }

    // Requests received with these commands, oldest first (the verification message included
    // when asked for 0/2).
    std::vector<PeerFrame> requests(HallCommand command) const { return received(command.mainId, command.subId); }
    std::vector<PeerFrame> requests() const { return received(); }
    // Bounded wait for the count of requests with these commands to reach n.
    bool waitForRequests(HallCommand command, std::size_t n, double timeoutSeconds = 5.0) const
    {
        return waitForReceived(command.mainId, command.subId, n, timeoutSeconds);
    }

    // ---- record builders (bytesOf comes with the scripted peer) ----

    template <typename Record>
    static StandInReply reply(HallCommand command, const Record& record)
    {
        return {command.mainId, command.subId, bytesOf(record)};
    }
    static StandInReply reply(HallCommand command, std::vector<std::uint8_t> payload)
    {
        return {command.mainId, command.subId, std::move(payload)};
    }

    struct User {
        std::uint32_t userID = 0;
        std::uint32_t gameID = 0;
        std::uint16_t faceID = 0;
        std::uint8_t gender = 0;
        std::string nickname;
        std::int64_t score = 0;
        std::int64_t bankScore = 0;
        std::uint32_t roomCards = 0;
        std::string panelText;
        std::uint32_t clientAddr = 0;
    };
    static HallLoginSuccessRecord loginSuccess(const User& user);
    static HallResultTextRecord resultText(std::int32_t code, const std::string& text);
    static tagGameServer gameServer(std::uint16_t kind, std::uint16_t serverID, std::uint16_t port,
                                    const std::string& address, const std::string& name,
                                    std::uint32_t online = 0);
    static MSG_GP_SendMessage notice(const std::string& text);
    static std::vector<std::uint8_t> onlineCounts(const std::vector<std::pair<std::uint16_t, std::uint32_t>>& entries);
    static HallFaceImageRecord faceImage(std::uint32_t owner, std::uint32_t customFaceID, std::uint8_t fill);
};

// A UTF-16 field of a received request as UTF-8, read from its bytes at the given offset.
std::string fieldText(const std::vector<std::uint8_t>& payload, std::size_t offset, std::size_t units);

} // namespace testsupport
