/*
 * Builds a warning dialog on first entry and turns its two lower buttons into an answer for the
 * listener: 0 for leaving now, 1 for leaving after the hand. The close button and a touch outside
 * remove the dialog without any report, so the listener hears nothing of a cancel.
 */
#include "wrzjh/ui/Leave.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace wrzjh {

Leave* Leave::create(LeaveListener* listener)
{
    Leave* dialog = table::makeWidget<Leave>();
    dialog->m_pListener = listener;
    return dialog;
}

void Leave::onEnter()
{
    table::TableDialog::onEnter();
    // The engine may enter a node again after it was taken off the scene, and a second pass would
    // lay another frame and buttons over the first.
    if (m_built) {
        return;
    }
    m_built = true;
    buildFrame("Leave ", "wrzjh/leave/leave_bj.png", {680, 362});
    engine::Node* picture = getBackground();
    auto* close = table::addDialogButton(picture, "wrzjh/leave/close_btn_n.png", "wrzjh/leave/close_btn_d.png", {670, 352},
                                         kCloseTag, [this] { removeFromParent(); }, 1);
    close->setAnchorPoint({1, 1});
    engine::ui::Text* warning = table::addDialogText(picture, "您正在游戏中，强行退出将被扣分，确定要退出吗？", 24, {340, 181},
                                                     {0.5f, 0.5f}, kTextTag, {255, 255, 255, 255}, "");
    warning->setTextAreaSize({400, 100});
    warning->setTextHorizontalAlignment(engine::TextHAlign::Center);
    warning->setTextVerticalAlignment(engine::TextVAlign::Center);
    auto* leave = table::addDialogButton(picture, "wrzjh/leave/leave_close_btn_n.png", "wrzjh/leave/leave_close_btn_d.png",
                                         {80, 40}, kLeaveTag, [this] { answer(0); }, 1);
    leave->setAnchorPoint({0, 0});
    auto* next = table::addDialogButton(picture, "wrzjh/leave/leave_next_btn_n.png", "wrzjh/leave/leave_next_btn_d.png",
                                        {600, 40}, kNextTag, [this] { answer(1); }, 1);
    next->setAnchorPoint({1, 0});
}

void Leave::onTouchOutside()
{
    removeFromParent();
}

void Leave::answer(int event)
{
    if (m_pListener != nullptr) {
        m_pListener->onLeaveEvent(event);
    }
    // An answer only hides the dialog; removal is left to the two cancel paths.
    setVisible(false);
}

} // namespace wrzjh
