// The running scene as a picture: a colour layer, a label and a prompt, written and read back.
#include "core/PromptLayer.h"
#include "core/VisibleRect.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <thread>

namespace {

using engine::Image;
using engine::Rect;

// Frame 960 x 600 under the 1280 x 800 design: every design point is 0.75 pixels.
constexpr int kFrameW = 960;
constexpr int kFrameH = 600;
// 960 / 1280 and 600 / 800 give the same factor, which is why countIn can use one number for both
// axes.
constexpr float kPixelsPerPoint = 0.75f;
// This is both the colour of the layers and the reference for countIn. Its channels stay well
// below 220, so plain background never counts as white.
const engine::Color3B kBackground(20, 90, 160);

class SceneRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!engine::installPangoTextMeasure())
            GTEST_SKIP() << "font \"WenQuanYi Micro Hei\" is not installed";
        engine::GLView* view = engine::GLView::create("render");
        view->setFrameSize(kFrameW, kFrameH);
        engine::Director::getInstance()->setOpenGLView(view);
        VisibleRect::lazyInit_1280();
    }

    // Counts pixels in a design-space rectangle: those far from the background, and those that
    // are nearly white.
    struct Counts {
        int notBackground = 0;
        int white = 0;
    };
    static Counts countIn(const Image& image, const Rect& design)
    {
        Counts counts;
        // Design y runs upwards and image rows run downwards, so the top edge gives the first row.
        // Rounding outwards keeps pixels cut by an edge. For Rect(400, 370, 480, 60) the columns
        // are 300 to 660 and the rows 277 to 323, ends excluded.
        const int x0 = static_cast<int>(std::floor(design.getMinX() * kPixelsPerPoint));
        const int x1 = static_cast<int>(std::ceil(design.getMaxX() * kPixelsPerPoint));
        const int y0 = static_cast<int>(std::floor(kFrameH - design.getMaxY() * kPixelsPerPoint));
        const int y1 = static_cast<int>(std::ceil(kFrameH - design.getMinY() * kPixelsPerPoint));
        // Clamping keeps the index inside the image; a rectangle wholly outside it counts nothing.
        for (int y = std::max(y0, 0); y < std::min(y1, image.height()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x) {
                const unsigned char* p = &image.rgba()[(static_cast<size_t>(y) * static_cast<size_t>(image.width()) + static_cast<size_t>(x)) * 4];
                // The three channel differences are summed and alpha is ignored. A pixel off by 20
                // in each channel reaches 60 and still passes as background.
                const int d = std::abs(p[0] - kBackground.r) + std::abs(p[1] - kBackground.g) + std::abs(p[2] - kBackground.b);
                if (d > 60)
                    ++counts.notBackground;
                if (p[0] > 220 && p[1] > 220 && p[2] > 220)
                    ++counts.white;
            }
        return counts;
    }
};

TEST_F(SceneRender, PngOfALayerALabelAndAPromptHasTextWhereTheLabelIs)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(kBackground, 255)));
    engine::Label* label = engine::Label::createWithSystemFont("房间号 123456", "微软雅黑", 48);
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Up in the left half, the label stays clear of the prompt in the middle and leaves its mirror
    // place, centred on x 960, empty.
    label->setPosition(320, 650);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    scene->addChild(label, 1);
    engine::Director::getInstance()->runWithScene(scene);
    // The prompt is created without naming a parent, so the scene gets a frame first. The second
    // frame comes before the capture, so that the picture includes the prompt.
    testsupport::runFrames(1);
    PromptLayer::createObject("网络连接失败，请稍后再试");
    testsupport::runFrames(1);

    const std::string path = engine::captureScreenNow("shots/scene.png");
    ASSERT_FALSE(path.empty());
    std::ifstream file(path, std::ios::binary);
    char signature[4] = {};
    file.read(signature, 4);
    // A PNG file starts with a non-text byte followed by these three letters, hence the offset of
    // one.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");

    Image image;
    ASSERT_TRUE(image.initWithFile(path));
    ASSERT_EQ(image.width(), kFrameW);
    ASSERT_EQ(image.height(), kFrameH);

    const Rect labelBox = label->getBoundingBox();
    // An empty box would let the zero counts below pass without looking at a single pixel.
    ASSERT_GT(labelBox.size.width, 100);
    const Counts onLabel = countIn(image, labelBox);
    EXPECT_GT(onLabel.white, 150) << "no text pixels where the label is";
    // The same box mirrored to the right half shows only the layer.
    const Rect mirrored(1280 - labelBox.getMaxX(), labelBox.getMinY(), labelBox.size.width, labelBox.size.height);
    EXPECT_EQ(countIn(image, mirrored).notBackground, 0);
    // Nothing of the label leaks far outside its box.
    const Rect below(labelBox.getMinX(), labelBox.getMinY() - 60, labelBox.size.width, 50);
    // The strip starts 10 points under the label and is 50 high, so blended pixels right at the
    // edge of the box are not held against it.
    EXPECT_EQ(countIn(image, below).notBackground, 0);

    // The prompt sits in the middle: its dark strip and white text are there.
    const Counts onPrompt = countIn(image, Rect(400, 370, 480, 60));
    // The rectangle holds 360 x 46 = 16560 pixels, so about an eighth of them must differ from the
    // layer.
    EXPECT_GT(onPrompt.notBackground, 2000);
    EXPECT_GT(onPrompt.white, 100);
}

