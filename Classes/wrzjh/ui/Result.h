#pragma once
// The panel after every Zha Jin Hua hand: game and table numbers, one row per player of the
// last game end (name, cards, hand kind, bet total, banker mark, result), and continue / share.

#include "wrzjh/ui/Listeners.h"

#include "table/RoundResult.h"

namespace engine::ui {
class ScrollView;
}

namespace wrzjh {

class GameData;

class Result : public table::RoundResult {
public:
    static constexpr int kContinueTag = 1;
    static constexpr int kShareTag = 2;

    static Result* create(ResultListener* listener, GameData* data);
    engine::Node* getRows() const { return m_pList; }
    bool ownWon() const { return m_bWon; }

protected:
    Result() = default;

private:
    void build(GameData* data);

    ResultListener* m_pListener = nullptr;
    engine::Node* m_pList = nullptr;
    bool m_bWon = false;
};

} // namespace wrzjh
