#pragma once
// The client's game connection to the scripted game server over the real transport: slot 1
// opened through NetworkManager, answered with the verification message and marked logically
// connected as the main controller does, its data messages recorded in arrival order. Every
// test ends with its workers gone.

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/Socket.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/GameServerStandIn.h"

#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace roomtest {

using testsupport::Delivered;
using testsupport::readLE;
using testsupport::Receiver;

class RoomFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = NetworkManager::getInstance();
        // The requests that set the entering-room flag and release the dispatch reach it.
        controller = MainController::getInstance();
        target = new Receiver();
    }

    void TearDown() override
    {
        testsupport::closeAllConnections(net, 4, 0.0f);
        target->release();
    }

    void connectGame()
    {
        ASSERT_EQ(net->startConnect(target, handler(), SendMsg::kGameSlot, testsupport::Peer::address(),
                                    server.port()),
                  1);
        // Frames of no duration: the controller's timers stay where they are.
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return net->m_bConnected[1].load(); }, 5.0, 0.0f));
        ASSERT_TRUE(server.waitForRequests({0, 2}, 1)) << "the verification message opens the connection";
    }

    // Frames the client sent while `send` ran, in order.
    std::vector<testsupport::PeerFrame> sentBy(const std::function<void()>& send) { return server.requestsDuring(send); }

    bool waitDelivered(std::size_t n, double timeoutSeconds = 5.0)
    {
        return testsupport::runFramesUntil([&] { return delivered.size() >= n; }, timeoutSeconds, 0.0f);
    }

    NetworkManager::MsgCallback handler()
    {
        return [this](engine::Ref*, MsgBase* msg) {
            if (testsupport::openWhenConnected(net, msg)) {
                return;
            }
            auto* data = static_cast<NetworkMsg*>(msg);
            delivered.push_back(testsupport::deliveredOf(data));
        };
    }

    testsupport::GameServerStandIn server;
    NetworkManager* net = nullptr;
    MainController* controller = nullptr;
    Receiver* target = nullptr;
    std::vector<Delivered> delivered;
};

} // namespace roomtest
