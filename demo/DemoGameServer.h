#pragma once
// One game server of the demo: the room login, private tables created or joined by number, the
// other seats filled with bots, ready and leaving, on a loopback port of its own. What a hand
// of the game does is the table kind's (TableGame.h).
//
// It speaks the real framing through the test peer that the tests' game-server stand-in is built
// on, and makes its records with that stand-in's builders.

#include "demo/DemoUsers.h"
#include "demo/TableGame.h"

#include "support/Peer.h"

#include "core/RoomRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <atomic>
#include <thread>
#include <vector>

namespace demo {

class DemoGameServer {
public:
    struct Setup {
        std::uint16_t kind = 0;
        std::uint16_t serverID = 0;
        // The first digit of this server's table numbers (the server index type).
        std::uint8_t numberDigit = 1;
    };
    static constexpr std::uint16_t kTableCount = 50;
    // Scores at a private table start here.
    static constexpr std::int64_t kTableStartScore = 1000;

    DemoGameServer(DemoUsers& users, const Setup& setup);
    ~DemoGameServer();
    DemoGameServer(const DemoGameServer&) = delete;
    DemoGameServer& operator=(const DemoGameServer&) = delete;

    std::uint16_t port() const { return m_peer.port(); }
    const Setup& setup() const { return m_setup; }
    // People and bots seated here.
    std::uint32_t onlineCount() const;

    struct TableInfo {
        std::uint16_t table = 0;
        std::uint32_t number = 0;
        std::uint32_t opener = 0;
        std::uint16_t gameCount = 0;
        std::vector<SeatView> seats;
    };
    std::vector<TableInfo> tables() const;
    // Players logged in to the room, by connection order.
    std::vector<std::uint32_t> roomUsers() const;

private:
    class Table;

    void onFrame(const testsupport::PeerFrame& frame);
    void roomLogin(const testsupport::PeerFrame& frame);
    void createTable(int connection, std::uint32_t userID, const testsupport::PeerFrame& frame);
    void joinTable(int connection, std::uint32_t userID, const testsupport::PeerFrame& frame);
    void leaveTable(std::uint32_t userID);
    void setReady(std::uint32_t userID);
    void sendUserQuery(int connection, const testsupport::PeerFrame& frame);

    // Seats the person at the first free chair and tells the table; the table must have one.
    void seatPerson(Table& table, std::uint32_t userID);
    Table* tableOf(std::uint32_t userID, int* chair = nullptr) const;
    Table* tableByNumber(std::uint32_t number) const;
    std::uint32_t newTableNumber();

    std::vector<std::uint8_t> userEnterOf(const Table* table, int chair, std::uint32_t userID) const;
    void sendTableTo(int connection, const Table& table);
    int connectionOf(std::uint32_t userID) const;
    void send(int connection, RoomCommand command, const std::vector<std::uint8_t>& payload = {});
    void tick();

    DemoUsers& m_users;
    Setup m_setup;
    TableKind m_kind;
    mutable std::mutex m_mutex;
    std::map<int, std::uint32_t> m_userOfConnection;
    std::vector<std::unique_ptr<Table>> m_tables; // by table ID; null = free
    std::uint32_t m_numberSeed;
    std::atomic<bool> m_stopping{false};
    std::thread m_ticker;
    // Last, so that its thread, which calls into the state above, ends first.
    testsupport::Peer m_peer;
};

} // namespace demo
