#include "zzmj/ui/TableScene.h"

namespace zzmj {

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

void TableScene::bindData(PokerData* data)
{
    m_pData = data;
}

void TableScene::setTableStatus(std::uint16_t, bool, bool) {}

} // namespace zzmj
