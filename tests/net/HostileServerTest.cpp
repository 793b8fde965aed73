// Servers that misbehave, met by the main controller over the real transport in virtual time: a
// game server restarted without the table, a room login and a sign-in that are never answered,
// and a login server that goes away and comes back while a table is being played.

#include "main/MainFixture.h"

#include "core/NetworkManager.h"
#include "ddz/LordMessageController.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

using maintest::MainFixture;
using testsupport::GameServerStandIn;
using testsupport::LoginServerStandIn;

namespace {

constexpr std::uint32_t kUserID = 5151;
constexpr std::uint16_t kServerID = 11;

// A node standing in for the Dou Dizhu table scene that is open.
struct OpenTable {
    // The reference taken here is given back in the destructor, so the raw pointer handed to the
    // message controller stays usable for the whole test.
    OpenTable() : node(engine::Node::create()) { node->retain(); }
    ~OpenTable()
    {
        // The message controller is a singleton that outlives the test, so its pointer is cleared
        // before the node's reference goes. The other order could leave it pointing at a destroyed
        // node for a moment.
        ddz::LordMessageController::instance()->m_pPlayScene = nullptr;
        node->release();
    }
    // Two copies would each release the node for a single retain, so copying is ruled out.
    OpenTable(const OpenTable&) = delete;
    OpenTable& operator=(const OpenTable&) = delete;
    engine::Node* node;
};

} // namespace

// In the tests below, slot 0 of the network manager carries the login link and slot 1 the game
// link.
class HostileServerTest : public MainFixture {
protected:
    // A private Dou Dizhu table on the game stand-in, open and connected.
    void sitAtPrivateTable(OpenTable& table)
    {
        // The server entry, the chat entry and the user's current server share kServerID, and all
        // of them are in place before either link is opened. The table must outlive its use by the
        // message controller, which gets only a raw pointer.
        DataManager* data = DataManager::getInstance();
        data->insertServer(LoginServerStandIn::gameServer(200, kServerID, game.port(), "127.0.0.1", "the table's"));
        data->insertServerChat({kServerID, 1});
        data->setGameKindID(200);
        UserInfo* user = UserInfo::instance();
        user->m_dwUserID = kUserID;
        user->setCurrentServerID(kServerID);
        // Records that the player came in by creating a table. The re-entry test relies on this
        // non-default start when it later expects the stored value to be 0.
        engine::UserDefault::getInstance()->setIntegerForKey(UserInfo::kEnterTypeKey, ENTER_GAME_CREATE_TABLE);
        data->m_nCurrentKindID = 200;
        startLoggedIn();
        connectGame();
        ddz::LordMessageController::instance()->m_pPlayScene = table.node;
    }
};

TEST_F(HostileServerTest, ReentryToAServerRestartedWithoutTheTableGoesBackToTheLobbyAndCreatesNone)
{
    OpenTable table;
    sitAtPrivateTable(table);
    // The restarted server knows the player but seats them nowhere.
    game.setEntry(GameServerStandIn::config(10, ROOM_RULE_HOLD_TABLE),
                  {GameServerStandIn::userEnter(GameServerStandIn::head(kUserID, 0xFFFF, 0xFFFF, USER_STATUS_IDLE), "me")},
                  {});
    loseGame();
    advance(0.125);
    // The count includes the connection made while sitting down, so the re-entry is the second
    // one, with index 1. That is the index checked for closing further down.
    ASSERT_TRUE(game.peer().waitForConnections(2));
    ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[1].load(); }));
    advance(0.25);
    ASSERT_TRUE(game.waitForRequests(ROOM_LOGIN_REQUEST, 1));
    ASSERT_TRUE(game.waitForAnswers());
    ASSERT_TRUE(deliverUntil([&] { return !disconnectTexts.empty(); }));

    // Whatever the client sends next arrives after anything the login finish made it send.
    advance(1.0);
    EXPECT_TRUE(game.requests(ROOM_CREATE_TABLE).empty()) << "the client opened a table by itself";
    EXPECT_TRUE(game.requests(ROOM_INSERT_TABLE).empty());
    ASSERT_EQ(disconnectTexts.size(), 1u);
    EXPECT_EQ(disconnectTexts[0], "房间已解散，请重新创建或加入房间");
    EXPECT_TRUE(game.peer().waitForClosed(1)) << "the connection to the tableless server stays open";
    EXPECT_EQ(overlayParent(), nullptr);
    EXPECT_FALSE(controller->isReEntering());
    // The fallback of -1 tells a key that is missing from one that was really reset to 0.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(UserInfo::kEnterTypeKey, -1), 0);
    // No later re-entry either.
    const int posts = autoEnterPosts;
    advance(13.0);
    // Compared with the count taken before the wait, because the re-entry under test may already
    // have raised it. Only further posts would be a failure.
    EXPECT_EQ(autoEnterPosts, posts);
    EXPECT_EQ(game.peer().connectionCount(), 2);
}

