#include "hslzmj/ui/TableScene.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"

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
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace hslzmj {

namespace {

const char* const kTag = "TableScene";
const char* const kDir = "zzmj/table/";
constexpr float kRowHeight = 93;
constexpr float kMinContent = 542;
constexpr float kViewHeight = 350;

engine::ui::TextAtlas* addNumber(engine::Node* parent, const std::string& digits, const engine::Vec2& at, int tag = -1)
{
    engine::ui::TextAtlas* number = engine::ui::TextAtlas::create(digits, std::string(kDir) + "table_number.png", 28, 33, "0");
    number->setPosition(at);
    parent->addChild(number, 1, tag);
    return number;
}

} // namespace

table::PasswordEntry* InputPassword::create(InputPasswordListener* listener)
{
    table::PasswordLook look;
    look.folder = "zzmj/table/inputpassword/";
    look.newTitleAt = {260, 258};
    look.enterTitleAt = {190, 258};
    look.editSize = {449, 52};
    look.editAt = {92, 205};
    look.cancelAt = {180, 100};
    look.confirmAt = {450, 100};
    look.newTitleInNewMode = false;
    return table::PasswordEntry::create(look, listener);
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

TableScene::TableScene()
{
    Util::keepScreenOn(true);
}

TableScene::~TableScene()
{
    ZTInfo(kTag, "%s", "  ~PokerScene()  ");
    Util::keepScreenOn(false);
}

float TableScene::contentHeight(int tables)
{
    return tables > 5 ? kRowHeight * static_cast<float>(tables) : kMinContent;
}

float TableScene::rowY(int tables, int row)
{
    return contentHeight(tables) - 70 - 90 * static_cast<float>(row);
}

table::PasswordEntry* TableScene::getPassword() const
{
    return m_pRoot != nullptr ? m_pRoot->getChildByTag<table::PasswordEntry*>(kPasswordTag) : nullptr;
}

void TableScene::initView()
{
    const engine::Vec2 c = VisibleRect::center();
    const float left = VisibleRect::left().x;
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    const std::string dir = kDir;
    m_pRoot = engine::ui::Layout::create();
    m_pRoot->setContentSize(visible);
    addChild(m_pRoot);
    table::addDialogImage(m_pRoot, dir + "table_bg.png", c, {0.5f, 0.5f}, 0, kBackgroundTag);
    table::addDialogButton(m_pRoot, dir + "btn_back_n.png", dir + "btn_back_d.png", {c.x - 550, c.y + 300}, kBackTag,
                           [this] { onBackPressed(); });
    table::addDialogButton(m_pRoot, dir + "btn_quick_enter_n.png", dir + "btn_quick_enter_d.png", {left + 1100, c.y - 240},
                           kQuickTag, [this] { onQuickEnter(); });
    table::addDialogButton(m_pRoot, dir + "btn_newroom_n.png", dir + "btn_newroom_d.png", {left + 880, c.y - 240},
                           kNewTableTag, [this] { onNewTable(); });

    m_model.reset(m_pData != nullptr ? m_pData->m_wTableCount : 0, kSeats);
    const int n = m_model.count();
    const float h = contentHeight(n);
    m_pList = engine::ui::ScrollView::create();
    m_pList->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_pList->setAnchorPoint({0, 0});
    m_pList->setContentSize({visible.width, kViewHeight});
    m_pList->setInnerContainerSize({visible.width, h});
    m_pList->setPosition(c.x - 640, c.y - 185);
    m_pRoot->addChild(m_pList, 1);
    const std::string cell = std::to_string(m_pData != nullptr ? m_pData->m_dwCellScore : 0);
    const std::string minimum = std::to_string(m_pData != nullptr ? m_pData->m_lMinScore : 0);
    for (int k = 0; k < n; ++k) {
        const float y = rowY(n, k);
        addNumber(m_pList, std::to_string(k + 1), {200, y - 5});
        addNumber(m_pList, cell, {445, y + 5});
        addNumber(m_pList, minimum, {570, y + 5})->setVisible(false);
        addNumber(m_pList, "0", {670, y + 5}, kPlayersTag + 3 * k);
        table::addDialogImage(m_pList, dir + "xiegang.png", {700, y + 5}, {0.5f, 0.5f}, 1);
        addNumber(m_pList, std::to_string(kSeats), {730, y + 5});
        table::addDialogImage(m_pList, dir + "lock.png", {930, y + 5}, {0.5f, 0.5f}, 1, kLockTag + 3 * k)->setVisible(false);
        const int tag = kEnterTag + 3 * k;
        engine::ui::Button* enter = table::addDialogButton(m_pList, dir + "btn_enter_n.png", dir + "btn_enter_d.png",
                                                           {1100, y}, tag, [this, tag] { onEnterButton(tag); }, 1);
        enter->loadTextureDisabled(dir + "btn_enter_n.png");
        enter->setSwallowTouches(false);
        table::addDialogImage(m_pList, dir + "line_fenge.png", {640, y});
    }
    table::PasswordEntry* password = InputPassword::create(this);
    password->setPosition(c);
    password->setVisible(false);
    m_pRoot->addChild(password, 2, kPasswordTag);
    m_wSelectTable = 0xFFFF;
}

void TableScene::setTableStatus(int t, bool playing, bool locked)
{
    if (t < 0 || t >= m_model.count()) {
        return;
    }
    m_model.setStatus(static_cast<std::uint16_t>(t), playing, locked);
    if (engine::Node* lock = m_pList != nullptr ? m_pList->getChildByTag(kLockTag + 3 * t) : nullptr) {
        lock->setVisible(locked);
    }
}

void TableScene::showCount(int t)
{
    const table::tagTableInfo* info = m_model.find(t);
    auto* count = m_pList != nullptr ? dynamic_cast<engine::ui::TextAtlas*>(m_pList->getChildByTag(kPlayersTag + 3 * t)) : nullptr;
    if (info != nullptr && count != nullptr) {
        count->setString(std::to_string(info->count));
    }
}

void TableScene::onMoblieUserStatusChange(CMD_GR_UserStatus* status)
{
    if (status == nullptr) {
        return;
    }
    // Off-line players keep their chair.
    const std::uint8_t seatedAs = status->cbUserStatus == 6 ? 2 : status->cbUserStatus;
    if (const auto change = m_model.applyStatus(status->dwUserID, status->wTableID, status->wChairID, seatedAs, 0)) {
        showCount(change->table);
    }
}

void TableScene::sitAt(const table::tagTableInfo& info, const std::string* password)
{
    const std::optional<int> chair = m_model.lowestFreeChair(info);
    if (!chair) {
        return;
    }
    const auto c = static_cast<std::uint16_t>(*chair);
    if (password != nullptr) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, info.table, c, *password);
    } else {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, info.table, c);
    }
}

