/*
 * Answers width queries through a replaceable function, or through a fixed per-character estimate
 * when none is set. A query copies the shared pointer under the mutex and calls through its copy,
 * so a replacement made meanwhile cannot destroy the function being run.
 */
#include "engine/platform/TextMeasure.h"

#include <memory>
#include <mutex>

namespace engine {
namespace {

std::mutex g_mutex;
std::shared_ptr<const TextMeasureFunction> g_function;

// Length of a well-formed UTF-8 sequence at text[i], or 0 when the bytes there are not one.
size_t sequenceLength(std::string_view text, size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    // C0 and C1 could only begin overlong forms, and bytes above F4 would pass U+10FFFF;
    // continuation bytes cannot lead either.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

} // namespace

float defaultTextWidth(std::string_view text, std::string_view /*fontName*/, float fontSize)
{
    float units = 0.0f;
    // For example "aé" at size 20 is 0.5 + 1.0 = 1.5 units, so 30; the two bytes of é count once.
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            units += 0.5f;
            ++i;
            continue;
        }
        const size_t length = sequenceLength(text, i);
        units += 1.0f;
        i += length == 0 ? 1 : length;
    }
    return units * fontSize;
}

float measureTextWidth(std::string_view text, std::string_view fontName, float fontSize)
{
    std::shared_ptr<const TextMeasureFunction> function;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        function = g_function;
    }
    // Called outside the lock, so a measure may itself measure (or be replaced) safely.
    return function ? (*function)(text, fontName, fontSize) : defaultTextWidth(text, fontName, fontSize);
}

void setTextMeasureFunction(TextMeasureFunction function)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // An empty function is stored as a null pointer, which is what measureTextWidth tests.
    g_function = function ? std::make_shared<const TextMeasureFunction>(std::move(function)) : nullptr;
}

} // namespace engine
