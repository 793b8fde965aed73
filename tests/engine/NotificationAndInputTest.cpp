// Notifications posted while observers come and go, and touch and key dispatch: claiming,
// swallowing, scene-graph priority, visibility, and nodes removed in the middle of it.
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "support/FrameDriver.h"
#include "support/TouchDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

NotificationCenter* center()
{
    return NotificationCenter::getInstance();
}

EventDispatcher* dispatcher()
{
    return Director::getInstance()->getEventDispatcher();
}

// A node with a full-screen touch listener that records what it got under its name.
struct TouchRecorder {
    // The struct takes no reference of its own, so a test that detaches the node and goes on using
    // it must retain it first.
    Node* node = nullptr;
    EventListenerTouchOneByOne* listener = nullptr;
};

// Each callback appends the name, one letter and a space: b for began, m for moved, e for ended, c
// for cancelled. A claimed tap on "base" therefore reads "baseb basee ". The claim flag is simply
// what onTouchBegan returns, and swallow has an effect only together with a claim.
TouchRecorder addRecorder(Node* parent, int z, const std::string& name, std::string* journal, bool claim, bool swallow)
{
    TouchRecorder r;
    r.node = Node::create();
    // The callbacks below never compare the touch position with this size, so a recorder takes a
    // touch at any point.
    r.node->setContentSize(Size(1280, 800));
    parent->addChild(r.node, z);
    r.listener = EventListenerTouchOneByOne::create();
    r.listener->setSwallowTouches(swallow);
    // Captured by value because the callbacks outlive this call. Only the journal pointer is
    // shared, so the string must live as long as touches can still arrive.
    r.listener->onTouchBegan = [=](Touch*, Event*) {
        *journal += name + "b ";
        return claim;
    };
    r.listener->onTouchMoved = [=](Touch*, Event*) { *journal += name + "m "; };
    r.listener->onTouchEnded = [=](Touch*, Event*) { *journal += name + "e "; };
    r.listener->onTouchCancelled = [=](Touch*, Event*) { *journal += name + "c "; };
    dispatcher()->addEventListenerWithSceneGraphPriority(r.listener, r.node);
    return r;
}

// Nodes must hang under a running scene to get touches, so a test calls this before it adds any
// recorder.
Scene* runNewScene()
{
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    return scene;
}

} // namespace

TEST(Notifications, PostReachesObserversOfTheNameWithTheObject)
{
    int a = 0, b = 0;
    std::vector<int> got;
    center()->addObserver(&a, [&](void* object) { got.push_back(*static_cast<int*>(object)); }, "SCORE");
    center()->addObserver(&a, [&](void*) { got.push_back(-1); }, "SCORE"); // duplicate: ignored
    // Records 0 for a null object and 99 for any other, so the 0 expected below shows that a post
    // without an object hands over nullptr.
    center()->addObserver(&b, [&](void* object) { got.push_back(object == nullptr ? 0 : 99); }, "OTHER");
    int record = 7;
    center()->postNotification("SCORE", &record);
    center()->postNotification("OTHER");
    EXPECT_EQ(got, (std::vector<int>{7, 0}));
    // The return value counts the observers removed. It is 1, not 2, because the second
    // registration of the same target and name was never stored.
    EXPECT_EQ(center()->removeAllObservers(&a), 1);
    center()->postNotification("SCORE", &record);
    EXPECT_EQ(got.size(), 2u);
}

TEST(Notifications, ObserversRemovedOrAddedDuringAPostAreSafe)
{
    int first = 0, second = 0, third = 0, late = 0;
    std::string journal;
    // The first post runs "1", skips the second observer and runs "3". By the second post only
    // third and late are left, in the order they were added, which appends "3L".
    center()->addObserver(&first, [&](void*) {
        journal += "1";
        // The callback goes on using its captures after this line, so the centre has to keep the
        // callable alive until it returns, even though it is no longer registered.
        center()->removeObserver(&first, "EV");     // itself
        center()->removeAllObservers(&second);       // one not yet called
        center()->addObserver(&late, [&](void*) { journal += "L"; }, "EV");
    }, "EV");
    center()->addObserver(&second, [&](void*) { journal += "2"; }, "EV");
    center()->addObserver(&third, [&](void*) { journal += "3"; }, "EV");
    center()->postNotification("EV");
    EXPECT_EQ(journal, "13") << "the removed one is skipped, the added one waits for the next post";
    center()->postNotification("EV");
    EXPECT_EQ(journal, "133L");
}

TEST(Notifications, AnObserverMayRemoveTheNodeThatHoldsTheOtherObserver)
{
    Scene* scene = runNewScene();
    Node* panel = Node::create();
    scene->addChild(panel);
    int calls = 0;
    // The panel observes; a controller removes the panel (and its observer) on the same name.
    center()->addObserver(scene, [&](void*) {
        // The observer goes first, while panel is certainly still alive; removeFromParent may drop
        // the last reference to it.
        center()->removeAllObservers(panel);
        panel->removeFromParent();
    }, "CLOSE");
    // Registered after the controller, so its turn in the same post comes when the panel has
    // already gone.
    center()->addObserver(panel, [&](void*) { ++calls; }, "CLOSE");
    center()->postNotification("CLOSE");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // A further frame lets work put off until then run with the panel gone.
    testsupport::runFrames(1);
}

