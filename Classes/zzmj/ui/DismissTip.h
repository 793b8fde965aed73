#pragma once
// The dismissal vote of a Hua Shui mahjong table: the shared table dialog with this game's art,
// four players and click sound.

#include "table/DismissDialogs.h"

namespace zzmj {

table::DismissLook sparrowDismissLook();
// The game state's applicant and players, the own chair and the mahjong click sound.
table::DismissHooks sparrowDismissHooks();

class DismissTip {
public:
    static table::DismissVote* create()
    {
        return table::DismissVote::create(sparrowDismissLook(), sparrowDismissHooks());
    }
};

} // namespace zzmj
