// From the lobby's buttons to the game server: creating a private table on the least-loaded
// server of the chosen kind, joining one by number, and the room login once the link is up.
#include "HallFixture.h"

#include "hall/ui/CreateGameLayer.h"
#include "hall/ui/InsertGameLayer.h"

#include "core/PromptLayer.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstring>

using halltest::HallFixture;

namespace {

// A game button's tag is 20000 plus its kind: 20628 opens kind 628 and 20151 kind 151. Gives
// nullptr for a null lobby or an unknown tag.
engine::ui::Widget* gameButton(MainLayer* lobby, int tag)
{
    return lobby != nullptr ? engine::ui::seekWidgetByTag(lobby->getRoot(), tag) : nullptr;
}

// The default of -1 tells "nothing stored" apart from the kinds the tests use.
int storedKind()
{
    return engine::UserDefault::getInstance()->getIntegerForKey(DataManager::kGameKindKey, -1);
}

// The room login's user ID and kind, as they crossed the wire.
std::pair<std::uint32_t, std::uint16_t> roomLoginOf(const testsupport::PeerFrame& frame)
{
    // Starts zeroed and copies at most the record's size: a short frame leaves the missing fields
    // at 0, which fails the comparison, and a long one can't write past the record.
    RoomLoginRecord record{};
    std::memcpy(&record, frame.payload.data(), std::min(frame.payload.size(), sizeof record));
    // Copied into locals first, because std::pair takes its arguments by reference and a field of
    // a packed record can't be bound to one.
    const std::uint32_t userID = record.dwUserID;
    const std::uint16_t kind = record.wKindID;
    return {userID, kind};
}

} // namespace

TEST_F(HallFixture, AGameButtonWithoutRoomCardsStoresTheKindAndShowsTheNoCardTip)
{
    startApp();
    // No room cards, which is what turns the button's press into the tip. A server is added all
    // the same, so the missing card is the only obstacle.
    signIn(0);
    addServer(628, 31, 0);
    MainLayer* lobby = runningLobby();
    engine::ui::Widget* mahjong = gameButton(lobby, 20628);
    ASSERT_NE(mahjong, nullptr);
    testsupport::tapWidget(mahjong);
    // The kind is stored even though the dialog does not open.
    EXPECT_EQ(storedKind(), 628);
    EXPECT_EQ(DataManager::getInstance()->m_nPreferredKindID, 628);
    EXPECT_NE(lobby->getChildByName("noCardTip"), nullptr);
    EXPECT_EQ(CreateGameLayer::instance, nullptr);
    testsupport::runSeconds(2.1);
    EXPECT_EQ(lobby->getChildByName("noCardTip"), nullptr) << "the tip goes after two seconds";
    // A fitting server was there, but without a card no connection may be tried.
    EXPECT_EQ(game.peer().connectionCount(), 0);
}

