/*
 * Turns the table's mask into the state of the turn buttons. Bits 1, 2, 4 and 8 enable pass,
 * reselect, hint and play.
 */
#include "ddz/ui/Takeout.h"

#include "core/ZTLog.h"

namespace ddz {

Takeout* Takeout::create(TakeoutListener* listener)
{
    auto* bar = new Takeout();
    Look look;
    look.folder = "ddz/lord/";
    look.x = {-66, 104, 234, 534, 534};
    // The bar still holds the reference from new here, so a failed start has to release it by
    // hand.
    if (!bar->initWithLook(look, listener)) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    bar->button(kReselectTag)->setVisible(false);
    return bar;
}

void Takeout::setTakeout(int mask, bool replaying)
{
    ZTInfo("Takeout", "setTakeout, event=0x%0x", static_cast<unsigned>(mask));
    if (!replaying) {
        setVisible(true);
    }
    // Shown and enabled are separate: outside a replay, mask 0x0C leaves pass visible but greyed.
    auto set = [this](int tag, bool shown, bool enabled) {
        engine::ui::Button* b = button(tag);
        b->setVisible(shown);
        b->setEnabled(enabled);
        b->setBright(enabled);
    };
    // This bit overrides the others.
    if ((mask & 0x10) != 0) {
        set(kNotBigTag, !replaying, true);
        for (int tag : {kPassTag, kReselectTag, kHintTag, kPlayTag}) {
            button(tag)->setVisible(false);
        }
        return;
    }
    set(kPassTag, !replaying, (mask & 1) != 0);
    set(kReselectTag, false, (mask & 2) != 0);
    set(kHintTag, true, (mask & 4) != 0);
    set(kPlayTag, true, (mask & 8) != 0);
    button(kNotBigTag)->setVisible(false);
}

} // namespace ddz
