// The node tree: order of children, lookups, entering and leaving the running tree, removal while
// the tree is being walked, and the geometry conversions screens rely on.
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records its hooks into a shared journal and runs optional code in them.
class Probe : public Node {
public:
    // The first reference belongs to the autorelease pool, so a probe without a parent lasts until
    // the pool drains at the end of a frame.
    static Probe* create(std::vector<std::string>* journal, std::string label)
    {
        auto* p = new Probe(journal, std::move(label));
        p->autorelease();
        return p;
    }
    // The entry is written before the optional code runs, so the journal keeps the right order
    // even when that code changes the tree. The base class is not called.
    void onEnter() override
    {
        m_journal->push_back("enter " + m_label);
        if (whenEntering) {
            whenEntering();
        }
    }
    // Written down first, then the optional code, which may remove this node, its siblings or its
    // parent while they are leaving.
    void onExit() override
    {
        m_journal->push_back("exit " + m_label);
        if (whenExiting) {
            whenExiting();
        }
    }
    void cleanup() override
    {
        m_journal->push_back("cleanup " + m_label);
        // Deliberately without the base: the tree does the bookkeeping anyway.
    }
    // Empty unless a test sets it, hence the check before each call.
    std::function<void()> whenEntering;
    std::function<void()> whenExiting;

private:
    Probe(std::vector<std::string>* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
    std::vector<std::string>* m_journal;
    std::string m_label;
};

// Turns the order of the children into a list of tags, so one comparison checks the whole order.
std::vector<int> tagsOf(const Node* parent)
{
    std::vector<int> tags;
    for (const Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

// The tests add nodes right after this call and expect them to be running without a frame in
// between, so the scene must already be live on return.
Scene* runNewScene()
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    return scene;
}

} // namespace

TEST(NodeTree, ChildrenAreOrderedByZAndStableForEqualZ)
{
    Node* parent = Node::create();
    // (z, tag) in the order added
    const std::vector<std::pair<int, int>> added = {{0, 1}, {5, 2}, {-1, 3}, {0, 4}, {5, 5}, {0, 6}, {-1, 7}};
    for (const auto& [z, tag] : added) {
        parent->addChild(Node::create(), z, tag);
    }
    // By z: -1 holds tags 3 and 7, 0 holds 1, 4 and 6, and 5 holds 2 and 5, each group in the
    // order added.
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 7, 1, 4, 6, 2, 5}));

    // Raised and restored: a re-ordered node goes after its new equals.
    parent->getChildByTag(1)->setLocalZOrder(1000);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 7, 4, 6, 2, 5, 1}));
    // Tag 1 led the z 0 group at first and now comes back behind 4 and 6, so raising a node and
    // putting it back does not restore its old place.
    parent->getChildByTag(1)->setLocalZOrder(0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 7, 4, 6, 1, 2, 5}));
    // Setting the same z again changes nothing.
    parent->getChildByTag(4)->setLocalZOrder(0);
    EXPECT_EQ(tagsOf(parent), (std::vector<int>{3, 7, 4, 6, 1, 2, 5}));
}

TEST(NodeTree, LookupsByTagAndNameAndSubtreeSearchInChildOrder)
{
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* deepInA = Node::create();
    // Both branches have z 0, so a comes before b only because it is added first. The searches
    // below depend on that.
    root->addChild(a, 0, 1);
    root->addChild(b, 0, 2);
    a->addChild(deepInA, 0, 7);
    // A second node with tag 7, later in child order, so that the search has a wrong answer to
    // avoid. The second "panel" serves the same purpose for names.
    b->addChild(Node::create(), 0, 7);
    deepInA->setName("panel");
    b->addChild(Node::create(), 0, "panel");

    EXPECT_EQ(root->getChildByTag(2), b);
    EXPECT_EQ(root->getChildByTag(7), nullptr) << "direct children only";
    EXPECT_EQ(root->findChildByTag(7), deepInA) << "depth-first in child order: a's subtree comes first";
    EXPECT_EQ(root->findChildByName("panel"), deepInA);
    EXPECT_EQ(b->findChildByName("panel"), b->getChildByName("panel")) << "a search is scoped to its subtree";
    EXPECT_EQ(root->getChildByTag<Node*>(1), a);
    a->setTag(9); // tags are mutable
    EXPECT_EQ(root->getChildByTag(9), a);
}

TEST(NodeTree, AddingAChildThatHasAParentIsRefused)
{
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    // Refused outright and not treated as a move: the child stays with its first parent and the
    // second stays empty.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    // A node cannot be its own child either. The count of 1 below is the child added earlier.
    first->addChild(first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
}

TEST(NodeTree, EnterAndExitReachTheWholeSubtreeEvenWhenAnOverrideSkipsTheBase)
{
    std::vector<std::string> journal;
    Scene* scene = runNewScene();
    Probe* parent = Probe::create(&journal, "parent");
    Probe* child = Probe::create(&journal, "child");
    // Attached before the parent joins the scene, so the single addChild below has to make both
    // nodes enter.
    parent->addChild(child);
    scene->addChild(parent);

    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning()) << "Probe::onEnter does not call the base";
    // Entering goes from the child up to the parent, leaving from the parent down to the child.
    // Clean-up starts only after the whole subtree has left.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter child", "enter parent"}));

    journal.clear();
    // Both pointers can still be read afterwards, because no frame has run and the pool still
    // holds its reference to each probe.
    parent->removeFromParent();
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"exit parent", "exit child", "cleanup parent", "cleanup child"}));
}

