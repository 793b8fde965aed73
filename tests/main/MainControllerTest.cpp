// The main controller end to end: the verification message, the three periodic requests, the
// reconnection of the login server, automatic re-entry after a lost game connection and the
// routing of game-server messages, over the real transport in virtual time.

#include "MainFixture.h"

#include "core/AppDelegate.h"
#include "ddz/LordMessageController.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <cctype>
#include <string>
#include <vector>

using maintest::MainFixture;
using testsupport::GameServerStandIn;
using testsupport::LoginServerStandIn;

namespace {

constexpr RoomCommand kVerify{0, 2};
constexpr std::uint32_t kUserID = 5151;

// A node standing in for a game's open table scene.
struct OpenTable {
    // This retain is paired with the release in the destructor, so the node stays alive for as
    // long as the OpenTable does.
    OpenTable() : node(engine::Node::create()) { node->retain(); }
    ~OpenTable()
    {
        // The message controller is a singleton and outlives the test, so its pointer is cleared
        // before the node is released. Otherwise the next test would start with a table scene that
        // no longer exists.
        ddz::LordMessageController::instance()->m_pPlayScene = nullptr;
        node->release();
    }
    // A copy would release the node a second time for a single retain, so copying is ruled out.
    OpenTable(const OpenTable&) = delete;
    OpenTable& operator=(const OpenTable&) = delete;
    engine::Node* node;
};

using MainControllerTest = MainFixture;

TEST_F(MainControllerTest, LaunchStartsTheControllerWhichConnectsTheLoginServerAndRunsTheFirstScene)
{
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[0].load(); }));
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), nullptr);
    ASSERT_TRUE(login.waitForRequests({0, 2}, 1));
    EXPECT_EQ(login.requests().front().mainId, 0);
}

TEST_F(MainControllerTest, VerificationIsTheFirstFrameOfEveryConnectionAndALoginLossRedialsAfterASecond)
{
    startLoggedIn();
    connectGame();
    ASSERT_TRUE(game.waitForRequests(kVerify, 1));
    // Connections are numbered from 0 in the order they were accepted, so index 0 is the first
    // link and index 1, used further down, is the redial.
    EXPECT_EQ(framesOn(game.peer(), 0).front().subId, kVerify.subId);
    EXPECT_EQ(framesOn(login.peer(), 0).front().subId, kVerify.subId);

    login.peer().close(0);
    ASSERT_TRUE(deliverUntil([&] { return logs.contains("=========登录服务器 断线了========="); }));
    EXPECT_TRUE(controller->isLoginRedialPending());
    // The first redial pause is one second less a jitter of up to a tenth, so sixteen frames of
    // 1/16 s are enough to make it due.
    advance(1.0);
    // The count includes the link that was closed, so 2 means one redial. The flag is checked as
    // well because it tells that the client has handled the new connection.
    ASSERT_TRUE(deliverUntil([&] { return login.peer().connectionCount() == 2 && net->m_bConnected[0].load(); }));
    ASSERT_TRUE(login.waitForRequests({0, 2}, 2));
    const std::vector<testsupport::PeerFrame> second = framesOn(login.peer(), 1);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front().mainId, 0);
    EXPECT_EQ(second.front().subId, kVerify.subId);
}

TEST_F(MainControllerTest, PeriodicRequestsStartOnTheFirstTickAndRepeatEvery11And31And11Seconds)
{
    DataManager::getInstance()->insertServer(LoginServerStandIn::gameServer(200, 11, 9000, "127.0.0.1", "room"));
    startLoggedIn();
    connectGame();

    // No virtual time has passed since the controller started, so this second holds exactly the
    // first tick.
    advance(1.0);
    ASSERT_TRUE(login.waitForRequests(HALL_ONLINE_QUERY, 1));
    ASSERT_TRUE(login.waitForRequests(HALL_HEARTBEAT, 1));
    ASSERT_TRUE(game.waitForRequests(ROOM_USER_HEARTBEAT, 1));

    // Ticks 1 to 63: online count at 1, 12, 23, 34, 45, 56; lobby heartbeat at 1, 32, 63; game
    // heartbeat as the online count.
    advance(62.5);
    // The clock now stands at 63.5 s, half a second past tick 63, so the last heartbeat is due
    // without resting on a frame boundary. The next online count would come at tick 67 and the
    // next heartbeat at tick 94.
    ASSERT_TRUE(login.waitForRequests(HALL_HEARTBEAT, 3));
    ASSERT_TRUE(game.waitForRequests(ROOM_USER_HEARTBEAT, 6));
    ASSERT_TRUE(login.waitForRequests(HALL_ONLINE_QUERY, 6));
    // Nothing more is on its way: the stream is flushed by a marker request.
    SendMsg::sendTishiReq();
    ASSERT_TRUE(login.waitForRequests(HALL_TIPS_QUERY, 1));
    // Slot 1 is the game connection and slot 0 the login one. Each is a separate stream, so each
    // needs its own marker; bytes keep their order within a stream, so any request sent earlier
    // has arrived once the marker has.
    net->sendData(1, 999, 999, nullptr, 0);
    ASSERT_TRUE(game.waitForRequests({999, 999}, 1));
    EXPECT_EQ(login.requests(HALL_ONLINE_QUERY).size(), 6u);
    EXPECT_EQ(login.requests(HALL_HEARTBEAT).size(), 3u);
    EXPECT_EQ(game.requests(ROOM_USER_HEARTBEAT).size(), 6u);
}

