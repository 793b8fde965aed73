#pragma once
// The Zha Jin Hua table's dismissal dialogs: the vote over the five chairs (an empty chair keeps
// its row empty) and the notice naming the player who refused, on the table kit's dialogs with
// this game's art, players and click sound.

#include "table/DismissDialogs.h"

namespace wrzjh {

table::DismissLook dismissLook();
table::DismissHooks dismissHooks();

class DismissTip {
public:
    static table::DismissVote* create() { return table::DismissVote::create(dismissLook(), dismissHooks()); }
};

class NoDismissTip {
public:
    static table::DismissRefusal* create() { return table::DismissRefusal::create(dismissLook(), dismissHooks()); }
};

} // namespace wrzjh
