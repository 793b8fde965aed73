// The room session's stricter rules (the ones a mahjong room sets): the same message is taken or
// refused as the rule says, and the kit's talk reader hears every sender but only at a chair of
// the table. Each case runs against the session with and without the rules, so a rule that
// leaks into the other games shows as well as one that is ignored.

#include "table/RoomSession.h"

#include "core/UserInfo.h"

#include "support/GameServerStandIn.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using testsupport::GameServerStandIn;

namespace {

// Runs a table of messages through table::RoomSession, first with lenient rules and then with
// strict ones, and checks the session's answer together with the calls it makes on StrictGame.
// Before each message three players are placed straight into the game's registry: one at the own
// table, one at another table and one with no seat. What becomes of a talk message depends on that
// registry and on the own table in UserInfo, a shared object set once at the start. A new game and
// session per case keep one case's calls out of the next.
class StrictPlayer final : public table::RoomPlayerRecord {};

// Only what these rules touch: the registry, the configuration and what the table is told.
class StrictGame final : public table::RoomGame {
public:
    std::map<std::uint32_t, table::RoomPlayerPtr> players;
    std::vector<std::string> calls;

    table::RoomPlayerPtr findPlayer(std::uint32_t id) const override
    {
        const auto it = players.find(id);
        return it == players.end() ? nullptr : it->second;
    }
    table::RoomPlayerPtr playerAtChair(std::uint16_t) const override { return nullptr; }
    table::RoomPlayerPtr makePlayer() const override { return std::make_shared<StrictPlayer>(); }
    void keepPlayer(std::uint32_t id, table::RoomPlayerPtr p) override { players.emplace(id, std::move(p)); }
    void dropPlayer(std::uint32_t id) override { players.erase(id); }
    void dropAllPlayers() override { players.clear(); }
    std::uint32_t serverRule() const override { return 0; }
    void setRoomConfig(std::uint32_t, std::uint16_t) override {}
    void roomConfigured(const RoomConfigRecord& config) override
    {
        calls.push_back("minScore " + std::to_string(config.lMinTableScore));
    }
    std::uint8_t ownStatus() const override { return USER_STATUS_NONE; }
    void setOwnStatus(std::uint8_t) override {}
    void setGameStatus(std::uint8_t) override {}
    bool isGameEnd() const override { return false; }
    void setGameEnd(bool) override {}
    bool isReplaying() const override { return false; }
    void resetState() override {}
    bool hasTable() const override { return true; }
    // The game has no table list, so the table state cases expect no call and the size rule shows
    // in the answer alone: under the strict rules 3 bytes give 0 and 4 give 1.
    bool hasTableList() const override { return false; }
    void reenterTable(bool) override {}
    void openTableList() override {}
    void sendGameRule() override {}
    int gameScene(const void*, std::uint16_t) override { return 1; }
    int gameMessage(int, const void*, std::uint16_t) override { return 1; }
    void tableInfo(const RoomNewTableInfoRecord&) override { calls.emplace_back("tableInfo"); }
    void chatWord(std::uint16_t chair, const std::string& text) override
    {
        calls.push_back("word " + std::to_string(chair) + " " + text);
    }
    // The text puts the voice first, then the chair, then the phrase. For the player with gender 0
    // at chair 2 who sends "3" it reads "phrase 0 2 3".
    void chatPhrase(int voice, std::uint16_t chair, int phrase) override
    {
        calls.push_back("phrase " + std::to_string(voice) + " " + std::to_string(chair) + " " + std::to_string(phrase));
    }
    void expression(std::uint16_t chair, int index) override
    {
        calls.push_back("expression " + std::to_string(chair) + " " + std::to_string(index));
    }
};

// Must outlive the sessions, since the rules hold only a pointer to it. The last member limits
// talk to chairs 0 to 3, which is why a player whose chair is INVALID_CHAIR is expected to be
// refused.
constexpr table::RoomTalkRules kTalk{"test::Strict", "chair", 12, 18, false, table::phraseDigits,
                                        [](int chair) { return chair >= 0 && chair < 4; }};

// Both variants share one base, and strictness is nothing but the three assignments below. Without
// them those members keep their defaults, and the lenient column of the cases describes the
// result.
table::RoomSessionRules rules(bool strict)
{
    table::RoomSessionRules r{
        "test::Strict", "StrictController", 4, 12, 18, true, true,
        {"test::Strict", false, table::RoomNotice::Tip},
        {"test::Strict", false},
        {"test::Strict", "handleDismissRespond", false, false},
    };
    if (strict) {
        r.tableRecordsExact = true;
        r.tableStatusSized = true;
        r.talk = &kTalk;
    }
    return r;
}

std::vector<std::uint8_t> sized(std::size_t length)
{
    return std::vector<std::uint8_t>(length, 0);
}

std::vector<std::uint8_t> chat(std::uint32_t sender, std::uint32_t kind, const std::u16string& text)
{
    RoomChatRecord record{};
    record.dwSendUserID = sender;
    record.dwKind = kind;
    // copy() writes no terminator; the zeros from the initialiser supply it. The text must
    // therefore be shorter than szChatMessage.
    text.copy(record.szChatMessage, text.size());
    return GameServerStandIn::bytesOf(record);
}

std::vector<std::uint8_t> expression(std::uint32_t sender, std::uint16_t index)
{
    RoomExpressionRecord record{};
    record.dwSendUserID = sender;
    record.wIndex = index;
    return GameServerStandIn::bytesOf(record);
}

struct Case {
    const char* name;
    RoomCommand command;
    std::vector<std::uint8_t> bytes;
    int lenient;                       // the session's answer without the rules
    // An answer of 1 with an empty list means the message was accepted but led to no recorded
    // call.
    std::vector<std::string> lenientCalls;
    int strict;                        // and with them
    std::vector<std::string> strictCalls;
};

TEST(RoomSessionStrictRoom, EachRuleTakesOrRefusesWhatItSaysAndOnlyWithIt)
{
    UserInfo* self = UserInfo::instance();
    self->m_dwUserID = 1000;
    self->m_wTableID = 5;
    self->setSeatId(0);
    constexpr std::uint32_t kSeated = 2000;    // at the own table, chair 2
    constexpr std::uint32_t kElsewhere = 3000; // at table 9, chair 1
    constexpr std::uint32_t kStanding = 4000;  // at no table
    // Some rows differ by more than taken or refused. "3a" is read as phrase 3 without the rules
    // and refused with them. A phrase from table 9 is swallowed leniently but heard under the
    // strict rules. The unknown sender 5000 is heard both ways, at chair 1 with voice 1, but his
    // "7" arrives as phrase 7 in the lenient run and as phrase 1 in the strict one.
    const std::vector<Case> cases = {
        {"a new-table record one byte long", ROOM_NEW_TABLE_INFO, sized(sizeof(RoomNewTableInfoRecord) + 1), 1,
         {"tableInfo"}, 0, {}},
        {"a new-table record of its size", ROOM_NEW_TABLE_INFO, sized(sizeof(RoomNewTableInfoRecord)), 1,
         {"tableInfo"}, 1, {"tableInfo"}},
        {"a final record one byte short", ROOM_NEW_TABLE_OFF, sized(sizeof(RoomNewTableOffRecord) - 1), 1, {}, 0, {}},
        {"a final record of its size", ROOM_NEW_TABLE_OFF, sized(sizeof(RoomNewTableOffRecord)), 1, {}, 1, {}},
        {"one table's state too short, no list", ROOM_TABLE_STATUS_ONE, sized(3), 1, {}, 0, {}},
        {"one table's state, no list", ROOM_TABLE_STATUS_ONE, sized(4), 1, {}, 1, {}},
        {"the room's minimum score", ROOM_CONFIG_SERVER, GameServerStandIn::bytesOf(GameServerStandIn::config(3, 0, 250)),
         1, {"minScore 250"}, 1, {"minScore 250"}},
        {"a phrase from another table", ROOM_USER_CHAT, chat(kElsewhere, 0, u"3"), 1, {}, 1, {"phrase 1 1 3"}},
        {"a phrase from the own table", ROOM_USER_CHAT, chat(kSeated, 0, u"3"), 1, {"phrase 0 2 3"}, 1,
         {"phrase 0 2 3"}},
        {"a phrase that is no number", ROOM_USER_CHAT, chat(kSeated, 0, u"3a"), 1, {"phrase 0 2 3"}, 0, {}},
        {"a typed line from a player at no chair", ROOM_USER_CHAT, chat(kStanding, 1, u"hi"), 1, {}, 0, {}},
        {"an unknown sender's phrase", ROOM_USER_CHAT, chat(5000, 0, u"7"), 1, {"phrase 1 1 7"}, 1, {"phrase 1 1 1"}},
        {"an expression from another table", ROOM_USER_EXPRESSION, expression(kElsewhere, 4), 1, {}, 1,
         {"expression 1 4"}},
        {"an expression from a player at no chair", ROOM_USER_EXPRESSION, expression(kStanding, 4), 1, {}, 0, {}},
    };
    for (const bool strict : {false, true}) {
        for (const Case& c : cases) {
            StrictGame game;
            // Writes to the registry directly, without a user-enter message, so no rule of the
            // session can interfere with who is present.
            const auto seat = [&game](std::uint32_t id, std::uint16_t table, std::uint16_t chair, std::uint8_t gender) {
                auto p = std::make_shared<StrictPlayer>();
                p->m_userHead.dwUserID = id;
                p->m_userHead.wTableID = table;
                p->m_userHead.wChairID = chair;
                p->m_userHead.cbGender = gender;
                game.players[id] = p;
            };
            seat(kSeated, 5, 2, 0);
            seat(kElsewhere, 9, 1, 1);
            // Known to the game yet at no chair, which separates this player from the unknown
            // sender 5000.
            seat(kStanding, INVALID_TABLE, INVALID_CHAIR, 1);
            table::RoomSession session(rules(strict), game);
            const int answer = session.handleMessage(c.command.mainId, c.command.subId, c.bytes.data(),
                                                     static_cast<std::uint16_t>(c.bytes.size()));
            EXPECT_EQ(answer, strict ? c.strict : c.lenient) << c.name << (strict ? ", strict" : ", lenient");
            // An empty expected list matters as much as a full one: it shows that a refused
            // message made none of the recorded calls.
            EXPECT_EQ(game.calls, strict ? c.strictCalls : c.lenientCalls) << c.name << (strict ? ", strict" : ", lenient");
        }
    }
}

} // namespace
