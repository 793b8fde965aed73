#include "ddz/ui/Result.h"

#include "ddz/FigureManager.h"
#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/LordUtil.h"
#include "ddz/ui/LordScene.h"

#include "table/SeatPanel.h"
#include "table/TableDialog.h"

#include "core/Amount.h"
#include "core/HallRecords.h"
#include "core/PromptLayer.h"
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
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ddz {

using table::makeWidget;

namespace {

const char* const kFont = "微软雅黑";
const engine::Color4B kNumberColour{250, 207, 101, 255};
const engine::Color4B kGoldColour{255, 192, 0, 255};

std::string format64(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

} // namespace

// ---- Result ----

Result* Result::create(ResultListener* listener)
{
    Result* panel = makeWidget<Result>();
    panel->m_pListener = listener;
    panel->setHandler("Result", [panel](int event) {
        if (panel->m_pListener != nullptr) {
            panel->m_pListener->onResultEvent(event, panel->m_reset != 0);
        }
    });
    panel->build();
    return panel;
}

void Result::addScore(std::int64_t score, bool won, const engine::Vec2& at, const engine::Vec2& anchor, int tag)
{
    // The sign is the picture beside the digits; the strips hold digits only.
    const std::string digits = format64(std::llabs(static_cast<long long>(score)));
    engine::ui::TextAtlas* number =
        won ? engine::ui::TextAtlas::create(digits, "ddz/lord/result/win_num.png", 22, 33, "0")
            : engine::ui::TextAtlas::create(digits, "ddz/lord/result/lose_num.png", 24, 33, "0");
    number->setAnchorPoint(anchor);
    number->setPosition(at);
    addChild(number, 2, tag);
    engine::Sprite* sign = engine::Sprite::create(won ? "ddz/lord/result/add.png" : "ddz/lord/result/decrease.png");
    sign->setAnchorPoint({1, 0.5f});
    const float left = at.x - anchor.x * number->getContentSize().width;
    sign->setPosition(left - 4, at.y + (0.5f - anchor.y) * number->getContentSize().height);
    addChild(sign, 2);
}

void Result::build()
{
    LordData* data = LordData::instance();
    UserInfo* user = UserInfo::instance();
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    const float w = visible.width;
    const float h = visible.height;
    setContentSize(visible);
    int own = user->m_wChairID;
    if (own == 0xFFFF || own >= LordData::kChairCount) {
        own = LordData::kChairCount - 1;
    }
    const bool landlord = data->m_wLandlord == own;
    const bool won = data->m_cbOwnWin != 0;

    engine::ui::Layout* dim = engine::ui::Layout::create();
    dim->setContentSize(visible);
    dim->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    dim->setBackGroundColor({0, 0, 0});
    dim->setBackGroundColorOpacity(153);
    dim->setTouchEnabled(true);
    addChild(dim, 0);

    const char* title = landlord ? (won ? "ddz/lord/result/lord_win.png" : "ddz/lord/result/lord_lose.png")
                                 : (won ? "ddz/lord/result/farmer_win.png" : "ddz/lord/result/farmer_lose.png");
    engine::Sprite* picture = table::addDialogImage(this, title, {w / 2, h / 2 + 80}, {0.5f, 0.5f}, 1, kTitleTag);
    const float pw = picture->getContentSize().width;
    const std::string numbers[] = {format64(data->m_cbCallScore), std::to_string(data->m_cbBombCount + data->m_cbAddMultiple),
                                   std::to_string(data->m_cbSpring), std::to_string(data->m_wTotalMultiple)};
    const float xs[] = {pw / 4 - 54, pw / 2 - 18, pw * 3 / 4, pw + 10};
    for (int i = 0; i < 4; ++i) {
        table::addDialogText(picture, numbers[i], 36, {xs[i], 17}, {i == 3 ? 0.0f : 0.5f, 0}, -1, kNumberColour, kFont);
    }

    const bool hold = (data->m_dwServerRule & ROOM_RULE_HOLD_TABLE) != 0;
    engine::ui::Button* exit = table::addDialogButton(this, "ddz/lord/result/btn_exit_n.png", "ddz/lord/result/btn_exit_d.png",
                                                      {w / 2 - 150, 150}, kExitTag, [this] { onEvent(0); }, 3);
    engine::ui::Button* next = table::addDialogButton(this, "ddz/lord/result/btn_continue_n.png",
                                                      "ddz/lord/result/btn_continue_d.png", {w / 2 + 150, 150}, kContinueTag,
                                                      [this] { onEvent(1); }, 3);
    if (user->getEnterGameType() != 0) {
        exit->setVisible(false);
        next->setPositionX(w / 2);
    }
    engine::ui::Text* countdown = table::addDialogText(this, "6", 30, {w / 2, 150}, {0.5f, 0.5f}, kCountdownTag);
    if (hold) {
        exit->setVisible(false);
        next->setVisible(false);
        startCountdown(countdown, kHoldSeconds, 2);
    } else {
        countdown->setVisible(false);
        raiseAfter(kAutoContinueSeconds, 1);
    }
    // A replayed hand is history: the viewer's coins stay as they are.
    if (!hold && !data->getReplaying()) {
        const std::int64_t before = user->m_lScore;
        ZTInfo("Result", "原金币：%d", static_cast<int>(before));
        user->m_lScore = amount::addAmount(user->m_lScore, data->getResultScore(own));
        ZTInfo("Result", "剩余金币：%lld 增减：%lld", static_cast<long long>(user->m_lScore),
               static_cast<long long>(data->getResultScore(own)));
    }

    addScore(data->getResultScore(own), won, {w / 2, 230}, {0.5f, 0.5f}, kOwnScoreTag);
    const int prev = (own + 2) % 3;
    const int next2 = (own + 1) % 3;
    const std::int64_t prevScore = data->getResultScore(prev);
    const std::int64_t nextScore = data->getResultScore(next2);
    addScore(prevScore, prevScore > 0, {VisibleRect::left().x + 120, h - 80}, {0, 0.5f}, kPrevScoreTag);
    addScore(nextScore, nextScore > 0, {VisibleRect::right().x - 100, h - 80}, {1, 0.5f}, kNextScoreTag);
}

// ---- GameEnd ----

GameEnd* GameEnd::create()
{
    GameEnd* view = makeWidget<GameEnd>();
    return view;
}

engine::Node* GameEnd::getColumn(int chair) const
{
    return getChildByTag(kColumnTag + chair);
}

void GameEnd::onEnter()
{
    enterOnce([this] { build(); }, [this](void* record) { notifySuccess(record); });
}

void GameEnd::exit()
{
    ZTInfo("GameEndView", "%s", "exit");
    LordMessageController::instance()->clearMainScene(false);
}

void GameEnd::build()
{
    setLogTag("GameEndView");
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    setContentSize(visible);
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
    const float barY = bar->getContentSize().height / 2;
    addShareButton(this, "ddz/gameEnd/btn_share_normal.png", "ddz/gameEnd/btn_share_pressed.png", {w / 2 - 170, barY},
                   [this](const std::string& path) {
                       const std::string number = format64(UserInfo::instance()->getNewTableId());
                       const std::string total = format64(m_ownTotal);
                       ZTInfo("GameEndView", "share, table=%s, score=%s, path=%s", number.c_str(), total.c_str(), path.c_str());
                       Util::weChatResultShare(number, total, path);
                   });
    addExitButton(this, "ddz/gameEnd/btn_exit_normal.png", "ddz/gameEnd/btn_exit_pressed.png", {w / 2 + 170, barY},
                  [this] { exit(); });

    const int winner = winnerOfRecords(LordData::instance()->m_settlement);
    for (int chair = 0; chair < LordData::kChairCount; ++chair) {
        buildColumn(chair, chair == winner);
    }
}

void GameEnd::buildColumn(int chair, bool winner)
{
    LordData* data = LordData::instance();
    // A copy: the packed wire record's 64-bit total is not aligned.
    const RoomNewTableOffRecord record = data->m_settlement[static_cast<std::size_t>(chair)];
    const engine::Vec2 centre = VisibleRect::center() - VisibleRect::leftBottom();
    engine::Sprite* column = table::addDialogImage(this, "ddz/gameEnd/cards_bg.png",
                                                   {centre.x - 400 + 400 * static_cast<float>(chair), centre.y - 20},
                                                   {0.5f, 0.5f}, 2, kColumnTag + chair);
    const engine::Size size = column->getContentSize();

    LordPlayerInfo* player = m_pScene != nullptr ? m_pScene->QueryLordPlayerInfo(record.dwUserID) : nullptr;
    LordPlayerInfoPtr kept;
    if (player == nullptr) {
        kept = data->getPlayerInfo(record.dwUserID);
        player = kept.get();
    }
    engine::Sprite* frame = table::addDialogImage(column, "ddz/gameEnd/head_bg.png", {30, size.height - 35}, {0, 1}, 1,
                                                  kHeadFrameTag);
    m_heads[static_cast<std::size_t>(chair)] = frame;
    const int face = player != nullptr ? player->m_userHead.wFaceID : 0;
    const bool male = player != nullptr && player->m_userHead.cbGender != 0;
    const std::string saved = table::SeatPanel::savedHeadPath(record.dwUserID);
    std::vector<unsigned char> bytes;
    if (player != nullptr && engine::FileUtils::getInstance()->isFileExist(saved)) {
        bytes = engine::FileUtils::getInstance()->getDataFromFile(saved);
    }
    engine::Sprite* custom = bytes.empty() ? nullptr : engine::Sprite::createWithImageData(bytes.data(), bytes.size());
    if (custom != nullptr) {
        const engine::Size fs = frame->getContentSize();
        custom->setScale(fs.width / std::max(1.0f, custom->getContentSize().width));
        custom->setPosition(fs.width / 2, fs.height / 2);
        frame->addChild(custom, 0, kHeadTag);
    } else {
        showFallbackHead(frame, face, male);
        if (player != nullptr && player->m_userHead.m_customFaceId != 0) {
            SendMsg::queryCustomFace(player->m_userHead.m_customFaceId);
        }
    }

    const float textX = size.width / 2 - 30;
    table::addDialogText(column, player != nullptr ? player->m_strNickName : std::string(), 24, {textX, size.height - 50},
                         {0, 0.5f}, kNicknameTag);
    table::addDialogText(column, std::to_string(player != nullptr ? player->m_userHead.gameID : static_cast<unsigned>(chair)),
                         24, {textX, size.height - 100}, {0, 0.5f}, kGameIdTag, kGoldColour);
    table::addDialogText(column, format64(record.lTotalScore), 50, {size.width / 2, 55}, {0.5f, 0.5f}, kTotalTag, kGoldColour);
    if (record.dwUserID == UserInfo::instance()->m_dwUserID) {
        m_ownTotal = static_cast<std::int32_t>(record.lTotalScore);
    }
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
        table::addDialogImage(frame, "ddz/gameEnd/crown.png", {fs.width / 2, fs.height}, {0.5f, 0.3f}, 2, kCrownTag);
    }
}

void GameEnd::showFallbackHead(engine::Sprite* frame, int faceId, bool male)
{
    frame->removeChildByTag(kHeadTag);
    std::string file = FigureManager::getFigureImg(faceId, male);
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        file = male ? "ddz/figure/figure_5.png" : "ddz/figure/figure_0.png";
    }
    engine::Sprite* head = engine::Sprite::create(file);
    const engine::Size fs = frame->getContentSize();
    head->setScale(fs.width * 0.9f / std::max(1.0f, head->getContentSize().width));
    head->setPosition(fs.width / 2, fs.height / 2);
    frame->addChild(head, 0, kHeadTag);
}

void GameEnd::notifySuccess(const void* object)
{
    LordData* data = LordData::instance();
    std::vector<std::uint32_t> users;
    for (const RoomNewTableOffRecord& record : data->m_settlement) {
        users.push_back(record.dwUserID);
    }
    const std::optional<ArrivedFace> face = arrivedFace(object, users, {m_heads.begin(), m_heads.end()});
    if (!face) {
        return;
    }
    engine::Sprite* frame = face->frame;
    engine::Sprite* head = face->picture;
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
