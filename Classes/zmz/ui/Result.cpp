/*
 * Lays out the end-of-hand panel in one pass: create stores the listener, installs the handler and
 * then lets build read the finished hand from LordData. Buttons, timer and countdown speak in
 * event numbers, which the handler passes to the listener together with the reset flag. At a table
 * that is not held, building also books the own score change into the coins in UserInfo, so a
 * played hand must create just one panel. LordData must hold that hand's scores before create is
 * called.
 */
#include "zmz/ui/Result.h"

#include "zmz/LordData.h"
#include "zmz/LordUtil.h"

#include "table/TableDialog.h"

#include "core/Amount.h"
#include "core/RoomRecords.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <cstdlib>

namespace zmz {

namespace {
const char* const kTag = "Result";
const char* const kDir = "zmz/lord/result/";
} // namespace

Result* Result::create(ResultListener* listener)
{
    Result* panel = table::makeWidget<Result>();
    panel->m_pListener = listener;
    // The flag is read when an event fires, so a setCanReset call made after creation still
    // counts. Handler and listener are in place before build, which starts the timers.
    panel->setHandler(kTag, [panel](int event) {
        if (panel->m_pListener != nullptr) {
            panel->m_pListener->onResultEvent(event, panel->m_bCanReset);
        }
    });
    panel->build();
    return panel;
}

// Strip and sign follow won, not the sign of score: -250 with won false gives the digits 250 from
// the losing strip with decrease.png beside them. The two strips have different cell widths, 22
// and 24.
void Result::addScore(std::int64_t score, bool won, const engine::Vec2& at, const engine::Vec2& anchor, int tag)
{
    // The strips hold digits only: the sign is its own picture left of them.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld", std::llabs(static_cast<long long>(score)));
    const std::string dir = kDir;
    engine::ui::TextAtlas* number = won ? engine::ui::TextAtlas::create(digits, dir + "win_num.png", 22, 33, "0")
                                        : engine::ui::TextAtlas::create(digits, dir + "lose_num.png", 24, 33, "0");
    number->setAnchorPoint(anchor);
    number->setPosition(at);
    addChild(number, 2, tag);
    engine::Sprite* sign = engine::Sprite::create(dir + (won ? "add.png" : "decrease.png"));
    // The sign's lower right corner sits on the number's lower left one, so it stays next to the
    // digits however many there are and whatever anchor the number has.
    sign->setAnchorPoint({1, 0});
    sign->setPosition(0, 0);
    number->addChild(sign, 0, kSignTag);
}

void Result::build()
{
    LordData* data = LordData::instance();
    UserInfo* user = UserInfo::instance();
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    const engine::Vec2 lb = VisibleRect::leftBottom();
    const float cx = VisibleRect::center().x;
    const float bottom = VisibleRect::bottom().y;
    setContentSize(visible);
    // Once the seat is cleared the result is still the one of the chair last held.
    int own = user->m_wChairID;
    if (!LordData::isChair(own)) {
        // own indexes m_lGameScore below. With neither chair valid it becomes the highest chair
        // number, so an invalid chair never reaches the array.
        own = LordData::isChair(user->m_wLastChairID) ? user->m_wLastChairID : LordData::kChairCount - 1;
    }

    engine::ui::Layout* dim = engine::ui::Layout::create();
    dim->setContentSize(visible);
    dim->setPosition(lb);
    dim->setBackGroundColorType(engine::ui::Layout::BackGroundColorType::SOLID);
    dim->setBackGroundColor({0, 0, 0});
    dim->setBackGroundColorOpacity(153);
    dim->setTouchEnabled(true);
    addChild(dim, 0);

    engine::ui::ImageView* picture = engine::ui::ImageView::create();
    picture->setPosition({cx, VisibleRect::center().y + 80});
    addChild(picture, 1);

    const std::string dir = kDir;
    engine::ui::Text* countdown = table::addDialogText(this, "6", 30, {cx, bottom + 150}, {0.5f, 0.5f}, kCountdownTag,
                                                       {255, 255, 255, 255}, "");
    // A held table gets neither buttons nor a coin change here, just the countdown that ends in
    // event 2.
    if ((data->m_dwServerRule & ROOM_RULE_HOLD_TABLE) != 0) {
        startCountdown(countdown, kHoldSeconds, 2);
    } else {
        countdown->setVisible(false);
        engine::ui::Button* exit = table::addDialogButton(this, dir + "btn_exit_n.png", dir + "btn_exit_d.png",
                                                          {cx - 150, bottom + 150}, kExitTag, [this] { onEvent(0); }, 3);
        engine::ui::Button* next = table::addDialogButton(this, dir + "btn_continue_n.png", dir + "btn_continue_d.png",
                                                          {cx + 150, bottom + 150}, kContinueTag, [this] { onEvent(1); }, 3);
        // With a non-zero enter type there is no exit to offer, so continue moves from the right
        // half to the middle.
        if (user->getEnterGameType() != 0) {
            exit->setVisible(false);
            next->setPositionX(cx);
        }
        raiseAfter(kAutoContinueSeconds, 1);
        // a replayed round is somebody's past: the watcher's coins stay as they are
        if (!data->getReplaying()) {
            const std::int64_t change = data->m_lGameScore[static_cast<std::size_t>(own)];
            ZTInfo(kTag, "原金币：%d", static_cast<int>(user->m_lScore));
            user->m_lScore = amount::addAmount(user->m_lScore, change);
            ZTInfo(kTag, "剩余金币：%lld 增减：%lld", static_cast<long long>(user->m_lScore),
                   static_cast<long long>(change));
        }
    }

    addScore(data->m_lGameScore[static_cast<std::size_t>(own)], data->m_bSelfWin, {cx, bottom + 200}, {0.5f, 0.5f},
             kOwnScoreTag);
    const float top = VisibleRect::top().y;
    const struct {
        int pos;
        engine::Vec2 at;
        engine::Vec2 anchor;
        int tag;
    } others[] = {{0, {VisibleRect::left().x + 120, top - 80}, {0, 0.5f}, kPrevScoreTag},
                  {2, {VisibleRect::right().x - 100, top - 80}, {1, 0.5f}, kNextScoreTag}};
    // The left score is anchored at its left edge and the right one at its right edge, so longer
    // numbers grow towards the middle of the screen instead of off it.
    for (const auto& other : others) {
        const int chair = LordUtil::getSeatByPos(own, other.pos);
        // A place without a valid chair shows 0 instead of reading outside the scores.
        const std::int64_t change = LordData::isChair(chair) ? data->m_lGameScore[static_cast<std::size_t>(chair)] : 0;
        addScore(change, change > 0, other.at, other.anchor, other.tag);
    }
}

} // namespace zmz
