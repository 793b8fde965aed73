// The scene stack, the frame loop's order and the autorelease pool, and the screen geometry.
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;
using testsupport::runFrames;

namespace {

// Checks scene changes, object lifetimes, timers and screen scaling through the Director
// singleton. A test asks for a change, runFrames carries it out, and the outcome is read from a
// journal or a counter that the test owns. JournalScene writes its enter, exit, cleanup and
// destruction as they happen, so a whole sequence of scene changes can be compared as one list.
class JournalScene : public Scene {
public:
    // The new scene's first reference belongs to the autorelease pool, so it outlives the frame
    // only if somebody else, such as the Director, retains it.
    static JournalScene* create(std::vector<std::string>* journal, std::string name)
    {
        auto* s = new JournalScene(journal, std::move(name));
        s->init();
        s->autorelease();
        return s;
    }
    ~JournalScene() override { m_journal->push_back("gone " + m_name); }
    // None of the three hooks calls the base class; they only write down that they were reached.
    void onEnter() override { m_journal->push_back("enter " + m_name); }
    void onExit() override { m_journal->push_back("exit " + m_name); }
    void cleanup() override { m_journal->push_back("cleanup " + m_name); }

private:
    JournalScene(std::vector<std::string>* journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
    // Borrowed from the test, and still written to by the destructor.
    std::vector<std::string>* m_journal;
    std::string m_name;
};

// Counts its destruction, to watch an object's lifetime.
class Tracked : public Ref {
public:
    explicit Tracked(int* destroyed) : m_destroyed(destroyed) {}
    ~Tracked() override { ++*m_destroyed; }

private:
    // Points at a counter in the test, which can be read after the object is gone.
    int* m_destroyed;
};

} // namespace

TEST(Director, SceneStackPushPopReplaceTakeEffectInTheNextFrame)
{
    std::vector<std::string> journal;
    Director* director = Director::getInstance();
    auto* first = JournalScene::create(&journal, "first");
    director->runWithScene(first);
    EXPECT_EQ(director->getRunningScene(), first) << "the first scene starts at once";
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first"}));

    auto* second = JournalScene::create(&journal, "second");
    director->pushScene(second);
    // The push is only a request until a frame runs, so the first scene is still the running one
    // here.
    EXPECT_EQ(director->getRunningScene(), first);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(director->getSceneCount(), 2u);

    auto* third = JournalScene::create(&journal, "third");
    // Replaces the top scene only: the stack goes from first, second to first, third. The pop that
    // follows therefore uncovers the first scene, which enters a second time.
    director->replaceScene(third);
    runFrames(1);
    director->popScene();
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(director->getSceneCount(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "exit first", "enter second", "exit second",
                                                 "cleanup second", "gone second", "enter third", "exit third",
                                                 "cleanup third", "gone third", "enter first"}))
        << "a pushed-over scene leaves without clean-up; replaced and popped ones are cleaned up and freed";

    // Emptied so that the last comparison sees only what end() causes.
    journal.clear();
    // Like the stack calls, this takes effect in the next frame, where the remaining scene exits,
    // is cleaned up and is freed.
    director->end();
    runFrames(1);
    EXPECT_TRUE(director->isEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit first", "cleanup first", "gone first"}));
}

TEST(Director, PushThenReplaceInOneFrameKeepsTheSceneUnderneathIntact)
{
    std::vector<std::string> journal;
    Director* director = Director::getInstance();
    auto* base = JournalScene::create(&journal, "base");
    director->runWithScene(base);
    int ticks = 0;
    base->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    director->pushScene(JournalScene::create(&journal, "pushed"));
    // Both requests are made before a frame runs. The replacement has to hit the scene just pushed
    // and not the base, which is still the running one at this moment.
    director->replaceScene(JournalScene::create(&journal, "replacing"));
    runFrames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "cleanup base"), 0);
    director->popScene();
    runFrames(3);
    EXPECT_EQ(director->getRunningScene(), base);
    // Three frames run after the pop; asking for two ticks leaves one frame for the switch back.
    EXPECT_GE(ticks, 2) << "its timer survived being covered";
}

