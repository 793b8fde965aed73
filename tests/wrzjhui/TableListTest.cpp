// The table list of an ordinary Zha Jin Hua room, as the controller opens it after the room
// login: rows by table, players counted as they sit and leave, a locked table asking for its
// password, quick enter and a new table with a password, and back out of the room.

#include "TableFixture.h"

#include "wrzjh/ui/TableScene.h"

#include "core/PromptLayer.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace zjhui {
namespace {

using testsupport::GameServerStandIn;
using wrzjh::TableScene;

class TableList : public Table {
protected:
    // The room has `tables` tables and a minimum score of 100; the login finishes unseated.
    TableScene* enterRoom(std::uint16_t tables)
    {
        user->setEnterGameType(ENTER_GAME_TABLE_LIST);
        data->m_cbSelfStatus = USER_STATUS_IDLE;
        EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_CONFIG_SERVER, GameServerStandIn::config(tables, 0, 100))), 1);
        EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_LOGIN_FINISH)), 1);
        testsupport::runFrames(2, 0.0f);
        return zjh->m_pTableScene;
    }

    void sit(std::uint32_t userID, std::uint16_t table, std::uint16_t chair, std::uint8_t status = USER_STATUS_SEATED)
    {
        EXPECT_EQ(feedOne(TableScript::userStatus(userID, table, chair, status)), 1);
    }

    void lock(std::uint16_t table)
    {
        RoomTableStatusOneRecord record{};
        record.wTableID = table;
        record.TableStatus.cbTableLock = 1;
        EXPECT_EQ(feedOne(GameServerStandIn::reply(ROOM_TABLE_STATUS_ONE, record)), 1);
    }

    static engine::Node* enterOf(TableScene* list, int table)
    {
        return list->getList()->getChildByTag(TableScene::kEnterTag + 3 * table);
    }
    static std::string countOf(TableScene* list, int table)
    {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(list->getList()->getChildByTag(TableScene::kPlayersTag + 3 * table));
        return label != nullptr ? label->getString() : "";
    }

    // Table and chair of the one sit-down request among the frames, and its password.
    struct SitDown {
        unsigned table = 0xFFFF;
        unsigned chair = 0xFFFF;
        std::string password;
    };
    static std::vector<SitDown> sitDowns(const std::vector<PeerFrame>& sent)
    {
        std::vector<SitDown> out;
        for (const PeerFrame& f : sent) {
            if (f.mainId != ROOM_SIT_DOWN.mainId || f.subId != ROOM_SIT_DOWN.subId) {
                continue;
            }
            SitDown s{static_cast<unsigned>(testsupport::readLE(f.payload, 0, 2)), static_cast<unsigned>(testsupport::readLE(f.payload, 2, 2)), {}};
            for (std::size_t at = 4; at + 1 < f.payload.size() && f.payload[at] != 0; at += 2) {
                s.password.push_back(static_cast<char>(f.payload[at]));
            }
            out.push_back(s);
        }
        return out;
    }
    std::string prompt() const { return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : ""; }
};

