// Timers and updates over virtual time: intervals with a first delay and a repeat count, one-shot
// timers, re-scheduling, pausing, callbacks that change the schedule while it runs, and functions
// posted to the main thread from workers.
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using testsupport::runFrames;

namespace {

Scheduler* scheduler()
{
    return Director::getInstance()->getScheduler();
}

int g_target = 0; // any address serves as a target
// Serves only to tell targets apart; the tests never read the integer behind it.
void* const kTarget = &g_target;

} // namespace

TEST(Scheduler, RepeatingTimerWithFirstDelayAndRepeatCount)
{
    // Every 1 s after 5 s, the first run plus 2 repeats.
    std::vector<uint64_t> runFrames_;
    // At 60 frames a second the runs fall in frames 300, 360 and 420, that is at 5, 6 and 7 s.
    scheduler()->schedule([&](float) { runFrames_.push_back(Director::getInstance()->getTotalFrames()); }, kTarget,
                          1.0f, 2, 5.0f, false, "count");
    // Ten seconds go well past the last run at 7 s, so a repeat too many would show up.
    runFrames(60 * 10);
    // Frame numbers count from 0, so the run in the n-th frame records n - 1.
    EXPECT_EQ(runFrames_, (std::vector<uint64_t>{299, 359, 419}));
    EXPECT_FALSE(scheduler()->isScheduled("count", kTarget));
}

TEST(Scheduler, OnceAfterADelayAndNextFrame)
{
    int once = 0;
    int nextFrame = 0;
    scheduler()->scheduleOnce([&](float) { ++once; }, kTarget, 0.5f, "once");
    // A delay of zero still waits for the next frame; it does not run inside this call.
    scheduler()->scheduleOnce([&](float) { ++nextFrame; }, kTarget, 0.0f, "next");
    runFrames(1);
    EXPECT_EQ(nextFrame, 1);
    EXPECT_EQ(once, 0);
    // Makes 29 frames in all, one short of the half second.
    runFrames(28);
    EXPECT_EQ(once, 0);
    runFrames(1); // 30 frames = 0.5 s
    EXPECT_EQ(once, 1);
    runFrames(120);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(nextFrame, 1);
}

TEST(Scheduler, SchedulingAScheduledKeyOnlyChangesItsInterval)
{
    int runs = 0;
    int replacementRuns = 0;
    scheduler()->schedule([&](float) { ++runs; }, kTarget, 1.0f, false, "beat");
    runFrames(30);
    scheduler()->schedule([&](float) { ++replacementRuns; }, kTarget, 0.25f, false, "beat");
    runFrames(60);
    EXPECT_EQ(replacementRuns, 0) << "the first callback stays";
    // The new interval gives about four runs in the last second, the old one would give a single
    // run in the whole 1.5 s. The bound of 3 leaves room for how the time already counted is
    // treated.
    EXPECT_GE(runs, 3);
    EXPECT_TRUE(scheduler()->isScheduled("beat", kTarget));
}

