// The cairo canvas: design space (y up) onto pixels (y down), images upright, clipping, text.
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::AffineTransform;
using engine::CairoCanvas;
using engine::Color3B;
using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::Size;

struct Pixel {
    int r, g, b, a;
};

Pixel at(const Image& image, int x, int y)
{
    const unsigned char* p = &image.rgba()[(static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool isColor(const Pixel& p, int r, int g, int b, int tolerance = 3)
{
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

// Pixels in the rectangle (pixel space) that differ from the given colour.
int countDifferent(const Image& image, int x0, int y0, int x1, int y1, int r, int g, int b)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!isColor(at(image, x, y), r, g, b, 40))
                ++n;
    return n;
}

TEST(CairoCanvas, DesignSpaceIsStretchedOntoTheFrameWithYUp)
{
    // Design 200 x 100 on a 400 x 100 frame: x doubles, y stays, and y runs upwards.
    CairoCanvas canvas(400, 100, Size(200, 100));
    ASSERT_TRUE(canvas.ok());
    canvas.clear(Color4B(0, 0, 0, 255));
    canvas.setTransform(AffineTransform::IDENTITY, 1.0f);
    canvas.fillRect(Rect(0, 0, 50, 20), Color4B(255, 0, 0, 255));  // bottom-left corner
    canvas.setTransform(AffineTransform::translation(150, 80), 1.0f);
    canvas.fillRect(Rect(0, 0, 50, 20), Color4B(0, 255, 0, 255));  // top-right corner
    const Image image = canvas.snapshot();
    ASSERT_EQ(image.width(), 400);
    ASSERT_EQ(image.height(), 100);
    EXPECT_TRUE(isColor(at(image, 5, 95), 255, 0, 0));
    EXPECT_TRUE(isColor(at(image, 95, 85), 255, 0, 0));
    EXPECT_TRUE(isColor(at(image, 105, 95), 0, 0, 0));  // x 100 in pixels is design 50: outside
    EXPECT_TRUE(isColor(at(image, 395, 5), 0, 255, 0));
    EXPECT_TRUE(isColor(at(image, 305, 15), 0, 255, 0));
    EXPECT_TRUE(isColor(at(image, 200, 50), 0, 0, 0));
}

TEST(CairoCanvas, OpacityAndColourAlphaCombine)
{
    CairoCanvas canvas(10, 10, Size(10, 10));
    canvas.clear(Color4B(0, 0, 0, 255));
    canvas.setTransform(AffineTransform::IDENTITY, 0.5f);
    canvas.fillRect(Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255));
    const Pixel half = at(canvas.snapshot(), 5, 5);
    EXPECT_NEAR(half.r, 128, 3);

    CairoCanvas hidden(10, 10, Size(10, 10));
    hidden.clear(Color4B(0, 0, 0, 255));
    hidden.setTransform(AffineTransform::IDENTITY, 0.0f);
    hidden.fillRect(Rect(0, 0, 10, 10), Color4B(255, 255, 255, 255));
    EXPECT_TRUE(isColor(at(hidden.snapshot(), 5, 5), 0, 0, 0));
}

TEST(CairoCanvas, ImagesStandUprightAndSourceRectanglesCutFromTheTop)
{
    // 4 x 4 picture of 2 x 2 quadrants: top row red | green, bottom row blue | white.
    std::vector<unsigned char> pixels(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            unsigned char* p = &pixels[static_cast<size_t>((y * 4 + x) * 4)];
            const bool top = y < 2;
            const bool left = x < 2;
            p[0] = (top && left) || (!top && !left) ? 255 : 0;
            p[1] = (top && !left) || (!top && !left) ? 255 : 0;
            p[2] = !top ? 255 : 0;
            p[3] = 255;
        }
    Image picture;
    picture.initWithPixels(4, 4, pixels);
    ASSERT_EQ(picture.width(), 4);

    CairoCanvas canvas(60, 20, Size(60, 20));
    canvas.clear(Color4B(0, 0, 0, 255));
    canvas.setTransform(AffineTransform::IDENTITY, 1.0f);
    canvas.drawImage(picture, Rect(), Rect(0, 0, 20, 20), Color3B::WHITE);
    // The source rectangle (0,0,2,2) is the top-left quadrant of the file: red, with no green
    // bleeding in from the neighbouring quadrant at its edge.
    canvas.drawImage(picture, Rect(0, 0, 2, 2), Rect(20, 0, 20, 20), Color3B::WHITE);
    canvas.drawImage(picture, Rect(2, 2, 2, 2), Rect(40, 0, 20, 20), Color3B::WHITE);
    const Image image = canvas.snapshot();
    EXPECT_TRUE(isColor(at(image, 4, 4), 255, 0, 0));       // top-left of the frame
    EXPECT_TRUE(isColor(at(image, 15, 4), 0, 255, 0));      // top-right of the picture
    EXPECT_TRUE(isColor(at(image, 4, 15), 0, 0, 255));
    EXPECT_TRUE(isColor(at(image, 15, 15), 255, 255, 255));
    EXPECT_TRUE(isColor(at(image, 30, 10), 255, 0, 0));
    EXPECT_TRUE(isColor(at(image, 39, 10), 255, 0, 0));
    EXPECT_TRUE(isColor(at(image, 30, 19), 255, 0, 0));
    EXPECT_TRUE(isColor(at(image, 50, 10), 255, 255, 255));
    EXPECT_TRUE(isColor(at(image, 41, 1), 255, 255, 255));
}

TEST(CairoCanvas, TintMultipliesTheImageColours)
{
    Image white;
    white.initWithPixels(1, 1, {255, 255, 255, 255});
    CairoCanvas canvas(10, 10, Size(10, 10));
    canvas.clear(Color4B(0, 0, 0, 255));
    canvas.setTransform(AffineTransform::IDENTITY, 1.0f);
    canvas.drawImage(white, Rect(), Rect(0, 0, 10, 10), Color3B(255, 128, 0));
    EXPECT_TRUE(isColor(at(canvas.snapshot(), 5, 5), 255, 128, 0));
}

TEST(CairoCanvas, MissingFileIsReportedAndThePlaceholderIsAGreyBox)
{
    CairoCanvas canvas(100, 50, Size(100, 50));
    canvas.clear(Color4B(0, 0, 0, 255));
    canvas.setTransform(AffineTransform::IDENTITY, 1.0f);
    EXPECT_FALSE(canvas.drawImageFile("/no/such/image.png", Rect(), Rect(0, 0, 100, 50), Color3B::WHITE));
    canvas.drawPlaceholder(Rect(0, 0, 100, 50), "commonresource/confirm_btn_n.png");
    const Image image = canvas.snapshot();
    const Pixel corner = at(image, 3, 3);
    EXPECT_GT(corner.r, 100);
    EXPECT_NEAR(corner.r, corner.g, 12);
    if (engine::hostFontAvailable()) {
        // The label is written in the middle: darker pixels there, none at the corners.
        EXPECT_GT(countDifferent(image, 10, 15, 90, 35, corner.r, corner.g, corner.b), 10);
    }
}

TEST(CairoCanvas, ClipKeepsDrawingInsideAndPopRestoresIt)
{
    CairoCanvas canvas(100, 100, Size(100, 100));
    canvas.clear(Color4B(0, 0, 0, 255));
    canvas.setTransform(AffineTransform::IDENTITY, 1.0f);
    canvas.pushClip(Rect(0, 0, 50, 50));
    canvas.fillRect(Rect(0, 0, 100, 100), Color4B(255, 0, 0, 255));
    canvas.popClip();
    canvas.popClip();  // unbalanced pops are ignored
    canvas.fillRect(Rect(90, 90, 10, 10), Color4B(0, 0, 255, 255));
    const Image image = canvas.snapshot();
    EXPECT_TRUE(isColor(at(image, 25, 75), 255, 0, 0));   // inside the clip (bottom-left)
    EXPECT_TRUE(isColor(at(image, 75, 25), 0, 0, 255) || isColor(at(image, 75, 25), 0, 0, 0));
    EXPECT_TRUE(isColor(at(image, 75, 75), 0, 0, 0));     // outside the clip
    EXPECT_TRUE(isColor(at(image, 95, 5), 0, 0, 255));    // after the pop
}

TEST(CairoCanvas, TextIsDrawnInsideItsBoxWithTheRequestedAlignment)
{
    if (!engine::hostFontAvailable())
        GTEST_SKIP() << "font \"WenQuanYi Micro Hei\" is not installed";
    struct Case {
        engine::TextHAlign h;
        int expectLeft;   // where the ink starts, within a few points: two 40-point glyphs are 80 wide
    };
    const Case cases[] = {{engine::TextHAlign::Left, 0}, {engine::TextHAlign::Center, 60}, {engine::TextHAlign::Right, 120}};
    for (const Case& c : cases) {
        CairoCanvas canvas(300, 100, Size(300, 100));
        canvas.clear(Color4B(0, 0, 0, 255));
        canvas.setTransform(AffineTransform::translation(50, 0), 1.0f);
        engine::TextStyle style;
        style.fontName = "微软雅黑";
        style.fontSize = 40;
        style.color = Color4B(255, 255, 255, 255);
        style.hAlign = c.h;
        style.vAlign = engine::TextVAlign::Bottom;
        canvas.drawText("提示", style, Rect(0, 0, 200, 100));
        const Image image = canvas.snapshot();
        int minX = 1000, maxX = -1, minY = 1000;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                if (at(image, x, y).r > 128) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                }
        SCOPED_TRACE(static_cast<int>(c.h));
        ASSERT_GE(maxX, 0) << "no text drawn";
        EXPECT_GE(minX, 50 + c.expectLeft - 2);
        EXPECT_LT(minX, 50 + c.expectLeft + 12);
        EXPECT_LE(maxX, 250);
        EXPECT_GE(minY, 45);  // bottom-aligned: ink in the lower half of the frame
    }
}

