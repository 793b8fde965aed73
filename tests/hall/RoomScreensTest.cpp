// The room list, the room-type screen and the older table creation, with rooms in the catalogue
// that lead to the game-server stand-in.
#include "ScreensFixture.h"

#include "table/LoadingScene.h"
#include "hall/ui/RoomLayers.h"

#include "core/DataManager.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/ui/CheckBox.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using halltest::ScreensFixture;
using testsupport::LoginServerStandIn;

namespace {

// SetUp makes this both the current and the preferred kind, and room() gives it to a room unless
// told otherwise, so a room of another game has to name its kind.
constexpr std::uint16_t kKind = 151;

class RoomScreensTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it starts the app and signs in. Clearing the lists
        // afterwards leaves only the rooms a test adds itself, whatever the sign-in brought.
        ScreensFixture::SetUp();
        DataManager* data = DataManager::getInstance();
        data->clearServerList();
        data->clearServerChatList();
        data->m_nCurrentKindID = kKind;
        data->m_nPreferredKindID = kKind;
    }

    // A room of the stand-in game server, with its sort key and anti-cheat entry (none when flag < 0).
    void room(std::uint16_t serverID, std::uint16_t sortKey, int flag, std::uint16_t kind = kKind)
    {
        tagGameServer record = LoginServerStandIn::gameServer(kind, serverID, game.port(), testsupport::Peer::address(),
                                                              "房间" + std::to_string(serverID), 10);
        record.wSortID = sortKey;
        record.dwFullCount = 30;
        record.lMinEnterScore = 1000;
        record.lCellScore = 10;
        DataManager::getInstance()->insertServer(record);
        // No entry and an entry with flag 0 are different cases: without one a room is listed in
        // mode 0, while flag 0 keeps it out of both modes that the first test opens.
        if (flag >= 0) {
            DataManager::getInstance()->insertServerChat(tagServerChat{serverID, static_cast<std::uint8_t>(flag)});
        }
    }

    ConnectGameScene* openRoomList(int mode)
    {
        engine::Director::getInstance()->pushScene(SceneBase::createScene(ConnectGameScene::create(mode)));
        // The pushed scene has to become the running one before its first child is looked up
        // below.
        testsupport::runFrames(2);
        // The cast gives null when the first child is some other layer, so callers assert on the
        // result before using it.
        return dynamic_cast<ConnectGameScene*>(engine::Director::getInstance()->getRunningScene()->getChildren().at(0));
    }

    static std::vector<std::pair<int, float>> roomsOnPage(ConnectGameScene* scene, int page)
    {
        std::vector<std::pair<int, float>> rooms;
        // A card's tag is kRoomTagBase plus the server id, so subtracting the base gives the id
        // back. Every child of the page is taken for a card; a decoration added to the page would
        // turn up here as an extra room.
        for (engine::Node* card : scene->pageView()->getPage(page)->getChildren()) {
            rooms.emplace_back(card->getTag() - ConnectGameScene::kRoomTagBase, card->getPositionX());
        }
        return rooms;
    }
};

} // namespace

TEST_F(RoomScreensTest, FiveRoomsMakeTwoPagesInSortOrderAndTheFilterDecidesWhatIsListed)
{
    // Arrival order is not the order shown.
    room(105, 50, 1);
    room(101, 10, 1);
    room(103, 30, 1);
    room(102, 20, 1);
    room(104, 40, 1);
    room(106, 5, 0);          // flag 0: not listed in mode 1
    room(107, 1, -1);         // no anti-cheat entry: listed only in the other mode
    room(108, 2, 1, 200);     // another game
    ConnectGameScene* scene = openRoomList(1);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->pageCount(), 2);
    using Rooms = std::vector<std::pair<int, float>>;
    // Four cards fill a page, 275 apart from x = 140: 140, 415, 690, 965. The fifth room starts
    // the next page at 140 again.
    EXPECT_EQ(roomsOnPage(scene, 0), (Rooms{{101, 140}, {102, 415}, {103, 690}, {104, 965}}));
    EXPECT_EQ(roomsOnPage(scene, 1), (Rooms{{105, 140}}));
    std::vector<int> order;
    for (const tagGameServer* s : DataManager::getInstance()->getServerList()) {
        order.push_back(s->wServerID);
    }
    // Sorting covers the whole catalogue, including rooms the list leaves out: 107, 108 and 106
    // have the keys 1, 2 and 5 and so come before 101 with its 10.
    EXPECT_EQ(order, (std::vector<int>{107, 108, 106, 101, 102, 103, 104, 105})) << "the catalogue is left sorted";
    auto* mark = dynamic_cast<engine::ui::CheckBox*>(widget(scene->getRoot(), ConnectGameScene::kIndicatorTag + 1));
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isSelected());
    shoot("hall-rooms.png");
    engine::Director::getInstance()->popScene();
    testsupport::runFrames(2);

    ConnectGameScene* other = openRoomList(0);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->pageCount(), 1);
    // Of the eight rooms only 107 has no anti-cheat entry, and it becomes the first card of a
    // single page.
    EXPECT_EQ(roomsOnPage(other, 0), (Rooms{{107, 140}}));
    EXPECT_FALSE(widget(other->getRoot(), ConnectGameScene::kSecondIndicatorTag)->isVisible());

    // The limits belong to the busier side: with room for 30, a count of 10 already leaves the
    // first text and 20 already gives the last.
    EXPECT_STREQ(ConnectGameScene::crowdText(9, 30), "闲");
    EXPECT_STREQ(ConnectGameScene::crowdText(10, 30), "挤");
    EXPECT_STREQ(ConnectGameScene::crowdText(20, 30), "忙");
}

