// The kit's room session with a small game behind it that records what it is asked: which
// message reaches which of the game's hooks, that a refused message changes nothing, how user
// records and statuses move players between seats, and what each way out of a room does.

#include "table/RoomSession.h"

#include "core/MainController.h"
#include "core/UserInfo.h"

#include "support/GameServerStandIn.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testsupport::GameServerStandIn;

namespace {

// Feeds a room session raw message bytes and compares what a recording game writes down with the
// exact lines expected. The fixture builds session and game afresh for each test, while the own
// user's table and chair live in the UserInfo singleton, which game, session and tests share. A
// test sets up a seat, sends a message through `feed` or calls a way out, then checks the return
// value, the hook lines in order, the player registry and UserInfo. Hooks that only store a value
// leave no line, so those results are checked through the fields.
constexpr std::uint32_t kSelf = 1000;
constexpr std::uint32_t kOther = 2000;
// Tables 7, 8 and 9 appear in the tests as foreign ones, so this number has to stay different from
// them.
constexpr std::uint16_t kOwnTable = 5;

// Adds nothing to the base record. The tests read and write the inherited fields, above all
// `m_userHead`, and the session gets objects of this type through `makePlayer`.
class FakePlayer final : public table::RoomPlayerRecord {};

// A four-chair game whose hooks write one line each into `calls`.
class FakeGame final : public table::RoomGame {
public:
    // Compared as a whole vector, so an extra hook call, a missing one or a changed order fails a
    // test. Tests with several steps clear it between them, unless one comparison is meant to
    // cover more than one step.
    std::vector<std::string> calls;
    // The player registry, keyed by user ID. The session works on it through the hooks below,
    // while tests also write to it directly to set up a seat.
    std::map<std::uint32_t, table::RoomPlayerPtr> players;
    // Answers both `hasTable` and `closeTable`. No hook resets it, so it stays as the test set it
    // even after the session has closed or dropped the table.
    bool table = false;
    bool list = false;
    bool gameEnd = false;
    // The one (main, sub) the game handles itself, answering 7.
    std::pair<int, int> own{-1, -1};
    // Set by the tests alone: `setRoomConfig` writes its line but does not store the rule here, so
    // a configuration message does not change what `serverRule` answers.
    std::uint32_t rule = 0;
    // Changed by `setOwnStatus` without a line in `calls`, so a test that cares about the own
    // status has to read this field.
    std::uint8_t status = 0;

    void note(std::string line) { calls.push_back(std::move(line)); }

    table::RoomPlayerPtr findPlayer(std::uint32_t userID) const override
    {
        const auto it = players.find(userID);
        return it != players.end() ? it->second : nullptr;
    }
    // A chair number is only unique within a table, so the record must also be at the table
    // UserInfo names at this moment. With the own table at 5, a player on chair 1 of table 9 is
    // not found, and once the own user moves, the same call searches the new table.
    table::RoomPlayerPtr playerAtChair(std::uint16_t chair) const override
    {
        for (const auto& [id, p] : players) {
            if (p->m_userHead.wChairID == chair && p->m_userHead.wTableID == UserInfo::instance()->m_wTableID) {
                return p;
            }
        }
        return nullptr;
    }
    table::RoomPlayerPtr makePlayer() const override { return std::make_shared<FakePlayer>(); }
    // `try_emplace` leaves a record already stored under this ID in place, so pointers a test
    // holds to it stay current. `seatDirectly` does the opposite and replaces the record.
    void keepPlayer(std::uint32_t userID, table::RoomPlayerPtr record) override { players.try_emplace(userID, record); }
    void dropPlayer(std::uint32_t userID) override { players.erase(userID); }
    void dropAllPlayers() override { players.clear(); }

    // Claims exactly the pair in `own`. The default of -1 and -1 matches no message the tests
    // send, so a game that sets nothing leaves every message to the session, with `result`
    // untouched.
    bool takesItself(int mainId, int subId, const void*, std::uint16_t, int& result) override
    {
        if (std::pair{mainId, subId} != own) {
            return false;
        }
        note("own");
        // A value other than the 0 and 1 the session's answers have in these tests, so a 7 coming
        // back from `handleMessage` can only stem from here.
        result = 7;
        return true;
    }

