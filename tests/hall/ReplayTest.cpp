// The replay player: a recorded round read step by step (and refused where it does not fit the
// data), the steps fed to the game one tick at a time, the speed, the pause and the close, and a
// recorded Dou Dizhu hand played back on its table inside the round list.
#include "HallFixture.h"

#include "hall/ui/Self_RecordLayer.h"

#include "core/GameKinds.h"
#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "ddz/ui/LordScene.h"
#include "support/ReplayRecording.h"
#include "support/ddz/LordReplay.h"
#include "support/zzmj/MahjongScript.h"
#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"
#include "zzmj/PokerPlayerInfo.h"
#include "zzmj/ui/SparrowScene.h"
#include "table/ReplayFeeder.h"

#include "engine/scene/NotificationCenter.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

using halltest::ScreenFixture;
using testsupport::ReplayRecording;
using testsupport::TablePlayer;
using table::ReplayFeeder;

namespace {

constexpr std::uint16_t kDdz = ddz::LordMessageController::kKindID;
constexpr std::uint32_t kTableNumber = 312001;

std::vector<TablePlayer> threePlayers()
{
    return {{4242, 0, "小明", 1, 0, 1}, {5001, 1, "阿强", 1, 0, 2}, {5002, 2, "小红", 0, 0, 3}};
}

ReplayRecording withSeats(std::uint16_t kind, std::size_t seats)
{
    ReplayRecording recording(kind, kTableNumber, 4242, 8, 1);
    const std::vector<TablePlayer> players = threePlayers();
    for (std::size_t i = 0; i < seats; ++i) {
        recording.seat(players[i % players.size()], 3);
    }
    return recording;
}

// A game that answers each step by its sub command: 1 and 2 take no time, anything else does.
std::vector<std::pair<std::uint16_t, std::uint16_t>> g_fed;
class FakeGame final : public GameController {
public:
    std::int32_t gameKind() const override { return kDdz; }
    int seatCount() const override { return 3; }
    bool tableOpen() const override { return false; }
    int dispatch(int, int, const void*, std::uint16_t) override { return 1; }
    void openReplay(engine::Node*, const CMD_C_ReplayHead&, const std::vector<CMD_C_ReplayTableInfo*>&) override {}
    int replayStep(std::uint16_t chair, std::uint16_t subId, const std::uint8_t*, std::uint16_t) override
    {
        g_fed.emplace_back(subId, chair);
        return subId <= 2 ? 0 : 1;
    }
    void closeReplay() override {}
};
FakeGame kFakeGame;

std::vector<std::uint16_t> readAll(ReplayFeeder& feeder, ReplayFeeder::Read* last = nullptr)
{
    std::vector<std::uint16_t> subs;
    ReplayFeeder::Step step;
    ReplayFeeder::Read read;
    while ((read = feeder.readStep(step)) == ReplayFeeder::Read::Step) {
        subs.push_back(step.subId);
    }
    if (last != nullptr) {
        *last = read;
    }
    return subs;
}

} // namespace

