#pragma once
// The buttons of the own turn at a poker-style table: pass, reselect, hint, play, and the single
// "cannot beat" button that stands in for all of them. Each reports its event to the table on
// release; a pass and "cannot beat" take the bar away at once, a play only when the table took
// it. Which buttons a turn offers is the game's (its setTakeout); the bar gives the buttons.

#include "table/TableListeners.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <array>
#include <string>

namespace table {

class TurnBar : public engine::ui::Layout {
public:
    enum { TAKEOUT_PAS = 1, TAKEOUT_RESELECT = 2, TAKEOUT_PROMPT = 4, TAKEOUT_TAKEOUT = 8, TAKEOUT_NOTBIG = 16 };
    enum { kPassTag = 0, kReselectTag = 1, kHintTag = 2, kPlayTag = 3, kNotBigTag = 5 };

    struct Look {
        std::string folder;                // "<game>/lord/": the buttons are <name>_btn_n/d/disable.png
        // x of pass, reselect, hint, play and "cannot beat"; all sit at y 0.
        std::array<float, 5> x{};
    };

    void onSelect(int event);
    engine::ui::Button* button(int tag) const;

protected:
    TurnBar() = default;
    bool initWithLook(const Look& look, TakeoutListener* listener);

private:
    TakeoutListener* m_pListener = nullptr;
};

} // namespace table
