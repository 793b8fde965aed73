/*
 * Draws the room's tables in a scrolling list, three to a row, and keeps pictures, heads, names
 * and multiples in step with the table model. Status messages go into m_model first, and the nodes
 * are then changed from what the model reports. Nodes are found again by tags computed from table
 * and chair, so creation and updates must use the same formulas. bindData has to come before
 * initView, which takes the number of tables from that data. Choosing a seat leads through sitAt
 * to a delayed request to the server.
 */
#include "zmz/ui/TableScene.h"

#include "zmz/LordMessageController.h"
#include "zmz/ui/SetBottomScore.h"

#include "table/TableDialog.h"

#include "core/SendMsg.h"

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

const char* const kBottomScoreNotice = "SET_BOTTOM_SCORE_SHOW";
const char* const kSitKey = "table_sit_down";
constexpr float kRowHeight = 309;
constexpr float kColumnWidth = 312;
constexpr float kTableWidth = 272;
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
// Indexed by chair number, 0 to 2. Chair offsets are relative to the picture's centre, so they are
// not passed through onPicture.
constexpr ChairPlace kPlaces[] = {{{-70, 15}, {208, 170}, {180, 250}},
                                  {{-25, 70}, {245, 230}, {245, 300}},
                                  {{65, 45}, {325, 190}, {345, 260}}};

// Half a sheet is 136, half of the table width of 272. A head at sheet x 208 therefore lands at x
// 72 on the picture.
engine::Vec2 onPicture(const engine::Vec2& sheet)
{
    return {sheet.x - kTableWidth / 2, sheet.y};
}

// The sheet holds two tables side by side: the left half is shown while a chair is free and the
// right half, starting at x 272, once the table is full.
engine::Rect tableRect(bool full)
{
    return {full ? kTableWidth : 0, 0, kTableWidth, kRowHeight};
}

} // namespace

TableScene* TableScene::create()
{
    return new TableScene();
}

// Over the tables, which would otherwise cover the password dialog and take its touches.
TableScene::TableScene() : TableListScene({"zmz/table/", 100, 200, "请求超时"}) {}

TableScene::~TableScene()
{
    LordMessageController* controller = LordMessageController::instance();
    // The controller's pointer is cleared only if it still names this scene, so destroying an old
    // scene does not unhook a newer one.
    if (controller->m_pTableScene == this) {
        controller->m_pTableScene = nullptr;
    }
}

void TableScene::initView()
{
    const float h = buildFrame(m_LordData != nullptr ? m_LordData->m_wTableCount : 0);
    for (int t = 0; t < m_model.count(); ++t) {
        // Tables fill the rows from left to right and from the top down. Table index 4 is column 1
        // of row 1, so x0 is 312, y0 is h - 309 and the picture's centre is at 603, h - 463.
        const float x0 = kColumnWidth * static_cast<float>(t % 3);
        const float y0 = h - kRowHeight * static_cast<float>(t / 3);
        const engine::Vec2 centre{x0 + 291, y0 - 154};
        engine::Sprite* picture = engine::Sprite::create("zmz/table/table.png", tableRect(false));
        picture->setPosition(centre);
        m_pList->addChild(picture, 0, kTableTag + t);
        engine::ui::TextAtlas* number =
            engine::ui::TextAtlas::create(std::to_string(t + 1), "zmz/table/table_number.png", 28, 33, "0");
        number->setPosition({x0 + 291, y0 - 292});
        m_pList->addChild(number, 1);
        table::addDialogText(m_pList, "", 24, {x0 + 321, y0 - 292}, {0, 0.5f}, kMultipleTag + t, {255, 255, 255, 255},
                             "Arial")
            ->setLocalZOrder(1);
        for (int chair = 0; chair < 3; ++chair) {
            // One tag carries both table and chair: chair 1 of table 2 is 3 * 2 + 1, or 7 past
            // kChairTag. Names and heads use the same sum with their own bases.
            const int tag = kChairTag + 3 * t + chair;
            engine::ui::Button* button =
                table::addDialogButton(m_pList, "zmz/table/chair.png", "zmz/table/chair.png",
                                       {centre.x + kPlaces[chair].chair.x, centre.y + kPlaces[chair].chair.y}, tag,
                                       [this, tag] { onChair(tag); }, 1000);
            button->setScale(1.2f);
            // Touches are passed on, so a drag that begins on a chair can still scroll the list.
            button->setSwallowTouches(false);
            // Names are children of the table picture and not of the list, so their positions and
            // later lookups go through the picture.
            table::addDialogText(picture, "", 20, onPicture(kPlaces[chair].name), {0.5f, 0.5f}, kNameTag + 3 * t + chair,
                                 {255, 255, 255, 255}, "")
                ->setLocalZOrder(3);
        }
    }
    addPassword();
}

void TableScene::onEnter()
{
    TableListScene::onEnter();
    engine::NotificationCenter::getInstance()->addObserver(this, [this](void* object) { notifyBottomScore(object); },
                                                           kBottomScoreNotice);
}

