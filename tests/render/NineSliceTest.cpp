// Nine-slice pictures meet without seams: stretched to any size at any position, every pixel
// inside the picture is fully covered.
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Image;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

// An opaque 30 x 30 picture of one colour.
std::string writeFlatPicture()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "flat.png";
    std::vector<unsigned char> rgba(30 * 30 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 120;
        rgba[i + 2] = 40;
        rgba[i + 3] = 255;
    }
    EXPECT_TRUE(engine::writePng(path, 30, 30, rgba.data()));
    return path;
}

} // namespace

TEST(NineSlice, StretchedPartsLeaveNoSeamAtFractionalPositionsAndSizes)
{
    const std::string picture = writeFlatPicture();
    struct Case {
        Vec2 position;
        Size size;
        Rect insets;
    };
    const Case cases[] = {
        {Vec2(100.5f, 80.25f), Size(301.3f, 201.7f), Rect(10, 10, 10, 10)},
        {Vec2(33.3f, 41.6f), Size(157.9f, 99.1f), Rect(7.5f, 9.25f, 12.5f, 11.5f)},
        {Vec2(250.75f, 10.4f), Size(64.6f, 300.2f), Rect()},
    };
    engine::RenderOptions options;
    options.pixelWidth = 640;
    options.pixelHeight = 400;
    options.designSize = Size(640, 400);
    options.clearColor = engine::Color4B(0, 0, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.position.x << "," << c.position.y << " size " << c.size.width
                                        << "x" << c.size.height);
        engine::Node* root = engine::Node::create();
        engine::ui::ImageView* view = engine::ui::ImageView::create(picture);
        ASSERT_NE(view, nullptr);
        view->setScale9Enabled(true);
        view->setCapInsets(c.insets);
        view->setAnchorPoint(Vec2::ZERO);
        view->setPosition(c.position);
        view->setContentSize(c.size);
        root->addChild(view);
        const Image image = engine::renderNodeTree(root, options);
        // Every pixel wholly inside the picture's area, one pixel in from its outline.
        int seams = 0;
        const int x0 = static_cast<int>(c.position.x) + 2;
        const int x1 = static_cast<int>(c.position.x + c.size.width) - 2;
        const int y0 = static_cast<int>(c.position.y) + 2;
        const int y1 = static_cast<int>(c.position.y + c.size.height) - 2;
        for (int y = y0; y < y1; ++y) {
            const int row = image.height() - 1 - y;
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = &image.rgba()[(static_cast<std::size_t>(row) * 640 + static_cast<std::size_t>(x)) * 4];
                if (p[0] != 200 || p[1] != 120 || p[2] != 40) {
                    if (seams++ < 3) {
                        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(p[0]) << "," << int(p[1]) << ","
                                      << int(p[2]);
                    }
                }
            }
        }
        EXPECT_EQ(seams, 0);
    }
}
