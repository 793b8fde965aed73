#pragma once
// The private tables the signed-in user has played: one row per table with each player's total,
// and a button that opens the table's rounds. The lobby's records button opens it; the rows come
// from the login server's table records.

#include "core/HallRecords.h"
#include "table/ModalDialog.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <vector>

class RecordLayer : public ModalDialog {
public:
    static constexpr int kCloseTag = 8;
    static constexpr int kListTag = 9;
    static constexpr int kTemplateTag = 46;
    static constexpr int kBackgroundPlace = 10;
    static constexpr int kViewButtonPlace = 12;
    static constexpr int kTableNumberPlace = 14;
    static constexpr int kDateCaptionPlace = 15;
    static constexpr int kNamePlace = 16;
    static constexpr int kScorePlace = 18;
    static constexpr int kRoomCaptionPlace = 28;
    static constexpr int kDatePlace = 29;
    static constexpr int kSpareTag = 20;
    // Row i's view button.
    static constexpr int kViewButtonBase = 100;
    static constexpr float kRowGap = 7;
    // More tables than anyone scrolls through; a longer list is cut here.
    static constexpr std::size_t kMaxRows = 999;

    static RecordLayer* s_pInstance;

    static RecordLayer* create();
    // Shows the dialog once and asks for the records every time.
    static void createObject();
    static void hideModal();
    ~RecordLayer() override;

    void onEnter() override;
    void onExit() override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The table records as the notification carries them; their count is the reply's.
    void notifyRecordResult(void* object);

    engine::ui::Widget* getRoot() const { return m_pRoot; }
    std::size_t getRowCount() const { return m_tables.size(); }

protected:
    RecordLayer() = default;

private:
    struct Row {
        std::uint32_t tableNumber;
        SYSTEMTIME date;
    };

    bool build();
    void buildRow(engine::ui::ScrollView* list, std::size_t index,
                  const std::vector<const CMD_GP_GetTableRecordResult*>& records, float pitch);

    engine::ui::Widget* m_pRoot = nullptr;     // owned by the tree
    engine::ui::Widget* m_pTemplate = nullptr; // owned by the tree
    std::vector<Row> m_tables;
    std::uint32_t m_dwUserID = 0;
};
