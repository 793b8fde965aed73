#pragma once
// A demo table's host for the tests of a game's demo table: three seats, ready, bots or people
// as given; what the game sends is recorded, and read back as the game's records.

#include "demo/TableGame.h"

#include "core/RoomRecords.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace demotest {

using testsupport::StandInReply;

struct Sent {
    int chair;
    StandInReply message;
};

class RecordingTable final : public demo::TableHost {
public:
    explicit RecordingTable(std::array<bool, 3> bots, std::uint16_t games = 8) : m_games(games)
    {
        for (int chair = 0; chair < 3; ++chair) {
            m_seats[chair].userID = 1000u + static_cast<std::uint32_t>(chair);
            m_seats[chair].bot = bots[chair];
            m_seats[chair].ready = true;
        }
    }
    std::uint32_t tableNumber() const override { return 123456; }
    const std::vector<demo::SeatView>& seats() const override { return m_seats; }
    std::uint16_t gameCount() const override { return m_games; }
    std::uint16_t currentGame() const override { return m_played; }
    void finishGame() override { ++m_played; }
    void send(int chair, const StandInReply& message) override { sent.push_back(Sent{chair, message}); }
    void setStatus(int chair, std::uint8_t status) override { m_seats[chair].ready = status == USER_STATUS_READY; }
    std::int64_t score(int chair) const override { return m_scores[chair]; }
    void addScore(int chair, std::int64_t delta) override { m_scores[chair] += delta; }

    std::vector<Sent> sent;

private:
    std::vector<demo::SeatView> m_seats = std::vector<demo::SeatView>(3);
    std::array<std::int64_t, 3> m_scores{1000, 1000, 1000};
    std::uint16_t m_games;
    std::uint16_t m_played = 0;
};

template <typename Record>
Record read(const StandInReply& message)
{
    Record record{};
    std::memcpy(&record, message.payload.data(), std::min(message.payload.size(), sizeof record));
    return record;
}

inline bool isGame(const StandInReply& m, std::uint16_t sub)
{
    return m.mainId == ROOM_MAIN_GAME && m.subId == sub;
}

// Ticks of a tenth of a second until the hand ends; false when it never does.
template <typename Game>
bool playOut(Game& game, RecordingTable& table, double& now, int maxTicks = 3000)
{
    for (int i = 0; i < maxTicks; ++i) {
        now += 0.1;
        game.onTick(table, now);
        if (!game.inHand()) {
            return true;
        }
    }
    return false;
}

} // namespace demotest
