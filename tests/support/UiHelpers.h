#pragma once
// Touches on widgets, through the engine's real touch dispatch, for UI tests.

#include "engine/base/Geometry.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Node;
}

#include <string>

namespace testsupport {

// A 1280 x 800 view on the director and the screen geometry initialised on it, as the
// application's start-up leaves them.
void openDesignScreen();

// World point of a point given in the node's own space (default: its centre).
engine::Vec2 worldCentre(const engine::Node* node);
engine::Vec2 worldPoint(const engine::Node* node, float localX, float localY);

// Began then ended at one world point. Returns whether some listener claimed the touch.
bool tapAt(const engine::Vec2& world, int touchId = 1);
bool tapWidget(const engine::Node* node, int touchId = 1);
// Writes the screen as `name` into $APPSHELL_SCREENSHOT_DIR (else the writable folder's
// "shots"); returns the path written, "" when nothing was.
std::string shootScreen(const std::string& name);

// Began at `from`, `steps` moves in equal steps, ended at `to`.
bool dragFromTo(const engine::Vec2& from, const engine::Vec2& to, int steps = 5, int touchId = 1);

// Holds a voice button at `at` for `seconds` (time moved on by `advance`) and lets go; when the
// recorder then waits for its file, hands it one of `bytes` bytes as the device's encoder would.
void recordVoice(const engine::Vec2& at, double seconds, std::size_t bytes, const std::function<void(double)>& advance);

} // namespace testsupport