TEST(TouchDispatch, FrontMostFirstAndASwallowingClaimKeepsTheTouch)
{
    Scene* scene = runNewScene();
    std::string journal;
    // Drawing order: back (z -1), middle (z 0, added first), front (z 0, added later), top (z 5).
    addRecorder(scene, -1, "back", &journal, true, false);
    // Claims and swallows, so the touch stops here and "back" never appears in the journal.
    addRecorder(scene, 0, "middle", &journal, true, true);
    addRecorder(scene, 0, "front", &journal, false, true); // refuses: does not swallow
    // Claims without swallowing: the touch is its own, yet the nodes behind it are still asked.
    TouchRecorder top = addRecorder(scene, 5, "top", &journal, true, false);

    testsupport::TouchDriver finger;
    EXPECT_TRUE(finger.began(Vec2(10, 10)));
    EXPECT_EQ(journal, "topb frontb middleb ");
    journal.clear();
    finger.moved(Vec2(20, 20));
    finger.ended(Vec2(20, 20));
    EXPECT_EQ(journal, "topm middlem tope middlee ") << "only claimants get moved and ended";

    // Re-ordering changes the priority.
    journal.clear();
    // At -5 the node lies behind even "back" at -1. "middle" swallows before either is asked, so
    // both are missing from the next journal.
    top.node->setLocalZOrder(-5);
    finger.tap(Vec2(1, 1));
    EXPECT_EQ(journal, "frontb middleb middlee ");
}

TEST(TouchDispatch, InvisibleOrNotRunningNodesAndDisabledListenersGetNoTouch)
{
    Scene* scene = runNewScene();
    std::string journal;
    Node* hiddenParent = Node::create();
    scene->addChild(hiddenParent, 10);
    // This node and the next two lie above "base", claim and swallow. If one of them were served
    // by mistake, "base" would hear nothing.
    addRecorder(hiddenParent, 0, "hidden", &journal, true, true);
    // The parent is hidden, not the node that owns the listener, so the dispatcher has to take the
    // ancestors into account.
    hiddenParent->setVisible(false);
    TouchRecorder disabled = addRecorder(scene, 9, "disabled", &journal, true, true);
    disabled.listener->setEnabled(false);
    TouchRecorder offTree = addRecorder(scene, 8, "off", &journal, true, true);
    // Removal gives up the parent's reference, and the node is still queried and added back below.
    offTree.node->retain();
    offTree.node->removeFromParent(false); // keeps its listener, but is not running
    addRecorder(scene, 0, "base", &journal, true, true);

    testsupport::TouchDriver finger;
    finger.tap(Vec2(5, 5));
    EXPECT_EQ(journal, "baseb basee ");

    // Clean-up drops a node's listeners; a removal without clean-up keeps them for its return.
    EXPECT_EQ(dispatcher()->getListenersForTarget(offTree.node).size(), 1u);
    // Back at z 8 it is in front of "base" again and swallows, with no new call to register its
    // listener.
    scene->addChild(offTree.node, 8);
    journal.clear();
    finger.tap(Vec2(5, 5));
    EXPECT_EQ(journal, "offb offe ");
    offTree.node->removeFromParent(true);
    EXPECT_EQ(dispatcher()->getListenersForTarget(offTree.node).size(), 0u);
    // Balances the retain above, and comes after the last lookup that uses the node.
    offTree.node->release();
}

TEST(TouchDispatch, AListenerMayRemoveItsNodeAndOthersWhileTheTouchIsDispatched)
{
    Scene* scene = runNewScene();
    std::string journal;
    // Neither recorder swallows, so only its removal can explain why "behind" is missing from the
    // journal.
    TouchRecorder behind = addRecorder(scene, 0, "behind", &journal, true, false);
    TouchRecorder front = addRecorder(scene, 1, "front", &journal, true, false);
    front.listener->onTouchBegan = [&](Touch*, Event*) {
        journal += "frontb ";
        // Runs between the two began calls, so the listener that is next in line disappears while
        // the dispatch is under way.
        behind.node->removeFromParent();
        return true;
    };
    front.listener->onTouchEnded = [&](Touch*, Event*) {
        journal += "fronte ";
        front.node->removeFromParent(); // the node of the listener being called
    };
    testsupport::TouchDriver finger;
    finger.tap(Vec2(3, 3));
    EXPECT_EQ(journal, "frontb fronte ");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // Removing the nodes has also unregistered their listeners, hence a count of zero for the
    // whole dispatcher.
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    testsupport::runFrames(1);
    finger.tap(Vec2(3, 3)); // nobody left; nothing dangles
}

