// A label made without dimensions is one line wherever it is drawn: the frame's scale (a table
// laid out at 854 x 480 in a 1280 x 800 window, a hall at 0.75) must not break what the label
// measured as one line.
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::CairoCanvas;
using engine::Color4B;
using engine::Image;
using engine::Size;

// Rows of the picture with any text ink on them, from the first to the last.
int inkHeight(const Image& image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const unsigned char* p = &image.rgba()[(static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) * 4];
            if (p[0] > 100) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST(LabelWrap, ALabelWithoutDimensionsStaysOneLineAtEveryScale)
{
    if (!engine::installPangoTextMeasure()) {
        GTEST_SKIP() << "font \"WenQuanYi Micro Hei\" is not installed";
    }
    // The texts the tables showed broken: a settlement total, a clock, a multiple, a round, a
    // room number, a nickname.
    const struct {
        const char* text;
        float fontSize;
    } texts[] = {{"-16", 30}, {"00:14", 24}, {"24", 30}, {"第2局", 18}, {"123456", 18}, {"房间号:", 18},
                 {"玩家昵称", 18}, {"+1476", 26}, {"-16", 50}, {"00:14", 20}};
    // Pixels per design point across and up: the table's 854 x 480 stretched into the 1280 x 800
    // window (wider up than across), the other way round, evenly, the hall's frame, the design
    // itself; and the scales a node gives its label (the settlement at 0.6, a seat at 0.7, the
    // notice at 0.677).
    const struct {
        float x, y;
    } frames[] = {{1.0f, 1.0f}, {0.75f, 0.75f}, {1280.0f / 854, 800.0f / 480}, {1.5f, 1.5f}, {1.6667f, 1.4988f},
                  {1.0f, 1.25f}, {2.0f, 2.0f}};
    const float nodes[] = {1.0f, 0.6f, 0.65f, 0.677f, 0.7f, 0.8f, 1.2f};
    const char* fonts[] = {"微软雅黑", "Arial", ""};
    int broken = 0;
    for (const auto& t : texts) {
        for (const char* font : fonts) {
            engine::Label* label = engine::Label::createWithSystemFont(t.text, font, t.fontSize);
            ASSERT_NE(label, nullptr);
            label->setTextColor(Color4B(255, 255, 255, 255));
            for (const auto& frame : frames) {
                for (float node : nodes) {
                    const float scale = frame.y * node;
                    const Size design(200, 80);
                    CairoCanvas canvas(static_cast<int>(std::lround(design.width * frame.x)),
                                       static_cast<int>(std::lround(design.height * frame.y)), design);
                    ASSERT_TRUE(canvas.ok());
                    canvas.clear(Color4B(0, 0, 0, 255));
                    canvas.setTransform(engine::AffineTransform::translation(10, 10).concat(engine::AffineTransform::scale(node, node)),
                                        1.0f);
                    label->drawInto(canvas);
                    const int ink = inkHeight(canvas.snapshot());
                    // one line's ink stays within its font size; a second line doubles it
                    const bool oneLine = ink > 0 && static_cast<float>(ink) < 1.45f * t.fontSize * scale;
                    EXPECT_TRUE(oneLine) << t.text << " in \"" << font << "\" " << t.fontSize << " at " << frame.x << "/" << frame.y
                                         << " x " << node << ": ink " << ink << " px high";
                    broken += oneLine ? 0 : 1;
                }
            }
        }
    }
    EXPECT_EQ(broken, 0);
}

} // namespace
