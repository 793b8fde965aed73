// The table list of an ordinary room against the stand-in: the players the room reports sit on
// their chairs, a tap on a free chair asks for the seat, a locked table asks for its password
// (refused when wrong, seated when right), and quick enter takes the first free seat.

#include "EndToEndFixture.h"

#include "ddz/ui/TableScene.h"

#include "core/PromptLayer.h"

#include "engine/ui/ScrollView.h"

namespace ddzui {
namespace {

using ddz::TableScene;
using testsupport::GameServerStandIn;
using testsupport::TableScript;

class TableList : public EndToEnd {
protected:
    // The entry type is set before the login finishes, and the configuration with the number of
    // tables is delivered ahead of the finish message. The result is null if the controller has
    // opened no list, which the tests check first.
    TableScene* openList(std::uint16_t tables)
    {
        UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
        UserInfo::instance()->m_strRoomName = "新手场";
        deliver(GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(tables, 0)));
        deliver(GameServerStandIn::reply(ROOM_LOGIN_FINISH));
        advance(0.1);
        return controller->getTableScene();
    }

    engine::Node* tile(TableScene* list, int t) const { return list->getList()->getChildByTag(TableScene::kTileTag + t); }
    engine::Node* chair(TableScene* list, int t, int c) const
    {
        // Chair tags run on through the whole list, three to a table: chair 1 of table 3 has
        // offset 3 * 3 + 1 = 10.
        return tile(list, t)->getChildByTag(TableScene::kChairTag + 3 * t + c);
    }


    static testsupport::StandInReply locked(std::uint16_t table)
    {
        // The braces zero the record, so the lock is the only status set besides the table number.
        RoomTableStatusOneRecord record{};
        record.wTableID = table;
        record.TableStatus.cbTableLock = 1;
        return GameServerStandIn::reply(ROOM_TABLE_STATUS_ONE, record);
    }

};

TEST_F(TableList, PlayersSitOnTheirChairsAndAFreeChairIsAskedFor)
{
    TableScene* list = openList(7);
    ASSERT_NE(list, nullptr);
    // Three tables share a row, so 7 need three rows, and 927 is 3 * 309.
    EXPECT_FLOAT_EQ(list->getList()->getInnerContainerSize().height, 927) << "7 tables in three rows";
    const auto people = players(0);
    deliver({TableScript::userEnter(people[1], 0, USER_STATUS_SEATED), TableScript::userEnter(people[2], 0, USER_STATUS_PLAYING)});
    // The third player fills table 0, which the count, the playing picture and the later refusal
    // rely on.
    deliver(TableScript::userEnter({70010, 0, "老张", 1, 100, 12}, 0, USER_STATUS_READY));
    ASSERT_EQ(list->model().find(0)->count, 3);
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(tile(list, 0))->getTextureFile(), "ddz/table/table_play.png");
    EXPECT_EQ(textOf(tile(list, 0), TableScene::kNameTag + 1), "左手");
    EXPECT_NE(tile(list, 0)->getChildByTag(TableScene::kFigureTag + 0), nullptr);
    // This player takes chair 1 of table 1, leaving chair 2 free for the accepted request and
    // chair 1 taken for the ignored tap.
    deliver(TableScript::userEnter({70011, 1, "小李", 0, 100, 60}, 1, USER_STATUS_SEATED));
    shoot("ddz-tablelist.png");

    // A full table refuses; a free chair of table 1 is asked for.
    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(chair(list, 0, 0))); });
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty());
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "本桌人数已满");
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(chair(list, 1, 2))); });
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{1, 2, ""}}));

    // Taking a taken chair does nothing; a leave frees the chair and the tile again.
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(chair(list, 1, 1))); });
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty());
    // The idle status acts as leaving. One of the two who remain was reported as playing, yet the
    // free picture is expected, so the picture does not follow that status alone.
    deliver(TableScript::userEnter({70010, 0, "老张", 1, 100, 12}, 0, USER_STATUS_IDLE));
    EXPECT_EQ(list->model().find(0)->count, 2);
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(tile(list, 0))->getTextureFile(), "ddz/table/table_free.png");
    EXPECT_EQ(tile(list, 0)->getChildByTag(TableScene::kFigureTag + 0), nullptr);
}

