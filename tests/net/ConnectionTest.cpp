// The transport over real loopback sockets: connection states, frames both ways, the inbound
// queue's dispatch rules and the send path.

#include "NetFixture.h"

#include "core/Common.h"
#include "core/DeploymentSettings.h"
#include "support/LogCapture.h"

#include <cstring>

using nettest::NetFixture;
using nettest::runFrames;
using nettest::runFramesUntil;
using testsupport::Peer;

namespace {

// Copies the characters only, with no closing NUL, so bytes("hi") has two elements and equals a
// received payload of length 2.
std::vector<std::uint8_t> bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

} // namespace

class ConnectionTest : public NetFixture {};

TEST_F(ConnectionTest, ConnectingReportsConnectingThenConnected)
{
    Peer peer;
    // The return value 1 says only that an attempt was started. Its outcome comes later as a
    // state: the refused and the unparsable address below also return 1 and then report a failure.
    ASSERT_EQ(connect(0, peer.port()), 1);
    ASSERT_TRUE(waitState(0, NET_STATE_CONNECTED));
    // The whole list is compared, so a repeated, extra or misplaced state fails as well as a wrong
    // one.
    EXPECT_EQ(states(0), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECTED}));
    EXPECT_TRUE(net->m_bConnect[0]);
    EXPECT_FALSE(net->m_bConnecting[0]);
    EXPECT_FALSE(net->m_bConnected[0]) << "the logical connection is the main controller's to set";
}

TEST_F(ConnectionTest, VerifyMessageReachesThePeerAs128BytesOfBuildIdentifier)
{
    Peer peer;
    ASSERT_EQ(connect(1, peer.port()), 1);
    ASSERT_TRUE(waitState(1, NET_STATE_CONNECTED));
    // Zeroed first, so a unit that the call leaves untouched goes out as 0, which the loop below
    // expects from unit 36 on.
    std::uint16_t units[kVerifyUnits] = {};
    Common_Compilation(units);
    testsupport::LogCapture capture;
    net->sendVerifyData(1, MDM_KN_COMMAND, KERNEL_VERIFY_CLIENT, units, kVerifyPayloadSize);
    EXPECT_TRUE(capture.contains("发送验证消息 flag = 1 mainID=0 subID=2"));

    ASSERT_TRUE(peer.waitForFrames(1));
    const testsupport::PeerFrame frame = peer.received()[0];
    EXPECT_EQ(frame.kind, kFrameKindMapped);
    EXPECT_EQ(frame.mainId, MDM_KN_COMMAND);
    EXPECT_EQ(frame.subId, KERNEL_VERIFY_CLIENT);
    ASSERT_EQ(frame.payload.size(), 128u);
    for (int i = 0; i < kVerifyUnits; ++i) {
        // Units travel low byte first: 'A' is 0x41 and arrives as the bytes 0x41 0x00.
        const std::uint16_t unit = static_cast<std::uint16_t>(frame.payload[2 * i] | (frame.payload[2 * i + 1] << 8));
        // The identifier has 36 characters and there are 128 / 2 = 64 units, so the last 28 must
        // be zero. The cast to an unsigned byte keeps a plain char from being sign-extended in the
        // comparison.
        const std::uint16_t expected = i < 36 ? static_cast<std::uint8_t>(DeploymentSettings::kClientBuildId[i]) : 0;
        EXPECT_EQ(unit, expected) << "unit " << i;
    }
}

