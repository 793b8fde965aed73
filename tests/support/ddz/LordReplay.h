#pragma once
// A Dou Dizhu round recorded as the login server keeps it: the deal once for every chair, each
// with that chair's own cards, then every other game message of the stand-in's script of the
// hand, each with the chair of the player who acted.

#include "support/ReplayRecording.h"
#include "support/ddz/LordScript.h"

#include <vector>

namespace testsupport {

// Adds the hand's steps to the recording.
void recordLordHand(ReplayRecording& recording, const LordScript::Deal& deal, const std::vector<TableStep>& steps);

} // namespace testsupport
