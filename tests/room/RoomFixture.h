#pragma once
// The room tests' game connection: the shared one, its messages only recorded.

#include "support/FixtureSteps.h"
#include "support/GameConnection.h"

namespace roomtest {

using testsupport::Delivered;
using testsupport::readLE;
using testsupport::Receiver;
class RoomFixture : public testsupport::GameConnection {};

} // namespace roomtest
