#pragma once
// A small table of the kit's own tests: a running scene to put a kit piece on, the clock frozen
// (it moves with advance()), and the game connection open, so that what the piece sends is read
// back from the wire.

#include "room/RoomFixture.h"
#include "support/FrameDriver.h"

#include "core/PromptLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <string>

namespace kittest {

class ConnectedTable : public roomtest::RoomFixture {
protected:
    void SetUp() override
    {
        openScreenAt(1'000'000.0);
        testsupport::runFrames(1, 0.0f);
        m_scene = engine::Director::getInstance()->getRunningScene();
        RoomFixture::SetUp();
        connectGame();
    }
    static void advance(double seconds) { testsupport::advanceClock(seconds); }
    static std::string prompt() { return PromptLayer::getCurrent() ? PromptLayer::getCurrent()->getText() : ""; }

    engine::Scene* m_scene = nullptr;
};

} // namespace kittest
