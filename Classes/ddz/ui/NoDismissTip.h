#pragma once
// The notice that a player refused to dismiss the private Dou Dizhu table.

#include "table/DismissDialogs.h"

namespace ddz {

class NoDismissTip {
public:
    static table::DismissRefusal* create();
};

} // namespace ddz
