/*
 * Offers the bids 1, 2 and 3 and a decline, and reports the pressed one to the listener. Each
 * button's tag is its bid, with 0 for declining, so the tag passes unchanged from the touch
 * handler through onSelect, and button finds the same widget again for setLastScore.
 */
#include "ddz/ui/CallScore.h"

#include "ddz/ui/PanelButton.h"

#include "table/TableDialog.h"

#include "core/ZTLog.h"

#include <string>
#include <utility>

namespace ddz {

using table::makeWidget;

CallScore* CallScore::create(CallScoreListener* listener)
{
    CallScore* panel = makeWidget<CallScore>();
    panel->m_pListener = listener;
    auto onTouch = [panel](int tag) {
        ZTInfo("CallScore", "CallScore::onTouch, tag=%d", tag);
        panel->onSelect(tag);
    };
    const std::pair<int, float> specs[] = {{1, -53}, {2, 137}, {3, 337}};
    for (const auto& [score, x] : specs) {
        const std::string base = "ddz/lord/call_" + std::to_string(score) + "_btn_";
        makePanelButton(panel, score, base + "n.png", base + "d.png", base + "disable.png", x, 0, onTouch);
    }
    makePanelButton(panel, 0, "ddz/lord/nocall_btn_n.png", "ddz/lord/nocall_btn_d.png", "ddz/lord/nocall_btn_disable.png", 537, 0, onTouch);
    return panel;
}

engine::ui::Button* CallScore::button(int score) const { return getChildByTag<engine::ui::Button*>(score); }

void CallScore::setLastScore(int maximum, bool mayDecline)
{
    setVisible(true);
    // With a maximum of 1, bids 2 and 3 stay usable; with 0, all three do. Enabling and brightness
    // are separate settings, so both are changed together.
    for (int score = 1; score <= 3; ++score) {
        const bool usable = score > maximum;
        button(score)->setEnabled(usable);
        button(score)->setBright(usable);
    }
    button(0)->setEnabled(mayDecline);
    button(0)->setBright(mayDecline);
}

void CallScore::onSelect(int score)
{
    // Without a listener the panel stays visible and the press has no effect.
    if (m_pListener == nullptr) {
        return;
    }
    // Hidden before the listener is told, so a listener that shows the panel again is not
    // overruled.
    setVisible(false);
    m_pListener->onCallScore(score);
}

} // namespace ddz
