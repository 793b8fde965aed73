// Redialling the login server in virtual time: a server that accepts and hangs up at once, one
// that refuses, one that answers again, and where the host name is resolved.

#include "MainFixture.h"

#include "core/Socket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using maintest::MainFixture;
using testsupport::Peer;
using testsupport::PeerFrame;

namespace {

constexpr const char* kRedialLine = "login server redial in";

class LoginRedialTest : public MainFixture {
protected:
    void TearDown() override
    {
        Socket::setResolver({});
        MainFixture::TearDown();
    }

    // Points the controller at a peer that hangs up as soon as the verification arrives.
    void useHangingUpServer()
    {
        hangingUp.setFrameHandler([this](Peer& peer, const PeerFrame& frame) {
            if (hangUp.load() && frame.mainId == 0 && frame.subId == 2) {
                peer.close(frame.connection);
            }
        });
        controller->setLoginEndpoint(Peer::address(), hangingUp.port());
    }

    // Waits (without moving time) until the outcome of the last dial has been handled and a
    // redial is scheduled, then moves virtual time frame by frame until the client dials again.
    // Returns the virtual seconds that passed, or a negative number when no redial came.
    double secondsUntilRedial(double limit = 40.0) { return awaitScheduledRedial() ? measureRedial(limit) : -1; }

    bool awaitScheduledRedial()
    {
        const bool scheduled = deliverUntil([&] { return logs.count(kRedialLine) > redials; });
        EXPECT_TRUE(scheduled) << "no redial was scheduled";
        redials = logs.count(kRedialLine);
        return scheduled;
    }

    double measureRedial(double limit = 40.0)
    {
        double waited = 0;
        while (controller->isLoginRedialPending() && waited < limit) {
            advance(maintest::kFrame);
            waited += maintest::kFrame;
        }
        return controller->isLoginRedialPending() ? -1 : waited;
    }

    // Each pause lies in [0.9, 1] of its base (the jitter), measured in whole frames.
    static void expectPause(double waited, double base)
    {
        EXPECT_GE(waited, base * (1 - MainController::kLoginRedialJitter) - 1e-9) << "base " << base;
        EXPECT_LE(waited, base + maintest::kFrame + 1e-9) << "base " << base;
    }

    Peer hangingUp;
    std::atomic<bool> hangUp{true};
    std::size_t redials = 0;
};

} // namespace

TEST_F(LoginRedialTest, AServerThatHangsUpIsRedialledWithAPauseThatDoublesUpToThirtySeconds)
{
    useHangingUpServer();
    controller->start();
    const double bases[] = {1, 2, 4, 8, 16, 30, 30};
    double total = 0;
    int dials = 1;
    for (double base : bases) {
        const double waited = secondsUntilRedial();
        ASSERT_GT(waited, 0) << "base " << base;
        expectPause(waited, base);
        total += waited;
        ++dials;
        ASSERT_TRUE(hangingUp.waitForConnections(dials));
        if (total <= 10) {
            EXPECT_LE(dials, 4) << "dialled too often in the first ten seconds";
        }
    }
    EXPECT_EQ(lastNetworkPrompt(), "登录服务器连接断开,重连中...");
}

TEST_F(LoginRedialTest, ARefusedRedialIsRetriedOnTheSameScheduleAndNeverDropped)
{
    controller->setLoginEndpoint(Peer::address(), testsupport::refusedPort());
    controller->start();
    for (double base : {1.0, 2.0, 4.0, 8.0, 16.0, 30.0, 30.0, 30.0}) {
        const double waited = secondsUntilRedial();
        ASSERT_GT(waited, 0) << "a failed redial was dropped (base " << base << ")";
        expectPause(waited, base);
    }
    EXPECT_FALSE(net->m_bConnected[0].load());
}

TEST_F(LoginRedialTest, ALoginServerThatAnswersStartsThePauseAfresh)
{
    useHangingUpServer();
    controller->start();
    for (double base : {1.0, 2.0}) {
        expectPause(secondsUntilRedial(), base);
    }
    // The fourth dial stays up; the server answers the client, then goes away.
    ASSERT_TRUE(awaitScheduledRedial());
    hangUp = false;
    expectPause(measureRedial(), 4);
    ASSERT_TRUE(hangingUp.waitForConnections(4));
    ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[0].load(); }));
    EXPECT_DOUBLE_EQ(controller->getLoginRedialPause(), 8);
    const std::size_t acks = logs.count("大厅里面的 心跳包返回 ");
    ASSERT_TRUE(hangingUp.send(HALL_HEARTBEAT_ACK.mainId, HALL_HEARTBEAT_ACK.subId));
    ASSERT_TRUE(deliverUntil([&] { return logs.count("大厅里面的 心跳包返回 ") > acks; }));
    hangingUp.close();
    expectPause(secondsUntilRedial(), 1);
}

TEST_F(LoginRedialTest, ALoginClosedOnPurposeIsNotRedialled)
{
    startLoggedIn();
    controller->stopConnect(0);
    ASSERT_TRUE(deliverUntil([&] { return logs.contains("=========关闭 登录服务器 连接========="); }));
    advance(40);
    EXPECT_FALSE(controller->isLoginRedialPending());
    EXPECT_EQ(logs.count(kRedialLine), 0u);
    EXPECT_EQ(login.peer().connectionCount(), 1);
}

TEST_F(LoginRedialTest, ADueRedialWaitsWhileTheApplicationIsInTheBackground)
{
    useHangingUpServer();
    controller->start();
    ASSERT_TRUE(deliverUntil([&] { return logs.count(kRedialLine) == 1; }));
    controller->pauseMsg(true);
    advance(20);
    EXPECT_TRUE(controller->isLoginRedialPending());
    EXPECT_EQ(hangingUp.connectionCount(), 1);
    controller->pauseMsg(false);
    advance(1.0);
    EXPECT_FALSE(controller->isLoginRedialPending());
    EXPECT_TRUE(hangingUp.waitForConnections(2));
}

TEST_F(LoginRedialTest, TheLoginHostNameIsResolvedByTheConnectionsWorkerNotTheMainThread)
{
    struct Calls {
        std::mutex mutex;
        std::vector<std::thread::id> threads;
    };
    auto calls = std::make_shared<Calls>();
    Socket::setResolver([calls](const std::string& host) {
        std::lock_guard<std::mutex> lock(calls->mutex);
        calls->threads.push_back(std::this_thread::get_id());
        return host == "login.stand-in.test" ? Peer::address() : host;
    });
    controller->setLoginEndpoint("login.stand-in.test", login.port());
    // Up to the server's side of the link, which the loss below closes.
    startLoggedIn();

    // A loss and the redial that follows resolve the same way.
    login.peer().close(0);
    ASSERT_TRUE(deliverUntil([&] { return logs.count(kRedialLine) == 1; }));
    advance(1.0);
    ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[0].load() && login.peer().connectionCount() == 2; }));

    std::lock_guard<std::mutex> lock(calls->mutex);
    ASSERT_EQ(calls->threads.size(), 2u);
    for (const std::thread::id& id : calls->threads) {
        EXPECT_NE(id, std::this_thread::get_id());
    }
}
