// Costs of the engine core per frame and per event, on trees the size of a card table screen.
#include "engine/base/Log.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// A scene with `layers` layers of `perLayer` nodes, every node with a touch listener.
Scene* buildTable(int layers, int perLayer)
{
    Scene* scene = Scene::create();
    Director::getInstance()->replaceScene(scene);
    // Running a frame while the scene is still empty keeps the switch to it out of whatever the
    // caller times.
    Director::getInstance()->mainLoop(1.0f / 60);
    for (int l = 0; l < layers; ++l) {
        Layer* layer = Layer::create();
        scene->addChild(layer, l);
        for (int i = 0; i < perLayer; ++i) {
            Node* n = Node::create();
            n->setContentSize(Size(40, 60));
            // Nodes are 40 wide but only 10 apart, and 60 high with layers 20 apart, so neighbours
            // overlap and a touch inside a row falls on several of them.
            n->setPosition(static_cast<float>(i * 10), static_cast<float>(l * 20));
            // The z orders 0, 1, 2 repeat along the row, so the stacking order differs from the
            // order of adding.
            layer->addChild(n, i % 3);
            auto* listener = EventListenerTouchOneByOne::create();
            // The bounding box is in the parent's coordinates, so the touch has to be converted to
            // the parent's space before the test.
            listener->onTouchBegan = [n](Touch* t, Event*) {
                return n->getBoundingBox().containsPoint(n->getParent()->convertToNodeSpace(t->getLocation()));
            };
            Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, n);
        }
    }
    return scene;
}

void BM_TouchTapOnTable(benchmark::State& state)
{
    log::setQuiet(true);
    // Eight layers give 160 listeners for the argument 20 and 800 for 100.
    buildTable(8, static_cast<int>(state.range(0)));
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (auto _ : state) {
        // With 20 nodes a layer the last sits at x 190, so the tap at 200 lands near the end of
        // the row; with 100 it lands well inside. Ending the same touch ID closes the tap before
        // the next iteration.
        dispatcher->dispatchTouchBegan(1, Vec2(200, 30));
        dispatcher->dispatchTouchEnded(1, Vec2(200, 30));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TouchTapOnTable)->Arg(20)->Arg(100);

void BM_FrameWithTimersAndActions(benchmark::State& state)
{
    log::setQuiet(true);
    Scene* scene = buildTable(4, 50);
    int ticks = 0;
    for (Node* layer : scene->getChildren()) {
        for (Node* n : layer->getChildren()) {
            n->schedule([&ticks](float) { ++ticks; }, 0.25f, "tick");
            // The two half-second moves cancel out, so the nodes return to their places every
            // second and do not drift however long the run is.
            n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(1, 0)),
                                                                MoveBy::create(0.5f, Vec2(-1, 0)))));
        }
    }
    for (auto _ : state) {
        // A quarter-second timer comes due about every 15th of these frames. The 200 timers were
        // scheduled together, so their cost comes in bursts that the mean spreads over the frames
        // between.
        Director::getInstance()->mainLoop(1.0f / 60);
    }
    benchmark::DoNotOptimize(ticks);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithTimersAndActions);

void BM_PostNotification(benchmark::State& state)
{
    NotificationCenter* center = NotificationCenter::getInstance();
    // Only the addresses matter, as 64 distinct observer identities; the values are not read.
    static int observers[64];
    int calls = 0;
    for (int& o : observers) {
        // The pointer difference is the observer's index, so 32 register for each name and a post
        // of EVEN has 32 others to leave out.
        center->addObserver(&o, [&calls](void*) { ++calls; }, (&o - observers) % 2 == 0 ? "EVEN" : "ODD");
    }
    for (auto _ : state) {
        center->postNotification("EVEN");
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_PostNotification);

} // namespace
