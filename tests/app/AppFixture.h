#pragma once
// A running 1280 x 800 screen for the tests of the scene bases and the overlays, and art written
// into the writable folder (resource lookups fall back to it) so that images have real sizes.

#include "core/VisibleRect.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"
#include "support/ScreenFixture.h"
#include "support/UiHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apptest {

// A plain opaque image of the given size and colour at <writable>/<name>.
inline void writeArt(const std::string& name, int width, int height, unsigned char r = 200, unsigned char g = 180,
                     unsigned char b = 140)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + name;
    const size_t slash = path.find_last_of('/');
    files->createDirectory(path.substr(0, slash));
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    ASSERT_TRUE(engine::writePng(path, width, height, pixels.data())) << path;
}

class ScreenFixture : public testsupport::ScreenFixture {
protected:
    static int overlaysOn(engine::Node* scene, int tag = 77777)
    {
        int n = 0;
        for (engine::Node* child : scene->getChildren())
            if (child->getTag() == tag)
                ++n;
        return n;
    }
};

} // namespace apptest
