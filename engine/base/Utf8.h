#pragma once
// UTF-8 and UTF-16 conversions shared by the text paths (wire records, the Java bridge, XML
// character references). Malformed input never stops a conversion: it reads as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

inline constexpr bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline constexpr bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
inline constexpr bool isSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDFFF; }

// Appends the UTF-8 bytes of a code point (at most U+10FFFF).
void append(std::string& out, char32_t cp);

// Decodes the code point at text[at] (at < text.size()) and returns the bytes it took, at least 1.
// Overlong forms, encoded surrogates, values above U+10FFFF and cut sequences give U+FFFD for
// the longest prefix that could have started a valid sequence.
size_t decode(std::string_view text, size_t at, char32_t& cp);

// The text with every malformed sequence replaced by U+FFFD (as decode reads it); well-formed
// text comes back unchanged.
std::string wellFormed(std::string_view text);

// True when the whole text is well-formed UTF-8 (no overlong forms, surrogates or cut sequences).
bool isValid(std::string_view text);

// Whole-text conversions; unpaired surrogates in UTF-16 read as U+FFFD.
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view units);

} // namespace engine::utf8
