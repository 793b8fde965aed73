// A misbehaving peer or a stale worker never crashes the client, never queues a frame that failed
// its check, and ends in exactly one state message per connection change.

#include "NetFixture.h"

#include "core/Common.h"

#include "engine/base/Clock.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <random>

using nettest::NetFixture;
using nettest::runFrames;
using nettest::runFramesUntil;
using testsupport::Peer;

class BadInputTest : public NetFixture {};

struct BrokenStream {
    const char* name;
    std::function<bool(Peer&)> misbehave;
};

void PrintTo(const BrokenStream& stream, std::ostream* out)
{
    *out << stream.name;
}

class BrokenStreamTest : public NetFixture, public ::testing::WithParamInterface<BrokenStream> {};

TEST_P(BrokenStreamTest, EndsTheConnectionWithExactlyOneLoss)
{
    Peer peer;
    connectUp(1, peer);
    ASSERT_TRUE(peer.send(1, 1, "before", 6));
    ASSERT_TRUE(waitData(1, 1));
    ASSERT_TRUE(GetParam().misbehave(peer));
    ASSERT_TRUE(waitState(1, NET_STATE_LOST));
    ASSERT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 0; }));
    runFrames(5);
    EXPECT_EQ(states(1), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECTED, NET_STATE_LOST}));
    EXPECT_EQ(data(1).size(), 1u) << "nothing of the broken frame is delivered";
    EXPECT_FALSE(net->m_bConnect[1]);
    EXPECT_TRUE(peer.waitForClosed(0));
}

INSTANTIATE_TEST_SUITE_P(
    Misbehaviour, BrokenStreamTest,
    ::testing::Values(
        BrokenStream{"HeaderDeclares7", [](Peer& p) { return p.sendHeaderDeclaring(7); }},
        BrokenStream{"HeaderDeclares20000", [](Peer& p) { return p.sendHeaderDeclaring(20000); }},
        BrokenStream{"HeaderDeclares16385", [](Peer& p) { return p.sendHeaderDeclaring(16385); }},
        BrokenStream{"CloseMidHeader", [](Peer& p) { return p.closeMidHeader(); }},
        BrokenStream{"CloseMidBody", [](Peer& p) { return p.closeMidBody(); }}),
    [](const ::testing::TestParamInfo<BrokenStream>& info) { return std::string(info.param.name); });

TEST_F(BadInputTest, MaximalFrameIsAcceptedAndOneByteMoreIsNot)
{
    Peer peer;
    connectUp(0, peer);
    std::vector<std::uint8_t> payload(kMaxPayloadSize, 0x33);
    ASSERT_TRUE(peer.send(1, 1, payload.data(), payload.size()));
    ASSERT_TRUE(waitData(0, 1));
    EXPECT_EQ(data(0)[0].length, kMaxPayloadSize);
    ASSERT_TRUE(peer.sendHeaderDeclaring(kMaxFrameSize + 1));
    ASSERT_TRUE(waitState(0, NET_STATE_LOST));
}

