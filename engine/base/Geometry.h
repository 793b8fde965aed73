/*
 * Supplies small value types that are copied freely and own nothing. Rect is built from a Vec2
 * origin and a Size, and its edges are computed on demand, so changing either part moves them at
 * once. AffineTransform maps points directly and rectangles through their corners; longer chains
 * are built with concat and undone with inverse. Comparisons are exact, floats included, so
 * results of different calculations may differ by rounding.
 */
#pragma once
// Points, sizes, rectangles, colours and 2-D affine transforms, in design points (y up).

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}
    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked; dividing by zero follows floating-point rules and gives
    // infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }
    // Squares before taking the root, so extremely large components can overflow to infinity.
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float getLength() const { return length(); }
    float getDistance(const Vec2& o) const { return distance(o); }
    // Only declared here, because Vec2 is still incomplete inside its own body; the values follow
    // the class. The other types repeat this pattern.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
};

using Point = Vec2;

inline constexpr Vec2 Vec2::ZERO{0, 0};
// Anchors are fractions of width and height measured from the bottom left, so with y up a top
// anchor has y = 1.
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0, 1};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1, 1};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1, 0};

struct Size {
    float width = 0;
    float height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    static const Size ZERO;
};
inline constexpr Size Size::ZERO{0, 0};

// The origin is the corner with the smallest x and y as long as the size is not negative. Nothing
// normalises a negative size: getMaxX then lies below getMinX, and containsPoint is false for
// every point.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr bool containsPoint(const Vec2& p) const
    {
        // All four edges count as inside, so a point on the border shared by two neighbouring
        // rectangles is in both.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Tests for separation on either axis and negates it. The comparisons are strict, so
        // touching is enough: {0,0,10,10} and {10,0,5,5} intersect along x = 10.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool intersects(const Rect& r) const { return intersectsRect(r); }
    constexpr bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    constexpr bool operator==(const Rect& r) const { return equals(r); }
    // One non-positive dimension is enough, so a line of zero height is empty to unionWithRect
    // although containsPoint still accepts points on it.
    constexpr bool empty() const { return size.width <= 0 || size.height <= 0; }
    // Smallest rectangle holding both (an empty one contributes nothing).
    Rect unionWithRect(const Rect& r) const;
    static const Rect ZERO;
};
inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

// Colour without alpha, 0 to 255 per channel. A default-built one is white, not black.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t pr, uint8_t pg, uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B RED;
    static const Color3B GREEN;
    static const Color3B YELLOW;
    static const Color3B GRAY;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};

// Adds alpha, where 255 is opaque; both the default and BLACK are fully opaque.
struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t pr, uint8_t pg, uint8_t pb, uint8_t pa) : r(pr), g(pg), b(pb), a(pa) {}
    // Widens a three-channel colour; alpha has to be given, so it cannot be forgotten in the
    // conversion.
    constexpr Color4B(const Color3B& c, uint8_t pa) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE;
    static const Color4B BLACK;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct AffineTransform {
    // Brace lists throughout the code fill these by position, so their order must not change. The
    // defaults form the identity, which is what IDENTITY relies on.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // With {2, 0, 0, 2, 10, 0} the point (3,4) becomes (2*3 + 10, 2*4) = (16,8).
    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this applied after `inner`: (this * inner)(p) = this(inner(p))
    AffineTransform concat(const AffineTransform& inner) const;
    // Undoes this transform; one that cannot be inverted yields IDENTITY, so the result is then no
    // true inverse.
    AffineTransform inverse() const;
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    // Scales about the origin, so order matters when combining:
    // translation(10,0).concat(scale(2,2)) takes (3,4) to (16,8), the reverse order to (26,8).
    static AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise rotation in degrees (the engine convention: positive turns clockwise on screen).
    static AffineTransform rotation(float degreesClockwise);
    static const AffineTransform IDENTITY;
};
inline constexpr AffineTransform AffineTransform::IDENTITY{};

} // namespace engine
