// The kit's room pieces through a small game of its own (its player records, rules and scene):
// talk from the room, the running score of a private table, the private-table replies and table
// states, and the player registry with its score arithmetic.

#include "table/RoomPlayers.h"
#include "table/RoomScores.h"
#include "table/RoomTables.h"
#include "table/RoomTalk.h"

#include "support/FrameDriver.h"

#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// ---- the small game ----

struct FakePlayer {
    // The registry finds a seat by the table and chair in this header. Zeroed, it reads as table
    // 0, chair 0, so a record without a seat needs another table number.
    RoomUserHeadRecord m_userHead{};
    std::int64_t score = 0;
};

// Chairs 0-3; user 7 sits at chair 2 with voice set 0, user 8 at chair 3.
table::TalkSender lookUp(std::uint32_t user)
{
    if (user == 7) {
        return {true, 2, 0};
    }
    if (user == 8) {
        return {true, 3, 1};
    }
    if (user == 9) {
        return {true, 6, 1}; // a record at a chair this table does not have
    }
    return {};
}

// The limits are exclusive: phrase 11 is played and 12 refused, expression 17 is shown and 18
// refused. The last two entries say how a phrase is read and which chairs exist.
const table::RoomTalkRules kRules{"FakeGame", "seatId", 12, 18, false, &table::phraseDigits,
                                     [](int chair) { return chair >= 0 && chair < 4; }};

struct FakeScene {
    // Calls are kept as text in the order they come, so comparing the whole list also catches an
    // extra call or a wrong order. The kit's templates call the methods below by name, so their
    // names and arguments have to match what the templates use.
    std::vector<std::string> calls;
    void showChatWord(int chair, const std::string& text) { calls.push_back("word " + std::to_string(chair) + " " + text); }
    void playChatSound(int voice, int chair, int index)
    {
        calls.push_back("sound " + std::to_string(voice) + " " + std::to_string(chair) + " " + std::to_string(index));
    }
    void playBiaoQing(int chair, int index) { calls.push_back("face " + std::to_string(chair) + " " + std::to_string(index)); }
    void updateUserDismissInfo(int chair, int agree) { calls.push_back("agree " + std::to_string(chair) + " " + std::to_string(agree)); }
    void showNoDismissInfo(int chair) { calls.push_back("refuse " + std::to_string(chair)); }
};

RoomChatRecord chat(std::uint32_t sender, std::uint32_t kind, const std::u16string& text)
{
    RoomChatRecord record{};
    record.dwKind = kind;
    record.dwSendUserID = sender;
    // The length counts UTF-16 units, not bytes. The copy adds no terminator; the zeroed record
    // supplies it as long as the text is shorter than the field, so a longer text must not be
    // passed.
    record.wChatLength = static_cast<std::uint16_t>(text.size());
    std::copy(text.begin(), text.end(), record.szChatMessage);
    return record;
}

class RoomPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::openView();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1, 0.0f);
    }
    static std::string tip() { return TipLayer::getCurrent() ? TipLayer::getCurrent()->getText() : ""; }
    static std::string prompt() { return PromptLayer::getCurrent() ? PromptLayer::getCurrent()->getText() : ""; }
};

// ---- RoomTalk ----

TEST(RoomTalk, QuickPhraseNumbersAreReadTheGamesWay)
{
    struct Case {
        const char* text;
        int digits;
        int number;
    };
    // phraseDigits takes one to four digits and nothing else: "0011" is 11, while "12345" and "3a"
    // are -1. phraseNumber reads as far as it can, so "3a" is 3 and "abc" is 0, and a value too
    // large for an int stops at INT_MAX or INT_MIN.
    for (const Case& c : {Case{"7", 7, 7}, Case{"0011", 11, 11}, Case{"9999", 9999, 9999}, Case{"12345", -1, 12345},
                          Case{"", -1, 0}, Case{"3a", -1, 3}, Case{"-2", -1, -2}, Case{"abc", -1, 0},
                          Case{"99999999999", -1, INT_MAX}, Case{"-99999999999", -1, INT_MIN}}) {
        EXPECT_EQ(table::phraseDigits(c.text), c.digits) << c.text;
        EXPECT_EQ(table::phraseNumber(c.text), c.number) << c.text;
    }
}