TEST_F(TableList, AnOrdinaryRoomListsItsTablesAndALockedOneAsksForItsPassword)
{
    TableScene* list = enterRoom(4);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(TableScene::contentHeight(4), 362);
    // Rows of 60 from the top of the list down.
    const float top = list->getList()->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(enterOf(list, 0)->getPositionY(), top - 60 + 20);
    EXPECT_FLOAT_EQ(enterOf(list, 3)->getPositionY(), top - 240 + 20);

    // Table 0 fills up, table 2 has two players, table 1 gets a password.
    // Users entering the room seated, and users sitting down later.
    const std::uint32_t five[] = {1002, 1003, 1004, 1005, 1006};
    for (std::uint16_t chair = 0; chair < 3; ++chair) {
        EXPECT_EQ(feedOne(TableScript::userEnter({five[chair], chair, "客人", 1, 500, 3}, 0, USER_STATUS_PLAYING)), 1);
    }
    sit(five[3], 0, 3);
    sit(five[4], 0, 4, USER_STATUS_PLAYING);
    sit(1007, 2, 0);
    sit(1008, 2, 1, USER_STATUS_READY);
    sit(1007, 3, 3) /* already listed: stays where he is */;
    lock(1);
    EXPECT_EQ(countOf(list, 0), "5");
    EXPECT_EQ(countOf(list, 2), "2");
    EXPECT_EQ(countOf(list, 3), "0");
    EXPECT_TRUE(list->getList()->getChildByTag(TableScene::kLockTag + 3)->isVisible());
    EXPECT_FALSE(list->getList()->getChildByTag(TableScene::kLockTag)->isVisible());
    EXPECT_FALSE(list->getList()->getChildByTag(TableScene::kLockTag + 3)->getBoundingBox().intersectsRect(
        list->getList()->getChildByTag(TableScene::kPlayersTag + 3)->getBoundingBox()))
        << "the lock mark leaves the sitters' count readable";
    ASSERT_FALSE(testsupport::shootScreen("wrzjh-tablelist.png").empty());

    // The full table refuses; a free one takes the first free chair at once.
    auto sent = tapped(enterOf(list, 0));
    EXPECT_TRUE(sitDowns(sent).empty());
    EXPECT_EQ(prompt(), "本桌人数已满");
    sent = tapped(enterOf(list, 2));
    ASSERT_EQ(sitDowns(sent).size(), 1u);
    EXPECT_EQ(sitDowns(sent)[0].table, 2u);
    EXPECT_EQ(sitDowns(sent)[0].chair, 2u);

    // The locked table: the password dialog in its enter mode, and the sit-down with the password.
    EXPECT_TRUE(sitDowns(tapped(enterOf(list, 1))).empty());
    table::PasswordEntry* password = list->getPassword();
    ASSERT_TRUE(password->isVisible());
    EXPECT_TRUE(password->getBackground()->getChildByTag(table::PasswordEntry::kEnterTag)->isVisible());
    EXPECT_FALSE(password->getBackground()->getChildByTag(table::PasswordEntry::kNewTag)->isVisible());
    password->getEditBox()->setText("123456");
    sent = tapped(password->getBackground()->getChildByTag(table::PasswordEntry::kEnterTag));
    ASSERT_EQ(sitDowns(sent).size(), 1u);
    EXPECT_EQ(sitDowns(sent)[0].table, 1u);
    EXPECT_EQ(sitDowns(sent)[0].chair, 0u);
    EXPECT_EQ(sitDowns(sent)[0].password, "123456");
    EXPECT_FALSE(password->isVisible());

    // Quick enter passes the full and the locked table; a new table is the first empty unlocked one.
    sent = tapped(list->getRoot()->getChildByTag(TableScene::kQuickTag));
    ASSERT_EQ(sitDowns(sent).size(), 1u);
    EXPECT_EQ(sitDowns(sent)[0].table, 2u);
    tapped(list->getRoot()->getChildByTag(TableScene::kNewTableTag));
    EXPECT_TRUE(password->getBackground()->getChildByTag(table::PasswordEntry::kNewTag)->isVisible());
    password->getEditBox()->setText("88");
    sent = tapped(password->getBackground()->getChildByTag(table::PasswordEntry::kNewTag));
    ASSERT_EQ(sitDowns(sent).size(), 1u);
    EXPECT_EQ(sitDowns(sent)[0].table, 3u);
    EXPECT_EQ(sitDowns(sent)[0].password, "88");

    // Players leaving free their chairs; a look-on status frees one too.
    sit(1002, 0xFFFF, 0xFFFF, USER_STATUS_IDLE);
    sit(1006, 0, 4, USER_STATUS_WATCHING);
    EXPECT_EQ(countOf(list, 0), "3");

    // Back leaves the room: no stand-up, the link closes, the list goes.
    list->retain();
    testsupport::tapWidget(list->getRoot()->getChildByTag(TableScene::kBackTag));
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(zjh->m_pTableScene, nullptr);
    EXPECT_TRUE(server.requests(ROOM_STAND_UP).empty());
    EXPECT_FALSE(net->m_bConnected[1].load());
    list->release();
}

TEST_F(TableList, OnlyTheFirstSixtyTablesAnswerTheirEnterButtons)
{
    TableScene* list = enterRoom(70);
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->getList()->getInnerContainerSize().height, 4200) << "the list scrolls";
    auto sent = sentBy([&] {
        list->onTouch(TableScene::kEnterTag + 3 * 59);
        list->onTouch(TableScene::kEnterTag + 3 * 60);
    });
    ASSERT_EQ(sitDowns(sent).size(), 1u);
    EXPECT_EQ(sitDowns(sent)[0].table, 59u);
    // A status for a table the room does not have changes nothing.
    sit(1002, 500, 0);
    lock(500);
    EXPECT_FALSE(list->model().isSeated(1002));
}

} // namespace
} // namespace zjhui
