// The table list of an ordinary mahjong room: rows laid out by the table count, the room's cell
// score in each row, lock marks from the server's table status, a locked table asking for its
// password, full tables refused, quick enter passing locked tables, and leaving the room.

#include "DialogFixture.h"

#include "hslzmj/ui/TableScene.h"

#include "support/RoomRequests.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <tuple>

namespace hslui {
namespace {

using hslzmj::TableScene;
using testsupport::GameServerStandIn;
using testsupport::TableScript;

// openList() prepares the room's data, binds a list to it and pushes it as the running scene.
// Locks then arrive as server replies through feedOne(), while seated users are reported to the
// list directly by sit(). Tests tap a row or a control and compare the sit-down requests that went
// out, each as table, chair and password.
class TableList : public DialogFixture {
protected:
    // The list as the controller pushes it, for `tables` tables and cell score 5.
    TableScene* openList(std::uint16_t tables)
    {
        // Table count and cell score are in the data before the list is bound to it.
        data->m_wTableCount = tables;
        EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_CONFIG_CELL, RoomConfigCellRecord{5, {}})), 1);
        TableScene* list = TableScene::create();
        list->retain();
        list->bindData(data);
        // Registers the list with the controller, as BackStandsUpAndLeavesTheRoom later expects
        // this pointer to be cleared.
        mj->m_pTableScene = list;
        engine::Director::getInstance()->pushScene(SceneBase::createScene(list));
        // Two frames bring the pushed scene up; with no time elapsed, nothing timed moves on.
        testsupport::runFrames(2, 0.0f);
        return list;
    }

    // Sent as a server reply, so a test also covers the way from the message to the row's lock
    // mark.
    void lock(std::uint16_t table)
    {
        EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_TABLE_STATUS_ONE, RoomTableStatusOneRecord{table, {1, 0}})), 1);
    }

    void sit(TableScene* list, std::uint32_t userID, std::uint16_t table, std::uint16_t chair)
    {
        // Zeroed first, so fields not set here are 0. The record is a local and is gone once sit()
        // returns.
        CMD_GR_UserStatus status{};
        status.dwUserID = userID;
        status.wTableID = table;
        status.wChairID = chair;
        status.cbUserStatus = USER_STATUS_SEATED;
        list->onMoblieUserStatusChange(&status);
    }

    // All rows share one container, and each table shifts the tags by 3: the lock of table 2 has
    // kLockTag + 6, while table 0 uses the plain tag.
    static engine::Node* row(TableScene* list, int tag, int table) { return list->getList()->getChildByTag(tag + 3 * table); }
};

// Needs no fixture, because the layout functions are static and work from numbers alone.
TEST(TableListLayout, RowsFollowTheTableCount)
{
    // Six tables give 6 * 93 = 558 and eight give 744. Five would come to 465, but the content
    // does not go below 542. The first row lies 70 under the top: 542 - 70 = 472.
    const struct {
        int tables;
        float content;
        float firstRow;
    } cases[] = {{5, 542, 472}, {6, 558, 488}, {8, 744, 674}};
    for (const auto& c : cases) {
        // Exact comparison works here because whole numbers of this size are exact in a float.
        EXPECT_EQ(TableScene::contentHeight(c.tables), c.content) << c.tables;
        EXPECT_EQ(TableScene::rowY(c.tables, 0), c.firstRow) << c.tables;
        EXPECT_EQ(TableScene::rowY(c.tables, 1), c.firstRow - 90) << c.tables;
    }
}

