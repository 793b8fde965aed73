#pragma once
// The warning before leaving a Zha Jin Hua table during a hand: a forced exit costs points, so
// the player may leave now or after the hand. The table warns with a prompt of its own, so no
// live path opens this dialog.

#include "wrzjh/ui/Listeners.h"

#include "table/TableDialog.h"

namespace wrzjh {

class Leave : public table::TableDialog {
public:
    static constexpr int kCloseTag = 3;
    static constexpr int kLeaveTag = 4;
    static constexpr int kNextTag = 5;
    static constexpr int kTextTag = 6;

    static Leave* create(LeaveListener* listener);
    void onEnter() override;

protected:
    Leave() = default;
    void onTouchOutside() override;

private:
    void answer(int event);

    LeaveListener* m_pListener = nullptr;
    bool m_built = false;
};

} // namespace wrzjh
