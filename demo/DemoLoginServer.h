#pragma once
// The demo's login server: signs in any WeChat user (a nickname, a head picture, a score and room
// cards), lists the demo's game servers for private tables, and answers the lobby's small
// queries (online counts, notices, room cards, heartbeats), on a loopback port of its own.
//
// It speaks the real framing through the test peer that the tests' login-server stand-in is
// built on, and makes its records with that stand-in's builders.

#include "demo/DemoUsers.h"

#include "support/Peer.h"

#include "core/HallRecords.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace demo {

class DemoLoginServer {
public:
    // A game server as the catalogue lists it.
    struct Room {
        std::uint16_t kind = 0;
        std::uint16_t serverID = 0;
        std::uint16_t port = 0;
        std::uint8_t numberDigit = 0;
        std::string name;
        std::function<std::uint32_t()> online;
    };

    static constexpr const char* kNotice = "欢迎来到本地演示：开一张桌子，机器人会坐满其他座位；输入房间号可以回到开着的桌子。";

    DemoLoginServer(DemoUsers& users, std::vector<Room> rooms);
    DemoLoginServer(const DemoLoginServer&) = delete;
    DemoLoginServer& operator=(const DemoLoginServer&) = delete;

    std::uint16_t port() const { return m_peer.port(); }

private:
    void onFrame(const testsupport::PeerFrame& frame);
    void weChatLogin(const testsupport::PeerFrame& frame);
    void sendCatalogue(int connection);
    void send(int connection, HallCommand command, const std::vector<std::uint8_t>& payload = {});

    DemoUsers& m_users;
    std::vector<Room> m_rooms;
    std::mutex m_mutex;
    std::map<int, std::uint32_t> m_userOfConnection;
    // Last, so that its thread ends before the state above goes.
    testsupport::Peer m_peer;
};

} // namespace demo
