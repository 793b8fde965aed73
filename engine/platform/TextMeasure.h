#pragma once
// Width of a line of text as the renderer would draw it. The renderer installs its own measure
// (pango) at start-up; until then, and in tests that want exact numbers, a deterministic
// stand-in applies: each ASCII character is half the font size wide, every other character
// (and every byte of a malformed sequence) a full font size.

#include <functional>
#include <string_view>

namespace engine {

using TextMeasureFunction = std::function<float(std::string_view text, std::string_view fontName, float fontSize)>;

float measureTextWidth(std::string_view text, std::string_view fontName, float fontSize);

// Replaces the measure; an empty function brings back the stand-in.
void setTextMeasureFunction(TextMeasureFunction function);

float defaultTextWidth(std::string_view text, std::string_view fontName, float fontSize);

} // namespace engine
