#pragma once
// What the login-server and game-server stand-ins share: a loopback test peer that answers each
// request it has a script for, from the peer thread and in the scripted order, sends unsolicited
// replies, and keeps every request the client sent for the test to read back.

#include "support/Peer.h"

#include <cstddef>
#include <cstdint>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace testsupport {

struct StandInReply {
    std::uint16_t mainId = 0;
    std::uint16_t subId = 0;
    std::vector<std::uint8_t> payload;
};

class ScriptedPeer {
public:
    ScriptedPeer(const ScriptedPeer&) = delete;
    ScriptedPeer& operator=(const ScriptedPeer&) = delete;

    Peer& peer() { return m_peer; }

    // Bounded wait until every request received so far has been answered (its scripted replies
    // are on their way), so that what the test sends next arrives after them.
    bool waitForAnswers(double timeoutSeconds = 5.0) const;
    std::uint16_t port() const { return m_peer.port(); }

    template <typename Record>
    static std::vector<std::uint8_t> bytesOf(const Record& record)
    {
        std::vector<std::uint8_t> out(sizeof(Record));
        std::memcpy(out.data(), &record, sizeof(Record));
        return out;
    }
    template <typename Record>
    static std::vector<std::uint8_t> bytesOf(const std::vector<Record>& records)
    {
        std::vector<std::uint8_t> out(sizeof(Record) * records.size());
        if (!records.empty()) {
            std::memcpy(out.data(), records.data(), out.size());
        }
        return out;
    }

protected:
    ScriptedPeer();
    ~ScriptedPeer() = default;

    enum class Scripting { Replace, Append };
    // The replies that answer the request from now on, instead of or after the earlier ones.
    void script(std::uint16_t mainId, std::uint16_t subId, std::vector<StandInReply> replies, Scripting how);
    // Sends one reply now, on the latest connection.
    bool send(const StandInReply& reply);

    // Requests received with these commands, oldest first.
    std::vector<PeerFrame> received(std::uint16_t mainId, std::uint16_t subId) const;
    std::vector<PeerFrame> received() const { return m_peer.received(); }
    // Bounded wait for the count of requests with these commands to reach n.
    bool waitForReceived(std::uint16_t mainId, std::uint16_t subId, std::size_t n, double timeoutSeconds) const;

private:
    void answer(Peer& peer, const PeerFrame& frame);

    mutable std::mutex m_mutex;
    std::atomic<std::size_t> m_answered{0};
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::vector<StandInReply>> m_script;
    // Last, so that it is destroyed first: its thread, which answers from the script, ends before
    // the script does.
    Peer m_peer;
};

} // namespace testsupport
