#include "wrzjh/ui/TableScene.h"

#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/ui/InputPassword.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

namespace wrzjh {

namespace {

table::TableRowsLook rowsLook(const GameData* data)
{
    const float left = VisibleRect::left().x;
    const float bottom = VisibleRect::bottom().y;
    const engine::Vec2 rt = VisibleRect::rightTop();
    table::TableRowsLook look;
    look.folder = "wrzjh/table/";
    look.seats = GameData::kChairCount;
    look.digit = {20, 27};
    look.backAt = {rt.x - 70, rt.y - 50};
    look.quickAt = {left + 280, bottom + 665};
    look.newAt = {left + 97, bottom + 665};
    look.viewSize = {1280, 500};
    look.viewAt = {0, 20};
    look.contentWidth = 854;
    look.rowHeight = TableScene::kRowHeight;
    look.minContent = TableScene::kMinContentHeight;
    look.firstDrop = TableScene::kRowHeight;
    look.rowStep = TableScene::kRowHeight;
    look.numberAt = {200, 30};
    look.countAt = {832, 30};
    look.slashAt = {850, 30};
    look.seatsAt = {860, 30};
    look.lockAt = {830, 30};
    look.enterAt = {1053, 20};
    look.enterScale = 0.8f;
    look.dividerAt = {580, 0};
    const auto minimum = data != nullptr ? static_cast<unsigned long long>(data->m_llMinTableScore) : 0ULL;
    look.figures = {{std::to_string(minimum), {630, 30}, true}};
    look.lastEnterTag = TableScene::kLastEnterTag;
    return look;
}

} // namespace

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
    ZTInfo("TableScene", "%s", "  ~GameScene()  ");
}

void TableScene::bindData(GameData* data)
{
    m_pGameData = data;
}

float TableScene::contentHeight(int tables)
{
    return TableRowsScene::contentHeight(rowsLook(nullptr), tables);
}

void TableScene::initView()
{
    buildRows(rowsLook(m_pGameData), m_pGameData != nullptr ? m_pGameData->m_wTableCount : 0, InputPassword::create(this));
}

void TableScene::onMoblieUserStatusChange(const CMD_GR_UserStatus& status)
{
    showUserStatus(status);
}

void TableScene::onBackPressed()
{
    // This room asks for no stand-up on the way out.
    table::leaveTableList([] { GameMessageController::instance()->onTableSceneQuit(); }, false);
}

} // namespace wrzjh