TEST(RoomTalk, AChatLineIsShownAtTheSendersChairOrRefused)
{
    struct Case {
        const char* what;
        RoomChatRecord record;
        int result;
        std::vector<std::string> shown;
    };
    // An unknown sender gets defaults where a known one is refused: "zz" from user 50 is played as
    // phrase 1, while "x" from user 7 gives 0 and shows nothing.
    const std::vector<Case> cases{
        {"typed text at the sender's chair", chat(7, 1, u"hello"), 1, {"word 2 hello"}},
        {"a quick phrase in the sender's voice", chat(8, 0, u"11"), 1, {"sound 1 3 11"}},
        {"an unknown sender speaks at chair 1, phrase 1", chat(50, 0, u"zz"), 1, {"sound 1 1 1"}},
        {"a phrase past the game's twelve", chat(7, 0, u"12"), 0, {}},
        {"a phrase that is no number", chat(7, 0, u"x"), 0, {}},
        {"a chair the table does not have", chat(9, 1, u"hi"), 0, {}},
    };
    for (const Case& c : cases) {
        FakeScene scene;
        EXPECT_EQ(table::showRoomChat(kRules, &c.record, sizeof c.record, lookUp, &scene), c.result) << c.what;
        EXPECT_EQ(scene.calls, c.shown) << c.what;
        // Without a scene the result stays the same and just the showing is left out. The template
        // argument is written out because nullptr gives nothing to deduce it from.
        EXPECT_EQ(table::showRoomChat<FakeScene>(kRules, &c.record, sizeof c.record, lookUp, nullptr), c.result)
            << c.what << ", with no scene";
    }
    // A short line is still shown: what is missing reads as zeros.
    const RoomChatRecord typed = chat(7, 1, u"ab");
    FakeScene scene;
    // 16 bytes end after the first letter, though the record's own length still says 2. The second
    // letter reads as zero and ends the text, which leaves "a".
    EXPECT_EQ(table::showRoomChat(kRules, &typed, 16, lookUp, &scene), 1);
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"word 2 a"}));
}

TEST(RoomTalk, AnExpressionNeedsAWholeRecordAChairAndANumberInRange)
{
    struct Case {
        std::uint32_t sender;
        std::uint16_t index;
        std::uint16_t length;
        int result;
        std::vector<std::string> shown;
    };
    // Ten bytes are the whole record. Nine are refused, while an eleventh is ignored. User 9 has a
    // record, but chair 6 does not exist at this table.
    for (const Case& c : {Case{7, 17, 10, 1, {"face 2 17"}}, Case{7, 18, 10, 0, {}}, Case{50, 0, 10, 1, {"face 1 0"}},
                          Case{9, 1, 10, 0, {}}, Case{7, 1, 9, 0, {}}, Case{7, 1, 11, 1, {"face 2 1"}}}) {
        RoomExpressionRecord record{};
        record.dwSendUserID = c.sender;
        record.wIndex = c.index;
        std::uint8_t bytes[16] = {};
        std::memcpy(bytes, &record, sizeof record);
        FakeScene scene;
        EXPECT_EQ(table::showRoomExpression(kRules, bytes, c.length, lookUp, &scene), c.result)
            << "sender " << c.sender << " index " << c.index << " length " << c.length;
        EXPECT_EQ(scene.calls, c.shown);
    }
}

// ---- RoomScores ----

class RoomScoreUpdate : public RoomPieces {
protected:
    int update(std::uint32_t user, std::int64_t score, std::uint16_t length = sizeof(RoomUpdateScoreRecord))
    {
        RoomUpdateScoreRecord record{user, score};
        // The first callback stores the score and returns the record, or null for a user without
        // one. Null leads to the second, which keeps the score in a new record; a record that was
        // found goes to the third to be shown.
        return table::roomUpdateScore(
            rules, &record, length,
            [this](std::uint32_t id, std::int64_t value) -> std::shared_ptr<FakePlayer> {
                auto p = players.get(id);
                if (p) {
                    p->score = value;
                }
                return p;
            },
            [this](std::uint32_t id, std::int64_t value) {
                auto kept = std::make_shared<FakePlayer>();
                // Moves the record off table 0, where a zeroed header would put it, so it isn't
                // found at a seat there.
                kept->m_userHead.wTableID = 0xFFFF;
                kept->score = value;
                players.add(id, kept);
            },
            [this](const std::shared_ptr<FakePlayer>& p, bool own) { shown.emplace_back(p->score, own); });
    }
    table::RoomScoreRules rules{"FakeGame", true};
    table::PlayerRegistry<FakePlayer> players;
    std::vector<std::pair<std::int64_t, bool>> shown;
};