TEST_F(BadInputTest, MixedStreamDeliversExactlyTheGoodFramesInOrder)
{
    Peer peer;
    connectUp(0, peer);
    std::mt19937 random(1234);
    std::vector<std::uint16_t> expected;
    for (std::uint16_t i = 0; i < 200; ++i) {
        std::vector<std::uint8_t> payload(random() % 300);
        for (auto& b : payload) {
            b = static_cast<std::uint8_t>(random());
        }
        switch (random() % 4) {
        case 0:
            ASSERT_TRUE(peer.sendWithWrongCheck(7, i, payload.data(), payload.size()));
            break;
        case 1:
            ASSERT_TRUE(peer.sendKeepAlive());
            break;
        default:
            ASSERT_TRUE(peer.send(7, i, payload.data(), payload.size()));
            expected.push_back(i);
        }
    }
    ASSERT_TRUE(peer.send(7, 9999));
    expected.push_back(9999);
    ASSERT_TRUE(waitData(0, expected.size()));
    runFrames(3);
    std::vector<std::uint16_t> got;
    for (const auto& seen : data(0)) {
        EXPECT_EQ(seen.mainId, 7);
        got.push_back(seen.subId);
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(states(0).size(), 2u);
}

TEST_F(BadInputTest, StaleWorkerReportsDoNotDisturbANewerConnection)
{
    Peer peer;
    connectUp(0, peer);
    engine::RefPtr<Socket> old(net->getSocket(0));
    net->disconnect(0);
    ASSERT_TRUE(waitState(0, NET_STATE_CLOSED));
    connectUp(0, peer);
    ASSERT_NE(net->getSocket(0), old.get());
    const std::size_t seenBefore = log.size();

    // What a worker that was slow to notice its end might still say.
    net->onSocketState(old.get(), 0, false);
    net->onSocketState(old.get(), 0, true);
    const std::uint8_t frame[12] = {0, 0, 12, 0, 1, 0, 1, 0, 'o', 'l', 'd', 0};
    net->onSocketMsg(old.get(), 0, frame, sizeof frame);
    runFrames(3);

    EXPECT_EQ(log.size(), seenBefore);
    EXPECT_TRUE(net->m_bConnect[0]);
    EXPECT_TRUE(net->m_bConnected[0]);
    net->sendData(0, 2, 2, "new", 3);
    ASSERT_TRUE(peer.waitForFrames(1));
    EXPECT_EQ(peer.received()[0].connection, 1);
}

TEST_F(BadInputTest, ReconnectRightAfterDisconnectKeepsTheNewConnection)
{
    Peer peer;
    connectUp(0, peer);
    net->disconnect(0);
    // The old worker's report may come before or after this; it must not end the new link.
    ASSERT_EQ(connect(0, peer.port()), 1);
    ASSERT_TRUE(runFramesUntil([&] { return countState(0, NET_STATE_CONNECTED) == 2; }));
    ASSERT_TRUE(peer.waitForClosed(0));
    ASSERT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 1; }));
    runFrames(5);
    const std::vector<int> got = states(0);
    const std::vector<int> staleDropped{NET_STATE_CONNECTING, NET_STATE_CONNECTED, NET_STATE_CONNECTING,
                                        NET_STATE_CONNECTED};
    const std::vector<int> closedFirst{NET_STATE_CONNECTING, NET_STATE_CONNECTED, NET_STATE_CLOSED,
                                       NET_STATE_CONNECTING, NET_STATE_CONNECTED};
    EXPECT_TRUE(got == staleDropped || got == closedFirst);
    EXPECT_TRUE(net->m_bConnect[0]);
}

TEST_F(BadInputTest, SendFailureGivesOneLossAndEndsTheWorker)
{
    Peer peer;
    connectUp(1, peer);
    peer.close();
    ASSERT_TRUE(peer.waitForClosed(0));
    // Whichever side notices first, the loss is reported once.
    for (int i = 0; i < 20 && net->m_bConnect[1]; ++i) {
        std::vector<std::uint8_t> payload(4000, 1);
        net->sendVerifyData(1, 200, 1, payload.data(), static_cast<int>(payload.size()));
    }
    ASSERT_TRUE(waitState(1, NET_STATE_LOST));
    ASSERT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 0; }));
    runFrames(5);
    EXPECT_EQ(states(1), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECTED, NET_STATE_LOST}));
}

TEST_F(BadInputTest, ManyConnectionsComeAndGoWithOneOutcomeEach)
{
    Peer peer;
    for (int round = 0; round < 20; ++round) {
        connectUp(round % 2, peer);
        if (round % 3 == 0) {
            net->disconnect(round % 2);
        } else {
            peer.close();
        }
        ASSERT_TRUE(runFramesUntil([&] {
            const auto s = states(round % 2);
            return !s.empty() && (s.back() == NET_STATE_CLOSED || s.back() == NET_STATE_LOST);
        })) << round;
    }
    ASSERT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 0; }));
    runFrames(5);
    for (int slot = 0; slot < 2; ++slot) {
        const std::vector<int> s = states(slot);
        ASSERT_EQ(s.size() % 3, 0u) << "slot " << slot;
        for (std::size_t i = 0; i < s.size(); i += 3) {
            EXPECT_EQ(s[i], NET_STATE_CONNECTING);
            EXPECT_EQ(s[i + 1], NET_STATE_CONNECTED);
            EXPECT_TRUE(s[i + 2] == NET_STATE_CLOSED || s[i + 2] == NET_STATE_LOST);
        }
    }
}

