// The room session's rules for a room that differs from the common one: the same messages fed to
// a session with the common rules and to one that passes on raw records, keeps every user, keeps
// the own table rules and drops a stranger's voice, so that each rule shows where it bites and
// that the common room is left as it was. A small game records what it is asked.

#include "table/RoomSession.h"

#include "core/UserInfo.h"

#include "support/GameServerStandIn.h"
#include "support/LogCapture.h"

#include "engine/scene/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using testsupport::GameServerStandIn;

namespace {

// Sends messages through feed() into a table::RoomSession backed by a small Game, then checks the
// session's answer against what changed in the game, in UserInfo and among the posted
// notifications. The first three tests run their messages under kCommon and then kOpen; the last
// two use kCommon alone and steer the game's own answers through refuseAmounts, finalRecord and
// table. UserInfo and the notification centre are shared between tests, so the fixture sets the
// player's identity before a test and clears its observers after it.
constexpr std::uint32_t kSelf = 1000;
// Also the one user whose final record Game::finalRecord refuses.
constexpr std::uint32_t kStranger = 3000;
constexpr std::uint16_t kOwnTable = 5;

class Player final : public table::RoomPlayerRecord {};

class Game final : public table::RoomGame {
public:
    std::map<std::uint32_t, table::RoomPlayerPtr> players;
    std::vector<std::string> calls;
    bool table = true;
    // Switches both amount rules at once. While it is false they accept everything; when true they
    // refuse below zero, so 0 still passes and -1 does not.
    bool refuseAmounts = false;

    table::RoomPlayerPtr findPlayer(std::uint32_t userID) const override
    {
        const auto it = players.find(userID);
        return it != players.end() ? it->second : nullptr;
    }
    table::RoomPlayerPtr playerAtChair(std::uint16_t) const override { return nullptr; }
    table::RoomPlayerPtr makePlayer() const override { return std::make_shared<Player>(); }
    void keepPlayer(std::uint32_t userID, table::RoomPlayerPtr record) override { players.try_emplace(userID, record); }
    void dropPlayer(std::uint32_t userID) override { players.erase(userID); }
    void dropAllPlayers() override { players.clear(); }
    std::uint32_t serverRule() const override { return 0; }
    void setRoomConfig(std::uint32_t, std::uint16_t) override {}
    std::uint8_t ownStatus() const override { return USER_STATUS_NONE; }
    void setOwnStatus(std::uint8_t) override {}
    void setGameStatus(std::uint8_t) override {}
    bool isGameEnd() const override { return false; }
    void setGameEnd(bool) override {}
    bool isReplaying() const override { return false; }
    void resetState() override {}
    bool hasTable() const override { return table; }
    bool hasTableList() const override { return false; }
    void reenterTable(bool) override {}
    void openTableList() override {}
    void sendGameRule() override {}
    int gameScene(const void*, std::uint16_t) override { return 1; }
    int gameMessage(int, const void*, std::uint16_t) override { return 1; }

    bool acceptsUser(const RoomUserHeadRecord& head) const override { return !refuseAmounts || head.lScore >= 0; }
    bool acceptsNewScore(std::int64_t score) const override { return !refuseAmounts || score >= 0; }
    void roomConfigured(const RoomConfigRecord& config) override
    {
        calls.push_back("configured " + std::to_string(config.lMinTableScore));
    }
    void finalRecordTaken(const RoomNewTableOffRecord& record) override
    {
        calls.push_back("final " + std::to_string(record.dwUserID));
    }
    int finalRecord(const RoomNewTableOffRecord& record) override { return record.dwUserID == kStranger ? 0 : 1; }
};

// The rules that kOpen turns on are left out here and keep their defaults, so this set serves as
// the baseline.
constexpr table::RoomSessionRules kCommon{
    .tag = "test::Rules",
    .className = "RulesController",
    .chairCount = 4,
    .phraseCount = 12,
    .expressionCount = 18,
    .promptLoginFailure = false,
    .cellConfig = false,
    .tables = {"test::Rules", true, table::RoomNotice::Prompt},
    .scores = {"test::Rules", true},
    .vote = {"test::Rules", "handleDismissRespond", false, false},
};

// The lambda is called on the spot, which allows a constant to be built by copying kCommon and
// changing members. Whatever is edited in kCommon therefore carries over, and the pair keeps
// differing only in the flags set here.
constexpr table::RoomSessionRules kOpen = [] {
    table::RoomSessionRules rules = kCommon;
    rules.postsRawRecords = true;
    rules.autoSeatAnywhere = true;
    rules.keepsEveryUser = true;
    rules.tableInfoKeepsOwnRules = true;
    rules.dropsStrangerVoice = true;
    return rules;
}();

class RoomSessionRulesTest : public ::testing::Test {
protected:
    UserInfo* self = UserInfo::instance();

