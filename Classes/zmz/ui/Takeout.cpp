/*
 * Sets up the turn bar and switches its buttons from a bit mask. create passes the picture folder
 * and button positions to the inherited initWithLook, and setTakeout then leaves either one button
 * showing or four driven by the low bits.
 */
#include "zmz/ui/Takeout.h"

#include "core/ZTLog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zmz {

Takeout* Takeout::create(TakeoutListener* listener)
{
    auto* bar = new Takeout();
    Look look;
    look.folder = "zmz/lord/";
    look.x = {54, 174, 294, 414, 234};
    if (!bar->initWithLook(look, listener)) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

void Takeout::setTakeout(int mask, bool keepVisibility)
{
    ZTInfo("Takeout", "setTakeout, event=0x%0x", static_cast<unsigned>(mask));
    if (!keepVisibility) {
        setVisible(true);
    }
    auto set = [this, keepVisibility](int tag, bool enabled) {
        engine::ui::Button* b = button(tag);
        if (!keepVisibility) {
            b->setVisible(true);
        }
        b->setEnabled(enabled);
        b->setBright(enabled);
    };
    // Bit 0x10 overrides the low bits: mask 0x13 hides these four even with keepVisibility set,
    // and a later call that keeps visibility leaves them hidden.
    if ((mask & 0x10) != 0) {
        set(kNotBigTag, true);
        for (int tag : {kPassTag, kReselectTag, kHintTag, kPlayTag}) {
            button(tag)->setVisible(false);
        }
        return;
    }
    set(kPassTag, (mask & 1) != 0);
    set(kReselectTag, (mask & 2) != 0);
    set(kHintTag, (mask & 4) != 0);
    set(kPlayTag, (mask & 8) != 0);
    button(kPassTag)->setHighlighted((mask & 1) == 0);
    button(kNotBigTag)->setVisible(false);
}

} // namespace zmz
