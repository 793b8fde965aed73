#include "zmz/ui/LordScene.h"

#include "core/ZTLog.h"
#include "zmz/LordMessageController.h"

namespace zmz {

LordScene* LordScene::create()
{
    return new LordScene();
}

LordScene::~LordScene()
{
    // the controller keeps a plain pointer to its play scene
    LordMessageController* controller = LordMessageController::instance();
    if (controller->m_Scene == this) {
        controller->m_Scene = nullptr;
    }
}

bool LordScene::init()
{
    return SceneBase::init();
}

void LordScene::initView() {}

void LordScene::onBackPressed()
{
    ZTInfo("LordScene", "onBackPressed, Do Nothing");
}

LordPlayerInfoPtr LordScene::QueryLordPlayerInfo(unsigned int userId)
{
    return LordData::instance()->getPlayerInfo(userId);
}

} // namespace zmz
