#pragma once
// A recorded round as the login server hands it over, read back one game message at a time: its
// head, the seats at the table, then steps of [sub command, payload size, chair, payload]. The
// data is untrusted: a head or a seat list that does not fit the data, more seats than the game
// has, a step whose payload runs past the data or whose chair is no chair of the game stops the
// reading with an "ERROR !!!" line, and nothing is ever read past what arrived. A step longer
// than any game message is passed over with such a line, and the reading goes on after it.
//
// The replay player owns one feeder; its timer calls feedTick, which hands the steps to the
// game's controller until one of them takes time on screen.

#include "core/GameController.h"
#include "core/RoomRecords.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace table {

class ReplayFeeder {
public:
    // More than any recorded round needs; a longer one is cut here.
    static constexpr std::size_t kMaxDataBytes = 1 << 20;
    static constexpr std::size_t kHeadBytes = sizeof(CMD_C_ReplayHead);
    static constexpr std::size_t kSeatBytes = sizeof(CMD_C_ReplayTableInfo);
    static constexpr std::size_t kStepHeadBytes = sizeof(CMD_C_ReplayStep);
    // The replay player's step buffer: no game message is longer. A longer step is passed over.
    static constexpr std::size_t kMaxStepBytes = 2048;

    struct Step {
        std::uint16_t subId = 0;
        std::uint16_t size = 0;
        std::uint16_t chair = 0;
        // The payload, `size` bytes; valid until the next step is read.
        const std::uint8_t* data = nullptr;
    };

    enum class Read {
        Step,  // a whole step was read
        End,   // no whole step head left, a step with sub command 0, or nothing loaded
        Fault, // a step that does not fit: logged, and the reading stops
    };

    ReplayFeeder();

    // Takes a copy of the data (at most kMaxDataBytes) and reads its head and seats for a game of
    // `seats` chairs. False, with a log line and nothing loaded, when the head or the seats do not
    // fit, or when no step follows them.
    bool load(const void* data, std::size_t length, int seats);
    // Forgets the data.
    void clear();
    bool loaded() const { return m_loaded; }
    // True once the reading came to its end or stopped at a fault.
    bool finished() const { return m_finished; }

    const CMD_C_ReplayHead& head() const { return m_head; }
    // The seat records inside the copy, valid while it is loaded.
    const std::vector<CMD_C_ReplayTableInfo*>& players() const { return m_players; }
    std::size_t length() const { return m_data.size(); }
    std::size_t position() const { return m_position; }

    // The next step that fits the step buffer; its payload is copied whole into it.
    Read readStep(Step& step);

    // One tick of the replay: reads the steps and hands each to the game until one answers
    // non-zero (it takes time on screen), the data ends or a step does not fit. Returns the
    // number of steps handed over. A step that ends the replay from inside the game stops the
    // tick too.
    int feedTick(GameController& game);

private:
    std::vector<std::uint8_t> m_data;
    std::vector<std::uint8_t> m_step; // one payload, kMaxStepBytes
    std::size_t m_stepUsed = 0;
    std::vector<CMD_C_ReplayTableInfo*> m_players;
    CMD_C_ReplayHead m_head{};
    std::size_t m_position = 0;
    int m_seats = 0;
    // Counts loads and clears, so a tick notices the game ending the replay under it.
    unsigned m_generation = 0;
    bool m_loaded = false;
    bool m_finished = false;
};

} // namespace table
