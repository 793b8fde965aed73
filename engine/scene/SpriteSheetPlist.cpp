/*
 * Reads the geometry strings of sheet frames by blanking out the punctuation and parsing the plain
 * numbers left over. Both public functions go through parseNumbers and write their outputs only
 * after it succeeds, so a failed call leaves the caller's values alone.
 */
#include "engine/scene/SpriteSheetPlist.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

bool parseNumbers(std::string_view text, float* out, int count)
{
    // Accepts braces, commas and spaces around exactly `count` numbers.
    std::string buf;
    // The copy also supplies the terminating null that strtof needs and a string_view lacks.
    // "{{2,4},{30,40}}" becomes 2, 4, 30 and 40 separated by spaces; brace nesting is not checked.
    for (char c : text) {
        buf.push_back((c == '{' || c == '}' || c == ',') ? ' ' : c);
    }
    const char* p = buf.c_str();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        const float f = std::strtof(p, &end);
        if (end == p) {
            return false;
        }
        // strtof accepts "inf" and "nan" and overflows to infinity; none of these is usable as
        // geometry.
        if (!std::isfinite(f)) {
            return false;
        }
        out[i] = f;
        p = end;
    }
    // Anything but spaces after the last number fails, so a rectangle is not accepted as a point.
    while (*p == ' ') {
        ++p;
    }
    return *p == '\0';
}

} // namespace

bool parsePlistPoint(std::string_view text, float& x, float& y)
{
    float v[2];
    if (!parseNumbers(text, v, 2)) {
        return false;
    }
    x = v[0];
    y = v[1];
    return true;
}

bool parsePlistRect(std::string_view text, float& x, float& y, float& w, float& h)
{
    float v[4];
    if (!parseNumbers(text, v, 4)) {
        return false;
    }
    x = v[0];
    y = v[1];
    w = v[2];
    h = v[3];
    return true;
}

} // namespace engine
