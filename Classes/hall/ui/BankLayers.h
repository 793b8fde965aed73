#pragma once
// The bank: save and take, give to another player, the bill, and the bank-password change. The
// first three reach each other through one tab bar; nothing in the running lobby opens them yet.

#include "hall/ui/HallScreen.h"

#include "core/HallRecords.h"

#include <map>

// The tab bar and the score texts the save-and-take and give screens share.
class BankScreen : public HallScreenDialog {
public:
    static constexpr int kSaveTab = 6000, kGiveTab = 6001, kBillTab = 6002;
    static constexpr int kTabMenuX = 710, kTabMenuY = 695;

protected:
    BankScreen() = default;
    virtual int ownTab() const = 0;
    void addTabs();
    // Whether the press was a tab (handled).
    bool tabPressed(int tag);
    void showScores(int scoreTag, int bankTag);
    // Fills the password box and the remember box from the remembered bank password.
    void restorePassword(int passwordTag, int rememberTag);
    bool rememberSelected(int rememberTag) const;
};

class SaveTakeLayer : public SingleScreen<SaveTakeLayer, BankScreen> {
public:
    static constexpr int kDepositTag = 7457234, kWithdrawTag = 7457236, kCloseTag = 7457240, kRefreshTag = 7461597;
    static constexpr int kTitleTag = 7461598, kScoreTag = 7457243, kBankTag = 7457241;
    static constexpr int kAmountTag = 7457246, kPasswordTag = 7461499, kRememberTag = 7461500;

private:
    friend class SingleScreen<SaveTakeLayer, BankScreen>;
    SaveTakeLayer() = default;
    int ownTab() const override { return kSaveTab; }
    const char* layoutFile() const override { return "save_take.json"; }
    void build() override;
    void entered() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
};

class GiveLayer : public SingleScreen<GiveLayer, BankScreen> {
public:
    static constexpr int kGiveTag = 448, kBackTag = 7457194, kRefreshTag = 7461598, kTitleTag = 7461599;
    static constexpr int kScoreTag = 464, kBankTag = 7461528;
    static constexpr int kTargetTag = 460, kAmountTag = 7457198, kPasswordTag = 462, kRememberTag = 7461531;
    static constexpr int kPanelTag = 9100, kCancelTag = 9101, kConfirmTag = 9102;

    bool isConfirming() const;

private:
    friend class SingleScreen<GiveLayer, BankScreen>;
    GiveLayer() = default;
    int ownTab() const override { return kGiveTab; }
    const char* layoutFile() const override { return "give.json"; }
    void build() override;
    void entered() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
    void showPanel(bool shown);

    engine::ui::Widget* m_panel = nullptr;
};

class BillLayer : public SingleScreen<BillLayer, BankScreen> {
public:
    static constexpr int kCloseTag = 297, kListTag = 299, kRowTag = 298;
    static constexpr int kKindColumn = 300, kColumns[4] = {302, 303, 304, 305};

    // Creates once; asks for the bill on every call.
    static void createObject();
    static const char* kindName(int kind);
    std::size_t rowCount() const { return m_rows; }
    int receivedCount() const { return m_count; }

private:
    friend class SingleScreen<BillLayer, BankScreen>;
    BillLayer() = default;
    int ownTab() const override { return kBillTab; }
    const char* layoutFile() const override { return "bill.json"; }
    void build() override;
    std::vector<Observer> observers() override;
    void pressed(int tag) override;
    void received(const MSG_GR_QUERY_GameBillInfo_Data& entry);
    void buildRows();

    std::map<int, MSG_GR_QUERY_GameBillInfo_Data> m_entries;
    int m_count = 0;
    std::size_t m_rows = 0;
};

class UpdateBankpswLayercpp : public SingleScreen<UpdateBankpswLayercpp, PasswordForm> {
public:
    static constexpr int kOldTag = 8, kNewTag = 9, kConfirmBoxTag = 11, kConfirmTag = 6, kCloseTag = 7;

private:
    friend class SingleScreen<UpdateBankpswLayercpp, PasswordForm>;
    UpdateBankpswLayercpp() = default;
    const char* layoutFile() const override { return "modifyBankpsw/modifybankpsw.json"; }
    Tags tags() const override { return {kOldTag, kNewTag, kConfirmBoxTag, kConfirmTag, kCloseTag}; }
    // The bank password may not be the login password.
    const std::string& current() const override;
    void submit(const std::string& oldPassword, const std::string& newPassword) override;
    void closeSelf() override { hideModal(); }
    std::vector<Observer> observers() override;
};