// A peer that stops reading must not hold the main thread in a send: what the kernel does not
// take waits in the connection, and five seconds without progress count as a loss.
TEST_F(BadInputTest, APeerThatNeverReadsCostsTheSenderNothingAndIsLostAfterFiveStalledSeconds)
{
    Peer peer;
    connectUp(1, peer);
    peer.setStalled(true);
    engine::clock::setNow(1'600'000'000.0);

    // Should a send block after all, the watchdog lets the peer read again so the test ends
    // (failing) instead of hanging.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> rescued{false};
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; })) {
            rescued = true;
            peer.setStalled(false);
        }
    });
    const std::vector<std::uint8_t> payload(16000, 7);
    // Well past what the kernel holds: fill, let the kernel's buffers settle (they may still take
    // some as they grow), and fill again until what waits in the connection stays put.
    constexpr std::size_t kWaiting = 256 * 1024;
    auto waiting = [&] { return net->getSocket(1) != nullptr ? net->getSocket(1)->pendingBytes() : 0; };
    int sends = 0;
    for (int round = 0; round < 20; ++round) {
        while (net->getSocket(1) != nullptr && waiting() < kWaiting && sends < 4000) {
            net->sendData(1, 200, 1, payload.data(), static_cast<int>(payload.size()));
            ++sends;
        }
        std::size_t before = waiting();
        int quiet = 0;
        for (int i = 0; i < 2000 && quiet < 50; ++i) {
            runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            quiet = waiting() == before ? quiet + 1 : 0;
            before = waiting();
        }
        if (waiting() >= kWaiting / 2) {
            break;
        }
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        finished = true;
    }
    done.notify_all();
    watchdog.join();
    ASSERT_FALSE(rescued.load()) << "a send blocked the main thread";
    ASSERT_NE(net->getSocket(1), nullptr);
    ASSERT_GE(net->getSocket(1)->pendingBytes(), kWaiting / 2) << "the kernel took " << sends << " frames";
    EXPECT_TRUE(net->m_bConnect[1].load());

    // Time passes in frames. The kernel may still take a little now and then (its buffers settle);
    // the link is lost once five seconds have passed without any progress.
    Socket* socket = net->getSocket(1);
    std::size_t pending = socket->pendingBytes();
    double total = 0;
    double stalled = 0;
    while (!hasState(1, NET_STATE_LOST) && total < 120) {
        engine::clock::advance(0.25);
        total += 0.25;
        stalled += 0.25;
        runFrames(1);
        if (hasState(1, NET_STATE_LOST)) {
            break;
        }
        if (stalled >= Socket::kSendTimeoutSeconds) {
            // The loss is posted from the connection's own thread: on a busy machine it can reach
            // the main thread a few frames after the fifth second.
            for (int i = 0; i < 500 && !hasState(1, NET_STATE_LOST); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                runFrames(1);
            }
            if (hasState(1, NET_STATE_LOST)) {
                break;
            }
        }
        ASSERT_LT(stalled, Socket::kSendTimeoutSeconds)
            << "still up after five stalled seconds, " << socket->pendingBytes() << " bytes waiting";
        // Progress (the kernel took some) starts the five seconds again; more sent behind what
        // waits does not.
        if (socket->pendingBytes() < pending) {
            stalled = 0;
        }
        // Should the kernel still have made room, more goes out, as a game would keep sending.
        while (socket->pendingBytes() < kWaiting / 2 && sends < 8000) {
            net->sendData(1, 200, 1, payload.data(), static_cast<int>(payload.size()));
            ++sends;
        }
        pending = socket->pendingBytes();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine::clock::useSystemClock();
    ASSERT_TRUE(waitState(1, NET_STATE_LOST));
    EXPECT_GE(stalled, Socket::kSendTimeoutSeconds);
    EXPECT_LE(stalled, Socket::kSendTimeoutSeconds + 0.5);
    EXPECT_EQ(countState(1, NET_STATE_LOST), 1u);
    EXPECT_FALSE(net->m_bConnect[1].load());
}
