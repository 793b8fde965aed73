#pragma once
// Owns the frame loop: the scene stack, the scheduler, the action manager, the window geometry.
// Scene changes asked for during a frame take effect at the start of the next frame, so that
// nothing is torn down under a running callback (the very first scene starts at once).

#include "engine/base/Geometry.h"
#include "engine/scene/GLView.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;

class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    // Touch and key input (the host and the tests call its dispatch entry points).
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

    // One frame of dt seconds: main-thread functions, updates and timers (actions first), the
    // render hook, then the autorelease pool is drained.
    void mainLoop(float dt);

    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }
    size_t getSceneCount() const { return m_sceneStack.size(); }
    // Ends the application: every scene leaves at the start of the next frame.
    void end();
    bool isEnded() const { return m_ended; }

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }
    // Frame size of the view (created on demand), for tests and the desktop runner.
    void setFrameSize(float width, float height);
    Size getFrameSize() const;
    // The design resolution.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor) { m_contentScaleFactor = factor; }
    float getContentScaleFactor() const { return m_contentScaleFactor; }

    void setAnimationInterval(double seconds) { m_animationInterval = seconds; }
    double getAnimationInterval() const { return m_animationInterval; }
    // Stopping the animation stops drawing only; time keeps running.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }
    // 2-D projection is the only one there is.
    void setProjection2D() {}

    unsigned getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }

    // Called after the scheduler in every animated frame (the renderer hooks in here).
    void setRenderHook(std::function<void(Scene*)> hook) { m_renderHook = std::move(hook); }

    // Hooks run when a node is cleaned up or destroyed (the event dispatcher forgets its listeners).
    int addNodeHook(std::function<void(Node*, bool destroyed)> hook);
    void removeNodeHook(int handle);
    void onNodeCleanup(Node* node);
    void onNodeDestroyed(Node* node);

private:
    Director();
    ~Director();
    void setNextScene();
    void purge();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    GLView* m_view = nullptr;
    std::vector<Scene*> m_sceneStack; // each retained
    Scene* m_runningScene = nullptr;  // retained
    Scene* m_nextScene = nullptr;     // not retained (the stack holds it)
    static constexpr int kImageSweepFrames = 3;
    unsigned long long m_imagePeriod = 0;
    int m_imageSweepIn = 0;
    bool m_sendCleanupToScene = false;
    bool m_ended = false;
    bool m_purgePending = false;
    bool m_animating = true;
    bool m_displayStats = false;
    double m_animationInterval = 1.0 / 60;
    float m_contentScaleFactor = 1;
    unsigned m_totalFrames = 0;
    float m_deltaTime = 0;
    std::function<void(Scene*)> m_renderHook;
    std::vector<std::pair<int, std::function<void(Node*, bool)>>> m_nodeHooks;
    int m_nextHook = 1;
};

} // namespace engine
