/*
 * Draws a table list as one row per table and turns taps into sit-down requests, prompts or the
 * password dialog. buildRows sets up the screen and the model once; after that setTableStatus and
 * showUserStatus change m_model first and then update the one row widget concerned, found by its
 * tag. m_wSelected links a tap that needs a password with the later ExecSitDownOperate call, so it
 * is set before the dialog opens.
 */
#include "table/TableRows.h"

#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace table {

namespace {

constexpr std::uint16_t kNoTable = 0xFFFF;

// The strip's first digit is "0" and its cells are cut to whole pixels, so look.digit must match
// the picture. The tag stays -1 for numbers that are not looked up again.
engine::ui::TextAtlas* addDigits(engine::Node* parent, const TableRowsLook& look, const std::string& text, const engine::Vec2& at,
                                 int tag = -1)
{
    engine::ui::TextAtlas* atlas = engine::ui::TextAtlas::create(text, look.folder + "table_number.png",
                                                                 static_cast<int>(look.digit.width),
                                                                 static_cast<int>(look.digit.height), "0");
    atlas->setPosition(at);
    parent->addChild(atlas, 1, tag);
    return atlas;
}

} // namespace

// Fields not named here keep the defaults of TableRowsLook, such as 4 seats and a rowHeight of 93.
// Quick enter and new table are placed across from the screen's left edge, the list and the back
// button from its centre.
TableRowsLook mahjongRowsLook(long long cellScore, long long minScore)
{
    const engine::Vec2 c = VisibleRect::center();
    const float left = VisibleRect::left().x;
    const float width = VisibleRect::getVisibleRect().size.width;
    return {.folder = "zzmj/table/",
            .backAt = {c.x - 550, c.y + 300},
            .quickAt = {left + 1100, c.y - 240},
            .newAt = {left + 880, c.y - 240},
            .viewSize = {width, 350},
            .viewAt = {c.x - 640, c.y - 185},
            .contentWidth = width,
            .at = {.number = {200, -5}, .count = {670, 5}, .slash = {700, 5}, .seats = {730, 5}, .lock = {930, 5},
                   .enter = {1100, 0}, .divider = {640, 0}},
            .figures = {{std::to_string(cellScore), {445, 5}, true}, {std::to_string(minScore), {570, 5}, false}}};
}

PasswordLook mahjongPasswordLook()
{
    // No title over the field for a new table.
    return {.folder = "zzmj/table/inputpassword/", .newTitleAt = {260, 258}, .enterTitleAt = {190, 258}, .editSize = {449, 52},
            .editAt = {92, 205}, .cancelAt = {180, 100}, .confirmAt = {450, 100}, .newTitleInNewMode = false};
}

// Keeps the pointer and not a copy, and the destructor still logs it, so the text must outlive the
// scene, as a string literal does.
TableRowsScene::TableRowsScene(const char* goneText) : m_goneText(goneText)
{
    Util::keepScreenOn(true);
}

TableRowsScene::~TableRowsScene()
{
    ZTInfo("TableScene", "%s", m_goneText);
    Util::keepScreenOn(false);
}

