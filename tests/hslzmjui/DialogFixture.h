#pragma once
// The mahjong table's dialogs on a 1280 x 800 screen, with the game connection to the scripted
// game server open, so that what a tap sends is read back from the wire. Time is virtual.

#include "hslzmj/MjFixture.h"
#include "support/RoomRequests.h"
#include "support/ScreenFixture.h"
#include "support/UiHelpers.h"

#include "core/PromptLayer.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace hslui {

using testsupport::PeerFrame;

class DialogFixture : public mjtest::MjFixture {
protected:
    void SetUp() override
    {
        MjFixture::SetUp();
        testsupport::openDesignScreen();
        connectRouted();
    }

    // The node on a fresh running scene, entered.
    void show(engine::Node* node)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        engine::Director::getInstance()->replaceScene(scene);
        testsupport::runFrames(2, 0.0f);
    }

    // Game frames sent while `act` ran, without the heartbeats.
    std::vector<PeerFrame> sentBy(const std::function<void()>& act)
    {
        return testsupport::withoutHeartbeats(server.requestsDuring(act));
    }

    static std::string prompt() { return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : ""; }

    static void shoot(const std::string& name)
    {
        testsupport::shoot("hslzmj", name);
    }
};

} // namespace hslui
