/*
 * Converts text one code point at a time. decode and append are the two primitives, and the
 * whole-text functions loop over them. Each decode consumes at least one byte, so the loops end on
 * any input, and errors arrive as kReplacement in the output.
 */
#include "engine/base/Utf8.h"

namespace engine::utf8 {

void append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // The lead byte's high bits tell the length and each later byte carries six bits. U+20AC
        // takes the three-byte branch: E2, 82, AC.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

size_t decode(std::string_view text, size_t at, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    size_t need = 0;
    // The first continuation byte's range carries the limits: it excludes overlong forms,
    // surrogates and everything above U+10FFFF.
    unsigned char lo = 0x80;
    unsigned char hi = 0xBF;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        need = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) {
            // Below A0 the value would fit in two bytes.
            lo = 0xA0;
        } else if (b0 == 0xED) {
            // ED A0 and up would encode D800 to DFFF, the surrogates.
            hi = 0x9F;
        }
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        need = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) {
            lo = 0x90;
        } else if (b0 == 0xF4) {
            // F4 90 would already be U+110000.
            hi = 0x8F;
        }
    } else {
        cp = kReplacement;
        return 1;
    }
    size_t used = 1;
    for (size_t k = 0; k < need; ++k) {
        if (at + used >= text.size()) {
            cp = kReplacement;
            return used;
        }
        const auto b = static_cast<unsigned char>(text[at + used]);
        const unsigned char min = k == 0 ? lo : 0x80;
        const unsigned char max = k == 0 ? hi : 0xBF;
        if (b < min || b > max) {
            cp = kReplacement;
            // The offending byte is not consumed, as it may start a character of its own: E2 82 41
            // gives one U+FFFD for two bytes, then "A".
            return used;
        }
        cp = (cp << 6) | (b & 0x3F);
        ++used;
    }
    return used;
}

bool isValid(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t used = decode(text, i, cp);
        // A decoded U+FFFD is only genuine when it is the character's own three bytes.
        if (cp == kReplacement && text.substr(i, used) != "\xEF\xBF\xBD") {
            return false;
        }
        i += used;
    }
    return true;
}

std::string wellFormed(std::string_view text)
{
    if (isValid(text)) {
        return std::string(text);
    }
    std::string out;
    // Only a starting size: a single bad byte grows to the three of U+FFFD.
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        i += decode(text, i, cp);
        append(out, cp);
    }
    return out;
}

std::u16string toUtf16(std::string_view text)
{
    std::u16string units;
    // Enough for any input, since no sequence yields more units than it has bytes.
    units.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        i += decode(text, i, cp);
        if (cp >= 0x10000) {
            // U+1F600 leaves F600, whose upper ten bits give D83D and lower ten DE00.
            cp -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

std::string fromUtf16(std::u16string_view units)
{
    std::string text;
    // A lone unit needs at most three bytes and a pair four, so this never falls short.
    text.reserve(units.size() * 3);
    for (size_t i = 0; i < units.size(); ++i) {
        const char32_t u = units[i];
        // The bound is checked before looking ahead, so a high surrogate at the end falls through
        // to the replacement branch.
        if (isHighSurrogate(u) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            append(text, 0x10000 + ((u - 0xD800) << 10) + (static_cast<char32_t>(units[i + 1]) - 0xDC00));
            // The low half has been used too; without this step it would be read again as
            // unpaired.
            ++i;
        } else if (isSurrogate(u)) {
            append(text, kReplacement);
        } else {
            append(text, u);
        }
    }
    return text;
}

} // namespace engine::utf8
