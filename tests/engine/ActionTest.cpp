// Actions over virtual time: exact end values, composition, instant actions in one frame, and
// actions that end with their node.
#include "engine/scene/ActionManager.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testsupport::runFrames;

namespace {

// Every test starts with a fresh running scene and one node inside it, so actions on that node
// step at once. The expected numbers rest on 60 frames to a virtual second: 30 frames are half a
// second.
class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The fixture keeps plain pointers and retains nothing; the node lives through its parent,
        // so it may be gone once a test removes it from the scene.
        node = Node::create();
        scene->addChild(node);
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Gives the progress actions a percentage to read and write. The field is public so a test can set
// the start value and read the result directly.
class Gauge : public Node, public ProgressTarget {
public:
    static Gauge* create()
    {
        // Autorelease gives up the reference from new, so the caller must add the gauge to a
        // parent or retain it before running frames.
        auto* g = new Gauge();
        g->autorelease();
        return g;
    }
    float getPercentage() const override { return percentage; }
    void setPercentage(float p) override { percentage = p; }
    float percentage = 0;
};

} // namespace

// The four actions run side by side on one node, each on a different property, so none overwrites
// another's result.
TEST_F(ActionTest, IntervalActionsEndOnTheirExactValues)
{
    node->setPosition(10, 20);
    node->runAction(MoveTo::create(1.0f, Vec2(110, 220)));
    node->runAction(ScaleTo::create(0.5f, 2.0f, 3.0f));
    node->runAction(RotateBy::create(0.75f, 90));
    node->setOpacity(0);
    node->runAction(FadeTo::create(1.0f, 200));

    // Half a second in, the one-second move is at 10 + 100 * 0.5 = 60 and 20 + 200 * 0.5 = 120,
    // compared with a tolerance. The scale lasted 0.5 and has ended, so it must match exactly.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 0.01);
    EXPECT_NEAR(node->getPositionY(), 120, 0.01);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 3.0f);

    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(110, 220));
    EXPECT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RelativeActionsStartFromTheNodeWhenTheyStart)
{
    node->setPosition(100, 100);
    node->setScale(2);
    // Offsets add to the start, 100 - 50 = 50 and 100 + 25 = 125, while the scale multiplies: 2 *
    // 1.5 = 3.
    node->runAction(MoveBy::create(0.5f, Vec2(-50, 25)));
    node->runAction(ScaleBy::create(0.5f, 1.5f));
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(50, 125));
    EXPECT_EQ(node->getScale(), 3.0f);
}

TEST_F(ActionTest, JumpRisesAndLands)
{
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(1.0f, Vec2(100, 0), 50, 1));
    runFrames(30);
    EXPECT_NEAR(node->getPositionY(), 50, 0.1) << "the top of the hop at half time";
    runFrames(30);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTest, RotateToTakesTheShortWayAndEndsOnTheAngle)
{
    node->setRotation(350);
    // The short way from 350 is +20, so half time gives 360; the long way back would pass 180
    // there. The end must read 10, not the equivalent 370.
    node->runAction(RotateTo::create(1.0f, 10));
    runFrames(30);
    EXPECT_NEAR(node->getRotation(), 360, 0.01);
    runFrames(30);
    EXPECT_EQ(node->getRotation(), 10.0f);
}

TEST_F(ActionTest, SequenceRunsItsPartsInOrderAndInstantPartsInOneFrame)
{
    std::string journal;
    node->runAction(Sequence::create(CallFunc::create([&] { journal += "a"; }), CallFunc::create([&] { journal += "b"; }),
                                     Hide::create(), CallFunc::create([&] { journal += "c"; }), nullptr));
    runFrames(1);
    EXPECT_EQ(journal, "abc");
    EXPECT_FALSE(node->isVisible());

    journal.clear();
    node->setPosition(0, 0);
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { journal += "1"; }),
                                     MoveBy::create(0.5f, Vec2(60, 0)), CallFunc::create([&] { journal += "2"; }),
                                     Show::create()));
    // A delay of 0.5 is 30 frames, so frame 29 must still show nothing. The move then takes the
    // next 30, and 15 of them cover half of 60.
    runFrames(29);
    EXPECT_EQ(journal, "");
    runFrames(1);
    EXPECT_EQ(journal, "1") << "the call right after the delay runs in the frame the delay ends";
    runFrames(15);
    EXPECT_NEAR(node->getPositionX(), 30, 0.01);
    runFrames(15);
    EXPECT_EQ(journal, "12");
    EXPECT_EQ(node->getPositionX(), 60.0f);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, SpawnRunsPartsTogetherAndRepeatCounts)
{
    node->setPosition(0, 0);
    node->runAction(Spawn::create(MoveBy::create(1.0f, Vec2(100, 0)), FadeOut::create(0.5f), nullptr));
    runFrames(30);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_NEAR(node->getPositionX(), 50, 0.01);
    runFrames(30);
    EXPECT_EQ(node->getPositionX(), 100.0f);

    int calls = 0;
    // Three rounds of 0.25 take 45 frames; the 15 left over show that no fourth round starts.
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })), 3));
    runFrames(60);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    int instantCalls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++instantCalls; }), 4));
    runFrames(1);
    EXPECT_EQ(instantCalls, 4);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmUntilStopped)
{
    int beats = 0;
    Action* forever = node->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++beats; }))));
    forever->setTag(42);
    // Ten beats in 300 frames leave no slack: if each round began one frame late, the tenth beat
    // would fall after the last frame.
    runFrames(60 * 5);
    EXPECT_EQ(beats, 10);
    EXPECT_EQ(node->getActionByTag(42), forever);
    node->stopActionByTag(42);
    runFrames(60);
    EXPECT_EQ(beats, 10);
}

