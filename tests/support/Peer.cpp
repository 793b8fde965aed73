/*
 * Runs a TCP peer on the loopback interface that speaks the client's frame protocol and can also
 * misbehave on purpose. One serving thread polls the listener and the connections, cuts incoming
 * bytes into frames, records them and calls the handler; test threads send, wait and inspect. The
 * mutex m_mutex guards the connection list, the records and the handler, while a write mutex per
 * connection guards its descriptor. Only the serving thread closes a connection's descriptor until
 * the destructor has joined it, and a pipe wakes it from poll when something changes.
 */
#include "support/Peer.h"

#include "core/Common.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

namespace testsupport {

struct Peer::Connection {
    int index = -1;
    int fd = -1;
    std::mutex writeMutex; // held while writing and while closing, so a send never hits a reused fd
    std::atomic<bool> closed{false};
    // Keeps a partly received frame between reads, so each connection needs its own; only the
    // serving thread touches it.
    FrameReader reader;
};

namespace {

int listenLoopback(int backlog, std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, which getsockname reads back below, so tests
    // running side by side don't collide.
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(fd);
        return -1;
    }
    port = ntohs(addr.sin_port);
    return fd;
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t length)
{
    std::size_t sent = 0;
    while (sent < length) {
        // MSG_NOSIGNAL turns a write to a connection the client has closed into an error return;
        // otherwise SIGPIPE would end the test process. A send may take only part of the bytes,
        // hence the loop.
        const ssize_t r = ::send(fd, bytes + sent, length - sent, MSG_NOSIGNAL);
        if (r > 0) {
            sent += static_cast<std::size_t>(r);
        } else if (r < 0 && errno == EINTR) {
            continue;
        } else {
            return false;
        }
    }
    return true;
}

// Lays out an unmapped frame: bytes 0 and 1 stay zero, then come the size at 2, the main command
// at 4 and the sub command at 6. The size counts the header too and has 16 bits, so header and
// payload together must not exceed 65535 bytes.
std::vector<std::uint8_t> plainFrame(std::uint16_t mainId, std::uint16_t subId, const void* payload, std::size_t length)
{
    std::vector<std::uint8_t> frame(kFrameHeaderSize + length, 0);
    frameWriteU16(frame.data() + 2, static_cast<std::uint16_t>(frame.size()));
    frameWriteU16(frame.data() + 4, mainId);
    frameWriteU16(frame.data() + 6, subId);
    if (length > 0) {
        std::memcpy(frame.data() + kFrameHeaderSize, payload, length);
    }
    return frame;
}

} // namespace

Peer::Peer()
    : Peer(Options{})
{
}

