#pragma once
// The two panels that close play at a Dou Dizhu table: the result of a hand (who won, the bid,
// bombs, spring, multiple and each player's score, then continue or leave) and the private
// table's final settlement (one column per player with head, name, ID, total and counters).

#include "ddz/ui/LordListeners.h"

#include "table/FinalSettlement.h"
#include "table/RoundResult.h"

#include <array>
#include <cstdint>

namespace engine {
class Sprite;
}

namespace ddz {

class LordScene;

class Result : public table::RoundResult {
public:
    static constexpr int kCountdownTag = 111;
    static constexpr int kExitTag = 112;
    static constexpr int kContinueTag = 113;
    static constexpr int kTitleTag = 114;
    static constexpr int kOwnScoreTag = 115;
    static constexpr int kPrevScoreTag = 116;
    static constexpr int kNextScoreTag = 117;
    static constexpr int kHoldSeconds = 6;
    static constexpr float kAutoContinueSeconds = 15;

    static Result* create(ResultListener* listener);
    void onAutoContinue() { onEvent(1); }
    void onAutoExit() { onEvent(0); }

protected:
    Result() = default;

private:
    void build();
    void addScore(std::int64_t score, bool won, const engine::Vec2& at, const engine::Vec2& anchor, int tag);

    ResultListener* m_pListener = nullptr;
    std::uint32_t m_reset = 1;
};

class GameEnd : public table::FinalSettlement {
public:
    static constexpr int kColumnTag = 10;     // + chair
    static constexpr int kHeadFrameTag = 1;   // in a column
    static constexpr int kNicknameTag = 2;
    static constexpr int kGameIdTag = 3;
    static constexpr int kTotalTag = 4;
    static constexpr int kCounterTag = 5;     // + 0..3
    static constexpr int kWinnerTag = 9;
    static constexpr int kHeadTag = 1;        // in a head frame
    static constexpr int kCrownTag = 2;

    static GameEnd* create();
    void setScene(LordScene* scene) { m_pScene = scene; }
    void exit();
    // A custom head picture arrived (a HallFaceImageRecord).
    void notifySuccess(const void* faceRecord);
    void onEnter() override;
    engine::Node* getColumn(int chair) const;

protected:
    GameEnd() = default;

private:
    void build();
    void buildColumn(int chair, bool winner);
    void showFallbackHead(engine::Sprite* frame, int faceId, bool male);

    LordScene* m_pScene = nullptr;
    std::int32_t m_ownTotal = 0;
    std::array<engine::Sprite*, 3> m_heads{};
};

} // namespace ddz
