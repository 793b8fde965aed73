#include "ddz/ui/TableScene.h"

#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"

#include "table/TableDialog.h"

#include "hall/ui/LoadingScene.h"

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
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace ddz {

namespace {

const char* const kTag = "TableScene";
const char* const kNotices[] = {"GAME_REQUEST_FAILURE", "GAME_LOGIN_FINISH"};
const char* const kTimeoutKey = "table_quick_timeout";
const char* const kRestKey = "table_quick_rest";
constexpr float kRowHeight = 309;
constexpr float kListHeight = 616;

struct ChairPlace {
    engine::Vec2 chair;
    engine::Vec2 figure;
    engine::Vec2 name;
};
constexpr ChairPlace kPlaces[] = {{{29, 209}, {28, 244}, {71, 86}},
                                  {{84, 285}, {60, 309}, {70, 297}},
                                  {{179, 237}, {137, 269}, {215, 271}}};

} // namespace

TableScene* TableScene::create()
{
    auto* scene = new TableScene();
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

void TableScene::bindData(LordData* data)
{
    m_pLordData = data;
}

float TableScene::contentHeight(int tables)
{
    const int rows = (tables + 2) / 3;
    return std::max(kListHeight, static_cast<float>(rows) * kRowHeight);
}

int TableScene::figureFrame(int chair, std::uint16_t faceId)
{
    return 3 - chair + (faceId <= 49 ? 8 : 0);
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
    table::addDialogImage(m_pRoot, "ddz/table/table_bg.png", c);
    table::addDialogText(m_pRoot, UserInfo::instance()->m_strRoomName, 34, {c.x, c.y + 325}, {0.5f, 0.5f}, -1,
                         {255, 255, 255, 255}, "");
    table::addDialogButton(m_pRoot, "ddz/table/btn_back_n.png", "ddz/table/btn_back_d.png", {c.x - 540, c.y + 325}, kBackTag,
                           [this] { onBackPressed(); });
    table::addDialogButton(m_pRoot, "ddz/table/btn_quick_enter_n.png", "ddz/table/btn_quick_enter_d.png",
                           {c.x + 470, c.y + 325}, kQuickTag, [this] { onQuickEnter(); });

    const std::uint16_t count = m_pLordData != nullptr ? m_pLordData->m_wTableCount : 0;
    m_model.reset(count, LordData::kChairCount);
    const float h = contentHeight(m_model.count());
    m_pList = engine::ui::ScrollView::create();
    m_pList->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_pList->setAnchorPoint({0, 0});
    m_pList->setContentSize({visible.width, kListHeight});
    m_pList->setInnerContainerSize({visible.width, h});
    m_pList->setPosition(c.x - 640, c.y - 355);
    m_pRoot->addChild(m_pList, 1);
    for (int t = 0; t < m_model.count(); ++t) {
        const float x = static_cast<float>(t % 3) * 371 + 268;
        const float row = static_cast<float>(t / 3);
        engine::ui::ImageView* tile = engine::ui::ImageView::create("ddz/table/table_free.png");
        tile->setPosition(x, h - row * kRowHeight - 154);
        tile->setTouchEnabled(true);
        tile->setSwallowTouches(false);
        m_pList->addChild(tile, 0, kTileTag + t);
        engine::ui::TextAtlas* number =
            engine::ui::TextAtlas::create(std::to_string(t + 1), "ddz/table/table_number.png", 28, 33, "0");
        number->setPosition(x, h - row * kRowHeight - 292);
        m_pList->addChild(number, 1);
        for (int chair = 0; chair < LordData::kChairCount; ++chair) {
            const int tag = kChairTag + 3 * t + chair;
            engine::ui::Button* button = table::addDialogButton(tile, "ddz/table/chair.png", "ddz/table/chair.png",
                                                                kPlaces[chair].chair, tag, [this, tag] { onChair(tag); }, 1);
            button->setAnchorPoint({0, 1});
            button->setSwallowTouches(false);
            // Over the figure, which the name of the top chair overlaps.
            table::addDialogText(tile, "", 20, kPlaces[chair].name, {0.5f, 0.5f}, kNameTag + 3 * t + chair,
                                 {255, 255, 255, 255}, "")
                ->setLocalZOrder(3);
        }
    }
    table::PasswordEntry* password = table::PasswordEntry::create({}, this);
    password->setPosition(c);
    password->setVisible(false);
    m_pRoot->addChild(password, 2, kPasswordTag);
    m_wSelected = 0xFFFF;
}

void TableScene::onEnter()
{
    SceneBase::onEnter();
    for (const char* name : kNotices) {
        engine::NotificationCenter::getInstance()->addObserver(this, [this](void*) { quickEnterDone(); }, name);
    }
}

void TableScene::onExit()
{
    for (const char* name : kNotices) {
        engine::NotificationCenter::getInstance()->removeObserver(this, name);
    }
    SceneBase::onExit();
}

void TableScene::setTableStatus(std::uint16_t table, bool playing, bool locked)
{
    m_model.setStatus(table, playing, locked);
}

void TableScene::onMoblieUserStatusChange(CMD_GR_UserStatus* status, std::uint16_t faceId, const std::string& nickname)
{
    if (status == nullptr || m_pList == nullptr) {
        return;
    }
    const auto change = m_model.applyStatus(status->dwUserID, status->wTableID, status->wChairID, status->cbUserStatus, faceId);
    if (!change) {
        return;
    }
    const int t = change->table;
    const int chair = change->chair;
    auto* tile = dynamic_cast<engine::ui::ImageView*>(m_pList->getChildByTag(kTileTag + t));
    if (tile == nullptr) {
        return;
    }
    auto* name = dynamic_cast<engine::ui::Text*>(tile->getChildByTag(kNameTag + 3 * t + chair));
    if (change->left) {
        tile->removeChildByTag(kFigureTag + 3 * t + chair);
        tile->loadTexture("ddz/table/table_free.png");
        tile->setTouchEnabled(true);
        if (name != nullptr) {
            name->setString("");
        }
        return;
    }
    const table::tagTableInfo* info = m_model.find(t);
    if (info != nullptr && info->count >= LordData::kChairCount) {
        tile->loadTexture("ddz/table/table_play.png");
        tile->setTouchEnabled(false);
    }
    engine::Sprite* strip = engine::Sprite::create("ddz/table/playerinfo.png");
    const float frameWidth = strip->getContentSize().width / 16;
    const float frameHeight = strip->getContentSize().height;
    const int frame = figureFrame(chair, faceId);
    engine::Sprite* figure = engine::Sprite::create("ddz/table/playerinfo.png",
                                                    engine::Rect(frameWidth * static_cast<float>(frame), 0, frameWidth, frameHeight));
    figure->setAnchorPoint({0, 1});
    figure->setPosition(kPlaces[chair].figure);
    tile->addChild(figure, 2, kFigureTag + 3 * t + chair);
    if (name != nullptr) {
        name->setString(nickname);
    }
}

bool TableScene::getPlayIsSitDown(std::uint32_t userId)
{
    return m_model.isSeated(userId);
}

void TableScene::removeSelfFromTable()
{
    CMD_GR_UserStatus status{};
    if (table::ownLeaveRecord(status)) {
        UserInfo* user = UserInfo::instance();
        onMoblieUserStatusChange(&status, user->m_wFaceID, user->m_strNickName);
    }
}

void TableScene::onChair(int tag)
{
    const table::TableListModel::ChairTap tap = m_model.chairTap(tag, kChairTag);
    switch (tap.kind) {
    case table::TableListModel::ChairTap::Full:
        PromptLayer::createObject("本桌人数已满");
        break;
    case table::TableListModel::ChairTap::Password:
        m_wSelected = tap.table;
        getPassword()->showInputPasswordWindow(2);
        break;
    case table::TableListModel::ChairTap::Sit:
        LoadingScene::createObject();
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, tap.table, tap.chair);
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
    LoadingScene::createObject();
    SendMsg::sendSitDownReq(SendMsg::kGameSlot, choice->first, choice->second);
    auto* quick = m_pRoot->getChildByTag<engine::ui::Widget*>(kQuickTag);
    quick->setTouchEnabled(false);
    scheduleOnce(
        [this](float) {
            PromptLayer::createObject("登陆超时");
            scheduleOnce([this](float) { quickEnterDone(); }, kQuickRest, kRestKey);
        },
        kQuickTimeout, kTimeoutKey);
}

void TableScene::quickEnterDone()
{
    unschedule(kTimeoutKey);
    unschedule(kRestKey);
    LoadingScene::hideModal();
    if (auto* quick = m_pRoot != nullptr ? m_pRoot->getChildByTag<engine::ui::Widget*>(kQuickTag) : nullptr) {
        quick->setTouchEnabled(true);
    }
}

void TableScene::ExecSitDownOperate(std::string password)
{
    const table::TableListModel::PasswordSeat choice = m_model.passwordSeat(m_wSelected);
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

} // namespace ddz
