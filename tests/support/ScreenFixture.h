#pragma once
// The 1280 x 800 design screen a widget or scene test draws on, optionally with the clock frozen
// at a given moment, and the ways to put something on it: a running scene holding a node, or an
// empty scene to add to.

#include "support/FrameDriver.h"
#include "support/UiHelpers.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace testsupport {

// Writes the screen into $APPSHELL_SCREENSHOT_DIR (else the test's writable folder) and says
// where, under the game's name.
inline void shoot(const char* game, const std::string& name)
{
    const std::string path = shootScreen(name);
    ASSERT_FALSE(path.empty()) << name;
    std::printf("%s screenshot: %s\n", game, path.c_str());
}

class ScreenFixture : public ::testing::Test {
protected:
    // `frozenAt`: the clock stands there until the test moves it (and runs on its own after).
    explicit ScreenFixture(std::optional<double> frozenAt = std::nullopt) : m_frozenAt(frozenAt) {}

    void SetUp() override
    {
        openDesignScreen();
        if (m_frozenAt) {
            engine::clock::setNow(*m_frozenAt);
        }
    }

    void TearDown() override
    {
        if (m_frozenAt) {
            engine::clock::useSystemClock();
        }
    }

    // A running scene holding the node.
    static void show(engine::Node* node)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        runFrames(1);
    }

    // Runs a fresh empty scene and lets it enter.
    static engine::Scene* runEmptyScene()
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
        return scene;
    }

private:
    std::optional<double> m_frozenAt;
};

} // namespace testsupport
