// The Pao De Kuai table list of an ordinary room against the stand-in: the players the room
// reports sit on their chairs, a free chair is asked for a moment after the tap, a locked table
// asks for its password (refused when wrong, seated when right), and quick enter takes the first
// free seat and rests until an answer.

#include "TalkFixture.h"

#include "zmz/ui/SetBottomScore.h"
#include "zmz/ui/TableScene.h"

#include "core/PromptLayer.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <tuple>
#include <type_traits>

namespace zmzui {
namespace {

using testsupport::GameServerStandIn;
using zmz::TableScene;

class TableList : public TalkFixture {
protected:
    TableScene* openList(std::uint16_t tables)
    {
        UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
        UserInfo::instance()->m_strRoomName = "跑得快新手场";
        EXPECT_EQ(deliver(steps::config(tables, 0)), 1);
        EXPECT_EQ(deliver(steps::enter(steps::Player{zmztest::kOwnUserID, 0xFFFF, 1, "我自己"}, 0xFFFF, USER_STATUS_IDLE)), 1);
        EXPECT_EQ(deliver(GameServerStandIn::reply(ROOM_LOGIN_FINISH)), 1);
        advance(0.1);
        return lord->m_pTableScene;
    }

    static engine::Node* picture(TableScene* list, int t) { return list->getList()->getChildByTag(TableScene::kTableTag + t); }
    static engine::Node* chair(TableScene* list, int t, int c)
    {
        return list->getList()->getChildByTag(TableScene::kChairTag + 3 * t + c);
    }
    static std::string textOf(engine::Node* parent, int tag)
    {
        auto* text = parent != nullptr ? dynamic_cast<engine::ui::TextBase*>(parent->getChildByTag(tag)) : nullptr;
        return text != nullptr ? text->getString() : "<none>";
    }
    static std::string multiple(TableScene* list, int t)
    {
        return dynamic_cast<engine::ui::TextBase*>(list->getList()->getChildByTag(TableScene::kMultipleTag + t))->getString();
    }
    static bool full(TableScene* list, int t)
    {
        return dynamic_cast<engine::Sprite*>(picture(list, t))->getSpriteFrame()->getRect().origin.x > 0;
    }


    // The requests sent while `act` runs and the 0.1 s after it.
    std::vector<testsupport::PeerFrame> tapAndWait(const std::function<void()>& act)
    {
        return sentWhile([&] {
            act();
            advance(0.2);
        });
    }

    static testsupport::StandInReply locked(std::uint16_t table)
    {
        RoomTableStatusOneRecord record{};
        record.wTableID = table;
        record.TableStatus.cbTableLock = 1;
        return GameServerStandIn::reply(ROOM_TABLE_STATUS_ONE, record);
    }
    static std::string prompt() { return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : ""; }
};

TEST_F(TableList, PlayersSitOnTheirChairsAndAFreeChairIsAskedFor)
{
    TableScene* list = openList(7);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getList()->getInnerContainerSize().height, 927) << "7 tables in three rows";
    for (const auto& [chairId, user, name] : {std::tuple{0, 3000u, "左手"}, std::tuple{1, 3001u, "对门"}, std::tuple{2, 3002u, "右手"}}) {
        ASSERT_EQ(deliver(steps::enter(steps::Player{user, static_cast<std::uint16_t>(chairId), 1, name}, 0, USER_STATUS_READY)), 1);
    }
    ASSERT_EQ(deliver(steps::enter(steps::Player{3010, 2, 0, "小李"}, 1, USER_STATUS_SEATED)), 1);
    ASSERT_EQ(list->model().find(0)->count, 3);
    EXPECT_TRUE(full(list, 0));
    EXPECT_FALSE(full(list, 1));
    EXPECT_EQ(textOf(picture(list, 0), TableScene::kNameTag + 1), "对门");
    EXPECT_NE(picture(list, 1)->getChildByTag(TableScene::kHeadTag + 3 + 2), nullptr);
    RoomTableStatusOneRecord playing{};
    playing.wTableID = 0;
    playing.TableStatus.cbPlayStatus = 1;
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_TABLE_STATUS_ONE, playing)), 1);
    EXPECT_EQ(multiple(list, 0), "(0倍)");
    EXPECT_EQ(multiple(list, 2), "") << "an empty table shows none";
    shoot("zmz-tablelist.png");

    // A full table refuses even on one's own chair; a free chair goes out 0.1 s after the tap.
    auto sent = tapAndWait([&] { ASSERT_TRUE(tap(chair(list, 0, 1))); });
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty());
    EXPECT_EQ(prompt(), "本桌人数已满");
    sent = sentWhile([&] { ASSERT_TRUE(tap(chair(list, 1, 0))); });
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty()) << "not before 0.1 s";
    sent = tapAndWait([] {});
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{1, 0, ""}}));
    sent = tapAndWait([&] { ASSERT_TRUE(tap(chair(list, 1, 2))); });
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty()) << "a taken chair";

    // Looking on frees a chair: the head and name go, the table is free again.
    ASSERT_EQ(deliver(steps::status(3002, 0, 2, USER_STATUS_WATCHING)), 1);
    EXPECT_EQ(list->model().find(0)->count, 2);
    EXPECT_FALSE(full(list, 0));
    EXPECT_EQ(picture(list, 0)->getChildByTag(TableScene::kHeadTag + 2), nullptr);
    EXPECT_EQ(textOf(picture(list, 0), TableScene::kNameTag + 2), "");
}

