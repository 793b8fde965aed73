/*
 * Connects slots of the network manager to a peer and turns each dispatched message into a plain
 * record that a test can search. The callback from recorder() fills the log while frames run, and
 * the state and data queries filter that log by slot. The wait helpers run frames until such a
 * query holds. The log is not emptied between steps, so waiting for an event to happen again needs
 * a count taken beforehand, as connectUp does.
 */
#pragma once
// A record of dispatched messages and a loopback peer, for the transport tests. Every test ends
// with its connections closed and their workers gone.

#include "core/NetworkManager.h"
#include "core/Socket.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/Peer.h"

#include "engine/base/Ref.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace nettest {

// Holds copies, so it can be read after the message itself is gone. A state message fills only
// slot, type and state; other messages leave state at 0.
struct Seen {
    int slot = -1;
    int type = MsgBase::TYPE_NONE;
    int state = 0;
    std::uint16_t mainId = 0;
    std::uint16_t subId = 0;
    std::uint16_t length = 0;
    std::vector<std::uint8_t> payload;
    bool nulTerminated = false;
};

// The receiver and the frame loop are the shared ones: frames of 1/60 s, sleeping a little
// between them so that workers progress.
using testsupport::Receiver;
using testsupport::runFrames;
using testsupport::runFramesUntil;

class NetFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        net = NetworkManager::getInstance();
        // The fixture owns this first reference and gives it back at the very end of TearDown.
        target = new Receiver();
    }

    void TearDown() override
    {
        // Dropped first, because the hook may refer to locals of a test body that has already
        // ended, while the disconnects below can still lead to dispatches.
        onDispatch = nullptr;
        for (int slot = 0; slot < NetworkManager::kSlotCount; ++slot) {
            net->disconnect(slot);
        }
        EXPECT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 0; })) << "a worker outlived its test";
        // These frames let messages that are still queued be dispatched while the receiver exists,
        // so it is released only afterwards.
        runFrames(4);
        target->release();
    }

    NetworkManager::MsgCallback recorder()
    {
        // The callback captures the fixture itself, so it must not run after the fixture is
        // destroyed.
        return [this](engine::Ref* to, MsgBase* msg) {
            EXPECT_EQ(to, target);
            Seen seen;
            seen.slot = msg->getSlot();
            seen.type = msg->getType();
            if (msg->getType() == MsgBase::TYPE_STATE) {
                seen.state = static_cast<NetworkStateMsg*>(msg)->getState();
            } else {
                auto* data = static_cast<NetworkMsg*>(msg);
                seen.mainId = data->getMainId();
                seen.subId = data->getSubId();
                seen.length = data->getLen();
                if (data->getBuffer() != nullptr) {
                    seen.payload.assign(data->getBuffer(), data->getBuffer() + data->getLen());
                    // Reads the byte just after the payload, index 3 for a payload of 3 bytes, so
                    // the buffer has to be one byte longer than getLen() reports.
                    seen.nulTerminated = data->getBuffer()[data->getLen()] == 0;
                }
            }
            log.push_back(seen);
            // The record is stored before the hook runs, so a hook that searches the log finds its
            // own message there.
            if (onDispatch) {
                onDispatch(msg);
            }
        };
    }

    int connect(int slot, std::uint16_t port, const std::string& ip = testsupport::Peer::address())
    {
        return net->startConnect(target, recorder(), slot, ip, port);
    }

    std::vector<int> states(int slot) const
    {
        std::vector<int> out;
        for (const Seen& s : log) {
            if (s.slot == slot && s.type == MsgBase::TYPE_STATE) {
                out.push_back(s.state);
            }
        }
        return out;
    }

    std::vector<Seen> data(int slot) const
    {
        std::vector<Seen> out;
        for (const Seen& s : log) {
            if (s.slot == slot && s.type == MsgBase::TYPE_DATA) {
                out.push_back(s);
            }
        }
        return out;
    }

    std::size_t countState(int slot, int state) const
    {
        std::size_t n = 0;
        for (int s : states(slot)) {
            n += s == state ? 1 : 0;
        }
        return n;
    }

    bool hasState(int slot, int state) const { return countState(slot, state) > 0; }

    bool waitState(int slot, int state, double timeoutSeconds = 5.0)
    {
        // Returns at once if the state was seen at any earlier point in the test.
        return runFramesUntil([&] { return hasState(slot, state); }, timeoutSeconds);
    }

    bool waitData(int slot, std::size_t count, double timeoutSeconds = 5.0)
    {
        // The count is the total for the slot since the test began, not the number of new
        // messages.
        return runFramesUntil([&] { return data(slot).size() >= count; }, timeoutSeconds);
    }

    // Connects the slot to the peer, waits for "connected" and marks the slot logically connected
    // as the main controller does after its verification message.
    void connectUp(int slot, testsupport::Peer& peer)
    {
        // Both counts are taken before connecting so that a reconnect is not satisfied by old
        // events: with one "connected" already logged, the wait needs a second. A failed ASSERT
        // leaves only this helper, so the calling test carries on.
        const int connections = peer.connectionCount();
        const std::size_t connectedBefore = countState(slot, NET_STATE_CONNECTED);
        ASSERT_EQ(connect(slot, peer.port()), 1);
        ASSERT_TRUE(runFramesUntil([&] { return countState(slot, NET_STATE_CONNECTED) > connectedBefore; }));
        ASSERT_TRUE(peer.waitForConnections(connections + 1));
        net->m_bConnected[slot] = true;
    }

    NetworkManager* net = nullptr;
    Receiver* target = nullptr;
    std::vector<Seen> log;
    std::function<void(MsgBase*)> onDispatch;
};

} // namespace nettest
