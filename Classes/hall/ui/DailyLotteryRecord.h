#pragma once
// The player's past daily-draw prizes, one row per record of the data store, newest as the
// login server lists them.

#include "table/ModalDialog.h"

#include "engine/ui/Widget.h"

class DailyLotteryRecord : public ModalDialog {
public:
    static constexpr int kCloseTag = 6;
    static constexpr int kScrollTag = 7;
    static constexpr int kTemplateTag = 8;
    static constexpr int kIndexTag = 9;
    static constexpr int kTimeTag = 10;
    static constexpr int kPrizeTag = 14;
    static constexpr int kRowGap = 2;
    static constexpr int kLayoutZOrder = 2;
    // More rows than anyone scrolls through; a longer list is cut here.
    static constexpr int kMaxRows = 999;

    static DailyLotteryRecord* s_pInstance;

    static DailyLotteryRecord* create();
    // Shows the list once and asks the login server for the records every time.
    static void createObject();
    static void hideModal();
    ~DailyLotteryRecord() override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // Replaces the rows with the data store's lottery records.
    void showRecords();

    engine::ui::Widget* getRoot() const { return m_pRoot; }

protected:
    DailyLotteryRecord() = default;

private:
    void build();
    void releaseTemplate();

    engine::ui::Widget* m_pRoot = nullptr;      // owned by the tree
    engine::ui::Widget* m_pTemplate = nullptr;  // retained while the dialog is on a scene
};
