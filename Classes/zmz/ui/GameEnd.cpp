/*
 * Shows the final settlement of a table: a column per chair with head, name, total and counters,
 * and buttons to share and leave. The first onEnter builds everything from the settlement records
 * in LordData, so these must be filled before the view enters the scene. Heads that are not stored
 * locally are requested during the build and put into their frames later by notifySuccess, which
 * relies on the frames that buildColumn remembered. The total of the player's own chair is kept
 * for the share button.
 */
#include "zmz/ui/GameEnd.h"

#include "zmz/CardLoader.h"
#include "zmz/LordData.h"
#include "zmz/LordMessageController.h"
#include "zmz/LordPlayerInfo.h"
#include "zmz/ui/LordScene.h"

#include "table/SeatPanel.h"
#include "table/TableDialog.h"
#include "table/TextFit.h"

#include "core/HallRecords.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace zmz {

namespace {

const char* const kTag = "GameEndView";
const char* const kDir = "zmz/gameEnd/";
const engine::Color4B kGold{255, 192, 0, 255};
const engine::Color4B kWhite{255, 255, 255, 255};

std::string number(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

// Returns the wanted picture if its file exists, otherwise a standard figure chosen by gender, so
// callers need not test for the file.
std::string fallbackFigure(const std::string& wanted, bool male)
{
    if (engine::FileUtils::getInstance()->isFileExist(wanted)) {
        return wanted;
    }
    return male ? "zmz/figure/figure_5.png" : "zmz/figure/figure_0.png";
}

// The picture centred in the head frame; `fit` stretches it to the frame.
void putHead(engine::Sprite* frame, engine::Sprite* head, bool fit)
{
    // Takes out the previous head first, so a late arrival replaces it instead of lying on top of
    // it.
    frame->removeChildByTag(GameEnd::kHeadTag);
    const engine::Size fs = frame->getContentSize();
    const engine::Size hs = head->getContentSize();
    if (fit) {
        // Width and height are scaled separately, so the proportions may change: a 200 by 100 head
        // in a 100 by 100 frame gets 0.5 and 1. The lower limit of 1 prevents a division by zero.
        head->setScale(fs.width / std::max(1.0f, hs.width), fs.height / std::max(1.0f, hs.height));
    }
    head->setAnchorPoint({0.5f, 0.5f});
    head->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(head, 0, GameEnd::kHeadTag);
}

} // namespace

GameEnd* GameEnd::create()
{
    return table::makeWidget<GameEnd>();
}

engine::Node* GameEnd::getColumn(int chair) const
{
    // Null before the view is built and for a chair that has no column.
    return m_pBg != nullptr ? m_pBg->getChildByTag(kColumnTag + chair) : nullptr;
}

void GameEnd::onEnter()
{
    table::FinalSettlement::onEnter();
    // Built once: the view does not follow the state after it opened.
    if (!m_bBuilt) {
        // Entering the scene again skips the build, which would otherwise add a second set of
        // children.
        m_bBuilt = true;
        build();
    }
    // Comes after the build, so the head frames exist before a picture can be delivered.
    observeFaces([this](void* record) { notifySuccess(record); });
}

void GameEnd::exit()
{
    ZTInfo(kTag, "%s", "exit");
    // Leaving goes through the message controller, which clears the main scene; the view does not
    // remove itself.
    LordMessageController::instance()->clearMainScene(false);
}

void GameEnd::build()
{
    setLogTag(kTag);
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    setContentSize(visible);
    // The table shrinks and places the view; the layer that swallows touches covers the screen.
    const float scale = getScale() > 0 ? getScale() : 1.0f;
    const engine::Vec2 place = getPosition();
    engine::ui::Layout* full = engine::ui::Layout::create();
    // Dividing by the view's own scale cancels it: at 0.5 a width of 1280 becomes 2560 units,
    // which again cover 1280 on screen. The negative offset undoes the view's position in the same
    // way. Scale and position must therefore be set before the first onEnter.
    full->setContentSize({visible.width / scale, visible.height / scale});
    full->setPosition({-place.x / scale, -place.y / scale});
    full->setTouchEnabled(true);
    full->setSwallowTouches(true);
    full->addTouchEventListener([](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            ZTInfo(kTag, "%s", "click full layout");
        }
    });
    addChild(full, 0, kFullTag);

