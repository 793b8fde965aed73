/*
 * Runs one TCP link for a network slot. start launches a detached worker thread that resolves the
 * address, connects and reads frames until the link ends, reporting the link's state and each
 * accepted frame through two callbacks. Sending happens on the caller's thread: sendBuf writes
 * what the kernel takes at once and queues the rest, which flushPending must be called to write.
 * m_mutex guards the address, the queue and the closing of the descriptor, while m_running tells
 * the worker to end. setAddr belongs before start, and a reference held by the worker keeps the
 * object alive while it runs.
 */
#include "core/Socket.h"

#include "core/Common.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "engine/base/Clock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>

namespace {

constexpr const char* kTag = "Socket";
// A stop during a connect is noticed within one slice.
constexpr int kConnectPollSliceMs = 50;

std::atomic<int> g_liveWorkers{0};
// These limits are shared by all Socket objects. The connect limit is read once per attempt, the
// frame limit before each wait, so only the latter affects a link that is already up.
std::atomic<long long> g_connectTimeoutMs{10000};
std::atomic<long long> g_incompleteFrameMs{10000};
std::atomic<std::uint64_t> g_nextSerial{1};

std::mutex g_resolverMutex;
Socket::Resolver g_resolver;

// The resolver is copied under the lock and called outside it, so a slow lookup does not block
// setResolver. With none installed, the lookup goes to Util.
std::string resolve(const std::string& host)
{
    Socket::Resolver resolver;
    {
        std::lock_guard<std::mutex> lock(g_resolverMutex);
        resolver = g_resolver;
    }
    return resolver ? resolver(host) : Util::getIpByHostName(host);
}

// Carries a private copy of the address to the worker, so a later setAddr or stop cannot change it
// under a connect in progress. Once the thread exists, workerMain owns and deletes it.
struct WorkerStart {
    Socket* socket;
    std::string ip;
    std::uint16_t port;
};

} // namespace

// Creates no descriptor and no thread. Serials start at 1 and each object takes the next one,
// which tells apart successive sockets of the same slot.
Socket::Socket(NetworkManager* owner, int slot, StateCallback stateCallback, MessageCallback messageCallback)
    : m_owner(owner)
    , m_slot(slot)
    , m_stateCallback(std::move(stateCallback))
    , m_messageCallback(std::move(messageCallback))
    , m_serial(g_nextSerial.fetch_add(1))
{
}

Socket::~Socket()
{
    const int fd = m_fd.exchange(-1);
    if (fd >= 0) {
        ::close(fd);
    }
}

int Socket::liveWorkers()
{
    return g_liveWorkers.load();
}

void Socket::setConnectTimeout(std::chrono::milliseconds timeout)
{
    g_connectTimeoutMs.store(timeout.count());
}

void Socket::setIncompleteFrameLimit(std::chrono::milliseconds limit)
{
    g_incompleteFrameMs.store(limit.count());
}

void Socket::setResolver(Resolver resolver)
{
    std::lock_guard<std::mutex> lock(g_resolverMutex);
    g_resolver = std::move(resolver);
}

void Socket::setAddr(const std::string& ip, std::uint16_t port)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_ip = ip;
    m_port = port;
}

// Returns 1 only if a worker was created. A 0 means either that the socket was already running or
// that memory or the thread could not be had; in the latter cases m_running is cleared again so
// that start can be retried.
int Socket::start()
{
    if (m_running.exchange(true)) {
        return 0;
    }
    auto* args = new (std::nothrow) WorkerStart{this, {}, 0};
    if (args == nullptr) {
        m_running.store(false);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        args->ip = m_ip;
        args->port = m_port;
    }
    // The worker's own reference: the owner may forget this object while the worker still runs.
    retain();
    // Counted before the thread exists, since a quick worker could otherwise lower the count
    // before it was raised.
    g_liveWorkers.fetch_add(1);

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int rc = pthread_create(&thread, &attr, &Socket::workerMain, args);
    pthread_attr_destroy(&attr);
    // No worker took over, so everything handed to it is undone here. release comes last because
    // it may drop the final reference.
    if (rc != 0) {
        ZTErr(kTag, "Socket::start, thread error=%d", rc);
        delete args;
        g_liveWorkers.fetch_sub(1);
        m_running.store(false);
        release();
        return 0;
    }
    return 1;
}

