#include "zmz/ui/TableScene.h"

#include "zmz/LordMessageController.h"

namespace zmz {

TableScene* TableScene::create()
{
    return new TableScene();
}

TableScene::~TableScene()
{
    LordMessageController* controller = LordMessageController::instance();
    if (controller->m_pTableScene == this) {
        controller->m_pTableScene = nullptr;
    }
}

} // namespace zmz