TEST_F(ConnectionTest, FramesTravelBothWaysWithTheirPlainPayload)
{
    Peer peer;
    connectUp(0, peer);

    std::vector<std::uint8_t> request(3000);
    for (std::size_t i = 0; i < request.size(); ++i) {
        // 13 is odd, so the pattern repeats only after 256 bytes. A lost, doubled or shifted
        // stretch of the 3000 bytes therefore shows up in the comparison, unless it is a multiple
        // of 256 long.
        request[i] = static_cast<std::uint8_t>(i * 13);
    }
    net->sendData(0, 3, 601, request.data(), static_cast<int>(request.size()));
    ASSERT_TRUE(peer.waitForFrames(1));
    EXPECT_EQ(peer.received()[0].mainId, 3);
    EXPECT_EQ(peer.received()[0].subId, 601);
    EXPECT_EQ(peer.received()[0].payload, request);
    EXPECT_EQ(peer.rejectedCount(), 0);

    // The largest payload a frame may carry. Its pattern runs from 255 down to 5 with a period of
    // 251, which does not line up with buffer sizes that are powers of two.
    std::vector<std::uint8_t> reply(kMaxPayloadSize);
    for (std::size_t i = 0; i < reply.size(); ++i) {
        reply[i] = static_cast<std::uint8_t>(255 - i % 251);
    }
    ASSERT_TRUE(peer.send(1, 100, reply.data(), reply.size()));
    // A two-byte frame straight after the largest one shows that the next frame's start is found
    // and that nothing of the long payload is left in the short message.
    ASSERT_TRUE(peer.send(1, 101, "hi", 2));
    ASSERT_TRUE(waitData(0, 2));
    const auto got = data(0);
    EXPECT_EQ(got[0].mainId, 1);
    EXPECT_EQ(got[0].subId, 100);
    EXPECT_EQ(got[0].payload, reply);
    EXPECT_EQ(got[1].subId, 101);
    EXPECT_EQ(got[1].payload, bytes("hi"));
    EXPECT_TRUE(got[1].nulTerminated);
}

TEST_F(ConnectionTest, FramesThatFailTheCheckAreSkippedAndTheConnectionStays)
{
    Peer peer;
    connectUp(0, peer);
    testsupport::LogCapture capture;
    ASSERT_TRUE(peer.sendWithWrongCheck(1, 1, "bad", 3));
    // The good frame goes second on purpose. Frames keep their order, so once it has arrived the
    // bad one has already been judged, and its absence is not just lateness.
    ASSERT_TRUE(peer.send(1, 2, "good", 4));
    ASSERT_TRUE(waitData(0, 1));
    // Further loop frames give a message that should not exist the chance to appear before the
    // count is taken.
    runFrames(3);
    ASSERT_EQ(data(0).size(), 1u);
    EXPECT_EQ(data(0)[0].subId, 2);
    EXPECT_EQ(data(0)[0].payload, bytes("good"));
    EXPECT_EQ(capture.count("数据解密错误"), 1u);
    // The two states are CONNECTING and CONNECTED from the setup.
    EXPECT_EQ(states(0).size(), 2u) << "no loss for a bad frame";
    EXPECT_TRUE(net->m_bConnect[0]);
}

TEST_F(ConnectionTest, KindZeroFramesAreAcceptedWithoutTheCheck)
{
    Peer peer;
    connectUp(0, peer);
    ASSERT_TRUE(peer.sendUnmapped(2, 7, "plain", 5, 0xEE));
    ASSERT_TRUE(waitData(0, 1));
    EXPECT_EQ(data(0)[0].mainId, 2);
    EXPECT_EQ(data(0)[0].subId, 7);
    // The text arrives exactly as it was sent, so the receive table was not applied. That table
    // has no fixed point and would have changed every byte.
    EXPECT_EQ(data(0)[0].payload, bytes("plain"));
}

TEST_F(ConnectionTest, KeepAliveNeverReachesTheMainThread)
{
    Peer peer;
    connectUp(1, peer);
    ASSERT_TRUE(peer.sendKeepAlive());
    const std::uint8_t filler[16] = {};
    // A keep-alive that carries a payload must be swallowed too, so the ids decide and not the
    // length. The ordinary frame sent after it marks the point where both have been consumed.
    ASSERT_TRUE(peer.send(MDM_KN_COMMAND, KERNEL_KEEP_ALIVE, filler, sizeof filler));
    ASSERT_TRUE(peer.send(1, 9, "x", 1));
    ASSERT_TRUE(waitData(1, 1));
    runFrames(3);
    ASSERT_EQ(data(1).size(), 1u);
    EXPECT_EQ(data(1)[0].subId, 9);
    // Zero shows that the keep-alives are not sitting undelivered in the queue either.
    EXPECT_EQ(net->queuedCount(), 0u);
}

TEST_F(ConnectionTest, AnEmptyFrameGivesLengthZeroAndANulByte)
{
    Peer peer;
    connectUp(0, peer);
    ASSERT_TRUE(peer.send(4, 5));
    ASSERT_TRUE(waitData(0, 1));
    EXPECT_EQ(data(0)[0].length, 0);
    // The terminator is there even at length zero, so a handler that reads the payload as text
    // finds an empty string.
    EXPECT_TRUE(data(0)[0].nulTerminated);
    EXPECT_TRUE(data(0)[0].payload.empty());
}