    m_pBg = engine::Sprite::create(std::string(kDir) + "game_end.jpg");
    const engine::Size size = m_pBg->getContentSize();
    const float w = size.width;
    const float h = size.height;
    engine::ui::Layout* holder = engine::ui::Layout::create();
    // The holder has exactly the size of the picture, so the picture's centre at half width and
    // half height fills it, and centring the holder centres the whole board.
    holder->setContentSize(size);
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setPosition({full->getContentSize().width / 2, full->getContentSize().height / 2});
    holder->setTouchEnabled(true);
    holder->addTouchEventListener([](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            ZTInfo(kTag, "%s", "click bg layout");
        }
    });
    full->addChild(holder, 0, kBgLayoutTag);
    m_pBg->setPosition(w / 2, h / 2);
    holder->addChild(m_pBg, 0, kBgTag);

    const std::string dir = kDir;
    engine::Sprite* title = table::addDialogImage(m_pBg, dir + "game_end_name.png", {w / 2, h}, {0.5f, 1}, 1);
    const float titleY = h - title->getContentSize().height / 2;
    UserInfo* user = UserInfo::instance();
    char room[48];
    std::snprintf(room, sizeof room, "房间号: %d", static_cast<int>(user->getNewTableId()));
    engine::ui::Text* roomLabel = table::addDialogText(m_pBg, room, 30, {w - 200, titleY}, {0.5f, 1}, kRoomTag);
    // The label is anchored at its top edge, so raising it by half its height centres it on the
    // title: with titleY 600 and a height of 30 it spans 585 to 615.
    roomLabel->setPositionY(titleY + roomLabel->getContentSize().height / 2);
    table::addDialogImage(m_pBg, dir + "button_bg.png", {w / 2, h / 2 - visible.height / 2 + 10}, {0.5f, 0})->setVisible(false);

    engine::ui::Button* share = addShareButton(m_pBg, dir + "btn_share_normal.png", dir + "btn_share_pressed.png", {},
                                               [this](const std::string& path) {
                                                   char table[24];
                                                   char score[24];
                                                   std::snprintf(table, sizeof table, "%ld",
                                                                 static_cast<long>(UserInfo::instance()->getNewTableId()));
                                                   // The score is read when the callback runs, by which
                                                   // time the columns below have been built and have
                                                   // set it.
                                                   std::snprintf(score, sizeof score, "%ld", static_cast<long>(m_lMyScore));
                                                   Util::weChatResultShare(table, score, path);
                                               });
    share->setAnchorPoint({0.5f, 0});
    share->setPosition({w / 2, share->getContentSize().height / 2});
    // The share button is hidden when the enter game type is 0.
    share->setVisible(user->getEnterGameType() != 0);
    engine::ui::Button* leave = addExitButton(m_pBg, dir + "btn_exit_normal.png", dir + "btn_exit_pressed.png", {},
                                              [this] { exit(); });
    leave->setAnchorPoint({0, 0.5f});
    leave->setPosition({50, h - 100});

    const int winner = winnerOfRecords(LordData::instance()->m_TableOffInfo);
    // The winner is settled once for the whole table before the loop; if the result matches no
    // chair, no column gets the seal or the crown.
    for (int chair = 0; chair < LordData::kChairCount; ++chair) {
        buildColumn(chair, chair == winner);
    }
}

