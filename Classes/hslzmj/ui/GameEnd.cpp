/*
 * Builds the final settlement screen from the table-off records in PokerData. On entering, build()
 * lays out the background and header and then one panel for each chair, and buildPanel() keeps
 * every head frame in m_heads. A head picture that is not saved locally is requested, and
 * notifySuccess() later puts it into the kept frame through showHead(). The own total is picked up
 * while the panels are built and read when the share button is pressed.
 */
#include "hslzmj/ui/GameEnd.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerPlayerInfo.h"
#include "hslzmj/ui/CardLoader.h"
#include "hslzmj/ui/SparrowTips.h"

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
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <vector>

namespace hslzmj {

namespace {

const char* const kTag = "GameEndView";
const char* const kFont = "微软雅黑";
const engine::Color4B kGold{255, 192, 0, 255};
const engine::Color4B kWhite{255, 255, 255, 255};

// The player's own face, or the head of the player's gender (a woman's without a record).
std::string defaultHead(const PokerPlayerInfoPtr& player)
{
    return sparrowHeadFile(player ? player->m_userHead.wFaceID : 0, player && player->m_userHead.cbGender != 0);
}

int ownChair()
{
    const UserInfo* user = UserInfo::instance();
    // With 0xFFFF as the current chair the last chair stands in, so the own column can still be
    // found.
    return user->m_wChairID != 0xFFFF ? user->m_wChairID : user->m_wLastChairID;
}

} // namespace

GameEnd* GameEnd::create()
{
    return table::makeWidget<GameEnd>();
}

engine::Node* GameEnd::getPanel(int chair) const
{
    // Null until build() has made the background, and for a chair that has no panel.
    return m_pBackground != nullptr ? m_pBackground->getChildByTag(kPanelTag + chair) : nullptr;
}

void GameEnd::onEnter()
{
    // The second callback hands on an untyped record, which notifySuccess() casts to
    // HallFaceImageRecord.
    enterOnce([this] { build(); }, [this](void* record) { notifySuccess(record); });
}

void GameEnd::exit()
{
    ZTInfo(kTag, "%s", "exit");
    leaveRoom();
    SendMsg::refreshUserScore();
}

void GameEnd::build()
{
    setLogTag(kTag);
    const engine::Size v = VisibleRect::getVisibleRect().size;
    setContentSize(v);
    setTouchEnabled(true);
    // The view fills the visible area and swallows touches, so the table beneath does not react to
    // them.
    setSwallowTouches(true);

    engine::Sprite* bg = table::addDialogImage(this, "zzmj/bg/game_end.jpg", {v.width / 2, v.height / 2}, {0.5f, 0.5f}, 0, 2);
    m_pBackground = bg;
    const float W = bg->getContentSize().width;
    const float H = bg->getContentSize().height;
    // The visible top edge in the background's own coordinates, less 5. The picture is centred and
    // may be taller than the screen: with H 800 and a visible height of 720 this gives 400 + 360 -
    // 5 = 755.
    const float stripY = v.height / 2 + H / 2 - 5;
    table::addDialogImage(bg, "zzmj/bg/translucence_bg.png", {W / 2, stripY}, {0.5f, 1});
    engine::Sprite* title = table::addDialogImage(bg, "zzmj/gameEnd/game_end_name.png", {W / 2, stripY}, {0.5f, 1}, 1);
    const float headerY = stripY - title->getContentSize().height / 2;

    const UserInfo* user = UserInfo::instance();
    // Reused for the room, the rounds and the date; snprintf cuts a longer text to fit.
    char text[64];
    std::snprintf(text, sizeof text, "房间号: %d", static_cast<int>(user->getNewTableId()));
    table::addDialogText(bg, text, 30, {W - 350, headerY}, {0.5f, 1}, kRoomTag, kWhite, kFont)->setLocalZOrder(1);
    std::snprintf(text, sizeof text, "局数:%d/%d", static_cast<int>(user->getGameCount()),
                  static_cast<int>(PokerData::instance()->getCurrentGameCount()));
    table::addDialogText(bg, text, 30, {W - 170, headerY}, {0.5f, 1}, kRoundsTag, kWhite, kFont)->setLocalZOrder(1);

    // The visible bottom edge in the same coordinates: 400 - 360 = 40 for the sizes above.
    const float bottom = H / 2 - v.height / 2;
    table::addDialogImage(bg, "zzmj/gameEnd/button_bg.png", {W / 2, bottom + 10}, {0.5f, 0});
    engine::ui::Button* share = addShareButton(
        bg, "zzmj/button/btn_share_normal.png", "zzmj/button/btn_share_pressed.png", {W / 2, bottom + 20},
        [this](const std::string& path) {
            char room[32];
            std::snprintf(room, sizeof room, "%ld", static_cast<long>(UserInfo::instance()->getNewTableId()));
            char score[32];
            std::snprintf(score, sizeof score, "%" PRId64, m_ownTotal);
            Util::weChatResultShare(room, score, path);
        });
    share->setAnchorPoint({0.5f, 0});
    share->setVisible(user->getEnterGameType() != 0);
    engine::ui::Button* leave = addExitButton(bg, "zzmj/gameEnd/btn_exit_normal.png", "zzmj/gameEnd/btn_exit_pressed.png",
                                              {50, H - 62}, [this] { exit(); });
    // Up in the header's corner, clear of the first column.
    leave->setAnchorPoint({0, 0.5f});
    m_pLeave = leave;
    // The date stands right of the exit button, so that the button never covers it.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a local time the date label is left out. tm_year counts from 1900 and tm_mon from 0,
    // hence the additions.
    if (localtime_r(&now, &local) != nullptr) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                      local.tm_hour, local.tm_min);
        // The label is centred on dateX, so the bound has to leave room for its left half beside
        // the button. With W 1280 and a button 100 wide, 290 wins over 275.
        const float dateX = std::max(W / 2 - 365, 50 + leave->getContentSize().width + 140);
        table::addDialogText(bg, text, 30, {dateX, headerY}, {0.5f, 1}, kDateTag, kWhite, kFont)->setLocalZOrder(1);
    }

    // Chosen once from all the records, so at most one panel gets the badge.
    const int winner = winnerOfRecords(PokerData::instance()->m_TableOffInfo);
    for (int chair = 0; chair < kGameChairs; ++chair) {
        buildPanel(chair, chair == winner);
    }
}

