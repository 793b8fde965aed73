#include "ddz/ui/TableScene.h"

// The list's drawing comes with its widgets; until then each operation is an empty step.

namespace ddz {

TableScene* TableScene::create()
{
    auto* scene = new TableScene();
    scene->autorelease();
    return scene;
}

void TableScene::bindData(LordData* data)
{
    m_pLordData = data;
}

void TableScene::initView() {}
void TableScene::setTableStatus(std::uint16_t, bool, bool) {}
void TableScene::onMoblieUserStatusChange(CMD_GR_UserStatus*, std::uint16_t, const std::string&) {}

bool TableScene::getPlayIsSitDown(std::uint32_t)
{
    return false;
}

void TableScene::removeSelfFromTable() {}

} // namespace ddz
