// The table list of an ordinary Hua Shui mahjong room against the stand-in: one row per table,
// the lock icons follow the table statuses, a locked table asks for its password (refused when
// wrong, seated when right), a new room goes to the first empty unlocked table.

#include "MahjongTableFixture.h"

#include "zzmj/PokerData.h"
#include "zzmj/ui/TableScene.h"

#include "core/PromptLayer.h"

#include "engine/ui/ScrollView.h"

#include <tuple>

namespace zzmjui {
namespace {

using testsupport::GameServerStandIn;
using testsupport::StandInReply;
using zzmjtest::kSelf;
using testsupport::PeerFrame;
using testsupport::TableScript;
using zzmj::TableScene;

using Sit = std::tuple<int, int, std::string>;

class TableList : public MahjongTable {
protected:
    TableScene* openList(std::uint16_t tables)
    {
        // The entry type is set before enter(), since it decides that entering leads to the table
        // list. The player's own record is idle with no table or chair, so it adds nobody to a
        // row's count.
        UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
        RoomUserHeadRecord idle = GameServerStandIn::head(kSelf, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE);
        server.setEntry(GameServerStandIn::config(tables, 0), {GameServerStandIn::userEnter(idle, "自己")}, {});
        enter();
        advance(0.1);
        return controller->m_pTableScene;
    }

    // Tags rise by 3 from one row to the next, so a widget's base tag plus three times the table
    // index finds it: the lock of table 2 is at kLockTag + 6.
    static engine::Node* row(TableScene* list, int tag, int t) { return list->getList()->getChildByTag(tag + 3 * t); }

    // The table, chair and password of each sit-down request.
    std::vector<Sit> sitDowns(const std::function<void()>& act)
    {
        // The payload holds the table in bytes 0 and 1, the chair in bytes 2 and 3, and the
        // password from byte 4 in two-byte units, low byte first. Only the low byte is kept, which
        // is enough for digits: 31 00 32 00 reads as "12". Reading stops at a zero or when no
        // whole unit is left.
        std::vector<Sit> out;
        for (const PeerFrame& f : testsupport::framesOf(sentBy(act), ROOM_SIT_DOWN.mainId, ROOM_SIT_DOWN.subId)) {
            std::string password;
            for (std::size_t i = 4; i + 1 < f.payload.size() && f.payload[i] != 0; i += 2) {
                password.push_back(static_cast<char>(f.payload[i]));
            }
            out.emplace_back(static_cast<int>(testsupport::readLE(f.payload, 0, 2)),
                             static_cast<int>(testsupport::readLE(f.payload, 2, 2)), password);
        }
        return out;
    }

    static StandInReply lockOf(std::uint16_t table, std::uint8_t lock)
    {
        RoomTableStatusOneRecord record{};
        record.wTableID = table;
        record.TableStatus.cbTableLock = lock;
        return GameServerStandIn::reply(ROOM_TABLE_STATUS_ONE, record);
    }

    // With no prompt on show this gives an empty text, so a comparison fails plainly instead of
    // following a null pointer.
    static std::string toast() { return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : ""; }
};

TEST_F(TableList, RowsFollowTheTableCountAndOnlyTheFirstSixtyEnter)
{
    struct Case {
        int tables;
        float content;
        float firstRow;
    };
    // A row is 93 high. Five rows need 465, less than the minimum of 542, so the minimum holds;
    // six need 558 and set the height themselves. The first row lies 70 below the top in both
    // cases: 542 - 70 = 472 and 558 - 70 = 488.
    for (const Case& c : {Case{5, 542, 472}, Case{6, 558, 488}}) {
        EXPECT_FLOAT_EQ(TableScene::contentHeight(c.tables), c.content) << c.tables;
        EXPECT_FLOAT_EQ(TableScene::rowY(c.tables, 0), c.firstRow) << c.tables;
    }
    TableScene* list = openList(62);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getList()->getInnerContainerSize().height, 62 * 93);
    ASSERT_NE(row(list, TableScene::kEnterTag, 61), nullptr) << "every row is drawn";
    // The handler is called with the row's tag, so the list needn't be scrolled. Index 60 is the
    // sixty-first row and sends nothing; index 59 is the last that may enter.
    EXPECT_TRUE(sitDowns([&] { list->onEnterButton(TableScene::kEnterTag + 3 * 60); }).empty());
    EXPECT_EQ(sitDowns([&] { list->onEnterButton(TableScene::kEnterTag + 3 * 59); }), (std::vector<Sit>{{59, 0, ""}}));
}

TEST_F(TableList, ALockedTableTakesAWrongThenARightPassword)
{
    TableScene* list = openList(5);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(row(list, TableScene::kCountTag, 0))->getString(), "0");
    // Only table 2 is locked; the check on table 1 shows that a status changes its own row and not
    // its neighbour.
    ASSERT_TRUE(pushReply(lockOf(2, 1)));
    EXPECT_TRUE(row(list, TableScene::kLockTag, 2)->isVisible());
    EXPECT_FALSE(row(list, TableScene::kLockTag, 1)->isVisible());
    shoot("zzmj-tablelist.png");

    // With no sitter known, quick enter takes chair 0 of the first unlocked table.
    EXPECT_EQ(sitDowns([&] { ASSERT_TRUE(testsupport::tapWidget(list->getRoot()->getChildByTag(TableScene::kQuickTag))); }),
              (std::vector<Sit>{{0, 0, ""}}));