TEST_F(ConnectionTest, DisconnectGivesClosedAndThePeerSeesTheConnectionEnd)
{
    Peer peer;
    connectUp(0, peer);
    testsupport::LogCapture capture;
    net->disconnect(0);
    EXPECT_TRUE(capture.contains("m_Sockets,close"));
    EXPECT_TRUE(capture.contains("断开连接 disconnect flag = 0"));
    // The slot gives up its socket inside the call. The CLOSED state and the end of the worker
    // come later and have to be waited for.
    EXPECT_EQ(net->getSocket(0), nullptr);
    ASSERT_TRUE(waitState(0, NET_STATE_CLOSED));
    runFrames(3);
    // A local disconnect ends in CLOSED alone. If the worker also reported the end of its link as
    // a loss, a fourth state would show up here.
    EXPECT_EQ(states(0), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECTED, NET_STATE_CLOSED}));
    EXPECT_TRUE(peer.waitForClosed(0)) << "the worker closes the descriptor";
    EXPECT_TRUE(runFramesUntil([] { return Socket::liveWorkers() == 0; }));
    EXPECT_FALSE(net->m_bConnect[0]);
    EXPECT_FALSE(net->m_bConnected[0]);
}

TEST_F(ConnectionTest, PeerCloseGivesLost)
{
    Peer peer;
    connectUp(1, peer);
    peer.close();
    ASSERT_TRUE(waitState(1, NET_STATE_LOST));
    runFrames(3);
    // LOST, not CLOSED: the state tells the receiver which side ended the link. The link flag and
    // the logical flag are both cleared with it.
    EXPECT_EQ(states(1), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECTED, NET_STATE_LOST}));
    EXPECT_FALSE(net->m_bConnect[1]);
    EXPECT_FALSE(net->m_bConnected[1]);
}

TEST_F(ConnectionTest, RefusedConnectGivesConnectFailed)
{
    ASSERT_EQ(connect(0, testsupport::refusedPort()), 1);
    ASSERT_TRUE(waitState(0, NET_STATE_CONNECT_FAILED));
    runFrames(3);
    // A link that was never up is not reported as lost, so CONNECT_FAILED ends the list.
    EXPECT_EQ(states(0), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECT_FAILED}));
    EXPECT_FALSE(net->m_bConnecting[0]);
    EXPECT_FALSE(net->m_bConnect[0]);
}

TEST_F(ConnectionTest, UnparsableAddressGivesConnectFailed)
{
    // An address that cannot be parsed is not refused by the return value. It takes the same route
    // as a refused connect, so the receiver has a single place to handle failures.
    ASSERT_EQ(connect(0, 8300, "not-an-address"), 1);
    ASSERT_TRUE(waitState(0, NET_STATE_CONNECT_FAILED));
    EXPECT_EQ(states(0), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECT_FAILED}));
}

TEST_F(ConnectionTest, UnansweredConnectTimesOutWithConnectFailed)
{
    // Shortened so that the attempt ends soon. The setting is static and does not belong to one
    // slot or socket.
    Socket::setConnectTimeout(std::chrono::milliseconds(300));
    Peer silent(Peer::Options{.accept = false});
    testsupport::LogCapture capture;
    ASSERT_EQ(connect(1, silent.port()), 1);
    ASSERT_TRUE(waitState(1, NET_STATE_CONNECT_FAILED));
    // The state is the same as for a refused connect, so the log line is what proves that the time
    // limit ended the attempt.
    EXPECT_TRUE(capture.contains("Socket::connectSocket, connect time out!"));
    EXPECT_EQ(states(1), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECT_FAILED}));
}

TEST_F(ConnectionTest, InvalidSlotIsRefused)
{
    testsupport::LogCapture capture;
    EXPECT_EQ(connect(3, 1), 0);
    EXPECT_EQ(connect(-1, 1), 0);
    EXPECT_TRUE(capture.contains("startConnect, invalid flag=3"));
    runFrames(2);
    // A refused call produces no state at all, so a caller that gets 0 must not wait for one.
    EXPECT_TRUE(log.empty());
}