TEST_F(TableList, ALockedTableTakesAWrongThenARightPassword)
{
    TableScene* list = openList(4);
    ASSERT_NE(list, nullptr);
    deliver(locked(3));
    // Tapping a chair of a locked table opens the password entry. Chair 1 is tapped here, but the
    // request below names chair 0, so the tapped chair is not carried over.
    ASSERT_TRUE(testsupport::tapWidget(chair(list, 3, 1)));
    table::PasswordEntry* password = list->getPassword();
    ASSERT_TRUE(password->isVisible());
    engine::Node* bg = password->getBackground();
    EXPECT_TRUE(bg->getChildByTag(table::PasswordEntry::kEnterTag)->isVisible());
    EXPECT_FALSE(bg->getChildByTag(table::PasswordEntry::kNewTag)->isVisible());

    // Empty and too long are refused here; three Chinese characters are nine bytes.
    ASSERT_TRUE(testsupport::tapWidget(bg->getChildByTag(table::PasswordEntry::kEnterTag)));
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "密码不能为空");
    password->getEditBox()->setText("密码错");
    ASSERT_TRUE(testsupport::tapWidget(bg->getChildByTag(table::PasswordEntry::kEnterTag)));
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "密码长度不能超过6位");
    // A refused password leaves the entry open for another try, while one that is sent closes it.
    EXPECT_TRUE(password->isVisible());

    password->getEditBox()->setText("111111");
    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(bg->getChildByTag(table::PasswordEntry::kEnterTag))); });
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{3, 0, "111111"}}));
    EXPECT_FALSE(password->isVisible());
    // The zeroed record leaves the copied text terminated after its four characters.
    RoomReqFailureRecord refusal{};
    const std::u16string why = u"密码错误";
    std::copy(why.begin(), why.end(), refusal.szDescribeString);
    deliver(GameServerStandIn::reply(ROOM_USER_REQ_FAILURE, refusal));
    // The server's refusal must leave the player in the list, with no play scene opened.
    EXPECT_EQ(controller->getPlayScene(), nullptr);

    ASSERT_TRUE(testsupport::tapWidget(chair(list, 3, 0)));
    ASSERT_TRUE(password->isVisible());
    EXPECT_EQ(password->getEditBox()->getText(), "111111") << "the text stays between openings";
    password->getEditBox()->setText("246810");
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(bg->getChildByTag(table::PasswordEntry::kEnterTag))); });
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{3, 0, "246810"}}));
    const testsupport::TablePlayer self = players(0)[0];
    deliver(TableScript::userEnter({self.userID, 0, self.nickname, 1, 5000, 3}, 3, USER_STATUS_SEATED));
    // The status message names the player only by user ID, so the enter message carrying the full
    // record goes first.
    deliver(TableScript::userStatus(self.userID, 3, 0, USER_STATUS_SEATED));
    EXPECT_NE(controller->getPlayScene(), nullptr) << "the right password seats the player";
}

TEST_F(TableList, QuickEnterTakesTheFirstFreeSeatAndRestsUntilAnAnswer)
{
    TableScene* list = openList(3);
    ASSERT_NE(list, nullptr);
    deliver(locked(0));
    deliver(TableScript::userEnter({70010, 0, "老张", 1, 100, 12}, 1, USER_STATUS_SEATED));
    engine::Node* quick = list->getRoot()->getChildByTag(TableScene::kQuickTag);
    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(quick)); });
    // Table 0 is skipped for its lock and chair 0 of table 1 is taken, so the first free seat is
    // chair 1 of table 1.
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{1, 1, ""}})) << "table 0 is locked";
    // The tap's own result is left unchecked, because what counts is that no second request goes
    // out.
    sent = sentBy([&] { testsupport::tapWidget(quick); });
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty()) << "the button rests while the request is pending";
    // With no answer delivered, the timeout prompt is up after 8.1 s, and the button sends again
    // after another 3.1 s, 11.2 s in all.
    advance(8.1);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "登陆超时");
    advance(3.1);
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(quick)); });
    EXPECT_EQ(framesOf(sent, ROOM_SIT_DOWN).size(), 1u);

    // The table list's edge rules: the content height and the figure frames.
    EXPECT_FLOAT_EQ(TableScene::contentHeight(3), 616);
    // Four tables need two rows, 2 * 309 = 618. Three tables fill a single row of 309, so the 616
    // expected above is a minimum height.
    EXPECT_FLOAT_EQ(TableScene::contentHeight(4), 618);
    // The frame falls by 8 when the second argument goes from 49 to 50, and by 2 when the first
    // goes from 0 to 2; both sides of the step are checked.
    EXPECT_EQ(TableScene::figureFrame(0, 49), 11);
    EXPECT_EQ(TableScene::figureFrame(2, 49), 9);
    EXPECT_EQ(TableScene::figureFrame(0, 50), 3);
    EXPECT_EQ(TableScene::figureFrame(2, 50), 1);
}

} // namespace
} // namespace ddzui