void TableScene::onEnterButton(int tag)
{
    const int t = (tag - kEnterTag) / 3;
    if (tag < kEnterTag || (tag - kEnterTag) % 3 != 0 || t >= m_model.count()) {
        return;
    }
    const table::tagTableInfo* info = m_model.find(t);
    if (info == nullptr) {
        return;
    }
    if (info->count > kSeats - 1) {
        PromptLayer::createObject("本桌人数已满");
        return;
    }
    if (info->locked) {
        m_wSelectTable = static_cast<std::uint16_t>(t);
        getPassword()->showInputPasswordWindow(2);
        return;
    }
    sitAt(*info, nullptr);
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
    if (m_wSelectTable == 0xFFFF) {
        const auto choice = m_model.emptyChoice();
        if (!choice) {
            PromptLayer::createObject("不存在空房间");
            return;
        }
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, choice->first, choice->second, password);
        return;
    }
    const table::tagTableInfo* info = m_model.find(m_wSelectTable);
    if (info == nullptr) {
        return;
    }
    if (info->count > kSeats - 1) {
        PromptLayer::createObject("本桌人数已满");
        return;
    }
    sitAt(*info, &password);
}

void TableScene::onBackPressed()
{
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, 0xFFFF, 0xFFFF, 1, 0);
    PokerMessageController::instance()->onTableSceneQuit();
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    engine::Director::getInstance()->popScene();
}

} // namespace hslzmj