TEST_F(RoomScoreUpdate, TheScoreGoesOntoTheRecordAndTheOwnOneOntoTheUser)
{
    // UserInfo is one object for the whole program, and this ID decides whose score counts as the
    // user's own.
    UserInfo::instance()->m_dwUserID = 7;
    players.add(7, std::make_shared<FakePlayer>());
    players.add(8, std::make_shared<FakePlayer>());
    std::vector<std::string> posted;
    engine::NotificationCenter::getInstance()->addObserver(
        this, [&](void*) { posted.push_back("created"); }, "DELAY_CREATE_TABLE_SUCCESS");

    EXPECT_EQ(update(8, 1200), 1);
    EXPECT_EQ(players.get(8)->score, 1200);
    EXPECT_NE(UserInfo::instance()->getFriendScore(), 1200) << "another's score is not the user's";
    EXPECT_TRUE(posted.empty());

    EXPECT_EQ(update(7, -300), 1);
    EXPECT_EQ(UserInfo::instance()->getFriendScore(), -300);
    EXPECT_EQ(shown, (std::vector<std::pair<std::int64_t, bool>>{{1200, false}, {-300, true}}));
    EXPECT_EQ(posted, (std::vector<std::string>{"created"})) << "the own score ends the hall's wait";
    // The observer holds the local list posted by reference, so it has to go before the test
    // returns. The checks above are EXPECTs, which let the test reach this line even when one of
    // them fails.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(RoomScoreUpdate, AScoreForAUserNotYetSeenIsKeptAndABadBodyTakesNothing)
{
    EXPECT_EQ(update(30, 900), 1);
    ASSERT_NE(players.get(30), nullptr);
    EXPECT_EQ(players.get(30)->score, 900);
    EXPECT_TRUE(shown.empty()) << "no seat to show yet";

    // Lengths 11 and 13 lie on both sides of the 12 bytes that a user ID and a score take. A body
    // of the wrong length must not leave a record for user 31.
    for (std::uint16_t length : {std::uint16_t{0}, std::uint16_t{11}, std::uint16_t{13}}) {
        EXPECT_EQ(update(31, 5, length), 0) << length;
    }
    EXPECT_EQ(players.get(31), nullptr);
}

// ---- RoomTables ----

TEST_F(RoomPieces, AFailedJoinShowsTheTextOfItsReason)
{
    const table::RoomTableRules rules{"FakeGame", false, table::RoomNotice::Tip};
    struct Case {
        std::uint32_t reason;
        const char* text;
    };
    for (const Case& c : {Case{0, "该房间人数已满，请重新输入房间号!!"}, Case{1, "该房间不存在，请重新输入房间号!!"},
                          Case{2, "亲！您的房卡不足，无法加入!!"}}) {
        RoomValueRecord record{c.reason};
        EXPECT_EQ(table::roomInsertTableFailure(rules, &record, sizeof record), 1);
        EXPECT_EQ(tip(), c.text) << c.reason;
    }
    // The caller may bring its own texts, indexed by the reason. Reason 1 finds a null entry and
    // reason 5 runs past a list of one, and both fall back to the last argument.
    RoomValueRecord odd{1};
    EXPECT_EQ(table::roomInsertTableFailure(rules, &odd, sizeof odd, {"first", nullptr}, "otherwise"), 1);
    EXPECT_EQ(tip(), "otherwise") << "a reason without a text of its own";
    odd.dwValue = 5;
    EXPECT_EQ(table::roomInsertTableFailure(rules, &odd, sizeof odd, {"first"}, "later"), 1);
    EXPECT_EQ(tip(), "later") << "a reason past the texts";
    EXPECT_EQ(table::roomInsertTableFailure(rules, &odd, 3), 0) << "a short body is refused";
}

TEST_F(RoomPieces, AFailedCreationShowsItsTextOnTheGamesLayer)
{
    // Value 0 is the missing-card reason and 1 the full room. The rules pick the layer: one reply
    // goes to the prompt, the other to the tip.
    RoomValueRecord noCards{0};
    const table::RoomTableRules prompted{"FakeGame", true, table::RoomNotice::Prompt};
    EXPECT_EQ(table::roomCreateTableFailure(prompted, &noCards, sizeof noCards, false), 1);
    EXPECT_EQ(prompt(), "创建桌子失败，您还没有开房卡！请购买开房卡！");
    RoomValueRecord full{1};
    const table::RoomTableRules tipped{"FakeGame", false, table::RoomNotice::Tip};
    EXPECT_EQ(table::roomCreateTableFailure(tipped, &full, sizeof full, false), 1);
    EXPECT_EQ(tip(), "创建桌子失败，该房间人数已满！请重新创建桌子1");
    EXPECT_EQ(table::roomCreateTableFailure(tipped, &full, 5, false), 0);
}

TEST_F(RoomPieces, TheOpenTableCountReachesTheUser)
{
    RoomValueRecord count{4};
    EXPECT_EQ(table::roomOpenTableCount("FakeGame", &count, sizeof count), 1);
    EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 4u);
    RoomValueRecord other{9};
    // The refused body carries 9, so a count still at 4 shows that a body of the wrong length
    // changes nothing.
    EXPECT_EQ(table::roomOpenTableCount("FakeGame", &other, 2), 0);
    EXPECT_EQ(UserInfo::instance()->m_dwOpenGameCount, 4u);
}

