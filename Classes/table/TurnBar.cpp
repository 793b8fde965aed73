/*
 * Creates the five turn buttons from one table of tags and picture names and passes their releases
 * to a listener. A release is turned from tag to event, then onSelect() decides whether the bar
 * hides before or after the listener hears of it. The listener is borrowed, so it must outlive the
 * bar's use of it.
 */
#include "table/TurnBar.h"

#include "core/ZTLog.h"

namespace table {

bool TurnBar::initWithLook(const Look& look, TakeoutListener* listener)
{
    if (!init()) {
        return false;
    }
    m_pListener = listener;
    struct Spec {
        int tag;
        const char* name;
    };
    const Spec specs[] = {{kPassTag, "pass"}, {kReselectTag, "reselect"}, {kHintTag, "prompt"}, {kPlayTag, "takeout"}, {kNotBigTag, "no_big"}};
    for (std::size_t i = 0; i < 5; ++i) {
        const Spec& spec = specs[i];
        const std::string base = look.folder + spec.name + "_btn_";
        // "cannot beat" is never disabled: its normal picture stands for the disabled one
        const std::string disabled = spec.tag == kNotBigTag ? base + "n.png" : base + "disable.png";
        engine::ui::Button* button = engine::ui::Button::create(base + "n.png", base + "d.png", disabled);
        button->setPosition(look.x[i], 0);
        button->setTouchEnabled(true);
        // The handler runs long after specs is gone, so it captures a copy of the tag.
        const int tag = spec.tag;
        button->addTouchEventListener([this, tag](engine::Ref*, engine::ui::TouchEventType type) {
            if (type != engine::ui::TouchEventType::ENDED) {
                return;
            }
            ZTInfo("Takeout", "Takeout::onTouch, tag=%d", tag);
            // Indexed by tag, so the order must follow the tag values; the 0 fills index 4, which
            // no button uses.
            static const int events[] = {TAKEOUT_PAS, TAKEOUT_RESELECT, TAKEOUT_PROMPT, TAKEOUT_TAKEOUT, 0, TAKEOUT_NOTBIG};
            if (events[tag] != 0) {
                onSelect(events[tag]);
            }
        });
        addChild(button, 0, spec.tag);
    }
    button(kNotBigTag)->setVisible(false);
    return true;
}

engine::ui::Button* TurnBar::button(int tag) const { return getChildByTag<engine::ui::Button*>(tag); }

void TurnBar::onSelect(int event)
{
    if (m_pListener == nullptr) {
        return;
    }
    if (event == TAKEOUT_PAS || event == TAKEOUT_NOTBIG) {
        setVisible(false);
    }
    // The call stands first in the condition so that every event reaching this line is reported,
    // while the result matters for a play alone.
    if (m_pListener->onTakeout(event) != 0 && event == TAKEOUT_TAKEOUT) {
        setVisible(false);
    }
}

} // namespace table
