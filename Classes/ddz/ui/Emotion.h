#pragma once
// The Dou Dizhu chat panel: the kit's panel with the poker tables' phrases.

#include "table/ChatPanel.h"

#include <array>

namespace ddz {

// The twelve quick phrases, for the chat panel and the table's bubbles alike.
inline const std::array<const char*, 12>& kQuickPhrases = table::kPokerPhrases;

class Emotion {
public:
    static table::ChatPanel* create(table::ChatListener* listener);
};

} // namespace ddz