TEST_F(HostileServerTest, ARoomLoginThatIsNeverAnsweredEndsAsALostLink)
{
    startLoggedIn();
    game.on(ROOM_LOGIN_REQUEST, {});
    UserInfo::instance()->m_dwUserID = kUserID;
    DataManager::getInstance()->m_nCurrentKindID = 200;
    controller->connectGameServer(controller, testsupport::Peer::address(), game.port());
    ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[1].load(); }));
    advance(0.25);
    ASSERT_TRUE(game.waitForRequests(ROOM_LOGIN_REQUEST, 1));
    EXPECT_TRUE(controller->isRoomLoginAwaited());

    // A quarter second has already been spent, so this stops less than a second short of the
    // limit. The further 1.5 s then ends at least 0.5 s past it, wherever in that quarter second
    // the wait began.
    advance(MainController::kRoomLoginTimeoutSeconds - 1.0);
    EXPECT_TRUE(disconnectTexts.empty()) << "gave up before the time-out";
    advance(1.5);
    ASSERT_TRUE(deliverUntil([&] { return !disconnectTexts.empty(); }));
    EXPECT_EQ(disconnectTexts[0], "与游戏服务器连接断开");
    EXPECT_FALSE(net->m_bConnected[1].load());
    EXPECT_FALSE(controller->m_bEnteringRoom);
    EXPECT_TRUE(game.peer().waitForClosed(0));
}

TEST_F(HostileServerTest, AnAnsweredRoomLoginIsNotTimedOut)
{
    startLoggedIn();
    UserInfo::instance()->m_dwUserID = kUserID;
    controller->connectGameServer(controller, testsupport::Peer::address(), game.port());
    ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[1].load(); }));
    advance(0.25);
    ASSERT_TRUE(game.waitForRequests(ROOM_LOGIN_REQUEST, 1));
    ASSERT_TRUE(game.waitForAnswers());
    ASSERT_TRUE(deliverUntil([&] { return !controller->isRoomLoginAwaited(); }));
    advance(MainController::kRoomLoginTimeoutSeconds + 1.0);
    EXPECT_TRUE(net->m_bConnected[1].load());
    EXPECT_TRUE(disconnectTexts.empty());
}

TEST_F(HostileServerTest, ASignInThatIsNeverAnsweredEndsAsALostLinkWithItsPromptAndRedials)
{
    startLoggedIn();
    SendMsg::sendWeChatLogin("open-id", "nick", 1);
    ASSERT_TRUE(login.waitForRequests(HALL_LOGIN_BY_WECHAT, 1));
    EXPECT_TRUE(controller->isSignInAwaited());
    // Stops one second short of the limit, and the next 1.5 s ends half a second beyond it.
    advance(MainController::kSignInTimeoutSeconds - 1.0);
    EXPECT_TRUE(net->m_bConnected[0].load()) << "gave up before the time-out";
    advance(1.5);
    ASSERT_TRUE(deliverUntil([&] { return !net->m_bConnect[0].load(); }));
    ASSERT_TRUE(deliverUntil([&] { return controller->isLoginRedialPending(); }));
    EXPECT_EQ(lastNetworkPrompt(), "登录服务器连接断开,重连中...");
    // The redial waits out its first delay in virtual time, with half a second to spare. The link
    // opened at the start counts as the first connection, so a redial makes two.
    advance(MainController::kLoginRedialFirstSeconds + 0.5);
    ASSERT_TRUE(login.peer().waitForConnections(2)) << "the lost login link was not redialled";
}

TEST_F(HostileServerTest, ALoginServerThatGoesAndComesBackLeavesTheTableUndisturbed)
{
    OpenTable table;
    sitAtPrivateTable(table);
    testsupport::LogCapture log;
    // The log capture already exists at this point, so the disconnect line waited for next cannot
    // be missed.
    login.peer().close(-1);
    ASSERT_TRUE(deliverUntil([&] { return log.contains("=========登录服务器 断线了========="); }));
    advance(MainController::kLoginRedialFirstSeconds + 0.5);
    ASSERT_TRUE(login.peer().waitForConnections(2));
    ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[0].load(); }));

    EXPECT_TRUE(net->m_bConnected[1].load());
    // A connected flag alone would also hold after a drop and a quick reconnect. A count still at
    // one shows that the original game connection survived.
    EXPECT_EQ(game.peer().connectionCount(), 1);
    EXPECT_EQ(autoEnterPosts, 0);
    EXPECT_TRUE(disconnectTexts.empty());
    EXPECT_EQ(overlayParent(), nullptr);
    EXPECT_EQ(ddz::LordMessageController::instance()->m_pPlayScene, table.node);
    net->sendData(1, 999, 999, nullptr, 0);
    EXPECT_TRUE(game.waitForRequests({999, 999}, 1)) << "the table's connection no longer carries";
}