    std::uint32_t serverRule() const override { return rule; }
    void setRoomConfig(std::uint32_t serverRule, std::uint16_t tables) override
    {
        note("config " + std::to_string(serverRule) + " " + std::to_string(tables));
    }
    void setCellScore(std::uint32_t cell) override { note("cell " + std::to_string(cell)); }
    std::uint8_t ownStatus() const override { return status; }
    void setOwnStatus(std::uint8_t s) override { status = s; }
    void setGameStatus(std::uint8_t s) override { note("gameStatus " + std::to_string(s)); }
    bool isGameEnd() const override { return gameEnd; }
    void setGameEnd(bool end) override { gameEnd = end; }
    bool isReplaying() const override { return false; }
    void resetState() override { note("reset"); }

    bool hasTable() const override { return table; }
    bool hasTableList() const override { return list; }
    // The flag becomes part of the line, which lets a test tell one call that also sends the rule
    // ("reenter+rule") from a plain re-entry followed by a separate `sendGameRule` ("reenter",
    // "rule").
    void reenterTable(bool sendRule) override { note(sendRule ? "reenter+rule" : "reenter"); }
    void openTableList() override { note("openList"); }
    void sendGameRule() override { note("rule"); }
    // Records the length instead of the content, which shows that the byte count passed to
    // `handleMessage` arrives here unchanged: four bytes give "scene 4".
    int gameScene(const void*, std::uint16_t length) override
    {
        note("scene " + std::to_string(length));
        return 1;
    }
    int gameMessage(int subId, const void*, std::uint16_t) override
    {
        note("game " + std::to_string(subId));
        return 1;
    }

    void listUserEntered(const RoomUserHeadRecord& head, const std::string& nick) override
    {
        note("listEnter " + std::to_string(head.dwUserID) + " " + nick);
    }
    void seatEntered(const table::RoomPlayerPtr& p) override { note("seatEntered " + std::to_string(p->m_userHead.dwUserID)); }
    void ownEntered(const RoomUserHeadRecord&) override { note("ownEntered"); }
    void ownLeftTable(const table::RoomPlayerPtr&) override { note("ownLeftTable"); }
    void playerOut(const table::RoomPlayerPtr& p) override { note("out " + std::to_string(p->m_userHead.dwUserID)); }
    void ownSat(const table::RoomPlayerPtr&, const CMD_GR_UserStatus& s, std::uint16_t oldTable) override
    {
        note("ownSat " + std::to_string(oldTable) + "->" + std::to_string(s.wTableID));
    }
    void otherStatus(std::uint16_t chair, std::uint8_t s) override
    {
        note("otherStatus " + std::to_string(chair) + " " + std::to_string(s));
    }
    void seatRefreshed(const table::RoomPlayerPtr& p, const CMD_GR_UserStatus&) override
    {
        note("refresh " + std::to_string(p->m_userHead.dwUserID));
    }
    void waitDistribute() override { note("wait"); }
    void tableStatus(std::uint16_t t, bool playing, bool locked) override
    {
        // The two flags stand together without a space, as 1 or 0: table 3 playing and not locked
        // would read "tableStatus 3 10".
        note("tableStatus " + std::to_string(t) + " " + std::to_string(playing) + std::to_string(locked));
    }
    void dismissAsked(std::uint32_t applicant) override { note("dismissAsked " + std::to_string(applicant)); }
    void chatWord(std::uint16_t chair, const std::string& text) override
    {
        note("word " + std::to_string(chair) + " " + text);
    }
    void chatPhrase(int voice, std::uint16_t chair, int phrase) override
    {
        note("phrase " + std::to_string(voice) + " " + std::to_string(chair) + " " + std::to_string(phrase));
    }
    void expression(std::uint16_t chair, int index) override
    {
        note("expression " + std::to_string(chair) + " " + std::to_string(index));
    }

    bool closeTable() override
    {
        note("closeTable");
        return table;
    }
    void dropTable() override { note("dropTable"); }
    // Answers false whatever `list` holds, unlike `closeTable`, whose answer follows the `table`
    // field.
    bool dropTableList() override
    {
        note("dropList");
        return false;
    }
    void standUpOnList() override { note("standUp"); }
    void hallLayout() override { note("hallLayout"); }
    void stopMusic() override { note("stopMusic"); }
    void hideLoading() override { note("hideLoading"); }
    void leavingRoom() override { note("leavingRoom"); }
};

// The refusal test sits right on the three numbers: chair 4, phrase 12 and expression 18 are each
// turned away. Changing a limit here means changing the matching case and its log line there.
constexpr table::RoomSessionRules kRules{
    "test::Room", "FakeController", 4, 12, 18, true, true,
    {"test::Room", true, table::RoomNotice::Prompt},
    {"test::Room", true},
    {"test::Room", "handleDismissRespond", false, false},
};

class RoomSessionTest : public ::testing::Test {
protected:
    // Declared before `session`, because members are built in the order of declaration and the
    // session is handed this object in its constructor. Destruction runs the other way round, so
    // the game also outlives the session.
    FakeGame game;
    table::RoomSession session{kRules, game};
    // Points at the process-wide singleton and owns nothing. What one test writes there is still
    // present when the next one starts.
    UserInfo* self = UserInfo::instance();

