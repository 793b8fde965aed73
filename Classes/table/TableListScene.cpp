/*
 * Runs a table list screen from its frame to the request for a seat, while a game draws the tables
 * and asks for seats through the virtual methods. A derived scene calls buildFrame first, adds its
 * tables to the list left in m_pList, then calls addPassword. Taps are judged by m_model and end
 * in sitAt, a prompt or the password dialog, which comes back through ExecSitDownOperate with
 * m_wSelected telling which table was meant.
 */
#include "table/TableListScene.h"

#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace table {

namespace {
const char* const kNotices[] = {"GAME_REQUEST_FAILURE", "GAME_LOGIN_FINISH"};
const char* const kTimeoutKey = "table_quick_timeout";
const char* const kRestKey = "table_quick_rest";
constexpr float kRowHeight = 309;
constexpr float kListHeight = 616;
} // namespace

TableListScene::TableListScene(ListLook look) : m_look(std::move(look))
{
    Util::keepScreenOn(true);
}

TableListScene::~TableListScene()
{
    ZTInfo("TableScene", "%s", "  ~PokerScene()  ");
    Util::keepScreenOn(false);
}

float TableListScene::contentHeight(int tables)
{
    // Adding 2 before the division rounds up to whole rows: 3 tables give 1 row and the minimum of
    // 616, 4 give 2 rows and 618.
    const int rows = (tables + 2) / 3;
    return std::max(kListHeight, static_cast<float>(rows) * kRowHeight);
}

int TableListScene::figureColumn(int chair, std::uint16_t faceId)
{
    // Columns count down as the chair rises, and faces up to 49 lie 8 further on: chair 0 with
    // face 10 gives 11, chair 2 with face 60 gives 1.
    return 3 - chair + (faceId <= 49 ? 8 : 0);
}

float TableListScene::buildFrame(std::uint16_t tables)
{
    const engine::Vec2 c = VisibleRect::center();
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    const std::string& dir = m_look.folder;
    m_pRoot = engine::ui::Layout::create();
    m_pRoot->setContentSize(visible);
    addChild(m_pRoot);
    addDialogImage(m_pRoot, dir + "table_bg.png", c, {0.5f, 0.5f}, 0, 0);
    addDialogText(m_pRoot, UserInfo::instance()->m_strRoomName, 34, {c.x, c.y + 325}, {0.5f, 0.5f}, -1, {255, 255, 255, 255},
                  "");
    addDialogButton(m_pRoot, dir + "btn_back_n.png", dir + "btn_back_d.png", {c.x - 540, c.y + 325}, kBackTag,
                    [this] { onBackPressed(); });
    addDialogButton(m_pRoot, dir + "btn_quick_enter_n.png", dir + "btn_quick_enter_d.png", {c.x + 470, c.y + 325}, kQuickTag,
                    [this] { onQuickEnter(); });
    // The model may cut the count, so the height below is taken from m_model.count() and not from
    // the argument.
    m_model.reset(tables, 3);
    const float h = contentHeight(m_model.count());
    m_pList = engine::ui::ScrollView::create();
    m_pList->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_pList->setAnchorPoint({0, 0});
    m_pList->setContentSize({visible.width, kListHeight});
    m_pList->setInnerContainerSize({visible.width, h});
    m_pList->setPosition(c.x - 640, c.y - 355);
    m_pRoot->addChild(m_pList, m_look.listZ);
    m_wSelected = 0xFFFF;
    return h;
}

void TableListScene::addPassword()
{
    PasswordLook look;
    look.folder = m_look.folder + "inputpassword/";
    PasswordEntry* password = PasswordEntry::create(look, this);
    password->setPosition(VisibleRect::center());
    password->setVisible(false);
    m_pRoot->addChild(password, m_look.passwordZ, kPasswordTag);
}

void TableListScene::onEnter()
{
    SceneBase::onEnter();
    for (const char* name : kNotices) {
        engine::NotificationCenter::getInstance()->addObserver(this, [this](void*) { quickEnterDone(); }, name);
    }
}

void TableListScene::onExit()
{
    for (const char* name : kNotices) {
        engine::NotificationCenter::getInstance()->removeObserver(this, name);
    }
    SceneBase::onExit();
}

void TableListScene::removeSelfFromTable()
{
    CMD_GR_UserStatus status{};
    if (ownLeaveRecord(status)) {
        UserInfo* user = UserInfo::instance();
        showUserStatus(&status, user->m_wFaceID, user->m_strNickName);
    }
}

void TableListScene::onChair(int tag)
{
    const TableListModel::ChairTap tap = m_model.chairTap(tag, kChairTag);
    switch (tap.kind) {
    case TableListModel::ChairTap::Full:
        PromptLayer::createObject("本桌人数已满");
        break;
    case TableListModel::ChairTap::Password:
        // Stored before the dialog opens, because the confirmation reads m_wSelected to know the
        // table.
        m_wSelected = tap.table;
        getPassword()->showInputPasswordWindow(2);
        break;
    case TableListModel::ChairTap::Sit:
        sitAt(tap.table, tap.chair);
        break;
    case TableListModel::ChairTap::Nothing:
        break;
    }
}

// The button stays disabled from the request until quickEnterDone. With no answer the prompt comes
// after 8 seconds and the button returns 3 seconds later, 11 in all. When no table fits, nothing
// is sent and the button stays usable.
void TableListScene::onQuickEnter()
{
    const auto choice = m_model.quickChoice();
    if (!choice) {
        return;
    }
    sitAt(choice->first, choice->second);
    m_pRoot->getChildByTag<engine::ui::Widget*>(kQuickTag)->setTouchEnabled(false);
    scheduleOnce(
        [this](float) {
            PromptLayer::createObject(m_look.timeoutText);
            scheduleOnce([this](float) { quickEnterDone(); }, kQuickRest, kRestKey);
        },
        kQuickTimeout, kTimeoutKey);
}

void TableListScene::quickEnterDone()
{
    // An answer may come during the wait or during the rest, so both timers are dropped; one left
    // running would prompt late or end the next wait too early.
    unschedule(kTimeoutKey);
    unschedule(kRestKey);
    // The root is null until buildFrame has run, whereas the notices are tied to onEnter.
    if (auto* quick = m_pRoot != nullptr ? m_pRoot->getChildByTag<engine::ui::Widget*>(kQuickTag) : nullptr) {
        quick->setTouchEnabled(true);
    }
}

void TableListScene::ExecSitDownOperate(std::string password)
{
    sitDownWithPassword(m_model, m_wSelected, password);
}

void TableListScene::onBackPressed()
{
    leaveTableList([this] { leaveRoom(); });
}

} // namespace table