void* Socket::workerMain(void* raw)
{
    auto* args = static_cast<WorkerStart*>(raw);
    Socket* self = args->socket;
    // Linux limits a thread name to 16 bytes including the terminating zero; snprintf cuts a
    // longer one to fit.
    char name[16];
    std::snprintf(name, sizeof name, "net-slot%d", self->m_slot);
    pthread_setname_np(pthread_self(), name);

    self->run(args->ip, args->port);
    delete args;
    // Dropping the worker's reference may destroy the object; nothing of it is used after this.
    self->release();
    // Lowered only after the release, so a worker no longer counted has already let go of its
    // Socket.
    g_liveWorkers.fetch_sub(1);
    return nullptr;
}

// Asks the worker to end but does not wait for it. The shutdown wakes a worker blocked in poll;
// closing is left to finish on the worker's thread, so the descriptor stays valid while it is in
// use there. The address is cleared, so a new start needs setAddr first.
void Socket::stop()
{
    // Cleared before the lock is taken. connectSocket checks the flag under the same lock when it
    // publishes its descriptor, so either it sees the stop or the stop sees the descriptor.
    m_running.store(false);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int fd = m_fd.load();
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
    }
    m_ip.clear();
    m_port = 0;
}

// The descriptor is swapped for -1 and closed under the lock. A sender holding the lock finishes
// its write first, and a later one finds -1 instead of a number the system may have given to
// another file.
void Socket::finish()
{
    m_running.store(false);
    std::lock_guard<std::mutex> lock(m_mutex);
    const int fd = m_fd.exchange(-1);
    if (fd >= 0) {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }
}

// Call this without m_mutex held: the callback may come back into this object and would block on
// it. It can run on the worker or on a sender's thread, and one link may report down more than
// once, from failSend and again at the end of run.
void Socket::reportDown()
{
    if (m_stateCallback) {
        m_stateCallback(this, m_slot, false);
    }
}

void Socket::run(const std::string& ip, std::uint16_t port)
{
    // A failed connect is reported the same way as a lost link, after finish has closed the
    // descriptor.
    if (!connectSocket(ip, port)) {
        finish();
        reportDown();
        return;
    }
    if (m_stateCallback) {
        m_stateCallback(this, m_slot, true);
    }

    FrameReader* reader = new (std::nothrow) FrameReader();
    while (reader != nullptr && m_running.load()) {
        const bool header = reader->readingHeader();
        const int n = reader->wanted();
        // The last argument marks the first bytes of a new frame, from which receive starts the
        // frame clock; a body read continues on the header's clock.
        if (!receive(reader->writePointer(), n, header && n == kFrameHeaderSize)) {
            if (m_running.load()) {
                ZTErr(kTag, header ? "ERROR: receive header fail!" : "ERROR: receive body fail!");
            }
            break;
        }
        const FrameReader::Result result = reader->commit(n);
        if (header && result != FrameReader::Result::BadSize) {
            ZTInfo(kTag, "应该收到数据内容长度 bufLen = %d", reader->declaredSize() - kFrameHeaderSize);
        }
        // With an impossible size the start of the next frame is unknown, so the link ends. A
        // Rejected frame has been read whole, so it is logged and reading goes on.
        if (result == FrameReader::Result::BadSize) {
            ZTErr(kTag, "Socket::run, frame size %d out of range", reader->declaredSize());
            break;
        }
        if (result == FrameReader::Result::Rejected) {
            ZTErr(kTag, "数据解密错误");
        } else if (result == FrameReader::Result::Frame && m_messageCallback) {
            // Runs on the worker thread, and no further bytes are read until it returns. The frame
            // pointer comes from the reader, which is deleted when run ends, so a callback that
            // keeps the data must copy it.
            m_messageCallback(this, m_slot, reader->frame(), reader->frameSize());
        }
    }
    delete reader;
    finish();
    reportDown();
}

