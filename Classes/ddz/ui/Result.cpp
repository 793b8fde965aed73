/*
 * Builds the panel shown at the end of a hand and, for a live hand outside hold mode, adds the
 * result to the user's coins. All the work happens in build, which reads the landlord, win flag,
 * multiples and scores from LordData once, so that data must be final before create. Buttons and
 * timers report numbered events through the handler to the listener: 0 for exit, 1 for continue
 * and 2 for the hold countdown.
 */
#include "ddz/ui/Result.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/LordUtil.h"

#include "table/TableDialog.h"

#include "core/Amount.h"
#include "core/RoomRecords.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ddz {

using table::makeWidget;

namespace {

const char* const kFont = "微软雅黑";
const engine::Color4B kNumberColour{250, 207, 101, 255};

std::string format64(long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

} // namespace

Result* Result::create(ResultListener* listener)
{
    Result* panel = makeWidget<Result>();
    panel->m_pListener = listener;
    // The handler is set before build starts any timer. It reads m_reset when the event fires, so
    // the listener gets the value of that moment.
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
    // The anchor is undone to find the digits' left edge. Digits 66 wide, centred at x 640, start
    // at 607, and the sign's right edge goes to 603.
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
    // Without a valid chair the last one stands in, which keeps the score lookups below within
    // range.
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
    // The dimmed layer takes touches itself, and its z order 0 keeps it beneath the title, scores
    // and buttons.
    dim->setTouchEnabled(true);
    addChild(dim, 0);

    const char* title = landlord ? (won ? "ddz/lord/result/lord_win.png" : "ddz/lord/result/lord_lose.png")
                                 : (won ? "ddz/lord/result/farmer_win.png" : "ddz/lord/result/farmer_lose.png");
    engine::Sprite* picture = table::addDialogImage(this, title, {w / 2, h / 2 + 80}, {0.5f, 0.5f}, 1, kTitleTag);
    const float pw = picture->getContentSize().width;
    const std::string numbers[] = {format64(data->m_cbCallScore), std::to_string(data->m_cbBombCount + data->m_cbAddMultiple),
                                   std::to_string(data->m_cbSpring), std::to_string(data->m_wTotalMultiple)};
    // These are positions inside the title picture, whose children the numbers are. For a width of
    // 600 they are 96, 282, 450 and 610; the last lies just outside the right edge and is
    // left-aligned so that it grows outwards.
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
    // A nonzero enter type offers no exit, so the continue button moves to the middle.
    if (user->getEnterGameType() != 0) {
        exit->setVisible(false);
        next->setPositionX(w / 2);
    }
    engine::ui::Text* countdown = table::addDialogText(this, "6", 30, {w / 2, 150}, {0.5f, 0.5f}, kCountdownTag);
    // Hold mode overrides the choice above: both buttons go and the countdown takes their place.
    if (hold) {
        exit->setVisible(false);
        next->setVisible(false);
        startCountdown(countdown, kHoldSeconds, 2);
    } else {
        countdown->setVisible(false);
        // Raises the same event as the continue button, so waiting and pressing end alike.
        raiseAfter(kAutoContinueSeconds, 1);
    }
    // A replayed hand is history: the viewer's coins stay as they are.
    if (!hold && !data->getReplaying()) {
        const std::int64_t before = user->m_lScore;
        ZTInfo("Result", "原金币：%d", static_cast<int>(before));
        // The score is added while the panel is being built, so creating a second panel for the
        // same hand would add it again.
        user->m_lScore = amount::addAmount(user->m_lScore, data->getResultScore(own));
        ZTInfo("Result", "剩余金币：%lld 增减：%lld", static_cast<long long>(user->m_lScore),
               static_cast<long long>(data->getResultScore(own)));
    }

    // The own colour and sign follow the win flag, while the neighbours' below follow their
    // scores.
    addScore(data->getResultScore(own), won, {w / 2, 230}, {0.5f, 0.5f}, kOwnScoreTag);
    // Adding 2 modulo 3 steps one chair back without going negative: for own chair 0 the previous
    // is 2 and the next is 1.
    const int prev = (own + 2) % 3;
    const int next2 = (own + 1) % 3;
    const std::int64_t prevScore = data->getResultScore(prev);
    const std::int64_t nextScore = data->getResultScore(next2);
    // A score of exactly 0 is drawn in the losing style with the minus picture.
    addScore(prevScore, prevScore > 0, {VisibleRect::left().x + 120, h - 80}, {0, 0.5f}, kPrevScoreTag);
    addScore(nextScore, nextScore > 0, {VisibleRect::right().x - 100, h - 80}, {1, 0.5f}, kNextScoreTag);
}

} // namespace ddz
