#pragma once
// The rounds of one private table, one row per round with each player's score, and the replay
// player: a round's replay button asks for its recording, the game's controller builds a replay
// table inside this dialog, and a timer feeds it the recorded game messages one tick at a time.
// The replay table's bar calls back for the speed, the pause and the close.

#include "core/GameController.h"
#include "core/HallRecords.h"
#include "table/ModalDialog.h"
#include "table/ReplayBar.h"
#include "table/ReplayFeeder.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One round of the list, as its replay file is named.
struct RePlayDataFileResultInfo {
    std::uint32_t dwTableNumber;
    SYSTEMTIME stTableTime;
    std::uint32_t dwRoundKey;
};

class Self_RecordLayer : public ModalDialog, public table::ReplayHost {
public:
    static constexpr int kCloseTag = 69;
    static constexpr int kListTag = 60;
    static constexpr int kTemplateTag = 61;
    static constexpr int kRoundNumberPlace = 62;
    static constexpr int kDatePlace = 63;
    static constexpr int kFirstScorePlace = 64;  // 64 to 67
    static constexpr int kReplayButtonPlace = 70;
    static constexpr int kFirstHeadingTag = 56;  // 56 to 59
    // Row i's replay button.
    static constexpr int kReplayButtonBase = 100;
    static constexpr std::size_t kMaxRounds = 16;
    static constexpr float kRowGap = 10;
    static constexpr float kStartInterval = 1.2f;
    static constexpr const char* kTimerKey = "updateReplayDataTime";

    static Self_RecordLayer* s_pInstance;

    static Self_RecordLayer* create();
    // Shows the dialog once and asks for the table's rounds.
    static void createObject(std::uint32_t tableNumber, std::uint32_t userID, const SYSTEMTIME& date);
    static void hideModal();
    ~Self_RecordLayer() override;

    void onEnter() override;
    void onExit() override;
    void touchButton(engine::Ref* sender, engine::ui::TouchEventType type) override;

    // The round records as the notification carries them; their count is the reply's.
    void notifyZhanjiResult(void* object);
    // A recording arrived: any running replay ends and this one starts.
    void notifyReplayDataResult(void* object);
    // The step timer.
    void updateReplayDataTime(float dt);

    // ---- the replay table's bar ----
    // Adds delta seconds to the step interval while it stays above 0; the timer restarts at the
    // new interval unless the replay is paused.
    void UpdateReplayDataSceneSpeed(float delta) override;
    void PauseReplayDataScene() override;
    void CloseReplayDataScene() override;

    // The file a round's recording is asked for by.
    static std::string replayFileName(const RePlayDataFileResultInfo& round);

    engine::ui::Widget* getRoot() const { return m_pRoot; }
    const std::vector<RePlayDataFileResultInfo>& getRounds() const { return m_rounds; }
    // The kind being replayed, 0 for none.
    std::uint16_t getReplayKind() const { return m_wReplayKind; }
    float getInterval() const { return m_fInterval; }
    bool isPaused() const { return m_bPaused; }
    bool isTimerRunning() const;
    const table::ReplayFeeder& getFeeder() const { return m_feeder; }

protected:
    Self_RecordLayer() = default;

private:
    bool build();
    void startTimer();
    void stopTimer();
    void buildRow(engine::ui::ScrollView* list, std::size_t index,
                  const std::vector<const CMD_GP_GetTablePlayInfoResult*>& records, float pitch);

    engine::ui::Widget* m_pRoot = nullptr;     // owned by the tree
    engine::ui::Widget* m_pTemplate = nullptr; // owned by the tree
    std::vector<engine::Node*> m_headings; // owned by the tree
    std::vector<RePlayDataFileResultInfo> m_rounds;
    table::ReplayFeeder m_feeder;
    GameController* m_pGame = nullptr;
    std::uint16_t m_wReplayKind = 0;
    float m_fInterval = kStartInterval;
    bool m_bPaused = false;
};
