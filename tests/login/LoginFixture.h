#pragma once
// The client's login connection to the scripted login server over the real transport: slot 0
// opened through NetworkManager, answered with the verification message and marked logically
// connected as the main controller does, and its data messages routed to whatever the test
// installs (the hall's handler, in the reply tests). Every test ends with its workers gone.

#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/Socket.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/LoginServerStandIn.h"

#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace logintest {

using testsupport::Delivered;
using testsupport::readLE;
using testsupport::Receiver;

class LoginFixture : public ::testing::Test {
protected:
    using Route = std::function<int(int mainId, int subId, const void* data, std::uint16_t length)>;

    void SetUp() override
    {
        net = NetworkManager::getInstance();
        target = new Receiver();
    }

    void TearDown() override
    {
        testsupport::closeAllConnections(net, 4);
        target->release();
    }

    // Opens slot 0 to the stand-in and waits until it counts as connected.
    void connectLogin()
    {
        const int before = server.peer().connectionCount();
        ASSERT_EQ(net->startConnect(target, handler(), SendMsg::kLoginSlot, testsupport::Peer::address(),
                                    server.port()),
                  1);
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return net->m_bConnected[0].load(); }));
        ASSERT_TRUE(server.peer().waitForConnections(before + 1));
        ASSERT_TRUE(server.waitForRequests({0, 2}, 1)) << "the verification message opens the connection";
    }

    // Runs frames until n data messages have been delivered on slot 0.
    bool waitDelivered(std::size_t n, double timeoutSeconds = 5.0)
    {
        return testsupport::runFramesUntil([&] { return delivered.size() >= n; }, timeoutSeconds);
    }

    // Sends a marker request and waits for it, so that everything the client sent before it has
    // arrived too (one TCP stream keeps the order).
    void flushRequests()
    {
        const std::size_t markers = server.requests(HALL_TIPS_QUERY).size();
        SendMsg::sendTishiReq();
        ASSERT_TRUE(server.waitForRequests(HALL_TIPS_QUERY, markers + 1));
    }

    // Requests that arrived after the verification message, the flush markers left out.
    std::vector<testsupport::PeerFrame> requestsAfterVerify() const
    {
        std::vector<testsupport::PeerFrame> out;
        for (const testsupport::PeerFrame& frame : server.requests()) {
            const bool verify = frame.mainId == 0 && frame.subId == 2;
            const bool marker = frame.mainId == HALL_TIPS_QUERY.mainId && frame.subId == HALL_TIPS_QUERY.subId;
            if (!verify && !marker) {
                out.push_back(frame);
            }
        }
        return out;
    }

    NetworkManager::MsgCallback handler()
    {
        return [this](engine::Ref*, MsgBase* msg) {
            if (testsupport::openWhenConnected(net, msg)) {
                return;
            }
            auto* data = static_cast<NetworkMsg*>(msg);
            if (msg->getSlot() != SendMsg::kLoginSlot) {
                return;
            }
            Delivered seen = testsupport::deliveredOf(data);
            if (route) {
                seen.result = route(data->getMainId(), data->getSubId(), data->getBuffer(), data->getLen());
            }
            delivered.push_back(std::move(seen));
        };
    }

    testsupport::LoginServerStandIn server;
    NetworkManager* net = nullptr;
    Receiver* target = nullptr;
    Route route;
    std::vector<Delivered> delivered;
};

} // namespace logintest
