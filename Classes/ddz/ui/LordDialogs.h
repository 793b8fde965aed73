#pragma once
// The Dou Dizhu table's dialogs: the shared table dialogs with this game's art, players and
// sounds.

#include "table/DismissDialogs.h"

namespace ddz {

// The game state's players and the button click, as the dismissal dialogs see them.
table::DismissHooks lordDismissHooks();
table::DismissLook lordDismissLook();

class DismissTip {
public:
    static table::DismissVote* create() { return table::DismissVote::create(lordDismissLook(), lordDismissHooks()); }
};

class NoDismissTip {
public:
    static table::DismissRefusal* create() { return table::DismissRefusal::create(lordDismissLook(), lordDismissHooks()); }
};

} // namespace ddz
