/*
 * Runs up to three socket connections and turns what their workers report into messages for one
 * callback. Reports enter through onSocketState and onSocketMsg, are queued by pushMsg, and leave
 * in arrival order when update, driven by the scheduler, takes them and calls dispatch. Sends go
 * the other way, through sendFramed and its one shared buffer to sendMsg and the socket. Methods
 * ending in Locked expect the caller to hold m_slotMutex. Where both mutexes are needed,
 * m_slotMutex is taken first and m_queueMutex inside it; update holds neither while the callback
 * runs, so a handler may call startConnect or disconnect.
 */
#include "core/NetworkManager.h"

#include "core/PromptLayer.h"
#include "core/Socket.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <new>

namespace {

constexpr const char* kTag = "NetworkManager";

NetworkManager* s_instance = nullptr;
std::string s_lastPrompt;

} // namespace

void showNetworkPrompt(const std::string& text)
{
    s_lastPrompt = text;
    ZTInfo(kTag, "prompt: %s", text.c_str());
    PromptLayer::createObject(text);
}

const std::string& lastNetworkPrompt()
{
    return s_lastPrompt;
}

NetworkManager* NetworkManager::getInstance()
{
    // The first call also registers update with the scheduler; queued messages are delivered only
    // through that.
    if (s_instance == nullptr) {
        // A peer that goes away must fail our write, not end the process.
        std::signal(SIGPIPE, SIG_IGN);
        s_instance = new NetworkManager();
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(
            s_instance, 0, false, [](float dt) { s_instance->update(dt); });
    }
    return s_instance;
}

NetworkManager::NetworkManager()
{
    // The flag arrays and m_silenceLimit have no initialisers in the class, so each slot is set
    // here. Slot 2 takes the game limit of 30 seconds.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        m_bConnect[slot].store(false);
        m_bConnecting[slot].store(false);
        m_bConnected[slot].store(false);
        m_closeByRequest[slot].store(false);
        m_silenceLimit[slot] = std::chrono::seconds(slot == kLoginSlot ? kLoginSilenceSeconds : kGameSilenceSeconds);
    }
    std::memset(m_sendBuffer, 0, sizeof m_sendBuffer);
    // Until the main controller installs its own: reopen the login slot where it was last opened.
    m_loginReconnect = [this] {
        // The address stays empty until slot 0 has been opened once, and then there is nothing to
        // reopen.
        if (!m_lastAddress[0].empty()) {
            startConnect(m_target, m_callback, 0, m_lastAddress[0], m_lastPort[0]);
        }
    };
}

void NetworkManager::setLoginReconnect(ReconnectHook hook)
{
    m_loginReconnect = std::move(hook);
}

Socket* NetworkManager::getSocket(int slot) const
{
    return validSlot(slot) ? m_Sockets[slot] : nullptr;
}

