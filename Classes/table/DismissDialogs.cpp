/*
 * Carries a table's dismissal on the player's side: requestDismissal sends the request and spaces
 * out repeats, DismissVote shows the answers and sends the own one, and DismissRefusal names the
 * player who refused. Both dialogs get their look and hooks in create but build their widgets on
 * entering the scene, so an answer that arrives earlier finds null labels and changes nothing.
 * Player data is pulled through the hooks, while answers are pushed in by chair number. A sent
 * vote, by button or by countdown, stops the timer before the dialog is removed.
 */
#include "table/DismissDialogs.h"

#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace table {

namespace {
const char* const kVoteTag = "DismissTip ";
const char* const kRefusalTag = "NoDismissTip ";
const char* const kTimeKey = "dismiss_time";
const engine::Color4B kBlack{0, 0, 0, 255};
} // namespace

DismissLook mahjongDismissLook()
{
    // Fields not set here keep the defaults of DismissLook, such as the 180-second countdown and a
    // row for every chair, even an empty one.
    DismissLook look;
    look.folder = "zzmj";
    look.seats = 4;
    look.titleFromTop = 30;
    look.firstRowAboveMiddle = 30;
    return look;
}

DismissHooks signedInDismissHooks(std::function<void()> clickSound)
{
    // Fills only the hooks that need no game state. Once a caller sets applicant it must set
    // chairOf too, because the vote then calls chairOf without testing it.
    DismissHooks hooks;
    hooks.ownChair = [] { return static_cast<int>(UserInfo::instance()->m_wChairID); };
    hooks.clickSound = std::move(clickSound);
    return hooks;
}

// The timer holds `rest` by reference, so the variable must live as long as the timer on `owner`;
// a member of `owner` meets this.
void requestDismissal(engine::Node* owner, int& rest, int seconds, const std::string& key)
{
    if (rest > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "无法申请解散，剩余时间%d秒", rest);
        PromptLayer::createObject(text);
        return;
    }
    SendMsg::sendDismissTable(SendMsg::kGameSlot);
    rest = seconds;
    // With seconds = 10 the first tick leaves 9, and the tenth leaves 0 and removes the timer in
    // the same tick, so the next request can go out. The test before the decrement keeps `rest`
    // from going negative if it was set to 0 elsewhere.
    owner->schedule(
        [owner, &rest, key](float) {
            if (rest > 0) {
                --rest;
            }
            if (rest <= 0) {
                owner->unschedule(key);
            }
        },
        1.0f, key);
}

// ---- the vote ----

DismissVote* DismissVote::create(const DismissLook& look, DismissHooks hooks)
{
    DismissVote* dialog = makeWidget<DismissVote>();
    dialog->m_look = look;
    dialog->m_hooks = std::move(hooks);
    return dialog;
}

void DismissVote::onEnter()
{
    TableDialog::onEnter();
    build();
}

int DismissVote::seatCount() const
{
    // Clamped because the label arrays hold kMaxSeats entries. The row arithmetic divides by the
    // look's own seat count, which must be above 0.
    return m_look.seats < kMaxSeats ? m_look.seats : kMaxSeats;
}

int DismissVote::chairInRow(int row) const
{
    // The inverse of the row formula in build: with applicant 2 at four seats, rows 0 to 3 hold
    // chairs 2, 3, 0, 1.
    return (m_applicantChair + row) % m_look.seats;
}

engine::ui::Text* DismissVote::getStatus(int chair) const
{
    // Null also before build and for an empty chair whose row was left out, so callers must test
    // the result.
    return chair >= 0 && chair < seatCount() ? m_status[static_cast<std::size_t>(chair)] : nullptr;
}

engine::ui::Text* DismissVote::getName(int chair) const
{
    return chair >= 0 && chair < seatCount() ? m_names[static_cast<std::size_t>(chair)] : nullptr;
}

