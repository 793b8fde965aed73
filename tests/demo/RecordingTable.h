#pragma once
// A demo table's seats and messages recorded, for a game of the demo played on its own: every
// seat taken and ready, the running scores kept, every message the game sends written down.

#include "demo/TableGame.h"

#include "core/RoomRecords.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace demotest {

using testsupport::StandInReply;

struct Sent {
    int chair;
    StandInReply message;
    double at = 0; // the table's clock when it was sent
};

class RecordingTable final : public demo::TableHost {
public:
    // One seat per entry; true for a bot.
    explicit RecordingTable(const std::vector<bool>& bots, std::uint16_t games = 8)
        : m_seats(bots.size()), m_scores(bots.size(), 1000), m_games(games)
    {
        for (std::size_t chair = 0; chair < bots.size(); ++chair) {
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
    void send(int chair, const StandInReply& message) override { sent.push_back(Sent{chair, message, clock}); }
    void setStatus(int chair, std::uint8_t status) override
    {
        m_seats[static_cast<std::size_t>(chair)].ready = status == USER_STATUS_READY;
    }
    std::int64_t score(int chair) const override { return m_scores[static_cast<std::size_t>(chair)]; }
    void addScore(int chair, std::int64_t delta) override { m_scores[static_cast<std::size_t>(chair)] += delta; }

    // A person's client makes him ready (the table tells the game when everyone is).
    template <typename Game>
    void ready(Game& game, int chair)
    {
        setStatus(chair, USER_STATUS_READY);
        const bool all = std::all_of(m_seats.begin(), m_seats.end(), [](const demo::SeatView& s) { return s.ready; });
        if (all && !game.inHand()) {
            game.onAllReady(*this);
        }
    }
    bool finished() const
    {
        return std::any_of(sent.begin(), sent.end(), [](const Sent& s) {
            return s.message.mainId == ROOM_NEW_TABLE_OFF.mainId && s.message.subId == ROOM_NEW_TABLE_OFF.subId;
        });
    }

    std::vector<Sent> sent;
    double clock = 0;

private:
    std::vector<demo::SeatView> m_seats;
    std::vector<std::int64_t> m_scores;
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

inline bool isGame(const StandInReply& m, std::uint16_t sub) { return m.mainId == ROOM_MAIN_GAME && m.subId == sub; }

// Ticks of a tenth of a second until the game says its hand is over; false when it never is.
template <typename Game>
bool playUntilHandEnds(Game& game, RecordingTable& table, double& now, int maxTicks = 3000)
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

// A private table whose persons never touch anything, dealt at once and played in ticks of a
// tenth of a second until its final settlement: `between` runs after each tick between hands (a
// person's client that readies him on its own countdown does it there; `readiesOnItsOwn` is that
// client). False when the table never ends.
template <typename Game, typename Between>
bool playUntilTheTableEnds(Game& game, RecordingTable& table, Between between, int maxTicks = 200000)
{
    double now = 100;
    table.clock = now;
    game.onTick(table, now);
    game.onAllReady(table);
    for (int i = 0; i < maxTicks && !table.finished(); ++i) {
        now += 0.1;
        table.clock = now;
        game.onTick(table, now);
        if (!game.inHand()) {
            between();
        }
    }
    return table.finished();
}

// The client of the person at `chair` that readies him on its own countdown between hands.
template <typename Game>
auto readiesOnItsOwn(Game& game, RecordingTable& table, int chair)
{
    return [&game, &table, chair] {
        if (!table.seats()[static_cast<std::size_t>(chair)].ready) {
            table.ready(game, chair);
        }
    };
}

// The messages of each hand: a hand starts with a message of `startSub` after the previous hand
// ended with one of `endSub`.
inline std::vector<std::vector<Sent>> splitHands(const std::vector<Sent>& sent, std::uint16_t startSub, std::uint16_t endSub)
{
    std::vector<std::vector<Sent>> hands;
    bool ended = true;
    for (const Sent& s : sent) {
        if (ended && isGame(s.message, startSub)) {
            hands.emplace_back();
            ended = false;
        }
        if (!hands.empty()) {
            hands.back().push_back(s);
        }
        ended = ended || isGame(s.message, endSub);
    }
    return hands;
}

} // namespace demotest
