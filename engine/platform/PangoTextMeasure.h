#pragma once
// Text measured with pango against the installed CJK font, so that label sizes match what the
// renderer draws. The client names Windows font families ("微软雅黑", "Arial", "楷体", "黑体") or
// font files; the host has one font that covers Latin and Chinese, and every name maps to it.

#include <string>
#include <string_view>

typedef struct _PangoLayout PangoLayout;

namespace engine {

// The family every client font name resolves to on the host.
inline constexpr const char* kHostFontFamily = "WenQuanYi Micro Hei";

// Maps a client font name (family or file) to an installed family name.
std::string hostFontFamily(std::string_view clientFontName);

struct TextExtent {
    float width = 0;
    float height = 0;
};

// One line (line breaks in the text still break it): the width and the height of the logical box.
float pangoTextWidth(std::string_view text, std::string_view fontName, float fontSize);
// Wrapped at wrapWidth when it is > 0; the size of the logical box of all lines.
TextExtent pangoTextExtent(std::string_view text, std::string_view fontName, float fontSize, float wrapWidth = 0);

// Makes engine::measureTextWidth use pango. Returns false (and leaves the stand-in) when the
// host font is not installed.
bool installPangoTextMeasure();

// Whether fontconfig finds the host font.
bool hostFontAvailable();

// Points as pango units (1/1024 point), clamped to what an int holds: sizes come from layout
// files and from the client's code, and a conversion out of range is undefined. NaN gives 0.
int toPangoUnits(double points);

// Lays text out the same way at every scale: unhinted metrics and unrounded glyph positions, so
// that a width measured here is the width drawn on a scaled surface (the renderer uses it too).
void configureScaleIndependentLayout(PangoLayout* layout);

} // namespace engine