TEST_F(HallFixture, CreatingATableConnectsToTheLeastLoadedServerAndSendsTheRoomLogin)
{
    startApp();
    signIn(3);
    // The arguments are kind, server ID and load. Among the servers of kind 151 open to private
    // tables the loads are 9 and 3, so server 12 wins; 13 and 14 have load 0 but are ruled out
    // before loads are compared.
    addServer(151, 11, 9);
    addServer(151, 12, 3);
    addServer(151, 13, 0, 0);   // not for private tables
    addServer(200, 14, 0);      // another game
    MainLayer* lobby = runningLobby();
    testsupport::tapWidget(gameButton(lobby, 20151));
    ASSERT_NE(CreateGameLayer::instance, nullptr);
    CreateGameLayer* dialog = CreateGameLayer::instance;
    // Kind 151 uses the card panel; the mahjong kinds have a panel of their own.
    EXPECT_TRUE(dialog->getPanel(CreateGameLayer::kCardPanel)->isVisible());
    engine::ui::Widget* sixteen = dialog->find(CreateGameLayer::kCardPanel, CreateGameLayer::kRounds16Tag);
    ASSERT_NE(sixteen, nullptr);
    testsupport::tapWidget(sixteen);
    EXPECT_FALSE(sixteen->isTouchEnabled()) << "the chosen rounds button takes no more taps";
    // No frame runs between this tap and the checks below, so the choices, the server and the
    // entry type are all settled within the tap.
    testsupport::tapWidget(dialog->find(CreateGameLayer::kCardPanel, CreateGameLayer::kCreateTag));

    UserInfo* user = UserInfo::instance();
    // The 16 comes from the tapped button; the values after it belong to options the test left
    // untouched.
    EXPECT_EQ(user->getGameCount(), 16u);
    EXPECT_EQ(user->getGamePlayType(), 0u);
    EXPECT_EQ(user->getZhuangXian(), 1);
    EXPECT_TRUE(user->getFangKaBoss());
    EXPECT_EQ(user->getEnterGameType(), ENTER_GAME_CREATE_TABLE);
    EXPECT_EQ(user->m_nCurrentServerID, 12);
    // The server is also kept in the stored settings, beside the one in memory.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(UserInfo::kServerIdKey, 0), 12);
    EXPECT_EQ(DataManager::getInstance()->m_nCurrentKindID, 151);
    EXPECT_TRUE(controller->m_bEnteringRoom);

    // The login leaves only once the link is up, so frames have to run; the argument is the number
    // of room logins to wait for in total.
    ASSERT_TRUE(pumpUntilRoomLogin(1));
    const auto logins = game.requests(ROOM_LOGIN_REQUEST);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(roomLoginOf(logins[0]), std::make_pair(std::uint32_t{4242}, std::uint16_t{151}));
    EXPECT_TRUE(net->m_bConnected[1].load());
    // The room login follows the connection's verification, never precedes it.
    const auto frames = game.requests();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[0].mainId, 0);
    // A further second gives a repeated login time to arrive; the count must still be 1.
    testsupport::runSeconds(1.0);
    EXPECT_EQ(game.requests(ROOM_LOGIN_REQUEST).size(), 1u) << "the poll stops after the login";

    // The game's controller reports the table made: the dialog closes.
    engine::NotificationCenter::getInstance()->postNotification("DELAY_CREATE_TABLE_SUCCESS");
    EXPECT_EQ(CreateGameLayer::instance, nullptr);
}

TEST_F(HallFixture, TheMahjongRedDragonVariantIsCreatedOnAServerOfItsOwnKind)
{
    startApp();
    signIn(3);
    // The kind outranks the load: the server of kind 628 is empty, yet the variant has kind 801
    // and must take server 22 with its load of 50.
    addServer(628, 21, 0);
    addServer(801, 22, 50);
    testsupport::tapWidget(gameButton(runningLobby(), 20628));
    CreateGameLayer* dialog = CreateGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->isMahjongTab());
    // Choosing the variant changes the kind from 628, stored by the lobby's button, to 801, which
    // is checked in the settings and again in the room login.
    testsupport::tapWidget(dialog->find(CreateGameLayer::kMahjongPanel, CreateGameLayer::kRedDragonTag));
    engine::ui::Widget* create = dialog->find(CreateGameLayer::kMahjongPanel, CreateGameLayer::kCreateTag);
    testsupport::tapWidget(create);
    EXPECT_FALSE(create->isTouchEnabled());
    EXPECT_EQ(storedKind(), 801);
    EXPECT_EQ(UserInfo::instance()->m_nCurrentServerID, 22);
    ASSERT_TRUE(pumpUntilRoomLogin(1));
    EXPECT_EQ(roomLoginOf(game.requests(ROOM_LOGIN_REQUEST)[0]).second, 801);

    // A lost game connection gives the create button back and says so.
    game.peer().close(-1);
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return create->isTouchEnabled(); }));
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "与游戏服务器连接断开");
    EXPECT_NE(CreateGameLayer::instance, nullptr) << "the dialog stays";
}

