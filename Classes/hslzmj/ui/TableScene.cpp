#include "hslzmj/ui/TableScene.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"

#include "core/ZTLog.h"

namespace hslzmj {

table::PasswordEntry* InputPassword::create(InputPasswordListener* listener)
{
    return table::PasswordEntry::create(table::mahjongPasswordLook(), listener);
}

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

TableScene::~TableScene()
{
    ZTInfo("TableScene", "%s", "  ~PokerScene()  ");
}

float TableScene::contentHeight(int tables)
{
    return TableRowsScene::contentHeight(table::mahjongRowsLook(), tables);
}

float TableScene::rowY(int tables, int row)
{
    return TableRowsScene::rowY(table::mahjongRowsLook(), tables, row);
}

void TableScene::initView()
{
    table::TableRowsLook look = m_pData != nullptr ? table::mahjongRowsLook(m_pData->m_dwCellScore, m_pData->m_lMinScore)
                                                   : table::mahjongRowsLook();
    look.seats = kSeats;
    buildRows(look, m_pData != nullptr ? m_pData->m_wTableCount : 0, InputPassword::create(this));
}

void TableScene::onMoblieUserStatusChange(CMD_GR_UserStatus* status)
{
    if (status == nullptr) {
        return;
    }
    // Off-line players keep their chair.
    CMD_GR_UserStatus seen = *status;
    if (seen.cbUserStatus == 6) {
        seen.cbUserStatus = 2;
    }
    showUserStatus(seen);
}

void TableScene::onBackPressed()
{
    table::leaveTableList([] { PokerMessageController::instance()->onTableSceneQuit(); });
}

} // namespace hslzmj
