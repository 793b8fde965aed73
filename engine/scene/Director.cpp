/*
 * Drives one pass of the game per mainLoop call and keeps the stack of scenes behind it. Push, pop
 * and replace normally just edit the stack and note the wanted scene in m_nextScene; setNextScene
 * does the switch later, as purge does the work of end(). The stack and the running scene hold
 * separate references, so a scene taken off the stack lives on until it has been switched out.
 */
#include "engine/scene/Director.h"

#include "engine/scene/FrameProbe.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Image.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <climits>

namespace engine {

Director* Director::getInstance()
{
    static auto* director = new Director(); // lives as long as the process
    return director;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>())
{
    ActionManager* actions = m_actionManager.get();
    m_scheduler->scheduleUpdate(actions, INT_MIN, false, [actions](float dt) { actions->update(dt); });
}

Director::~Director() = default;

void Director::mainLoop(float dt)
{
    m_deltaTime = dt;
    frameprobe::beginFrame();
    // Purging comes before the switch and clears m_nextScene, so a scene change still waiting when
    // the application ends is dropped.
    if (m_purgePending) {
        purge();
    }
    if (m_nextScene != nullptr) {
        frameprobe::Scope probe("scene change");
        setNextScene();
    }
    m_scheduler->update(dt);
    if (m_animating && m_renderHook && m_runningScene != nullptr) {
        frameprobe::Scope probe("drawing");
        m_renderHook(m_runningScene);
    }
    // A switch sets the countdown to 3 and this step already runs in the same pass, so it goes 2,
    // 1, 0 and the sweep falls at the end of the new scene's third frame.
    if (m_imageSweepIn > 0 && --m_imageSweepIn == 0) {
        removeImagesUnusedSince(m_imagePeriod);
    }
    ++m_totalFrames;
    AutoreleasePool::getInstance().clear();
    frameprobe::endFrame();
}

void Director::runWithScene(Scene* scene)
{
    if (scene == nullptr || m_runningScene != nullptr) {
        return;
    }
    pushScene(scene);
    setNextScene();
}

void Director::pushScene(Scene* scene)
{
    if (scene == nullptr) {
        return;
    }
    m_ended = false;
    m_sendCleanupToScene = false;
    scene->retain();
    m_sceneStack.push_back(scene);
    // A later request in the same frame overwrites this one: after pushing A and then B, only B is
    // entered, while A waits on the stack.
    m_nextScene = scene;
}

void Director::popScene()
{
    if (m_sceneStack.empty()) {
        return;
    }
    Scene* top = m_sceneStack.back();
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        m_sceneStack.push_back(top); // purge releases it with the rest
        end();
        return;
    }
    top->release(); // the running-scene reference keeps it until the switch
    m_sendCleanupToScene = true;
    m_nextScene = m_sceneStack.back();
}

void Director::popToRootScene()
{
    while (m_sceneStack.size() > 1) {
        m_sceneStack.back()->release();
        m_sceneStack.pop_back();
    }
    if (!m_sceneStack.empty() && m_sceneStack.back() != m_runningScene) {
        m_sendCleanupToScene = true;
        m_nextScene = m_sceneStack.back();
    }
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr) {
        return;
    }
    if (m_runningScene == nullptr && m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == m_nextScene) {
        return;
    }
    // Retained before the old top is released, so that replacing the top scene with itself cannot
    // destroy it.
    scene->retain();
    if (!m_sceneStack.empty()) {
        m_sceneStack.back()->release();
        m_sceneStack.back() = scene;
    } else {
        m_sceneStack.push_back(scene);
    }
    m_sendCleanupToScene = true;
    m_nextScene = scene;
}

void Director::setNextScene()
{
    Scene* next = m_nextScene;
    // Cleared before any scene code runs, so a change requested while scenes leave or enter is
    // kept for the next frame.
    m_nextScene = nullptr;
    if (next == nullptr) {
        return;
    }
    // This becomes the running scene's own reference. It is taken first because code run by the
    // leaving scene may change the stack and drop the reference held there.
    next->retain();
    if (Scene* old = m_runningScene) {
        m_runningScene = nullptr;
        old->exitTree();
        // A scene still on the stack (pushed over) comes back later and keeps its timers.
        const bool stillStacked =
            std::find(m_sceneStack.begin(), m_sceneStack.end(), old) != m_sceneStack.end();
        if (!stillStacked) {
            old->cleanupTree();
        }
        old->release();
    }
    m_runningScene = next;
    next->enterTree();
    // The pictures the last scene drew go once the new one has drawn its own a few times.
    m_imagePeriod = beginImageUsePeriod();
    m_imageSweepIn = kImageSweepFrames;
}

void Director::end()
{
    // Stays set after the purge, until another scene is pushed.
    m_ended = true;
    m_purgePending = true;
}

void Director::purge()
{
    m_purgePending = false;
    m_nextScene = nullptr;
    if (Scene* running = m_runningScene) {
        m_runningScene = nullptr;
        running->exitTree();
        running->cleanupTree();
        running->release();
    }
    std::vector<Scene*> stack;
    // Swapped out before releasing, so code run by a dying scene finds an empty stack.
    stack.swap(m_sceneStack);
    for (Scene* scene : stack) {
        scene->release();
    }
}

void Director::setOpenGLView(GLView* view)
{
    if (view == m_view) {
        return;
    }
    if (view != nullptr) {
        view->retain();
    }
    if (m_view != nullptr) {
        m_view->release();
    }
    m_view = view;
}

void Director::setFrameSize(float width, float height)
{
    if (m_view == nullptr) {
        setOpenGLView(GLView::create(""));
    }
    m_view->setFrameSize(width, height);
}

Size Director::getFrameSize() const
{
    return m_view != nullptr ? m_view->getFrameSize() : Size(1280, 800);
}

Size Director::getWinSize() const
{
    return m_view != nullptr ? m_view->getDesignResolutionSize() : Size(1280, 800);
}

Size Director::getVisibleSize() const
{
    return m_view != nullptr ? m_view->getVisibleSize() : getWinSize();
}

Vec2 Director::getVisibleOrigin() const
{
    return m_view != nullptr ? m_view->getVisibleOrigin() : Vec2::ZERO;
}

int Director::addNodeHook(std::function<void(Node*, bool destroyed)> hook)
{
    // Handles count up from 1 and are not reused after removal, so an old handle cannot remove a
    // newer hook.
    const int handle = m_nextHook++;
    m_nodeHooks.emplace_back(handle, std::move(hook));
    return handle;
}

void Director::removeNodeHook(int handle)
{
    for (auto it = m_nodeHooks.begin(); it != m_nodeHooks.end(); ++it) {
        if (it->first == handle) {
            m_nodeHooks.erase(it);
            return;
        }
    }
}

void Director::onNodeCleanup(Node* node)
{
    // The hooks run while the list is being walked, so a hook must not add or remove hooks.
    for (auto& [handle, hook] : m_nodeHooks) {
        hook(node, false);
    }
}

void Director::onNodeDestroyed(Node* node)
{
    for (auto& [handle, hook] : m_nodeHooks) {
        hook(node, true);
    }
}

} // namespace engine
