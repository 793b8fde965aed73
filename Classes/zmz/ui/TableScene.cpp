#include "zmz/ui/TableScene.h"

#include "zmz/LordMessageController.h"
#include "zmz/ui/SetBottomScore.h"

#include "table/TableDialog.h"

#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zmz {

namespace {

const char* const kTag = "TableScene";
const char* const kFailNotices[] = {"GAME_REQUEST_FAILURE", "GAME_LOGIN_FINISH"};
const char* const kBottomScoreNotice = "SET_BOTTOM_SCORE_SHOW";
const char* const kTimeoutKey = "table_quick_timeout";
const char* const kRestKey = "table_quick_rest";
const char* const kSitKey = "table_sit_down";
constexpr float kRowHeight = 309;
constexpr float kColumnWidth = 312;
constexpr float kListHeight = 616;
constexpr float kTableWidth = 272;
constexpr int kSeats = 3;
constexpr int kHeadColumns = 16;
constexpr int kHeadRows = 13;

// Chairs are placed from the table's centre; heads and names on the table picture, whose
// coordinates run over the whole two-table sheet it is cut from (half a sheet left of the part
// shown).
struct ChairPlace {
    engine::Vec2 chair;
    engine::Vec2 head;
    engine::Vec2 name;
};
constexpr ChairPlace kPlaces[] = {{{-70, 15}, {208, 170}, {180, 250}},
                                  {{-25, 70}, {245, 230}, {245, 300}},
                                  {{65, 45}, {325, 190}, {345, 260}}};

engine::Vec2 onPicture(const engine::Vec2& sheet)
{
    return {sheet.x - kTableWidth / 2, sheet.y};
}

engine::Rect tableRect(bool full)
{
    return {full ? kTableWidth : 0, 0, kTableWidth, kRowHeight};
}

} // namespace

TableScene* TableScene::create()
{
    return new TableScene();
}

TableScene::TableScene()
{
    Util::keepScreenOn(true);
}

TableScene::~TableScene()
{
    ZTInfo(kTag, "%s", "  ~PokerScene()  ");
    Util::keepScreenOn(false);
    LordMessageController* controller = LordMessageController::instance();
    if (controller->m_pTableScene == this) {
        controller->m_pTableScene = nullptr;
    }
}

float TableScene::contentHeight(int tables)
{
    const int rows = (tables + 2) / 3;
    return std::max(kListHeight, static_cast<float>(rows) * kRowHeight);
}

int TableScene::headColumn(int chair, std::uint16_t faceID)
{
    return 3 - chair + (faceID > 49 ? 0 : 8);
}

table::PasswordEntry* TableScene::getPassword() const
{
    return m_pRoot != nullptr ? m_pRoot->getChildByTag<table::PasswordEntry*>(kPasswordTag) : nullptr;
}

