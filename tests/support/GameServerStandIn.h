#pragma once
// A scripted game server on the loopback test peer. By default it answers the room login with
// what a game server sends on entry (login success, the configuration, the given user records
// and statuses, login finish); tests add or replace replies for any request, push unsolicited
// ones (statuses, refusals, heartbeat answers), and read back every request the client sent
// with its bytes as they crossed the wire.

#include "support/LoginServerStandIn.h"
#include "support/Peer.h"
#include "support/ScriptedPeer.h"

#include "core/RoomRecords.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class GameServerStandIn : public ScriptedPeer {
public:
    GameServerStandIn();

    // What the room login is answered with: 1/100, 2/101 with the configuration, 3/100 for each
    // user, 3/102 for each status, then 1/102. Replaced by on(ROOM_LOGIN_REQUEST, ...).
    void setEntry(const RoomConfigRecord& config, std::vector<std::vector<std::uint8_t>> users,
                  std::vector<CMD_GR_UserStatus> statuses);
    // Every time the request arrives, these replies are sent in order (replacing any earlier
    // script for it, the default entry included).
    void on(RoomCommand request, std::vector<StandInReply> replies)
    {
        script(request.mainId, request.subId, std::move(replies), Scripting::Replace);
    }
    bool push(RoomCommand command, const std::vector<std::uint8_t>& payload)
    {
        return send(StandInReply{command.mainId, command.subId, payload});
    }

    std::vector<PeerFrame> requests(RoomCommand command) const { return received(command.mainId, command.subId); }
    std::vector<PeerFrame> requests() const { return received(); }
    bool waitForRequests(RoomCommand command, std::size_t n, double timeoutSeconds = 5.0) const
    {
        return waitForReceived(command.mainId, command.subId, n, timeoutSeconds);
    }
    // The requests the client sent on the game connection while `send` ran, in order. A marker
    // request the client sends after it (kRequestMarker, left out of the answer) proves that
    // everything before it arrived, as one TCP stream keeps the order.
    static constexpr RoomCommand kRequestMarker{999, 999};
    std::vector<PeerFrame> requestsDuring(const std::function<void()>& send) const;

    // ---- record builders ----

    template <typename Record>
    static StandInReply reply(RoomCommand command, const Record& record)
    {
        return {command.mainId, command.subId, bytesOf(record)};
    }
    static StandInReply reply(RoomCommand command, std::vector<std::uint8_t> payload = {})
    {
        return {command.mainId, command.subId, std::move(payload)};
    }

    static RoomConfigRecord config(std::uint16_t tableCount, std::uint32_t serverRule, std::int64_t minScore = 0);
    static CMD_GR_UserStatus status(std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                    std::uint8_t userStatus);
    // A 3/100 payload: the head, then one data item of the given describe code. With code 10 the
    // item holds the nickname in UTF-16 (dataBytes, when given, overrides its declared size).
    static std::vector<std::uint8_t> userEnter(const RoomUserHeadRecord& head, const std::string& nickname,
                                               std::uint16_t describe = ROOM_DATA_NICKNAME, int dataBytes = -1);
    static RoomUserHeadRecord head(std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                   std::uint8_t userStatus);
    // Refusals: 1/101 login failure, 3/103 request failure, and the 4-byte reasons of 3/360, 3/361.
    static HallResultTextRecord loginFailure(std::int32_t code, const std::string& text);
    static RoomReqFailureRecord requestFailure(std::int32_t code, const std::string& text);
    static RoomValueRecord value(std::uint32_t v);
};

} // namespace testsupport