void GameEnd::buildPanel(int chair, bool winner)
{
    const PokerData* data = PokerData::instance();
    // A copy: the packed wire record's 64-bit total is not aligned.
    const RoomNewTableOffRecord record = data->m_TableOffInfo[static_cast<std::size_t>(chair)];
    const engine::Size v = VisibleRect::getVisibleRect().size;
    engine::Sprite* panel = table::addDialogImage(m_pBackground, "zzmj/gameEnd/cards_bg.png",
                                                  {v.width / 2 - 530 + 285 * static_cast<float>(chair), v.height / 2 + 50},
                                                  {0, 0.5f}, 1, kPanelTag + chair);
    const float w = panel->getContentSize().width;
    const float h = panel->getContentSize().height;
    // May be null; every use below tests it and falls back to the chair index or a default head.
    const PokerPlayerInfoPtr player = data->getPlayerInfo(static_cast<std::int32_t>(record.dwUserID));

    engine::Sprite* frame = table::addDialogImage(panel, "zzmj/sparrow/head_bg.png", {w / 2, h - 35}, {1, 1}, 1, kHeadFrameTag);
    // Kept so that notifySuccess() can change the head when a picture arrives later.
    m_heads[static_cast<std::size_t>(chair)] = frame;
    const engine::Size fs = frame->getContentSize();
    // Put in first as the fallback; it stays visible until showHead() covers the frame with a real
    // picture.
    table::addDialogImage(frame, defaultHead(player), {fs.width / 2, fs.height / 2},
                          {0.5f, 0.5f}, 0, kHeadTag);
    const std::string saved = table::SeatPanel::savedHeadPath(record.dwUserID);
    std::vector<unsigned char> bytes;
    if (engine::FileUtils::getInstance()->isFileExist(saved)) {
        bytes = engine::FileUtils::getInstance()->getDataFromFile(saved);
    }
    // A missing or empty file leaves this null, and the picture is then requested if the player
    // has a custom face.
    engine::Sprite* custom = bytes.empty() ? nullptr : engine::Sprite::createWithImageData(bytes.data(), bytes.size());
    if (custom != nullptr) {
        showHead(frame, custom);
    } else if (player && player->m_userHead.m_customFaceId != 0) {
        SendMsg::queryCustomFace(player->m_userHead.m_customFaceId);
    }

    // Without a player record the panel shows its index for name and ID.
    const std::string name = player ? player->m_strNickName : std::to_string(chair);
    table::addDialogText(panel, name, 24, {w / 2 + 20, h - 50}, {0, 0.5f}, kNicknameTag, kWhite, kFont);
    if (player) {
        ZTInfo(kTag, "gameID=%d", static_cast<int>(player->m_userHead.gameID));
    }
    const std::string id = std::to_string(player ? static_cast<long long>(player->m_userHead.gameID) : chair);
    // One line right of the head: a box of its own so the number never breaks.
    table::addDialogText(panel, id, 24, {w / 2 + 20, h - 100}, {0, 0.5f}, kGameIdTag, kGold, kFont)
        ->setTextAreaSize({w / 2 - 25, 0});

    // From the bottom up: the total, its title, then the five counters up to the head frame.
    char total[32];
    std::snprintf(total, sizeof total, "%" PRId64, static_cast<std::int64_t>(record.lTotalScore));
    engine::ui::Text* sum = table::addDialogText(panel, total, 44, {w / 2, 14}, {0.5f, 0}, kTotalTag, kGold, "");
    // A long total shrinks to the panel's width instead of running past it.
    const float room = w - 24;
    // The box gets a tenth of spare width. A text 300 wide makes a box of 330; in a panel 270 wide
    // there is room for 246, so the scale becomes about 0.75.
    const float width = sum->getContentSize().width * 1.1f;
    sum->setTextAreaSize({width, 0});
    sum->setTextHorizontalAlignment(engine::TextHAlign::Center);
    if (width > room) {
        sum->setScale(room / width);
    }
    // The total's full height, shrunk or not, so that every column's rows line up.
    const float sumTop = 14 + sum->getContentSize().height;
    engine::ui::Text* title = table::addDialogText(panel, "总成绩", 40, {w / 2, sumTop}, {0.5f, 0}, -1, kGold, kFont);
    // m_ownTotal stays 0 when no panel belongs to the own chair.
    if (chair == ownChair()) {
        m_ownTotal = record.lTotalScore;
    }

    const char* const titles[] = {"自摸次数", "接炮次数", "点炮次数", "暗杠次数", "明杠次数"};
    // Paired with the titles by index, so both lists must keep the same order and the five entries
    // that the step and the loop count on.
    const std::uint32_t counts[] = {record.zimo, record.jiepao, record.dianpao, record.anGang, record.mingGang};
    const float rowsTop = frame->getPositionY() - fs.height - 8;
    const float rowsBottom = sumTop + title->getContentSize().height + 6;
    const float step = (rowsTop - rowsBottom) / 5;
    for (int j = 0; j < 5; ++j) {
        // The middle of row j: with rows from 400 down to 150 the step is 50 and the centres run
        // from 375 to 175.
        const float y = rowsTop - step * (static_cast<float>(j) + 0.5f);
        table::addDialogText(panel, titles[j], 26, {w / 3, y}, {0.5f, 0.5f}, -1, kWhite, kFont);
        // Gives the tags 5 to 9, which must stay clear of kWinnerTag at 11.
        table::addDialogText(panel, std::to_string(counts[j]), 26, {w - 30, y}, {0.5f, 0.5f}, kCounterTag + j, kWhite, kFont);
    }
    // The badge rides the column's top edge, away from the values.
    if (winner) {
        table::addDialogImage(panel, "zzmj/gameEnd/game_end_winner.png", {w - 6, h}, {1, 0.5f}, 3, kWinnerTag);
    }
    const std::uint32_t owner = data->getOpenUserID();
    if (owner != 0xFFFF && record.dwUserID == owner) {
        // The frame is anchored at its top right corner, so half its width to the left is its
        // middle.
        table::addDialogImage(panel, "zzmj/gameEnd/crown.png", {frame->getPositionX() - fs.width / 2, frame->getPositionY() - 20},
                              {0.5f, 0}, 3, kCrownTag);
    }
}