TEST_F(MainControllerTest, APeriodicSenderWaitsForTheLogicalConnectionNotOnlyTheLink)
{
    startLoggedIn();
    connectGame();
    // The link is up, the verification not yet answered: nothing may go out, and nothing may be
    // taken for a loss.
    net->m_bConnected[0] = false;
    // Only the logical flags are cleared by hand. The links themselves stay open, which is the
    // state between connecting and being verified.
    net->m_bConnected[1] = false;
    // This second contains the first tick, the one that sends all three requests when the flags
    // are set.
    advance(1.0);
    // The flags come back so that the markers can go out. No virtual time passes from here on, so
    // no further tick can add a request of its own.
    net->m_bConnected[0] = true;
    net->m_bConnected[1] = true;
    SendMsg::sendTishiReq();
    ASSERT_TRUE(login.waitForRequests(HALL_TIPS_QUERY, 1));
    net->sendData(1, 999, 999, nullptr, 0);
    ASSERT_TRUE(game.waitForRequests({999, 999}, 1));
    EXPECT_TRUE(login.requests(HALL_HEARTBEAT).empty());
    EXPECT_TRUE(game.requests(ROOM_USER_HEARTBEAT).empty());
    EXPECT_TRUE(net->m_bConnect[1].load());
    EXPECT_EQ(autoEnterPosts, 0);
    EXPECT_TRUE(disconnectTexts.empty());
}

TEST_F(MainControllerTest, LobbyHeartbeatRepliesEvery20SecondsKeepItFromBeingSentAgain)
{
    startLoggedIn();
    for (int second = 1; second <= 100; ++second) {
        advance(1.0);
        // Replies arrive at seconds 10, 30, 50, 70 and 90. Each starts the 31 second wait again,
        // so the longest silence is 20 seconds. Without them the heartbeat would be repeated at
        // 32, 63 and 94.
        if (second % 20 == 10) {
            // The count is taken before the push, and the wait is for one more, so the reply is
            // handled in this second and not in a later one.
            const std::size_t acks = logs.count("大厅里面的 心跳包返回 ");
            ASSERT_TRUE(login.push(HALL_HEARTBEAT_ACK, {}));
            ASSERT_TRUE(deliverUntil([&] { return logs.count("大厅里面的 心跳包返回 ") == acks + 1; }));
        }
    }
    SendMsg::sendTishiReq();
    ASSERT_TRUE(login.waitForRequests(HALL_TIPS_QUERY, 1));
    // The one heartbeat is that of the first tick, sent before any reply had come.
    EXPECT_EQ(login.requests(HALL_HEARTBEAT).size(), 1u);
}

