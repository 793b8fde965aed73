// The kit's turn clock through a small clock of its own: what each second reports, which seconds
// warn (and for which seat), when time runs out, and the relay a seat uses for its own countdown.

#include "table/TurnClock.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Sixteen frames of a binary fraction make exactly one second, so a tick never lands between two
// frames by rounding.
constexpr float kFrame = 1.0f / 16;

// Turns seconds into whole frames by rounding to the nearest one. 0.9 gives 14.4 + 0.5, cut to 14
// frames, and 0.1 gives 1.6 + 0.5, cut to 2, so the two calls together make the 16 frames of one
// second.
void passSeconds(double seconds)
{
    testsupport::runFrames(static_cast<int>(seconds * 16 + 0.5), kFrame);
}

// The record shared by a clock and its test: the clock's overrides write it and the test reads it.
// The clock holds it by reference, so it must live for as long as the clock can call back.
struct Heard {
    std::vector<std::pair<int, int>> ticks;    // position, seconds left
    std::vector<std::pair<int, int>> warnings; // position, seconds left
    std::vector<int> placed;
    int timeouts = 0;
    int stops = 0;
    int sounds = 0;
};

// A game's clock: it writes down what the kit tells it.
class NotedClock : public table::TurnClock {
public:
    // The constructor is protected, so a clock is made here. The sound hook counts apart from
    // onWarning, which lets a test check that each warning came with one sound.
    static NotedClock* create(const Look& look, Heard& heard)
    {
        auto* clock = new NotedClock(heard);
        clock->initWithLook(look);
        clock->autorelease();
        clock->setWarningSound([&heard] { ++heard.sounds; });
        return clock;
    }
    // Reads the text of the digits child itself, so the tests check what is drawn and not only the
    // counter behind getSecondsLeft.
    std::string digits() const { return getChildByTag<engine::ui::TextAtlas*>(kDigitsTag)->getString(); }

protected:
    explicit NotedClock(Heard& heard) : m_heard(heard) {}
    void placeFor(int position) override { m_heard.placed.push_back(position); }
    void onTick(int position, int secondsLeft) override { m_heard.ticks.emplace_back(position, secondsLeft); }
    void onWarning(int position, int secondsLeft) override { m_heard.warnings.emplace_back(position, secondsLeft); }
    void onTimeout() override { ++m_heard.timeouts; }
    void onStopped() override { ++m_heard.stops; }

private:
    Heard& m_heard;
};

class TurnClockTest : public ::testing::Test {
protected:
    // One frame is spent on the new scene before a test adds its clock, so it does not count
    // towards the seconds being measured.
    void SetUp() override
    {
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        testsupport::runFrames(1, kFrame);
    }
    NotedClock* clockWith(const table::TurnClock::Look& look)
    {
        NotedClock* clock = NotedClock::create(look, m_heard);
        m_scene->addChild(clock);
        return clock;
    }
    // The default warnPosition of -1 lets every seat warn; a seat number limits warnings and tick
    // reports to that seat.
    static table::TurnClock::Look look(std::vector<int> warnAt, int warnPosition = -1)
    {
        table::TurnClock::Look look;
        look.face = "ddz/lord/alarm_btn.png";
        look.digits = "ddz/lord/alarm_num.png";
        look.warnAt = std::move(warnAt);
        look.warnPosition = warnPosition;
        return look;
    }

    engine::Scene* m_scene = nullptr;
    Heard m_heard;
};

// A start of n seconds lasts n + 1: with 3, the ticks show 2, 1 and 0, and the fourth ends the
// run.
TEST_F(TurnClockTest, EachSecondCountsDownAndTheTimeRunsOutOneTickAfterZero)
{
    NotedClock* clock = clockWith(look({}));
    // Hidden first, so that the visibility check below can pass only if start shows the clock.
    clock->setVisible(false);
    clock->start(2, 3);
    EXPECT_TRUE(clock->isVisible()) << "a start shows the clock";
    EXPECT_EQ(m_heard.placed, (std::vector<int>{2})) << "and places it by the seat";
    EXPECT_EQ(clock->digits(), "03");

    // 14 frames, two short of the first tick; the next call supplies those two.
    passSeconds(0.9);
    EXPECT_TRUE(m_heard.ticks.empty()) << "nothing before the first second";
    passSeconds(0.1);
    EXPECT_EQ(clock->digits(), "02");
    passSeconds(2);
    EXPECT_EQ(clock->digits(), "00");
    EXPECT_TRUE(clock->isRunning()) << "0 is shown for a whole second";
    EXPECT_EQ(m_heard.timeouts, 0);

    passSeconds(1);
    EXPECT_EQ(m_heard.timeouts, 1);
    EXPECT_FALSE(clock->isRunning());
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(m_heard.stops, 1) << "a time-out stops the clock";
    // Zero is reported twice: once when it is first shown and once more on the tick that times
    // out.
    const std::vector<std::pair<int, int>> ticks{{2, 2}, {2, 1}, {2, 0}, {2, 0}};
    EXPECT_EQ(m_heard.ticks, ticks);

    passSeconds(3);
    EXPECT_EQ(m_heard.timeouts, 1) << "a stopped clock stays quiet";
    EXPECT_EQ(m_heard.ticks.size(), ticks.size());
}

// A start below zero is clamped to 0, so the first tick is already the time-out. The look lists 0
// as a warning second to show that this last tick does not warn.
TEST_F(TurnClockTest, ANegativeStartShowsZeroAndRunsOutAtTheFirstTick)
{
    NotedClock* clock = clockWith(look({0}));
    clock->start(0, -5);
    EXPECT_EQ(clock->getSecondsLeft(), 0);
    EXPECT_EQ(clock->digits(), "00");
    passSeconds(1);
    EXPECT_EQ(m_heard.timeouts, 1);
    EXPECT_EQ(m_heard.sounds, 0) << "a time-out is no warning, even with 0 among the warning seconds";
}