TEST_F(TableList, ALockedTableTakesAWrongThenARightPassword)
{
    TableScene* list = openList(4);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(deliver(locked(3)), 1);
    ASSERT_TRUE(tap(chair(list, 3, 1)));
    table::PasswordEntry* password = list->getPassword();
    ASSERT_TRUE(password->isVisible());
    engine::Node* bg = password->getBackground();
    engine::Node* enter = bg->getChildByTag(table::PasswordEntry::kEnterTag);
    EXPECT_TRUE(enter->isVisible());
    EXPECT_FALSE(bg->getChildByTag(table::PasswordEntry::kNewTag)->isVisible());

    // Refused here: empty, and three Chinese characters (nine bytes); two (six bytes) would go.
    struct Case {
        const char* text;
        const char* refusal;
    };
    for (const Case& c : {Case{"", "密码不能为空"}, Case{"密码错", "密码长度不能超过6位"}}) {
        password->getEditBox()->setText(c.text);
        const auto sent = tapAndWait([&] { ASSERT_TRUE(tap(enter)); });
        EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty()) << c.text;
        EXPECT_EQ(prompt(), c.refusal);
        EXPECT_TRUE(password->isVisible());
    }

    // A wrong password goes out and the server refuses it; the right one seats the player.
    password->getEditBox()->setText("密码");
    auto sent = tapAndWait([&] { ASSERT_TRUE(tap(enter)); });
    ASSERT_EQ(framesOf(sent, ROOM_SIT_DOWN).size(), 1u);
    EXPECT_FALSE(password->isVisible());
    RoomReqFailureRecord refusal{};
    const std::u16string why = u"密码错误";
    std::copy(why.begin(), why.end(), refusal.szDescribeString);
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_USER_REQ_FAILURE, refusal)), 1);
    EXPECT_EQ(lord->m_Scene, nullptr);

    ASSERT_TRUE(tap(chair(list, 3, 0)));
    ASSERT_TRUE(password->isVisible());
    EXPECT_EQ(password->getEditBox()->getText(), "密码") << "the text stays between showings";
    password->getEditBox()->setText("246810");
    sent = tapAndWait([&] { ASSERT_TRUE(tap(enter)); });
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{3, 0, "246810"}}));
    ASSERT_EQ(deliver(steps::enter(steps::Player{zmztest::kOwnUserID, 0, 1, "我自己"}, 3, USER_STATUS_SEATED)), 1);
    ASSERT_EQ(deliver(steps::status(zmztest::kOwnUserID, 3, 0, USER_STATUS_SEATED)), 1);
    advance(0.1);
    EXPECT_NE(lord->m_Scene, nullptr) << "the right password seats the player";
}

TEST_F(TableList, QuickEnterTakesTheFirstFreeSeatAndRestsUntilAnAnswer)
{
    TableScene* list = openList(3);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(deliver(locked(0)), 1);
    ASSERT_EQ(deliver(steps::enter(steps::Player{3010, 0, 0, "小李"}, 1, USER_STATUS_SEATED)), 1);
    engine::Node* quick = list->getRoot()->getChildByTag(TableScene::kQuickTag);
    auto sent = tapAndWait([&] { ASSERT_TRUE(tap(quick)); });
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{1, 1, ""}})) << "table 0 is locked";
    sent = tapAndWait([&] { tap(quick); });
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty()) << "the button rests while the request is pending";
    advance(8.0);
    EXPECT_EQ(prompt(), "请求超时");
    advance(3.1);
    sent = tapAndWait([&] { ASSERT_TRUE(tap(quick)); });
    EXPECT_EQ(framesOf(sent, ROOM_SIT_DOWN).size(), 1u);
    // A refusal makes it usable at once.
    engine::NotificationCenter::getInstance()->postNotification("GAME_REQUEST_FAILURE", nullptr);
    sent = tapAndWait([&] { ASSERT_TRUE(tap(quick)); });
    EXPECT_EQ(framesOf(sent, ROOM_SIT_DOWN).size(), 1u);

    // A new table with a password takes the first unlocked empty table.
    EXPECT_EQ(list->getSelected(), 0xFFFF);
    sent = sentWhile([&] { list->ExecSitDownOperate("888"); });
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{2, 0, "888"}}));

    for (const auto& [tables, height] : {std::pair{7, 927.0f}, std::pair{2, 616.0f}, std::pair{0, 616.0f}}) {
        EXPECT_FLOAT_EQ(TableScene::contentHeight(tables), height) << tables;
    }
    EXPECT_EQ(TableScene::headColumn(0, 50), 3);
    EXPECT_EQ(TableScene::headColumn(2, 49), 9);
}

