/*
 * Builds the final result screen from the settlement records in LordData, one column for each
 * chair, and later swaps in head pictures as they arrive. onEnter hands build and notifySuccess to
 * the base class, so the records, and the scene if one is used, must be set before the view
 * enters. m_heads ties the two stages together: buildColumn stores each frame by chair, and
 * notifySuccess uses that order to find the frame for a user.
 */
#include "ddz/ui/GameEnd.h"

#include "ddz/FigureManager.h"
#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/ui/LordScene.h"

#include "table/SeatPanel.h"
#include "table/TableDialog.h"

#include "core/HallRecords.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace ddz {

using table::makeWidget;

namespace {

const char* const kFont = "微软雅黑";
const engine::Color4B kGoldColour{255, 192, 0, 255};

} // namespace


GameEnd* GameEnd::create()
{
    GameEnd* view = makeWidget<GameEnd>();
    return view;
}

engine::Node* GameEnd::getColumn(int chair) const
{
    // Gives null until build has created the columns.
    return getChildByTag(kColumnTag + chair);
}

void GameEnd::onEnter()
{
    enterOnce([this] { build(); }, [this](void* record) { notifySuccess(record); });
}

void GameEnd::exit()
{
    ZTInfo("GameEndView", "%s", "exit");
    // The view does not remove itself; leaving the table is handed to the message controller.
    LordMessageController::instance()->clearMainScene(false);
}

void GameEnd::build()
{
    setLogTag("GameEndView");
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    setContentSize(visible);
    // Taking and swallowing touches keeps presses from reaching the table underneath.
    setTouchEnabled(true);
    setSwallowTouches(true);
    const float w = visible.width;
    const float h = visible.height;
    table::addDialogImage(this, "ddz/gameEnd/game_end.jpg", {w / 2, h / 2});
    table::addDialogImage(this, "ddz/gameEnd/game_end_name.png", {w / 2, h}, {0.5f, 1}, 1);
    char room[48];
    std::snprintf(room, sizeof room, "房间号: %d", static_cast<int>(UserInfo::instance()->getNewTableId()));
    table::addDialogText(this, room, 30, {w / 2, h - 115}, {0.5f, 0.5f}, -1, {255, 255, 255, 255}, kFont);
    engine::Sprite* bar = table::addDialogImage(this, "ddz/gameEnd/button_bg.png", {w / 2, 0}, {0.5f, 0}, 1);
    // The bar is anchored at its bottom edge on y 0, so half its height is the line through its
    // middle, where both buttons sit.
    const float barY = bar->getContentSize().height / 2;
    // The handler reads m_ownTotal when it runs, not when it is made, so it gets the total that
    // buildColumn stores further down.
    addShareButton(this, "ddz/gameEnd/btn_share_normal.png", "ddz/gameEnd/btn_share_pressed.png", {w / 2 - 170, barY},
                   [this](const std::string& path) {
                       const std::string number = std::to_string(static_cast<long long>(UserInfo::instance()->getNewTableId()));
                       const std::string total = std::to_string(static_cast<long long>(m_ownTotal));
                       ZTInfo("GameEndView", "share, table=%s, score=%s, path=%s", number.c_str(), total.c_str(), path.c_str());
                       Util::weChatResultShare(number, total, path);
                   });
    addExitButton(this, "ddz/gameEnd/btn_exit_normal.png", "ddz/gameEnd/btn_exit_pressed.png", {w / 2 + 170, barY},
                  [this] { exit(); });

    // The winner is compared as a chair index, so at most one column is crowned, and none if the
    // result matches no chair.
    const int winner = winnerOfRecords(LordData::instance()->m_settlement);
    // m_heads has three places, so kChairCount must not grow beyond that without it.
    for (int chair = 0; chair < LordData::kChairCount; ++chair) {
        buildColumn(chair, chair == winner);
    }
}

