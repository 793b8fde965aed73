// The local demo world, started as the desktop runner starts it: a person signs in through the
// demo's WeChat on a tap, sees the lobby with the demo user, and opens a Dou Dizhu table whose
// other seats the demo's bots take.
#include "Runner.h"

#include "demo/DdzTable.h"
#include "demo/ZmzTable.h"
#include "demo/HslzmjTable.h"
#include "demo/ZzmjTable.h"
#include "demo/DemoWorld.h"

#include "hall/ui/CreateGameLayer.h"
#include "hall/ui/InsertGameLayer.h"
#include "hall/ui/MainLayer.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "ddz/GameRecords.h"
#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "ddz/SendGameMsg.h"
#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/SparrowCard.h"
#include "hslzmj/ui/SparrowScene.h"
#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowCard.h"
#include "zzmj/ui/SparrowScene.h"
#include "zzmj/ui/Result.h"
#include "zmz/GameRecords.h"
#include "zmz/LordMessageController.h"
#include "zmz/ui/LordScene.h"
#include "zmz/ui/CardsCount.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/HandCards.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Takeout.h"
#include "zmz/ui/TakeoutCards.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/ui/GameScene.h"
#include "wrzjh/ui/PlayerInfo.h"
#include "core/GameKinds.h"
#include "core/VisibleRect.h"
#include "support/FrameDriver.h"
#include "support/TouchDriver.h"
#include "support/LogCapture.h"
#include "support/UiHelpers.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/FrameProbe.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr std::uint16_t kDdz = ddz::LordMessageController::kKindID;

// How many times slower the sanitizer builds run the same code.
#if defined(__SANITIZE_THREAD__)
constexpr double kSanitizerSlowdown = 8;
#elif defined(__SANITIZE_ADDRESS__)
constexpr double kSanitizerSlowdown = 3;
#else
constexpr double kSanitizerSlowdown = 1;
#endif

std::string textOf(engine::ui::Widget* root, int tag)
{
    auto* text = dynamic_cast<engine::ui::Text*>(root != nullptr ? engine::ui::seekWidgetByTag(root, tag) : nullptr);
    return text != nullptr ? text->getString() : "<none>";
}

// The screen as it is now, when the run keeps screenshots.
void screenshot(const std::string& name)
{
    if (const char* dir = std::getenv("APPSHELL_SCREENSHOT_DIR")) {
        engine::captureScreenNow(std::string(dir) + "/" + name);
    }
}

MainLayer* runningLobby()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    for (engine::Node* child : scene != nullptr ? scene->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* lobby = dynamic_cast<MainLayer*>(child)) {
            return lobby;
        }
    }
    return nullptr;
}

class DemoRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::Options options;
        options.demo = true;
        session = std::make_unique<host::Session>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        world = session->demoWorld();
        ASSERT_NE(world, nullptr);
        ASSERT_TRUE(testsupport::runFramesUntil([] { return NetworkManager::getInstance()->m_bConnected[0].load(); }));
    }

    // The popup's button, as a person taps it, and the sign-in through the demo's WeChat.
    void signIn()
    {
        ASSERT_NE(MainLayer::s_pLoginLayer, nullptr) << "nobody is signed in: the sign-in popup is up";
        engine::Node* button = MainLayer::s_pLoginLayer->getChildByTag(5001);
        ASSERT_NE(button, nullptr);
        testsupport::tapWidget(button);
        ASSERT_TRUE(testsupport::runFramesUntil([] { return UserInfo::instance()->m_dwUserID != 0; }, 20.0));
        // The catalogue follows the login: the servers, which of them serve private tables, and
        // the first digits of their table numbers, last.
        const std::uint8_t lastDigit = world->gameServers().back()->setup().numberDigit;
        ASSERT_TRUE(testsupport::runFramesUntil(
            [&] { return DataManager::getInstance()->getServerIndexByTypeID(lastDigit) != nullptr; }));
        testsupport::runFrames(2);
    }

    // The lobby's Dou Dizhu button and the dialog's create button, up to the room's login finish.
    void enterDouDizhuRoom(bool sixteenRounds = false)
    {
        testsupport::tapWidget(engine::ui::seekWidgetByTag(runningLobby()->getRoot(), 20000 + kDdz));
        CreateGameLayer* dialog = CreateGameLayer::instance;
        ASSERT_NE(dialog, nullptr);
        if (sixteenRounds) {
            testsupport::tapWidget(dialog->find(CreateGameLayer::kDdzPanel, CreateGameLayer::kRounds16Tag));
        }
        testsupport::tapWidget(dialog->find(CreateGameLayer::kDdzPanel, CreateGameLayer::kCreateTag));
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return logs.contains("handleMessage, main=1, sub=102"); }, 10.0));
    }

    bool waitForReply(int mainId, int subId, std::size_t n = 1)
    {
        const std::string line = "handleMessage, main=" + std::to_string(mainId) + ", sub=" + std::to_string(subId);
        return testsupport::runFramesUntil([&] { return logs.count(line) >= n; }, 10.0);
    }

    void TearDown() override
    {
        engine::frameprobe::watchSlowFrames(host::kSlowFrameMilliseconds, nullptr);
        engine::FileUtils::getInstance()->setCommitHook(nullptr);
    }

    // From here on every frame longer than the runner's limit is kept, with what ran in it. The
    // tests share the machine and run instrumented, so a frame is judged by what it would take in
    // the shipped build on an idle machine: the time it stood ready while other processes had the
    // CPUs is not counted, and its time on a CPU is scaled back by the sanitizers' slowdown. A wait
    // (a disk, a socket, a lock) counts in full.
    void watchFrames()
    {
        engine::frameprobe::watchSlowFrames(host::kSlowFrameMilliseconds, [this](const engine::frameprobe::SlowFrame& frame) {
            double cost = frame.milliseconds;
            if (frame.onCpuMilliseconds >= 0) {
                const double waited = frame.ownMilliseconds() - frame.onCpuMilliseconds;
                cost = std::max(0.0, waited) + frame.onCpuMilliseconds / kSanitizerSlowdown;
            }
            if (cost > host::kSlowFrameMilliseconds) {
                slowFrames += frame.describe() + "\n";
            }
        });
    }
    void expectNoSlowFrame() { EXPECT_EQ(slowFrames, "") << "frames that held up the loop"; }

    // Every file the client replaces takes two seconds to reach the disk.
    static void slowDisk()
    {
        engine::FileUtils::getInstance()->setCommitHook([](const std::string&, const std::string&) {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            return true;
        });
    }

    void playDouDizhuHand();

    testsupport::LogCapture logs;
    std::unique_ptr<host::Session> session;
    demo::DemoWorld* world = nullptr;
    std::string slowFrames;
};

TEST_F(DemoRun, ATapOnTheSignInButtonSignsInAndTheLobbyShowsTheDemoUser)
{
    signIn();
    EXPECT_EQ(MainLayer::s_pLoginLayer, nullptr) << "the popup goes once the login server confirms";
    screenshot("demo-lobby.png");
    MainLayer* lobby = runningLobby();
    ASSERT_NE(lobby, nullptr);
    engine::ui::Widget* panel = engine::ui::seekWidgetByTag(lobby->getRoot(), MainLayer::kUserPanelTag);
    EXPECT_EQ(textOf(panel, MainLayer::kNicknameTag), demo::DemoWorld::kNickname);
    EXPECT_EQ(textOf(panel, MainLayer::kGameIdTag), "I D:" + std::to_string(UserInfo::instance()->m_dwGameID));
    auto* cards = dynamic_cast<engine::Label*>(lobby->getRoot()->getChildByTag(MainLayer::kRoomCardLabelTag));
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->getString(), std::to_string(demo::DemoUsers::kStartRoomCards));
    // One game server per game of the game list, each for private tables, each with its own
    // first digit of table numbers.
    DataManager* data = DataManager::getInstance();
    for (const auto& server : world->gameServers()) {
        const tagGameServer* listed = data->getGameServer(server->setup().serverID);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->wKindID, server->setup().kind);
        EXPECT_EQ(listed->wServerPort, server->port());
        const tagServerIndex* index = data->getServerIndexByTypeID(server->setup().numberDigit);
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(index->wServerID, server->setup().serverID);
    }
}