TEST_F(ConnectionTest, StartConnectLeavesAConnectUnderWayAlone)
{
    Socket::setConnectTimeout(std::chrono::milliseconds(300));
    Peer silent(Peer::Options{.accept = false});
    ASSERT_EQ(connect(0, silent.port()), 1);
    // Kept so that the test can show the slot still holds the very same socket after the second
    // call, not an equal replacement.
    Socket* first = net->getSocket(0);
    testsupport::LogCapture capture;
    // This peer would accept at once, so a second attempt could not go unnoticed.
    Peer live;
    EXPECT_EQ(connect(0, live.port()), 0);
    EXPECT_TRUE(capture.contains("NetworkManager::startConnect already start connect"));
    EXPECT_EQ(net->getSocket(0), first);
    EXPECT_TRUE(first->isRunning());
    ASSERT_TRUE(waitState(0, NET_STATE_CONNECT_FAILED)) << "the first attempt runs its course";
    EXPECT_EQ(states(0), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECT_FAILED}));
    // Checked after the first attempt has ended: the second address was neither tried at once nor
    // remembered for later.
    EXPECT_EQ(live.connectionCount(), 0);
}

TEST_F(ConnectionTest, StartConnectLeavesALiveConnectionAlone)
{
    Peer peer;
    connectUp(0, peer);
    Peer other;
    EXPECT_EQ(connect(0, other.port()), 0);
    // The return value alone would not show that the old link still works, so a payload is sent
    // over it.
    net->sendData(0, 1, 1, "still", 5);
    ASSERT_TRUE(peer.waitForFrames(1));
    EXPECT_EQ(peer.received()[0].payload, bytes("still"));
    runFrames(3);
    // Still CONNECTING and CONNECTED only; the refused call added no state of its own.
    EXPECT_EQ(states(0).size(), 2u);
    EXPECT_EQ(other.connectionCount(), 0);
}

TEST_F(ConnectionTest, ReconnectAfterALossUsesAFreshConnection)
{
    Peer peer;
    connectUp(0, peer);
    peer.close();
    ASSERT_TRUE(waitState(0, NET_STATE_LOST));
    // The same peer accepts again, since close() ended its connection but not its listening.
    connectUp(0, peer);
    EXPECT_EQ(peer.connectionCount(), 2);
    net->sendData(0, 6, 6, "again", 5);
    ASSERT_TRUE(peer.waitForFrames(1));
    // Connections are numbered from zero, so 1 is the second one. The frame did not go to the link
    // that was lost.
    EXPECT_EQ(peer.received()[0].connection, 1);
}

TEST_F(ConnectionTest, PausedDispatchHoldsMessagesAndDeliversThemInOrder)
{
    Peer peer;
    connectUp(0, peer);
    net->setPause(true);
    for (std::uint16_t sub = 1; sub <= 5; ++sub) {
        ASSERT_TRUE(peer.send(1, sub, &sub, sizeof sub));
    }
    // A pause stops the dispatch, not the receiving: the connection's thread goes on filling the
    // queue.
    ASSERT_TRUE(runFramesUntil([&] { return net->queuedCount() == 5; }));
    runFrames(3);
    EXPECT_TRUE(data(0).empty());
    net->setPause(false);
    // One loop frame has to hand out all five waiting messages.
    runFrames(1);
    ASSERT_EQ(data(0).size(), 5u);
    for (std::uint16_t sub = 1; sub <= 5; ++sub) {
        EXPECT_EQ(data(0)[sub - 1u].subId, sub);
    }
}

TEST_F(ConnectionTest, PausingFromAHandlerHoldsTheRestOfTheQueue)
{
    Peer peer;
    connectUp(0, peer);
    onDispatch = [this](MsgBase* msg) {
        // The handler pauses from inside the dispatch of the second message. This works only if
        // the pause is looked at before each message, not once per loop frame.
        if (msg->getType() == MsgBase::TYPE_DATA && static_cast<NetworkMsg*>(msg)->getSubId() == 2) {
            net->setPause(true);
        }
    };
    // The first pause gathers all four messages. Without it they could arrive over several loop
    // frames, and the handler's pause would not meet a filled queue.
    net->setPause(true);
    for (std::uint16_t sub = 1; sub <= 4; ++sub) {
        ASSERT_TRUE(peer.send(1, sub));
    }
    ASSERT_TRUE(runFramesUntil([&] { return net->queuedCount() == 4; }));
    net->setPause(false);
    runFrames(2);
    // Message 2 counts as delivered because its own handler set the pause. Messages 3 and 4 stay
    // queued, in order, until the next resume.
    ASSERT_EQ(data(0).size(), 2u);
    EXPECT_EQ(net->queuedCount(), 2u);
    net->setPause(false);
    onDispatch = nullptr;
    runFrames(1);
    EXPECT_EQ(data(0).size(), 4u);
}

