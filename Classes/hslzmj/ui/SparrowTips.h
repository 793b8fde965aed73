#pragma once
// Dialogs of the mahjong table that the table itself never opens (it leaves through its own exit
// and shows no address warning): the two-stage leave dialog, the same-address warning with its
// dismissal request, the help pages and the low-coins tip. They work when built.

#include "hslzmj/ui/SparrowListeners.h"

#include "table/TableDialog.h"

#include <array>
#include <string>

namespace engine::ui {
class ImageView;
}

namespace hslzmj {

// The scene's way out of the room: no server, no room being entered, the table scene cleared.
void leaveRoom();

class Leave : public table::TableDialog {
public:
    static constexpr int kExitTag = 3;
    static constexpr int kContinueTag = 4;
    static constexpr int kConfirmBgTag = 2;   // in the panel, the confirming stage
    static constexpr int kConfirmExitTag = 5;
    static constexpr int kCancelTag = 6;

    static Leave* create(LeaveListener* listener = nullptr);
    // Stands up, leaves the room and asks for the refreshed score; the flag is not used.
    void setSave(bool save);
    void setSaveTrue() { setSave(true); }
    // The confirming stage, built once; a second call closes the dialog.
    void confirm();
    void cancled() { removeSoon(); }
    engine::Node* getConfirmBg() const { return m_pConfirmBg; }
    void onEnter() override;

protected:
    Leave() = default;
    void onTouchOutside() override { removeSoon(); }

private:
    LeaveListener* m_pListener = nullptr;
    engine::Node* m_pConfirmBg = nullptr;
    bool m_built = false;
};

class IPTip : public table::TableDialog {
public:
    static constexpr int kDismissTag = 3;
    static constexpr int kExitTag = 4;
    static constexpr int kDismissRest = 20;

    static IPTip* create();
    // Only once the label exists.
    void updateText(const std::string& text);
    void requestDismiss();
    int getCoolDown() const { return m_nCoolDown; }
    engine::ui::Text* getTextLabel() const { return m_pTextLabel; }
    void onEnter() override;

protected:
    IPTip() = default;
    void onTouchOutside() override { setVisible(false); }

private:
    engine::ui::Text* m_pTextLabel = nullptr;
    int m_nCoolDown = 0;
    bool m_built = false;
};

class HelpListener {
public:
    virtual ~HelpListener() = default;
};

class Help : public table::TableDialog {
public:
    static constexpr int kExitTag = 3;
    static constexpr int kRuleTabTag = 4;
    static constexpr int kDescribeTabTag = 5;
    static constexpr int kFrontTag = 6;
    static constexpr int kNextTag = 7;
    static constexpr int kPages = 3;

    static Help* create(HelpListener* listener = nullptr);
    void showRules();
    void showDescription();
    void front();
    void next();
    int getPage() const { return m_nPage; }
    engine::Node* getRulePage() const { return m_pRulePage; }
    engine::Node* getDescriptionPage(int page) const;
    engine::ui::Button* getFrontButton() const { return m_pFrontButton; }
    engine::ui::Button* getNextButton() const { return m_pNextButton; }
    engine::ui::Button* getRuleTab() const { return m_pRuleTab; }
    engine::ui::Button* getDescribeTab() const { return m_pDescribeTab; }
    void onEnter() override;

protected:
    Help() = default;
    void onTouchOutside() override { removeFromParent(); }

private:
    void changePage();
    static void setButtonOn(engine::ui::Button* button, bool on);

    engine::Node* m_pRulePage = nullptr;
    std::array<engine::Node*, kPages> m_pBarrierPage{};
    engine::ui::Button* m_pRuleTab = nullptr;
    engine::ui::Button* m_pDescribeTab = nullptr;
    engine::ui::Button* m_pFrontButton = nullptr;
    engine::ui::Button* m_pNextButton = nullptr;
    int m_nPage = 0;
    int m_nLastPage = 0;
    bool m_built = false;
};

class BuyMoneyTip : public engine::ui::Layout {
public:
    static constexpr int kBackgroundTag = 84;
    static constexpr int kConfirmTag = 86;

    static BuyMoneyTip* create(BuyMoneyTipListener* listener);
    // Shows the tip; the amounts are not shown.
    void ShowExitTip(long long, long long) { setVisible(true); }
    void confirm();
    engine::ui::Text* getTextLabel() const { return m_pTextLabel; }

protected:
    BuyMoneyTip() = default;

private:
    engine::ui::Text* m_pTextLabel = nullptr;
    BuyMoneyTipListener* m_pListener = nullptr;
};

} // namespace hslzmj