TEST_F(DemoRun, CreatingADouDizhuTableSeatsThePlayerWithTwoBots)
{
    signIn();
    const std::uint32_t me = UserInfo::instance()->m_dwUserID;
    enterDouDizhuRoom(true);

    // The room login reached the Dou Dizhu server of the demo, which answered with the entry.
    demo::DemoGameServer* server = world->gameServer(kDdz);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(server->roomUsers(), std::vector<std::uint32_t>{me});

    // At login finish the game's controller asked for the table with the choices of the dialog.
    ASSERT_TRUE(waitForReply(3, 366));
    ASSERT_TRUE(testsupport::runFramesUntil([] { return ddz::LordMessageController::instance()->m_pPlayScene != nullptr; }))
        << "seated: the table scene is up";
    testsupport::runFrames(5);
    screenshot("demo-ddz-table.png");

    const auto tables = server->tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].number / 100000, server->setup().numberDigit) << "a number the join dialog finds again";
    EXPECT_EQ(tables[0].opener, me);
    EXPECT_EQ(UserInfo::instance()->getNewTableId(), tables[0].number);
    EXPECT_EQ(tables[0].gameCount, 16);
    ASSERT_EQ(tables[0].seats.size(), 3u);
    EXPECT_EQ(tables[0].seats[0].userID, me);
    EXPECT_FALSE(tables[0].seats[0].bot);
    for (int chair : {1, 2}) {
        EXPECT_TRUE(tables[0].seats[chair].bot) << chair;
        EXPECT_TRUE(tables[0].seats[chair].ready) << chair;
        EXPECT_FALSE(tables[0].seats[chair].nickname.empty()) << chair;
    }
    // The bots' entries, the player's seat and the table's scores came to the client.
    EXPECT_GE(logs.count("handleMessage, main=3, sub=100"), 3u);
    EXPECT_TRUE(logs.contains("handleMessage, main=3, sub=363"));
}

TEST_F(DemoRun, APaoDeKuaiTableDealsOnceThePlayerIsReady)
{
    signIn();
    constexpr std::uint16_t kZmz = zmz::LordMessageController::kKindID;
    testsupport::tapWidget(engine::ui::seekWidgetByTag(runningLobby()->getRoot(), 20000 + kZmz));
    CreateGameLayer* dialog = CreateGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    testsupport::tapWidget(dialog->find(CreateGameLayer::kCardPanel, CreateGameLayer::kCreateTag));
    zmz::LordMessageController* game = zmz::LordMessageController::instance();
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return game->m_Scene != nullptr; }, 10.0)) << "seated: the table is up";
    ASSERT_EQ(world->gameServer(kZmz)->tables().size(), 1u);
    // The bots are ready; the player's ready starts the hand, and the deal comes to his hand.
    testsupport::runFrames(5);
    engine::Node* ready = game->m_Scene->getMainLayout()->getChildByTag(105);
    ASSERT_NE(ready, nullptr);
    if (ready->isVisible()) {
        testsupport::tapWidget(ready);
    }
    ASSERT_TRUE(testsupport::runFramesUntil(
        [&] { return game->m_Scene->getHandCardsWidget()->getLeftHandCards().size() == 16; }, 10.0))
        << "a hand of sixteen after the deal";
    screenshot("demo-zmz-table.png");
}

