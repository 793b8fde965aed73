#pragma once
// The panel after a Pao De Kuai hand: the own score change in the middle, the two others' at the
// top corners, and either "exit" and "continue" (continuing by itself after 15 s) or, at a held
// table, a six-second countdown that makes the player ready by itself.

#include "zmz/ui/LordListeners.h"

#include "table/RoundResult.h"

#include "engine/base/Geometry.h"

#include <cstdint>

namespace zmz {

class Result : public table::RoundResult {
public:
    static constexpr int kCountdownTag = 111;
    static constexpr int kExitTag = 112;
    static constexpr int kContinueTag = 113;
    static constexpr int kOwnScoreTag = 115;
    static constexpr int kPrevScoreTag = 116;
    static constexpr int kNextScoreTag = 117;
    static constexpr int kSignTag = 1;  // in a score
    static constexpr int kHoldSeconds = 6;
    static constexpr float kAutoContinueSeconds = 15;

    // Events: 0 exit, 1 continue, 2 the held table's countdown is over.
    static Result* create(ResultListener* listener);
    void onAutoContinue(float) { onEvent(1); }
    void onAutoExit(float) { onEvent(0); }
    // A new hand was dealt while the panel is still up: the table is reset once already.
    void setCanReset(bool reset) { m_bCanReset = reset; }
    bool getCanReset() const { return m_bCanReset; }

protected:
    Result() = default;

private:
    void build();
    void addScore(std::int64_t score, bool won, const engine::Vec2& at, const engine::Vec2& anchor, int tag);

    ResultListener* m_pListener = nullptr;
    bool m_bCanReset = true;
};

} // namespace zmz