int NetworkManager::startConnect(engine::Ref* target, MsgCallback callback, int slot, const std::string& ip, int port)
{
    if (!validSlot(slot)) {
        ZTErr(kTag, "startConnect, invalid flag=%d", slot);
        return 0;
    }
    // Held until the return, so a report from the new worker waits until the slot is completely
    // set up, or completely undone if the start fails.
    std::lock_guard<std::mutex> lock(m_slotMutex);
    ZTInfo(kTag, "NetworkManager::startConnect flag=%d, m_bConnect=%d, m_bConnecting=%d", slot,
           static_cast<int>(m_bConnect[slot].load()), static_cast<int>(m_bConnecting[slot].load()));
    if (m_bConnect[slot].load() || m_bConnecting[slot].load()) {
        // A connect under way or a live link is kept: replacing it would lose it for nothing.
        ZTInfo(kTag, "NetworkManager::startConnect already start connect");
        return 0;
    }
    // What is left here is a socket whose connection has already ended. m_Sockets owns one
    // reference to it, given up here after the stop.
    if (m_Sockets[slot] != nullptr) {
        m_Sockets[slot]->stop();
        m_Sockets[slot]->release();
        m_Sockets[slot] = nullptr;
    }

    // One target and one callback serve all slots, so opening a second slot redirects the messages
    // of the first as well. No reference is taken on the target: it must live as long as messages
    // can reach it.
    m_target = target;
    m_callback = std::move(callback);
    m_bConnecting[slot].store(true);
    // A close requested earlier concerned the previous connection, not this one.
    m_closeByRequest[slot].store(false);

    auto* socket = new (std::nothrow) Socket(
        this, slot,
        [this](Socket* reporter, int s, bool up) { onSocketState(reporter, s, up); },
        [this](Socket* reporter, int s, const std::uint8_t* frame, int length) { onSocketMsg(reporter, s, frame, length); });
    if (socket == nullptr) {
        resetLocked(slot);
        return 0;
    }
    m_Sockets[slot] = socket;
    // From here on only this socket's reports count; those of an earlier socket on the slot no
    // longer match.
    m_current[slot] = socket->serial();
    m_lastAddress[slot] = ip;
    m_lastPort[slot] = port;
    socket->setAddr(ip, static_cast<std::uint16_t>(port));
    socket->setSilenceLimit(m_silenceLimit[slot]);
    // Queued before the worker starts, so that CONNECTING always precedes the worker's CONNECTED
    // or CONNECT_FAILED in the queue.
    pushMsg(new (std::nothrow) NetworkStateMsg(slot, NET_STATE_CONNECTING));
    if (socket->start() == 1) {
        return 1;
    }
    // The announced attempt still gets its outcome.
    resetLocked(slot);
    // With no current serial, nothing this socket might still report can add a second outcome.
    m_current[slot] = 0;
    pushMsg(new (std::nothrow) NetworkStateMsg(slot, NET_STATE_CONNECT_FAILED));
    return 0;
}

void NetworkManager::disconnect(int slot)
{
    if (!validSlot(slot)) {
        ZTErr(kTag, "disconnect, invalid flag=%d", slot);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_slotMutex);
        // The order matters: resetLocked also clears m_closeByRequest, so the request is recorded
        // after it. Clearing m_bConnecting makes the coming report CLOSED, not CONNECT_FAILED,
        // even when the connect was still under way. If startConnect runs before that report
        // arrives, the serial changes and no CLOSED message follows.
        resetLocked(slot);
        m_closeByRequest[slot].store(true);
        if (m_Sockets[slot] != nullptr) {
            // The serial stays current, so the worker's coming report is the closing one.
            m_Sockets[slot]->stop();
            m_Sockets[slot]->release();
            m_Sockets[slot] = nullptr;
            ZTInfo(kTag, "m_Sockets,close");
        }
    }
    ZTInfo(kTag, "断开连接 disconnect flag = %d", slot);
}

void NetworkManager::setSilenceLimit(int slot, std::chrono::milliseconds limit)
{
    if (validSlot(slot)) {
        m_silenceLimit[slot] = limit;
    }
}

// Leaves the flags alone, so that stateChangedLocked sees a live link without a close request and
// reports LOST. After disconnect the socket pointer is null and this does nothing.
void NetworkManager::dropLink(int slot)
{
    if (!validSlot(slot)) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_slotMutex);
    if (m_Sockets[slot] != nullptr && m_current[slot] == m_Sockets[slot]->serial()) {
        ZTInfo(kTag, "NetworkManager::dropLink flag=%d", slot);
        // The worker wakes from its read and reports the loss itself.
        m_Sockets[slot]->stop();
    }
}

void NetworkManager::reset(int slot)
{
    if (!validSlot(slot)) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_slotMutex);
    resetLocked(slot);
}

// Touches the flags only; the socket and m_current stay. A connect that succeeds after this is
// ignored by stateChangedLocked, because m_bConnecting is no longer set.
void NetworkManager::resetLocked(int slot)
{
    m_bConnect[slot].store(false);
    m_bConnecting[slot].store(false);
    m_bConnected[slot].store(false);
    m_closeByRequest[slot].store(false);
}

