#pragma once
// The daily draw: eight prize slots around a draw button that shows the draws left. A draw spins
// a light around the ring, slowing down onto the slot the login server chose, and then shows the
// prize. The records button opens the list of past prizes.

#include "core/HallRecords.h"

#include "table/ModalDialog.h"

#include "engine/ui/Widget.h"

#include <vector>

namespace engine {
class Armature;
}

class DailyLotteryLayer : public ModalDialog {
public:
    static constexpr int kCloseTag = 7457496;
    static constexpr int kDrawTag = 7457542;
    static constexpr int kDrawsLeftTag = 7457671;
    static constexpr int kRecordsTag = 7457524;
    static constexpr int kFirstCoverTag = 7457508;
    static constexpr int kFirstHighlightTag = 7457529;
    static constexpr int kResultPanelTag = 7457525;
    static constexpr int kPrizeCountTag = 7457623;
    static constexpr int kConfirmTag = 7457622;
    static constexpr int kSlotCount = 8;
    // Full turns of the ring before the light settles on the prize slot.
    static constexpr int kStepsBeforeSlot = 24;
    static constexpr int kPrizeCounts[kSlotCount] = {1, 0, 2, 0, 1, 0, 2, 0};

    static DailyLotteryLayer* s_pInstance;

    static DailyLotteryLayer* create();
    static void createObject();
    static void hideModal();
    ~DailyLotteryLayer() override;

    void onEnter() override;
    void onExit() override;
    // Nothing behind the dialog takes a touch while it is up.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;

    void notifyLeftTime(const HallLotteryConfigRecord* record);
    void setLeftTime(int n);
    void notifyLotteryResult(const HallLotteryResultRecord* record);
    void resetLottery(float dt);
    void showLotteryResult();

    // The number of steps the schedule for `count` is filled to: count rounded up to even.
    static int scheduleLength(int count);
    // Start time and run time of each step of a spin of `count` steps; both arrays must hold
    // scheduleLength(count) entries.
    static void calculateTime(float* times, float* durations, int count);

    engine::ui::Widget* getRoot() const { return m_pRoot; }
    engine::Armature* getPrizeArmature() const { return m_pPrize; }

protected:
    DailyLotteryLayer() = default;

private:
    void build();
    void spinTo(int slot);
    engine::ui::Widget* widget(int tag) const;
    void setDrawUsable(bool usable);

    engine::ui::Widget* m_pRoot = nullptr;    // owned by the tree
    engine::Armature* m_pPrize = nullptr;     // owned by the tree
    HallLotteryResultRecord m_result{};
};
