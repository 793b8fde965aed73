#pragma once
// A real game server does not wait for ever on a person who is slow or away: when the clock his
// screen shows has run out (and a little more, for the link and the deal's animation), it plays
// for him, and after two such turns in a row it takes his seat over (trustee) where the game's
// messages can say so. This is that timer for one demo table; the game decides what "playing for
// him" means.

#include <array>

namespace demo {

class TurnTimer {
public:
    // Seconds given beyond the client's own clock before the table plays for the person.
    static constexpr double kGrace = 2.0;
    // Turns played for a person in a row before his seat is taken over.
    static constexpr int kTakeOverAfter = 2;
    static constexpr int kMaxChairs = 8;

    // The person at `chair` is to move, with `seconds` on his clock (and `extra` seconds the
    // client spends before it starts the clock, such as the deal's animation).
    void start(int chair, double now, double seconds, double extra = 0)
    {
        m_chair = chair;
        m_deadline = now + seconds + kGrace + extra;
    }
    // The same, for a seat the table has taken over: it moves after `delay` seconds.
    void startTakenOver(int chair, double now, double delay)
    {
        m_chair = chair;
        m_deadline = now + delay;
    }
    void stop() { m_chair = -1; }
    // The chair the timer runs for, or -1.
    int chair() const { return m_chair; }
    // The chair whose time is up by `now`, or -1; the timer stops when it answers.
    int expired(double now)
    {
        if (m_chair < 0 || now < m_deadline) {
            return -1;
        }
        const int chair = m_chair;
        m_chair = -1;
        return chair;
    }
    // The table played for the person at the chair: true when that makes it his second turn
    // in a row, so that his seat is now taken over.
    bool playedFor(int chair)
    {
        if (!valid(chair)) {
            return false;
        }
        auto& missed = m_missed[static_cast<std::size_t>(chair)];
        ++missed;
        if (missed >= kTakeOverAfter && !m_takenOver[static_cast<std::size_t>(chair)]) {
            m_takenOver[static_cast<std::size_t>(chair)] = true;
            return true;
        }
        return false;
    }
    // The person moved by himself: the count of missed turns starts again.
    void moved(int chair)
    {
        if (valid(chair)) {
            m_missed[static_cast<std::size_t>(chair)] = 0;
        }
    }
    bool takenOver(int chair) const { return valid(chair) && m_takenOver[static_cast<std::size_t>(chair)]; }
    // The person hands his seat over by himself.
    void takeOver(int chair)
    {
        if (valid(chair)) {
            m_takenOver[static_cast<std::size_t>(chair)] = true;
        }
    }
    // The person takes his seat back (or the table lets it go at the end of a hand).
    void giveBack(int chair)
    {
        if (valid(chair)) {
            m_takenOver[static_cast<std::size_t>(chair)] = false;
            m_missed[static_cast<std::size_t>(chair)] = 0;
        }
    }

private:
    static bool valid(int chair) { return chair >= 0 && chair < kMaxChairs; }

    int m_chair = -1;
    double m_deadline = 0;
    std::array<int, kMaxChairs> m_missed{};
    std::array<bool, kMaxChairs> m_takenOver{};
};

} // namespace demo
