#include "engine/platform/PangoTextMeasure.h"

#include "engine/base/Log.h"
#include "engine/base/SanitizerFeatures.h"
#include "engine/base/Utf8.h"
#include "engine/platform/TextMeasure.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <limits>
#include <mutex>

namespace engine {

namespace {

// Pango and fontconfig are not safe for concurrent use; every measure goes through one context.
struct MeasureContext {
    std::mutex mutex;
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
    PangoLayout* layout = nullptr;
};

MeasureContext& context()
{
    static MeasureContext* instance = [] {
        auto* c = new MeasureContext;  // process-wide: fonts stay loaded
        c->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        c->cairo = cairo_create(c->surface);
        c->layout = pango_cairo_create_layout(c->cairo);
        configureScaleIndependentLayout(c->layout);
        return c;
    }();
    return *instance;
}

TextExtent measureLocked(MeasureContext& c, std::string_view text, std::string_view fontName, float fontSize,
                         float wrapWidth)
{
    if (text.empty() || !(fontSize > 0))
        return {};
    PangoFontDescription* font = pango_font_description_new();
    const std::string family = hostFontFamily(fontName);
    pango_font_description_set_family(font, family.c_str());
    pango_font_description_set_absolute_size(font, toPangoUnits(fontSize));
    pango_layout_set_font_description(c.layout, font);
    pango_font_description_free(font);
    pango_layout_set_width(c.layout, wrapWidth > 0 ? toPangoUnits(wrapWidth) : -1);
    pango_layout_set_wrap(c.layout, PANGO_WRAP_WORD_CHAR);
    // Measured as drawn: malformed sequences as U+FFFD (pango refuses them outright).
    const std::string wellFormed = utf8::wellFormed(text);
    pango_layout_set_text(c.layout, wellFormed.data(), static_cast<int>(wellFormed.size()));
    PangoRectangle logical;
    pango_layout_get_extents(c.layout, nullptr, &logical);
    TextExtent extent;
    extent.width = static_cast<float>(std::ceil(static_cast<double>(logical.width) / PANGO_SCALE));
    extent.height = static_cast<float>(std::ceil(static_cast<double>(logical.height) / PANGO_SCALE));
    return extent;
}

} // namespace

int toPangoUnits(double points)
{
    const double units = points * PANGO_SCALE;
    if (!(units > 0)) {
        return 0;
    }
    return units >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(units);
}

void configureScaleIndependentLayout(PangoLayout* layout)
{
    PangoContext* context = pango_layout_get_context(layout);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Set already (a layout kept from an earlier frame): telling pango of a change that is none
    // would make it shape the text again.
    const cairo_font_options_t* current = pango_cairo_context_get_font_options(context);
    const bool set = current != nullptr && cairo_font_options_equal(current, options) &&
                     !pango_context_get_round_glyph_positions(context);
    if (!set) {
        pango_cairo_context_set_font_options(context, options);
        pango_context_set_round_glyph_positions(context, FALSE);
        pango_layout_context_changed(layout);
    }
    cairo_font_options_destroy(options);
}

std::string hostFontFamily(std::string_view)
{
    // The client only ever asks for families that stand for "a Chinese UI font"; one family
    // keeps measurement and drawing identical.
    return kHostFontFamily;
}

float pangoTextWidth(std::string_view text, std::string_view fontName, float fontSize)
{
    MeasureContext& c = context();
    std::lock_guard<std::mutex> lock(c.mutex);
    return measureLocked(c, text, fontName, fontSize, 0).width;
}

TextExtent pangoTextExtent(std::string_view text, std::string_view fontName, float fontSize, float wrapWidth)
{
    MeasureContext& c = context();
    std::lock_guard<std::mutex> lock(c.mutex);
    return measureLocked(c, text, fontName, fontSize, wrapWidth);
}

bool hostFontAvailable()
{
    MeasureContext& c = context();
    std::lock_guard<std::mutex> lock(c.mutex);
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), kHostFontFamily) == 0;
    g_free(families);
    return found;
}

bool installPangoTextMeasure()
{
    if (!hostFontAvailable()) {
        log::write(log::Priority::Error, "TextMeasure", "font \"WenQuanYi Micro Hei\" is not installed; text widths are estimated");
        return false;
    }
    setTextMeasureFunction(&pangoTextWidth);
    return true;
}

} // namespace engine

#if defined(APPSHELL_ADDRESS_SANITIZER)
// fontconfig keeps its font patterns in caches that it frees with no public call the engine
// could make at exit; the leak checker would blame every process that measured or drew text.
// A JVM started in the same process (the JNI tests that also draw) keeps its class data until
// the process ends in the same way, and so do the desktop libraries behind the runner's window
// (the display connection, the session bus, SDL's video drivers).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libjvm.so\nleak:libjli.so\nleak:libjava.so\n"
           "leak:libdbus-1.so\nleak:libX11.so\nleak:libxcb.so\nleak:libSDL2\n";
}
// The list of suppressions used would end every test's and the runner's output.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif

#if defined(APPSHELL_THREAD_SANITIZER)
// pango loads fonts on a worker thread of glib, whose locks (futexes) ThreadSanitizer cannot see;
// the races it reports there are inside those libraries, between their own threads.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions()
{
    return "race:libglib-2.0.so\nrace:libfontconfig.so\n";
}
#endif
