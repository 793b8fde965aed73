#pragma once
// The one-shot pictures a card table plays over itself for a strong play (the bomb, the plane,
// the rocket, the chains) and the shake of the table. Each effect is a new sprite that removes
// itself when its action ends; the games differ only in the folder their pictures live in
// ("ddz/lord/anim/", "zmz/lord/anim/").

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace table {

// Frames prefix<first>.png .. prefix<last>.png, `delay` apart.
engine::Sprite* frameAnimation(const std::string& prefix, int first, int last, float delay, const engine::Vec2& at);
// Cells of a sheet, left to right and row by row, from the second cell of the first row.
engine::Sprite* sheetAnimation(const std::string& sheet, float width, float height, int perRow, int frames, float delay,
                               const engine::Vec2& at);

// The effects, placed on the visible area; `folder` ends with "/".
engine::Sprite* bombEffect(const std::string& folder);
engine::Sprite* planeEffect(const std::string& folder);
engine::Sprite* rocketEffect(const std::string& folder);
engine::Sprite* chainPairsEffect(const std::string& folder);
engine::Sprite* straightEffect(const std::string& folder);

// Six short sideways moves of the node, ending where it started.
void shake(engine::Node* node);

} // namespace table
