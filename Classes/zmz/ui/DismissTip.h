#pragma once
// The dismissal dialogs of a private Pao De Kuai table: the vote every player sees when somebody
// asks to dismiss the table, and the notice naming the player who refused.

#include "table/DismissDialogs.h"

namespace zmz {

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

} // namespace zmz
