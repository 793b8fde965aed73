#pragma once
// The seconds countdown in the middle of the Zha Jin Hua table for the player to act.

#include "engine/ui/Layout.h"

namespace engine::ui {
class TextAtlas;
} // namespace engine::ui

namespace wrzjh {

class ClockListener {
public:
    virtual void onClockTimeout() {}
    // The clock shows `seconds` left for the player at `seat` (the value given to start).
    virtual void onClockTimeAlert(int seat, int seconds)
    {
        (void)seat;
        (void)seconds;
    }

protected:
    ~ClockListener() = default;
};

class Clock : public engine::ui::Layout {
public:
    static constexpr int kNumberTag = 1;
    static constexpr int kAlertSeconds = 5;
    static constexpr const char* kImage = "wrzjh/alarm_btn.png";
    static constexpr const char* kDigits = "wrzjh/alarm_num.png";

    // The listener is not owned and may be null.
    static Clock* create(ClockListener* listener);
    bool init() override;

    // Shows `seconds` and counts down once a second; one second after showing 0 it times out.
    // The listener hears when 5 seconds are left (never when started at 5 or less).
    void start(int seat, int seconds);
    // Stops counting and hides the clock.
    void stop();
    void refresh();
    void onTimeout();
    void onTimeAlert(int seat, int seconds);
    // One second's step of the count.
    void update(float dt) override;

    int getLeftSeconds() const { return m_nLeftSeconds; }
    int getClockSeat() const { return m_nClockSeat; }

    ClockListener* m_pClockListener = nullptr;
    int m_nClockSeat = 0;
    int m_nLeftSeconds = 0;

protected:
    explicit Clock(ClockListener* listener) : m_pClockListener(listener) {}

private:
    engine::ui::TextAtlas* m_pNumber = nullptr;
};

} // namespace wrzjh
