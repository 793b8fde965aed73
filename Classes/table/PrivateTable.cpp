/*
 * Carries out the actions that table scenes share: capturing the screen for an invitation, sending
 * the ready request, filling the number labels and keeping one vote and one refusal dialog per
 * layout. Nothing is stored here between calls: room data comes from the UserInfo singleton, and
 * the dialogs are found again by their tag in the layout. A refusal also takes the vote away,
 * through the same function that shows it.
 */
#include "table/PrivateTable.h"

#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "engine/platform/Renderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <cstdio>

namespace table {

void captureWithRest(engine::Node* owner, engine::ui::Widget* button, float seconds, const std::string& restKey,
                     std::function<void(bool, const std::string&)> done)
{
    if (owner == nullptr || button == nullptr || !button->isTouchEnabled()) {
        return;
    }
    // Touch goes off before the capture starts, so the check above turns away a second press until
    // the timer below enables the button again.
    button->setTouchEnabled(false);
    // the rest ends with the button
    button->scheduleOnce([button](float) { button->setTouchEnabled(true); }, seconds, restKey);
    engine::removeUnusedImages();
    // The capture reports through a callback, so this extra reference keeps the owner alive until
    // then; it must be matched by exactly one release, also when the capture failed.
    owner->retain();
    engine::captureScreen(
        [owner, done = std::move(done)](bool ok, const std::string& path) {
            // An owner without a parent has left the scene tree, so the result is dropped, while
            // the release below still runs.
            if (owner->getParent() != nullptr && done) {
                done(ok, path);
            }
            owner->release();
        },
        "ScreenShot.png");
}

void inviteToRoom(bool ok, const std::string& path, const char* gameName, const char* logTag)
{
    if (!ok) {
        PromptLayer::createObject("截屏失败，请重试");
        return;
    }
    ZTInfo(logTag, "invite, screenshot=%s", path.c_str());
    UserInfo* user = UserInfo::instance();
    const long room = static_cast<long>(user->getNewTableId());
    char title[128];
    std::snprintf(title, sizeof title, "Dravina%s-[房号:%ld]", gameName, room);
    char description[192];
    std::snprintf(description, sizeof description, "%s,房号:%ld,%ld局,%s,速度来啊！", gameName, room,
                  static_cast<long>(user->getGameCount()), user->getFangKaBoss() ? "老板模式" : "普通模式");
    Util::weChatInvite(title, description, user->m_strShareAddress);
}

void sendReadyRequest(std::uint32_t serverRule, GameReadySender gameMessage)
{
    UserInfo* own = UserInfo::instance();
    // Both conditions are needed: with the rule bit set but no sender given, the request still
    // goes out as the room's message.
    if ((serverRule & ROOM_RULE_GAME_READY) != 0 && gameMessage != nullptr) {
        gameMessage(SendMsg::kGameSlot, own->m_dwUserID, own->m_wTableID, own->m_wChairID, USER_STATUS_READY);
    } else {
        SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, own->m_dwUserID, own->m_wTableID, own->m_wChairID, USER_STATUS_READY);
    }
}

void showTableNumbers(engine::ui::Text* room, engine::ui::Text* games)
{
    UserInfo* user = UserInfo::instance();
    if (room != nullptr) {
        room->setString(std::to_string(user->getNewTableId()));
    }
    if (games != nullptr) {
        games->setString(std::to_string(user->getGameCount()));
    }
}

void showInvitation(engine::Node* button, bool show, bool playing, std::uint32_t handsPlayed)
{
    if (button == nullptr || UserInfo::instance()->getEnterGameType() == 0) {
        return;
    }
    button->setVisible(show && !playing && handsPlayed == 0);
}

namespace {

void place(engine::Node* dialog, const DismissPlace& where)
{
    dialog->setPosition(where.at);
    dialog->setScale(where.scale);
}

} // namespace

void showDismissVote(engine::Node* layout, int tag, bool show, const DismissPlace& where,
                     const std::function<DismissVote*()>& make)
{
    if (layout == nullptr) {
        return;
    }
    // A child under this tag that is no DismissVote counts as absent, just like a missing one.
    auto* vote = dynamic_cast<DismissVote*>(layout->getChildByTag(tag));
    if (!show) {
        // taken away, not kept empty: the next request builds a whole dialog
        if (vote != nullptr) {
            // The timers stop first, because the removal may drop the last reference and destroy
            // the dialog.
            vote->stopTimers();
            vote->removeFromParent();
        }
        return;
    }
    // A vote that is already there keeps its contents and place; `where` and `make` count only for
    // a new one.
    if (vote != nullptr) {
        vote->setVisible(true);
        return;
    }
    vote = make();
    place(vote, where);
    layout->addChild(vote, where.z, tag);
}

void hideChild(engine::Node* parent, int tag)
{
    if (engine::Node* child = parent != nullptr ? parent->getChildByTag(tag) : nullptr) {
        child->setVisible(false);
    }
}

void updateDismissVote(const engine::Node* layout, int tag, std::uint16_t chair, std::uint8_t agree)
{
    if (auto* vote = layout != nullptr ? dynamic_cast<DismissVote*>(layout->getChildByTag(tag)) : nullptr) {
        vote->updateUserDismissInfo(chair, agree);
    }
}

void showDismissRefusal(engine::Node* layout, int tag, int voteTag, std::uint16_t chair, const DismissPlace& where,
                        const std::function<DismissRefusal*()>& make)
{
    if (layout == nullptr) {
        return;
    }
    auto* refusal = dynamic_cast<DismissRefusal*>(layout->getChildByTag(tag));
    if (refusal == nullptr) {
        refusal = make();
        place(refusal, where);
        layout->addChild(refusal, where.z, tag);
    }
    refusal->updateUserDismissInfo(chair);
    // `make` can be null here, because with `show` false the function returns before calling it.
    showDismissVote(layout, voteTag, false, where, nullptr);
}

} // namespace table