// One row of the table below. ticksHeard is seconds + 1 for a seat that reports, such as 13 for a
// start of 12, and 0 for a seat that the look leaves out.
struct WarningCase {
    const char* what;
    std::vector<int> warnAt;
    int warnPosition;
    int position;
    int seconds;
    std::vector<int> warnedAt; // seconds left at each warning
    std::size_t ticksHeard;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WarningCase. Failures then show the case's words.
void PrintTo(const WarningCase& c, std::ostream* os)
{
    *os << c.what;
}

class TurnClockWarnings : public TurnClockTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(TurnClockWarnings, WarnWithTheSoundAtTheGamesSeconds)
{
    const WarningCase& c = GetParam();
    NotedClock* clock = clockWith(look(c.warnAt, c.warnPosition));
    clock->start(c.position, c.seconds);
    // The extra second reaches the time-out, which comes one tick after zero.
    passSeconds(c.seconds + 1);
    // Checked for the silent seat too: its ticks and warnings are held back, but its clock still
    // runs out.
    EXPECT_EQ(m_heard.timeouts, 1) << "every seat's clock runs out";
    std::vector<int> warnedAt;
    for (const auto& [position, secondsLeft] : m_heard.warnings) {
        EXPECT_EQ(position, c.position);
        warnedAt.push_back(secondsLeft);
    }
    EXPECT_EQ(warnedAt, c.warnedAt);
    EXPECT_EQ(m_heard.sounds, static_cast<int>(c.warnedAt.size())) << "one sound with each warning";
    EXPECT_EQ(m_heard.ticks.size(), c.ticksHeard);
}

// A start at 5 is already past the warning at 10, so only 2 warns. A start at 2 with a warning at
// 0 ticks 1, 0, 0 and warns on the first zero alone.
INSTANTIATE_TEST_SUITE_P(
    Seconds, TurnClockWarnings,
    ::testing::Values(WarningCase{"every seat warns", {10, 2}, -1, 0, 12, {10, 2}, 13},
                      WarningCase{"the own seat warns", {10, 2}, 1, 1, 12, {10, 2}, 13},
                      WarningCase{"another seat neither warns nor reports", {10, 2}, 1, 2, 12, {}, 0},
                      WarningCase{"a start below the warning second", {10, 2}, -1, 0, 5, {2}, 6},
                      WarningCase{"a warning at 0 before the time out", {0}, -1, 0, 2, {0}, 3},
                      WarningCase{"no warning seconds", {}, -1, 0, 3, {}, 4}),
    [](const ::testing::TestParamInfo<WarningCase>& info) {
        // GoogleTest does not accept spaces in test names, so they become underscores. Other
        // punctuation in a case's words would need the same treatment here.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// The second start comes 0.75 s into the first seat's second. Had the part-second been kept, a
// tick would fall 0.25 s later, inside the 0.5 s that follows; 15 must still stand there.
TEST_F(TurnClockTest, ARestartGivesTheNewSeatAWholeFirstSecond)
{
    NotedClock* clock = clockWith(look({}));
    clock->start(0, 15);
    passSeconds(0.75);
    clock->start(1, 15);
    passSeconds(0.5);
    EXPECT_EQ(clock->digits(), "15") << "the next seat's clock does not step on the last seat's second";
    EXPECT_TRUE(m_heard.ticks.empty());
    passSeconds(0.5);
    EXPECT_EQ(clock->digits(), "14");
    ASSERT_EQ(m_heard.ticks.size(), 1u);
    EXPECT_EQ(m_heard.ticks[0], std::make_pair(1, 14));
    EXPECT_EQ(m_heard.placed, (std::vector<int>{0, 1}));
}

// Starts one second above the warning, so a clock that kept running after stop would tick and
// sound at 10 within the three seconds waited.
TEST_F(TurnClockTest, AStoppedClockHidesAndForgetsItsSeconds)
{
    NotedClock* clock = clockWith(look({10}));
    clock->start(0, 11);
    passSeconds(0.5);
    clock->stop();
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(clock->getSecondsLeft(), 0);
    EXPECT_EQ(m_heard.stops, 1);
    passSeconds(3);
    EXPECT_TRUE(m_heard.ticks.empty());
    EXPECT_EQ(m_heard.sounds, 0);
    EXPECT_EQ(m_heard.timeouts, 0) << "an owner's stop is no time-out";
}

TEST(RelayClock, HandsEachSecondAndTheTimeOutToItsSeat)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::runFrames(1, kFrame);
    std::vector<int> seconds;
    int timeouts = 0;
    const table::TurnClock::Look look = table::mahjongSeatClockLook("zzmj/");
    EXPECT_TRUE(look.warnAt.empty()) << "a mahjong seat gives its own warnings";
    EXPECT_EQ(look.face, "zzmj/sparrow/clockBack.png");
    table::RelayClock* clock = table::RelayClock::create(look, [&](int left) { seconds.push_back(left); }, [&] { ++timeouts; });
    scene->addChild(clock);
    clock->start(3, 2);
    passSeconds(3);
    // Two seconds give three calls, with the last zero coming from the time-out tick, which also
    // calls the second hook.
    EXPECT_EQ(seconds, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(timeouts, 1);

    // Both hooks are null, so the ticks and the time-out have to pass without calling them.
    table::RelayClock* bare = table::RelayClock::create(look, nullptr, nullptr);
    scene->addChild(bare);
    bare->start(0, 1);
    passSeconds(2);
    EXPECT_FALSE(bare->isRunning()) << "a relay without hooks still runs out";
}

} // namespace
