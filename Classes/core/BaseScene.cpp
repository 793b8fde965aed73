/*
 * Puts a layer into a scene of its own and leads its Back key to the exit dialog. createScene
 * builds the layer, adds it and installs the listener; a key press then reaches the virtual
 * onBackPressed, which by default runs one dialog function shared by all such layers.
 */
#include "core/BaseScene.h"

#include "core/SceneBase.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"
#include "engine/scene/Sprite.h"

#include <utility>

namespace {

// Until the exit dialog exists the Back key on a lobby screen is only logged.
void noExitDialog()
{
    ZTInfo("BaseScene", "%s", "onBackPressed: no exit dialog");
}

BaseScene::ExitDialogFunction& exitDialogFunction()
{
    static BaseScene::ExitDialogFunction function = noExitDialog;
    return function;
}

} // namespace

void BaseScene::setExitDialogFunction(ExitDialogFunction open)
{
    exitDialogFunction() = open ? std::move(open) : ExitDialogFunction(noExitDialog);
}

void BaseScene::openExitDialog()
{
    exitDialogFunction()();
}

bool BaseScene::init()
{
    return engine::Layer::init();
}

engine::Scene* BaseScene::createScene(BaseScene* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer != nullptr) {
        // Runs before addChild, so an initView override has no parent or scene to use yet.
        layer->initView();
        scene->addChild(layer);
        installBackKeyListener(layer, "BaseScene", [](engine::Node* node) {
            // The cast relies on the listener passing back the layer it was installed on.
            static_cast<BaseScene*>(node)->onBackPressed();
        });
    }
    return scene;
}

void BaseScene::initView() {}

void BaseScene::onBackPressed()
{
    openExitDialog();
}

void BaseScene::setBg(const std::string& file)
{
    engine::Sprite* bg = engine::Sprite::create(file);
    // An image that cannot be loaded leaves the layer without a background; nothing else fails.
    if (bg == nullptr)
        return;
    bg->setScale(VisibleRect::getScale());
    bg->setPosition(VisibleRect::center());
    addChild(bg);
}

void BaseScene::onEnter()
{
    engine::Layer::onEnter();
}

void BaseScene::cleanup()
{
    engine::Layer::cleanup();
}
