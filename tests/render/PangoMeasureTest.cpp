// Text widths measured the way the renderer draws them.
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/TextMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class PangoMeasure : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!engine::hostFontAvailable())
            GTEST_SKIP() << "font \"WenQuanYi Micro Hei\" (fonts-wqy-microhei) is not installed";
    }
};

TEST_F(PangoMeasure, ChineseGlyphsAreFullWidthAndLatinNarrower)
{
    const float cjk = engine::pangoTextWidth("提示提示", "微软雅黑", 30);
    const float latin = engine::pangoTextWidth("abcd", "Arial", 30);
    // The CJK glyphs of this font are square: four of them at 30 points are about 120 wide.
    EXPECT_NEAR(cjk, 120.0f, 6.0f);
    EXPECT_GT(latin, 20.0f);
    EXPECT_LT(latin, cjk);
    // Width scales with the font size.
    EXPECT_NEAR(engine::pangoTextWidth("提示提示", "微软雅黑", 60), 2 * cjk, 4.0f);
    EXPECT_EQ(engine::pangoTextWidth("", "Arial", 30), 0.0f);
    EXPECT_EQ(engine::pangoTextWidth("abc", "Arial", 0), 0.0f);
}

TEST_F(PangoMeasure, EveryClientFontNameResolvesToTheHostFont)
{
    const char* names[] = {"微软雅黑", "Arial", "楷体", "黑体", "fonts/unknown.ttf", ""};
    const float reference = engine::pangoTextWidth("房间号 123456", engine::kHostFontFamily, 24);
    for (const char* name : names) {
        EXPECT_EQ(engine::hostFontFamily(name), engine::kHostFontFamily) << name;
        EXPECT_FLOAT_EQ(engine::pangoTextWidth("房间号 123456", name, 24), reference) << name;
    }
}

TEST_F(PangoMeasure, InstalledMeasureReplacesTheEstimate)
{
    const std::string text = "iiiiiiii";  // narrow glyphs: the estimate (half the size each) is far off
    const float estimate = engine::measureTextWidth(text, "Arial", 20);
    ASSERT_TRUE(engine::installPangoTextMeasure());
    const float measured = engine::measureTextWidth(text, "Arial", 20);
    EXPECT_FLOAT_EQ(measured, engine::pangoTextWidth(text, "Arial", 20));
    EXPECT_LT(measured, estimate);
    engine::setTextMeasureFunction({});
    EXPECT_FLOAT_EQ(engine::measureTextWidth(text, "Arial", 20), estimate);
}

TEST_F(PangoMeasure, ExtentWrapsAtTheGivenWidth)
{
    const std::string text = "一二三四五六七八九十一二三四五六七八九十";
    const engine::TextExtent oneLine = engine::pangoTextExtent(text, "微软雅黑", 20);
    const engine::TextExtent wrapped = engine::pangoTextExtent(text, "微软雅黑", 20, 100);
    EXPECT_NEAR(oneLine.width, 400.0f, 10.0f);
    EXPECT_LE(wrapped.width, 100.0f);
    // Twenty glyphs of 20 in lines of 100: four lines.
    EXPECT_NEAR(wrapped.height / oneLine.height, 4.0f, 0.5f);
    // A line break in the text breaks the line without any wrap width.
    const engine::TextExtent twoLines = engine::pangoTextExtent("一二\n三四", "微软雅黑", 20);
    EXPECT_NEAR(twoLines.height / oneLine.height, 2.0f, 0.3f);
}

TEST(PangoUnits, EveryPointSizeConvertsWithinAnInt)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        double points;
        int units;
    };
    const Case cases[] = {
        {2.5, 2560},
        {0, 0},
        {-30, 0},
        {std::nan(""), 0},
        {2.1e6, kMax},   // a text box as wide as this once overflowed the conversion
        {1e10, kMax},
        {std::numeric_limits<double>::infinity(), kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::toPangoUnits(c.points), c.units) << c.points;
    }
}

TEST_F(PangoMeasure, HugeSizesMeasureWithoutOverflow)
{
    // Code (not only layout files) may hand the measurer any wrap width.
    const engine::TextExtent wide = engine::pangoTextExtent("hello", "Arial", 20, 1e10f);
    const engine::TextExtent plain = engine::pangoTextExtent("hello", "Arial", 20);
    EXPECT_EQ(wide.width, plain.width);
}

} // namespace
