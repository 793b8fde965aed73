#pragma once
// The notice that a player refused the dismissal, in the vote's look.

#include "zzmj/ui/DismissTip.h"

namespace zzmj {

class NoDismissTip {
public:
    static table::DismissRefusal* create()
    {
        return table::DismissRefusal::create(sparrowDismissLook(), sparrowDismissHooks());
    }
};

} // namespace zzmj