void TableScene::initView()
{
    const engine::Vec2 c = VisibleRect::center();
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    m_pRoot = engine::ui::Layout::create();
    m_pRoot->setContentSize(visible);
    addChild(m_pRoot);
    table::addDialogImage(m_pRoot, "zmz/table/table_bg.png", c, {0.5f, 0.5f}, 0, 0);
    table::addDialogText(m_pRoot, UserInfo::instance()->m_strRoomName, 34, {c.x, c.y + 325}, {0.5f, 0.5f}, -1,
                         {255, 255, 255, 255}, "");
    table::addDialogButton(m_pRoot, "zmz/table/btn_back_n.png", "zmz/table/btn_back_d.png", {c.x - 540, c.y + 325}, kBackTag,
                           [this] { onBackPressed(); });
    table::addDialogButton(m_pRoot, "zmz/table/btn_quick_enter_n.png", "zmz/table/btn_quick_enter_d.png",
                           {c.x + 470, c.y + 325}, kQuickTag, [this] { onQuickEnter(); });

    m_model.reset(m_LordData != nullptr ? m_LordData->m_wTableCount : 0, kSeats);
    const float h = contentHeight(m_model.count());
    m_pTableView = engine::ui::ScrollView::create();
    m_pTableView->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_pTableView->setAnchorPoint({0, 0});
    m_pTableView->setContentSize({visible.width, kListHeight});
    m_pTableView->setInnerContainerSize({visible.width, h});
    m_pTableView->setPosition({c.x - 640, c.y - 355});
    m_pRoot->addChild(m_pTableView, 100);
    for (int t = 0; t < m_model.count(); ++t) {
        const float x0 = kColumnWidth * static_cast<float>(t % 3);
        const float y0 = h - kRowHeight * static_cast<float>(t / 3);
        const engine::Vec2 centre{x0 + 291, y0 - 154};
        engine::Sprite* picture = engine::Sprite::create("zmz/table/table.png", tableRect(false));
        picture->setPosition(centre);
        m_pTableView->addChild(picture, 0, kTableTag + t);
        engine::ui::TextAtlas* number =
            engine::ui::TextAtlas::create(std::to_string(t + 1), "zmz/table/table_number.png", 28, 33, "0");
        number->setPosition({x0 + 291, y0 - 292});
        m_pTableView->addChild(number, 1);
        table::addDialogText(m_pTableView, "", 24, {x0 + 321, y0 - 292}, {0, 0.5f}, kMultipleTag + t, {255, 255, 255, 255},
                             "Arial")
            ->setLocalZOrder(1);
        for (int chair = 0; chair < kSeats; ++chair) {
            const int tag = kChairTag + 3 * t + chair;
            engine::ui::Button* button =
                table::addDialogButton(m_pTableView, "zmz/table/chair.png", "zmz/table/chair.png",
                                       {centre.x + kPlaces[chair].chair.x, centre.y + kPlaces[chair].chair.y}, tag,
                                       [this, tag] { onChair(tag); }, 1000);
            button->setScale(1.2f);
            button->setSwallowTouches(false);
            table::addDialogText(picture, "", 20, onPicture(kPlaces[chair].name), {0.5f, 0.5f}, kNameTag + 3 * t + chair,
                                 {255, 255, 255, 255}, "")
                ->setLocalZOrder(3);
        }
    }
    table::PasswordLook look;
    look.folder = "zmz/table/inputpassword/";
    table::PasswordEntry* password = table::PasswordEntry::create(look, this);
    password->setPosition(c);
    password->setVisible(false);
    // Over the tables, which would otherwise cover it and take its touches.
    m_pRoot->addChild(password, 200, kPasswordTag);
    m_wSelectTable = 0xFFFF;
}

void TableScene::onEnter()
{
    SceneBase::onEnter();
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (const char* name : kFailNotices) {
        centre->addObserver(this, [this](void*) { notifyFail(); }, name);
    }
    centre->addObserver(this, [this](void* object) { notifyBottomScore(object); }, kBottomScoreNotice);
}

void TableScene::onExit()
{
    engine::NotificationCenter* centre = engine::NotificationCenter::getInstance();
    for (const char* name : kFailNotices) {
        centre->removeObserver(this, name);
    }
    centre->removeObserver(this, kBottomScoreNotice);
    SceneBase::onExit();
}

void TableScene::setTableStatus(std::uint16_t table, bool playing, bool locked, std::int64_t multiple)
{
    m_model.setStatus(table, playing, locked);
    const table::tagTableInfo* info = m_model.find(table);
    auto* label = m_pTableView != nullptr ? dynamic_cast<engine::ui::Text*>(m_pTableView->getChildByTag(kMultipleTag + table)) : nullptr;
    if (info == nullptr || label == nullptr || multiple < 0 || info->count == 0) {
        return;
    }
    char text[48];
    std::snprintf(text, sizeof text, "(%s倍)", numToShortStringWithUnit(multiple).c_str());
    label->setString(text);
    label->setVisible(true);
}

void TableScene::onMoblieUserStatusChange(CMD_GR_UserStatus* status, std::uint16_t faceID, std::string nickname)
{
    if (status == nullptr || m_pTableView == nullptr) {
        return;
    }
    const auto change = m_model.applyStatus(status->dwUserID, status->wTableID, status->wChairID, status->cbUserStatus, faceID);
    if (!change) {
        return;
    }
    const int t = change->table;
    const int chair = change->chair;
    auto* picture = dynamic_cast<engine::Sprite*>(m_pTableView->getChildByTag(kTableTag + t));
    const table::tagTableInfo* info = m_model.find(t);
    if (picture == nullptr || info == nullptr) {
        return;
    }
    auto* name = dynamic_cast<engine::ui::Text*>(picture->getChildByTag(kNameTag + 3 * t + chair));
    if (change->left) {
        picture->removeChildByTag(kHeadTag + 3 * t + chair);
        picture->setTextureRect(tableRect(false));
        if (name != nullptr) {
            name->setString("");
        }
        if (info->count == 0) {
            if (engine::Node* label = m_pTableView->getChildByTag(kMultipleTag + t)) {
                label->setVisible(false);
            }
        }
        return;
    }
    if (info->count >= kSeats) {
        picture->setTextureRect(tableRect(true));
    }
    engine::Sprite* sheet = engine::Sprite::create("zmz/table/playerinfo.png");
    const float cellWidth = sheet->getContentSize().width / kHeadColumns;
    const float cellHeight = sheet->getContentSize().height / kHeadRows;
    engine::Sprite* head = engine::Sprite::create(
        "zmz/table/playerinfo.png",
        engine::Rect(cellWidth * static_cast<float>(headColumn(chair, faceID)), 0, cellWidth, cellHeight));
    head->setPosition(onPicture(kPlaces[chair].head));
    picture->removeChildByTag(kHeadTag + 3 * t + chair);
    picture->addChild(head, 2, kHeadTag + 3 * t + chair);
    if (name != nullptr) {
        name->setString(nickname);
        name->setVisible(true);
    }
}

