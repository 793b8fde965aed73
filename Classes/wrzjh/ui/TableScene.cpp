#include "wrzjh/ui/TableScene.h"

namespace wrzjh {

TableScene* TableScene::create()
{
    auto* scene = new TableScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

void TableScene::bindData(GameData* data)
{
    m_pGameData = data;
}

void TableScene::onMoblieUserStatusChange(const CMD_GR_UserStatus& /*status*/) {}

} // namespace wrzjh