TEST(ReplayFeeder, RefusesAHeadOrSeatsThatDoNotFitTheData)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> data;
        int seats;
    };
    ReplayRecording two = withSeats(kDdz, 2);
    two.step(103, 0, {1, 2});
    std::vector<std::uint8_t> promisesFour = two.bytes();
    promisesFour[14] = 4; // four seats promised, two and a step there
    ReplayRecording four = withSeats(kDdz, 4);
    four.step(103, 0, {});
    std::vector<std::uint8_t> noSteps = withSeats(kDdz, 3).bytes();
    const std::vector<std::uint8_t> head = withSeats(kDdz, 0).bytes();
    const Case cases[] = {
        {"empty", {}, 3},
        {"a head cut short", std::vector<std::uint8_t>(head.begin(), head.end() - 1), 3},
        {"more seats than the data holds", promisesFour, 4},
        {"more seats than the game has", four.bytes(), 3},
        {"seats and no step (16 + 84 n bytes)", noSteps, 3},
        {"a game of no seats", two.bytes(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::LogCapture logs;
        ReplayFeeder feeder;
        EXPECT_FALSE(feeder.load(c.data.data(), c.data.size(), c.seats));
        EXPECT_FALSE(feeder.loaded());
        EXPECT_TRUE(feeder.players().empty());
        ReplayFeeder::Step step;
        EXPECT_EQ(feeder.readStep(step), ReplayFeeder::Read::End);
    }
    ReplayFeeder feeder;
    ASSERT_TRUE(feeder.load(two.bytes().data(), two.bytes().size(), 3));
    ASSERT_EQ(feeder.players().size(), 2u);
    const std::uint32_t second = feeder.players()[1]->dwUserID;
    EXPECT_EQ(second, 5001u);
    EXPECT_EQ(feeder.position(), 16u + 2 * 84u);
}

TEST(ReplayFeeder, ReadsEveryWholeStepAndStopsAtOneThatDoesNotFit)
{
    // A last step with an empty payload is a whole step: it is read (not dropped for being six bytes).
    ReplayRecording lastEmpty = withSeats(kDdz, 3);
    lastEmpty.step(103, 1, {7, 7, 7});
    lastEmpty.step(104, 2, {});
    ReplayFeeder feeder;
    ASSERT_TRUE(feeder.load(lastEmpty.bytes().data(), lastEmpty.bytes().size(), 3));
    ReplayFeeder::Read last;
    EXPECT_EQ(readAll(feeder, &last), (std::vector<std::uint16_t>{103, 104}));
    EXPECT_EQ(last, ReplayFeeder::Read::End);
    EXPECT_TRUE(feeder.finished());

    struct Case {
        const char* what;
        std::function<void(ReplayRecording&)> tail;
        std::vector<std::uint8_t> trailing; // bytes after the last whole step
        bool lastByteLost;                  // the data ends one byte short
        std::vector<std::uint16_t> read;
        ReplayFeeder::Read stop;
    };
    const auto none = [](ReplayRecording&) {};
    const Case cases[] = {
        {"the end mark", [](ReplayRecording& r) { r.end(); r.step(105, 0, {1}); }, {}, false, {103},
         ReplayFeeder::Read::End},
        {"five bytes of a step head", none, {104, 0, 0, 0, 0}, false, {103}, ReplayFeeder::Read::End},
        {"a chair past the table", [](ReplayRecording& r) { r.step(104, 3, {}); r.step(105, 0, {}); }, {}, false,
         {103}, ReplayFeeder::Read::Fault},
        {"a payload past the data", [](ReplayRecording& r) { r.step(104, 0, std::vector<std::uint8_t>(10, 1)); }, {},
         true, {103}, ReplayFeeder::Read::Fault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayRecording recording = withSeats(kDdz, 3);
        recording.step(103, 0, {1});
        c.tail(recording);
        std::vector<std::uint8_t> data = recording.bytes();
        data.insert(data.end(), c.trailing.begin(), c.trailing.end());
        if (c.lastByteLost) {
            data.pop_back();
        }
        testsupport::LogCapture logs;
        ReplayFeeder cut;
        ASSERT_TRUE(cut.load(data.data(), data.size(), 3));
        EXPECT_EQ(readAll(cut, &last), c.read);
        EXPECT_EQ(last, c.stop);
        EXPECT_EQ(logs.contains("ERROR !!!"), c.stop == ReplayFeeder::Read::Fault);
        EXPECT_EQ(readAll(cut), std::vector<std::uint16_t>{}) << "the reading stays stopped";
    }
}

TEST(ReplayFeeder, AStepUpTo2048BytesArrivesWholeALongerOneIsPassedOverAndALongRecordingIsCut)
{
    ReplayRecording recording = withSeats(kDdz, 3);
    const auto pattern = [](std::size_t n) {
        std::vector<std::uint8_t> bytes(n);
        for (std::size_t i = 0; i < n; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        }
        return bytes;
    };
    const std::vector<std::uint8_t> full = pattern(ReplayFeeder::kMaxStepBytes);
    recording.step(103, 1, full);
    recording.step(105, 0, pattern(ReplayFeeder::kMaxStepBytes + 1));
    recording.step(105, 2, pattern(5000));
    recording.step(104, 2, {9});
    const std::vector<std::uint8_t> data = recording.bytes();
    ReplayFeeder feeder;
    ASSERT_TRUE(feeder.load(data.data(), data.size(), 3));
    ReplayFeeder::Step step;
    ASSERT_EQ(feeder.readStep(step), ReplayFeeder::Read::Step);
    EXPECT_EQ(step.size, full.size());
    EXPECT_EQ(step.chair, 1u);
    EXPECT_EQ(std::memcmp(step.data, full.data(), full.size()), 0);
    testsupport::LogCapture logs;
    ASSERT_EQ(feeder.readStep(step), ReplayFeeder::Read::Step);
    EXPECT_EQ(step.subId, 104u) << "both longer steps are passed over";
    EXPECT_EQ(step.size, 1u);
    EXPECT_EQ(step.data[0], 9);
    EXPECT_EQ(step.data[1], 0) << "nothing of the step before stays behind the payload";
    EXPECT_TRUE(logs.contains("sub=105 size=2049"));
    EXPECT_TRUE(logs.contains("sub=105 size=5000"));
    EXPECT_EQ(feeder.readStep(step), ReplayFeeder::Read::End);

    // Past a mebibyte the rest of a recording is not read.
    std::vector<std::uint8_t> huge = withSeats(kDdz, 0).bytes();
    while (huge.size() < ReplayFeeder::kMaxDataBytes + 100) {
        const std::vector<std::uint8_t> one = {103, 0, 0, 0, 0, 0};
        huge.insert(huge.end(), one.begin(), one.end());
    }
    ASSERT_TRUE(feeder.load(huge.data(), huge.size(), 3));
    EXPECT_EQ(feeder.length(), ReplayFeeder::kMaxDataBytes);
}

TEST(ReplayFeeder, ATickFeedsTheStepsThatTakeNoTimeAndTheNextThatDoes)
{
    // Two deals, a play and a second play: the deals and the first play in one tick, the second
    // play in the next.
    ReplayRecording recording = withSeats(kDdz, 3);
    recording.step(1, 0, {});
    recording.step(1, 1, {});
    recording.step(103, 2, {});
    recording.step(103, 0, {});
    const std::vector<std::uint8_t> data = recording.bytes();
    ReplayFeeder feeder;
    ASSERT_TRUE(feeder.load(data.data(), data.size(), 3));
    g_fed.clear();
    EXPECT_EQ(feeder.feedTick(kFakeGame), 3);
    EXPECT_EQ(g_fed, (std::vector<std::pair<std::uint16_t, std::uint16_t>>{{1, 0}, {1, 1}, {103, 2}}));
    EXPECT_EQ(feeder.feedTick(kFakeGame), 1);
    EXPECT_EQ(g_fed.back(), (std::pair<std::uint16_t, std::uint16_t>{103, 0}));
    EXPECT_EQ(feeder.feedTick(kFakeGame), 0) << "at the end every tick ends at once";
}

// ---- the player in its dialog ----

namespace {

// The round list over a plain scene, with recordings handed to it as the login server's reply
// carries them.
class Player : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
        Self_RecordLayer::createObject(kTableNumber, 4242, testsupport::systemTime(2026, 12, 27));
        dialog = Self_RecordLayer::s_pInstance;
        ASSERT_NE(dialog, nullptr);
    }

    static void deliver(std::vector<std::uint8_t> data)
    {
        UserInfo::instance()->m_dwReplyCount = static_cast<std::uint32_t>(data.size());
        engine::NotificationCenter::getInstance()->postNotification("LOGON_REQ_REPLAYDATA_RESULT",
                                                                    data.empty() ? nullptr : data.data());
    }

    // The spring hand of the stand-in's script, landlord at chair 0, as the server records it.
    std::vector<std::uint8_t> springRound()
    {
        testsupport::LordScript script(game, 3, 2);
        const testsupport::LordScript::Deal deal = testsupport::LordScript::springDeal(0);
        ReplayRecording recording = withSeats(kDdz, 3);
        testsupport::recordLordHand(recording, deal, script.springHand(deal, 0));
        return recording.bytes();
    }

    static ddz::LordScene* replayTable() { return ddz::LordMessageController::instance()->getPlayScene(); }

    testsupport::GameServerStandIn game;
    Self_RecordLayer* dialog = nullptr;
};

} // namespace

