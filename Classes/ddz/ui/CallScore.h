#pragma once
// The bid panel: bids 1 to 3 and the decline, each usable only above the highest bid so far.

#include "ddz/ui/LordListeners.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace ddz {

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

} // namespace ddz