// The client's rules run on the main thread while the bots run the same rules on the server's:
// a whole hand, the player's own turns played by trust.
TEST_F(DemoRun, APlayerPlaysAWholeHandOfPaoDeKuaiAgainstTheBots)
{
    demo::ZmzTable::setThinkTime(0.02);
    signIn();
    constexpr std::uint16_t kZmz = zmz::LordMessageController::kKindID;
    testsupport::tapWidget(engine::ui::seekWidgetByTag(runningLobby()->getRoot(), 20000 + kZmz));
    ASSERT_NE(CreateGameLayer::instance, nullptr);
    testsupport::tapWidget(CreateGameLayer::instance->find(CreateGameLayer::kCardPanel, CreateGameLayer::kCreateTag));
    zmz::LordMessageController* game = zmz::LordMessageController::instance();
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return game->m_Scene != nullptr; }, 10.0));
    UserInfo* user = UserInfo::instance();
    ASSERT_TRUE(testsupport::runFramesUntil([user] { return user->m_wChairID != INVALID_CHAIR; }));
    testsupport::runFrames(5);
    engine::Node* ready = game->m_Scene->getMainLayout()->getChildByTag(105);
    if (ready != nullptr && ready->isVisible()) {
        testsupport::tapWidget(ready);
    }
    ASSERT_TRUE(testsupport::runFramesUntil(
        [&] { return game->m_Scene->getHandCardsWidget()->getLeftHandCards().size() == 16; }, 10.0));
    game->m_Scene->onTrust(user->m_wChairID, true);
    // a second a pass: the hand takes a while
    ASSERT_TRUE(testsupport::runFramesUntil(
        [&] { return logs.contains("handleMessage, main=200, sub=" + std::to_string(zmz::SUB_S_GAME_END)); }, 90.0))
        << "the hand ended";
    EXPECT_TRUE(logs.contains("won by"));
    EXPECT_TRUE(logs.contains("handleMessage, main=200, sub=103")) << "cards were played";
    EXPECT_FALSE(logs.contains("played cards that do not go")) << "the client's plays are the table's plays";
}

TEST_F(DemoRun, WithoutRoomCardsTheTableIsRefused)
{
    signIn();
    while (world->users().takeRoomCard(UserInfo::instance()->m_dwUserID)) {
    }
    enterDouDizhuRoom();
    ASSERT_TRUE(waitForReply(3, 360)) << "no room card left";
    EXPECT_TRUE(world->gameServer(kDdz)->tables().empty());
    EXPECT_FALSE(logs.contains("handleMessage, main=3, sub=366"));
}

TEST_F(DemoRun, JoiningANumberNoTableHasIsRefused)
{
    signIn();
    testsupport::tapWidget(engine::ui::seekWidgetByTag(runningLobby()->getRoot(), MainLayer::kFastBeginTag));
    InsertGameLayer* dialog = InsertGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    // The first digit names the Dou Dizhu server; no table there has this number.
    const std::string number = std::to_string(world->gameServer(kDdz)->setup().numberDigit) + "99999";
    for (char digit : number) {
        testsupport::tapWidget(engine::ui::seekWidgetByName(dialog->getBoard(), std::string("Button_") + digit));
    }
    ASSERT_TRUE(waitForReply(3, 361)) << "no such table";
    EXPECT_TRUE(world->gameServer(kDdz)->tables().empty());
    EXPECT_EQ(world->gameServer(kDdz)->roomUsers(), std::vector<std::uint32_t>{UserInfo::instance()->m_dwUserID});
}