void DismissVote::build()
{
    const std::string dir = m_look.folder + "/dismissTip/";
    buildFrame(kVoteTag, dir + "view_bg.png");
    const engine::Size size = panelSize();
    const float w = size.width;
    const float h = size.height;
    engine::Node* panel = getPanel();
    engine::Sprite* title = addDialogImage(panel, dir + "apply_dismiss.png", {w / 2, h - m_look.titleFromTop}, {0.5f, 0.5f}, 1,
                                           kTitleTag);

    // An applicant without a record falls back to the own chair, and a chair outside the table
    // becomes 0, so the row formula below gets a valid chair.
    const std::optional<int> found = m_hooks.applicant ? m_hooks.chairOf(m_hooks.applicant()) : std::nullopt;
    const int own = m_hooks.ownChair ? m_hooks.ownChair() : 0;
    m_applicantChair = found.value_or(own);
    if (m_applicantChair < 0 || m_applicantChair >= m_look.seats) {
        m_applicantChair = 0;
    }
    // The title is anchored at its middle, so half its height leads to its lower edge. With h =
    // 500, titleFromTop = 30 and a title 40 high, that edge is at 450 and the notice's top at 430.
    const float titleBottom = h - m_look.titleFromTop - title->getContentSize().height / 2;
    addDialogText(panel, "第一局未结束,解散房间不扣房卡！", 32, {w / 2, titleBottom - 20}, {0.5f, 1}, kNoticeTag);

    engine::ui::Button* agree = addDialogButton(panel, dir + "btn_confirm_normal.png", dir + "btn_confirm_pressed.png", {},
                                                kAgreeTag, [this] { vote(1); }, 1);
    engine::ui::Button* refuse = addDialogButton(panel, dir + "btn_cancel_normal.png", dir + "btn_cancel_pressed.png", {},
                                                 kRefuseTag, [this] { vote(0); }, 1);
    // The buttons are placed only now because the offsets need the loaded picture's size: a width
    // of 200 puts them 160 left and right of the middle.
    const engine::Size bs = agree->getContentSize();
    agree->setPosition(w / 2 - (bs.width / 2 + 60), 2 * bs.height);
    refuse->setPosition(w / 2 + (bs.width / 2 + 60), 2 * bs.height);
    const bool applicantHere = own == m_applicantChair;
    agree->setVisible(!applicantHere);
    refuse->setVisible(!applicantHere);

    m_status.fill(nullptr);
    m_names.fill(nullptr);
    for (int chair = 0; chair < seatCount(); ++chair) {
        // Adding the seat count keeps the left operand from going negative: applicant 2 and chair
        // 0 at four seats give (0 - 2 + 4) % 4 = row 2, which is 80 below the applicant's row.
        const int row = (chair - m_applicantChair + m_look.seats) % m_look.seats;
        const float y = h / 2 + m_look.firstRowAboveMiddle - 40 * static_cast<float>(row);
        const std::optional<std::string> nickname = m_hooks.nicknameAt ? m_hooks.nicknameAt(chair) : std::nullopt;
        if (!nickname && !m_look.rowsForEmptyChairs) {
            continue;
        }
        char name[160];
        if (nickname) {
            // snprintf cuts a long nickname to fit the buffer and still ends it with a zero.
            std::snprintf(name, sizeof name, "玩家[%s]", nickname->c_str());
        } else {
            std::snprintf(name, sizeof name, "玩家[%d]", chair);
        }
        m_names[static_cast<std::size_t>(chair)] = addDialogText(panel, name, 30, {w / 2 - 300, y}, {0, 0.5f}, kNameTag + chair);
        m_status[static_cast<std::size_t>(chair)] = addDialogText(
            panel, chair == m_applicantChair ? "申请解散房间，是否同意?" : "等待同意", 30, {w / 2 + 200, y}, {0.5f, 0.5f},
            kStatusTag + chair);
    }

    engine::Sprite* clock = addDialogImage(panel, dir + "time_bg.png", {w - 125, h - 180}, {1, 1}, 1);
    const engine::Size cs = clock->getContentSize();
    m_nRemaining = m_look.seconds;
    m_pTime = addDialogText(clock, std::to_string(m_nRemaining), 30, {cs.width / 2, cs.height / 2 + 5}, {0.5f, 0.5f}, kTimeTag,
                            kBlack);
    // The box's width keeps three digits on one line.
    m_pTime->setTextAreaSize({cs.width, 0});
    m_pTime->setTextHorizontalAlignment(engine::TextHAlign::Center);
    schedule([this](float) { updateTime(); }, 1.0f, kTimeKey);
}

void DismissVote::updateUserDismissInfo(std::uint16_t chair, std::uint8_t answer)
{
    if (engine::ui::Text* status = getStatus(chair)) {
        status->setString(answer == 1 ? "同意" : "不同意");
    }
}

