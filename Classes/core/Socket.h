#pragma once
// One TCP connection with its own detached worker thread: the worker connects, reads whole frames,
// opens them and reports to its owner. A Socket serves one connection only; after stop() it is
// forgotten or replaced by its owner while the worker may still be finishing, so the worker holds
// its own reference and the object dies only after the worker has ended.
//
// Every report carries the reporting Socket, so the owner can tell a stale worker from the
// current connection of the slot.
//
// The address may be a host name: the worker resolves it, so a slow resolver never holds up a
// frame. Sends never block the main thread either: what the kernel does not take at once waits in
// the connection's own buffer and goes out on later frames (flushPending); a connection whose
// buffer makes no progress for five seconds counts as lost.
//
// A link that goes quiet is noticed by the worker too: nothing arriving for the slot's silence
// limit (three of its heartbeat periods), or a frame begun and not completed within ten seconds,
// ends the connection as lost, the same report as a peer that closed it.

#include "engine/base/Ref.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class NetworkManager;
class Socket;

class Socket : public engine::Ref {
public:
    // Called on the worker thread (and on the main thread for send failures).
    using StateCallback = std::function<void(Socket* reporter, int slot, bool up)>;
    // Called on the worker thread with an opened frame of `length` bytes, header included.
    using MessageCallback = std::function<void(Socket* reporter, int slot, const std::uint8_t* frame, int length)>;

    Socket(NetworkManager* owner, int slot, StateCallback stateCallback, MessageCallback messageCallback);
    ~Socket() override;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // A dotted address or a host name (resolved by the worker).
    void setAddr(const std::string& ip, std::uint16_t port);
    // 0 if already running (or the thread cannot be created); else starts the worker, returns 1.
    int start();
    // Clears the running flag and shuts the connection down in both directions, which wakes a
    // worker blocked in a read; the worker closes the descriptor. Forgets the address.
    void stop();
    // Main thread: writes what the kernel takes now and keeps the rest for flushPending. Returns
    // the frame's length, or -1 (after reporting down).
    int sendBuf(const std::uint8_t* frame, int length);
    // Main thread, every frame: writes what is waiting. A buffer that has made no progress for
    // the send time-out (or would grow past its cap) reports the connection down; returns false
    // then.
    bool flushPending();
    std::size_t pendingBytes() const;

    int getSlot() const { return m_slot; }
    bool isRunning() const { return m_running.load(); }
    std::uint64_t serial() const { return m_serial; }
    NetworkManager* getOwner() const { return m_owner; }

    // Workers that have started and not yet ended, over the whole process. Tests wait for zero
    // before they end so that no worker outlives them.
    static int liveWorkers();
    // How long a connect may take before it counts as failed (10 s unless a test shortens it).
    static void setConnectTimeout(std::chrono::milliseconds timeout);
    static constexpr double kSendTimeoutSeconds = 5.0;
    // Nothing at all arriving for this long ends the link; 0 never does. Set by the owner per
    // connection before start().
    void setSilenceLimit(std::chrono::milliseconds limit) { m_silenceLimitMs.store(limit.count()); }
    // How long a frame may stay incomplete (10 s unless a test shortens it).
    static void setIncompleteFrameLimit(std::chrono::milliseconds limit);
    static constexpr std::size_t kMaxPendingBytes = 1 << 20;

    // How a host name becomes a dotted address; runs on the worker. The system resolver unless a
    // test installs its own; an empty function restores it.
    using Resolver = std::function<std::string(const std::string& host)>;
    static void setResolver(Resolver resolver);

private:
    static void* workerMain(void* self);
    void run(const std::string& ip, std::uint16_t port);
    bool connectSocket(const std::string& host, std::uint16_t port);
    // Reads exactly n bytes. `frameStart` tells that they begin a frame, so that the wait for
    // the first of them is bounded by the silence limit alone.
    bool receive(std::uint8_t* buffer, int n, bool frameStart);
    void finish();
    void reportDown();
    // With m_mutex held: writes without blocking. Returns false when the link failed.
    bool writeLocked(int fd, const std::uint8_t* bytes, std::size_t length, std::size_t& written);
    // With the lock held: ends the link from the main thread and reports it down.
    int failSend(std::unique_lock<std::mutex>& lock, int fd, const char* why);

    NetworkManager* m_owner;
    const int m_slot;
    std::string m_ip;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_running{false};
    // Written by the worker when it opens and closes the descriptor, read by stop and sendBuf;
    // the mutex keeps a descriptor from being closed (and its number reused) under a send.
    std::atomic<int> m_fd{-1};
    std::atomic<long long> m_silenceLimitMs{0};
    // Worker only: when the frame being read began to arrive.
    std::chrono::steady_clock::time_point m_frameBegan;
    mutable std::mutex m_mutex;
    // Bytes accepted by sendBuf that the kernel has not taken yet (main thread, under m_mutex),
    // and when they last moved.
    std::vector<std::uint8_t> m_pending;
    double m_pendingSince = 0;
    StateCallback m_stateCallback;
    MessageCallback m_messageCallback;
    const std::uint64_t m_serial;
};
