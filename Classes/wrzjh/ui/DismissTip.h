#pragma once
// The Zha Jin Hua table's dismissal vote over the five chairs (an empty chair keeps its row
// empty), on the table kit's dialog with this game's art, players and click sound, which the
// refusal notice shares.

#include "table/DismissDialogs.h"

namespace wrzjh {

table::DismissLook dismissLook();
table::DismissHooks dismissHooks();

class DismissTip {
public:
    static table::DismissVote* create() { return table::DismissVote::create(dismissLook(), dismissHooks()); }
};

} // namespace wrzjh