    void SetUp() override
    {
        // Puts identity, table and chair back to a known start, with the own user sitting nowhere.
        // Other UserInfo fields, such as the last table and chair, are not reset, so a test should
        // check them only after a step that sets them.
        self->m_dwUserID = kSelf;
        self->m_wTableID = INVALID_TABLE;
        self->setSeatId(INVALID_CHAIR);
    }

    int feed(RoomCommand command, const std::vector<std::uint8_t>& bytes)
    {
        // The length is narrowed to 16 bits, so a test message must stay below 65536 bytes. An
        // empty vector goes in as length 0, and its data pointer may then be null.
        return session.handleMessage(command.mainId, command.subId, bytes.data(),
                                     static_cast<std::uint16_t>(bytes.size()));
    }
    int enter(std::uint32_t userID, std::uint16_t tableID, std::uint16_t chair, std::uint8_t status)
    {
        // Each user enters under the same name, "nick", which is the text a test finds in
        // `m_strNickName` afterwards.
        return feed(ROOM_USER_ENTER, GameServerStandIn::userEnter(GameServerStandIn::head(userID, tableID, chair, status), "nick"));
    }
    int status(std::uint32_t userID, std::uint16_t tableID, std::uint16_t chair, std::uint8_t userStatus)
    {
        return feed(ROOM_USER_STATUS, GameServerStandIn::bytesOf(GameServerStandIn::status(userID, tableID, chair, userStatus)));
    }
    // Puts a record in the registry without going through the session.
    table::RoomPlayerPtr seatDirectly(std::uint32_t userID, std::uint16_t tableID, std::uint16_t chair)
    {
        auto p = std::make_shared<FakePlayer>();
        p->m_userHead.dwUserID = userID;
        p->m_userHead.wTableID = tableID;
        p->m_userHead.wChairID = chair;
        // Assignment replaces an earlier record of the same user, so a test can seat someone again
        // without clearing the registry. The status field of the new record is not set here.
        game.players[userID] = p;
        return p;
    }
    // Own user seated at the own table, its table shown.
    void sitAtOwnTable(std::uint16_t chair)
    {
        // The seat is written in two places, UserInfo and the registry record, and both must
        // agree: `playerAtChair` compares the record's table with the one in UserInfo.
        self->m_wTableID = kOwnTable;
        self->setSeatId(chair);
        seatDirectly(kSelf, kOwnTable, chair);
        game.table = true;
    }
};

TEST_F(RoomSessionTest, EachMainAndSubReachesItsHookAndOnlyIt)
{
    RoomGameStatusRecord gameStatus{};
    gameStatus.cbGameStatus = 100;
    // The hook receives these two values in the opposite order, rule first and tables second, and
    // in decimal: 60 tables with rule 0x40 become "config 64 60".
    RoomConfigRecord config = GameServerStandIn::config(60, 0x40);
    RoomConfigCellRecord cell{};
    cell.dwCellScore = 25;
    struct Case {
        RoomCommand command;
        std::vector<std::uint8_t> bytes;
        std::vector<std::string> calls;
    };
    // An empty list of calls still demands the answer 1. Message numbers the session does not
    // know, such as main 42 or sub 999 of the user group, count as taken and must not reach a
    // hook.
    const std::vector<Case> cases = {
        {{ROOM_MAIN_GAME, 7}, {1, 2, 3}, {"game 7"}},
        {ROOM_GAME_SCENE, {1, 2, 3, 4}, {"scene 4"}},
        {ROOM_GAME_STATUS, GameServerStandIn::bytesOf(gameStatus), {"gameStatus 100"}},
        {{ROOM_MAIN_CONFIG, 101}, GameServerStandIn::bytesOf(config), {"config 64 60"}},
        {{ROOM_MAIN_CONFIG, 106}, GameServerStandIn::bytesOf(cell), {"cell 25"}},
        {{ROOM_MAIN_USER, 12}, {}, {"wait"}},
        {{ROOM_MAIN_USER, 364}, GameServerStandIn::bytesOf(GameServerStandIn::value(9)), {"dismissAsked 9"}},
        // Taken and only logged.
        {{0, 1}, {}, {}},
        {{ROOM_MAIN_LOGIN, 100}, {}, {}},
        {{ROOM_MAIN_IGNORED, 1}, {}, {}},
        {{MDM_GR_MANAGE, 1}, {}, {}},
        {{ROOM_MAIN_USER, 5}, {}, {}},
        {{ROOM_MAIN_USER, 999}, {}, {}},
        {{ROOM_MAIN_FRAME, 1}, {}, {}},
        {{ROOM_MAIN_FRAME, 77}, {}, {}},
        {{42, 1}, {}, {}},
        // The table states go nowhere without a list.
        {{MDM_GR_STATUS, 100}, std::vector<std::uint8_t>(8, 0), {}},
    };
    // The cases share one session and one game, and only the recorded lines are cleared between
    // them.
    for (const Case& c : cases) {
        game.calls.clear();
        EXPECT_EQ(feed(c.command, c.bytes), 1) << c.command.mainId << "/" << c.command.subId;
        EXPECT_EQ(game.calls, c.calls) << c.command.mainId << "/" << c.command.subId;
    }
}

TEST_F(RoomSessionTest, AGameKeepsItsOwnHandlerAndWithoutACellConfigurationOnlyLogsIt)
{
    // This is the pair `status` sends, as the log line below shows with main=3 and sub=102. The
    // status would otherwise go to the session's own handler, so "own" as the single line proves
    // that the game is asked first.
    game.own = {ROOM_MAIN_USER, 102};
    testsupport::LogCapture log;
    EXPECT_EQ(status(kOther, kOwnTable, 1, USER_STATUS_READY), 7);
    EXPECT_EQ(game.calls, std::vector<std::string>{"own"});
    EXPECT_TRUE(log.contains("handleMessage, main=3, sub=102")) << "the arrival is logged before the game takes it";

    RoomConfigCellRecord cell{};
    cell.dwCellScore = 25;
    const auto bytes = GameServerStandIn::bytesOf(cell);
    // A second game and session are needed because the rules are given at construction. The
    // separate game also keeps its empty `calls` apart from the "own" line already recorded in the
    // fixture's game.
    FakeGame plain;
    table::RoomSessionRules rules = kRules;
    rules.cellConfig = false;
    table::RoomSession noCell{rules, plain};
    EXPECT_EQ(noCell.handleMessage(ROOM_MAIN_CONFIG, 106, bytes.data(), static_cast<std::uint16_t>(bytes.size())), 1);
    EXPECT_TRUE(plain.calls.empty());
    EXPECT_TRUE(log.contains("房间配置 异常处理"));
}

TEST_F(RoomSessionTest, LoginFinishFollowsTheRuleBitsAndTheOwnStatus)
{
    struct Case {
        const char* what;
        std::uint32_t rule;
        std::uint16_t chair;
        std::uint8_t ownStatus;
        std::vector<std::string> calls;
    };
    // With the auto-seat bit the rule travels with the re-entry in one call. Without it, a user
    // who was playing or off line re-enters first and asks for the rule afterwards, and a watcher
    // triggers neither.
    const std::vector<Case> cases = {
        {"auto seat, seated", ROOM_RULE_AUTO_SEAT, 1, USER_STATUS_NONE, {"reenter+rule"}},
        {"reconnection while playing", 0, 1, USER_STATUS_PLAYING, {"reenter", "rule"}},
        {"reconnection while off line", 0, 1, USER_STATUS_OFFLINE, {"reenter", "rule"}},
        {"watching", 0, 1, USER_STATUS_WATCHING, {}},
    };
    for (const Case& c : cases) {
        game.calls.clear();
        // Rule and own status are written straight into the game, since the session reads both
        // back through `serverRule` and `ownStatus` when the login finishes.
        game.rule = c.rule;
        game.status = c.ownStatus;
        self->setSeatId(c.chair);
        EXPECT_EQ(feed(ROOM_LOGIN_FINISH, {}), 1) << c.what;
        EXPECT_EQ(game.calls, c.calls) << c.what;
    }
}

TEST_F(RoomSessionTest, ARefusedMessageLogsItsErrorAndChangesNothing)
{
    // Two seated players give the loop something to lose: after each refusal both records must
    // still exist, with the other player on chair 1 and the own user on chair 0 of table 5.
    seatDirectly(kOther, kOwnTable, 1);
    sitAtOwnTable(0);
    RoomExpressionRecord expression{};
    expression.dwSendUserID = kOther;
    // Equal to the limit in `kRules`, so it is the smallest index refused.
    expression.wIndex = 18;
    RoomChatRecord phrase{};
    phrase.dwSendUserID = kOther;
    // The phrase number travels as text, one UTF-16 character per digit: '1' followed by '2' is
    // read as 12, which meets the phrase limit and is refused.
    phrase.szChatMessage[0] = u'1';
    phrase.szChatMessage[1] = u'2';
    struct Case {
        const char* what;
        RoomCommand command;
        std::vector<std::uint8_t> bytes;
        const char* line;
    };
    // Two kinds of refusal are mixed here. Some messages have the wrong length, and the 40-byte
    // status shows that too long counts as well as too short. Others have the right length but
    // carry a chair, index or phrase out of range, and their log line names the number.
    const std::vector<Case> cases = {
        {"short configuration", {ROOM_MAIN_CONFIG, 101}, std::vector<std::uint8_t>(3, 1), "ERROR !!! handleRoomConfig "},
        {"short cell", {ROOM_MAIN_CONFIG, 106}, std::vector<std::uint8_t>(1, 1), "ERROR !!! handleRoomConfigCell "},
        {"short user enter", ROOM_USER_ENTER, std::vector<std::uint8_t>(10, 1), "ERROR !!! handleUserEnter "},
        {"user enter past the chairs", ROOM_USER_ENTER,
         GameServerStandIn::userEnter(GameServerStandIn::head(kOther, kOwnTable, 4, USER_STATUS_SEATED), "x"),
         "handleUserEnter chair=4 ERROR !!!"},
        {"short user score", ROOM_USER_SCORE, std::vector<std::uint8_t>(5, 1), "ERROR !!! handleUserScore "},
        {"long user status", ROOM_USER_STATUS, std::vector<std::uint8_t>(40, 1), "ERROR !!! handleUserStatus "},
        {"user status past the chairs", ROOM_USER_STATUS,
         GameServerStandIn::bytesOf(GameServerStandIn::status(kOther, kOwnTable, 9, USER_STATUS_READY)),
         "handleUserStatus chair=9 ERROR !!!"},
        {"short table info", {ROOM_MAIN_USER, 366}, std::vector<std::uint8_t>(15, 1), "handleNewTableInfo ERROR !!!"},
        {"expression past the strips", ROOM_USER_EXPRESSION, GameServerStandIn::bytesOf(expression),
         "handleUserExpression index=18 ERROR !!!"},
        {"phrase past the phrases", ROOM_USER_CHAT, GameServerStandIn::bytesOf(phrase), "handleUserChat phrase=12 ERROR !!!"},
    };
    for (const Case& c : cases) {
        game.calls.clear();
        testsupport::LogCapture log;
        EXPECT_EQ(feed(c.command, c.bytes), 0) << c.what;
        EXPECT_TRUE(log.contains(c.line)) << c.what;
        // `front()` is evaluated only when the check fails, which means the vector is not empty,
        // so the message cannot read from an empty one.
        EXPECT_TRUE(game.calls.empty()) << c.what << ": " << game.calls.front();
        // Stops the test on a wrong count. `players[kOther]` below would otherwise insert a null
        // pointer for a missing user and then follow it.
        ASSERT_EQ(game.players.size(), 2u) << c.what;
        EXPECT_EQ(game.players[kOther]->m_userHead.wChairID, 1) << c.what;
        EXPECT_EQ(self->m_wChairID, 0) << c.what;
        EXPECT_EQ(self->m_wTableID, kOwnTable) << c.what;
    }
}

TEST_F(RoomSessionTest, UserEnterKeepsTheSeatedAndTheOwnRecordButNoStrangerOffTheTables)
{
    // The game shows a table and the own user belongs to table 5, so an entry at table 5 concerns
    // the visible seats and one at table 8 does not.
    game.table = true;
    self->m_wTableID = kOwnTable;
    ASSERT_EQ(enter(kOther, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE), 1);
    EXPECT_TRUE(game.players.empty()) << "a stranger off the tables is not kept";

    ASSERT_EQ(enter(kOther, kOwnTable, 2, USER_STATUS_READY), 1);
    ASSERT_TRUE(game.players.count(kOther));
    EXPECT_EQ(game.players[kOther]->m_strNickName, "nick");
    EXPECT_EQ(game.calls, std::vector<std::string>{"seatEntered 2000"});

    game.calls.clear();
    // Same table as the player before, and a free chair; only the status differs. It decides
    // whether `seatEntered` is called, not whether the record is kept.
    ASSERT_EQ(enter(3000, kOwnTable, 3, USER_STATUS_WATCHING), 1);
    EXPECT_TRUE(game.players.count(3000)) << "a watcher's record is kept";
    EXPECT_TRUE(game.calls.empty()) << "but he is not shown at a seat";

    // The own entry has to reach UserInfo as well as the game's own status. Because table 8 is not
    // the shown one, `seatEntered` must stay out of the recorded lines.
    ASSERT_EQ(enter(kSelf, 8, 1, USER_STATUS_SEATED), 1);
    EXPECT_EQ(game.calls, std::vector<std::string>{"ownEntered"}) << "table 8 is not the one shown";
    EXPECT_EQ(self->m_wTableID, 8);
    EXPECT_EQ(self->m_wChairID, 1);
    EXPECT_EQ(game.status, USER_STATUS_SEATED);
}

TEST_F(RoomSessionTest, AStatusMovesTheRecordToItsNewChairAndAStandUpDropsIt)
{
    sitAtOwnTable(0);
    // Holding the pointer across the messages shows that the session changes the existing record
    // in place: the new chair and status are read through this same object.
    const table::RoomPlayerPtr other = seatDirectly(kOther, kOwnTable, 1);

    ASSERT_EQ(status(kOther, kOwnTable, 3, USER_STATUS_READY), 1);
    EXPECT_EQ(other->m_userHead.wChairID, 3);
    EXPECT_EQ(other->m_userHead.cbUserStatus, USER_STATUS_READY);
    EXPECT_EQ(game.playerAtChair(3), other);
    // The first number is the new chair, not the old chair 1, and the second is the numeric value
    // of the ready status. The seat's status is reported before its refresh.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"otherStatus 3 3", "refresh 2000"}));

    game.calls.clear();
    game.gameEnd = true;
    ASSERT_EQ(status(kOther, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE), 1);
    EXPECT_TRUE(game.players.count(kOther)) << "after the last game the final view still shows him";

    // `calls` is deliberately left uncleared. The single "out 2000" below then also proves that
    // the stand-up after the last game called no recording hook.
    game.gameEnd = false;
    ASSERT_EQ(status(kOther, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE), 1);
    EXPECT_FALSE(game.players.count(kOther));
    EXPECT_EQ(game.calls, std::vector<std::string>{"out 2000"});

    game.calls.clear();
    game.gameEnd = true;
    ASSERT_EQ(status(kSelf, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE), 1);
    EXPECT_TRUE(game.calls.empty()) << "after the last game the own stand-up leaves the final view up";
    EXPECT_TRUE(game.players.count(kSelf));

    // Seats the own user again, so that the next step does not depend on what the stand-up above
    // left in UserInfo. Last table 5 and last chair 0 are then known to come from this seat.
    self->m_wTableID = kOwnTable;
    self->setSeatId(0);
    seatDirectly(kSelf, kOwnTable, 0);
    game.gameEnd = false;
    ASSERT_EQ(status(kSelf, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE), 1);
    EXPECT_EQ(game.calls, std::vector<std::string>{"ownLeftTable"});
    EXPECT_FALSE(game.players.count(kSelf));
    // The seat being left is remembered before the current one is cleared; in the opposite order
    // these fields would hold the invalid values.
    EXPECT_EQ(self->m_wLastTableID, kOwnTable);
    EXPECT_EQ(self->m_wLastChairID, 0);
    EXPECT_EQ(self->m_wTableID, INVALID_TABLE);
}

TEST_F(RoomSessionTest, TheOwnSitDownAtAnotherTableNamesTheTableItCameFrom)
{
    sitAtOwnTable(0);
    ASSERT_EQ(status(kSelf, 7, 2, USER_STATUS_SEATED), 1);
    // The message carries only the new table 7. The 5 is what UserInfo held before, so the session
    // has to read it before storing the new seat.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"ownSat 5->7", "refresh 1000"}));
    EXPECT_EQ(self->m_wTableID, 7);
    EXPECT_EQ(self->m_wChairID, 2);
    EXPECT_EQ(game.status, USER_STATUS_SEATED);
}

TEST_F(RoomSessionTest, OnlyTheOwnTablesPlayersSpeakAtItsSeats)
{
    sitAtOwnTable(0);
    // Gender 0 selects voice 0, which gives "phrase 0 2 3": voice 0, chair 2, phrase 3.
    seatDirectly(kOther, kOwnTable, 2)->m_userHead.cbGender = 0;
    seatDirectly(3000, 9, 1);
    RoomChatRecord chat{};
    chat.szChatMessage[0] = u'3';
    // One sender at the own table, one at table 9 and one without a record. Each message is
    // answered with 1, so a sender who is not heard is passed over and not refused as an error.
    for (const std::uint32_t sender : {kOther, 3000u, 4000u}) {
        chat.dwSendUserID = sender;
        EXPECT_EQ(feed(ROOM_USER_CHAT, GameServerStandIn::bytesOf(chat)), 1);
    }
    EXPECT_EQ(game.calls, (std::vector<std::string>{"phrase 0 2 3", "phrase 1 1 3"}))
        << "the player of table 9 is not heard; an unknown sender speaks at chair 1 in the first voice";
}

TEST_F(RoomSessionTest, QuittingTheRoomClosesTheTableAndForgetsEveryPlayer)
{
    sitAtOwnTable(2);
    seatDirectly(kOther, kOwnTable, 1);
    // Status and end flag start out set, so the checks below can tell that quitting cleared them.
    // Neither setter writes a line.
    game.status = USER_STATUS_PLAYING;
    game.gameEnd = true;
    session.quitGame(true);
    // `closeTable` answers true here, and no `dropTable` follows it. The emptying of the registry
    // does not show in this list, which is why `players` is checked separately.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"closeTable", "hallLayout", "stopMusic", "reset"}));
    EXPECT_TRUE(game.players.empty());
    EXPECT_EQ(game.status, USER_STATUS_NONE);
    EXPECT_FALSE(game.gameEnd);
    EXPECT_EQ(self->m_wTableID, INVALID_TABLE);
    EXPECT_EQ(self->m_wChairID, INVALID_CHAIR);
    EXPECT_EQ(self->m_wLastTableID, kOwnTable);
    EXPECT_EQ(self->m_wLastChairID, 2);
    EXPECT_EQ(self->m_cbUserStatus, USER_STATUS_IDLE);
}

TEST_F(RoomSessionTest, TheOtherWaysOutTakeTheirOwnSteps)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough, because the lambdas capture nothing and get the
        // session as their argument.
        void (*leave)(table::RoomSession&);
        std::vector<std::string> calls;
        bool playersKept;
    };
    const std::vector<Case> cases = {
        {"back to the list", [](table::RoomSession& s) { s.quitToTableList(); }, {"hideLoading", "reset", "dropTable"}, true},
        {"the list closed", [](table::RoomSession& s) { s.tableListClosed(); }, {"dropList"}, false},
        {"the room left for good", [](table::RoomSession& s) { s.clearRoom(true); },
         {"leavingRoom", "closeTable", "standUp", "hallLayout", "stopMusic", "reset"}, false},
    };
    for (const Case& c : cases) {
        // Needed in every round, since the way out before it may have cleared the seat and the
        // registry while session and game carry on.
        sitAtOwnTable(1);
        game.list = true;
        game.calls.clear();
        // Set before each way out but read only after the loop, so the final check speaks for the
        // last case, `clearRoom(true)`.
        MainController::getInstance()->m_bEnteringRoom = true;
        c.leave(session);
        EXPECT_EQ(game.calls, c.calls) << c.what;
        EXPECT_EQ(game.players.count(kSelf) == 1, c.playersKept) << c.what;
        // Recognises the closed list by its first hook line. For that case the test makes no
        // statement about the own seat; the other two must clear the table and remember chair 1.
        if (c.calls.front() != "dropList") {
            EXPECT_EQ(self->m_wTableID, INVALID_TABLE) << c.what;
            EXPECT_EQ(self->m_wLastChairID, 1) << c.what;
        }
    }
    EXPECT_FALSE(MainController::getInstance()->m_bEnteringRoom);
}

} // namespace