void TableScene::onExit()
{
    engine::NotificationCenter::getInstance()->removeObserver(this, kBottomScoreNotice);
    TableListScene::onExit();
}

void TableScene::setTableStatus(std::uint16_t table, bool playing, bool locked, std::int64_t multiple)
{
    // The model takes the status even when the list is not built yet or the label stays as it is.
    m_model.setStatus(table, playing, locked);
    const table::tagTableInfo* info = m_model.find(table);
    auto* label = m_pList != nullptr ? dynamic_cast<engine::ui::Text*>(m_pList->getChildByTag(kMultipleTag + table)) : nullptr;
    // A negative multiple or a table without players leaves the label untouched. Hiding it is left
    // to onMoblieUserStatusChange, when the last player goes.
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
    if (status == nullptr || m_pList == nullptr) {
        return;
    }
    const auto change = m_model.applyStatus(status->dwUserID, status->wTableID, status->wChairID, status->cbUserStatus, faceID);
    // An empty result means that the message changed no seat, so no node is touched.
    if (!change) {
        return;
    }
    const int t = change->table;
    const int chair = change->chair;
    auto* picture = dynamic_cast<engine::Sprite*>(m_pList->getChildByTag(kTableTag + t));
    const table::tagTableInfo* info = m_model.find(t);
    if (picture == nullptr || info == nullptr) {
        return;
    }
    auto* name = dynamic_cast<engine::ui::Text*>(picture->getChildByTag(kNameTag + 3 * t + chair));
    // A table that someone has just left has a free chair, so the picture goes back to the left
    // half. The name node is emptied rather than removed, because the next player on that chair
    // reuses it.
    if (change->left) {
        picture->removeChildByTag(kHeadTag + 3 * t + chair);
        picture->setTextureRect(tableRect(false));
        if (name != nullptr) {
            name->setString("");
        }
        if (info->count == 0) {
            if (engine::Node* label = m_pList->getChildByTag(kMultipleTag + t)) {
                label->setVisible(false);
            }
        }
        return;
    }
    // Swapping the texture rectangle keeps the sprite itself, and with it the names and heads
    // attached to it.
    if (info->count >= 3) {
        picture->setTextureRect(tableRect(true));
    }
    // This sprite is never added to the scene and serves only to measure the sheet. A sheet 1600
    // wide would give cells 100 wide, and column 5 would begin at x 500. Heads are cut from the
    // top row.
    engine::Sprite* sheet = engine::Sprite::create("zmz/table/playerinfo.png");
    const float cellWidth = sheet->getContentSize().width / kHeadColumns;
    const float cellHeight = sheet->getContentSize().height / kHeadRows;
    engine::Sprite* head = engine::Sprite::create(
        "zmz/table/playerinfo.png",
        engine::Rect(cellWidth * static_cast<float>(headColumn(chair, faceID)), 0, cellWidth, cellHeight));
    head->setPosition(onPicture(kPlaces[chair].head));
    // The old head goes first, because a further message for an occupied chair would otherwise
    // stack a second head under the same tag.
    picture->removeChildByTag(kHeadTag + 3 * t + chair);
    picture->addChild(head, 2, kHeadTag + 3 * t + chair);
    if (name != nullptr) {
        name->setString(nickname);
        name->setVisible(true);
    }
}

void TableScene::sitAt(std::uint16_t table, std::uint16_t chair)
{
    // The seat is kept in members and read when the timer fires, so a choice made within the delay
    // replaces the earlier one in the request.
    m_wSitTable = table;
    m_wSitChair = chair;
    scheduleOnce([this](float) { sendSitDownMsg(); }, kSitDelay, kSitKey);
}

void TableScene::sendSitDownMsg()
{
    SendMsg::sendSitDownReq(SendMsg::kGameSlot, m_wSitTable, m_wSitChair);
}

void TableScene::notifyBottomScore(const void* object)
{
    // A null object or a dialog that is already open adds no second dialog, but the quick-enter
    // wait below is ended all the same.
    if (object != nullptr && getChildByTag(kBottomScoreTag) == nullptr) {
        std::uint32_t maximum = 0;
        std::uint16_t table = 0;
        std::uint16_t chair = 0;
        const auto* bytes = static_cast<const unsigned char*>(object);
        // The object is read as 8 packed bytes in the machine's own byte order: the maximum at 0,
        // the table at 4 and the chair at 6. Copying with memcpy makes no demand on the buffer's
        // alignment.
        std::memcpy(&maximum, bytes, sizeof maximum);
        std::memcpy(&table, bytes + 4, sizeof table);
        std::memcpy(&chair, bytes + 6, sizeof chair);
        addChild(SetBottomScore::create(maximum, table, chair), 100, kBottomScoreTag);
    }
    // The time-out of a quick enter ends, and the button is usable.
    quickEnterDone();
}

void TableScene::leaveRoom()
{
    LordMessageController::instance()->onTableSceneQuit();
}

} // namespace zmz
