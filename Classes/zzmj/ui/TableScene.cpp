/*
 * Turns bound game state into a list of tables. bindData keeps the pointer, initView builds the
 * rows from it once, and later status changes go to the inherited row code. Binding has to come
 * before initView, because rows already built are not built again here.
 */
#include "zzmj/ui/TableScene.h"

#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"

#include "core/VisibleRect.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

namespace zzmj {

TableScene* TableScene::create()
{
    return static_cast<TableScene*>(autoreleased(new TableScene()));
}

void TableScene::bindData(PokerData* data)
{
    // Only the pointer is kept and nothing here frees it, so the data must still be alive when
    // initView reads it.
    m_pData = data;
}

float TableScene::contentHeight(int tables)
{
    return TableRowsScene::contentHeight(table::mahjongRowsLook(), tables);
}

float TableScene::rowY(int tables, int table)
{
    return TableRowsScene::rowY(table::mahjongRowsLook(), tables, table);
}

void TableScene::initView()
{
    if (getRoot() != nullptr) {
        return;
    }
    // With no data bound, the default look and a count of zero are used instead.
    table::TableRowsLook look = m_pData != nullptr ? table::mahjongRowsLook(m_pData->m_lCellScore, m_pData->m_lMinTableScore)
                                                   : table::mahjongRowsLook();
    look.seats = kSeats;
    look.lastEnterTag = kLastEnterTag;
    buildRows(look, m_pData != nullptr ? m_pData->m_wTableCount : 0, InputPassword::create(this));
    const engine::Vec2 c = VisibleRect::center();
    table::addDialogImage(getRoot(), "zzmj/table/table_bg_staticinfo.png", {c.x, c.y + 220})->setVisible(false);
}

void TableScene::onMoblieUserStatusChange(CMD_GR_UserStatus* status)
{
    if (status != nullptr) {
        showUserStatus(*status);
    }
}

void TableScene::onBackPressed()
{
    table::leaveTableList([] { PokerMessageController::instance()->onTableSceneQuit(); });
}

} // namespace zzmj
