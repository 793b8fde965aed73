#pragma once
// The overlay shown while the server seats the player in a room that seats players itself. This
// outline is an empty full-screen layout; its picture, animation and exit button come later.

#include "engine/ui/Layout.h"

namespace zzmj {

class Wait : public engine::ui::Layout {
public:
    ENGINE_UI_CREATE_FUNC(Wait)

    void hideView() { setVisible(false); }
};

} // namespace zzmj
