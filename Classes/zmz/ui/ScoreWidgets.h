#pragma once
// Score widgets of the Pao De Kuai table that no live table adds (the scene's hooks for them find
// nothing): the multiple badge, the base-score display, the score-calling buttons and the task
// banner. They are complete, so a table that adds them under their tags gets them working.

#include "zmz/ui/LordListeners.h"

#include "engine/ui/Layout.h"

#include <string>

namespace engine::ui {
class Button;
}

namespace zmz {

// An icon with a digit strip beside it, the strip hidden until a value is set.
class ScoreBadge : public engine::ui::Layout {
public:
    static constexpr int kDigitsTag = 1;
    std::string getText() const;

protected:
    ScoreBadge() = default;
    void build(const std::string& icon, const std::string& initial);
    void showValue(int value);
};

class MultiScore : public ScoreBadge {
public:
    static MultiScore* create();
    void setMultiScore(int value) { showValue(value); }

protected:
    MultiScore() = default;
};

class BaseScore : public ScoreBadge {
public:
    static BaseScore* create();
    void setScore(int value) { showValue(value); }

protected:
    BaseScore() = default;
};

// Buttons 1, 2 and 3 and "no call" (tag 0); a choice hides the row and goes to the listener.
class CallScore : public engine::ui::Layout {
public:
    static CallScore* create(CallScoreListener* listener);
    void onSelect(int score);
    // Shows the row; a last call of 2 or more leaves 1 and 2 unusable, a last call of 1 leaves 1.
    void setLastScore(int last);
    engine::ui::Button* button(int tag) const;

protected:
    CallScore() = default;

private:
    CallScoreListener* m_pListener = nullptr;
};

class TaskPrompt : public engine::ui::Layout {
public:
    static constexpr int kTaskTag = 0;
    static constexpr int kRewardTag = 1;
    static TaskPrompt* create();
    void setPromptStr(const std::string& task, const std::string& reward);

protected:
    TaskPrompt() = default;
};

} // namespace zmz
