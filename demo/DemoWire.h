#pragma once
// Small steps both demo servers take with the frames they receive and send.

#include "support/Peer.h"
#include "support/ScriptedPeer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace demo {

// The request's record: a zeroed copy of at most its size, however long or short the payload.
template <typename Record>
Record recordOf(const testsupport::PeerFrame& frame)
{
    Record record;
    std::memset(&record, 0, sizeof record);
    std::memcpy(&record, frame.payload.data(), std::min(frame.payload.size(), sizeof record));
    return record;
}

template <typename Record>
std::vector<std::uint8_t> bytes(const Record& record)
{
    return testsupport::ScriptedPeer::bytesOf(record);
}

template <typename Command>
bool isCommand(const testsupport::PeerFrame& frame, Command command)
{
    return frame.mainId == command.mainId && frame.subId == command.subId;
}

// One reply on the connection the request came on; nothing for connection -1 (nobody).
template <typename Command>
void sendTo(testsupport::Peer& peer, int connection, Command command, const std::vector<std::uint8_t>& payload = {})
{
    if (connection < 0) {
        return;
    }
    peer.send(command.mainId, command.subId, payload.empty() ? nullptr : payload.data(), payload.size(), connection);
}

} // namespace demo