// Sends only on a slot whose logical connection is up. Otherwise the message is dropped, not kept
// for later: slot 1 is reported down, slot 0 tries to reconnect, and slot 2 does nothing more.
void NetworkManager::sendData(int slot, std::uint16_t mainId, std::uint16_t subId, const void* payload, int length)
{
    if (!validSlot(slot)) {
        ZTErr(kTag, "NetworkManager::sendData, invalid flag=%d", slot);
        return;
    }
    ZTInfo(kTag, "NetworkManager::sendData--m_bConnected[%d]=%d", slot, static_cast<int>(m_bConnected[slot].load()));
    if (length < 0 || length > kMaxPayloadSize || (length > 0 && payload == nullptr)) {
        ZTErr(kTag, "NetworkManager::sendData, payload refused len=%d mainID=%d subID=%d", length, mainId, subId);
        return;
    }
    if (m_bConnected[slot].load()) {
        sendFramed(slot, mainId, subId, payload, length);
        ZTInfo(kTag, "发送消息 flag = %d mainID=%d subID=%d", slot, mainId, subId);
        return;
    }
    if (slot == 1) {
        // The main controller sees this exactly as a real loss.
        onStateChanged(1, false);
    } else if (slot == 0) {
        // fetch_add returns the old count, so the first failed send is attempt 1. Attempts 1 to 10
        // call the hook; the eleventh and later ones only show the prompt, until a successful
        // connect on any slot sets the count back to 0.
        const int attempts = m_reconnectCount.fetch_add(1) + 1;
        if (attempts > kMaxReconnects) {
            showNetworkPrompt("登录服务器连接已断开,请检查网络设置");
            return;
        }
        showNetworkPrompt("登录服务器连接断开,重连中...");
        if (m_loginReconnect) {
            m_loginReconnect();
        }
    }
}

// Skips the m_bConnected test because that flag is set only after verification has been sent. The
// link itself must still be up: sendMsg checks m_bConnect.
void NetworkManager::sendVerifyData(int slot, std::uint16_t mainId, std::uint16_t subId, const void* payload, int length)
{
    if (!validSlot(slot)) {
        ZTErr(kTag, "NetworkManager::sendVerifyData, invalid flag=%d", slot);
        return;
    }
    if (length < 0 || length > kMaxPayloadSize || (length > 0 && payload == nullptr)) {
        ZTErr(kTag, "NetworkManager::sendVerifyData, payload refused len=%d", length);
        return;
    }
    sendFramed(slot, mainId, subId, payload, length);
    ZTInfo(kTag, "发送验证消息 flag = %d mainID=%d subID=%d", slot, mainId, subId);
}

void NetworkManager::sendFramed(int slot, std::uint16_t mainId, std::uint16_t subId, const void* payload, int length)
{
    // One buffer serves all sends, so only one thread at a time may send. Clearing it removes the
    // previous frame, including the four bytes ahead of the ids that are not written here. The
    // length is not checked again: both callers have already limited it to kMaxPayloadSize.
    std::memset(m_sendBuffer, 0, sizeof m_sendBuffer);
    frameWriteU16(m_sendBuffer + 4, mainId);
    frameWriteU16(m_sendBuffer + 6, subId);
    if (length > 0) {
        std::memcpy(m_sendBuffer + kFrameHeaderSize, payload, static_cast<size_t>(length));
    }
    sendMsg(slot, m_sendBuffer, length + kFrameHeaderSize);
    if (m_sendObserver) {
        m_sendObserver(slot, mainId, subId);
    }
}

void NetworkManager::sendMsg(int slot, std::uint8_t* frame, int length)
{
    if (Common_MappedBuffer(frame, length) != 1) {
        ZTErr(kTag, "NetworkManager::sendMsg, bad frame len=%d", length);
        return;
    }
    if (validSlot(slot) && m_bConnect[slot].load() && m_Sockets[slot] != nullptr) {
        m_Sockets[slot]->sendBuf(frame, length);
    }
}