TEST_F(HallFixture, JoiningByNumberPicksTheServerByTheFirstDigitAndSendsTheRoomLogin)
{
    startApp();
    signIn(0);   // joining needs no room card
    addServer(200, 41, 0);
    addServer(628, 42, 0);
    // Ties a leading digit to a server: 3 leads to server 41 of kind 200 and 5 to server 42 of
    // kind 628.
    DataManager::getInstance()->insertServerIndex(tagServerIndex{41, 3});
    DataManager::getInstance()->insertServerIndex(tagServerIndex{42, 5});

    MainLayer* lobby = runningLobby();
    engine::ui::Widget* fastBegin = widget(lobby->getRoot(), MainLayer::kFastBeginTag);
    ASSERT_NE(fastBegin, nullptr);
    testsupport::tapWidget(fastBegin);
    InsertGameLayer* dialog = InsertGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    // There is no confirm button: the sixth digit starts the join. For 312345 the leading 3
    // selects server 41, which gives kind 200, and the whole number becomes the table ID.
    for (char digit : std::string("312345")) {
        engine::ui::Widget* key = engine::ui::seekWidgetByName(dialog->getBoard(), std::string("Button_") + digit);
        ASSERT_NE(key, nullptr) << digit;
        testsupport::tapWidget(key);
    }
    EXPECT_EQ(dialog->getNumber(), 312345);
    // Digit labels count from 0, so index 5 is the sixth and last digit.
    EXPECT_EQ(dialog->getDigitLabel(5)->getString(), "5");
    UserInfo* user = UserInfo::instance();
    EXPECT_EQ(storedKind(), 200);
    EXPECT_EQ(user->m_nCurrentServerID, 41);
    EXPECT_EQ(user->getNewTableId(), 312345u);
    EXPECT_EQ(user->getEnterGameType(), ENTER_GAME_JOIN_TABLE);
    // A joined table has its rounds set already, so the count that creating would fill stays 0.
    EXPECT_EQ(user->getGameCount(), 0u);
    EXPECT_EQ(DataManager::getInstance()->m_nCurrentKindID, 200);

    ASSERT_TRUE(pumpUntilRoomLogin(1));
    EXPECT_EQ(roomLoginOf(game.requests(ROOM_LOGIN_REQUEST)[0]), std::make_pair(std::uint32_t{4242}, std::uint16_t{200}));

    // With the link already up, a second number logs in again at once, without a new connection.
    const int connections = game.peer().connectionCount();
    // A failed join leaves the dialog open for another number, which the taps below depend on.
    engine::NotificationCenter::getInstance()->postNotification("DELAY_INSERT_TABLE_FAILURE");
    engine::ui::Widget* clear = engine::ui::seekWidgetByName(dialog->getBoard(), "Button_insert");
    testsupport::tapWidget(clear);
    EXPECT_EQ(dialog->getCount(), 0);
    for (char digit : std::string("300001")) {
        testsupport::tapWidget(engine::ui::seekWidgetByName(dialog->getBoard(), std::string("Button_") + digit));
    }
    // Counts all room logins so far, so 2 means one more than the first join sent.
    ASSERT_TRUE(pumpUntilRoomLogin(2));
    EXPECT_EQ(game.peer().connectionCount(), connections);
    EXPECT_EQ(user->getNewTableId(), 300001u);

    engine::NotificationCenter::getInstance()->postNotification("DELAY_INSERT_TABLE_SUCCESS");
    EXPECT_EQ(InsertGameLayer::instance, nullptr);
}

TEST_F(HallFixture, ANumberWhoseFirstDigitNamesNoServerIsRefusedAndKeepsItsDigits)
{
    startApp();
    signIn(0);
    // Only the digit 3 leads to a server, so a number beginning with 7 finds none.
    addServer(200, 41, 0);
    DataManager::getInstance()->insertServerIndex(tagServerIndex{41, 3});
    testsupport::tapWidget(widget(runningLobby()->getRoot(), MainLayer::kFastBeginTag));
    InsertGameLayer* dialog = InsertGameLayer::instance;
    ASSERT_NE(dialog, nullptr);
    // Feeds the digits straight into the dialog; the refusal comes with the sixth, so no frame is
    // needed before the prompt is read.
    for (int digit : {7, 1, 2, 3, 4, 5}) {
        dialog->insertNumber(digit);
    }
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "该房间不存在，请重新输入房间号");
    // The digits stay until the player clears them, so a typing mistake can still be seen.
    EXPECT_EQ(dialog->getCount(), 6);
    EXPECT_TRUE(dialog->getDigitLabel(0)->isVisible());
    // Time for a connection to be opened, so that a count of 0 shows the refused number started
    // none.
    testsupport::runFrames(20);
    EXPECT_EQ(game.peer().connectionCount(), 0);
}