TEST_F(RoomScreensTest, ATapOnAnEnterButtonLogsIntoThatRoomAndAFailureClosesTheGameConnection)
{
    room(101, 1, 1);
    room(102, 2, 1);
    ConnectGameScene* scene = openRoomList(1);
    ASSERT_NE(scene, nullptr);
    // Beside every button: nothing.
    testsupport::tapAt(engine::Vec2(640, 700));
    testsupport::runFrames(2);
    EXPECT_EQ(LoadingScene::s_pInstance, nullptr);

    // The second room is tapped, so a login that simply took the first one would fail the checks
    // on the id and the name.
    engine::Node* card = scene->pageView()->getPage(0)->getChildByTag(ConnectGameScene::kRoomTagBase + 102);
    ASSERT_NE(card, nullptr);
    engine::Node* enter = card->getChildByTag(ConnectGameScene::kEnterTagBase + 102);
    ASSERT_TRUE(testsupport::tapWidget(enter));
    testsupport::runFrames(1);
    EXPECT_EQ(UserInfo::instance()->m_nCurrentServerID, 102);
    EXPECT_EQ(UserInfo::instance()->m_strRoomName, "房间102");
    EXPECT_NE(LoadingScene::s_pInstance, nullptr);
    // The page view takes no touches while a login is under way; its being enabled again is how
    // these tests see that the list has recovered.
    EXPECT_FALSE(scene->pageView()->isTouchEnabled());
    ASSERT_TRUE(waitForRoomLogin());

    const char* refusal = "房间已满";
    // The observer gets the text itself as a plain char pointer. The cast only satisfies the
    // parameter type; the literal must not be written to.
    engine::NotificationCenter::getInstance()->postNotification("GAME_LOGON_FAILURE", const_cast<char*>(refusal));
    testsupport::runFrames(1);
    EXPECT_EQ(promptText(), "房间已满");
    EXPECT_TRUE(scene->pageView()->isTouchEnabled());
    EXPECT_TRUE(logs.contains(" 登录失败回调 "));
    // The connection flag is an atomic that need not drop in the frame that shows the prompt, so
    // frames run until it does.
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }));
}

TEST_F(RoomScreensTest, WithoutAnAnswerTheListTellsOfTheTimeOutAndIsUsableAgainThreeSecondsLater)
{
    room(101, 1, 1);
    // With an empty answer set for the room login, the list is left waiting until its own time
    // limit.
    game.on(ROOM_LOGIN_REQUEST, {});
    ConnectGameScene* scene = openRoomList(1);
    ASSERT_NE(scene, nullptr);
    engine::Node* enter =
        scene->pageView()->getPage(0)->getChildByTag(ConnectGameScene::kRoomTagBase + 101)->getChildByTag(ConnectGameScene::kEnterTagBase + 101);
    ASSERT_TRUE(testsupport::tapWidget(enter));
    // Just past 20 seconds the prompt is up but the list is still locked; another 3.1 seconds pass
    // the three-second delay that unlocks it.
    testsupport::runSeconds(20.2);
    EXPECT_EQ(promptText(), "连接服务器超时，请检查网络连接");
    EXPECT_FALSE(scene->pageView()->isTouchEnabled());
    testsupport::runSeconds(3.1);
    EXPECT_TRUE(scene->pageView()->isTouchEnabled());
    EXPECT_EQ(LoadingScene::s_pInstance, nullptr);
}

