#pragma once
// The table's moving effects: armatures from the two export files the table loads, and the frame
// animations cut from the table's sheets.

#include "engine/anim/Armature.h"
#include "engine/anim/Animation.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace zzmj {

inline constexpr const char* kEffectArmatureFiles[] = {"zzmj/sparrow/ZTmjani.ExportJson",
                                                       "zzmj/sparrow/MJButtonani.ExportJson"};

// Registers the table's armature files (harmless when done again).
void loadEffectArmatures();

// An armature of `name` playing `movement` at normal speed, added to `parent` at `at` with
// z-order `z`; it removes itself after `lifetime` seconds (0: it stays with its parent). Null,
// with a log line, when no loaded file defines the name.
engine::Armature* playArmature(engine::Node* parent, const std::string& name, const std::string& movement,
                               const engine::Vec2& at, int z, float lifetime);

// The named frames of a loaded sheet as one animation of `delay` seconds a frame; frames the
// sheet lacks are left out.
engine::Animation* sheetAnimation(const std::vector<std::string>& frames, float delay);

} // namespace zzmj
