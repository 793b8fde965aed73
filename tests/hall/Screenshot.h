#pragma once
// Pictures of the running scene for people to look at: into $APPSHELL_SCREENSHOT_DIR when it is
// set, else into the test's writable folder.

#include "support/FrameDriver.h"
#include "support/UiHelpers.h"

#include "engine/platform/Image.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace halltest {

// Draws two more frames, writes the 1280 x 800 picture under the name and checks it reads back.
inline void shootScreen(const std::string& name)
{
    engine::installPangoTextMeasure();
    testsupport::runFrames(2);
    const std::string path = testsupport::shootScreen(name);
    ASSERT_FALSE(path.empty()) << name;
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(path)) << path;
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 800);
    std::printf("hall screenshot: %s\n", path.c_str());
}

// How many pixels of the running scene the node's drawing changes (it is drawn once shown and
// once hidden): 0 for a node that draws nothing, such as an armature without pictures.
inline int pixelsDrawnBy(engine::Node* node)
{
    const bool visible = node->isVisible();
    node->setVisible(true);
    const engine::Image with = engine::renderRunningScene();
    node->setVisible(false);
    const engine::Image without = engine::renderRunningScene();
    node->setVisible(visible);
    int changed = 0;
    for (std::size_t i = 0; i + 3 < with.rgba().size() && i + 3 < without.rgba().size(); i += 4) {
        if (with.rgba()[i] != without.rgba()[i] || with.rgba()[i + 1] != without.rgba()[i + 1] ||
            with.rgba()[i + 2] != without.rgba()[i + 2]) {
            ++changed;
        }
    }
    return changed;
}

} // namespace halltest