TEST_F(RoomScreensTest, TheRoomTypeScreenLaunchesTheGamesAppOnlyWithRoomsOfItsKind)
{
    // Drops the Java calls recorded so far, so those taken after the tap come from this screen.
    jnitest::takeCalls();
    RoomTypeLayer* screen = RoomTypeLayer::create(kKind);
    ASSERT_NE(screen, nullptr);
    engine::Director::getInstance()->pushScene(BaseScene::createScene(screen));
    testsupport::runFrames(2);
    engine::ui::Widget* launch = widget(widget(screen->getRoot(), RoomTypeLayer::kRoomPanelTag), RoomTypeLayer::kLaunchTags[1]);
    ASSERT_NE(launch, nullptr);
    EXPECT_FALSE(launch->isTouchEnabled()) << "no room of the kind yet";
    request(HALL_SERVER_LIST_QUERY) ;
    EXPECT_EQ(textOf(widget(screen->getRoot(), RoomTypeLayer::kPanelTag), RoomTypeLayer::kNameTag), "小明");

    room(101, 1, 1);
    // Adding a room to the catalogue does not reach the screen by itself; the notification does.
    // No frame runs before the check, so the button must be enabled during the post.
    engine::NotificationCenter::getInstance()->postNotification("LOGON_SERVER_LIST", nullptr);
    EXPECT_TRUE(launch->isTouchEnabled());
    // The password is one field of the launch text. Emptied, it shows as the two adjacent bars
    // after player01 in the text expected below.
    UserInfo::instance()->m_strPassword = "";
    const std::string text = screen->launchText();
    EXPECT_NE(text.find("|房间101-10-30-0-" + testsupport::Peer::address() + "-" + std::to_string(game.port()) + "-101|0|player01||4242|1500"),
              std::string::npos)
        << text;
    shoot("hall-room-types.png");
    ASSERT_TRUE(testsupport::tapWidget(launch));
    testsupport::runFrames(1);
    const std::vector<std::string> calls = jnitest::takeCalls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.find("AppList.openApp(") != std::string::npos; }));
}

TEST_F(RoomScreensTest, TheOlderTableCreationAsksForItsChoicesInARoomOutsideTheAntiCheatList)
{
    NormalGameLayer::createObject();
    testsupport::runFrames(1);
    ASSERT_NE(NormalGameLayer::instance, nullptr);
    engine::ui::Widget* root = NormalGameLayer::instance->getRoot();
    EXPECT_EQ(NormalGameLayer::instance->rounds(), 8);
    EXPECT_EQ(NormalGameLayer::instance->playType(), 1);
    EXPECT_FALSE(widget(root, NormalGameLayer::kRounds8Tag)->isTouchEnabled()) << "the chosen option takes no tap";
    shoot("hall-table-creation.png");

    tap(root, NormalGameLayer::kCreateTag);
    EXPECT_EQ(promptText(), "服务器列表为空，请确认已开启相应服务器！");
    EXPECT_TRUE(widget(root, NormalGameLayer::kCreateTag)->isTouchEnabled());

    // This room has an anti-cheat entry, so the catalogue is no longer empty but still offers
    // nothing usable here, which gives the second prompt instead of the first.
    room(101, 1, 1);
    // Removes the earlier prompt, so the text read next can only come from the new tap.
    PromptLayer::hideModal();
    tap(root, NormalGameLayer::kCreateTag);
    EXPECT_EQ(promptText(), "无法找到游戏服务器，请确认已开启游戏服务器！");

    room(102, 2, -1);
    tap(root, NormalGameLayer::kRounds16Tag);
    // The tags are indexed from 0 while the play types count from 1, so index 1 is stored as play
    // type 2.
    tap(root, NormalGameLayer::kPlayTypeTags[1]);
    EXPECT_EQ(NormalGameLayer::instance->rounds(), 16);
    EXPECT_TRUE(widget(root, NormalGameLayer::kRounds8Tag)->isTouchEnabled());
    tap(root, NormalGameLayer::kCreateTag);
    EXPECT_FALSE(widget(root, NormalGameLayer::kCreateTag)->isTouchEnabled());
    EXPECT_EQ(UserInfo::instance()->getGameCount(), 16u);
    EXPECT_EQ(UserInfo::instance()->getGamePlayType(), 2u);
    // Room 101 has the smaller sort key, yet 102 is taken, being the one without an anti-cheat
    // entry.
    EXPECT_EQ(UserInfo::instance()->m_nCurrentServerID, 102);
    ASSERT_TRUE(waitForRoomLogin());

    engine::NotificationCenter::getInstance()->postNotification("GAME_DISCONNECT", nullptr);
    EXPECT_EQ(promptText(), "与游戏服务器连接断开");
    EXPECT_TRUE(widget(root, NormalGameLayer::kCreateTag)->isTouchEnabled());
    // Success removes the layer during the post, so root must not be used after this line.
    engine::NotificationCenter::getInstance()->postNotification("DELAY_CREATE_TABLE_SUCCESS", nullptr);
    EXPECT_EQ(NormalGameLayer::instance, nullptr);
}

