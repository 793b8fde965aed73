/*
 * Answers each frame the peer receives with the replies scripted for its command pair, and counts
 * the frames dealt with. Scripts are set by the test while answers run on the peer thread, so the
 * map is guarded by m_mutex and the counter is atomic. The waits poll the peer's record of frames
 * every millisecond until their condition or deadline is met.
 */
#include "support/ScriptedPeer.h"

#include <chrono>
#include <thread>

namespace testsupport {

ScriptedPeer::ScriptedPeer()
{
    m_peer.setFrameHandler([this](Peer& peer, const PeerFrame& frame) { answer(peer, frame); });
}

// Replacing with an empty list silences a command; appending to one without a script starts it.
void ScriptedPeer::script(std::uint16_t mainId, std::uint16_t subId, std::vector<StandInReply> replies,
                          Scripting how)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<StandInReply>& script = m_script[{mainId, subId}];
    if (how == Scripting::Replace) {
        script = std::move(replies);
        return;
    }
    for (StandInReply& r : replies) {
        script.push_back(std::move(r));
    }
}

void ScriptedPeer::answer(Peer& peer, const PeerFrame& frame)
{
    std::vector<StandInReply> replies;
    {
        // The replies are copied so that the lock is not held while sending; a script changed
        // meanwhile applies from the next frame.
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_script.find({frame.mainId, frame.subId});
        if (it != m_script.end()) {
            replies = it->second;
        }
    }
    for (const StandInReply& r : replies) {
        peer.send(r.mainId, r.subId, r.payload.empty() ? nullptr : r.payload.data(), r.payload.size(),
                  frame.connection);
    }
    // Counted after the sends, and for unscripted frames too; otherwise waitForAnswers() could
    // return early or never reach the number received.
    ++m_answered;
}

bool ScriptedPeer::waitForAnswers(double timeoutSeconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    // The received count is read anew each turn, so frames arriving during the wait must be
    // answered as well.
    while (m_answered.load() < m_peer.received().size()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool ScriptedPeer::send(const StandInReply& reply)
{
    return m_peer.send(reply.mainId, reply.subId, reply.payload.empty() ? nullptr : reply.payload.data(),
                       reply.payload.size());
}

std::vector<PeerFrame> ScriptedPeer::received(std::uint16_t mainId, std::uint16_t subId) const
{
    std::vector<PeerFrame> out;
    // received() returns a copy, so moving frames out of it leaves the peer's record intact.
    for (PeerFrame& frame : m_peer.received()) {
        if (frame.mainId == mainId && frame.subId == subId) {
            out.push_back(std::move(frame));
        }
    }
    return out;
}

bool ScriptedPeer::waitForReceived(std::uint16_t mainId, std::uint16_t subId, std::size_t n,
                                   double timeoutSeconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (received(mainId, subId).size() < n) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace testsupport