void DemoRun::playDouDizhuHand()
{
    demo::DdzTable::setThinkTime(0.02);
    signIn();
    enterDouDizhuRoom();
    ASSERT_TRUE(waitForReply(3, 366));
    ASSERT_TRUE(testsupport::runFramesUntil([] { return ddz::LordMessageController::instance()->m_pPlayScene != nullptr; }));
    UserInfo* user = UserInfo::instance();
    // The table's number comes before the status that seats the player, and a frame may fall
    // between them: his chair is only his once that status is in. A chair read earlier is no
    // chair at all, and the loop below would wait for a turn that never comes.
    ASSERT_TRUE(testsupport::runFramesUntil([user] { return user->m_wChairID != INVALID_CHAIR && user->m_wTableID != INVALID_TABLE; }));
    const std::uint16_t me = user->m_wChairID;
    // Ready, as the table's ready button says it: the bots are ready already, so the deal comes.
    SendMsg::sendGetUserReadyReq(1, user->m_dwUserID, user->m_wTableID, me, USER_STATUS_READY);
    ddz::LordData* data = ddz::LordData::instance();
    watchFrames();
    ASSERT_TRUE(waitForReply(200, ddz::SUB_S_GAME_START));
    EXPECT_EQ(data->getHandCards().size(), 17u);

    // A cautious player: never bids, passes whenever he may, leads his lowest card. He acts once
    // per game message that leaves the turn with him: on a busy machine the bots' moves can all
    // arrive within one frame, so the turn may pass round the table without this loop ever
    // seeing it away from him.
    const std::string gameMessage = "handleMessage, main=200, ";
    std::size_t actedAt = 0;
    const bool ended = testsupport::runFramesUntil(
        [&] {
            if (logs.contains("handleMessage, main=200, sub=105")) {
                return true;
            }
            const std::size_t heard = logs.count(gameMessage);
            if (data->m_wCurrentSeat != me || heard == actedAt) {
                return false;
            }
            // The first bidder bids straight after the deal; the others after a call.
            if (data->m_cbGameStatus != ddz::LordData::kStatusPlay) {
                ddz::SendGameMsg::sendCallScoreReq(1, 0);
                actedAt = heard;
            } else if (!data->getHandCards().empty()) {
                if (data->m_cbCanPass != 0) {
                    ddz::SendGameMsg::sendPassCardReq(1);
                } else {
                    const auto lowest = std::min_element(data->getHandCards().begin(), data->getHandCards().end(),
                                                         [](ddz::Card a, ddz::Card b) { return ddz::getCardValue(a) < ddz::getCardValue(b); });
                    ddz::SendGameMsg::sendTakeOutCardReq(1, &*lowest, 1);
                }
                actedAt = heard;
            }
            return false;
        },
        60.0);
    ASSERT_TRUE(ended) << "the hand ended";
    testsupport::runFrames(5);
    std::int64_t sum = 0;
    for (int chair = 0; chair < 3; ++chair) {
        sum += data->getResultScore(chair);
    }
    EXPECT_EQ(sum, 0) << "what the winners win the losers lose";
    EXPECT_NE(data->getResultScore(me), 0);
    EXPECT_TRUE(logs.contains("won by"));
    EXPECT_TRUE(logs.contains("handleMessage, main=3, sub=363")) << "the table's running scores follow";
    expectNoSlowFrame();
}

TEST_F(DemoRun, APlayerPlaysAWholeHandOfDouDizhuAgainstTheBots)
{
    playDouDizhuHand();
}

TEST_F(DemoRun, AWholeHandOfDouDizhuOnASlowDiskHoldsUpNoFrame)
{
    slowDisk();
    playDouDizhuHand();
}

