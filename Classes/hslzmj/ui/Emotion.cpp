/*
 * Creates the chat panel from the kit's look with this table's art, phrases and cool-down.
 */
#include "hslzmj/ui/Emotion.h"

namespace hslzmj {

table::ChatPanel* Emotion::create(EmotionListener* listener)
{
    table::ChatLook look = table::chatLookIn("zzmj/chat/", "zzmj/chat/", kQuickPhrases, kExpressionTag);
    look.coolDown = kCoolDown;
    return table::ChatPanel::create(look, listener);
}

} // namespace hslzmj
