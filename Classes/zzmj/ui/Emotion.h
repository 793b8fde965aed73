#pragma once
// The Hua Shui mahjong chat panel: the table kit's panel with this game's art, its twelve
// phrases, emoticon tags from 32, the typed-text bar always under the tabs, and a rest of three
// seconds after anything is sent.

#include "table/ChatPanel.h"

#include <array>

namespace zzmj {

// The quick phrases, for the panel and the table's bubbles alike.
inline const std::array<const char*, 12>& kQuickPhrases = table::kMahjongPhrases;

class Emotion : public table::ChatPanel {
public:
    static constexpr int kEmoticonTagBase = 32;
    static constexpr int kCoolDownSeconds = 3;

    static Emotion* create(table::ChatListener* listener);
    void onEnter() override;

protected:
    Emotion() = default;

private:
    // Moves the kit's widgets to this game's places and adds its header and tab frame.
    void layOut();
    bool m_laidOut = false;
};

} // namespace zzmj