TEST_F(MainControllerTest, GameLossWithATableOpenRetriesEverySixSecondsUntilTheGameConnectionIsBack)
{
    OpenTable table;
    DataManager::getInstance()->m_nCurrentKindID = 200;
    startLoggedIn();
    connectGame();
    // The open table is what makes the loss below lead to re-entry; without one, and outside
    // signing in, the screens are only told of it.
    ddz::LordMessageController::instance()->m_pPlayScene = table.node;

    loseGame();
    EXPECT_EQ(autoEnterPosts, 1);
    EXPECT_TRUE(disconnectTexts.empty());
    EXPECT_FALSE(controller->m_bEnteringRoom);
    ASSERT_EQ(overlayParent(), engine::Director::getInstance()->getRunningScene());
    engine::ui::Layout* overlay = controller->getNetConnectLayout();
    ASSERT_NE(overlay->getChildByTag(MainController::kInterruptedAnimationTag), nullptr);
    EXPECT_TRUE(overlay->getChildByTag(MainController::kInterruptedAnimationTag)->isVisible());
    EXPECT_FALSE(overlay->getChildByTag(MainController::kEnterAnimationTag)->isVisible());

    // The wait is counted in one-second ticks and must exceed five. After 5.5 s it stands at 5,
    // the sixth tick posts again and restarts it, and so the posts fall at 6 s and 12 s after the
    // loss.
    advance(5.5);
    EXPECT_EQ(autoEnterPosts, 1) << "five seconds are not yet more than five";
    advance(1.0);
    EXPECT_EQ(autoEnterPosts, 2);
    advance(6.0);
    EXPECT_EQ(autoEnterPosts, 3);

    connectGame();
    EXPECT_EQ(overlayParent(), nullptr);
    EXPECT_EQ(controller->m_nReEntryClock, 0);
    // Thirteen seconds would hold two more retries of six seconds each, so an unchanged count
    // shows that they have stopped.
    advance(13.0);
    EXPECT_EQ(autoEnterPosts, 3);
}

TEST_F(MainControllerTest, GameLossOutsideARoomOnlyTellsTheScreens)
{
    startLoggedIn();
    connectGame();
    loseGame();
    ASSERT_EQ(disconnectTexts.size(), 1u);
    EXPECT_EQ(disconnectTexts[0], "与游戏服务器连接断开");
    EXPECT_EQ(autoEnterPosts, 0);
    EXPECT_EQ(overlayParent(), nullptr);
    advance(13.0);
    EXPECT_EQ(autoEnterPosts, 0);
}

TEST_F(MainControllerTest, GameLossWhileSigningInShowsTheEnteringAnimationAndTheReturnHidesThePopupLater)
{
    int hidden = 0;
    // The first callback names the sign-in screen that is showing, and the second is called when
    // the popup is to be hidden. Signing in is enough to ask for re-entry, even with no table
    // open.
    MainController::setSignInScreens({[] { return MainController::SignInScreen::WeChat; }, [&] { ++hidden; }, {}});
    startLoggedIn();
    connectGame();
    loseGame();
    EXPECT_EQ(autoEnterPosts, 1);
    ASSERT_NE(overlayParent(), nullptr);
    engine::ui::Layout* overlay = controller->getNetConnectLayout();
    EXPECT_TRUE(overlay->getChildByTag(MainController::kEnterAnimationTag)->isVisible());
    EXPECT_FALSE(overlay->getChildByTag(MainController::kInterruptedAnimationTag)->isVisible());

    connectGame();
    // The two steps, 9.5 s and then 1 s, lie on either side of the ten seconds. The overlay goes
    // and the popup is hidden only in the second.
    advance(9.5);
    EXPECT_NE(overlayParent(), nullptr) << "the popup stays ten seconds under the overlay";
    EXPECT_EQ(hidden, 0);
    advance(1.0);
    EXPECT_EQ(overlayParent(), nullptr);
    EXPECT_EQ(hidden, 1);
    // The callbacks are held statically and one of them refers to the local counter, so they must
    // be removed before this test returns.
    MainController::setSignInScreens({});
}

// The catalogue of the re-entry tests: the game stand-in is server 11 (kind 200); the anti-cheat
// list holds entries that each fail one condition before the one that fits.
void fillCatalogue(std::uint16_t gamePort)
{
    DataManager* data = DataManager::getInstance();
    data->insertServer(LoginServerStandIn::gameServer(200, 10, 1, "127.0.0.1", "flag not set"));
    data->insertServer(LoginServerStandIn::gameServer(151, 12, 1, "127.0.0.1", "other kind"));
    data->insertServer(LoginServerStandIn::gameServer(200, 11, gamePort, "127.0.0.1", "the one"));
    data->insertServer(LoginServerStandIn::gameServer(200, 14, 1, "127.0.0.1", "other server"));
    // The second value is the flag an entry needs. Entry 10 lacks it, 12 belongs to kind 151, and
    // 14 has the right kind but is not the player's current server.
    data->insertServerChat({10, 0});
    data->insertServerChat({13, 1}); // not in the catalogue
    data->insertServerChat({12, 1});
    data->insertServerChat({14, 1});
    // The fitting entry comes last, so a search that stopped at an earlier one would be noticed.
    data->insertServerChat({11, 1});
    data->setGameKindID(200);
}

