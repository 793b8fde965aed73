/*
 * Dims the running scene behind a centred animation while letting touches through to what lies
 * below. It manages its own lifetime: create() returns an autoreleased layer, createObject() hangs
 * it in the scene, and hideModal() takes it out.
 */
#include "hall/ui/LoadingScene.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/scene/Director.h"

LoadingScene* LoadingScene::s_pInstance = nullptr;

namespace {
constexpr const char* kTag = "LoadingScene";
} // namespace

LoadingScene* LoadingScene::create()
{
    auto* layer = new LoadingScene();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (!layer->initWithColor(engine::Color4B(0, 0, 0, 150), visible.width, visible.height)) {
        // new left one reference, which has to be given back when initialisation fails.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LoadingScene::~LoadingScene()
{
    // By the time an old overlay dies, s_pInstance may name a newer one, which must be kept.
    if (s_pInstance == this) {
        s_pInstance = nullptr;
    }
}

void LoadingScene::createObject()
{
    ZTInfo(kTag, "%s", "createObject()");
    if (s_pInstance == nullptr) {
        s_pInstance = LoadingScene::create();
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // An overlay already in a scene is left there, since a node can have just one parent.
    if (s_pInstance != nullptr && s_pInstance->getParent() == nullptr && scene != nullptr) {
        scene->addChild(s_pInstance, 0);
    }
}

void LoadingScene::hideModal()
{
    ZTInfo(kTag, "%s", "hideModal()");
    LoadingScene* overlay = s_pInstance;
    // Cleared before the removal, which may destroy the overlay.
    s_pInstance = nullptr;
    if (overlay != nullptr && overlay->getParent() != nullptr) {
        overlay->removeFromParent();
    }
}

void LoadingScene::onEnter()
{
    engine::LayerColor::onEnter();
    setTouchEnabled(false);
    setSwallowsTouches(false);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("loading/KRVLoading.ExportJson");
    m_pArmature = engine::Armature::create("KRVLoading");
    if (m_pArmature == nullptr) {
        ZTErr(kTag, "%s", "no armature KRVLoading");
        return;
    }
    m_pArmature->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    m_pArmature->setPosition(VisibleRect::center());
    m_pArmature->getAnimation()->play("loading");
    addChild(m_pArmature, kArmatureZOrder);
}

void LoadingScene::onExit()
{
    removeAllChildren();
    // removeAllChildren() took the armature away, so the pointer must not be used until onEnter()
    // makes a new one.
    m_pArmature = nullptr;
    ZTInfo(kTag, "%s", "onExit()");
    engine::LayerColor::onExit();
}
