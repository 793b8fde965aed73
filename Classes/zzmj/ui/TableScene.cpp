#include "zzmj/ui/TableScene.h"

#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"

#include "table/TableDialog.h"

#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace zzmj {

namespace {

const char* const kTag = "TableScene";
const char* const kDigits = "zzmj/table/table_number.png";
constexpr float kListHeight = 350;
constexpr float kMinContent = 542;

engine::ui::TextAtlas* digits(engine::Node* parent, long long value, const engine::Vec2& at, int z = 0, int tag = -1)
{
    engine::ui::TextAtlas* label = engine::ui::TextAtlas::create(std::to_string(value), kDigits, 28, 33, "0");
    label->setPosition(at);
    parent->addChild(label, z, tag);
    return label;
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
    ZTInfo(kTag, "%s", "  ~PokerScene()  ");
    Util::keepScreenOn(false);
}

void TableScene::bindData(PokerData* data)
{
    m_pData = data;
}

float TableScene::contentHeight(int tables)
{
    return std::max(kMinContent, static_cast<float>(tables) * 93);
}

float TableScene::rowY(int tables, int table)
{
    return contentHeight(tables) - 70 - 90 * static_cast<float>(table);
}

table::PasswordEntry* TableScene::getPassword() const
{
    return m_pRoot != nullptr ? m_pRoot->getChildByTag<table::PasswordEntry*>(kPasswordTag) : nullptr;
}

void TableScene::initView()
{
    const engine::Vec2 c = VisibleRect::center();
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    const float left = VisibleRect::left().x;
    m_pRoot = engine::ui::Layout::create();
    m_pRoot->setContentSize(visible);
    addChild(m_pRoot);
    table::addDialogImage(m_pRoot, "zzmj/table/table_bg.png", c);
    table::addDialogImage(m_pRoot, "zzmj/table/table_bg_staticinfo.png", {c.x, c.y + 220})->setVisible(false);
    table::addDialogButton(m_pRoot, "zzmj/table/btn_back_n.png", "zzmj/table/btn_back_d.png", {c.x - 550, c.y + 300}, kBackTag,
                           [this] { onBackPressed(); });
    table::addDialogButton(m_pRoot, "zzmj/table/btn_quick_enter_n.png", "zzmj/table/btn_quick_enter_d.png",
                           {left + 1100, c.y - 240}, kQuickTag, [this] { onQuickEnter(); });
    table::addDialogButton(m_pRoot, "zzmj/table/btn_newroom_n.png", "zzmj/table/btn_newroom_d.png", {left + 880, c.y - 240},
                           kNewRoomTag, [this] { onNewRoom(); });

    m_model.reset(m_pData != nullptr ? m_pData->m_wTableCount : 0, kSeats);
    const int count = m_model.count();
    const float h = contentHeight(count);
    m_pList = engine::ui::ScrollView::create();
    m_pList->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_pList->setAnchorPoint({0, 0});
    m_pList->setContentSize({visible.width, kListHeight});
    m_pList->setInnerContainerSize({visible.width, h});
    m_pList->setPosition(c.x - 640, c.y - 185);
    m_pRoot->addChild(m_pList, 1);
    const long long cellScore = m_pData != nullptr ? m_pData->m_lCellScore : 0;
    const long long minScore = m_pData != nullptr ? m_pData->m_lMinTableScore : 0;
    for (int t = 0; t < count; ++t) {
        const float y = rowY(count, t);
        digits(m_pList, t + 1, {200, y - 5});
        digits(m_pList, cellScore, {445, y + 5});
        digits(m_pList, minScore, {570, y + 5})->setVisible(false);
        digits(m_pList, 0, {670, y + 5}, 2, kCountTag + 3 * t);
        table::addDialogImage(m_pList, "zzmj/table/xiegang.png", {700, y + 5}, {0.5f, 0.5f}, 2);
        digits(m_pList, kSeats, {730, y + 5});
        table::addDialogImage(m_pList, "zzmj/table/lock.png", {930, y + 5}, {0.5f, 0.5f}, 2, kLockTag + 3 * t)->setVisible(false);
        const int tag = kEnterTag + 3 * t;
        engine::ui::Button* enter = engine::ui::Button::create("zzmj/table/btn_enter_n.png", "zzmj/table/btn_enter_d.png",
                                                               "zzmj/table/btn_enter_n.png");
        enter->setPosition(1100, y);
        enter->setTouchEnabled(true);
        enter->setSwallowTouches(false);
        enter->addTouchEventListener([this, tag](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::ENDED) {
                onEnterButton(tag);
            }
        });
        m_pList->addChild(enter, 2, tag);
        m_pLastDivider = table::addDialogImage(m_pList, "zzmj/table/line_fenge.png", {640, y}, {0.5f, 0.5f}, 1);
    }
    table::PasswordEntry* password = InputPassword::create(this);
    password->setPosition(c);
    password->setVisible(false);
    m_pRoot->addChild(password, 2, kPasswordTag);
    m_wSelected = 0xFFFF;
}

void TableScene::setTableStatus(std::uint16_t table, bool playing, bool locked)
{
    if (m_model.find(table) == nullptr) {
        return;
    }
    m_model.setStatus(table, playing, locked);
    if (m_pList != nullptr) {
        if (engine::Node* lock = m_pList->getChildByTag(kLockTag + 3 * table)) {
            lock->setVisible(locked);
        }
    }
}

void TableScene::showCount(int table)
{
    const table::tagTableInfo* info = m_model.find(table);
    if (info == nullptr || m_pList == nullptr) {
        return;
    }
    if (auto* label = dynamic_cast<engine::ui::TextAtlas*>(m_pList->getChildByTag(kCountTag + 3 * table))) {
        label->setString(std::to_string(info->count));
    }
}

void TableScene::onMoblieUserStatusChange(CMD_GR_UserStatus* status)
{
    if (status == nullptr) {
        return;
    }
    if (const auto change = m_model.applyStatus(status->dwUserID, status->wTableID, status->wChairID, status->cbUserStatus, 0)) {
        showCount(change->table);
    }
}

void TableScene::sitDown(std::uint16_t table, const table::tagTableInfo& info)
{
    if (const std::optional<int> chair = m_model.lowestFreeChair(info)) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, table, static_cast<std::uint16_t>(*chair));
    }
}

void TableScene::onEnterButton(int tag)
{
    if (tag < kEnterTag - 1 || tag > kLastEnterTag) {
        return;
    }
    const int t = (tag - kEnterTag) / 3;
    const table::tagTableInfo* info = m_model.find(t);
    if (info == nullptr) {
        return;
    }
    if (info->count >= kSeats) {
        PromptLayer::createObject("本桌人数已满");
        return;
    }
    if (info->locked) {
        m_wSelected = static_cast<std::uint16_t>(t);
        getPassword()->showInputPasswordWindow(2);
        return;
    }
    sitDown(static_cast<std::uint16_t>(t), *info);
}

void TableScene::onQuickEnter()
{
    if (const auto choice = m_model.quickChoice()) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, choice->first, choice->second);
    }
}

void TableScene::onNewRoom()
{
    m_wSelected = 0xFFFF;
    getPassword()->showInputPasswordWindow(1);
}

void TableScene::ExecSitDownOperate(std::string password)
{
    table::sitDownWithPassword(m_model, m_wSelected, password);
}

void TableScene::onBackPressed()
{
    table::leaveTableList([] { PokerMessageController::instance()->onTableSceneQuit(); });
}

} // namespace zzmj
