/*
 * Shows two buttons and passes one answer to the callback: 2 for adding, 1 for not adding. A press
 * and the timer started by show both end in choose, which cancels the timer, reports the answer
 * and hides the strip.
 */
#include "ddz/ui/AddMuti.h"

#include "ddz/ui/PanelButton.h"

#include "table/TableDialog.h"

#include "core/VisibleRect.h"

#include <utility>

namespace ddz {

using table::makeWidget;

AddMuti* AddMuti::create(std::function<void(int)> send)
{
    AddMuti* strip = makeWidget<AddMuti>();
    strip->m_send = std::move(send);
    const float width = VisibleRect::getVisibleRect().size.width;
    strip->setContentSize({width, 50});
    // Tag 0 is the add button, so it sends 2; tag 1 sends 1.
    auto onTouch = [strip](int tag) { strip->choose(tag == 0 ? 2 : 1); };
    makePanelButton(strip, 0, "ddz/lord/add_n.png", "ddz/lord/add_d.png", "", width / 2 - 120, 25, onTouch);
    makePanelButton(strip, 1, "ddz/lord/noadd_n.png", "ddz/lord/noadd_d.png", "", width / 2 + 120, 25, onTouch);
    return strip;
}

void AddMuti::show(float seconds)
{
    setVisible(true);
    scheduleOnce([this](float) { choose(1); }, seconds, "add_muti_timeout");
}

void AddMuti::choose(int choice)
{
    // The timer goes first, so a press cannot be followed by a second, timed-out answer of 1.
    unschedule("add_muti_timeout");
    if (m_send) {
        m_send(choice);
    }
    setVisible(false);
}

} // namespace ddz