TEST_F(DemoRun, AnotherKindsRoomAndAStrangerAreRefusedTheRoomLogin)
{
    signIn();
    // The room login carries the current kind; the Pao De Kuai server takes no Dou Dizhu player.
    DataManager::getInstance()->m_nCurrentKindID = kDdz;
    const demo::DemoGameServer* other = nullptr;
    for (const auto& server : world->gameServers()) {
        if (server->setup().kind != kDdz) {
            other = server.get();
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    MainController::getInstance()->startConnect(1, "127.0.0.1", other->port());
    ASSERT_TRUE(testsupport::runFramesUntil([] { return NetworkManager::getInstance()->m_bConnected[1].load(); }));
    SendMsg::sendRoomLoginReq(UserInfo::instance()->m_dwUserID);
    ASSERT_TRUE(waitForReply(1, 101));
    EXPECT_TRUE(logs.contains("游戏类型与房间不符"));
    EXPECT_TRUE(other->roomUsers().empty());

    UserInfo::instance()->m_dwUserID = 4242;
    SendMsg::sendRoomLoginReq(4242);
    ASSERT_TRUE(waitForReply(1, 101, 2));
    EXPECT_TRUE(logs.contains("请先登录大厅"));
    EXPECT_TRUE(other->roomUsers().empty());
}

// A Hua Shui mahjong table made from the lobby's mahjong panel, played with the fingers on the
// real table: the drawn tile is tapped away, every offer taken, until the round ends.
TEST_F(DemoRun, APlayerPlaysAWholeRoundOfHuaShuiMahjongAgainstTheBots)
{
    demo::ZzmjTable::setThinkTime(0.02);
    signIn();
    testsupport::tapWidget(engine::ui::seekWidgetByTag(runningLobby()->getRoot(),
                                                       MainLayer::kGameButtonBase + zzmj::PokerMessageController::kKindID));
    CreateGameLayer* dialog = CreateGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    testsupport::tapWidget(dialog->find(CreateGameLayer::kMahjongPanel, CreateGameLayer::kCreateTag));
    zzmj::PokerMessageController* controller = zzmj::PokerMessageController::instance();
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return controller->m_Scene != nullptr; }, 10.0));
    ASSERT_TRUE(waitForReply(3, 366));
    zzmj::SparrowScene* table = controller->m_Scene;
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return table->getReadyButton()->isVisible(); }, 10.0));
    ASSERT_TRUE(testsupport::tapWidget(table->getReadyButton()));
    ASSERT_TRUE(waitForReply(200, zzmj::MJ_GAME_START));

    zzmj::PokerData* data = zzmj::PokerData::instance();
    const std::uint16_t me = UserInfo::instance()->m_wChairID;
    int taps = 0;
    const bool ended = testsupport::runFramesUntil(
        [&] {
            if (logs.contains("handleMessage, main=200, sub=106")) {
                return true;
            }
            zzmj::PlayerInfo* own = table->panelAt(1);
            if (table::OperationBar* bar = own->getOperationBar()) {
                for (int tag : {zzmj::PlayerInfo::kHuTag, zzmj::PlayerInfo::kGangTag, zzmj::PlayerInfo::kPengTag}) {
                    engine::ui::Button* button = bar->button(tag);
                    if (button != nullptr && button->isVisible() && button->isTouchEnabled()) {
                        testsupport::tapWidget(button);
                        ++taps;
                        return false;
                    }
                }
            }
            if (data->m_wCurUserSeatId == me && !own->handCards().empty()) {
                zzmj::SparrowCard* drawn = own->handCards().back();
                if (drawn->getParent() != nullptr && drawn->getValue() != zzmj::kRedDragon) {
                    testsupport::TouchDriver finger;
                    finger.tap(testsupport::worldCentre(drawn));
                    finger.tap(testsupport::worldCentre(drawn));
                    ++taps;
                }
            }
            return false;
        },
        120.0);
    ASSERT_TRUE(ended) << "the round ended";
    EXPECT_GT(taps, 0);
    EXPECT_TRUE(logs.contains("round 1 over"));

    // The round's settlement comes up; its continue makes the player ready and the bots follow.
    engine::Node* account = nullptr;
    ASSERT_TRUE(testsupport::runFramesUntil(
        [&] {
            account = table->getChildByTag(zzmj::SparrowScene::kAccountTag);
            return account != nullptr && account->isVisible();
        },
        10.0));
    auto* result = dynamic_cast<zzmj::Account*>(account);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(
        result->getBackground()->getChildByTag(zzmj::Account::kBarTag)->getChildByTag(zzmj::Account::kContinueTag)));
    ASSERT_TRUE(waitForReply(200, zzmj::MJ_GAME_START, 2)) << "the second round is dealt";
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return table->getChildByTag(zzmj::SparrowScene::kAccountTag) == nullptr; }, 5.0));
}

