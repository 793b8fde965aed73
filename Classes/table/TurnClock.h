#pragma once
// The countdown beside the seat whose turn it is. It ticks once a second on the node's scheduler
// (virtual time in tests), shows the seconds left on a digit strip, warns at the game's warning
// seconds and calls time-out one tick after it shows 0. A game derives and places it by seat.

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace table {

class TurnClock : public engine::ui::Layout {
public:
    struct Look {
        std::string face;          // the clock picture (tag 0)
        float faceScale = 1;
        std::string digits;        // digit strip (tag 1)
        int glyphWidth = 11;
        int glyphHeight = 14;
        engine::Vec2 digitsAt{0, 2};
        // Seconds left at which the warning is given, and the only position that gets it
        // (-1: every position).
        std::vector<int> warnAt{10, 2};
        int warnPosition = -1;
    };
    static constexpr int kFaceTag = 0;
    static constexpr int kDigitsTag = 1;

    // Starts (or restarts) the countdown for a seat position.
    void start(int position, int seconds);
    void stop();
    bool isRunning() const { return m_running; }
    int getPosition() const { return m_position; }
    int getSecondsLeft() const { return m_secondsLeft; }
    // Writes the seconds left as two digits.
    void refresh();
    // One second: what the scheduler runs.
    void tick();

    // Played with each warning (the game's warning sound).
    void setWarningSound(std::function<void()> sound) { m_warningSound = std::move(sound); }

protected:
    TurnClock() = default;
    bool initWithLook(const Look& look);

    // Moves the clock next to the seat; the base leaves it where it is.
    virtual void placeFor(int /*position*/) {}
    // After every tick, with the seconds now left.
    virtual void onTick(int /*position*/, int /*secondsLeft*/) {}
    virtual void onWarning(int /*position*/, int /*secondsLeft*/) {}
    // Time ran out; the clock stops right after.
    virtual void onTimeout() {}
    // The clock was stopped (by its owner or after a time-out).
    virtual void onStopped() {}
    // Whether ticks and warnings are reported for this position.
    bool reportsFor(int position) const { return m_look.warnPosition < 0 || position == m_look.warnPosition; }

    Look m_look;

private:
    int m_position = -1;
    int m_secondsLeft = 0;
    bool m_running = false;
    std::function<void()> m_warningSound;
};

// The look of a mahjong seat's countdown from the mahjong art folder (for instance "zzmj/"): the
// clock face and its 22 x 30 digits, no warnings of its own.
TurnClock::Look mahjongSeatClockLook(const std::string& folder);

// A turn clock that hands each tick (with the seconds left) and its time-out to its owner, for a
// seat that runs its own countdown logic on the clock's second.
class RelayClock : public TurnClock {
public:
    static RelayClock* create(const Look& look, std::function<void(int secondsLeft)> onTick, std::function<void()> onTimeout);

protected:
    RelayClock() = default;
    void onTick(int /*position*/, int secondsLeft) override
    {
        if (m_onTick) {
            m_onTick(secondsLeft);
        }
    }
    void onTimeout() override
    {
        if (m_onTimeout) {
            m_onTimeout();
        }
    }

private:
    std::function<void(int)> m_onTick;
    std::function<void()> m_onTimeout;
};

} // namespace table
