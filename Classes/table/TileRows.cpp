#include "table/TileRows.h"

namespace table {

engine::Vec2 tileRowDirection(int view)
{
    switch (view) {
    case 0: return {0, -1};
    case 1: return {1, 0};
    case 2: return {0, 1};
    case 3: return {-1, 0};
    default: return {0, 0};
    }
}

engine::Vec2 discardSlot(int view, const engine::Vec2& start, const engine::Vec2& step, int number, int perRow)
{
    const float row = static_cast<float>(number / perRow);
    const float column = static_cast<float>(number % perRow);
    switch (view) {
    case 0: return {start.x + row * step.x, start.y - column * step.y};
    case 1: return {start.x + column * step.x, start.y + row * step.y};
    case 2: return {start.x - row * step.x, start.y + column * step.y};
    case 3: return {start.x - column * step.x, start.y - row * step.y};
    default: return start;
    }
}

engine::Vec2 meldSlot(int view, const engine::Vec2& start, float step, int m, int t, float lift)
{
    const bool top = t == 3;
    const float along = 10.0f * static_cast<float>(m) + step * static_cast<float>(3 * m + (top ? 1 : t));
    const engine::Vec2 d = tileRowDirection(view);
    return {start.x + d.x * along, start.y + d.y * along + (top ? lift : 0)};
}

int meldTiles(int kind, int centre, int out[4])
{
    switch (kind) {
    case 1: out[0] = centre; out[1] = centre + 1; out[2] = centre + 2; return 3;
    case 2: out[0] = centre - 1; out[1] = centre; out[2] = centre + 1; return 3;
    case 4: out[0] = centre - 2; out[1] = centre - 1; out[2] = centre; return 3;
    case 8: out[0] = out[1] = out[2] = centre; return 3;
    case 16: out[0] = out[1] = out[2] = out[3] = centre; return 4;
    default: return 0;
    }
}

} // namespace table
