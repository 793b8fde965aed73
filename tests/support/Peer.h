#pragma once
// A loopback TCP server that speaks the client's framing, for tests and for the login-server
// and game-server stand-ins built on it. It listens on 127.0.0.1 at an ephemeral port, accepts
// connections, opens every frame it receives with the client's own tables and records it, sends
// sealed frames, and misbehaves on request.
//
// One thread serves all connections. Connections are numbered in accept order from 0; every
// send and close takes a connection number, -1 meaning the latest one.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct PeerFrame {
    int connection = -1;
    std::uint8_t kind = 0;
    std::uint16_t size = 0;
    std::uint16_t mainId = 0;
    std::uint16_t subId = 0;
    std::vector<std::uint8_t> payload;
};

// The frames of one command among those seen, in order.
inline std::vector<PeerFrame> framesOf(const std::vector<PeerFrame>& seen, std::uint16_t mainId, std::uint16_t subId)
{
    std::vector<PeerFrame> out;
    for (const PeerFrame& f : seen) {
        if (f.mainId == mainId && f.subId == subId) {
            out.push_back(f);
        }
    }
    return out;
}

class Peer {
public:
    struct Options {
        // false: listen with a full backlog and never accept, so that a connect neither
        // completes nor fails.
        bool accept = true;
    };

    Peer();
    explicit Peer(Options options);
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    std::uint16_t port() const { return m_port; }
    static std::string address() { return "127.0.0.1"; }

    int connectionCount() const;
    // The peer has seen the connection end (the client closed it, or the peer did).
    bool isClosed(int connection) const;
    std::vector<PeerFrame> received() const;
    // Frames that failed the check.
    int rejectedCount() const;

    // Bounded waits on the calling thread; they return whether the condition holds.
    bool waitForConnections(int count, double timeoutSeconds = 5.0) const;
    bool waitForFrames(std::size_t count, double timeoutSeconds = 5.0) const;
    bool waitForClosed(int connection, double timeoutSeconds = 5.0) const;

    // Runs on the peer thread for every accepted frame, after it was recorded; it may send.
    using FrameHandler = std::function<void(Peer& peer, const PeerFrame& frame)>;
    void setFrameHandler(FrameHandler handler);

    // A sealed frame with the given commands and payload.
    bool send(std::uint16_t mainId, std::uint16_t subId, const void* payload = nullptr, std::size_t length = 0,
              int connection = -1);
    bool sendRaw(const void* bytes, std::size_t length, int connection = -1);

    // Misbehaviour.
    bool sendKeepAlive(int connection = -1);
    // Sealed, then the check byte is changed, so opening rejects it.
    bool sendWithWrongCheck(std::uint16_t mainId, std::uint16_t subId, const void* payload, std::size_t length,
                            int connection = -1);
    // Kind byte 0 (not substituted), with whatever check byte is given.
    bool sendUnmapped(std::uint16_t mainId, std::uint16_t subId, const void* payload, std::size_t length,
                      std::uint8_t check, int connection = -1);
    // A header alone that declares the given total size (7 or 20,000 break the stream).
    bool sendHeaderDeclaring(std::uint16_t size, int connection = -1);
    // Three header bytes, then the connection is closed.
    bool closeMidHeader(int connection = -1);
    // A header declaring 100 payload bytes, ten of them, then the connection is closed.
    bool closeMidBody(int connection = -1);
    void close(int connection = -1);
    // While stalled the peer reads nothing, so the client's sends pile up unanswered.
    void setStalled(bool stalled);

    // A sealed frame's bytes, as the peer would send them.
    static std::vector<std::uint8_t> sealFrame(std::uint16_t mainId, std::uint16_t subId, const void* payload,
                                               std::size_t length);

private:
    struct Connection;

    void serve();
    void acceptOne();
    void readFrom(const std::shared_ptr<Connection>& connection);
    std::shared_ptr<Connection> find(int connection) const;
    void wake();
    bool waitUntil(const std::function<bool()>& done, double timeoutSeconds) const;

    Options m_options;
    int m_listenFd = -1;
    int m_wakePipe[2] = {-1, -1};
    std::vector<int> m_backlogFillers;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_stalled{false};

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Connection>> m_connections;
    std::vector<PeerFrame> m_received;
    int m_rejected = 0;
    FrameHandler m_handler;

    std::thread m_thread;
};

// A loopback port where nothing listens: a connect to it is refused at once.
std::uint16_t refusedPort();

} // namespace testsupport