// The chair serves as the index of both the record and the head frame, and is added to the column
// tag, so all three must keep the same order.
void GameEnd::buildColumn(int chair, bool winner)
{
    LordData* data = LordData::instance();
    // A copy: the packed record's 64-bit total is not aligned.
    const RoomNewTableOffRecord record = data->m_TableOffInfo[static_cast<std::size_t>(chair)];
    const engine::Size bg = m_pBg->getContentSize();
    // Columns stand 400 apart around the middle: chair 0 lies 400 to the left, chair 1 in the
    // centre and chair 2 400 to the right.
    engine::Sprite* column = table::addDialogImage(m_pBg, std::string(kDir) + "cards_bg.png",
                                                   {bg.width / 2 - 400 + 400 * static_cast<float>(chair), bg.height / 2},
                                                   {0.5f, 0.5f}, 2, kColumnTag + chair);
    const engine::Size size = column->getContentSize();
    const float w = size.width;
    const float h = size.height;

    if (winner) {
        // a seal under the counters, added first: they stay readable on it
        table::addDialogImage(column, std::string(kDir) + "game_end_winner.png", {w, h / 2 - 80}, {1, 0.5f}, 0, kWinnerTag);
    }

    // The scene is asked first and the game state second. Both may fail to know the user, so
    // everything below has to cope with a null player.
    LordPlayerInfoPtr player = m_pScene != nullptr ? m_pScene->QueryLordPlayerInfo(record.dwUserID) : nullptr;
    if (!player) {
        player = data->getPlayerInfo(record.dwUserID);
    }
    engine::Sprite* frame = table::addDialogImage(column, std::string(kDir) + "head_bg.png", {20, h - 35}, {0, 1}, 1,
                                                  kHeadFrameTag);
    // Remembered for notifySuccess, which may have to fill this frame after the build has
    // finished.
    m_pHeadBg[static_cast<std::size_t>(chair)] = frame;
    const bool male = player && player->m_userHead.cbGender != 0;
    const std::string fallback = fallbackFigure(FigureManager::getFigureImg(player ? player->m_userHead.wFaceID : 0), male);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(files->getWritablePath());
    const std::string saved = table::SeatPanel::savedHeadPath(record.dwUserID);
    std::vector<unsigned char> bytes;
    if (files->isFileExist(saved)) {
        bytes = files->getDataFromFile(saved);
    }
    // A stored picture comes first. If there is none, or no sprite results from its data, a custom
    // face is requested and the frame stays empty until it arrives; without a custom face the
    // standard figure is used at once.
    if (engine::Sprite* custom = bytes.empty() ? nullptr : engine::Sprite::createWithImageData(bytes.data(), bytes.size())) {
        putHead(frame, custom, false);
    } else if (player && player->m_userHead.m_customFaceId != 0) {
        SendMsg::queryCustomFace(player->m_userHead.m_customFaceId);
    } else {
        putHead(frame, engine::Sprite::create(fallback), false);
    }

    const float textX = w / 2 - 30;
    engine::ui::Text* name = table::addDialogText(column, "", 24, {textX, h - 50}, {0, 0.5f}, kNicknameTag);
    // The name gets the room from its left edge to 10 short of the column's right edge: a width of
    // 400 gives textX 170 and 220 for the text. An unknown player is shown by chair number.
    table::setTextWithin(name, player ? player->m_strNickName : std::to_string(chair), w - 10 - textX);
    table::addDialogText(column, std::to_string(player ? player->m_userHead.gameID : static_cast<std::uint32_t>(chair)), 24,
                         {textX, h - 100}, {0, 0.5f}, kGameIdTag, kGold);
    table::addDialogText(column, number(record.lTotalScore), 50, {w / 2, 55}, {0.5f, 1}, kTotalTag, kGold, "");
    const std::uint32_t counters[] = {record.dwBombCount, record.dwWinMax, record.dwLinWinCount, record.dwWinCount};
    for (int k = 0; k < 4; ++k) {
        // Rows go down in steps of 51 from 46 above the middle, giving offsets of 46, -5, -56 and
        // -107. The order of the array is the order on screen.
        table::addDialogText(column, std::to_string(counters[k]), 26, {w - 30, h / 2 + 46 - 51 * static_cast<float>(k)},
                             {0.5f, 0.5f}, kCounterTag + k, kWhite);
    }
    // The own chair, or the one last held once the seat is cleared.
    UserInfo* user = UserInfo::instance();
    const int own = user->m_wChairID != 0xFFFF ? user->m_wChairID : user->m_wLastChairID;
    if (chair == own) {
        // If no chair matches, the stored score keeps its earlier value.
        m_lMyScore = static_cast<std::int32_t>(record.lTotalScore);
    }
    if (winner) {
        const engine::Size fs = frame->getContentSize();
        // The crown belongs to the column, not the frame, so changing the head leaves it alone;
        // its order of 3 draws it over the frame's 1.
        table::addDialogImage(column, std::string(kDir) + "crown.png", {fs.width / 2 - 15, h - 35 - 20}, {0, 0}, 3, kCrownTag);
    }
}

void GameEnd::notifySuccess(const void* object)
{
    LordData* data = LordData::instance();
    std::vector<std::uint32_t> users;
    // The user IDs are gathered in chair order, the same order as the frames in m_pHeadBg, so an
    // ID and its frame share an index.
    for (const RoomNewTableOffRecord& record : data->m_TableOffInfo) {
        users.push_back(record.dwUserID);
    }
    const std::optional<ArrivedFace> face = arrivedFace(object, users, {m_pHeadBg.begin(), m_pHeadBg.end()});
    // No result means there is nothing to place, and the heads stay as they are.
    if (!face) {
        return;
    }
    engine::Sprite* head = face->picture;
    if (head == nullptr) {
        const LordPlayerInfoPtr player = data->getPlayerInfo(face->userId);
        // For an unknown player the name becomes figure_-1.png. Unless such a file exists,
        // fallbackFigure then returns figure_0.png, because the gender also counts as 0.
        const int number = player ? player->m_userHead.wFaceID : -1;
        head = engine::Sprite::create(
            fallbackFigure("zmz/figure/figure_" + std::to_string(number) + ".png", player && player->m_userHead.cbGender != 0));
    }
    putHead(face->frame, head, true);
}

} // namespace zmz
