#pragma once
// The small widgets of the Dou Dizhu table: the play buttons, the played-cards rows, the bid
// panel, the add-multiple strip, the base-score and multiple displays and the other seats' card
// counters. The table scene shows and hides them; the buttons report through the listeners.

#include "ddz/CardPattern.h"
#include "ddz/ui/LordListeners.h"

#include "table/PlayedRow.h"
#include "table/Toast.h"
#include "table/SeatPlayedCards.h"
#include "table/TurnBar.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <functional>

namespace ddz {

// A button of a panel: reacts on touch end with its tag.
engine::ui::Button* makePanelButton(engine::Node* parent, int tag, const std::string& normal,
                                    const std::string& pressed, const std::string& disabled, float x, float y,
                                    std::function<void(int tag)> onTouch);

class Takeout : public table::TurnBar {
public:
    static Takeout* create(TakeoutListener* listener);
    void setTakeout(int mask, bool replaying);

protected:
    Takeout() = default;
};

class TakeoutCards : public table::SeatPlayedCards {
public:
    // 0 previous seat, 1 own seat, 2 next seat.
    static TakeoutCards* create(int direction);
    void setCards(const CardList& cards, bool landlord);

private:
    TakeoutCards() = default;
};

class CallScore : public engine::ui::Layout {
public:
    static CallScore* create(CallScoreListener* listener);
    void setLastScore(int maximum, bool mayDecline);
    void onSelect(int score);
    engine::ui::Button* button(int score) const;

protected:
    CallScore() = default;

private:
    CallScoreListener* m_pListener = nullptr;
};

class AddMuti : public engine::ui::Layout {
public:
    // The choice (2 add, 1 no add) goes to `send`.
    static AddMuti* create(std::function<void(int choice)> send);
    void show(float seconds);
    void choose(int choice);

protected:
    AddMuti() = default;

private:
    std::function<void(int)> m_send;
};

// An icon with a digit strip beside it (base score, multiple).
class ScoreDisplay : public engine::ui::Layout {
public:
    static constexpr int kDigitsTag = 1;
    static ScoreDisplay* create(const std::string& icon);
    void setValue(int value);
    std::string getText() const;

protected:
    ScoreDisplay() = default;

private:
};

class BaseScore {
public:
    static ScoreDisplay* create() { return ScoreDisplay::create("ddz/lord/score_icon.png"); }
};

class MultiScore {
public:
    static ScoreDisplay* create() { return ScoreDisplay::create("ddz/lord/multi_icon.png"); }
};

class CardsCount : public engine::ui::Layout {
public:
    static constexpr int kDigitsTag = 1;
    static constexpr int kAlertTag = 2;
    // 0 the previous seat, 2 the next one.
    static CardsCount* create(int direction);
    void setCount(int count);
    int getCount() const { return m_nCount; }

protected:
    CardsCount() = default;

private:
    int m_nDirection = 0;
    int m_nCount = 0;
};

// The top bar: shows the three bottom cards once the landlord is known.
class TopMenu : public engine::ui::Layout {
public:
    static constexpr int kHolderTag = 8;
    static TopMenu* create(TopMenuListener* listener);
    void setBottomCards(const CardList& cards);
    void showCards(bool show);
    void clearCardsFlag() { m_bCardsSet = false; }
    bool hasCards() const { return m_bCardsSet; }
    engine::ui::Layout* getHolder() const { return m_pHolder; }
    void onMenu(int event);

protected:
    TopMenu() = default;

private:
    TopMenuListener* m_pListener = nullptr;
    engine::ui::Layout* m_pHolder = nullptr;
    bool m_bCardsSet = false;
};

// A short text in a frame that removes itself after two seconds.
class Toast : public table::Toast {
public:
    static Toast* create(const std::string& text);

protected:
    Toast() = default;
};

} // namespace ddz