TEST(NodeTree, RemovingSiblingsAndTheParentFromAnExitHookIsSafe)
{
    std::vector<std::string> journal;
    Scene* scene = runNewScene();
    Node* holder = Node::create();
    scene->addChild(holder);
    Probe* first = Probe::create(&journal, "first");
    Probe* second = Probe::create(&journal, "second");
    Probe* third = Probe::create(&journal, "third");
    holder->addChild(first);
    holder->addChild(second);
    holder->addChild(third);

    // While the holder's children leave, the first one removes a sibling, and the holder itself.
    first->whenExiting = [&] {
        third->removeFromParent();
        holder->removeFromParent();
    };
    // This one removes itself while it is already leaving, which must not make it leave a second
    // time.
    second->whenExiting = [&] { second->removeFromParent(); };
    // Starts the walk that the hooks disturb. When the first child leaves, its hook takes out the
    // third child and then the holder, while the second child is still waiting for its turn.
    holder->removeAllChildren();

    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(holder->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Exactly one exit each, although both nodes are reached by the walk and by a removal from a
    // hook.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "exit second"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "exit third"), 1);
    testsupport::runFrames(2); // the pool drains; nothing dangles
}

TEST(NodeTree, ANodeRemovingItselfFromItsOwnEnterHookLeavesTheTreeConsistent)
{
    std::vector<std::string> journal;
    Scene* scene = runNewScene();
    Probe* self = Probe::create(&journal, "self");
    Probe* child = Probe::create(&journal, "child");
    self->addChild(child);
    // A child enters before its parent, so this runs while self is still on its way into the scene
    // and has not had its own hook called.
    child->whenEntering = [&] { self->removeFromParent(); };
    scene->addChild(self);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(self->isRunning());
    EXPECT_FALSE(child->isRunning());
    // Drains the pool, which lets go of the removed nodes and would bring out a reference left
    // behind in the tree.
    testsupport::runFrames(1);
}

TEST(NodeTree, CleanupEndsTimersAndActionsButRemovalWithoutCleanupKeepsThem)
{
    Scene* scene = runNewScene();
    Node* kept = Node::create();
    Node* dropped = Node::create();
    // The test keeps its own reference to both nodes because frames run while they are off the
    // tree and both are used after that. The releases at the end balance these.
    kept->retain();
    dropped->retain();
    scene->addChild(kept);
    scene->addChild(dropped);
    int keptTicks = 0;
    int droppedTicks = 0;
    // An interval of 0 means one tick per frame, which lets the test compare ticks with frames.
    kept->schedule([&](float) { ++keptTicks; }, 0.0f, "tick");
    dropped->schedule([&](float) { ++droppedTicks; }, 0.0f, "tick");
    kept->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    dropped->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    testsupport::runFrames(3);

    kept->removeFromParent(false);  // an overlay taken off to be shown again
    dropped->removeFromParent(true);
    EXPECT_TRUE(kept->isScheduled("tick"));
    EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(dropped->isScheduled("tick"));
    EXPECT_EQ(dropped->getNumberOfRunningActions(), 0u);

    // Off the tree the kept node is paused; back on it, it goes on.
    const int before = keptTicks;
    testsupport::runFrames(3);
    EXPECT_EQ(keptTicks, before);
    scene->addChild(kept);
    testsupport::runFrames(3);
    // Just the three new frames count: the frames spent off the tree are not made up for.
    EXPECT_EQ(keptTicks, before + 3);
    // All three ticks date from before the removal. Clean-up ended the timer for good.
    EXPECT_EQ(droppedTicks, 3);
    kept->release();
    dropped->release();
}

TEST(NodeTree, TimersScheduledBeforeEnteringWaitForTheTree)
{
    Scene* scene = runNewScene();
    Node* node = Node::create();
    node->retain(); // off the tree only the test holds it across frames
    int ticks = 0;
    // The timer is accepted while the node has no parent, but it stays silent until the node
    // enters the running scene.
    node->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    scene->addChild(Node::create()); // unrelated
    testsupport::runFrames(2);
    EXPECT_EQ(ticks, 0);
    scene->addChild(node);
    testsupport::runFrames(2);
    // Only the two frames after joining count, so the time spent waiting is not caught up.
    EXPECT_EQ(ticks, 2);
    node->release();
}

TEST(NodeTree, GeometryConversionsFollowPositionAnchorScaleAndRotation)
{
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(300, 200); // bottom-left corner at (200, 150)
    Node* child = Node::create();
    child->setContentSize(Size(20, 10));
    child->setAnchorPoint(Vec2::ZERO);
    child->setPosition(10, 10);
    child->setScale(2.0f);
    parent->addChild(child);

    // Traced from the inside out: (5, 5) doubled by the scale is (10, 10), plus the child's
    // position (10, 10) is (20, 20), plus the parent's corner (200, 150) is (220, 170).
    const Vec2 world = child->convertToWorldSpace(Vec2(5, 5));
    EXPECT_FLOAT_EQ(world.x, 200 + 10 + 10);
    EXPECT_FLOAT_EQ(world.y, 150 + 10 + 10);
    // The way back has to undo each of those steps. Rounding may creep in, hence the tolerance.
    const Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);

    // Given in the parent's space, so the parent's own position plays no part: 20 x 10 doubled is
    // 40 x 20 at (10, 10).
    const Rect box = child->getBoundingBox();
    EXPECT_EQ(box, Rect(10, 10, 40, 20));

    // A quarter turn clockwise about the anchor: the top-right corner goes to the bottom-right.
    Node* turned = Node::create();
    turned->setContentSize(Size(40, 20));
    turned->setAnchorPoint(Vec2(0.5f, 0.5f));
    turned->setPosition(100, 100);
    turned->setRotation(90);
    // The corner lies (20, 10) from the centre. A quarter turn clockwise makes that (10, -20), and
    // adding the centre (100, 100) gives (110, 80).
    const Vec2 corner = turned->convertToWorldSpace(Vec2(40, 20));
    EXPECT_NEAR(corner.x, 110, 1e-4);
    EXPECT_NEAR(corner.y, 80, 1e-4);
    // The box around the turned node lies along the axes again, so 40 x 20 becomes 20 x 40.
    const Rect turnedBox = turned->getBoundingBox();
    EXPECT_NEAR(turnedBox.size.width, 20, 1e-4);
    EXPECT_NEAR(turnedBox.size.height, 40, 1e-4);

    // Layers and scenes are placed by their corner whatever their anchor.
    Layer* layer = Layer::create();
    layer->setPosition(50, 60);
    const Vec2 origin = layer->convertToWorldSpace(Vec2::ZERO);
    EXPECT_FLOAT_EQ(origin.x, 50);
    EXPECT_FLOAT_EQ(origin.y, 60);
    // A layer that was given no size covers the whole design area.
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getWinSize());
}

