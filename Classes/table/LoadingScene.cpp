/*
 * Shows a dimmed overlay with a looping-style wait animation, reached through one shared instance
 * pointer. createObject and hideModal work on that pointer, and the destructor passes it on with
 * the dying object so that it can be cleared. The animation is built on entering the scene and
 * dropped on leaving it.
 */
#include "table/LoadingScene.h"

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
    return adopt(layer, layer->initModal(Shade::Dimmed, Touches::PassedThrough));
}

LoadingScene::~LoadingScene()
{
    forget(s_pInstance, this);
}

void LoadingScene::createObject()
{
    ZTInfo(kTag, "%s", "createObject()");
    showOnce(s_pInstance, 0);
}

void LoadingScene::hideModal()
{
    ZTInfo(kTag, "%s", "hideModal()");
    hideAndForget(s_pInstance);
}

void LoadingScene::onEnter()
{
    engine::LayerColor::onEnter();
    setTouchEnabled(false);
    setSwallowsTouches(false);
    // The file has to be registered before the armature can be created by name. If creation fails,
    // the overlay stays up without an animation.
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
    // The tree owned the armature, so the pointer is cleared along with the children and
    // getArmature gives null afterwards.
    m_pArmature = nullptr;
    ZTInfo(kTag, "%s", "onExit()");
    engine::LayerColor::onExit();
}
