#include "wrzjh/ui/Emotion.h"

#include "zmz/ui/Emotion.h"

namespace wrzjh {

// The Pao De Kuai panel as it is: its art, its phrases, the text line always under the page and
// no tab of its own for typing.
table::ChatPanel* Emotion::create(EmotionListener* listener)
{
    return zmz::Emotion::create(listener);
}

} // namespace wrzjh