Peer::Peer(Options options)
    : m_options(options)
{
    m_listenFd = listenLoopback(options.accept ? 16 : 0, m_port);
    if (!options.accept && m_listenFd >= 0) {
        // Fill the accept queue: the kernel then drops further connection requests, and a
        // client's connect stays in progress until it gives up.
        for (int i = 0; i < 3; ++i) {
            // Non-blocking, because a connect that finds the queue full would otherwise hold up
            // the constructor.
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(m_port);
            ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            m_backlogFillers.push_back(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // poll skips negative descriptors, so without the pipe the peer still works and notices
        // changes when the poll times out.
        m_wakePipe[0] = m_wakePipe[1] = -1;
    }
    // Started last, since the thread reads the listener, the options and the pipe without a lock.
    m_thread = std::thread([this] { serve(); });
}

Peer::~Peer()
{
    // The flag must be set before the wake, and the join must come before any close, so that the
    // thread never polls a descriptor that is already closed.
    m_stopping.store(true);
    wake();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    for (const auto& connection : m_connections) {
        std::lock_guard<std::mutex> lock(connection->writeMutex);
        if (connection->fd >= 0) {
            ::close(connection->fd);
            connection->fd = -1;
        }
    }
    for (int fd : m_backlogFillers) {
        ::close(fd);
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
    }
    for (int fd : m_wakePipe) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void Peer::wake()
{
    if (m_wakePipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(m_wakePipe[1], &byte, 1);
    }
}

// Rebuilds the poll list on each pass: the wake pipe first, the listener second if the peer
// accepts, then the open connections. With a listener and two connections, firstConnection is 2
// and polled[1] belongs to fds[3]. The lock is released before poll, so senders are not held up
// while the thread waits.
void Peer::serve()
{
    while (!m_stopping.load()) {
        std::vector<pollfd> fds;
        std::vector<std::shared_ptr<Connection>> polled;
        fds.push_back({m_wakePipe[0], POLLIN, 0});
        if (m_options.accept && m_listenFd >= 0) {
            fds.push_back({m_listenFd, POLLIN, 0});
        }
        const std::size_t firstConnection = fds.size();
        // While stalled, connections are left out of the poll, so their bytes pile up in the
        // kernel's buffers and a client that keeps sending eventually finds its socket full. New
        // connections are still accepted.
        if (!m_stalled.load()) {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const auto& connection : m_connections) {
                if (!connection->closed.load()) {
                    fds.push_back({connection->fd, POLLIN, 0});
                    polled.push_back(connection);
                }
            }
        }
        const int ready = ::poll(fds.data(), fds.size(), 100);
        if (ready <= 0) {
            continue;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            char drain[64];
            // Empties the pipe, because a leftover byte would make the next poll return at once.
            // The read end is non-blocking, which ends the loop.
            while (::read(m_wakePipe[0], drain, sizeof drain) > 0) {
            }
        }
        if (firstConnection == 2 && (fds[1].revents & POLLIN) != 0) {
            acceptOne();
        }
        for (std::size_t i = 0; i < polled.size(); ++i) {
            // Hang-ups and errors count as well as data: recv in readFrom then reports the end.
            if (fds[firstConnection + i].revents != 0) {
                readFrom(polled[i]);
            }
        }
    }
}

void Peer::acceptOne()
{
    const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return;
    }
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The index equals the position in the list. Closed connections stay listed, so an index keeps
    // its meaning for the peer's whole life.
    connection->index = static_cast<int>(m_connections.size());
    m_connections.push_back(connection);
}

void Peer::readFrom(const std::shared_ptr<Connection>& connection)
{
    std::uint8_t buffer[4096];
    const ssize_t got = ::recv(connection->fd, buffer, sizeof buffer, 0);
    bool end = got <= 0 && !(got < 0 && (errno == EINTR || errno == EAGAIN));
    std::size_t at = 0;
    // One read can hold several frames or a piece of one. If feed takes 20 of 50 bytes and reports
    // a frame, the next pass hands it the other 30.
    while (!end && at < static_cast<std::size_t>(got > 0 ? got : 0)) {
        FrameReader::Result result;
        at += connection->reader.feed(buffer + at, static_cast<std::size_t>(got) - at, result);
        if (result == FrameReader::Result::Frame) {
            const std::uint8_t* frame = connection->reader.frame();
            PeerFrame record;
            record.connection = connection->index;
            record.kind = frame[0];
            record.size = frameReadU16(frame + 2);
            record.mainId = frameReadU16(frame + 4);
            record.subId = frameReadU16(frame + 6);
            record.payload.assign(frame + kFrameHeaderSize, frame + record.size);
            FrameHandler handler;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_received.push_back(record);
                // The handler is copied under the lock but called outside it, so it may call
                // received() or send(), which take the same mutex. It runs on the serving thread,
                // so nothing more is read until it returns.
                handler = m_handler;
            }
            if (handler) {
                handler(*this, record);
            }
        } else if (result == FrameReader::Result::Rejected) {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_rejected;
        } else if (result == FrameReader::Result::BadSize) {
            end = true;
        }
    }
    if (end) {
        std::lock_guard<std::mutex> lock(connection->writeMutex);
        if (connection->fd >= 0) {
            ::close(connection->fd);
            connection->fd = -1;
        }
        // Set after the descriptor is closed, so a test that sees isClosed() return true knows
        // that the close has happened.
        connection->closed.store(true);
    }
}

std::shared_ptr<Peer::Connection> Peer::find(int connection) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_connections.empty()) {
        return nullptr;
    }
    // A negative number means the latest connection, even if it is closed. With three connections,
    // -1 gives index 2, while 3 gives null.
    if (connection < 0) {
        return m_connections.back();
    }
    if (static_cast<std::size_t>(connection) >= m_connections.size()) {
        return nullptr;
    }
    return m_connections[static_cast<std::size_t>(connection)];
}

int Peer::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_connections.size());
}

bool Peer::isClosed(int connection) const
{
    const auto found = find(connection);
    return found != nullptr && found->closed.load();
}

std::vector<PeerFrame> Peer::received() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

int Peer::rejectedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rejected;
}

// Polls the condition every millisecond and checks it once more at the deadline, so a change
// during the last sleep still counts. Call it without holding m_mutex, which the conditions used
// here take themselves.
bool Peer::waitUntil(const std::function<bool()>& done, double timeoutSeconds) const
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return done();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Peer::waitForConnections(int count, double timeoutSeconds) const
{
    return waitUntil([&] { return connectionCount() >= count; }, timeoutSeconds);
}

bool Peer::waitForFrames(std::size_t count, double timeoutSeconds) const
{
    return waitUntil([&] { return received().size() >= count; }, timeoutSeconds);
}