// Takes over the creator's reference: a failed init gives it back at once, success leaves it to
// the autorelease pool, so the caller must not release the result for it.
TableRowsScene* TableRowsScene::autoreleased(TableRowsScene* scene)
{
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

float TableRowsScene::contentHeight(const TableRowsLook& look, int tables)
{
    // With the default look 4 tables need 372 and get the minimum of 542, while 6 get 558.
    return std::max(look.minContent, look.rowHeight * static_cast<float>(tables));
}

float TableRowsScene::rowY(const TableRowsLook& look, int tables, int row)
{
    // In the default look with 6 tables, row 2 lies at 558 - 70 - 180 = 308 from the bottom of the
    // content.
    return contentHeight(look, tables) - look.firstDrop - look.rowStep * static_cast<float>(row);
}

void TableRowsScene::buildRows(const TableRowsLook& look, std::uint16_t tables, PasswordEntry* password)
{
    // A second call ends here and leaves the screen, the model and its sitters as they are; the
    // dialog passed with it is not added.
    if (m_pRoot != nullptr) {
        return;
    }
    const engine::Vec2 c = VisibleRect::center();
    const std::string& dir = look.folder;
    m_pRoot = engine::ui::Layout::create();
    m_pRoot->setContentSize(VisibleRect::getVisibleRect().size);
    addChild(m_pRoot);
    addDialogImage(m_pRoot, dir + "table_bg.png", c, {0.5f, 0.5f}, 0, kBackgroundTag);
    addDialogButton(m_pRoot, dir + "btn_back_n.png", dir + "btn_back_d.png", look.backAt, kBackTag, [this] { onBackPressed(); });
    addDialogButton(m_pRoot, dir + "btn_quick_enter_n.png", dir + "btn_quick_enter_d.png", look.quickAt, kQuickTag,
                    [this] { onQuickEnter(); });
    addDialogButton(m_pRoot, dir + "btn_newroom_n.png", dir + "btn_newroom_d.png", look.newAt, kNewTableTag,
                    [this] { onNewTable(); });

    // Reset comes before the height and the rows, as it may cut the count and both follow
    // m_model.count().
    m_model.reset(tables, look.seats);
    m_lastEnterTag = look.lastEnterTag;
    const float h = contentHeight(look, m_model.count());
    m_pList = engine::ui::ScrollView::create();
    m_pList->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    m_pList->setAnchorPoint({0, 0});
    m_pList->setContentSize(look.viewSize);
    m_pList->setInnerContainerSize({look.contentWidth, h});
    m_pList->setPosition(look.viewAt);
    m_pRoot->addChild(m_pList, 1);
    // A short list is no shorter than its view: its rows hang from the view's top.
    const float top = std::max(h, m_pList->getInnerContainerSize().height);
    const std::string seats = std::to_string(look.seats);
    // The three tagged widgets of a row step by 3 together: table 2 has its sitters at 12, its
    // lock at 13 and its enter button at 14. The number shown starts at 1, the table index at 0.
    for (int k = 0; k < m_model.count(); ++k) {
        const engine::Vec2 line{0, top - look.firstDrop - look.rowStep * static_cast<float>(k)};
        addDigits(m_pList, look, std::to_string(k + 1), line + look.at.number);
        for (const RowFigure& figure : look.figures) {
            addDigits(m_pList, look, figure.text, line + figure.at)->setVisible(figure.visible);
        }
        addDigits(m_pList, look, "0", line + look.at.count, kPlayersTag + 3 * k);
        addDialogImage(m_pList, dir + "xiegang.png", line + look.at.slash, {0.5f, 0.5f}, 1);
        addDigits(m_pList, look, seats, line + look.at.seats);
        addDialogImage(m_pList, dir + "lock.png", line + look.at.lock, {0.5f, 0.5f}, 2, kLockTag + 3 * k)->setVisible(false);
        const int tag = kEnterTag + 3 * k;
        engine::ui::Button* enter = addDialogButton(m_pList, dir + "btn_enter_n.png", dir + "btn_enter_d.png", line + look.at.enter,
                                                    tag, [this, tag] { onEnterButton(tag); }, 2);
        enter->loadTextureDisabled(dir + "btn_enter_n.png");
        enter->setScale(look.enterScale);
        // Lets the touch through to the list as well, so that a drag begun on the button can still
        // scroll.
        enter->setSwallowTouches(false);
        addDialogImage(m_pList, dir + "line_fenge.png", line + look.at.divider);
    }
    password->setPosition(c);
    password->setVisible(false);
    m_pRoot->addChild(password, 2, kPasswordTag);
    m_wSelected = kNoTable;
}

void TableRowsScene::setTableStatus(std::uint16_t table, bool playing, bool locked)
{
    if (m_model.find(table) == nullptr) {
        return;
    }
    m_model.setStatus(table, playing, locked);
    if (engine::Node* lock = m_pList != nullptr ? m_pList->getChildByTag(kLockTag + 3 * table) : nullptr) {
        lock->setVisible(locked);
    }
}

void TableRowsScene::showCount(int table)
{
    const tagTableInfo* info = m_model.find(table);
    auto* count = m_pList != nullptr ? dynamic_cast<engine::ui::TextAtlas*>(m_pList->getChildByTag(kPlayersTag + 3 * table)) : nullptr;
    if (info != nullptr && count != nullptr) {
        count->setString(std::to_string(info->count));
    }
}

void TableRowsScene::showUserStatus(const CMD_GR_UserStatus& status)
{
    // The face is passed as 0 because rows draw none. Leaving and sitting need no separate
    // handling, since showCount reads the new total from the model.
    if (const auto change = m_model.applyStatus(status.dwUserID, status.wTableID, status.wChairID, status.cbUserStatus, 0)) {
        showCount(change->table);
    }
}

// Tag 14 is table 2, while 13 is a lock mark and fails the remainder test. The lower bound is
// needed beside it, as tag 5 gives -3, which also divides by 3.
void TableRowsScene::onEnterButton(int tag)
{
    // Only an enter button's own tag names a table.
    if (tag < kEnterTag || (tag - kEnterTag) % 3 != 0 || (m_lastEnterTag >= 0 && tag > m_lastEnterTag)) {
        return;
    }
    const int t = (tag - kEnterTag) / 3;
    const tagTableInfo* info = m_model.find(t);
    if (info == nullptr) {
        return;
    }
    // Fullness is tested before the lock, so a full locked table refuses at once and asks for no
    // password.
    if (info->count >= m_model.seats()) {
        PromptLayer::createObject("本桌人数已满");
        return;
    }
    if (info->locked) {
        m_wSelected = static_cast<std::uint16_t>(t);
        getPassword()->showInputPasswordWindow(2);
        return;
    }
    if (const std::optional<int> chair = m_model.lowestFreeChair(*info)) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, static_cast<std::uint16_t>(t), static_cast<std::uint16_t>(*chair));
    }
}

void TableRowsScene::onQuickEnter()
{
    if (const auto choice = m_model.quickChoice()) {
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, choice->first, choice->second);
    }
}

void TableRowsScene::onNewTable()
{
    // A locked table tapped earlier may still be selected; clearing it makes the confirmation look
    // for an empty table instead of that one.
    m_wSelected = kNoTable;
    getPassword()->showInputPasswordWindow(1);
}

void TableRowsScene::ExecSitDownOperate(std::string password)
{
    sitDownWithPassword(m_model, m_wSelected, password);
}

} // namespace table