TEST(CairoCanvas, MalformedTextIsDrawnAndMeasuredWithReplacementCharacters)
{
    if (!engine::hostFontAvailable())
        GTEST_SKIP() << "font \"WenQuanYi Micro Hei\" is not installed";
    // pango refuses malformed UTF-8 outright (a warning, no glyphs): a bad byte in a received
    // or hand-edited text must not blank the whole label.
    const std::string malformed = "ab\xC3(";
    const std::string replaced = "ab\xEF\xBF\xBD(";
    EXPECT_EQ(engine::pangoTextWidth(malformed, "Arial", 20), engine::pangoTextWidth(replaced, "Arial", 20));
    EXPECT_GT(engine::pangoTextWidth(malformed, "Arial", 20), engine::pangoTextWidth("ab(", "Arial", 20));

    CairoCanvas canvas(200, 60, Size(200, 60));
    canvas.clear(Color4B(0, 0, 0, 255));
    engine::TextStyle style;
    style.fontSize = 30;
    style.color = Color4B(255, 255, 255, 255);
    canvas.drawText(malformed, style, Rect(0, 0, 200, 60));
    EXPECT_GT(countDifferent(canvas.snapshot(), 0, 0, 200, 60, 0, 0, 0), 20) << "the text was drawn";
}

} // namespace