bool Socket::connectSocket(const std::string& host, std::uint16_t port)
{
    const std::string ip = resolve(host);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ZTInfo(kTag, "createSocket ()   m_Socket=%d", fd);
    if (fd < 0) {
        ZTErr(kTag, "Socket::createSocket, Create error=[%d]", errno);
        return false;
    }
    {
        // From the store on, failure paths simply return false and finish closes the descriptor;
        // before it, this method has to close it itself.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_running.load()) {
            ::close(fd);
            return false;
        }
        m_fd.store(fd);
    }

    const int one = 1;
    if (::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) {
        ZTErr(kTag, "setsockopt()   error=%d", errno);
    }

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    // Accepts only a dotted IPv4 address, so an empty or otherwise unusable lookup result ends the
    // attempt here.
    if (::inet_pton(AF_INET, ip.c_str(), &addr.sin_addr) != 1) {
        ZTErr(kTag, "Socket::connectSocket, ERROR: connect error just return");
        return false;
    }

    // Non-blocking connect, so that an unanswered connect ends after the time-out instead of the
    // system's much longer one, and a stop is noticed while waiting.
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        if (errno != EINPROGRESS) {
            ZTErr(kTag, "Socket::connectSocket, ERROR: connect error just return");
            return false;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_connectTimeoutMs.load());
        for (;;) {
            if (!m_running.load()) {
                return false;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0) {
                ZTErr(kTag, "Socket::connectSocket, connect time out!");
                return false;
            }
            pollfd p{fd, POLLOUT, 0};
            // Waits for the rest of the time-out or one slice, whichever is shorter: with 10,000
            // ms left it waits 50, with 30 ms left it waits 30.
            const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kConnectPollSliceMs)));
            if (ready < 0 && errno != EINTR) {
                ZTErr(kTag, "Socket::connectSocket, ERROR: connect error just return");
                return false;
            }
            if (ready > 0) {
                int error = 0;
                socklen_t length = sizeof error;
                // poll also reports a failed connect as ready, so only SO_ERROR tells success from
                // refusal.
                if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
                    ZTErr(kTag, "Socket::connectSocket, ERROR: connect error just return");
                    return false;
                }
                break;
            }
        }
    }
    if (!m_running.load()) {
        return false;
    }
    ::fcntl(fd, F_SETFL, flags);
    return true;
}

// Reads exactly n bytes or returns false; a partial read is never handed on. False covers a time
// limit, a socket error and a link closed by the peer or shut down by stop.
bool Socket::receive(std::uint8_t* buffer, int n, bool frameStart)
{
    using clock = std::chrono::steady_clock;
    const int fd = m_fd.load();
    int got = 0;
    auto lastArrival = clock::now();
    // The rest of a frame whose header is in keeps the time its first byte came.
    while (got < n) {
        // Wait no longer than the nearer of the two limits: silence since the last byte, and a
        // frame that has begun but not ended.
        const auto now = clock::now();
        // Here -1 means no limit, and poll then waits until something happens. Otherwise the
        // shorter wait counts: 3,000 ms of allowed silence against 6,000 ms left for the frame
        // gives 3,000.
        long long waitMs = -1;
        const long long silence = m_silenceLimitMs.load();
        if (silence > 0) {
            waitMs = silence - std::chrono::duration_cast<std::chrono::milliseconds>(now - lastArrival).count();
        }
        const bool inFrame = !frameStart || got > 0;
        if (inFrame) {
            const long long left = g_incompleteFrameMs.load() -
                                   std::chrono::duration_cast<std::chrono::milliseconds>(now - m_frameBegan).count();
            waitMs = waitMs < 0 ? left : std::min(waitMs, left);
        }
        if (waitMs != -1 && waitMs <= 0) {
            ZTErr(kTag, "Socket::receive, %s, line=%d", inFrame ? "frame incomplete too long" : "link silent too long",
                  __LINE__);
            return false;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, waitMs < 0 ? -1 : static_cast<int>(std::min<long long>(waitMs, 1 << 30)));
        if (ready == 0) {
            continue;
        }
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            ZTErr(kTag, "Socket::receive, ERROR poll error=%d, line=%d ", errno, __LINE__);
            return false;
        }
        // MSG_DONTWAIT keeps the wait inside poll, where the limits apply, should the socket be
        // reported ready with nothing to read.
        const ssize_t r = ::recv(fd, buffer + got, static_cast<size_t>(n - got), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            if (got == 0 && frameStart) {
                m_frameBegan = clock::now();
            }
            got += static_cast<int>(r);
            lastArrival = clock::now();
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            continue;
        }
        ZTErr(kTag, "Socket::receive, ERROR RecV recvLen=%d, line=%d ", static_cast<int>(r), __LINE__);
        return false;
    }
    return true;
}