void NetworkManager::onSocketState(Socket* reporter, int slot, bool up)
{
    if (!validSlot(slot)) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_slotMutex);
    // A serial identifies one connection: once socket 8 has replaced socket 7 on the slot, a late
    // loss report from 7 fails this test and cannot take down 8.
    if (reporter == nullptr || m_current[slot] == 0 || reporter->serial() != m_current[slot]) {
        ZTInfo(kTag, "NetworkManager::onSocketState, stale report dropped flag=%d, state=%d", slot, static_cast<int>(up));
        return;
    }
    stateChangedLocked(slot, up);
}

void NetworkManager::onStateChanged(int slot, bool up)
{
    if (!validSlot(slot)) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_slotMutex);
    stateChangedLocked(slot, up);
}

// Classifies a change by the flags as they stood before it, then updates them and queues at most
// one state message. A loss during connecting is CONNECT_FAILED, a loss after disconnect is
// CLOSED, and any other is LOST.
void NetworkManager::stateChangedLocked(int slot, bool up)
{
    ZTInfo(kTag, " flag=%d, state=%d, m_bConnect=%d, m_bConnecting=%d", slot, static_cast<int>(up),
           static_cast<int>(m_bConnect[slot].load()), static_cast<int>(m_bConnecting[slot].load()));
    if (up) {
        m_reconnectCount.store(0);
        // A connect counts only while one is awaited. After reset the flag is clear, and the
        // report queues nothing.
        if (!m_bConnecting[slot].load()) {
            ZTErr(kTag, " ERROR, connected but m_bConnecting false");
            return;
        }
        // Only the transport is up now; m_bConnected stays as it is until the main controller has
        // sent its verification.
        m_bConnect[slot].store(true);
        m_bConnecting[slot].store(false);
        pushMsg(new (std::nothrow) NetworkStateMsg(slot, NET_STATE_CONNECTED));
        return;
    }

    m_bConnect[slot].store(false);
    m_bConnected[slot].store(false);
    NET_STATE_TYPE state = NET_STATE_LOST;
    // Tested before m_closeByRequest and before m_bConnecting is cleared below, since that flag
    // alone tells a failed attempt from a lost link.
    if (m_bConnecting[slot].load()) {
        state = NET_STATE_CONNECT_FAILED;
    } else if (m_closeByRequest[slot].load()) {
        ZTInfo(kTag, " 主动断开连接");
        state = NET_STATE_CLOSED;
        m_closeByRequest[slot].store(false);
    } else {
        ZTInfo(kTag, " 被动断开连接");
    }
    m_bConnecting[slot].store(false);
    // One report per connection: whatever else its socket says afterwards is stale.
    retireLocked(slot);
    pushMsg(new (std::nothrow) NetworkStateMsg(slot, state));
}

// Stops the current socket and ends its right to report. The object stays in m_Sockets, because
// the call may come from its own worker; startConnect or disconnect releases it later.
void NetworkManager::retireLocked(int slot)
{
    Socket* socket = m_Sockets[slot];
    if (socket != nullptr && socket->serial() == m_current[slot]) {
        socket->stop();
    }
    m_current[slot] = 0;
}

void NetworkManager::onSocketMsg(Socket* reporter, int slot, const std::uint8_t* frame, int length)
{
    if (!validSlot(slot)) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_slotMutex);
        if (reporter == nullptr || m_current[slot] == 0 || reporter->serial() != m_current[slot]) {
            return;
        }
    }
    // Called with m_slotMutex already released, so copying the payload does not hold up connects
    // and closes.
    onMsg(slot, frame, length);
}

