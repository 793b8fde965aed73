#pragma once
// The overlay shown while the server seats the player in a room that seats players itself: a
// looping three-frame animation and an exit button that gives up the seat request and closes
// the game link. A touch outside only hides it; the controller shows the one instance again.

#include "table/TableDialog.h"

namespace zzmj {

class Wait : public table::TableDialog {
public:
    static constexpr int kExitTag = 3;
    static constexpr int kAnimationTag = 4;

    static Wait* create();
    void hideView() { setVisible(false); }
    void onEnter() override;

protected:
    Wait() = default;
    void onTouchOutside() override { hideView(); }

private:
    void build();
    void leave();
};

} // namespace zzmj