TEST_F(ActionTest, BlinkRestoresVisibilityAndOrbitAndProgressReachTheirEnds)
{
    node->runAction(Blink::create(1.0f, 5));
    bool sawHidden = false;
    // Visibility is sampled after every frame, because a look at the end alone would miss the
    // hidden phases.
    for (int i = 0; i < 60; ++i) {
        runFrames(1);
        sawHidden = sawHidden || !node->isVisible();
    }
    EXPECT_TRUE(sawHidden);
    EXPECT_TRUE(node->isVisible());

    node->runAction(OrbitCamera::create(0.5f, 1, 0, 0, 90, 0, 0));
    runFrames(30);
    EXPECT_EQ(node->getRotationY(), 90.0f);

    Gauge* gauge = Gauge::create();
    scene->addChild(gauge);
    gauge->percentage = 20;
    // Starts from the gauge's current 20, so half time gives 20 + 80 * 0.5 = 60.
    gauge->runAction(ProgressTo::create(1.0f, 100));
    runFrames(30);
    EXPECT_NEAR(gauge->percentage, 60, 0.01);
    runFrames(30);
    EXPECT_EQ(gauge->percentage, 100);
    gauge->runAction(ProgressFromTo::create(0.5f, 100, 0));
    runFrames(30);
    EXPECT_EQ(gauge->percentage, 0);
}

TEST_F(ActionTest, RemoveSelfInASequenceEndsTheNodeAndTheRestOfTheSequence)
{
    int after = 0;
    // Still running when the node is removed, so the final count covers this parallel action as
    // well as the sequence.
    node->runAction(MoveBy::create(5.0f, Vec2(1, 1)));
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                     CallFunc::create([&] { ++after; }), nullptr));
    runFrames(10);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(after, 0) << "the node was cleaned up, so its sequence stopped";
    // The node may already be freed here, so its pointer serves only as a lookup key and must not
    // be dereferenced.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(node), 0u)
        << "the node is gone; nothing runs for its address";
}

TEST_F(ActionTest, ActionsOfANodeOffTheTreeWaitAndStopAllEndsThem)
{
    Node* loose = Node::create();
    loose->retain(); // off the tree only the test holds it across frames
    loose->setPosition(0, 0);
    loose->runAction(MoveTo::create(0.5f, Vec2(10, 0)));
    // Long enough to finish the move if time counted off the tree; the full 30 frames are needed
    // again after the node is added.
    runFrames(30);
    EXPECT_EQ(loose->getPositionX(), 0.0f) << "paused until the node enters the tree";
    scene->addChild(loose);
    runFrames(30);
    EXPECT_EQ(loose->getPositionX(), 10.0f);

    loose->runAction(MoveTo::create(1.0f, Vec2(0, 0)));
    loose->runAction(FadeOut::create(1.0f));
    runFrames(10);
    loose->stopAllActions();
    // Stopping leaves the node part of the way along, without a jump to the move's end value.
    const Vec2 where = loose->getPosition();
    runFrames(60);
    EXPECT_EQ(loose->getPosition(), where);
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
    loose->release();
}

TEST_F(ActionTest, NodesStepTheirActionsInTheOrderTheyStartedThem)
{
    std::vector<Node*> nodes;
    for (int i = 0; i < 6; ++i) {
        nodes.push_back(Node::create());
        scene->addChild(nodes.back());
    }
    std::string order;
    // Started from the last-made node to the first, so address order would differ.
    for (int i = 5; i >= 0; --i) {
        // All delays end in the same frame, so the digits record the stepping order alone. The
        // index is captured by value because the loop has finished before the calls run.
        nodes[static_cast<size_t>(i)]->runAction(
            Sequence::create(DelayTime::create(0.1f), CallFunc::create([&order, i] { order += std::to_string(i); })));
    }
    runFrames(10);
    EXPECT_EQ(order, "543210");
}
