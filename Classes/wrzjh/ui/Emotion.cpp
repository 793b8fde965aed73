#include "wrzjh/ui/Emotion.h"

#include "table/PokerChatPanel.h"

namespace wrzjh {

// The panel Pao De Kuai shows, as it is: its art, its phrases, the text line always under the
// page and no tab of its own for typing.
table::ChatPanel* Emotion::create(EmotionListener* listener)
{
    return table::PokerChatPanel::create(listener);
}

} // namespace wrzjh