TEST_F(Player, SpeedPauseAndCloseFollowTheBarsRules)
{
    // Nothing loaded: the bar's calls change nothing.
    dialog->UpdateReplayDataSceneSpeed(-0.5f);
    dialog->PauseReplayDataScene();
    EXPECT_FLOAT_EQ(dialog->getInterval(), 1.2f);
    EXPECT_FALSE(dialog->isPaused());

    deliver(springRound());
    ASSERT_EQ(dialog->getReplayKind(), kDdz);
    ASSERT_TRUE(dialog->isTimerRunning());
    dialog->UpdateReplayDataSceneSpeed(-0.5f);
    EXPECT_NEAR(dialog->getInterval(), 0.7f, 1e-5);
    dialog->UpdateReplayDataSceneSpeed(-0.5f);
    EXPECT_NEAR(dialog->getInterval(), 0.2f, 1e-5);
    dialog->UpdateReplayDataSceneSpeed(-0.5f);
    EXPECT_NEAR(dialog->getInterval(), 0.2f, 1e-5) << "an interval of -0.3 is refused";
    for (int i = 0; i < 10; ++i) {
        dialog->UpdateReplayDataSceneSpeed(0.5f);
    }
    EXPECT_NEAR(dialog->getInterval(), 5.2f, 1e-4) << "slower has no limit";
    EXPECT_TRUE(dialog->isTimerRunning());

    // A speed change while paused stays paused; the next press resumes at the new interval.
    dialog->PauseReplayDataScene();
    EXPECT_TRUE(dialog->isPaused());
    EXPECT_FALSE(dialog->isTimerRunning());
    dialog->UpdateReplayDataSceneSpeed(-0.5f);
    EXPECT_NEAR(dialog->getInterval(), 4.7f, 1e-4);
    EXPECT_FALSE(dialog->isTimerRunning());
    const std::size_t at = dialog->getFeeder().position();
    testsupport::runSeconds(12.0, 0.1f);
    EXPECT_EQ(dialog->getFeeder().position(), at) << "nothing is fed while paused";
    dialog->PauseReplayDataScene();
    EXPECT_FALSE(dialog->isPaused());
    EXPECT_TRUE(dialog->isTimerRunning());
    testsupport::runSeconds(4.8, 0.1f);
    EXPECT_GT(dialog->getFeeder().position(), at);

    // Closing takes the table away and starts the next replay from the beginning values.
    dialog->PauseReplayDataScene();
    dialog->CloseReplayDataScene();
    EXPECT_EQ(dialog->getReplayKind(), 0);
    EXPECT_FALSE(dialog->isTimerRunning());
    EXPECT_FALSE(dialog->isPaused());
    EXPECT_FLOAT_EQ(dialog->getInterval(), 1.2f);
    EXPECT_EQ(replayTable(), nullptr);
    EXPECT_FALSE(ddz::LordData::instance()->getReplaying());
    EXPECT_EQ(dialog->getChildrenCount(), 1u) << "only the round list stays";
}

