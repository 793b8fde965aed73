/*
 * Describes the room's table list as one layout record and leaves building the rows to the shared
 * row scene. bindData() has to come before initView(), which reads the table count and minimum
 * score from the data while building.
 */
#include "wrzjh/ui/TableScene.h"

#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/ui/InputPassword.h"

#include "core/VisibleRect.h"

namespace wrzjh {

namespace {

table::TableRowsLook rowsLook(const GameData* data)
{
    const float left = VisibleRect::left().x;
    const float bottom = VisibleRect::bottom().y;
    const engine::Vec2 rt = VisibleRect::rightTop();
    const auto minimum = data != nullptr ? static_cast<unsigned long long>(data->m_llMinTableScore) : 0ULL;
    // The same number serves as row height, first drop and step, so changing it keeps the rows
    // evenly spaced.
    constexpr float row = TableScene::kRowHeight;
    return {.folder = "wrzjh/table/",
            .seats = GameData::kChairCount,
            .digit = {20, 27},
            .backAt = {rt.x - 70, rt.y - 50},
            .quickAt = {left + 280, bottom + 665},
            .newAt = {left + 97, bottom + 665},
            .viewSize = {1280, 500},
            .viewAt = {0, 20},
            .contentWidth = 854,
            .rowHeight = row,
            .minContent = TableScene::kMinContentHeight,
            .firstDrop = row,
            .rowStep = row,
            // The lock stands left of the sitters' count, which it would hide.
            .at = {.number = {200, 30}, .count = {832, 30}, .slash = {850, 30}, .seats = {860, 30}, .lock = {785, 30},
                   .enter = {1053, 20}, .divider = {580, 0}},
            .enterScale = 0.8f,
            .figures = {{std::to_string(minimum), {630, 30}, true}},
            .lastEnterTag = TableScene::kLastEnterTag};
}

} // namespace

TableScene* TableScene::create()
{
    return static_cast<TableScene*>(autoreleased(new TableScene()));
}

void TableScene::bindData(GameData* data)
{
    m_pGameData = data;
}

float TableScene::contentHeight(int tables)
{
    // Null data is enough here: it changes the minimum score shown, not the row sizes.
    return TableRowsScene::contentHeight(rowsLook(nullptr), tables);
}

void TableScene::initView()
{
    // Without data the list is built for zero tables and a minimum of 0.
    buildRows(rowsLook(m_pGameData), m_pGameData != nullptr ? m_pGameData->m_wTableCount : 0, InputPassword::create(this));
}

void TableScene::onMoblieUserStatusChange(const CMD_GR_UserStatus& status)
{
    showUserStatus(status);
}

// The callback captures nothing and finds the controller itself, so it does not depend on this
// scene still being there.
void TableScene::onBackPressed()
{
    // This room asks for no stand-up on the way out.
    table::leaveTableList([] { GameMessageController::instance()->onTableSceneQuit(); }, false);
}

} // namespace wrzjh