TEST_F(TableList, ALockedTableAsksForItsPasswordEvenWhenEmpty)
{
    TableScene* list = openList(8);
    EXPECT_EQ(list->getList()->getInnerContainerSize().height, 744);
    lock(2);
    EXPECT_TRUE(row(list, TableScene::kLockTag, 2)->isVisible());
    EXPECT_FALSE(row(list, TableScene::kLockTag, 1)->isVisible());
    shoot("hslzmj-tablelist.png");

    // An ASSERT inside the lambda ends just the lambda, so the checks after it still run.
    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(row(list, TableScene::kEnterTag, 2))); });
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty());
    table::PasswordEntry* password = list->getPassword();
    ASSERT_TRUE(password->isVisible());
    engine::Node* bg = password->getBackground();
    // One dialog serves both entering a table and opening a new one; here the controls for
    // entering show and the button for a new table stays hidden.
    EXPECT_TRUE(bg->getChildByTag(table::PasswordEntry::kEnterTitleTag)->isVisible());
    EXPECT_TRUE(bg->getChildByTag(table::PasswordEntry::kEnterTag)->isVisible());
    EXPECT_FALSE(bg->getChildByTag(table::PasswordEntry::kNewTag)->isVisible());
    password->getEditBox()->setText("1234");
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(bg->getChildByTag(table::PasswordEntry::kEnterTag))); });
    // Nobody sits at table 2, so the request names chair 0 along with the typed password.
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{2, 0, "1234"}}));
}

TEST_F(TableList, FullTablesAreRefusedAndQuickEnterPassesLockedOnes)
{
    // The four tables end up in four states: 0 locked, 1 full, 2 with one player in chair 0, and 3
    // empty.
    TableScene* list = openList(4);
    EXPECT_EQ(list->getList()->getInnerContainerSize().height, 542);
    lock(0);
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        sit(list, 3000 + chair, 1, chair);
    }
    sit(list, 3100, 2, 0);
    EXPECT_EQ(dynamic_cast<engine::ui::TextAtlas*>(row(list, TableScene::kPlayersTag, 1))->getString(), "4");

    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(row(list, TableScene::kEnterTag, 1))); });
    // The refusal is made on the client: the prompt appears and no request leaves.
    EXPECT_TRUE(framesOf(sent, ROOM_SIT_DOWN).empty());
    EXPECT_EQ(prompt(), "本桌人数已满");
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(row(list, TableScene::kEnterTag, 2))); });
    // Chair 0 is taken, so the first free one, chair 1, is asked for, with an empty password.
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{2, 1, ""}}));
    // The request before this one was never answered with a seat, so table 2 still has chair 1
    // free and quick enter asks for the same place.
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(list->getRoot()->getChildByTag(TableScene::kQuickTag))); });
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{2, 1, ""}})) << "table 0 is locked, 1 full";

    // A new table takes the first unlocked empty one, with no caption over the field.
    ASSERT_TRUE(testsupport::tapWidget(list->getRoot()->getChildByTag(TableScene::kNewTableTag)));
    engine::Node* bg = list->getPassword()->getBackground();
    EXPECT_FALSE(bg->getChildByTag(table::PasswordEntry::kNewTitleTag)->isVisible());
    EXPECT_FALSE(bg->getChildByTag(table::PasswordEntry::kEnterTitleTag)->isVisible());
    list->getPassword()->getEditBox()->setText("88");
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(bg->getChildByTag(table::PasswordEntry::kNewTag))); });
    // Table 2 has room but is not empty, so the new table is number 3.
    EXPECT_EQ(testsupport::sitDownsOf(sent), (std::vector<std::tuple<int, int, std::string>>{{3, 0, "88"}}));
}

TEST_F(TableList, BackStandsUpAndLeavesTheRoom)
{
    TableScene* list = openList(3);
    ASSERT_TRUE(testsupport::tapWidget(list->getRoot()->getChildByTag(TableScene::kBackTag)));
    testsupport::runFrames(2, 0.0f);
    // The request goes out before the connection closes.
    ASSERT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    const auto standUps = server.requests(ROOM_STAND_UP);
    // The wait above is met by the first request; this check rules out a second one.
    ASSERT_EQ(standUps.size(), 1u);
    // at() throws on a payload that is too short, where plain indexing would read past its end.
    EXPECT_EQ(standUps[0].payload.at(0), 0xFF);
    EXPECT_EQ(standUps[0].payload.at(1), 0xFF);
    // The controller must not keep pointing at a list that has been left.
    EXPECT_EQ(mj->m_pTableScene, nullptr);
}

} // namespace
} // namespace hslui
