/*
 * Wraps a layer in a scene and gives it Back-key handling. createScene builds the layer through
 * the virtual initView, adds it to a new scene, then installs a keyboard listener whose key
 * release leads to the virtual onBackPressed, so a subclass changes either step by overriding it.
 * The enter, exit and cleanup overrides only forward to engine::Layer.
 */
#include "core/SceneBase.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Sprite.h"

// logTag is captured as a bare pointer and read at each key event, so it must outlive the
// listener; a string literal does. onBack is a plain function pointer, so it cannot capture
// anything and gets the layer as its argument.
void installBackKeyListener(engine::Node* layer, const char* logTag, void (*onBack)(engine::Node*))
{
    if (layer == nullptr)
        return;
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [logTag](engine::KeyCode key, engine::Event*) {
        ZTInfo(logTag, "onKeyPressed keyCode=%d", static_cast<int>(key));
    };
    // The listener lives no longer than the layer: the dispatcher drops it at the layer's clean-up.
    listener->onKeyReleased = [layer, logTag, onBack](engine::KeyCode key, engine::Event*) {
        ZTInfo(logTag, "onKeyReleased keyCode=%d", static_cast<int>(key));
        if (key == engine::KeyCode::KEY_BACK)
            onBack(layer);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
}

bool SceneBase::init()
{
    return engine::Layer::init();
}

engine::Scene* SceneBase::createScene(SceneBase* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer != nullptr) {
        // initView runs before the layer joins the scene, so it must not rely on having a parent.
        layer->initView();
        scene->addChild(layer);
        installBackKeyListener(layer, "SceneBase", [](engine::Node* node) {
            // The cast holds because the node handed back is the SceneBase given to
            // installBackKeyListener above.
            static_cast<SceneBase*>(node)->onBackPressed();
        });
    }
    return scene;
}

engine::Scene* SceneBase::createSceneWithPhysics(SceneBase* layer)
{
    return createScene(layer);
}

void SceneBase::initView() {}

void SceneBase::onBackPressed()
{
    engine::Director::getInstance()->popScene();
}

void SceneBase::setBg(const std::string& file)
{
    engine::Sprite* bg = engine::Sprite::create(file);
    // An image that gives no sprite leaves the layer without a background.
    if (bg == nullptr)
        return;
    bg->setPosition(VisibleRect::center());
    addChild(bg);
}

void SceneBase::onEnter()
{
    engine::Layer::onEnter();
}

void SceneBase::onExit()
{
    engine::Layer::onExit();
}

void SceneBase::cleanup()
{
    engine::Layer::cleanup();
}
