#pragma once
// The Zha Jin Hua notice naming the player who refused the dismissal, in the vote's look.

#include "wrzjh/ui/DismissTip.h"

namespace wrzjh {

class NoDismissTip {
public:
    static table::DismissRefusal* create() { return table::DismissRefusal::create(dismissLook(), dismissHooks()); }
};

} // namespace wrzjh
