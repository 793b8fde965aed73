/*
 * Creates the kit's chat panel, filled with the shared quick phrases in their order.
 */
#include "ddz/ui/Emotion.h"

namespace ddz {

table::ChatPanel* Emotion::create(table::ChatListener* listener)
{
    table::ChatLook look;
    look.phrases.assign(kQuickPhrases.begin(), kQuickPhrases.end());
    return table::ChatPanel::create(look, listener);
}

} // namespace ddz
