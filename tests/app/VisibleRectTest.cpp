// Screen geometry: the scale rule, the cached rectangle and its points.
#include "core/VisibleRect.h"

#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// Installs a fresh view with the given frame size in the Director. Call it before a lazyInit
// variant, because the scale and the logged view scale depend on the frame of the view in place at
// that moment.
void useFrame(float width, float height)
{
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(width, height);
    engine::Director::getInstance()->setOpenGLView(view);
}

TEST(VisibleRect, EveryPointIsZeroBeforeInitialisation)
{
    // Nothing here installs a view or initialises the rectangle, so the zeros hold only in a
    // process where no other test has done so.
    const Vec2 points[] = {VisibleRect::left(),     VisibleRect::right(),      VisibleRect::top(),
                           VisibleRect::bottom(),   VisibleRect::center(),     VisibleRect::leftTop(),
                           VisibleRect::rightTop(), VisibleRect::leftBottom(), VisibleRect::rightBottom()};
    for (const Vec2& p : points)
        EXPECT_EQ(p, Vec2(0, 0));
    EXPECT_TRUE(VisibleRect::getVisibleRect().equals(engine::Rect::ZERO));
}

TEST(VisibleRect, ScaleIsOnePointTwoOnlyOnFourByThreeTabletFrames)
{
    struct Case {
        float w, h, scale;
    };
    // Width and height are judged separately: 2048 or 1024 wide together with 1536 or 768 high
    // gives 1.2, so the mixed pair 2048 x 768 counts too. 2048 x 1080 fails on its height, 1000 x
    // 768 on its width.
    const Case cases[] = {
        {2048, 1536, 1.2f}, {2048, 768, 1.2f}, {1024, 768, 1.2f}, {1024, 1536, 1.2f},
        {1280, 720, 1.0f},  {1280, 800, 1.0f}, {1920, 1080, 1.0f},
        {1536, 2048, 1.0f},  // portrait: the width is not one of the tablet widths
        {2048, 1080, 1.0f}, {1000, 768, 1.0f},
    };
    for (const Case& c : cases) {
        useFrame(c.w, c.h);
        // Repeated calls must work the scale out anew: the 1.2 rows come first, so a value kept
        // from them would fail the 1.0 rows.
        VisibleRect::lazyInit_1280();
        EXPECT_FLOAT_EQ(VisibleRect::getScale(), c.scale) << c.w << " x " << c.h;
        // Exact fit: the whole design area is visible whatever the frame.
        EXPECT_TRUE(VisibleRect::getVisibleRect().equals(engine::Rect(0, 0, 1280, 800))) << c.w << " x " << c.h;
    }
}

TEST(VisibleRect, PointsOfTheDesignArea)
{
    useFrame(2048, 1536);
    VisibleRect::lazyInit_1280_Full();
    EXPECT_EQ(VisibleRect::left(), Vec2(0, 400));
    EXPECT_EQ(VisibleRect::right(), Vec2(1280, 400));
    EXPECT_EQ(VisibleRect::top(), Vec2(640, 800));
    EXPECT_EQ(VisibleRect::bottom(), Vec2(640, 0));
    EXPECT_EQ(VisibleRect::center(), Vec2(640, 400));
    EXPECT_EQ(VisibleRect::leftTop(), Vec2(0, 800));
    EXPECT_EQ(VisibleRect::rightTop(), Vec2(1280, 800));
    EXPECT_EQ(VisibleRect::leftBottom(), Vec2(0, 0));
    EXPECT_EQ(VisibleRect::rightBottom(), Vec2(1280, 0));

    // Initialising also sets the design size and policy on the installed view.
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    EXPECT_EQ(view->getDesignResolutionSize(), engine::Size(1280, 800));
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::EXACT_FIT);
}

TEST(VisibleRect, SmallDesignForTheNarrowTableKeepsTheScaleRule)
{
    useFrame(1024, 768);
    VisibleRect::lazyInit();
    EXPECT_FLOAT_EQ(VisibleRect::getScale(), 1.2f);
    // Half of the 854 x 480 design: 854 / 2 = 427 and 480 / 2 = 240.
    EXPECT_EQ(VisibleRect::center(), Vec2(427, 240));
    EXPECT_EQ(VisibleRect::rightTop(), Vec2(854, 480));
    // Back to the normal design: the points follow the initialisation done last.
    VisibleRect::lazyInit_1280();
    EXPECT_EQ(VisibleRect::center(), Vec2(640, 400));
}

TEST(VisibleRect, LogLinesNameTheRectangleAndTheViewScale)
{
    testsupport::LogCapture log;
    useFrame(2560, 1600);
    VisibleRect::lazyInit_1280();
    // The logged scale is frame over design, 2560 / 1280 = 2, and not the 1.0 or 1.2 of
    // getScale().
    EXPECT_TRUE(log.contains("[Info]VisibleRect lazyInit1280, origin, x=0.000000, y=0.000000, size, "
                             "w=1280.000000, h=800.000000, scale=2.000000"));
    VisibleRect::lazyInit();
    // Here the two axes differ: 2560 / 854 = 2.997658 but 1600 / 480 = 3.333333, so the line
    // carries the horizontal scale.
    EXPECT_TRUE(log.contains("[Info]VisibleRect lazyInit, origin, x=0.000000, y=0.000000, size, "
                             "w=854.000000, h=480.000000, scale=2.997658"));
}

} // namespace