bool Peer::waitForClosed(int connection, double timeoutSeconds) const
{
    return waitUntil([&] { return isClosed(connection); }, timeoutSeconds);
}

// Takes effect from the next recorded frame; a call already running goes on with its own copy. An
// empty handler turns the calls off.
void Peer::setFrameHandler(FrameHandler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = std::move(handler);
}

std::vector<std::uint8_t> Peer::sealFrame(std::uint16_t mainId, std::uint16_t subId, const void* payload, std::size_t length)
{
    std::vector<std::uint8_t> frame = plainFrame(mainId, subId, payload, length);
    Common_MappedBuffer(frame.data(), static_cast<int>(frame.size()));
    return frame;
}

bool Peer::sendRaw(const void* bytes, std::size_t length, int connection)
{
    const auto found = find(connection);
    if (found == nullptr) {
        return false;
    }
    // Held for the whole write, so frames sent by a test thread and by the handler can't
    // interleave on the wire. A true result means that the kernel took the bytes, not that the
    // client has read them.
    std::lock_guard<std::mutex> lock(found->writeMutex);
    return found->fd >= 0 && writeAll(found->fd, static_cast<const std::uint8_t*>(bytes), length);
}

bool Peer::send(std::uint16_t mainId, std::uint16_t subId, const void* payload, std::size_t length, int connection)
{
    const std::vector<std::uint8_t> frame = sealFrame(mainId, subId, payload, length);
    return sendRaw(frame.data(), frame.size(), connection);
}

bool Peer::sendKeepAlive(int connection)
{
    return send(MDM_KN_COMMAND, KERNEL_KEEP_ALIVE, nullptr, 0, connection);
}

bool Peer::sendWithWrongCheck(std::uint16_t mainId, std::uint16_t subId, const void* payload, std::size_t length,
                              int connection)
{
    std::vector<std::uint8_t> frame = sealFrame(mainId, subId, payload, length);
    // Byte 1 is changed after sealing. Adding one always gives a different value, as 255 wraps to
    // 0.
    frame[1] = static_cast<std::uint8_t>(frame[1] + 1);
    return sendRaw(frame.data(), frame.size(), connection);
}

bool Peer::sendUnmapped(std::uint16_t mainId, std::uint16_t subId, const void* payload, std::size_t length,
                        std::uint8_t check, int connection)
{
    std::vector<std::uint8_t> frame = plainFrame(mainId, subId, payload, length);
    frame[0] = 0;
    frame[1] = check;
    return sendRaw(frame.data(), frame.size(), connection);
}

// Sends a header alone, unmapped and with no body, so the declared size can be any value,
// including one no real frame could have.
bool Peer::sendHeaderDeclaring(std::uint16_t size, int connection)
{
    std::uint8_t header[kFrameHeaderSize] = {kFrameKindMapped, 0, 0, 0, 0, 0, 0, 0};
    frameWriteU16(header + 2, size);
    return sendRaw(header, sizeof header, connection);
}

bool Peer::closeMidHeader(int connection)
{
    const std::uint8_t part[3] = {kFrameKindMapped, 0, 20};
    const bool sent = sendRaw(part, sizeof part, connection);
    close(connection);
    return sent;
}

bool Peer::closeMidBody(int connection)
{
    std::vector<std::uint8_t> frame = sealFrame(1, 1, std::vector<std::uint8_t>(100, 7).data(), 100);
    // The header announces a payload of 100 bytes but only 10 follow, so the client is left 90
    // short when the connection ends.
    const bool sent = sendRaw(frame.data(), kFrameHeaderSize + 10, connection);
    close(connection);
    return sent;
}

// The shutdown makes poll report the connection, and readFrom then closes it. While the peer is
// stalled the connection isn't polled, so isClosed() stays false until the stall is lifted.
void Peer::close(int connection)
{
    const auto found = find(connection);
    if (found == nullptr) {
        return;
    }
    {
        // Shut down only: the serving thread closes the descriptor when it sees the end.
        std::lock_guard<std::mutex> lock(found->writeMutex);
        if (found->fd >= 0) {
            ::shutdown(found->fd, SHUT_RDWR);
        }
    }
    wake();
}

void Peer::setStalled(bool stalled)
{
    m_stalled.store(stalled);
    // Makes the thread rebuild its poll list now instead of after the current poll's timeout of up
    // to 100 ms.
    wake();
}

std::uint16_t refusedPort()
{
    // Bound but not listening: the port stays ours, and connects to it are refused.
    static int held = -1;
    static std::uint16_t port = 0;
    // The first call binds the socket and keeps it open for the rest of the process, so later
    // calls return the same port.
    if (held < 0) {
        held = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        ::bind(held, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::getsockname(held, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
    }
    return port;
}

} // namespace testsupport