// Returns length once the frame is accepted, which may mean queued rather than sent, 0 for an
// empty frame and -1 when the link is down. If the kernel takes 600 of 1,000 bytes, the other 400
// go to m_pending and the result is still 1,000.
int Socket::sendBuf(const std::uint8_t* frame, int length)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const int fd = m_fd.load();
    if (fd == -1) {
        lock.unlock();
        ZTErr(kTag, "Socket::send, ERROR: sockt invalid line=%d", __LINE__);
        reportDown();
        return -1;
    }
    if (length <= 0) {
        return 0;
    }
    const auto bytes = static_cast<std::size_t>(length);
    std::size_t written = 0;
    // Frames keep their order: nothing is written past bytes still waiting.
    if (m_pending.empty()) {
        if (!writeLocked(fd, frame, bytes, written)) {
            return failSend(lock, fd, "Socket::send, ERROR: Send error");
        }
        if (written == bytes) {
            return length;
        }
        m_pendingSince = engine::clock::now();
    }
    // Ends the link rather than dropping the frame, because part of it may already be out and the
    // peer could not find the next frame's start.
    if (m_pending.size() + (bytes - written) > kMaxPendingBytes) {
        return failSend(lock, fd, "Socket::send, ERROR: send buffer full");
    }
    m_pending.insert(m_pending.end(), frame + written, frame + bytes);
    return length;
}

// Has to be called repeatedly while bytes wait, since sendBuf does not write past a filled queue.
// Returns false only when it has ended the link.
bool Socket::flushPending()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_pending.empty()) {
        return true;
    }
    const int fd = m_fd.load();
    if (fd == -1) {
        // The worker has closed the link and reports it; what waited goes with it.
        m_pending.clear();
        return true;
    }
    std::size_t written = 0;
    if (!writeLocked(fd, m_pending.data(), m_pending.size(), written)) {
        failSend(lock, fd, "Socket::send, ERROR: Send error");
        return false;
    }
    const double now = engine::clock::now();
    if (written > 0) {
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(written));
        // Any progress restarts the clock, so the time-out measures a complete standstill and not
        // the total age of the queue.
        m_pendingSince = now;
        return true;
    }
    if (now - m_pendingSince >= kSendTimeoutSeconds) {
        failSend(lock, fd, "Socket::send, ERROR: send time out");
        return false;
    }
    return true;
}

std::size_t Socket::pendingBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

// The caller must hold m_mutex. True with written below length means the kernel's buffer is full
// and the rest must wait; false means the link failed.
bool Socket::writeLocked(int fd, const std::uint8_t* bytes, std::size_t length, std::size_t& written)
{
    written = 0;
    while (written < length) {
        const ssize_t r = ::send(fd, bytes + written, length - written, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r > 0) {
            written += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return true;
        }
        return false;
    }
    return true;
}

// Expects the lock held and gives it back released, as reportDown needs. The descriptor is only
// shut down; the worker wakes from poll and closes it in finish. The -1 lets sendBuf return the
// result directly.
int Socket::failSend(std::unique_lock<std::mutex>& lock, int fd, const char* why)
{
    // The link is gone: wake the worker so it ends too.
    m_running.store(false);
    m_pending.clear();
    ::shutdown(fd, SHUT_RDWR);
    lock.unlock();
    ZTErr(kTag, "%s", why);
    reportDown();
    return -1;
}