void GameEnd::buildColumn(int chair, bool winner)
{
    LordData* data = LordData::instance();
    // A copy: the packed wire record's 64-bit total is not aligned.
    const RoomNewTableOffRecord record = data->m_settlement[static_cast<std::size_t>(chair)];
    // Subtracting the bottom left corner turns the screen centre into a position inside this view.
    // Chairs 0, 1 and 2 then stand 400 left of it, on it and 400 right of it.
    const engine::Vec2 centre = VisibleRect::center() - VisibleRect::leftBottom();
    engine::Sprite* column = table::addDialogImage(this, "ddz/gameEnd/cards_bg.png",
                                                   {centre.x - 400 + 400 * static_cast<float>(chair), centre.y - 20},
                                                   {0.5f, 0.5f}, 2, kColumnTag + chair);
    const engine::Size size = column->getContentSize();

    // The scene is asked first, and the game state only if there is no scene or it does not know
    // the user. kept is declared outside the branch so that it holds the player for the rest of
    // the method, while player is just a plain pointer. Both lookups can fail, so every later use
    // of player allows for null.
    LordPlayerInfo* player = m_pScene != nullptr ? m_pScene->QueryLordPlayerInfo(record.dwUserID) : nullptr;
    LordPlayerInfoPtr kept;
    if (player == nullptr) {
        kept = data->getPlayerInfo(record.dwUserID);
        player = kept.get();
    }
    engine::Sprite* frame = table::addDialogImage(column, "ddz/gameEnd/head_bg.png", {30, size.height - 35}, {0, 1}, 1,
                                                  kHeadFrameTag);
    m_heads[static_cast<std::size_t>(chair)] = frame;
    // An unknown player gets face 0 of the woman's set.
    const int face = player != nullptr ? player->m_userHead.wFaceID : 0;
    const bool male = player != nullptr && player->m_userHead.cbGender != 0;
    const std::string saved = table::SeatPanel::savedHeadPath(record.dwUserID);
    std::vector<unsigned char> bytes;
    // A saved picture file is tried before anything is requested.
    if (player != nullptr && engine::FileUtils::getInstance()->isFileExist(saved)) {
        bytes = engine::FileUtils::getInstance()->getDataFromFile(saved);
    }
    // An empty file never reaches the decoder, and data that gives no sprite ends in the same
    // fallback as a missing file.
    engine::Sprite* custom = bytes.empty() ? nullptr : engine::Sprite::createWithImageData(bytes.data(), bytes.size());
    if (custom != nullptr) {
        const engine::Size fs = frame->getContentSize();
        // Scales the picture to the full frame width: 200 wide in a frame of 100 gives 0.5. The
        // lower limit of 1 prevents a division by zero.
        custom->setScale(fs.width / std::max(1.0f, custom->getContentSize().width));
        custom->setPosition(fs.width / 2, fs.height / 2);
        frame->addChild(custom, 0, kHeadTag);
    } else {
        showFallbackHead(frame, face, male);
        // The stock figure stands in while the custom picture is requested; when it arrives,
        // notifySuccess replaces the figure.
        if (player != nullptr && player->m_userHead.m_customFaceId != 0) {
            SendMsg::queryCustomFace(player->m_userHead.m_customFaceId);
        }
    }

    const float textX = size.width / 2 - 30;
    table::addDialogText(column, player != nullptr ? player->m_strNickName : std::string(), 24, {textX, size.height - 50},
                         {0, 0.5f}, kNicknameTag);
    // Without a player the chair number is shown in place of the game ID.
    table::addDialogText(column, std::to_string(player != nullptr ? player->m_userHead.gameID : static_cast<unsigned>(chair)),
                         24, {textX, size.height - 100}, {0, 0.5f}, kGameIdTag, kGoldColour);
    table::addDialogText(column, std::to_string(static_cast<long long>(record.lTotalScore)), 50, {size.width / 2, 55}, {0.5f, 0.5f}, kTotalTag, kGoldColour);
    // Only the own record sets the total used for sharing; if none matches, it stays 0.
    if (record.dwUserID == UserInfo::instance()->m_dwUserID) {
        m_ownTotal = static_cast<std::int32_t>(record.lTotalScore);
    }
    // The order here is the order of the rows, which start 140 below the top and go down in steps
    // of 51: 140, 191, 242 and 293. Their tags run from 5 to 8, right up to kWinnerTag at 9, so a
    // fifth counter would need the tags moved.
    const std::uint32_t counters[] = {record.dwBombCount, record.dwWinMax, record.dwLinWinCount, record.dwWinCount};
    for (int i = 0; i < 4; ++i) {
        table::addDialogText(column, std::to_string(counters[i]), 26,
                             {size.width * 0.72f, size.height - 140 - 51 * static_cast<float>(i)}, {0.5f, 0.5f},
                             kCounterTag + i);
    }
    if (winner) {
        table::addDialogImage(column, "ddz/gameEnd/game_end_winner.png", {size.width, size.height / 2 - 80}, {1, 0.5f}, 3,
                              kWinnerTag);
        const engine::Size fs = frame->getContentSize();
        // The crown is a child of the head frame with its own tag and a higher z-order, so it
        // stays on top and survives when the head is replaced.
        table::addDialogImage(frame, "ddz/gameEnd/crown.png", {fs.width / 2, fs.height}, {0.5f, 0.3f}, 2, kCrownTag);
    }
}

void GameEnd::showFallbackHead(engine::Sprite* frame, int faceId, bool male)
{
    // The old head goes first, because this also runs for frames that already have one.
    frame->removeChildByTag(kHeadTag);
    std::string file = FigureManager::getFigureImg(faceId, male);
    // A figure without a file is replaced by a fixed one for the gender.
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        file = male ? "ddz/figure/figure_5.png" : "ddz/figure/figure_0.png";
    }
    engine::Sprite* head = engine::Sprite::create(file);
    const engine::Size fs = frame->getContentSize();
    // Stock figures fill nine tenths of the frame width, custom pictures all of it.
    head->setScale(fs.width * 0.9f / std::max(1.0f, head->getContentSize().width));
    head->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(head, 0, kHeadTag);
}

void GameEnd::notifySuccess(const void* object)
{
    LordData* data = LordData::instance();
    std::vector<std::uint32_t> users;
    // The users are listed in record order, which is chair order, so entry i belongs to
    // m_heads[i]. Changing one order without the other would put a picture in the wrong frame.
    for (const RoomNewTableOffRecord& record : data->m_settlement) {
        users.push_back(record.dwUserID);
    }
    const std::optional<ArrivedFace> face = arrivedFace(object, users, {m_heads.begin(), m_heads.end()});
    if (!face) {
        return;
    }
    engine::Sprite* frame = face->frame;
    engine::Sprite* head = face->picture;
    // An arrival without a picture falls back to the stock figure, again with face 0 of the
    // woman's set if the player is no longer known.
    if (head == nullptr) {
        const LordPlayerInfoPtr player = data->getPlayerInfo(face->userId);
        showFallbackHead(frame, player ? player->m_userHead.wFaceID : 0, player && player->m_userHead.cbGender != 0);
        return;
    }
    frame->removeChildByTag(kHeadTag);
    const engine::Size fs = frame->getContentSize();
    head->setScale(fs.width / std::max(1.0f, head->getContentSize().width));
    head->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(head, 0, kHeadTag);
}

} // namespace ddz