    // Entering a locked table opens the password box first, and the sit-down request goes out only
    // once a password is confirmed.
    ASSERT_TRUE(testsupport::tapWidget(row(list, TableScene::kEnterTag, 2)));
    table::PasswordEntry* password = list->getPassword();
    ASSERT_TRUE(password->isVisible());
    engine::Node* bg = password->getBackground();
    EXPECT_TRUE(bg->getChildByTag(table::PasswordEntry::kEnterTitleTag)->isVisible());
    EXPECT_FALSE(bg->getChildByTag(table::PasswordEntry::kNewTag)->isVisible());
    engine::Node* confirm = bg->getChildByTag(table::PasswordEntry::kEnterTag);
    ASSERT_TRUE(testsupport::tapWidget(confirm));
    EXPECT_EQ(toast(), "密码不能为空");

    password->getEditBox()->setText("1111");
    EXPECT_EQ(sitDowns([&] { ASSERT_TRUE(testsupport::tapWidget(confirm)); }), (std::vector<Sit>{{2, 0, "1111"}}));
    // The record starts zeroed, so the four copied characters are still followed by a terminator.
    RoomReqFailureRecord refusal{};
    const std::u16string why = u"密码错误";
    std::copy(why.begin(), why.end(), refusal.szDescribeString);
    ASSERT_TRUE(pushReply(GameServerStandIn::reply(ROOM_USER_REQ_FAILURE, refusal)));
    EXPECT_EQ(controller->m_Scene, nullptr);

    ASSERT_TRUE(testsupport::tapWidget(row(list, TableScene::kEnterTag, 2)));
    password->getEditBox()->setText("2468");
    EXPECT_EQ(sitDowns([&] { ASSERT_TRUE(testsupport::tapWidget(confirm)); }), (std::vector<Sit>{{2, 0, "2468"}}));
    // The seat comes from the server's status and not from the request: the same message opens the
    // table and raises the row's count to 1.
    ASSERT_TRUE(pushReply(TableScript::userStatus(kSelf, 2, 0, USER_STATUS_SEATED)));
    EXPECT_NE(controller->m_Scene, nullptr) << "the right password seats the player";
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(row(list, TableScene::kCountTag, 2))->getString(), "1")
        << "the list counts from the statuses";

    // A later status that unlocks the table hides the lock again.
    ASSERT_TRUE(pushReply(lockOf(2, 0)));
    EXPECT_FALSE(row(list, TableScene::kLockTag, 2)->isVisible());
}

TEST_F(TableList, ANewRoomGoesToTheFirstEmptyUnlockedTableAndCountsStayWithinFour)
{
    TableScene* list = openList(2);
    ASSERT_NE(list, nullptr);
    // With table 0 locked, table 1 is the first one a new room can take.
    ASSERT_TRUE(pushReply(lockOf(0, 1)));
    ASSERT_TRUE(testsupport::tapWidget(list->getRoot()->getChildByTag(TableScene::kNewRoomTag)));
    table::PasswordEntry* password = list->getPassword();
    engine::Node* bg = password->getBackground();
    EXPECT_FALSE(bg->getChildByTag(table::PasswordEntry::kNewTitleTag)->isVisible()) << "mode 1 shows no title";
    EXPECT_FALSE(bg->getChildByTag(table::PasswordEntry::kEnterTitleTag)->isVisible());
    password->getEditBox()->setText("1357");
    EXPECT_EQ(sitDowns([&] { ASSERT_TRUE(testsupport::tapWidget(bg->getChildByTag(table::PasswordEntry::kNewTag))); }),
              (std::vector<Sit>{{1, 0, "1357"}}));

    // Five sitters for table 1's four chairs, one of them twice: the count ends at four and a
    // full table refuses.
    for (std::uint32_t user = 1; user <= 5; ++user) {
        // The chairs come out as 1, 2, 3, 0 and 1, so the fifth user lands on a chair that is
        // already taken.
        CMD_GR_UserStatus status{user, 1, static_cast<std::uint16_t>(user % 4), USER_STATUS_SEATED};
        list->onMoblieUserStatusChange(&status);
    }
    // User 2 is already counted at this table, so a new chair and status must not count as another
    // sitter.
    CMD_GR_UserStatus again{2, 1, 3, USER_STATUS_READY};
    list->onMoblieUserStatusChange(&again);
    EXPECT_EQ(list->model().find(1)->count, 4);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(row(list, TableScene::kCountTag, 1))->getString(), "4");
    EXPECT_TRUE(sitDowns([&] { ASSERT_TRUE(testsupport::tapWidget(row(list, TableScene::kEnterTag, 1))); }).empty());
    EXPECT_EQ(toast(), "本桌人数已满");
    // The leaving status names no table, so the list has to know from earlier statuses where user
    // 1 sat. The count drops from 4 to 3; had the fifth sitter been counted behind the limit, it
    // would still be 4.
    CMD_GR_UserStatus gone{1, 0xFFFF, 0xFFFF, USER_STATUS_NONE};
    list->onMoblieUserStatusChange(&gone);
    EXPECT_EQ(list->model().find(1)->count, 3);
}

TEST_F(TableList, BackGivesUpTheRoomAndTheControllerForgetsTheList)
{
    TableScene* list = openList(3);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(list->getRoot()->getChildByTag(TableScene::kBackTag)));
    // A stand-up is sent even though the player never sat down here. The controller has dropped
    // its pointer by the next check, so the local list pointer is not used again.
    EXPECT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    EXPECT_EQ(controller->m_pTableScene, nullptr);
    EXPECT_TRUE(deliverUntil([&] { return !net->m_bConnected[1].load(); })) << "the game link closes";
}

} // namespace
} // namespace zzmjui
