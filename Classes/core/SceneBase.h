#pragma once
// Base layer of every game scene, the game table lists and the lobby's room list: the Back key
// pops the scene.

#include "engine/scene/Scene.h"

#include <string>

class SceneBase : public engine::Layer {
public:
    // An empty scene; a given layer is built (initView), added and given its Back-key listener.
    static engine::Scene* createScene(SceneBase* layer);
    // The engine has no physics world: the same as createScene. Nothing calls it.
    static engine::Scene* createSceneWithPhysics(SceneBase* layer);

    // Subclasses build their widgets here.
    virtual void initView();
    // Pops the director's current scene.
    virtual void onBackPressed();
    // A sprite of the image, centred on the visible rectangle, unscaled.
    virtual void setBg(const std::string& file);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    SceneBase() = default;
    bool init() override;
};

// The keyboard listener both scene bases give their layer: presses and releases are logged, and
// releasing the Back key calls onBack.
void installBackKeyListener(engine::Node* layer, const char* logTag, void (*onBack)(engine::Node*));
