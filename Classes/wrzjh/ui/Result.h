#pragma once
// The panel after every Zha Jin Hua hand: game and table numbers, one row per player of the
// last game end (name, cards, hand kind, bet total, banker mark, result), and continue / share.

#include "wrzjh/ui/Listeners.h"

#include "table/RoundResult.h"

namespace engine::ui {
class ListView;
}

namespace wrzjh {

class GameData;

class Result : public table::RoundResult {
public:
    static constexpr int kContinueTag = 1;
    static constexpr int kShareTag = 2;
    static constexpr int kAnimationTag = 3;
    static constexpr const char* kShotFile = "ScreenShot.jpg";

    static Result* create(ResultListener* listener, GameData* data);
    engine::ui::ListView* getRows() const { return m_pList; }
    bool ownWon() const { return m_bWon; }

protected:
    Result() = default;

private:
    void build(GameData* data);

    ResultListener* m_pListener = nullptr;
    engine::ui::ListView* m_pList = nullptr;
    bool m_bWon = false;
};

} // namespace wrzjh
