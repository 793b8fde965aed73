#pragma once
// The notice of a private Pao De Kuai table naming the player who refused to dismiss it.

#include "zmz/ui/DismissTip.h"

namespace zmz {

class NoDismissTip {
public:
    static table::DismissRefusal* create() { return table::DismissRefusal::create(lordDismissLook(), lordDismissHooks()); }
};

} // namespace zmz
