#pragma once
// Sprite sheets are property lists (PlistValue, parsePlist) whose frames carry geometry strings
// like "{{2,4},{30,40}}".

#include "engine/platform/Plist.h"

#include <string_view>

namespace engine {

// "{x,y}" -> two numbers; "{{x,y},{w,h}}" -> four. Returns false on anything else.
bool parsePlistPoint(std::string_view text, float& x, float& y);
bool parsePlistRect(std::string_view text, float& x, float& y, float& w, float& h);

} // namespace engine
