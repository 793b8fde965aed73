// The room session's rules for a game whose room differs from the kit's: each rule is fed the same
// message with the rule off and on, so a rule that leaks into the other games or does nothing
// shows in the pair.

#include "table/RoomSession.h"

#include "core/UserInfo.h"

#include "support/GameServerStandIn.h"
#include "support/LogCapture.h"

#include "engine/scene/NotificationCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testsupport::GameServerStandIn;

namespace {

// Drives a table::RoomSession with hand-built room messages and compares its answer, the hooks it
// calls and the lines it logs with an expected outcome. RulesGame plays the table, and the hooks
// that matter here append to one list, so the order of calls is checked too. Each table row runs
// under kKit and under mahjongRules(), with a new game and session every time. The login test
// watches a different way out, a post to the shared notification centre, and has to unregister its
// observer before it ends.
class Player final : public table::RoomPlayerRecord {};

// A game that notes the hooks the differing rules reach.
class RulesGame final : public table::RoomGame {
public:
    std::vector<std::string> calls;
    std::map<std::uint32_t, table::RoomPlayerPtr> players;
    // The final record cases expect a finalRecord call, so the table-driven test switches this on
    // before it feeds anything.
    bool table = false;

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
    void setRoomConfig(std::uint32_t, std::uint16_t) override { calls.push_back("config"); }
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

