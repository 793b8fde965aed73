#pragma once
// The red-dragon-wild mahjong table's chat panel: the kit's panel with this game's art.

#include "hslzmj/ui/SparrowListeners.h"

#include "table/ChatPanel.h"

#include <array>

namespace hslzmj {

// The twelve quick phrases, for the chat panel and the table's bubbles alike.
inline const std::array<const char*, 12>& kQuickPhrases = table::kMahjongPhrases;

// Phrases, expressions (tags 32-49) and typed text, with three seconds' wait after any choice.
class Emotion {
public:
    static constexpr int kExpressionTag = 32;
    static constexpr int kCoolDown = 3;
    static table::ChatPanel* create(EmotionListener* listener);
};

} // namespace hslzmj
