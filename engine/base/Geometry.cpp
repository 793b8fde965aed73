/*
 * Implements the rectangle and transform arithmetic that is too long for the header. The functions
 * are pure: each returns a new value and leaves its operands alone. A rectangle is transformed
 * through its corners, so the point form of apply does the work for both.
 */
#include "engine/base/Geometry.h"

#include <algorithm>
#include <numbers>

namespace engine {

Rect Rect::unionWithRect(const Rect& r) const
{
    // When both are empty the result is r, whatever its origin.
    if (empty()) {
        return r;
    }
    if (r.empty()) {
        return *this;
    }
    // {0,0,2,2} joined with {5,5,1,1} gives maxima of 6 and so {0,0,6,6}, gap included.
    const float minX = std::min(getMinX(), r.getMinX());
    const float minY = std::min(getMinY(), r.getMinY());
    const float maxX = std::max(getMaxX(), r.getMaxX());
    const float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed, since rotation or shear can make any of them the extreme one.
    const Vec2 corners[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                             apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const
{
    return {a * t.a + c * t.b,       b * t.a + d * t.b,       a * t.c + c * t.d,
            b * t.c + d * t.d,       a * t.tx + c * t.ty + tx, b * t.tx + d * t.ty + ty};
}

AffineTransform AffineTransform::inverse() const
{
    const float det = a * d - b * c;
    // A zero determinant flattens the plane and has no inverse; callers get IDENTITY, not an
    // error.
    if (det == 0) {
        return IDENTITY;
    }
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

AffineTransform AffineTransform::rotation(float degreesClockwise)
{
    // Negated because positive angles run counter-clockwise with y up: 90 sends (1,0) to (0,-1).
    const float rad = -degreesClockwise * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    return {cs, sn, -sn, cs, 0, 0};
}

} // namespace engine
