/*
 * Fits the shared table-row list to this game by supplying the mahjong look, four seats and its
 * password dialog. Room data given to bindData must arrive before initView, which reads the cell
 * score, minimum score and table count from it once. Status changes pass through here on their way
 * to the rows, and back hands over to the message controller.
 */
#include "hslzmj/ui/TableScene.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"

namespace hslzmj {

TableScene* TableScene::create()
{
    return static_cast<TableScene*>(autoreleased(new TableScene()));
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
    // Without bound data the list still builds, with the default look and no rows.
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
    // Only the local copy is changed, so the caller's record keeps its status 6.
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
