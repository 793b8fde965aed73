#pragma once
// The Hua Shui mahjong table's small dialogs: the dismissal vote and refusal notice (the shared
// table dialogs with this game's art, four players and click sound), the rules viewer and the
// leave confirmation.

#include "zzmj/ui/SparrowListeners.h"

#include "table/DismissDialogs.h"
#include "table/TableDialog.h"

#include <array>

namespace engine {
class Sprite;
namespace ui {
class Button;
}
} // namespace engine

namespace zzmj {

table::DismissLook sparrowDismissLook();
// The game state's applicant and players, the own chair and the mahjong click sound.
table::DismissHooks sparrowDismissHooks();

class DismissTip {
public:
    static table::DismissVote* create()
    {
        return table::DismissVote::create(sparrowDismissLook(), sparrowDismissHooks());
    }
};

class NoDismissTip {
public:
    static table::DismissRefusal* create()
    {
        return table::DismissRefusal::create(sparrowDismissLook(), sparrowDismissHooks());
    }
};

// The rules picture on one tab, three explanation pages on the other.
class Help : public table::TableDialog {
public:
    static constexpr int kExitTag = 3;
    static constexpr int kRuleTabTag = 4;
    static constexpr int kDescribeTabTag = 5;
    static constexpr int kFrontTag = 6;
    static constexpr int kNextTag = 7;
    static constexpr int kRuleTag = 8;
    static constexpr int kPageTag = 10;   // + page
    static constexpr int kPages = 3;

    static Help* create(HelpListener* listener);

    void showRules();
    void showExplanation();
    void frontPage();
    void nextPage();
    void changePage();
    // -1 while the rules picture is shown.
    int getPage() const { return m_nPage; }
    engine::ui::Button* getButton(int tag) const;
    engine::Sprite* getPagePicture(int page) const { return m_pages[static_cast<std::size_t>(page)]; }

    void onEnter() override;

protected:
    Help() = default;
    void onTouchOutside() override;

private:
    void build();

    HelpListener* m_pListener = nullptr;
    engine::Sprite* m_pRule = nullptr;
    engine::ui::Button* m_pRuleTab = nullptr;
    engine::ui::Button* m_pDescribeTab = nullptr;
    engine::ui::Button* m_pFront = nullptr;
    engine::ui::Button* m_pNext = nullptr;
    std::array<engine::Sprite*, kPages> m_pages{};
    int m_nPage = -1;
    int m_nRemembered = 0;
    bool m_bBuilt = false;
};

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