TEST_F(Player, ARecordingThatDoesNotFitStartsNothingAndTheNextOneStillPlays)
{
    std::vector<std::uint8_t> good = springRound();
    std::vector<std::uint8_t> unknownKind = good;
    unknownKind[0] = 77;
    std::vector<std::uint8_t> tooManySeats = good;
    tooManySeats[14] = 200;
    std::vector<std::uint8_t> seatsOnly(good.begin(), good.begin() + 16 + 3 * 84);
    std::vector<std::uint8_t> badChair = good;
    badChair[16 + 3 * 84 + 4] = 7; // the first step's chair
    const std::vector<std::uint8_t>* cases[] = {&unknownKind, &tooManySeats, &seatsOnly};
    for (const std::vector<std::uint8_t>* data : cases) {
        testsupport::LogCapture logs;
        deliver(*data);
        EXPECT_EQ(dialog->getReplayKind(), 0);
        EXPECT_FALSE(dialog->isTimerRunning());
        EXPECT_EQ(replayTable(), nullptr);
        EXPECT_TRUE(logs.contains("ERROR !!!"));
    }
    deliver({});
    EXPECT_EQ(dialog->getReplayKind(), 0);

    // A step with a chair past the table stops the replay there; the table stays to be closed.
    testsupport::LogCapture logs;
    deliver(badChair);
    ASSERT_NE(replayTable(), nullptr);
    testsupport::runSeconds(1.3, 0.1f);
    EXPECT_TRUE(logs.contains("chair=7 at a table of 3 ERROR !!!"));
    EXPECT_TRUE(dialog->getFeeder().finished());
    EXPECT_EQ(dialog->getFeeder().position(), 16u + 3 * 84u) << "no step reached the table";

    // A good recording after it replaces it and plays.
    deliver(good);
    ASSERT_NE(replayTable(), nullptr);
    EXPECT_EQ(replayTable()->getParent(), dialog);
    testsupport::runSeconds(1.3, 0.1f);
    EXPECT_EQ(ddz::LordData::instance()->m_wLandlord, 0);
    EXPECT_EQ(ddz::LordData::instance()->m_nCardCount[0], 20);

    // Taking the dialog away ends the replay with it.
    Self_RecordLayer::hideModal();
    EXPECT_EQ(Self_RecordLayer::s_pInstance, nullptr);
    EXPECT_EQ(replayTable(), nullptr);
    EXPECT_FALSE(ddz::LordData::instance()->getReplaying());
}