    void tableInfo(const RoomNewTableInfoRecord&) override { calls.push_back("tableInfo"); }
    int finalRecord(const RoomNewTableOffRecord&) override
    {
        calls.push_back("finalRecord");
        return 1;
    }
    // Joins both arguments, so a log line or a post shows that the code and the text each arrived:
    // 114 and "5000" give "114:5000".
    std::string loginFailureText(std::int32_t code, const std::string& text) const override
    {
        return std::to_string(code) + ":" + text;
    }
    void roomConfigured(const RoomConfigRecord& config) override
    {
        calls.push_back("configured " + std::to_string(config.lMinTableScore));
    }
};

// The values are positional and must follow the order in which RoomSessionRules declares its
// members; swapping two neighbours of the same type would still compile. Members past the last
// value keep their defaults.
constexpr table::RoomSessionRules kKit{
    "test::Rules", "RulesController", 4, 12, 18, true, true,
    {"test::Rules", true, table::RoomNotice::Tip},
    {"test::Rules", true},
    {"test::Rules", "handleDismissVote", false, true},
};

// Starts from a copy of kKit, so the two runs of a case can differ only by the members assigned
// here.
table::RoomSessionRules mahjongRules()
{
    table::RoomSessionRules rules = kKit;
    rules.zhuangXianBits = true;
    rules.promptRequestFailure = true;
    rules.mobileStatusIgnored = true;
    rules.tableRecordsExact = true;
    rules.mahjongTableOff = true;
    rules.insertRefusals = {"full", "none", "no cards"};
    return rules;
}

// The call list is compared whole and in order, so one extra hook fails the case, while an empty
// list of lines checks nothing about the log.
struct Outcome {
    int result;
    std::vector<std::string> calls;
    std::vector<std::string> lines; // each must be among the logged lines
};

struct RuleCase {
    const char* what;
    RoomCommand command;
    std::vector<std::uint8_t> bytes;
    Outcome kit;
    Outcome mahjong;
};

// Takes its own copy, so the full-length bytes stay usable for the next case. Growing appends
// zeros and shrinking cuts the tail, which gives the off-by-one lengths.
std::vector<std::uint8_t> resized(std::vector<std::uint8_t> bytes, std::size_t size)
{
    bytes.resize(size);
    return bytes;
}

TEST(RoomSessionGameRules, EachRuleChangesOnlyTheGameThatSetsIt)
{
    RoomNewTableInfoRecord info{};
    info.dwTableNumber = 123456;
    RoomNewTableOffRecord off{};
    off.dwUserID = 7;
    // Both counts are non-zero and different so the two log forms can be told apart: the kit's
    // line carries dwBombCount=5, the mahjong one anGang=2. Fields left at zero appear there as
    // mingGang=0, zimo=0 and so on.
    off.anGang = 2;
    off.dwBombCount = 5;
    off.lTotalScore = -40;
    const auto infoBytes = GameServerStandIn::bytesOf(info);
    const auto offBytes = GameServerStandIn::bytesOf(off);
    // The kit outcome comes before the mahjong one. With one byte too many the kit still answers 1
    // and calls tableInfo, while the exact rule answers 0, calls nothing and logs an error; the
    // full-size row then shows that a proper record is still taken.
    const std::vector<RuleCase> cases = {
        {"table information a byte long", ROOM_NEW_TABLE_INFO, resized(infoBytes, infoBytes.size() + 1),
         {1, {"tableInfo"}, {}},
         {0, {}, {"handleNewTableInfo ERROR !!!"}}},
        {"table information", ROOM_NEW_TABLE_INFO, infoBytes,
         {1, {"tableInfo"}, {}},
         {1, {"tableInfo"}, {}}},
        {"final record a byte short", ROOM_NEW_TABLE_OFF, resized(offBytes, offBytes.size() - 1),
         {1, {"finalRecord"}, {"dwBombCount=5"}},
         {0, {}, {"handleNewTableOff ERROR !!!"}}},
        {"final record", ROOM_NEW_TABLE_OFF, offBytes,
         {1, {"finalRecord"}, {"id=7,dwBombCount=5,", "score=-40"}},
         {1, {"finalRecord"}, {"id=7,anGang=2,mingGang=0,zimo=0,jiepao=0,dianpao=0,score=-40"}}},
        {"room configuration", ROOM_CONFIG_SERVER, GameServerStandIn::bytesOf(GameServerStandIn::config(8, 0, 300)),
         {1, {"config", "configured 300"}, {}},
         {1, {"config", "configured 300"}, {}}},
        {"refused login", ROOM_LOGIN_FAILURE, GameServerStandIn::bytesOf(GameServerStandIn::loginFailure(114, "5000")),
         {1, {}, {"strerr = 114:5000"}},
         {1, {}, {"strerr = 114:5000"}}},
    };
    for (const RuleCase& c : cases) {
        for (const bool mahjong : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (mahjong ? " (mahjong)" : " (kit)"));
            RulesGame game;
            game.table = true;
            const table::RoomSessionRules rules = mahjong ? mahjongRules() : kKit;
            table::RoomSession session{rules, game};
            testsupport::LogCapture logs;
            const Outcome& expected = mahjong ? c.mahjong : c.kit;
            EXPECT_EQ(session.handleMessage(c.command.mainId, c.command.subId, c.bytes.data(),
                                            static_cast<std::uint16_t>(c.bytes.size())),
                      expected.result);
            EXPECT_EQ(game.calls, expected.calls);
            for (const std::string& line : expected.lines) {
                EXPECT_TRUE(logs.contains(line)) << line;
            }
        }
    }
}

TEST(RoomSessionGameRules, ARefusedLoginPostsTheTextTheGameMakesOfIt)
{
    std::vector<std::string> posted;
    auto* centre = engine::NotificationCenter::getInstance();
    int observer = 0;
    // The text is copied inside the callback, because the pointer need not stay valid once the
    // post is over.
    centre->addObserver(&observer, [&posted](void* text) { posted.emplace_back(static_cast<const char*>(text)); },
                        "GAME_LOGON_FAILURE");
    RulesGame game;
    table::RoomSession session{mahjongRules(), game};
    const auto failure = GameServerStandIn::bytesOf(GameServerStandIn::loginFailure(114, "5000"));
    EXPECT_EQ(session.handleMessage(ROOM_LOGIN_FAILURE.mainId, ROOM_LOGIN_FAILURE.subId, failure.data(),
                                    static_cast<std::uint16_t>(failure.size())),
              1);
    EXPECT_EQ(posted, std::vector<std::string>{"114:5000"});
    // The centre outlives this test and the callback refers to the local vector, so the observer
    // must go before the vector does. The checks above are EXPECTs, which carry on after a failure
    // and so still reach this line.
    centre->removeObserver(&observer, "GAME_LOGON_FAILURE");
}

} // namespace