TEST(NodeTree, OpacityCascadesOnlyWhenAsked)
{
    Node* carrier = Node::create();
    Node* child = Node::create();
    carrier->addChild(child);
    carrier->setOpacity(0);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200) << "a carrier at opacity 0 keeps visible children";
    carrier->setCascadeOpacityEnabled(true);
    carrier->setOpacity(128);
    // Integer arithmetic: 200 * 128 is 25600, and divided by 255 that is 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);

    carrier->setVisible(false);
    // isVisible reports the node's own flag, which hiding the carrier does not touch.
    // isVisibleInTree also takes the ancestors into account.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST(NodeTree, ChildrenLiveAsLongAsTheirParentHoldsThem)
{
    Node* held = Node::create();
    // The node has no parent, so without this reference the pool would free it, and its child with
    // it, at the end of the frame below.
    held->retain();
    Node* heldChild = Node::create();
    held->addChild(heldChild);
    EXPECT_EQ(heldChild->getReferenceCount(), 2u); // the pool and the parent
    testsupport::runFrames(1);
    EXPECT_EQ(heldChild->getReferenceCount(), 1u);
    // The parent's reference was the last one, so the child is gone after this and its pointer
    // must not be used again.
    held->removeChild(heldChild);
    EXPECT_EQ(held->getChildrenCount(), 0u);
    held->release();
}

TEST(NodeTree, ATimerMayRemoveANodeWhoseTimerIsDueInTheSameFrame)
{
    Scene* scene = runNewScene();
    Node* remover = Node::create();
    Node* victim = Node::create();
    scene->addChild(remover);
    scene->addChild(victim);
    int victimRuns = 0;
    int removerRuns = 0;
    remover->schedule(
        [&](float) {
            ++removerRuns;
            // The timer repeats and the node is gone by the second run, so the pointer is cleared
            // on the first one.
            if (victim != nullptr) {
                victim->removeFromParent(); // its last reference: it is destroyed here
                victim = nullptr;
            }
        },
        0.5f, "remove");
    // Same interval as the remover's timer but scheduled after it, so both fall due in one frame
    // and this one has to be dropped although its time has come.
    victim->schedule([&](float) { ++victimRuns; }, 0.5f, "run");
    // Gives the node a running action besides its timer, so its destruction has to be handled
    // there as well.
    victim->runAction(RepeatForever::create(RotateBy::create(0.1f, 10)));
    testsupport::runFrames(60);
    // The 60 frames cover one second, enough for the half-second timer to run twice. The second
    // run shows that it survived the removal made in the first.
    EXPECT_EQ(removerRuns, 2);
    EXPECT_EQ(victimRuns, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}