// A room that claims more tables than the tags can keep apart lists only as many as they can:
// the last table's chairs, heads, names and multiple all answer to their own tags.
TEST_F(TableList, TablesPastTheTagRangesAreNotListed)
{
    TableScene* list = openList(400);
    ASSERT_NE(list, nullptr);
    const int last = list->model().count() - 1;
    ASSERT_EQ(last, 332);
    EXPECT_TRUE(logs.contains("table count=400 ERROR !!!"));
    EXPECT_EQ(picture(list, last + 1), nullptr);
    ASSERT_EQ(deliver(steps::enter(steps::Player{3010, 2, 0, "末桌"}, static_cast<std::uint16_t>(last), USER_STATUS_SEATED)), 1);
    EXPECT_NE(dynamic_cast<engine::ui::Button*>(chair(list, last, 2)), nullptr);
    EXPECT_EQ(textOf(picture(list, last), TableScene::kNameTag + 3 * last + 2), "末桌");
    EXPECT_NE(dynamic_cast<engine::Sprite*>(picture(list, last)->getChildByTag(TableScene::kHeadTag + 3 * last + 2)), nullptr);
    EXPECT_NE(dynamic_cast<engine::ui::Text*>(list->getList()->getChildByTag(TableScene::kMultipleTag + last)), nullptr);
}

// The base-score dialog that "SET_BOTTOM_SCORE_SHOW" would open: a value above the maximum sends
// nothing and leaves it usable, an empty field goes as 0, and the sit-down answer closes it.
TEST_F(TableList, TheBaseScoreDialogSendsAScoreUpToTheMaximum)
{
    TableScene* list = openList(3);
    ASSERT_NE(list, nullptr);
    std::uint8_t notice[8] = {100, 0, 0, 0, 2, 0, 1, 0}; // maximum 100, table 2, chair 1
    engine::NotificationCenter::getInstance()->postNotification("SET_BOTTOM_SCORE_SHOW", notice);
    advance(0.1);
    auto* dialog = dynamic_cast<SetBottomScore*>(list->getChildByTag(TableScene::kBottomScoreTag));
    ASSERT_NE(dialog, nullptr);
    engine::NotificationCenter::getInstance()->postNotification("SET_BOTTOM_SCORE_SHOW", notice);
    EXPECT_EQ(list->getChildByTag(TableScene::kBottomScoreTag), dialog) << "made once";
    engine::Node* ok = dialog->getBackground()->getChildByTag(SetBottomScore::kOkTag);

    dialog->getScoreEdit()->setText("101");
    auto sent = sentWhile([&] { ASSERT_TRUE(tap(ok)); });
    EXPECT_TRUE(framesOf(sent, ROOM_SET_BOTTOM_SCORE).empty());
    dialog->getScoreEdit()->setText("");
    sent = sentWhile([&] { ASSERT_TRUE(tap(ok)); });
    const auto scores = framesOf(sent, ROOM_SET_BOTTOM_SCORE);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].payload.at(8), 0) << "an empty field is 0";
    EXPECT_EQ(scores[0].payload.at(4), 2);
    engine::NotificationCenter::getInstance()->postNotification("SIT_DOWN_SUCCESS", nullptr);
    EXPECT_EQ(list->getChildByTag(TableScene::kBottomScoreTag), nullptr);
}

// Stood up by the server (3/104), the player is back at the list, laid out for the hall again.
TEST_F(TableList, StoodUpAtTheTableThePlayerIsBackAtTheListAtTheHallsSize)
{
    TableScene* list = openList(4);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(deliver(steps::enter(steps::Player{zmztest::kOwnUserID, 0, 1, "我自己"}, 3, USER_STATUS_SEATED)), 1);
    ASSERT_EQ(deliver(steps::status(zmztest::kOwnUserID, 3, 0, USER_STATUS_SEATED)), 1);
    advance(0.1);
    ASSERT_NE(lord->m_Scene, nullptr);
    ASSERT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, 854.0f);
    ASSERT_EQ(deliver(GameServerStandIn::reply(ROOM_MOBILE_USER_STATUS,
                                               GameServerStandIn::status(zmztest::kOwnUserID, 3, 0, USER_STATUS_IDLE))),
              1);
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(lord->m_Scene, nullptr);
    EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, 1280.0f);
    EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.height, 800.0f);
}

// The list answers its password dialog under the names the other games give them.
static_assert(std::is_base_of_v<zmz::InputPasswordListener, TableScene>);
static_assert(std::is_same_v<decltype(zmz::InputPassword::create(nullptr)), table::PasswordEntry*>);

} // namespace
} // namespace zmzui