void NetworkManager::onMsg(int slot, const std::uint8_t* frame, int length)
{
    ZTInfo(kTag, "NetworkManager::onMsg, flag=%d, len = %d", slot, length);
    if (frame == nullptr || length < kFrameHeaderSize) {
        return;
    }
    const std::uint16_t mainId = frameReadU16(frame + 4);
    const std::uint16_t subId = frameReadU16(frame + 6);
    if (mainId == MDM_KN_COMMAND && subId == KERNEL_KEEP_ALIVE) {
        return;
    }
    // The header's own size, bounded by what the caller holds.
    const int size = std::min<int>(frameReadU16(frame + 2), length);
    // A header that states 200 bytes while 120 are held gives 120. A stated size smaller than the
    // header itself would make the payload length negative, so the frame is dropped.
    if (size < kFrameHeaderSize) {
        return;
    }
    auto* msg = new (std::nothrow) NetworkMsg(slot);
    if (msg == nullptr) {
        return;
    }
    msg->setMainId(mainId);
    msg->setSubId(subId);
    msg->setBuffer(frame + kFrameHeaderSize, static_cast<std::uint16_t>(size - kFrameHeaderSize));
    pushMsg(msg);
}

// Takes over the caller's reference, which update releases after dispatch. Null is accepted, so a
// message that could not be allocated is simply not queued.
void NetworkManager::pushMsg(MsgBase* msg)
{
    if (msg == nullptr) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_pMsgQueue.push_back(msg);
}

size_t NetworkManager::queuedCount() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_pMsgQueue.size();
}

MsgBase* NetworkManager::takeMsg()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (m_pMsgQueue.empty()) {
        return nullptr;
    }
    MsgBase* msg = m_pMsgQueue.front();
    m_pMsgQueue.pop_front();
    return msg;
}

// Runs once per frame: flushes pending sends, then delivers queued messages within the limits. The
// pause flag is read before each message, so a handler that pauses stops the loop after its own
// message, and the rest stays queued.
void NetworkManager::update(float /*dt*/)
{
    // Sends the kernel could not take at once go out now; a stalled link is reported down here.
    for (Socket* socket : m_Sockets) {
        if (socket != nullptr) {
            socket->flushPending();
        }
    }
    const auto began = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double>(kDispatchBudgetSeconds);
    m_lastFrameWork = FrameWork{};
    while (!m_bPause.load()) {
        // With 100 quick messages, 64 go out now and 36 wait. With handlers of 1 ms each the 8 ms
        // budget is spent after about 8, yet 16 are still delivered.
        const int done = m_lastFrameWork.dispatched;
        if (done >= kMaxDispatchPerFrame ||
            (done >= kMinDispatchPerFrame && std::chrono::steady_clock::now() - began >= budget)) {
            // The rest waits for the next frames: a burst must not hold up this one.
            break;
        }
        MsgBase* msg = takeMsg();
        if (msg == nullptr) {
            break;
        }
        if (msg->getType() == MsgBase::TYPE_DATA) {
            const int slot = msg->getSlot();
            // m_bConnect falls as soon as a loss is reported, while frames received earlier may
            // still be queued ahead of the state message. Such a frame is released undelivered and
            // ends this frame's loop. Slot 0 frames, and slot 1 frames with main id 1, are
            // delivered even with the link down.
            const bool linkUp = validSlot(slot) && m_bConnect[slot].load();
            const bool loginSlot = slot == 0;
            const bool gameLogin = slot == 1 && static_cast<NetworkMsg*>(msg)->getMainId() == 1;
            if (!linkUp && !loginSlot && !gameLogin) {
                msg->release();
                break;
            }
        }
        dispatch(msg);
        ++m_lastFrameWork.dispatched;
        // A handler that needs the message later holds its own reference.
        msg->release();
    }
    m_lastFrameWork.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    m_lastFrameWork.leftQueued = queuedCount();
}

// Only borrows the message: update keeps the reference and releases it, also when no receiver is
// set.
void NetworkManager::dispatch(MsgBase* msg)
{
    ZTInfo(kTag, "NetworkManager::dispatch");
    if (m_target != nullptr && m_callback) {
        // The receiver may reconnect from inside, which replaces m_callback while it runs.
        const MsgCallback callback = m_callback;
        callback(m_target, msg);
    }
}
