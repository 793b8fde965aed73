#pragma once
// The dismissal vote of a private Pao De Kuai table, which every player sees when somebody asks
// to dismiss the table, and the look and hooks it shares with the refusal notice.

#include "table/DismissDialogs.h"

namespace zmz {

// The game state's players and the button click, as the dismissal dialogs see them.
table::DismissHooks lordDismissHooks();
table::DismissLook lordDismissLook();

class DismissTip {
public:
    static table::DismissVote* create() { return table::DismissVote::create(lordDismissLook(), lordDismissHooks()); }
};

} // namespace zmz