// The same from the mahjong panel with the red-dragon box ticked: a red-dragon-wild table, its
// drawn tiles tapped away (never the red dragon), its offers taken, until the round ends.
TEST_F(DemoRun, APlayerPlaysAWholeRoundOfRedDragonMahjongAgainstTheBots)
{
    demo::HslzmjTable::setThinkTime(0.02);
    signIn();
    testsupport::tapWidget(engine::ui::seekWidgetByTag(runningLobby()->getRoot(),
                                                       MainLayer::kGameButtonBase + zzmj::PokerMessageController::kKindID));
    CreateGameLayer* dialog = CreateGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    testsupport::tapWidget(dialog->find(CreateGameLayer::kMahjongPanel, CreateGameLayer::kRedDragonTag));
    testsupport::tapWidget(dialog->find(CreateGameLayer::kMahjongPanel, CreateGameLayer::kCreateTag));
    hslzmj::PokerMessageController* controller = hslzmj::PokerMessageController::instance();
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return controller->m_Scene != nullptr; }, 10.0));
    hslzmj::SparrowScene* table = controller->m_Scene;
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return table->isRunning() && table->getReadyButton()->isVisible(); }, 10.0));
    if (table->getReadyButton()->isVisible()) {
        ASSERT_TRUE(testsupport::tapWidget(table->getReadyButton()));
    }
    ASSERT_TRUE(waitForReply(200, hslzmj::SUB_S_GAME_START));

    hslzmj::PokerData* data = hslzmj::PokerData::instance();
    const std::uint16_t me = UserInfo::instance()->m_wChairID;
    int taps = 0;
    const bool ended = testsupport::runFramesUntil(
        [&] {
            if (logs.contains("handleMessage, main=200, sub=106")) {
                return true;
            }
            hslzmj::PlayerInfo* own = table->getPlayerInfo(1);
            if (table::OperationBar* bar = own->getOperationBar()) {
                for (int tag : {hslzmj::PlayerInfo::kHuTag, hslzmj::PlayerInfo::kGangTag, hslzmj::PlayerInfo::kPengTag}) {
                    engine::ui::Button* button = bar->button(tag);
                    if (button != nullptr && button->isEnabled() && button->isTouchEnabled()) {
                        testsupport::tapWidget(button);
                        ++taps;
                        return false;
                    }
                }
            }
            for (int panel = 0; panel < own->getOperateCount(); ++panel) {
                if (engine::Node* chooser = own->getChildByTag(hslzmj::PlayerInfo::kChooserTag + panel)) {
                    testsupport::tapWidget(chooser->getChildByTag(hslzmj::PlayerInfo::kChooserItemTag + 5));
                    ++taps;
                    return false;
                }
            }
            if (data->m_wCurUserSeatId == me) {
                // The drawn tile, or the last other one when it is the red dragon.
                const auto& hand = own->handCards();
                const auto tile = std::find_if(hand.rbegin(), hand.rend(), [](hslzmj::SparrowCard* t) {
                    return t->getParent() != nullptr && t->getValue() != hslzmj::kWildTile;
                });
                if (tile != hand.rend()) {
                    testsupport::TouchDriver finger;
                    finger.tap(testsupport::worldCentre(*tile));
                    finger.tap(testsupport::worldCentre(*tile));
                    ++taps;
                }
            }
            return false;
        },
        120.0);
    ASSERT_TRUE(ended) << "the round ended";
    EXPECT_GT(taps, 0);
    EXPECT_TRUE(logs.contains("round 1 over"));
}

// As a new user: the Zha Jin Hua button in sight on the lobby, its dialog's create button, a
// room card spent, and the table up with the player and the four bots at their seats.
TEST_F(DemoRun, AZhaJinHuaTableOpensFromTheLobbysButtonAndDialog)
{
    signIn();
    constexpr std::uint16_t kZjh = wrzjh::GameMessageController::kKindID;
    engine::Node* button = engine::ui::seekWidgetByTag(runningLobby()->getRoot(), 20000 + kZjh);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(VisibleRect::getVisibleRect().containsPoint(testsupport::worldCentre(button)))
        << "the button is on the lobby's first view";
    testsupport::tapWidget(button);
    CreateGameLayer* dialog = CreateGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    const auto panel = static_cast<CreateGameLayer::Panel>(gamekinds::find(kZjh)->panel);
    testsupport::tapWidget(dialog->find(panel, CreateGameLayer::kCreateTag));

    wrzjh::GameMessageController* game = wrzjh::GameMessageController::instance();
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return game->m_Scene != nullptr; }, 10.0)) << "seated: the table is up";
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return game->m_Scene->getParent() == engine::Director::getInstance()->getRunningScene(); }));
    ASSERT_TRUE(waitForReply(3, 363));
    testsupport::runFrames(5);
    EXPECT_FALSE(logs.contains("playerInfo is nil"));
    EXPECT_EQ(world->users().find(UserInfo::instance()->m_dwUserID)->roomCards, demo::DemoUsers::kStartRoomCards - 1);
    demo::DemoGameServer* server = world->gameServer(kZjh);
    ASSERT_NE(server, nullptr);
    const auto tables = server->tables();
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].seats.size(), 5u);
    EXPECT_EQ(tables[0].seats[0].userID, UserInfo::instance()->m_dwUserID);
    for (int view = 0; view < 5; ++view) {
        EXPECT_TRUE(game->m_Scene->getPlayerByViewSeat(view)->isVisible()) << "view " << view;
    }
    screenshot("demo-zjh-table.png");
}

} // namespace