TEST_F(MainControllerTest, PrivateTableReentryTakesTheFittingAntiCheatRoomAndLogsInOnceConnected)
{
    fillCatalogue(game.port());
    UserInfo* user = UserInfo::instance();
    user->m_dwUserID = kUserID;
    user->setCurrentServerID(11);
    // The game count of 8 and the play type of 0 differ from the 0 and 1 expected later, so those
    // checks prove that the re-entry wrote the values.
    user->setGameCount(8);
    user->setGamePlayType(0);
    engine::UserDefault::getInstance()->setIntegerForKey("GAME_ENTER_TYPE", 2);
    OpenTable table;
    DataManager::getInstance()->m_nCurrentKindID = 200;
    // Only the login matters here: left unanswered, it neither seats the player nor finds the
    // table gone.
    game.on(ROOM_LOGIN_REQUEST, {});
    startLoggedIn();
    connectGame();
    ddz::LordMessageController::instance()->m_pPlayScene = table.node;

    loseGame();
    ASSERT_EQ(autoEnterPosts, 1);
    // Two frames of 0.0625 s are the fewest that pass 0.1 s.
    advance(0.125); // the decision runs 0.1 s after the notice
    EXPECT_TRUE(controller->m_bEnteringRoom);
    EXPECT_EQ(user->getEnterGameType(), ENTER_GAME_CREATE_TABLE);
    EXPECT_EQ(user->getGamePlayType(), 1u);
    EXPECT_EQ(user->getGameCount(), 0u);
    EXPECT_EQ(user->m_nCurrentServerID, 11);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_SERVER_ID", 0), 11);
    EXPECT_EQ(DataManager::getInstance()->m_nCurrentKindID, 200);

    // The first connection is the one that was lost; the second is made by the re-entry itself,
    // without a call from the test.
    ASSERT_TRUE(game.peer().waitForConnections(2));
    ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[1].load(); }));
    EXPECT_EQ(overlayParent(), nullptr) << "the game connection is back";
    advance(0.25);
    ASSERT_TRUE(game.waitForRequests(ROOM_LOGIN_REQUEST, 1));
    const std::vector<testsupport::PeerFrame> second = framesOn(game.peer(), 1);
    // Both the verification and the login are indexed below, so the test has to stop here if
    // either is absent.
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0].subId, kVerify.subId);
    EXPECT_EQ(second[1].mainId, ROOM_LOGIN_REQUEST.mainId);
    EXPECT_EQ(second[1].subId, ROOM_LOGIN_REQUEST.subId);
    EXPECT_EQ(logs.count("登录房间"), 1u);

    // The poll stopped with the login it sent.
    advance(2.0);
    net->sendData(1, 999, 999, nullptr, 0);
    ASSERT_TRUE(game.waitForRequests({999, 999}, 1));
    EXPECT_EQ(game.requests(ROOM_LOGIN_REQUEST).size(), 1u);
}

TEST_F(MainControllerTest, PrivateTableReentryWithNoFittingRoomClosesTheOverlayAndSendsNothing)
{
    fillCatalogue(game.port());
    // No catalogue entry has server id 99, so each one fails at least one condition.
    UserInfo::instance()->setCurrentServerID(99);
    engine::UserDefault::getInstance()->setIntegerForKey("GAME_ENTER_TYPE", 1);
    OpenTable table;
    DataManager::getInstance()->m_nCurrentKindID = 200;
    startLoggedIn();
    connectGame();
    ddz::LordMessageController::instance()->m_pPlayScene = table.node;

    loseGame();
    // The overlay is shown with the loss, before the decision has run, so its absence two frames
    // later means that the decision closed it.
    ASSERT_NE(overlayParent(), nullptr);
    advance(0.125);
    EXPECT_EQ(overlayParent(), nullptr);
    EXPECT_FALSE(controller->m_bEnteringRoom);
    // A further second gives a late dial or login poll the chance to show itself before the counts
    // are checked.
    advance(1.0);
    EXPECT_EQ(game.peer().connectionCount(), 1);
    EXPECT_EQ(net->m_bConnecting[1].load(), false);
    EXPECT_TRUE(game.requests(ROOM_LOGIN_REQUEST).empty());
}