TEST_F(ConnectionTest, AfterAGameLossOnlyItsLoginRepliesAreStillDispatched)
{
    Peer peer;
    connectUp(1, peer);
    net->setPause(true);
    ASSERT_TRUE(peer.send(1, 100, "a", 1));
    ASSERT_TRUE(peer.send(2, 200, "b", 1));
    ASSERT_TRUE(peer.send(1, 101, "c", 1));
    ASSERT_TRUE(runFramesUntil([&] { return net->queuedCount() == 3; }));
    peer.close();
    // The fourth entry is the loss itself, queued behind the three messages.
    ASSERT_TRUE(runFramesUntil([&] { return net->queuedCount() == 4; }));
    // The flag falls when the loss is queued, not when it is dispatched. The messages ahead of it
    // are therefore judged by a link that is already gone.
    ASSERT_FALSE(net->m_bConnect[1]);

    net->setPause(false);
    runFrames(4);
    const auto got = data(1);
    // Of the main ids 1, 2 and 1 only the two with id 1 get through; the one with id 2 is dropped.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].subId, 100);
    EXPECT_EQ(got[1].subId, 101);
    EXPECT_EQ(states(1).back(), NET_STATE_LOST);
    // The dropped message has left the queue and is not held for a later link.
    EXPECT_EQ(net->queuedCount(), 0u);
}

TEST_F(ConnectionTest, LoginSlotMessagesAreDispatchedAfterItsLoss)
{
    Peer peer;
    connectUp(0, peer);
    net->setPause(true);
    // Main id 5 would be dropped on slot 1 after a loss. Slot 0 has no such filter, so it is
    // delivered ahead of the loss.
    ASSERT_TRUE(peer.send(5, 5, "late", 4));
    ASSERT_TRUE(runFramesUntil([&] { return net->queuedCount() == 1; }));
    peer.close();
    ASSERT_TRUE(runFramesUntil([&] { return net->queuedCount() == 2; }));
    net->setPause(false);
    runFrames(2);
    ASSERT_EQ(data(0).size(), 1u);
    EXPECT_EQ(states(0).back(), NET_STATE_LOST);
}

TEST_F(ConnectionTest, DispatchedMessagesAreReleasedAsTheyAreHandled)
{
    Peer peer;
    connectUp(0, peer);
    MsgBase* kept = nullptr;
    onDispatch = [&](MsgBase* msg) {
        if (kept == nullptr && msg->getType() == MsgBase::TYPE_DATA) {
            // A handler that needs the message later holds it.
            kept = msg;
            kept->retain();
        }
    };
    net->setPause(true);
    for (std::uint16_t sub = 1; sub <= 3; ++sub) {
        ASSERT_TRUE(peer.send(1, sub, "abc", 3));
    }
    ASSERT_TRUE(runFramesUntil([&] { return net->queuedCount() == 3; }));
    net->setPause(false);
    runFrames(1);
    ASSERT_NE(kept, nullptr);
    // A count of 1 is the handler's own reference. A 2 here would mean that the dispatch leaks
    // each message it hands out.
    EXPECT_EQ(kept->getReferenceCount(), 1u) << "the manager still holds a handled message";
    // The holder's reference keeps the payload readable after its frame.
    runFrames(2);
    // Four bytes are compared for a payload of three, which includes the NUL behind it.
    EXPECT_EQ(std::memcmp(static_cast<NetworkMsg*>(kept)->getBuffer(), "abc", 4), 0);
    kept->release();
}

