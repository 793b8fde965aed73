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
    // A command no request uses: sent after a request so that its arrival proves everything
    // before it arrived too (one TCP stream keeps the order).
    static constexpr RoomCommand kMarker{999, 999};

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

    // Frames the client sent while `send` ran, in order, the marker left out.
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
            if (all[i].mainId != kMarker.mainId || all[i].subId != kMarker.subId) {
                out.push_back(all[i]);
            }
        }
        return out;
    }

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