TEST_F(Player, AKindThatIsNotPlayedBackIsReadThroughOnTheFirstTickWithNoTableAndNoError)
{
    std::vector<std::uint8_t> data = springRound();
    data[0] = 5; // a Zha Jin Hua round: five seats, no replay table
    data[1] = 0;
    testsupport::LogCapture logs;
    deliver(data);
    EXPECT_EQ(dialog->getReplayKind(), 5);
    EXPECT_TRUE(dialog->isTimerRunning());
    EXPECT_EQ(replayTable(), nullptr);
    EXPECT_EQ(dialog->getChildrenCount(), 1u) << "only the round list";
    testsupport::runSeconds(1.3, 0.1f);
    EXPECT_TRUE(dialog->getFeeder().finished()) << "every step read and dropped in the first tick";
    EXPECT_TRUE(logs.contains("Self_RecordLayer::notifyReplayDataResult end"));
    EXPECT_FALSE(logs.contains("ERROR !!!"));
    dialog->PauseReplayDataScene();
    EXPECT_TRUE(dialog->isPaused()) << "the replay counts as loaded until it is closed";
    dialog->CloseReplayDataScene();
    EXPECT_EQ(dialog->getReplayKind(), 0);
    EXPECT_FALSE(dialog->isTimerRunning());
}

TEST(RoundFiles, AreNamedByTheDateTheTableAndTheRoundKey)
{
    const RePlayDataFileResultInfo round{408512, testsupport::systemTime(2017, 3, 5), 7};
    EXPECT_EQ(Self_RecordLayer::replayFileName(round), "2017354085127.bin");
}

// A Hua Shui mahjong round recorded from the stand-in's deal and discards: every chair's start
// with its own tiles, then the banker's discard and the next draw, one tick for each. (The
// mahjong table draws its hands itself; the controller's share is checked here.)
TEST_F(Player, AMahjongRoundIsDealtToEveryChairAndPlayedOnItsTable)
{
    namespace mj = testsupport::mahjong;
    mj::Wall wall(7, true);
    std::array<std::vector<zzmj::Tile>, 4> hands;
    for (int chair = 0; chair < 4; ++chair) {
        hands[static_cast<std::size_t>(chair)] = wall.take(chair == 0 ? 14 : 13);
    }
    ReplayRecording recording(zzmj::PokerMessageController::kKindID, kTableNumber, 4242, 8, 1);
    const std::vector<TablePlayer> people = {
        {4242, 0, "小明", 1, 0, 1}, {5001, 1, "阿强", 1, 0, 2}, {5002, 2, "小红", 0, 0, 3}, {5003, 3, "阿美", 0, 0, 4}};
    for (const TablePlayer& person : people) {
        recording.seat(person, 3);
    }
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        const testsupport::StandInReply start = mj::gameStart(0, 0, 0, hands[chair]);
        recording.step(start.subId, chair, start.payload);
    }
    const zzmj::Tile discard = hands[0].back();
    const testsupport::StandInReply out = mj::outCard(0, discard);
    recording.step(out.subId, 0, out.payload);
    const testsupport::StandInReply draw = mj::sendCard(1, wall.draw());
    recording.step(draw.subId, 1, draw.payload);
    deliver(recording.bytes());

    zzmj::PokerMessageController* controller = zzmj::PokerMessageController::instance();
    ASSERT_NE(controller->m_Scene, nullptr);
    EXPECT_EQ(controller->m_Scene->getParent(), dialog);
    zzmj::PokerData* state = zzmj::PokerData::instance();
    // The four starts take no time; the banker's discard ends the first tick.
    const std::size_t startsAt = 16 + 4 * 84;
    testsupport::runSeconds(1.25, 0.05f);
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        SCOPED_TRACE(chair);
        zzmj::PokerPlayerInfoPtr seat = state->getPlayerInfoBySeatId(chair);
        ASSERT_TRUE(seat);
        // The banker was dealt 14 and has discarded one of them on the table.
        EXPECT_EQ(seat->m_handCards.size(), 13u);
    }
    const std::size_t startBytes = 6 + sizeof(zzmj::MjGameStartRecord);
    EXPECT_EQ(dialog->getFeeder().position(), startsAt + 4 * startBytes + 6 + out.payload.size());
    EXPECT_EQ(state->m_wCurUserSeatId, 0);
    // The next chair's draw in the next tick.
    testsupport::runSeconds(1.2, 0.05f);
    EXPECT_EQ(state->m_wCurUserSeatId, 1);
    EXPECT_TRUE(dialog->getFeeder().finished() || dialog->getFeeder().position() == dialog->getFeeder().length());

    dialog->CloseReplayDataScene();
    EXPECT_EQ(controller->m_Scene, nullptr);
    EXPECT_FALSE(state->getReplaying());
}