TEST(RoomTables, TableStatesReachTheListByTable)
{
    using State = std::tuple<int, bool, bool>;
    std::vector<State> seen;
    const table::TableStatusSink sink = [&](std::uint16_t t, bool playing, bool locked) { seen.emplace_back(t, playing, locked); };

    // Three tables: idle, playing, locked and playing.
    const std::vector<std::uint8_t> all{3, 0, 0, 0, 0, 1, 1, 1};
    // The count takes two bytes, low byte first, and each table adds two more: locked, then
    // playing. So 3, 0 is followed by 0 0, 0 1 and 1 1, eight bytes for three tables.
    EXPECT_EQ(table::roomTableStatus("FakeGame", ROOM_TABLE_STATUS_ALL.subId, all.data(), static_cast<std::uint16_t>(all.size()), sink), 1);
    EXPECT_EQ(seen, (std::vector<State>{{0, false, false}, {1, true, false}, {2, true, true}}));

    seen.clear();
    // Three tables would need eight bytes and this body has six. Even the two tables that are
    // there in full must not reach the sink.
    const std::vector<std::uint8_t> wrongCount{3, 0, 0, 0, 0, 1};
    EXPECT_EQ(table::roomTableStatus("FakeGame", ROOM_TABLE_STATUS_ALL.subId, wrongCount.data(),
                                        static_cast<std::uint16_t>(wrongCount.size()), sink),
              0);
    EXPECT_TRUE(seen.empty()) << "a list that does not match its count is refused whole";

    // One table in four bytes: its number 12 in two, then locked 1 and playing 0. The sink takes
    // playing first, so the flags arrive as false, true.
    const std::vector<std::uint8_t> one{12, 0, 1, 0};
    EXPECT_EQ(table::roomTableStatus("FakeGame", ROOM_TABLE_STATUS_ONE.subId, one.data(), 4, sink), 1);
    EXPECT_EQ(seen, (std::vector<State>{{12, false, true}}));
    EXPECT_EQ(table::roomTableStatus("FakeGame", ROOM_TABLE_STATUS_ONE.subId, one.data(), 3, sink), 0);
}

TEST(RoomTables, ADismissalAnswerIsShownAtTheSeatOfAValidChair)
{
    const table::RoomVoteRules rules{"FakeGame", "handleDismissVote", false, true};
    const auto valid = [](int chair) { return chair < 4; };
    struct Case {
        std::uint16_t chair;
        std::uint8_t agree;
        int result;
        std::vector<std::string> shown;
    };
    // Just 1 counts as agreement; 0 and 2 both show a refusal. Chair 4 is the first one past the
    // table, so it is refused and nothing is shown.
    for (const Case& c : {Case{1, 1, 1, {"agree 1 1"}}, Case{2, 0, 1, {"refuse 2"}}, Case{3, 2, 1, {"refuse 3"}}, Case{4, 1, 0, {}}}) {
        RoomDismissVoteRecord record{c.chair, c.agree};
        FakeScene scene;
        EXPECT_EQ(table::showRoomDismissVote(rules, &record, sizeof record, valid, &scene), c.result) << c.chair;
        EXPECT_EQ(scene.calls, c.shown);
    }
    RoomDismissVoteRecord bad{9, 1};
    EXPECT_EQ(table::showRoomDismissVote<FakeScene>(rules, &bad, sizeof bad, valid, nullptr), 1)
        << "with no scene the answer is not looked at";
    const table::RoomVoteRules strict{"FakeGame", "handleDismissVote", true, false};
    // With the two switches the other way round, the same chair 9 is refused even when there is no
    // scene.
    EXPECT_EQ(table::showRoomDismissVote<FakeScene>(strict, &bad, sizeof bad, valid, nullptr), 0);
}

