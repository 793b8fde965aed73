#pragma once
// The client's connections: slot 0 login server, slot 1 game server, slot 2 reserved. Workers
// report connection changes and opened frames; they become messages on one locked inbound queue,
// which the main thread drains once per frame and hands to the single message callback.
//
// Seams for the main controller:
//  - setLoginReconnect(): what a send on a down login slot does to reconnect (at most ten times,
//    counted over sends and reset by any successful connect). The main controller installs
//    its own startConnect with the resolved login host and port 8300; until it does, the manager
//    reopens slot 0 to the address it was last opened with.
//  - showNetworkPrompt(): the one place the transport shows text to the player.
//  - setSendObserver(): told of every frame that goes out, so that requests awaiting a reply
//    can be timed.
//
// A burst from a server cannot hold up a frame: each frame dispatches a bounded number of
// messages within a time budget and leaves the rest queued for the next frames.

#include "core/Common.h"
#include "core/MsgBase.h"

#include "engine/base/Ref.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

class Socket;

// Shows a short notice to the player. Logs it and records it (lastNetworkPrompt) until the
// prompt layer takes it over.
void showNetworkPrompt(const std::string& text);
const std::string& lastNetworkPrompt();

class NetworkManager : public engine::Ref {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kLoginSlot = 0;
    static constexpr int kGameSlot = 1;
    static constexpr int kMaxReconnects = 10;

    using MsgCallback = std::function<void(engine::Ref* target, MsgBase* msg)>;
    using ReconnectHook = std::function<void()>;
    using SendObserver = std::function<void(int slot, std::uint16_t mainId, std::uint16_t subId)>;

    // Per frame, at most this many messages, and past the first kMinDispatchPerFrame no new one
    // once the budget is spent (a frame always makes some progress, whatever the machine's load).
    static constexpr int kMaxDispatchPerFrame = 64;
    static constexpr int kMinDispatchPerFrame = 16;
    static constexpr double kDispatchBudgetSeconds = 0.008;
    // Three heartbeat periods of each connection: the lobby's 30 s, the game's 10 s.
    static constexpr int kLoginSilenceSeconds = 90;
    static constexpr int kGameSilenceSeconds = 30;

    static NetworkManager* getInstance();

    // Opens a connection on the slot. Returns 1 when a worker was started; 0 for an invalid slot,
    // or when the slot is already connecting or connected (that connection is left alone).
    int startConnect(engine::Ref* target, MsgCallback callback, int slot, const std::string& ip, int port);
    // Closes the slot on request: its coming report becomes NET_STATE_CLOSED.
    void disconnect(int slot);
    void reset(int slot);

    void sendData(int slot, std::uint16_t mainId, std::uint16_t subId, const void* payload, int length);
    // As sendData, without requiring the logical connection (for KERNEL_VERIFY_CLIENT only).
    void sendVerifyData(int slot, std::uint16_t mainId, std::uint16_t subId, const void* payload, int length);
    // Seals the plain frame in place and writes it when the slot's link is up.
    void sendMsg(int slot, std::uint8_t* frame, int length);

    // Turns a connection change into flags and one state message. Called for the current
    // connection's reports and, for sends on a down game slot, by the manager itself.
    void onStateChanged(int slot, bool up);
    // Worker thread: an opened frame becomes a queued NetworkMsg (keep-alives are dropped).
    void onMsg(int slot, const std::uint8_t* frame, int length);
    void pushMsg(MsgBase* msg);

    // Entry points of the workers. Reports from a socket that is no longer its slot's current
    // connection are dropped.
    void onSocketState(Socket* reporter, int slot, bool up);
    void onSocketMsg(Socket* reporter, int slot, const std::uint8_t* frame, int length);

    void update(float dt);
    void dispatch(MsgBase* msg);
    // What the last frame's dispatch did, for telling what made a frame slow.
    struct FrameWork {
        int dispatched = 0;
        double seconds = 0;
        std::size_t leftQueued = 0;
    };
    const FrameWork& lastFrameWork() const { return m_lastFrameWork; }

    // Ends the slot's connection as lost (not as closed on request): the main controller's loss
    // path follows, as for a peer that went away.
    void dropLink(int slot);
    // How long a connection opened from now on may stay silent before it counts as lost.
    void setSilenceLimit(int slot, std::chrono::milliseconds limit);
    void setSendObserver(SendObserver observer) { m_sendObserver = std::move(observer); }

    void setPause(bool pause) { m_bPause.store(pause); }
    bool isPause() const { return m_bPause.load(); }

    void setLoginReconnect(ReconnectHook hook);
    int getReconnectCount() const { return m_reconnectCount.load(); }

    Socket* getSocket(int slot) const;
    size_t queuedCount() const;

    // Per-slot flags. m_bConnected is the logical connection: set by the main controller once it
    // has answered "connected" with the verification message.
    std::atomic<bool> m_bConnect[kSlotCount];
    std::atomic<bool> m_bConnecting[kSlotCount];
    std::atomic<bool> m_bConnected[kSlotCount];

private:
    NetworkManager();
    ~NetworkManager() override = default;
    bool validSlot(int slot) const { return slot >= 0 && slot < kSlotCount; }
    void sendFramed(int slot, std::uint16_t mainId, std::uint16_t subId, const void* payload, int length);
    void stateChangedLocked(int slot, bool up);
    void retireLocked(int slot);
    void resetLocked(int slot);
    MsgBase* takeMsg();

    MsgCallback m_callback;
    std::atomic<bool> m_closeByRequest[kSlotCount];
    Socket* m_Sockets[kSlotCount] = {};
    // Serial of the socket whose reports count for the slot; 0 when none does. A slot keeps the
    // serial of a socket closed by disconnect until its last report arrives.
    std::uint64_t m_current[kSlotCount] = {};
    // Guards the flags and the current serials against a report racing a startConnect.
    std::mutex m_slotMutex;
    mutable std::mutex m_queueMutex;
    engine::Ref* m_target = nullptr;
    std::deque<MsgBase*> m_pMsgQueue;
    FrameWork m_lastFrameWork;
    std::chrono::milliseconds m_silenceLimit[kSlotCount];
    SendObserver m_sendObserver;
    std::atomic<int> m_reconnectCount{0};
    std::atomic<bool> m_bPause{false};

    ReconnectHook m_loginReconnect;
    std::string m_lastAddress[kSlotCount];
    int m_lastPort[kSlotCount] = {};
    std::uint8_t m_sendBuffer[kMaxFrameSize];
};
