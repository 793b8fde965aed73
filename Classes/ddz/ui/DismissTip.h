#pragma once
// The dismissal vote of a private Dou Dizhu table, over the game state's players.

#include "table/DismissDialogs.h"

namespace ddz {

// The game state's players and the button click, as the dismissal dialogs see them.
table::DismissHooks lordDismissHooks();
table::DismissLook lordDismissLook();

class DismissTip {
public:
    static table::DismissVote* create();
};

} // namespace ddz
