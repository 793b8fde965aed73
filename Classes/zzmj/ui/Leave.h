#pragma once
// The leave confirmation of a Hua Shui mahjong table.

#include "zzmj/ui/SparrowListeners.h"

#include "table/TableDialog.h"

namespace zzmj {

// Leave the table (stand up and go back to the lobby) or stay.
class Leave : public table::TableDialog {
public:
    static constexpr int kExitTag = 3;
    static constexpr int kContinueTag = 4;
    static constexpr int kConfirmTag = 2;       // on the full-screen layer
    static constexpr int kConfirmExitTag = 1;   // in the confirmation
    static constexpr int kConfirmCancelTag = 2;

    static Leave* create(LeaveListener* listener);

    // Stands up and leaves the game; the argument is not used.
    void setSave(bool save);
    void setSaveTrue() { setSave(true); }
    // The second question: its own exit and cancel, or a cancel when it is already up.
    void confirm();
    void cancled();
    engine::Node* getConfirmation() const { return m_pConfirm; }

    void onEnter() override;

protected:
    Leave() = default;
    void onTouchOutside() override;

private:
    void build();
    void later(void (Leave::*action)());

    LeaveListener* m_pListener = nullptr;
    engine::Node* m_pConfirm = nullptr;
    bool m_bBuilt = false;
};

} // namespace zzmj