TEST_F(MainControllerTest, ScheduledLoginWaitsForTheLogicalConnection)
{
    UserInfo::instance()->m_dwUserID = kUserID;
    DataManager::getInstance()->m_nCurrentKindID = 628;
    startLoggedIn();
    connectGame();
    net->m_bConnected[1] = false;
    // The scheduled function is called directly with its time step, so the test does not depend on
    // when a timer would fire.
    controller->scheduleLogin(0.2f);
    // The flag is set again only after the call has returned, so the marker can pass while the
    // login that was held back cannot.
    net->m_bConnected[1] = true;
    net->sendData(1, 999, 999, nullptr, 0);
    ASSERT_TRUE(game.waitForRequests({999, 999}, 1));
    EXPECT_TRUE(game.requests(ROOM_LOGIN_REQUEST).empty());

    controller->scheduleLogin(0.2f);
    ASSERT_TRUE(game.waitForRequests(ROOM_LOGIN_REQUEST, 1));
    // The kind travels low byte first: 628 is 2 * 256 + 116, so the payload begins with 116 and
    // then 2.
    EXPECT_EQ(game.requests(ROOM_LOGIN_REQUEST)[0].payload[0], 628 & 0xFF);
    EXPECT_EQ(game.requests(ROOM_LOGIN_REQUEST)[0].payload[1], 628 >> 8);
}

struct RouteCase {
    std::int32_t kind;
    const char* controllerTag; // empty: no controller
};

TEST_F(MainControllerTest, GameMessagesGoToTheControllerOfTheCurrentKindOnly)
{
    // Kinds 0 and 7 have no controller. They show that a message is neither handed to a default
    // nor left with the controller of the kind before.
    const RouteCase cases[] = {
        {0, ""},
        {5, "GameMessageController"},
        {151, "zmz::LordMessageController"},
        {200, "ddz::LordMessageController"},
        {628, "zzmj::PokerMessageController"},
        {801, "hslzmj::PokerMessageController"},
        {7, ""},
    };
    const char* const tags[] = {"GameMessageController", "zmz::LordMessageController",
                                "ddz::LordMessageController", "zzmj::PokerMessageController",
                                "hslzmj::PokerMessageController"};
    startLoggedIn();
    connectGame();
    int sub = 70;
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.kind);
        DataManager::getInstance()->m_nCurrentKindID = c.kind;
        // Each case gets its own sub id, from 71 to 77. The log keeps the lines of earlier cases,
        // and a shared id would count those again.
        ++sub;
        const std::string seen = "系统接受到的消息 main=200   sub=" + std::to_string(sub);
        ASSERT_TRUE(game.push(RoomCommand{ROOM_MAIN_GAME, static_cast<std::uint16_t>(sub)},
                              {1, 2, 3}));
        // This line is logged for kinds without a controller too, so it tells that the message has
        // arrived even where no handler is expected.
        ASSERT_TRUE(deliverUntil([&] { return logs.contains(seen); }));
        // The sub number ends the line or is followed by more fields, never by another digit.
        const std::string handled = "handleMessage, main=200, sub=" + std::to_string(sub);
        for (const char* tag : tags) {
            std::size_t lines = 0;
            for (const std::string& line : logs.lines()) {
                const std::size_t at = line.find(handled);
                // When nothing was found, this sum wraps round, which is well defined for an
                // unsigned type. The test for npos comes first below, so the value is not used
                // then.
                const std::size_t after = at + handled.size();
                // The cast is needed because log lines contain non-ASCII text, and isdigit is
                // undefined for a negative char.
                const bool whole = at != std::string::npos && (after == line.size() || std::isdigit(static_cast<unsigned char>(line[after])) == 0);
                if (whole && line.find(std::string(tag) + " ") != std::string::npos) {
                    ++lines;
                }
            }
            // Every tag is checked in every case, so a message handled by two controllers fails as
            // well. An empty controllerTag equals none of the tags and thus expects zero
            // throughout.
            EXPECT_EQ(lines, std::string(tag) == c.controllerTag ? 1u : 0u) << tag;
        }
    }

    // The game heartbeat's answer stays with the controller.
    DataManager::getInstance()->m_nCurrentKindID = 200;
    // Kind 200 has a controller that would log the message if it were routed there, so the missing
    // handler line below carries meaning.
    ASSERT_TRUE(game.push(ROOM_USER_HEARTBEAT_ACK, {}));
    ASSERT_TRUE(deliverUntil([&] { return logs.contains("游戏里面的 心跳包返回 "); }));
    EXPECT_FALSE(logs.contains("handleMessage, main=3, sub=368"));
}

} // namespace
