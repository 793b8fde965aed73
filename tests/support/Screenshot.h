#pragma once
// Writes the running screen into $APPSHELL_SCREENSHOT_DIR (else the test's writable folder) and
// says where, so that a person can look at the table at its key moments.

#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace testsupport {

inline void shootScreen(const std::string& name)
{
    const char* env = std::getenv("APPSHELL_SCREENSHOT_DIR");
    std::string dir = env != nullptr && *env ? std::string(env) : engine::FileUtils::getInstance()->getWritablePath() + "shots";
    engine::FileUtils::getInstance()->createDirectory(dir);
    if (dir.back() != '/') {
        dir += "/";
    }
    const std::string path = engine::captureScreenNow(dir + name);
    ASSERT_FALSE(path.empty()) << name;
    std::printf("screenshot: %s\n", path.c_str());
}

} // namespace testsupport
