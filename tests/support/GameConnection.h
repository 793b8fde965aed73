#pragma once
// The client's game connection to the scripted game server over the real transport: slot 1
// opened through NetworkManager, answered with the verification message and marked logically
// connected as the main controller does, its data messages recorded in arrival order. A game's
// controller fixture says how a message reaches its controller (`route`); `connectRouted` then
// hands every message to it as it arrives and `feed` pushes replies and waits for them. Every
// test ends with its workers gone.

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/Socket.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/GameServerStandIn.h"

#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace testsupport {

class GameConnection : public ::testing::Test {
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
        closeAllConnections(net, 4, 0.0f);
        target->release();
        if (m_clockFrozen) {
            engine::clock::useSystemClock();
        }
    }

    // The 1280 x 800 view with an empty running scene, and the clock frozen at `now` until the
    // test ends (it moves only with the test's steps).
    void openScreenAt(double now)
    {
        openView();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::clock::setNow(now);
        m_clockFrozen = true;
    }

    // Messages are only recorded; the test hands them on itself.
    void connectGame() { open(recorded(false)); }
    // Every data message goes to `route` as it arrives, its result recorded with it.
    void connectRouted() { open(recorded(true)); }

    // A game's controller taking one message; the base takes none.
    virtual int route(std::uint16_t /*mainId*/, std::uint16_t /*subId*/, const void* /*data*/, std::uint16_t /*length*/)
    {
        return -1;
    }
    // Hands a recorded message to `route`, keeping the result with it.
    int routeDelivered(Delivered& seen)
    {
        seen.result = route(seen.mainId, seen.subId, seen.payload.data(), static_cast<std::uint16_t>(seen.payload.size()));
        return seen.result;
    }

    // The routing receiver, for another slot to share.
    NetworkManager::MsgCallback routed() { return recorded(true); }

    // Frames the client sent while `send` ran, in order.
    std::vector<PeerFrame> sentBy(const std::function<void()>& send) { return server.requestsDuring(send); }

    bool waitDelivered(std::size_t n, double timeoutSeconds = 5.0)
    {
        return runFramesUntil([&] { return delivered.size() >= n; }, timeoutSeconds, 0.0f);
    }

    // Pushes the replies and waits until all have been delivered; their results.
    std::vector<int> feed(const std::vector<StandInReply>& replies)
    {
        const std::size_t before = delivered.size();
        for (const StandInReply& r : replies) {
            EXPECT_TRUE(server.push(RoomCommand{r.mainId, r.subId}, r.payload));
        }
        EXPECT_TRUE(waitDelivered(before + replies.size()));
        std::vector<int> results;
        for (std::size_t i = before; i < delivered.size(); ++i) {
            results.push_back(delivered[i].result);
        }
        return results;
    }
    int feedOne(const StandInReply& reply)
    {
        const std::vector<int> results = feed({reply});
        return results.empty() ? -1 : results.back();
    }

    GameServerStandIn server;
    NetworkManager* net = nullptr;
    MainController* controller = nullptr;
    Receiver* target = nullptr;
    std::vector<Delivered> delivered;

private:
    bool m_clockFrozen = false;

    void open(NetworkManager::MsgCallback callback)
    {
        ASSERT_EQ(net->startConnect(target, std::move(callback), SendMsg::kGameSlot, Peer::address(), server.port()), 1);
        // Frames of no duration: the controller's timers stay where they are.
        ASSERT_TRUE(runFramesUntil([&] { return net->m_bConnected[1].load(); }, 5.0, 0.0f));
        ASSERT_TRUE(server.waitForRequests({0, 2}, 1)) << "the verification message opens the connection";
    }

    NetworkManager::MsgCallback recorded(bool routed)
    {
        return [this, routed](engine::Ref*, MsgBase* msg) {
            if (openWhenConnected(net, msg)) {
                return;
            }
            auto* data = static_cast<NetworkMsg*>(msg);
            Delivered seen = deliveredOf(data);
            if (routed) {
                seen.result = route(seen.mainId, seen.subId, data->getBuffer(), static_cast<std::uint16_t>(data->getLen()));
            }
            delivered.push_back(std::move(seen));
        };
    }
};

} // namespace testsupport