void DismissVote::updateTime()
{
    // A countdown of 180 shows 0 on the 180th tick; the vote goes out on the tick after that, so
    // the player sees the 0 for a second.
    if (m_nRemaining > 0) {
        --m_nRemaining;
        if (m_pTime != nullptr) {
            m_pTime->setString(std::to_string(m_nRemaining));
        }
        return;
    }
    stopTimers();
    const int own = m_hooks.ownChair ? m_hooks.ownChair() : 0;
    SendMsg::sendDismissOK(SendMsg::kGameSlot, static_cast<std::uint16_t>(own), 1);
    removeSoon();
}

void DismissVote::stopTimers()
{
    unschedule(kTimeKey);
}

void DismissVote::vote(std::uint8_t answer)
{
    // The applicant is looked up again at the press, as the record may have come or gone since
    // build.
    const std::optional<int> chair = m_hooks.applicant ? m_hooks.chairOf(m_hooks.applicant()) : std::nullopt;
    if (chair) {
        SendMsg::sendDismissOK(SendMsg::kGameSlot, static_cast<std::uint16_t>(*chair), answer);
        // Stopped before the removal, so a last tick cannot send a second vote. The hooks are
        // still read below, so removeSoon must not destroy the dialog within this call.
        stopTimers();
        removeSoon();
        if (answer == 1 && m_hooks.afterAgree) {
            m_hooks.afterAgree();
        }
    } else {
        // The dialog and its countdown stay, so the player can press again once the record is
        // there.
        PromptLayer::createObject("无法找到申请者信息，暂时无法解散！");
    }
    if (m_hooks.clickSound) {
        m_hooks.clickSound();
    }
}

// ---- the refusal ----

DismissRefusal* DismissRefusal::create(const DismissLook& look, DismissHooks hooks)
{
    DismissRefusal* dialog = makeWidget<DismissRefusal>();
    dialog->m_look = look;
    dialog->m_hooks = std::move(hooks);
    return dialog;
}

void DismissRefusal::onEnter()
{
    TableDialog::onEnter();
    build();
}

void DismissRefusal::build()
{
    const std::string dir = m_look.folder + "/noDismissTip/";
    buildFrame(kRefusalTag, dir + "view_bg.png", {}, 0.7f);
    const engine::Size size = panelSize();
    const float w = size.width;
    const float h = size.height;
    engine::Node* panel = getPanel();
    addDialogImage(panel, dir + "apply_noDismissTip.png", {w / 2, h - 30}, {0.5f, 0.5f}, 1, kTitleTag);
    engine::ui::Text* text = addDialogText(panel, "拒绝解散游戏!", 32, {w / 2, h / 2}, {0.5f, 0.5f}, kTextTag);
    m_pName = addDialogText(panel, "0", 32, {w / 2, 0}, {0.5f, 0.5f}, kNameTag);
    // Both texts are anchored at their middles, so half of each height plus a gap of 10 keeps them
    // apart: two texts 40 high give h / 2 + 50. The "0" gives the name label a height to measure
    // before a nickname is known.
    m_pName->setPositionY(h / 2 + text->getContentSize().height / 2 + 10 + m_pName->getContentSize().height / 2);
    engine::ui::Button* confirm = addDialogButton(panel, dir + "btn_confirm_normal.png", dir + "btn_confirm_pressed.png", {},
                                                  kConfirmTag, [this] { removeSoon(); }, 1);
    confirm->setAnchorPoint({0.5f, 0});
    confirm->setPosition(w / 2, 2 * confirm->getContentSize().height);
}

void DismissRefusal::updateUserDismissInfo(std::uint16_t chair)
{
    // Both conditions must hold to reject: at three seats chair 3 still passes and 4 is logged, at
    // five seats 4 passes and 5 is logged.
    if (chair > 3 && chair >= m_look.seats) {
        ZTInfo(kRefusalTag, "NoDismissTip::updateUserDismissInfo--begin,chair=%d", chair);
        return;
    }
    const std::optional<std::string> nickname = m_hooks.nicknameAt ? m_hooks.nicknameAt(chair) : std::nullopt;
    if (nickname && m_pName != nullptr) {
        m_pName->setString(*nickname);
    }
}

} // namespace table