    void SetUp() override
    {
        self->m_dwUserID = kSelf;
        self->m_wTableID = kOwnTable;
        self->setSeatId(0);
    }
    void TearDown() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    // The length is narrowed to 16 bits, so the bytes must stay under 65536. In these tests 1
    // means the message was handled and 0 that it was refused.
    static int feed(table::RoomSession& session, RoomCommand command, const std::vector<std::uint8_t>& bytes)
    {
        return session.handleMessage(command.mainId, command.subId, bytes.data(),
                                     static_cast<std::uint16_t>(bytes.size()));
    }
};

TEST_F(RoomSessionRulesTest, ARawRecordRoomPostsTheRecordWhereTheCommonRoomPostsItsText)
{
    // Holds the bytes for the whole test, so the address the session was given can still be
    // compared with the address it posted.
    struct Case {
        const char* notice;
        RoomCommand command;
        std::vector<std::uint8_t> bytes;
        // What the common room posts: the text, or nothing at all.
        const char* commonText;
    };
    const std::vector<Case> cases = {
        {"GAME_LOGON_FAILURE", ROOM_LOGIN_FAILURE,
         GameServerStandIn::bytesOf(GameServerStandIn::loginFailure(3, "满")), "满"},
        {"GAME_REQUEST_FAILURE", ROOM_USER_REQ_FAILURE,
         GameServerStandIn::bytesOf(GameServerStandIn::requestFailure(2, "忙")), "忙"},
        {"GAME_USER_ENTER", ROOM_USER_ENTER,
         GameServerStandIn::userEnter(GameServerStandIn::head(kSelf, kOwnTable, 1, USER_STATUS_SEATED), "me"), nullptr},
    };
    for (const Case& c : cases) {
        for (const bool open : {false, true}) {
            Game game;
            table::RoomSession session(open ? kOpen : kCommon, game);
            // A posted text lives only as long as the post.
            std::vector<const void*> posted;
            std::string text;
            engine::NotificationCenter::getInstance()->addObserver(this,
                                                                   [&](void* object) {
                                                                       posted.push_back(object);
                                                                       // Only the common room posts text; in the open room
                                                                       // the pointer leads to a binary record, which must
                                                                       // not be read as a string.
                                                                       if (!open && object != nullptr) {
                                                                           text = static_cast<const char*>(object);
                                                                       }
                                                                   },
                                                                   c.notice);
            EXPECT_EQ(feed(session, c.command, c.bytes), 1) << c.notice;
            // The callback refers to variables of this pass, so it has to be gone before they are.
            // It is removed ahead of the ASSERTs because a failing one returns from the test at
            // once.
            engine::NotificationCenter::getInstance()->removeAllObservers(this);
            if (open) {
                ASSERT_EQ(posted.size(), 1u) << c.notice;
                // Equal addresses show that the caller's own buffer is handed on, not a copy, so
                // an observer may use the record only while that buffer lives.
                EXPECT_EQ(posted[0], c.bytes.data()) << c.notice << ": the raw record itself";
            } else if (c.commonText != nullptr) {
                ASSERT_EQ(posted.size(), 1u) << c.notice;
                EXPECT_EQ(text, c.commonText) << c.notice;
            } else {
                EXPECT_TRUE(posted.empty()) << c.notice;
            }
        }
    }
}

TEST_F(RoomSessionRulesTest, AnOpenRoomKeepsAStrangerOffTheTablesAndDropsHisVoice)
{
    RoomSoundRecord piece{};
    // A sender who never enters, unlike kStranger, whom the open room already knows by the time
    // the piece arrives.
    piece.dwSendUserID = 4000;
    piece.nFileLen = 3;
    piece.dwPart = ROOM_SOUND_PART_ONLY;
    std::memcpy(piece.cbData, "abc", 3);
    for (const bool open : {false, true}) {
        Game game;
        table::RoomSession session(open ? kOpen : kCommon, game);
        // The user has neither table nor chair. Both rooms answer 1, so only the registry checked
        // below tells whether he was kept.
        ASSERT_EQ(feed(session, ROOM_USER_ENTER,
                       GameServerStandIn::userEnter(GameServerStandIn::head(kStranger, INVALID_TABLE, INVALID_CHAIR,
                                                                            USER_STATUS_IDLE),
                                                    "x")),
                  1);
        EXPECT_EQ(game.players.count(kStranger), open ? 1u : 0u) << open;
        // The common room plays an unknown sender's piece at chair 0.
        EXPECT_EQ(feed(session, ROOM_CHAT_OF_SOUND, GameServerStandIn::bytesOf(piece)), open ? 0 : 1) << open;
    }
}

TEST_F(RoomSessionRulesTest, TheTableInformationLeavesTheOwnRulesOnlyWhereTheRoomSaysSo)
{
    RoomNewTableInfoRecord info{};
    info.dwTableNumber = 123456;
    info.wGameCount = 8;
    info.wPlayType = 7;
    info.cbZhuangXian = 1;
    info.cbFangKaBoss = 1;
    for (const bool open : {false, true}) {
        // The own rules are reset on each pass because UserInfo remembers the last one: the common
        // pass leaves the play type at 7, and without the reset the open pass would find 7 where
        // it expects 2.
        self->setGamePlayType(2);
        self->setZhuangXian(0);
        self->setFangKaBoss(false);
        Game game;
        table::RoomSession session(open ? kOpen : kCommon, game);
        ASSERT_EQ(feed(session, {ROOM_MAIN_USER, 366}, GameServerStandIn::bytesOf(info)), 1);
        // The table number and the game count are taken in both rooms; only the rules checked
        // after them are held back.
        EXPECT_EQ(self->getNewTableId(), 123456u) << open;
        EXPECT_EQ(self->getGameCount(), 8u) << open;
        EXPECT_EQ(self->getGamePlayType(), open ? 2u : 7u) << open;
        EXPECT_EQ(self->getZhuangXian(), open ? 0 : 1) << open;
        EXPECT_EQ(self->getFangKaBoss(), !open) << open;
    }
}

TEST_F(RoomSessionRulesTest, TheGamesAmountRulesRefuseBeforeAnythingChanges)
{
    // One game and one session serve both cases. That works because a refused message must leave
    // the registry empty, which is checked after each.
    Game game;
    game.refuseAmounts = true;
    table::RoomSession session(kCommon, game);
    RoomUserHeadRecord head = GameServerStandIn::head(2000, kOwnTable, 1, USER_STATUS_SEATED);
    head.lScore = -1;
    RoomUpdateScoreRecord score{};
    score.dwUserID = 2000;
    // The record's other amounts stay zero, which the game would accept, so the refusal has to
    // come from this field.
    score.lFriendScore = -5;
    struct Case {
        RoomCommand command;
        std::vector<std::uint8_t> bytes;
        const char* line;
    };
    const std::vector<Case> cases = {
        {ROOM_USER_ENTER, GameServerStandIn::userEnter(head, "x"), "ERROR !!! handleUserEnter "},
        {ROOM_UPDATE_SCORE, GameServerStandIn::bytesOf(score), "handleUpdateScore score ERROR !!!"},
    };
    for (const Case& c : cases) {
        // A new capture per case, so the line logged by the first cannot satisfy the second.
        testsupport::LogCapture log;
        EXPECT_EQ(feed(session, c.command, c.bytes), 0) << c.line;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
        EXPECT_TRUE(game.players.empty()) << c.line;
    }
}

TEST_F(RoomSessionRulesTest, TheWholeConfigurationAndEveryTakenFinalRecordReachTheGame)
{
    Game game;
    table::RoomSession session(kCommon, game);
    ASSERT_EQ(feed(session, ROOM_CONFIG_SERVER, GameServerStandIn::bytesOf(GameServerStandIn::config(10, 0, 500))), 1);
    RoomNewTableOffRecord off{};
    off.dwUserID = kSelf;
    ASSERT_EQ(feed(session, ROOM_NEW_TABLE_OFF, GameServerStandIn::bytesOf(off)), 1);
    // A record the shown table refuses is not taken.
    off.dwUserID = kStranger;
    EXPECT_EQ(feed(session, ROOM_NEW_TABLE_OFF, GameServerStandIn::bytesOf(off)), 0);
    // Without a table nothing refuses it.
    game.table = false;
    EXPECT_EQ(feed(session, ROOM_NEW_TABLE_OFF, GameServerStandIn::bytesOf(off)), 1);
    // The list holds a single "final 3000", from the last feed, so the refused record before it
    // never reached finalRecordTaken.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"configured 500", "final 1000", "final 3000"}));
}

} // namespace
