#pragma once
// The main controller started as the application starts it, against the scripted login server
// and a scripted game server over the real transport. Time is virtual: the clock is frozen and
// moves only with the frames the tests run, so every tick and every re-entry wait is exact.

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/Socket.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/GameServerStandIn.h"
#include "support/LogCapture.h"
#include "support/LoginServerStandIn.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maintest {

// Frames of 1/16 s: a binary fraction, so that sixteen of them make exactly one second.
constexpr float kFrame = 1.0f / 16;

class MainFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::openView();
        engine::clock::setNow(1'500'000'000.0);
        testsupport::writeFoundOverlayArmatures();

        net = NetworkManager::getInstance();
        controller = MainController::getInstance();
        controller->setLoginEndpoint(testsupport::Peer::address(), login.port());
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](void*) { ++autoEnterPosts; }, "GAME_AUTO_ENTER");
        engine::NotificationCenter::getInstance()->addObserver(
            this,
            [this](void* object) {
                disconnectTexts.push_back(object != nullptr ? static_cast<const char*>(object) : "");
            },
            "GAME_DISCONNECT");
    }

    void TearDown() override
    {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        testsupport::closeAllConnections(net, 4, 0.0f);
        engine::clock::useSystemClock();
    }

    // Virtual time: the clock and the frames move together.
    static void advance(double seconds) { testsupport::advanceClock(seconds, kFrame); }

    // Frames of no duration until done() holds: messages are delivered, no timer moves.
    static bool deliverUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0)
    {
        return testsupport::runFramesUntil(done, timeoutSeconds, 0.0f);
    }

    // Starts the controller and waits until the login connection counts as connected.
    void startLoggedIn()
    {
        controller->start();
        ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[0].load(); }));
        ASSERT_TRUE(login.waitForRequests({0, 2}, 1));
    }

    // Opens the game connection as the hall does and waits until it counts as connected.
    void connectGame()
    {
        const int before = game.peer().connectionCount();
        controller->startConnect(1, testsupport::Peer::address(), game.port());
        ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[1].load(); }));
        ASSERT_TRUE(game.peer().waitForConnections(before + 1));
    }

    // Ends the game connection from the server's side and waits until the client has seen it.
    void loseGame()
    {
        // The worker clears the link flag a moment before it queues the loss, so neither the flag
        // nor an empty queue says the loss was handled: the controller's own line does.
        testsupport::LogCapture log;
        game.peer().close(-1);
        ASSERT_TRUE(deliverUntil([&] { return log.contains("=========游戏服务器 断线了========="); }));
    }

    std::vector<testsupport::PeerFrame> framesOn(const testsupport::Peer& peer, int connection) const
    {
        std::vector<testsupport::PeerFrame> out;
        for (testsupport::PeerFrame& f : peer.received()) {
            if (f.connection == connection) {
                out.push_back(std::move(f));
            }
        }
        return out;
    }

    engine::Node* overlayParent() const
    {
        return controller->getNetConnectLayout() != nullptr ? controller->getNetConnectLayout()->getParent() : nullptr;
    }

    testsupport::LoginServerStandIn login;
    testsupport::GameServerStandIn game;
    testsupport::LogCapture logs;
    NetworkManager* net = nullptr;
    MainController* controller = nullptr;
    int autoEnterPosts = 0;
    std::vector<std::string> disconnectTexts;
};

} // namespace maintest
