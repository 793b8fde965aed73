#pragma once
// The base score and the multiple over the table: an icon with a digit strip beside it.

#include "engine/ui/Layout.h"

#include <string>

namespace ddz {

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

} // namespace ddz
