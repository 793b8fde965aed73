/*
 * Asks the player at the table to leave or stay, on a first panel and, through confirm, on a
 * second one laid over the full-screen layer. Both exit buttons go through later to setSaveTrue,
 * which leaves the game; the stay buttons and a touch outside end in removeSoon. The first panel
 * is built once, on the first onEnter, and confirm hides it, so confirm belongs after that.
 */
#include "zzmj/ui/Leave.h"

#include "zzmj/ui/Result.h"

#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string>
#include <utility>

namespace zzmj {

using table::makeWidget;

namespace {

// A button with its pressed and disabled pictures that runs `onEnd` on touch end.
engine::ui::Button* confirmButton(engine::Node* parent, const std::string& name, const engine::Vec2& at, int tag,
                                  std::function<void()> onEnd)
{
    engine::ui::Button* button =
        table::addDialogButton(parent, "zzmj/leave/btn_" + name + "_normal.png", "zzmj/leave/btn_" + name + "_pressed.png",
                               at, tag, std::move(onEnd), 2);
    button->loadTextureDisabled("zzmj/leave/btn_" + name + "_disable.png");
    return button;
}

} // namespace

Leave* Leave::create(LeaveListener* listener)
{
    Leave* dialog = makeWidget<Leave>();
    dialog->m_pListener = listener;
    return dialog;
}

void Leave::onEnter()
{
    table::TableDialog::onEnter();
    if (!m_bBuilt) {
        m_bBuilt = true;
        build();
    }
}

void Leave::later(void (Leave::*action)())
{
    // The member function runs 0.1 s after the touch, from an action on this dialog, instead of
    // inside the button's own callback.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                       engine::CallFunc::create([this, action] { (this->*action)(); })));
}

void Leave::onTouchOutside()
{
    ZTInfo("Leave", "Leave-reference=%d", static_cast<int>(getReferenceCount()));
    removeSoon();
}

void Leave::build()
{
    buildFrame("Leave", "zzmj/leave/leave_bg.png");
    engine::Node* bg = getBackground();
    const engine::Size b = bg->getContentSize();
    table::addDialogButton(bg, "zzmj/leave/btn_exit_normal.png", "zzmj/leave/btn_exit_pressed.png",
                           {b.width / 2 - 130, 70}, kExitTag, [this] { later(&Leave::setSaveTrue); }, 2);
    table::addDialogButton(bg, "zzmj/leave/btn_continue_normal.png", "zzmj/leave/btn_continue_pressed.png",
                           {b.width / 2 + 130, 70}, kContinueTag, [this] { removeSoon(); }, 2);
}

void Leave::setSave(bool)
{
    ZTInfo("Leave ", "%s", "setSave");
    // The table and this dialog go with the play scene.
    retain();
    // The extra reference holds the dialog until leaveGame returns. release has to stay last, as
    // the dialog may be gone after it.
    leaveGame(true);
    release();
}

void Leave::confirm()
{
    getPanel()->setVisible(false);
    if (m_pConfirm != nullptr) {
        cancled();
        return;
    }
    engine::Sprite* panel = engine::Sprite::create("zzmj/leave/confirm_bg.png");
    const engine::Size v = getContentSize();
    panel->setPosition({v.width / 2, v.height / 2});
    // kConfirmTag and kConfirmCancelTag are both 2 but sit under different parents, this layer and
    // the confirmation panel, so they don't clash.
    getFull()->addChild(panel, 1, kConfirmTag);
    m_pConfirm = panel;
    const engine::Size c = panel->getContentSize();
    engine::ui::Button* exit =
        confirmButton(panel, "exit", {c.width / 2 - 10, c.height / 2 - 40}, kConfirmExitTag,
                      [this] { later(&Leave::setSaveTrue); });
    // Anchored on its right edge, exit ends 10 left of the centre; cancel, anchored on its left
    // edge, starts 10 right of it. The gap stays 20 whatever the picture widths.
    exit->setAnchorPoint({1, 0.5f});
    engine::ui::Button* cancel =
        confirmButton(panel, "cancle", {c.width / 2 + 10, c.height / 2 - 40}, kConfirmCancelTag, [this] { cancled(); });
    cancel->setAnchorPoint({0, 0.5f});
}

void Leave::cancled()
{
    ZTInfo("Leave", "Leave-cancled()-reference=%d", static_cast<int>(getReferenceCount()));
    removeSoon();
}

} // namespace zzmj
