#pragma once
// The Zha Jin Hua table's chat panel: the kit's card-table panel that Pao De Kuai shows,
// unchanged, with its twelve phrases and its eighteen expressions; the table scene decides what
// each choice does.

#include "wrzjh/ui/Listeners.h"

#include "table/ChatPanel.h"

#include <array>

namespace wrzjh {

// The quick phrases, for the panel and the bubbles over the seats alike (as stored, trailing
// blanks included).
inline const std::array<const char*, 12>& kQuickPhrases = table::kPokerPhrases;

class Emotion {
public:
    static constexpr int kExpressionTagBase = 27;
    static table::ChatPanel* create(EmotionListener* listener);
};

} // namespace wrzjh
