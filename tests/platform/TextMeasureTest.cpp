/*
 * Checks the text width the engine reports, first by its built-in rule and then through an
 * installed function.
 */
#include "engine/platform/TextMeasure.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextMeasure, StandInIsHalfSizeForAsciiAndFullSizeOtherwise)
{
    struct Case {
        const char* text;
        float expected;
    };
    // At size 20 an ASCII character counts 10 and any other 20, so "a中" is 10 + 20 = 30.
    const Case cases[] = {
        {"", 0.0f},
        {"ab", 20.0f},
        {"中文", 40.0f},
        {"a中", 30.0f},
        {"😀", 20.0f},              // one character, four bytes
        {"\xE4\xB8", 40.0f},        // a cut sequence: each byte counts as one character
        {"\xFF" "a", 30.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(engine::measureTextWidth(c.text, "Arial", 20.0f), c.expected) << c.text;
    }
}

TEST(TextMeasure, AnInstalledMeasureReplacesTheStandInUntilCleared)
{
    std::string seenFont;
    // The lambda holds a reference to the local seenFont, so it must be cleared before the test
    // returns. Three bytes times size 2 give 6.
    engine::setTextMeasureFunction([&](std::string_view text, std::string_view font, float size) {
        seenFont = std::string(font);
        return static_cast<float>(text.size()) * size;
    });
    EXPECT_FLOAT_EQ(engine::measureTextWidth("abc", "微软雅黑", 2.0f), 6.0f);
    EXPECT_EQ(seenFont, "微软雅黑");

    engine::setTextMeasureFunction(nullptr);
    EXPECT_FLOAT_EQ(engine::measureTextWidth("abc", "Arial", 2.0f), 3.0f);
}

} // namespace
