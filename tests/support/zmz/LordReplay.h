#pragma once
// A Pao De Kuai round recorded as the login server keeps it: three players at table 3, the deal
// once for every chair, a trick of singles, two passes, a straight, and (when asked for) the
// round's end with its score changes.

#include "support/ReplayRecording.h"
#include "support/zmz/LordScript.h"

#include <cstdint>
#include <vector>

namespace testsupport::lordscript {

// The dealt hands: chair 0 holds the heart 3 and leads.
const Hands& recordedHands();
// The players of the recorded round (user 4242 at chair 0).
std::vector<TablePlayer> recordedPlayers();
// The round's bytes; with `toTheEnd` it ends with chair 2 out (+15 to it, -5 and -10 to the others).
std::vector<std::uint8_t> recordedRound(std::uint32_t tableNumber, bool toTheEnd);

} // namespace testsupport::lordscript
