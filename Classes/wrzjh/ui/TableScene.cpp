#include "wrzjh/ui/TableScene.h"

#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/ui/InputPassword.h"

#include "table/TableDialog.h"

#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace wrzjh {

namespace {

const char* const kTag = "TableScene";
const char* const kDigits = "wrzjh/table/table_number.png";

engine::ui::TextAtlas* number(engine::Node* parent, const std::string& text, const engine::Vec2& at, int tag = -1)
{
    engine::ui::TextAtlas* atlas = engine::ui::TextAtlas::create(text, kDigits, 20, 27, "0");
    atlas->setPosition(at);
    parent->addChild(atlas, 1, tag);
    return atlas;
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

TableScene::TableScene()
{
    Util::keepScreenOn(true);
}

TableScene::~TableScene()
{
    ZTInfo(kTag, "%s", "  ~GameScene()  ");
    Util::keepScreenOn(false);
}

void TableScene::bindData(GameData* data)
{
    m_pGameData = data;
}

float TableScene::contentHeight(int tables)
{
    return std::max(kMinContentHeight, kRowHeight * static_cast<float>(tables));
}

table::PasswordEntry* TableScene::getPassword() const
{
    return m_pRoot != nullptr ? m_pRoot->getChildByTag<table::PasswordEntry*>(kPasswordTag) : nullptr;
}

void TableScene::initView()
{
    if (m_pRoot != nullptr) {
        return;
    }
    const engine::Vec2 c = VisibleRect::center();
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    const float left = VisibleRect::left().x;
    const float bottom = VisibleRect::bottom().y;
    const engine::Vec2 rt = VisibleRect::rightTop();
    m_pRoot = engine::ui::Layout::create();
    m_pRoot->setContentSize(visible);
    addChild(m_pRoot);
    table::addDialogImage(m_pRoot, "wrzjh/table/table_bg.png", c, {0.5f, 0.5f}, 0, kBackgroundTag);
    table::addDialogButton(m_pRoot, "wrzjh/table/btn_back_n.png", "wrzjh/table/btn_back_d.png", {rt.x - 70, rt.y - 50}, kBackTag,
                           [this] { onBackPressed(); });
    table::addDialogButton(m_pRoot, "wrzjh/table/btn_quick_enter_n.png", "wrzjh/table/btn_quick_enter_d.png",
                           {left + 280, bottom + 665}, kQuickTag, [this] { onQuickEnter(); });
    table::addDialogButton(m_pRoot, "wrzjh/table/btn_newroom_n.png", "wrzjh/table/btn_newroom_d.png",
                           {left + 97, bottom + 665}, kNewTableTag, [this] { onNewTable(); });

    const std::uint16_t count = m_pGameData != nullptr ? m_pGameData->m_wTableCount : 0;
    m_model.reset(count, GameData::kChairCount);
    const float h = contentHeight(m_model.count());
    m_pTableView = engine::ui::ScrollView::create();
    m_pTableView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_pTableView->setAnchorPoint({0, 0});
    m_pTableView->setContentSize({1280, 500});
    m_pTableView->setInnerContainerSize({854, h});
    m_pTableView->setPosition(0, 20);
    m_pRoot->addChild(m_pTableView, 1);
    // A short list is no shorter than its view: its rows hang from the view's top.
    const float top = std::max(h, m_pTableView->getInnerContainerSize().height);
    const std::string minimum = std::to_string(m_pGameData != nullptr ? static_cast<unsigned long long>(m_pGameData->m_llMinTableScore) : 0ULL);
    for (int k = 0; k < m_model.count(); ++k) {
        const float y = top - kRowHeight - kRowHeight * static_cast<float>(k);
        number(m_pTableView, std::to_string(k + 1), {200, y + 30});
        number(m_pTableView, minimum, {630, y + 30});
        number(m_pTableView, "0", {832, y + 30}, kPlayersTag + 3 * k);
        table::addDialogImage(m_pTableView, "wrzjh/table/xiegang.png", {850, y + 30});
        number(m_pTableView, "5", {860, y + 30});
        table::addDialogImage(m_pTableView, "wrzjh/table/lock.png", {830, y + 30}, {0.5f, 0.5f}, 2, kLockTag + 3 * k)
            ->setVisible(false);
        const int tag = kEnterTag + 3 * k;
        engine::ui::Button* enter = table::addDialogButton(m_pTableView, "wrzjh/table/btn_enter_n.png", "wrzjh/table/btn_enter_d.png",
                                                           {1053, y + 20}, tag, [this, tag] { onTouch(tag); }, 1);
        enter->setScale(0.8f);
        enter->setSwallowTouches(false);
        table::addDialogImage(m_pTableView, "wrzjh/table/line_fenge.png", {580, y});
    }
    table::PasswordEntry* password = InputPassword::create(this);
    password->setPosition(c);
    password->setVisible(false);
    m_pRoot->addChild(password, 2, kPasswordTag);
    m_wSelectTable = 0xFFFF;
}

void TableScene::setTableStatus(std::uint16_t table, bool playing, bool locked)
{
    if (m_model.find(table) == nullptr) {
        return;
    }
    m_model.setStatus(table, playing, locked);
    if (engine::Node* lock = m_pTableView != nullptr ? m_pTableView->getChildByTag(kLockTag + 3 * table) : nullptr) {
        lock->setVisible(locked);
    }
}

void TableScene::showCount(int table)
{
    const table::tagTableInfo* info = m_model.find(table);
    auto* label = m_pTableView != nullptr ? dynamic_cast<engine::ui::TextAtlas*>(m_pTableView->getChildByTag(kPlayersTag + 3 * table))
                                          : nullptr;
    if (info != nullptr && label != nullptr) {
        label->setString(std::to_string(info->count));
    }
}

void TableScene::onMoblieUserStatusChange(const CMD_GR_UserStatus& status)
{
    const auto change = m_model.applyStatus(status.dwUserID, status.wTableID, status.wChairID, status.cbUserStatus, 0);
    if (change) {
        showCount(change->table);
    }
}

void TableScene::sitAtFirstFree(std::uint16_t table)
{
    const table::tagTableInfo* info = m_model.find(table);
    if (const std::optional<int> chair = info != nullptr ? m_model.lowestFreeChair(*info) : std::nullopt) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, table, static_cast<std::uint16_t>(*chair));
    }
}

void TableScene::onTouch(int tag)
{
    if (tag < kLockTag || tag > kLastEnterTag) {
        return;
    }
    const int t = (tag - kEnterTag) / 3;
    const table::tagTableInfo* info = m_model.find(t);
    if (info == nullptr) {
        return;
    }
    if (info->count > 4) {
        PromptLayer::createObject("本桌人数已满");
        return;
    }
    if (info->locked) {
        m_wSelectTable = static_cast<std::uint16_t>(t);
        getPassword()->showInputPasswordWindow(2);
        return;
    }
    sitAtFirstFree(static_cast<std::uint16_t>(t));
}

void TableScene::onQuickEnter()
{
    if (const auto choice = m_model.quickChoice()) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, choice->first, choice->second);
    }
}

void TableScene::onNewTable()
{
    m_wSelectTable = 0xFFFF;
    getPassword()->showInputPasswordWindow(1);
}

void TableScene::ExecSitDownOperate(std::string password)
{
    table::sitDownWithPassword(m_model, m_wSelectTable, password);
}

void TableScene::onBackPressed()
{
    GameMessageController::instance()->onTableSceneQuit();
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    engine::Director::getInstance()->popScene();
}

} // namespace wrzjh