TEST(Scheduler, CallbacksMayUnscheduleThemselvesAndOthers)
{
    int self = 0;
    int other = 0;
    int survivor = 0;
    scheduler()->schedule(
        [&](float) {
            ++self;
            // An interval of zero means a run in every frame, so without this call self would
            // reach 5.
            scheduler()->unschedule("self", kTarget);
            scheduler()->unschedule("other", kTarget);
        },
        kTarget, 0.0f, false, "self");
    scheduler()->schedule([&](float) { ++other; }, kTarget, 0.0f, false, "other");
    // Uses the address of self as a second target, out of reach of the unschedule calls made for
    // kTarget.
    scheduler()->schedule([&](float) { ++survivor; }, &self, 0.0f, false, "survivor");
    runFrames(5);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0) << "unscheduled before its turn in the same frame";
    EXPECT_EQ(survivor, 5);

    // Removing everything of a target from inside one of its callbacks.
    int a = 0;
    int b = 0;
    scheduler()->schedule(
        [&](float) {
            ++a;
            // Also drops "b", which has the same target and comes later in this frame, so b stays
            // at 0.
            scheduler()->unscheduleAllForTarget(&a);
        },
        &a, 0.0f, false, "a");
    scheduler()->schedule([&](float) { ++b; }, &a, 0.0f, false, "b");
    runFrames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST(Scheduler, PausedTargetsNeitherRunNorCountTime)
{
    int runs = 0;
    scheduler()->schedule([&](float) { ++runs; }, kTarget, 1.0f, false, "sec");
    runFrames(30);
    scheduler()->pauseTarget(kTarget);
    EXPECT_TRUE(scheduler()->isTargetPaused(kTarget));
    runFrames(600);
    EXPECT_EQ(runs, 0);
    scheduler()->resumeTarget(kTarget);
    // With the 30 frames before the pause this makes 59, one short of the second. Two more frames
    // pass the mark with one to spare.
    runFrames(29);
    EXPECT_EQ(runs, 0) << "half a second had passed before the pause";
    runFrames(2);
    EXPECT_EQ(runs, 1);
}

TEST(Scheduler, UpdatesRunEveryFrameInPriorityOrder)
{
    std::string order;
    int a = 0, b = 0, c = 0;
    scheduler()->scheduleUpdate(&a, 5, false, [&](float) { order += 'a'; });
    scheduler()->scheduleUpdate(&b, -1, false, [&](float) { order += 'b'; });
    scheduler()->scheduleUpdate(&c, 5, false, [&](float) { order += 'c'; });
    runFrames(2);
    // Lower numbers run first, and equal ones in the order they were added: b at -1, then a and c
    // at 5.
    EXPECT_EQ(order, "bacbac");
    scheduler()->unscheduleUpdate(&b);
    order.clear();
    runFrames(1);
    EXPECT_EQ(order, "ac");
}

TEST(Scheduler, FunctionsFromWorkerThreadsRunOnTheMainThreadInTheNextFrame)
{
    const auto mainThread = std::this_thread::get_id();
    // Atomic because four threads raise it while the main thread reads it. The plain ran and
    // allOnMain are touched only by code meant for the main thread.
    std::atomic<int> posted{0};
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                scheduler()->performFunctionInMainThread([&] {
                    ++ran; // main thread only: no lock needed
                    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                });
                ++posted;
            }
        });
    }
    // Frames have to run while the workers post, since the posted functions run only within a
    // frame. Four workers with 50 each make 200, and the limit turns a lost function into a
    // failure.
    const bool done = testsupport::runFramesUntil([&] { return posted.load() == 200 && ran == 200; }, 10.0);
    for (auto& t : workers) {
        // The workers hold references to locals of this test, and destroying a thread that is
        // still joinable would end the program.
        t.join();
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(ran, 200);
    EXPECT_TRUE(allOnMain);
}

TEST(Scheduler, TimersOfDifferentTargetsDueTogetherRunInTheOrderScheduled)
{
    // Targets at descending addresses, scheduled in ascending order.
    int targets[4] = {};
    std::string order;
    // Schedules the highest address first, so a container sorted by address would give "0123"
    // instead of "3210".
    for (int i = 3; i >= 0; --i) {
        scheduler()->schedule([&order, i](float) { order += static_cast<char>('0' + i); }, &targets[i], 0.5f, false,
                              "t");
    }
    runFrames(30);
    EXPECT_EQ(order, "3210");
}

TEST(Scheduler, ALongFrameGivesOneRunNotABurst)
{
    int runs = 0;
    scheduler()->schedule([&](float) { ++runs; }, kTarget, 1.0f, false, "sec");
    // One frame covers ten intervals yet gives a single run. The surplus is dropped too, as the
    // next run comes a full 60 frames later.
    Director::getInstance()->mainLoop(10.0f); // back from the background
    EXPECT_EQ(runs, 1);
    runFrames(59);
    EXPECT_EQ(runs, 1);
    runFrames(1);
    EXPECT_EQ(runs, 2);
}
