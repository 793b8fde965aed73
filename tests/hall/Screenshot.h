#pragma once
// Pictures of the running scene for people to look at: into $APPSHELL_SCREENSHOT_DIR when it is
// set, else into the test's writable folder.

#include "support/FrameDriver.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace halltest {

// Draws two more frames, writes the 1280 x 800 picture under the name and checks it reads back.
inline void shootScreen(const std::string& name)
{
    engine::installPangoTextMeasure();
    const char* env = std::getenv("APPSHELL_SCREENSHOT_DIR");
    std::string dir = env != nullptr && *env != '\0' ? std::string(env)
                                                      : engine::FileUtils::getInstance()->getWritablePath() + "shots";
    engine::FileUtils::getInstance()->createDirectory(dir);
    if (dir.back() != '/') {
        dir += "/";
    }
    testsupport::runFrames(2);
    const std::string path = engine::captureScreenNow(dir + name);
    ASSERT_FALSE(path.empty()) << name;
    engine::Image image;
    ASSERT_TRUE(image.initWithFile(path)) << path;
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 800);
    std::printf("hall screenshot: %s\n", path.c_str());
}

} // namespace halltest
