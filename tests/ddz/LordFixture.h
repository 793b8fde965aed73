#pragma once
// The Dou Dizhu controller reached as the application reaches it: the main controller owns the
// game connection to the scripted game server, kind 200 is the current game, and every message
// the stand-in pushes travels the real transport to LordMessageController. Time is virtual: the
// clock moves only with the frames a test runs.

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
constexpr float kFrame = 1.0f / 16;

class LordFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::GLView* view = engine::GLView::create("test");
        view->setFrameSize(1280, 800);
        engine::Director::getInstance()->setOpenGLView(view);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::clock::setNow(1'500'000'000.0);
        testsupport::writeOverlayArmatures();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath(files->getWritablePath());

        DataManager::getInstance()->m_nCurrentKindID = ddz::LordMessageController::kKindID;
        UserInfo::instance()->m_dwUserID = kSelf;
        net = NetworkManager::getInstance();
        main = MainController::getInstance();
        controller = ddz::LordMessageController::instance();
        data = ddz::LordData::instance();
        connectGame();
    }

    void TearDown() override
    {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        testsupport::closeAllConnections(net, 4, 0.0f);
        engine::clock::useSystemClock();
    }

    void connectGame()
    {
        const int before = server.peer().connectionCount();
        main->startConnect(SendMsg::kGameSlot, testsupport::Peer::address(), server.port());
        ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[1].load(); }));
        ASSERT_TRUE(server.peer().waitForConnections(before + 1));
    }

    // Frames of no duration until done() holds: messages are delivered, no timer moves.
    static bool deliverUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0)
    {
        return testsupport::runFramesUntil(done, timeoutSeconds, 0.0f);
    }
    static testsupport::TableScript::Pump pump()
    {
        return [](const std::function<bool()>& done) { return deliverUntil(done); };
    }

    // Virtual time: the clock and the frames move together.
    static void advance(double seconds)
    {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine::clock::advance(kFrame);
            engine::Director::getInstance()->mainLoop(kFrame);
        }
    }

    // The messages reach the controller and are handled before this returns.
    void deliver(const std::vector<testsupport::StandInReply>& messages)
    {
        ASSERT_TRUE(script.push(messages));
        ASSERT_TRUE(script.settle(pump()));
    }
    void deliver(const testsupport::StandInReply& message) { deliver(std::vector<testsupport::StandInReply>{message}); }

    // Frames the client sent on the game connection while `send` ran (and the frames delivered
    // meanwhile ran), in order, the verification and the marker left out.
    std::vector<testsupport::PeerFrame> sentBy(const std::function<void()>& send)
    {
        const std::size_t before = server.requests().size();
        const std::size_t markers = server.requests(kMarker).size();
        send();
        net->sendData(SendMsg::kGameSlot, kMarker.mainId, kMarker.subId, nullptr, 0);
        EXPECT_TRUE(server.waitForRequests(kMarker, markers + 1));
        std::vector<testsupport::PeerFrame> all = server.requests();
        std::vector<testsupport::PeerFrame> out;
        for (std::size_t i = before; i < all.size(); ++i) {
            if (!(all[i].mainId == kMarker.mainId && all[i].subId == kMarker.subId)) {
                out.push_back(all[i]);
            }
        }
        return out;
    }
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
        std::vector<testsupport::StandInReply> messages;
        for (const testsupport::TablePlayer& p : players(ownChair)) {
            for (testsupport::StandInReply& m : script.seat(p, status)) {
                messages.push_back(std::move(m));
            }
        }
        deliver(messages);
        ASSERT_EQ(UserInfo::instance()->m_wChairID, ownChair);
        deliver(testsupport::GameServerStandIn::reply(ROOM_LOGIN_FINISH));
        ASSERT_NE(controller->getPlayScene(), nullptr);
    }

    static constexpr RoomCommand kMarker{999, 999};

    testsupport::GameServerStandIn server;
    testsupport::LordScript script{server, kTable, 0};
    testsupport::LogCapture logs;
    NetworkManager* net = nullptr;
    MainController* main = nullptr;
    ddz::LordMessageController* controller = nullptr;
    ddz::LordData* data = nullptr;
};

} // namespace ddztest