bool TableScene::getPlayIsSitDown(std::uint32_t userID)
{
    return m_model.isSeated(userID);
}

void TableScene::removeSelfFromTable()
{
    CMD_GR_UserStatus status{};
    if (table::ownLeaveRecord(status)) {
        UserInfo* user = UserInfo::instance();
        onMoblieUserStatusChange(&status, user->m_wFaceID, user->m_strNickName);
    }
}

void TableScene::sitDownSoon(std::uint16_t table, std::uint16_t chair)
{
    m_wSitTable = table;
    m_wSitChair = chair;
    scheduleOnce([this](float) { sendSitDownMsg(); }, kSitDelay, kSitKey);
}

void TableScene::sendSitDownMsg()
{
    SendMsg::sendSitDownReq(SendMsg::kGameSlot, m_wSitTable, m_wSitChair);
}

void TableScene::onChair(int tag)
{
    const table::TableListModel::ChairTap tap = m_model.chairTap(tag, kChairTag);
    switch (tap.kind) {
    case table::TableListModel::ChairTap::Full:
        PromptLayer::createObject("本桌人数已满");
        break;
    case table::TableListModel::ChairTap::Password:
        m_wSelectTable = tap.table;
        getPassword()->showInputPasswordWindow(2);
        break;
    case table::TableListModel::ChairTap::Sit:
        sitDownSoon(tap.table, tap.chair);
        break;
    case table::TableListModel::ChairTap::Nothing:
        break;
    }
}

void TableScene::onQuickEnter()
{
    const auto choice = m_model.quickChoice();
    if (!choice) {
        return;
    }
    sitDownSoon(choice->first, choice->second);
    m_pRoot->getChildByTag<engine::ui::Widget*>(kQuickTag)->setTouchEnabled(false);
    scheduleOnce([this](float) { outTime(); }, kQuickTimeout, kTimeoutKey);
}

void TableScene::outTime()
{
    PromptLayer::createObject("请求超时");
    scheduleOnce([this](float) { quickEnterUsable(); }, kQuickRest, kRestKey);
}

void TableScene::quickEnterUsable()
{
    if (auto* quick = m_pRoot != nullptr ? m_pRoot->getChildByTag<engine::ui::Widget*>(kQuickTag) : nullptr) {
        quick->setTouchEnabled(true);
    }
}

void TableScene::notifyFail()
{
    unschedule(kTimeoutKey);
    unschedule(kRestKey);
    quickEnterUsable();
}

void TableScene::notifyBottomScore(const void* object)
{
    unschedule(kTimeoutKey);
    if (object != nullptr && getChildByTag(kBottomScoreTag) == nullptr) {
        std::uint32_t maximum = 0;
        std::uint16_t table = 0;
        std::uint16_t chair = 0;
        const auto* bytes = static_cast<const unsigned char*>(object);
        std::memcpy(&maximum, bytes, sizeof maximum);
        std::memcpy(&table, bytes + 4, sizeof table);
        std::memcpy(&chair, bytes + 6, sizeof chair);
        addChild(SetBottomScore::create(maximum, table, chair), 100, kBottomScoreTag);
    }
    quickEnterUsable();
}

void TableScene::ExecSitDownOperate(std::string password)
{
    const table::TableListModel::PasswordSeat choice = m_model.passwordSeat(m_wSelectTable);
    if (choice.refusal != nullptr) {
        PromptLayer::createObject(choice.refusal);
    } else if (choice.seat) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, choice.seat->first, choice.seat->second, password);
    }
}

void TableScene::onBackPressed()
{
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, 0xFFFF, 0xFFFF, 1, 0);
    LordMessageController::instance()->onTableSceneQuit();
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    engine::Director::getInstance()->popScene();
}

} // namespace zmz
