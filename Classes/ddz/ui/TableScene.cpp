/*
 * Lays the room's tables out as tiles in three columns and keeps their chairs up to date. bindData
 * has to run before initView, which takes the table count from the bound data and otherwise gives
 * buildFrame 0. Later user messages go through m_model, which says what changed, and the tile,
 * figure and name concerned are then found by tags worked out from table and chair.
 */
#include "ddz/ui/TableScene.h"

#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"

#include "table/TableDialog.h"

#include "table/LoadingScene.h"

#include "core/SendMsg.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace ddz {

namespace {

constexpr float kRowHeight = 309;

// Where one chair's parts sit, in the coordinates of its tile. The chair and figure points are top
// left corners, as both get the anchor {0, 1}; the name point is the middle of the text.
struct ChairPlace {
    engine::Vec2 chair;
    engine::Vec2 figure;
    engine::Vec2 name;
};
// Indexed by chair number, so it needs an entry for each chair below LordData::kChairCount.
constexpr ChairPlace kPlaces[] = {{{29, 209}, {28, 244}, {71, 86}},
                                  {{84, 285}, {60, 309}, {70, 297}},
                                  {{179, 237}, {137, 269}, {215, 271}}};

} // namespace

TableScene* TableScene::create()
{
    auto* scene = new TableScene();
    // The caller has to run or retain the scene before the autorelease pool is next drained.
    scene->autorelease();
    return scene;
}

TableScene::TableScene() : TableListScene({"ddz/table/", 1, 2, "登陆超时"}) {}

void TableScene::bindData(LordData* data)
{
    m_pLordData = data;
}

void TableScene::initView()
{
    const float h = buildFrame(m_pLordData != nullptr ? m_pLordData->m_wTableCount : 0);
    for (int t = 0; t < m_model.count(); ++t) {
        // Rows are measured down from h. Table index 4 is in column 1 of row 1, so its x is 371 +
        // 268 = 639 and its y is h - 309 - 154 = h - 463.
        const float x = static_cast<float>(t % 3) * 371 + 268;
        const float row = static_cast<float>(t / 3);
        engine::ui::ImageView* tile = engine::ui::ImageView::create("ddz/table/table_free.png");
        tile->setPosition(x, h - row * kRowHeight - 154);
        tile->setTouchEnabled(true);
        // Touches pass on to the list, so a drag that begins on a tile can still scroll it.
        tile->setSwallowTouches(false);
        m_pList->addChild(tile, 0, kTileTag + t);
        engine::ui::TextAtlas* number =
            engine::ui::TextAtlas::create(std::to_string(t + 1), "ddz/table/table_number.png", 28, 33, "0");
        number->setPosition(x, h - row * kRowHeight - 292);
        m_pList->addChild(number, 1);
        for (int chair = 0; chair < LordData::kChairCount; ++chair) {
            // Three tags to a table keep the chairs apart: table index 2, chair 1 gets kChairTag +
            // 7. Figures and names use the same sum on their own bases.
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
    addPassword();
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
    // An empty result means there is nothing to redraw.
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
    // One empty chair is enough to open the table again, so a leave brings back the free picture
    // and the touch whoever else still sits there.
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
    // Looked up after applyStatus, so the count is the one that follows this message.
    if (info != nullptr && info->count >= LordData::kChairCount) {
        tile->loadTexture("ddz/table/table_play.png");
        tile->setTouchEnabled(false);
    }
    // Made only to measure the strip and never added to a parent. The strip holds 16 frames side
    // by side: if it were 1600 wide, frame 3 would start at x 300 and be 100 wide.
    engine::Sprite* strip = engine::Sprite::create("ddz/table/playerinfo.png");
    const float frameWidth = strip->getContentSize().width / 16;
    const float frameHeight = strip->getContentSize().height;
    const int frame = figureFrame(chair, faceId);
    engine::Sprite* figure = engine::Sprite::create("ddz/table/playerinfo.png",
                                                    engine::Rect(frameWidth * static_cast<float>(frame), 0, frameWidth, frameHeight));
    figure->setAnchorPoint({0, 1});
    figure->setPosition(kPlaces[chair].figure);
    // Order 2 keeps the figure under the name, which is at 3. The tag is what the leave branch
    // removes it by.
    tile->addChild(figure, 2, kFigureTag + 3 * t + chair);
    if (name != nullptr) {
        name->setString(nickname);
    }
}

void TableScene::sitAt(std::uint16_t table, std::uint16_t chair)
{
    // The overlay goes up before the request leaves, so it covers the whole wait.
    LoadingScene::createObject();
    SendMsg::sendSitDownReq(SendMsg::kGameSlot, table, chair);
}

void TableScene::leaveRoom()
{
    LordMessageController::instance()->onTableSceneQuit();
}

void TableScene::quickEnterDone()
{
    TableListScene::quickEnterDone();
    LoadingScene::hideModal();
}

} // namespace ddz
