#pragma once
// The base of the panel shown over a table after each round: a dimmed screen, the game's
// content, and the two ways the panel ends by itself: a visible countdown (a held table whose
// players are made ready for the next round) or a silent timer (continue after a while). Every
// end goes through onEvent, which removes the panel before the game's handler runs, so a handler
// may open the next panel at once.

#include "engine/ui/Layout.h"

#include <functional>
#include <string>

namespace engine::ui {
class Text;
}

namespace table {

class RoundResult : public engine::ui::Layout {
public:
    using Handler = std::function<void(int event)>;

    // Logs "onEvent, event=%d" under the game's tag, removes the panel and hands the event on.
    void onEvent(int event);
    // Removes the panel and stops its timers; no event.
    void onHide();
    int getCountdown() const { return m_nCountdown; }

protected:
    RoundResult() = default;
    void setHandler(const std::string& logTag, Handler handler);
    // The label shows `from`, then one less each second; when it would go below 1 the event is
    // raised. Two digits show 7 as "07".
    void startCountdown(engine::ui::Text* label, int from, int event, bool twoDigits = false);
    // The event is raised `seconds` after this call.
    void raiseAfter(float seconds, int event);

private:
    std::string m_logTag;
    Handler m_handler;
    int m_nCountdown = 0;
};

} // namespace table
