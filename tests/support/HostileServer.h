#pragma once
// What a server that misbehaves does to the client, on top of any loopback peer (a bare Peer or
// a stand-in's): half a frame and then silence, a flood of small frames in one write, and a voice
// transfer that never ends. A server that accepts and never answers is a bare Peer, which answers
// nothing; one restarted without the table is a game stand-in whose entry no longer seats the
// player.

#include "support/Peer.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace testsupport {

class HostileServer {
public:
    explicit HostileServer(Peer& peer) : m_peer(peer) {}
    ~HostileServer() { stopStreaming(); }
    HostileServer(const HostileServer&) = delete;
    HostileServer& operator=(const HostileServer&) = delete;

    // The first half of a sealed frame with `payloadLength` bytes of payload; the rest never
    // comes.
    bool sendHalfFrame(std::uint16_t mainId, std::uint16_t subId, std::size_t payloadLength, int connection = -1);
    // `count` sealed frames of the payload, written as one stream.
    bool flood(int count, std::uint16_t mainId, std::uint16_t subId, const std::vector<std::uint8_t>& payload,
               int connection = -1);
    // From a thread of its own until stopStreaming: one voice transfer from the sender, its
    // first piece and then middle pieces of full size for ever (ROOM_CHAT_OF_SOUND).
    void streamVoiceForever(std::uint32_t senderUserID, int connection = -1);
    void stopStreaming();
    std::size_t voicePiecesSent() const { return m_piecesSent.load(); }

    // A ROOM_CHAT_OF_SOUND body: `bytes` voice bytes of the given part.
    static std::vector<std::uint8_t> voicePiece(std::uint32_t senderUserID, std::uint32_t part, std::uint32_t bytes);

private:
    Peer& m_peer;
    std::thread m_streamer;
    std::atomic<bool> m_streaming{false};
    std::atomic<std::size_t> m_piecesSent{0};
};

} // namespace testsupport