void GameEnd::showHead(engine::Sprite* frame, engine::Sprite* picture)
{
    const engine::Size fs = frame->getContentSize();
    // An earlier received picture goes first, so repeated notices do not pile up pictures.
    frame->removeChildByTag(kCustomHeadTag);
    const engine::Size ps = picture->getContentSize();
    // Each axis is scaled by itself, so a picture that is not square is stretched to the frame.
    // The lower bound of 1 avoids a division by zero.
    picture->setScaleX(fs.width / std::max(1.0f, ps.width));
    picture->setScaleY(fs.height / std::max(1.0f, ps.height));
    picture->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(picture, 1, kCustomHeadTag);
    if (engine::Node* fallback = frame->getChildByTag(kHeadTag)) {
        // The default head is hidden rather than removed.
        fallback->setVisible(false);
    }
}

void GameEnd::notifySuccess(const void* object)
{
    const auto* record = static_cast<const HallFaceImageRecord*>(object);
    if (record == nullptr) {
        return;
    }
    const PokerData* data = PokerData::instance();
    for (int chair = 0; chair < kGameChairs; ++chair) {
        // Records are matched by user ID; one for a user who is not at this table changes nothing.
        if (data->m_TableOffInfo[static_cast<std::size_t>(chair)].dwUserID != record->dwUserID) {
            continue;
        }
        engine::Sprite* frame = m_heads[static_cast<std::size_t>(chair)];
        if (frame == nullptr) {
            return;
        }
        if (engine::Sprite* head = engine::Sprite::createWithImageData(record->cbImage, sizeof record->cbImage)) {
            showHead(frame, head);
            return;
        }
        // No picture in the record: the default head by the player's face number.
        const PokerPlayerInfoPtr player = data->getPlayerInfo(static_cast<std::int32_t>(record->dwUserID));
        frame->removeChildByTag(kHeadTag);
        const engine::Size fs = frame->getContentSize();
        table::addDialogImage(frame, defaultHead(player), {fs.width / 2, fs.height / 2},
                              {0.5f, 0.5f}, 0, kHeadTag);
        return;
    }
}

} // namespace hslzmj
