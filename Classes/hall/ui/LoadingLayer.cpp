/*
 * Covers the screen with a clear modal layer that claims touches while an armature animation plays
 * in the centre. createObject() and hideModal() work on the one overlay held in s_pInstance. The
 * animation is made in onEnter() and removed in onExit(), so entering a scene again does not pile
 * up copies.
 */
#include "hall/ui/LoadingLayer.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"

LoadingLayer* LoadingLayer::s_pInstance = nullptr;

namespace {
constexpr const char* kTag = "LoadingLayer";
} // namespace

LoadingLayer* LoadingLayer::create()
{
    auto* layer = new LoadingLayer();
    return adopt(layer, layer->initModal(Shade::Clear));
}

LoadingLayer::~LoadingLayer()
{
    forget(s_pInstance, this);
}

void LoadingLayer::createObject()
{
    ZTInfo(kTag, "%s", "createObject()");
    showOnce(s_pInstance, kDialogZOrder);
}

void LoadingLayer::hideModal()
{
    ZTInfo(kTag, "%s", "hideModal()");
    hideAndForget(s_pInstance);
}

void LoadingLayer::onEnter()
{
    engine::LayerColor::onEnter();
    setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animation/loading/dh.ExportJson");
    engine::Armature* armature = engine::Armature::create("dh");
    // Without the armature the overlay stays up and goes on claiming touches; it merely has
    // nothing to draw.
    if (armature == nullptr) {
        ZTErr(kTag, "%s", "no armature dh");
        return;
    }
    armature->setPosition(VisibleRect::center());
    armature->setScale(kArmatureScale);
    armature->getAnimation()->play("Animation1", -1, 1);
    addChild(armature, kArmatureZOrder, kArmatureTag);
}

void LoadingLayer::onExit()
{
    removeAllChildren();
    ZTInfo(kTag, "%s", "onExit()");
    engine::LayerColor::onExit();
}

bool LoadingLayer::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    // Returning true claims the touch for this layer.
    return true;
}