// ---- RoomPlayers ----

TEST(RoomPlayers, ScoreDistanceNeverOverflows)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t a;
        std::int64_t b;
        std::int64_t distance;
    };
    // The true distance from kMin to kMax or to 0 does not fit in a signed 64-bit number, so it
    // stops at kMax. From kMin to -1 it is exactly kMax, the largest distance that needs no limit.
    for (const Case& c : {Case{5, 3, 2}, Case{3, 5, 2}, Case{-4, 6, 10}, Case{0, 0, 0}, Case{kMax, kMin, kMax},
                          Case{kMin, kMax, kMax}, Case{kMin, 0, kMax}, Case{kMin, -1, kMax}, Case{kMax, 0, kMax}}) {
        EXPECT_EQ(table::scoreDistance(c.a, c.b), c.distance) << c.a << " to " << c.b;
    }
}

TEST(RoomPlayers, AScoreUpdateMovesTheScoreBlockIntoTheHeader)
{
    RoomUserHeadRecord head{};
    head.lScore = 500;
    for (int i = 0; i < 5; ++i) {
        head.dwCounter[i] = 99;
    }
    tagMobileUserScore score{};
    score.lScore = 320;
    score.dwCounter[0] = 1;
    score.dwCounter[1] = 2;
    score.dwCounter[2] = 3;
    score.dwCounter[3] = 4;
    std::int64_t previous = 0;
    std::int64_t change = 0;
    // The call fills previous and change: 500 before, then the distance to 320, which is 180. The
    // four score counters land one place further on in the header, and slot 0 ends as 4 in place
    // of its 99.
    table::applyUserScore(head, score, previous, change);
    EXPECT_EQ(previous, 500);
    EXPECT_EQ(change, 180) << "the change is a distance, never negative";
    // Copied to a local first, because EXPECT_EQ takes its arguments by reference and a packed
    // field can't be bound to one.
    const std::int64_t after = head.lScore;
    EXPECT_EQ(after, 320);
    // The record is packed: its counters are read one by one.
    std::vector<std::uint32_t> counters;
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t counter = head.dwCounter[i];
        counters.push_back(counter);
    }
    EXPECT_EQ(counters, (std::vector<std::uint32_t>{4, 1, 2, 3, 4}));
}

TEST(RoomPlayers, TheRegistryKeepsTheFirstRecordAndFindsSeatsInUserOrder)
{
    table::PlayerRegistry<FakePlayer> players;
    auto seated = [](std::uint16_t table, std::uint16_t chair) {
        auto p = std::make_shared<FakePlayer>();
        p->m_userHead.wTableID = table;
        p->m_userHead.wChairID = chair;
        return p;
    };
    const auto first = seated(3, 1);
    EXPECT_TRUE(players.add(20, first));
    EXPECT_FALSE(players.add(20, seated(4, 0))) << "a user keeps the record he has";
    EXPECT_EQ(players.get(20), first);
    EXPECT_FALSE(players.add(21, nullptr)) << "no null records";
    EXPECT_EQ(players.all().size(), 1u);

    const auto later = seated(3, 1);
    // Added after user 20 at the same seat, yet atSeat returns this record: the search goes by
    // user ID, 10 before 20, and not by the order of joining.
    players.add(10, later);
    players.add(30, seated(3, 2));
    EXPECT_EQ(players.atSeat(3, 1), later) << "the lowest user ID wins a shared seat";
    EXPECT_EQ(players.atSeat(1, 3), nullptr) << "table and chair are not swapped";
    EXPECT_EQ(players.atSeat(3, 2), players.get(30));

    // A scene still showing a player who left keeps his record alive.
    std::shared_ptr<FakePlayer> shown = players.get(20);
    // remove hands the record back and forgets it, so a second call returns null. The record
    // itself lives on in first and shown, which is why its table can still be read.
    EXPECT_EQ(players.remove(20), first);
    EXPECT_EQ(players.get(20), nullptr);
    EXPECT_EQ(players.remove(20), nullptr);
    const int tableOfShown = shown->m_userHead.wTableID;
    EXPECT_EQ(tableOfShown, 3);
    players.clear();
    EXPECT_TRUE(players.all().empty());
}

} // namespace