TEST(TouchDispatch, TouchesAreTrackedPerFingerAndCancelledOnesEndTheClaim)
{
    Scene* scene = runNewScene();
    std::string journal;
    addRecorder(scene, 0, "n", &journal, true, true);
    testsupport::TouchDriver one(1);
    testsupport::TouchDriver two(2);
    one.began(Vec2(1, 1));
    two.began(Vec2(2, 2));
    one.cancelled(Vec2(1, 1));
    two.moved(Vec2(3, 3));
    one.moved(Vec2(4, 4)); // already over: ignored
    two.ended(Vec2(3, 3));
    // Both fingers begin, the first is cancelled, then the second moves and ends. One listener
    // holds a claim for each finger, so cancelling one leaves the other's alone.
    EXPECT_EQ(journal, "nb nb nc nm ne ");
}

TEST(KeyDispatch, BackKeyReachesEveryRunningKeyboardListenerFrontMostFirst)
{
    Scene* scene = runNewScene();
    std::vector<std::string> got;
    // Returns the listener so that a test can replace a single handler later. The name is copied
    // into the handlers because they outlive this call.
    auto addKeys = [&](Node* node, const std::string& name) {
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [&got, name](KeyCode key, Event*) {
            got.push_back(name + " down " + std::to_string(static_cast<int>(key)));
        };
        keys->onKeyReleased = [&got, name](KeyCode key, Event*) {
            got.push_back(name + " up " + std::to_string(static_cast<int>(key)));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
        return keys;
    };
    Node* hall = Node::create();
    Node* dialog = Node::create();
    scene->addChild(hall, 0);
    // In front of the hall by z order, so it hears keys first although its listener is added
    // second.
    scene->addChild(dialog, 10);
    addKeys(hall, "hall");
    EventListenerKeyboard* dialogKeys = addKeys(dialog, "dialog");
    dialog->setVisible(false); // hidden layers still hear the key

    testsupport::pressBack();
    // The handlers print the key code as a number; 6 is the value of KEY_BACK.
    EXPECT_EQ(got, (std::vector<std::string>{"dialog down 6", "hall down 6", "dialog up 6", "hall up 6"}));

    // A listener may stop the key from reaching the ones behind it.
    got.clear();
    // Replaces the release handler alone. Only a release is sent next, so one entry is expected
    // and the hall stays silent.
    dialogKeys->onKeyReleased = [&](KeyCode, Event* event) {
        got.push_back("dialog took it");
        event->stopPropagation();
    };
    testsupport::releaseKey(KeyCode::KEY_BACK);
    EXPECT_EQ(got, (std::vector<std::string>{"dialog took it"}));

    got.clear();
    dialog->removeFromParent();
    testsupport::tapKey(KeyCode::KEY_BACK);
    EXPECT_EQ(got, (std::vector<std::string>{"hall down 6", "hall up 6"}));
}

namespace {

// A screen that takes every touch no widget takes, and closes on Back.
class Screen : public Layer {
public:
    // After autorelease the caller holds no lasting reference; adding the screen to a parent is
    // what keeps it.
    static Screen* create()
    {
        auto* s = new Screen();
        s->init();
        s->autorelease();
        return s;
    }
    bool init() override
    {
        Layer::init();
        // These two switches make the layer register its own listeners, which call the overrides
        // below. Nothing here talks to the dispatcher directly.
        setTouchEnabled(true);
        setKeyboardEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch* touch, Event*) override
    {
        journal += "began@" + std::to_string(static_cast<int>(touch->getLocation().x)) + " ";
        return true;
    }
    void onTouchEnded(Touch* touch, Event*) override
    {
        journal += "ended, moved by " + std::to_string(static_cast<int>(touch->getLocation().x - touch->getStartLocation().x)) + " ";
    }
    void onKeyReleased(KeyCode key, Event*) override
    {
        if (key == KeyCode::KEY_BACK) {
            // Must stay the last statement, since leaving the parent may release this object.
            removeFromParent(); // closing from inside its own key handler
        }
    }
    std::string journal;
};

} // namespace

TEST(LayerInput, ALayerBindsItsOwnHandlersAndSwallowsWhatItTakes)
{
    Scene* scene = runNewScene();
    std::string below;
    addRecorder(scene, 0, "below", &below, true, false);
    Screen* screen = Screen::create();
    scene->addChild(screen, 1);
    ASSERT_TRUE(screen->isTouchEnabled());

    testsupport::TouchDriver finger;
    // The drag runs from x 100 to x 160, hence "moved by 60". The steps between leave no trace
    // because Screen does not override onTouchMoved.
    finger.drag(Vec2(100, 50), Vec2(160, 50), 3);
    EXPECT_EQ(screen->journal, "began@100 ended, moved by 60 ");
    EXPECT_EQ(below, "") << "the layer swallows by default";

    // Takes effect on a layer already in the scene. The screen still claims the tap, but "below"
    // now gets it as well.
    screen->setSwallowsTouches(false);
    finger.tap(Vec2(5, 5));
    EXPECT_EQ(below, "belowb belowe ");

    testsupport::pressBack();
    // The test holds no reference to the screen once it has left its parent, so these checks come
    // before another frame is run.
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(dispatcher()->getListenersForTarget(screen).size(), 0u);
    testsupport::runFrames(1);
}