// A written capture holds exactly the scene's pixels, translucent ones included, and a second
// capture shows the second frame, not what the reused buffers held.
TEST_F(SceneRender, CapturesKeepEveryPixelOfTheirOwnFrame)
{
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* half = engine::LayerColor::create(engine::Color4B(200, 40, 10, 255), 640, 800);
    half->setOpacity(100);  // blended over the clear colour
    scene->addChild(half);
    // It fills the lower right quarter. The upper right one is left to the clear colour, so
    // opaque, blended and bare areas all appear in the capture.
    engine::LayerColor* opaque = engine::LayerColor::create(engine::Color4B(kBackground, 255), 640, 400);
    opaque->setPosition(640, 0);
    scene->addChild(opaque);
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::runFrames(1);

    for (const char* name : {"shots/first.png", "shots/second.png"}) {
        // No frame runs between this drawing and the capture, so both show the same state of the
        // tree.
        const Image expected = engine::renderRunningScene();
        const std::string path = engine::captureScreenNow(name);
        ASSERT_FALSE(path.empty());
        Image written;
        ASSERT_TRUE(written.initWithFile(path));
        // Exact equality can be asked because PNG is lossless.
        EXPECT_TRUE(written.rgba() == expected.rgba()) << name;
        // The second round must differ from the first, or stale buffers would go unnoticed. The
        // opaque layer was added later, so it now hides the upper part of the translucent one.
        opaque->setPosition(0, 400);
        half->setOpacity(180);
        testsupport::runFrames(1);
    }
}

TEST_F(SceneRender, CaptureReportsOnTheMainThreadDuringTheNextFrame)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(engine::Color4B(kBackground, 255)));
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::runFrames(1);

    int calls = 0;
    bool succeeded = false;
    std::string reported;
    std::thread::id thread;
    // The callback writes to locals by reference, so the frame that runs it has to come before
    // they go out of scope.
    engine::captureScreen(
        [&](bool ok, const std::string& file) {
            ++calls;
            succeeded = ok;
            reported = file;
            thread = std::this_thread::get_id();
        },
        "capture/share.jpg");
    EXPECT_EQ(calls, 0);
    testsupport::runFrames(1);
    // The checks below read what the callback stored and mean nothing if it did not run.
    ASSERT_EQ(calls, 1);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(reported, engine::FileUtils::getInstance()->getWritablePath() + "capture/share.jpg");
    Image image;
    ASSERT_TRUE(image.initWithFile(reported));
    EXPECT_EQ(image.width(), kFrameW);
    std::ifstream file(reported, std::ios::binary);
    // FF D8 opens a JPEG file, so the .jpg ending of the name decided the format.
    EXPECT_EQ(file.get(), 0xFF);
    EXPECT_EQ(file.get(), 0xD8);
    // Further frames must not report the same capture again.
    testsupport::runFrames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneRender, CaptureWithoutARunningSceneFails)
{
    int calls = 0;
    // It starts as true, so the false expected below can come from the callback alone.
    bool succeeded = true;
    std::string reported;
    engine::captureScreen(
        [&](bool ok, const std::string& file) {
            ++calls;
            succeeded = ok;
            reported = file;
        },
        "capture/none.png");
    testsupport::runFrames(1);
    ASSERT_EQ(calls, 1);
    EXPECT_FALSE(succeeded);
    // A name is reported even on failure, but no readable image may be found under it.
    EXPECT_FALSE(Image::isImageFile(reported));
    EXPECT_TRUE(engine::captureScreenNow("capture/none.png").empty());
}

} // namespace
