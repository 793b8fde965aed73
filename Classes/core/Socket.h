#pragma once
// One TCP connection with its own detached worker thread: the worker connects, reads whole frames,
// opens them and reports to its owner. A Socket serves one connection only; after stop() it is
// forgotten or replaced by its owner while the worker may still be finishing, so the worker holds
// its own reference and the object dies only after the worker has ended.
//
// Every report carries the reporting Socket, so the owner can tell a stale worker from the
// current connection of the slot.

#include "engine/base/Ref.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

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

    void setAddr(const std::string& ip, std::uint16_t port);
    // 0 if already running (or the thread cannot be created); else starts the worker, returns 1.
    int start();
    // Clears the running flag and shuts the connection down in both directions, which wakes a
    // worker blocked in a read; the worker closes the descriptor. Forgets the address.
    void stop();
    // Main thread: writes the whole frame. Returns the byte count, or -1 (after reporting down).
    int sendBuf(const std::uint8_t* frame, int length);

    int getSlot() const { return m_slot; }
    bool isRunning() const { return m_running.load(); }
    std::uint64_t serial() const { return m_serial; }
    NetworkManager* getOwner() const { return m_owner; }

    // Workers that have started and not yet ended, over the whole process. Tests wait for zero
    // before they end so that no worker outlives them.
    static int liveWorkers();
    // How long a connect may take before it counts as failed (10 s unless a test shortens it).
    static void setConnectTimeout(std::chrono::milliseconds timeout);

private:
    static void* workerMain(void* self);
    void run(const std::string& ip, std::uint16_t port);
    bool connectSocket(const std::string& ip, std::uint16_t port);
    bool receive(std::uint8_t* buffer, int n);
    void finish();
    void reportDown();

    NetworkManager* m_owner;
    const int m_slot;
    std::string m_ip;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_running{false};
    // Written by the worker when it opens and closes the descriptor, read by stop and sendBuf;
    // the mutex keeps a descriptor from being closed (and its number reused) under a send.
    std::atomic<int> m_fd{-1};
    std::mutex m_mutex;
    StateCallback m_stateCallback;
    MessageCallback m_messageCallback;
    const std::uint64_t m_serial;
};