TEST(Director, AutoreleasedObjectsLiveUntilTheEndOfTheFrame)
{
    int destroyed = 0;
    auto* loose = new Tracked(&destroyed);
    loose->autorelease();
    auto* kept = new Tracked(&destroyed);
    kept->autorelease();
    // The count is now 2, one for the pool and one for the test. Draining the pool takes it to 1,
    // which is why this object survives the frame.
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(loose));

    // Made during a frame (in a timer), it is still usable later in the same frame.
    Tracked* madeInFrame = nullptr;
    // Stays at -1 if the second timer does not run, so that case cannot pass for a count.
    int laterInFrameSaw = -1;
    // Only its address matters: it is the target both timers are registered under, told apart by
    // their keys.
    int marker = 0;
    Director::getInstance()->getScheduler()->scheduleOnce(
        [&](float) {
            madeInFrame = new Tracked(&destroyed);
            madeInFrame->autorelease();
        },
        &marker, 0.0f, "make");
    // Scheduled second because it reads the pointer that the "make" timer fills in during the same
    // frame.
    Director::getInstance()->getScheduler()->scheduleOnce(
        [&](float) { laterInFrameSaw = static_cast<int>(madeInFrame->getReferenceCount()); }, &marker, 0.0f, "use");

    runFrames(1);
    EXPECT_EQ(laterInFrameSaw, 1);
    EXPECT_EQ(destroyed, 2) << "the loose object and the one made in the frame";
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    // Gives up the last reference, so the destructor runs inside this call and the counter is
    // already 3 on the next line.
    kept->release();
    EXPECT_EQ(destroyed, 3);
}

TEST(Director, ExactFitDesignResolutionScalesEachAxisAndShowsTheWholeDesign)
{
    Director* director = Director::getInstance();
    director->setFrameSize(2048, 1536);
    GLView* view = director->getOpenGLView();
    ASSERT_NE(view, nullptr);
    view->setDesignResolutionSize(1280, 800, ResolutionPolicy::EXACT_FIT);
    // Each axis has its own factor: 2048 / 1280 is 1.6 and 1536 / 800 is 1.92. The visible size
    // stays in design units.
    EXPECT_FLOAT_EQ(view->getScaleX(), 2048.0f / 1280);
    EXPECT_FLOAT_EQ(view->getScaleY(), 1536.0f / 800);
    EXPECT_EQ(director->getVisibleSize(), Size(1280, 800));
    EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(director->getWinSize(), Size(1280, 800));

    view->setDesignResolutionSize(854, 480, ResolutionPolicy::EXACT_FIT);
    // This time the frame changes after the design size was set, so the factors have to be worked
    // out again: 854 / 854 is 1.
    director->setFrameSize(854, 480);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.0f);
    EXPECT_EQ(director->getVisibleSize(), Size(854, 480));
}

TEST(Director, StoppedAnimationStillRunsTimersButNotTheRenderHook)
{
    Director* director = Director::getInstance();
    director->runWithScene(Scene::create());
    int renders = 0;
    int ticks = 0;
    int target = 0;
    director->setRenderHook([&](Scene*) { ++renders; });
    director->getScheduler()->schedule([&](float) { ++ticks; }, &target, 0.0f, false, "tick");
    runFrames(2);
    director->stopAnimation();
    runFrames(3);
    director->startAnimation();
    runFrames(1);
    // Ticks come from all 2 + 3 + 1 frames, renders only from the 2 before stopping and the 1
    // after starting again.
    EXPECT_EQ(ticks, 6);
    EXPECT_EQ(renders, 3);
    // The hook writes to a local counter, so it is taken off the Director before the test returns.
    director->setRenderHook(nullptr);
}