TEST_F(ConnectionTest, SendOnADownGameSlotReportsALoss)
{
    testsupport::LogCapture capture;
    net->sendData(1, 200, 1, "x", 1);
    runFrames(2);
    EXPECT_EQ(states(1), std::vector<int>{}) << "no receiver yet: nothing to dispatch to";

    Peer peer;
    // Plain connect() leaves m_bConnected false, which is the state this test needs.
    ASSERT_EQ(connect(1, peer.port()), 1);
    ASSERT_TRUE(waitState(1, NET_STATE_CONNECTED));
    // Link up but not yet logically connected: a send counts as a loss of the link.
    net->sendData(1, 200, 1, "x", 1);
    ASSERT_TRUE(waitState(1, NET_STATE_LOST));
    EXPECT_TRUE(peer.waitForClosed(0)) << "the abandoned link is shut down";
    runFrames(5);
    // One loss only: the worker that ends after the shutdown must not report the same link a
    // second time.
    EXPECT_EQ(states(1), (std::vector<int>{NET_STATE_CONNECTING, NET_STATE_CONNECTED, NET_STATE_LOST}));
    EXPECT_TRUE(peer.received().empty());
}

TEST_F(ConnectionTest, EleventhSendOnADownLoginSlotGivesUpWithoutReconnecting)
{
    int reconnects = 0;
    // The callback only counts and never connects, so the slot stays down and each send below
    // takes the same path.
    net->setLoginReconnect([&] { ++reconnects; });
    for (int i = 1; i <= 10; ++i) {
        net->sendData(0, 1, 1, nullptr, 0);
        EXPECT_EQ(lastNetworkPrompt(), "登录服务器连接断开,重连中...") << i;
        EXPECT_EQ(reconnects, i);
    }
    // The eleventh send raises the count to 11, past the ten attempts allowed. The prompt changes
    // and the callback is left alone, so the count and the number of reconnects part here.
    net->sendData(0, 1, 1, nullptr, 0);
    EXPECT_EQ(lastNetworkPrompt(), "登录服务器连接已断开,请检查网络设置");
    EXPECT_EQ(reconnects, 10);
    EXPECT_EQ(net->getReconnectCount(), 11);

    // A successful connect on any slot starts the count again.
    Peer peer;
    ASSERT_EQ(connect(1, peer.port()), 1);
    ASSERT_TRUE(waitState(1, NET_STATE_CONNECTED));
    EXPECT_EQ(net->getReconnectCount(), 0);
    // Counting restarts at 1, so this send asks for a reconnect again and the callback's total
    // goes from 10 to 11.
    net->sendData(0, 1, 1, nullptr, 0);
    EXPECT_EQ(lastNetworkPrompt(), "登录服务器连接断开,重连中...");
    EXPECT_EQ(reconnects, 11);
}

TEST_F(ConnectionTest, DefaultLoginReconnectReopensTheLastLoginAddress)
{
    Peer peer;
    connectUp(0, peer);
    peer.close();
    ASSERT_TRUE(waitState(0, NET_STATE_LOST));
    // No callback is set here, so the send on the lost slot starts the built-in reconnect, without
    // an address being passed again.
    net->sendData(0, 1, 1, "x", 1);
    ASSERT_TRUE(peer.waitForConnections(2));
    // The five states are CONNECTING, CONNECTED and LOST from the first link, then CONNECTING and
    // CONNECTED from the second.
    ASSERT_TRUE(runFramesUntil([&] { return states(0).size() == 5; }));
    EXPECT_EQ(states(0).back(), NET_STATE_CONNECTED);
}

TEST_F(ConnectionTest, OversizedPayloadIsRefusedAndNothingIsSent)
{
    Peer peer;
    connectUp(0, peer);
    std::vector<std::uint8_t> big(kMaxPayloadSize + 1, 0x42);
    testsupport::LogCapture capture;
    net->sendData(0, 1, 1, big.data(), static_cast<int>(big.size()));
    // The verify message takes another send call, which has to keep the same size limit.
    net->sendVerifyData(0, 0, 2, big.data(), static_cast<int>(big.size()));
    EXPECT_TRUE(capture.contains("payload refused"));
    // One byte less than the refused size, from the same buffer: the limit itself is still
    // allowed.
    net->sendData(0, 1, 2, big.data(), kMaxPayloadSize);
    // Frames arrive in order, so a refused one would have come first.
    ASSERT_TRUE(peer.waitForFrames(1));
    EXPECT_EQ(peer.received()[0].subId, 2);
    EXPECT_EQ(peer.received()[0].payload.size(), static_cast<std::size_t>(kMaxPayloadSize));
    // Refusing a payload is not a loss, so the link stays up.
    EXPECT_TRUE(net->m_bConnect[0]);
}