namespace {

// A Zha Jin Hua refusal as the server sends it: the code, then the text's UTF-16 units as far as
// the server chose to send them.
std::vector<std::uint8_t> refusalBody(std::int32_t code, const std::u16string& units, std::size_t cutBytes = 0)
{
    // Four bytes of code and two for each unit: four characters make 12 bytes. Both parts are
    // copied in the host's byte order.
    std::vector<std::uint8_t> body(4 + units.size() * 2);
    std::memcpy(body.data(), &code, 4);
    std::memcpy(body.data() + 4, units.data(), units.size() * 2);
    // The cut is limited to the body's size, since the unsigned subtraction would otherwise wrap
    // round to a huge length.
    body.resize(body.size() - std::min(cutBytes, body.size()));
    return body;
}

// One round of the test below: a name for the trace, the raw bytes to push and the UTF-8 text the
// prompt must then show.
struct ZjhRefusal {
    const char* name;
    std::vector<std::uint8_t> body;
    std::string prompt;
};

} // namespace

// The room list of Zha Jin Hua: the game posts the refusal's raw record, and the list shows its
// text, read no further than the message that arrived and its text field.
TEST_F(RoomScreensTest, ARefusedZhaJinHuaEntryShowsTheRefusalsTextFromTheRecordThatArrived)
{
    constexpr std::uint16_t kZhaJinHua = 5;
    // 300 units are more than the text field's 256, so the prompt must stop after 256 characters
    // although the message carries more.
    const std::u16string longest(300, u'满');
    std::string field;
    // The character takes several bytes in UTF-8, so the string is built by appending; the fill
    // constructor repeats only a single char.
    for (int i = 0; i < 256; ++i) {
        field += "满";
    }
    // The terminator is appended explicitly because a literal's own one is not part of the string.
    // In the cut case 12 bytes become 11, and the half unit left at the end is dropped. Two bytes
    // do not even hold the code, so the text is empty, but the list must still unlock.
    const ZjhRefusal cases[] = {
        {"trimmed after its terminator", refusalBody(3, std::u16string(u"房间已满") + u'\0'), "房间已满"},
        {"trimmed without a terminator", refusalBody(3, u"金币不足"), "金币不足"},
        {"cut inside its last unit", refusalBody(3, u"人数已满", 1), "人数已"},
        {"longer than its field", refusalBody(3, longest), field},
        {"shorter than its code", {0x01, 0x02}, ""},
    };
    for (const ZjhRefusal& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager* data = DataManager::getInstance();
        data->clearServerList();
        // SetUp chose kKind, so both kinds are switched here for the list to show room 301.
        data->m_nCurrentKindID = kZhaJinHua;
        data->m_nPreferredKindID = kZhaJinHua;
        room(301, 1, 1, kZhaJinHua);
        ConnectGameScene* scene = openRoomList(1);
        ASSERT_NE(scene, nullptr);
        // A prompt left from the round before could otherwise be read as this round's result.
        PromptLayer::hideModal();
        testsupport::runFrames(1);
        engine::Node* card = scene->pageView()->getPage(0)->getChildByTag(ConnectGameScene::kRoomTagBase + 301);
        ASSERT_NE(card, nullptr);
        const std::size_t logins = game.requests(ROOM_LOGIN_REQUEST).size();
        ASSERT_TRUE(testsupport::tapWidget(card->getChildByTag(ConnectGameScene::kEnterTagBase + 301)));
        ASSERT_TRUE(waitForRoomLogin(logins + 1));

        ASSERT_TRUE(game.push(ROOM_USER_REQ_FAILURE, c.body));
        // The unlocked page view shows that the refusal has been handled; only then is the prompt
        // read.
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return scene->pageView()->isTouchEnabled(); }));
        EXPECT_EQ(promptText(), c.prompt);
        // The game connection has to be down before the next round opens its own.
        EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }));
        engine::Director::getInstance()->popScene();
        testsupport::runFrames(2);
    }
}
