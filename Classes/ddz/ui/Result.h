#pragma once
// The panel that closes a hand at a Dou Dizhu table: who won, the bid, bombs, spring, multiple
// and each player's score, then continue or leave.

#include "ddz/ui/LordListeners.h"

#include "table/RoundResult.h"

#include <cstdint>

namespace ddz {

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

} // namespace ddz
