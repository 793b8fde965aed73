#pragma once
// The Dou Dizhu controller reached as the application reaches it: the main controller owns the
// game connection to the scripted game server, kind 200 is the current game, and every message
// the stand-in pushes travels the real transport to LordMessageController. Time is virtual, as
// in the main controller's fixture this builds on.

#include "main/MainFixture.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/GameServerStandIn.h"
#include "support/LogCapture.h"
#include "support/ddz/LordScript.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ddztest {

constexpr std::uint32_t kSelf = 70001;
constexpr std::uint32_t kLeft = 70002;  // sits at the chair after the player's
constexpr std::uint32_t kRight = 70003; // sits at the chair before the player's
constexpr std::uint16_t kTable = 4;

class LordFixture : public maintest::MainFixture {
protected:
    void SetUp() override
    {
        MainFixture::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        DataManager::getInstance()->m_nCurrentKindID = ddz::LordMessageController::kKindID;
        UserInfo::instance()->m_dwUserID = kSelf;
        main = MainFixture::controller;
        controller = ddz::LordMessageController::instance();
        data = ddz::LordData::instance();
        connectGame();
    }

    static testsupport::TableScript::Pump pump()
    {
        return [](const std::function<bool()>& done) { return deliverUntil(done); };
    }

    // The messages reach the controller and are handled before this returns.
    void deliver(const std::vector<testsupport::StandInReply>& messages)
    {
        ASSERT_TRUE(script.push(messages));
        ASSERT_TRUE(script.settle(pump()));
    }
    void deliver(const testsupport::StandInReply& message) { deliver(std::vector<testsupport::StandInReply>{message}); }

    // Frames the client sent on the game connection while `send` ran (and the frames delivered
    // meanwhile ran), in order.
    std::vector<testsupport::PeerFrame> sentBy(const std::function<void()>& send) { return server.requestsDuring(send); }
    std::vector<testsupport::PeerFrame> deliveredAndSent(const std::vector<testsupport::StandInReply>& messages)
    {
        return sentBy([&] { deliver(messages); });
    }

    // The three players of the table, the player at `ownChair`.
    std::vector<testsupport::TablePlayer> players(std::uint16_t ownChair) const
    {
        return {
            {kSelf, ownChair, "我自己", 1, 5000, 3},
            {kLeft, static_cast<std::uint16_t>((ownChair + 1) % 3), "左手", 0, 4000, 51},
            {kRight, static_cast<std::uint16_t>((ownChair + 2) % 3), "右手", 1, 3000, 7},
        };
    }

    // The player and the two others seated and playing at the table, with a play scene open
    // (the room login of a reconnecting player in an ordinary room).
    void seatedAtTable(std::uint16_t ownChair, std::uint8_t status = USER_STATUS_PLAYING)
    {
        deliver(script.seat(players(ownChair), status));
        ASSERT_EQ(UserInfo::instance()->m_wChairID, ownChair);
        deliver(testsupport::GameServerStandIn::reply(ROOM_LOGIN_FINISH));
        ASSERT_NE(controller->getPlayScene(), nullptr);
    }

    testsupport::GameServerStandIn& server = game;
    testsupport::LordScript script{server, kTable, 0};
    MainController* main = nullptr;
    // The game's controller; the main controller is `main`.
    ddz::LordMessageController* controller = nullptr;
    ddz::LordData* data = nullptr;
};

} // namespace ddztest
