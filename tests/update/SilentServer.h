/*
 * Listens on a loopback port that the system picks and lets one thread accept clients until the
 * destructor stops it. Socket set-up is finished before that thread starts, and the thread is
 * joined before any socket is closed, so the list of accepted sockets needs no lock. Callers check
 * isRunning() first, then build addresses with url() and may read the count at any time.
 */
#pragma once
// A server that accepts every connection and never says a word: the TLS handshake that the
// client starts is never answered.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace updatetest {

class SilentServer {
public:
    SilentServer()
    {
        m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is left at 0 for the system to choose, and getsockname() reads back the choice.
        // After a failure m_port stays 0, so isRunning() is false and no thread starts.
        if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listenFd, 8) != 0 ||
            ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~SilentServer()
    {
        m_stop = true;
        if (m_thread.joinable()) {
            m_thread.join();
        }
        for (int fd : m_accepted) {
            ::close(fd);
        }
        if (m_listenFd >= 0) {
            ::close(m_listenFd);
        }
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    bool isRunning() const { return m_port != 0; }
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(m_port) + path; }
    int accepted() const { return m_acceptedCount.load(); }

private:
    void run()
    {
        while (!m_stop) {
            pollfd waiting{m_listenFd, POLLIN, 0};
            // The 50 ms limit brings the loop back to m_stop, so the destructor does not wait for
            // another client.
            if (::poll(&waiting, 1, 50) == 1) {
                const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    m_accepted.push_back(fd); // held open, read from never
                    ++m_acceptedCount;
                }
            }
        }
    }

    int m_listenFd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_acceptedCount{0};
    std::vector<int> m_accepted; // the server thread's own until it is joined
    std::thread m_thread;
};

} // namespace updatetest
