/*
 * Runs one seat panel of the table, from an empty place through a seated player to the lord or
 * farmer of a round. create builds the parts and subscribes to face pictures; showIn and showOut
 * then both go through reset, so no trace of the previous player is left. The head is settled in
 * steps: a saved picture, a requested custom face, or a default one. m_pPlayer supplies the head
 * data, while m_dwUserId decides which arriving pictures belong to this seat, so the table has to
 * set both. Clicks on the figure go out through onEvent.
 */
#include "zmz/ui/PlayerInfo.h"

#include "zmz/LordPlayerInfo.h"

#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zmz {

namespace {
const char* const kFaceNotice = "LOGON_CUSTOM_FACE_RESULT";
const char* const kOwnFigure = "zmz/lord/figure_bg_lord.png";
const char* const kSeatedFigure = "zmz/lord/figure_bg.png";
const char* const kEmptyFigure = "zmz/lord/figure_bg_nobody.png";
const char* const kFarmerIcon = "zmz/lord/farmer_icon.png";
// The role icon is looked up by this tag wherever it is needed, so no other child of m_content may
// use it.
constexpr int kRoleTag = 6;
} // namespace

PlayerInfo* PlayerInfo::create(PlayerInfoListener* listener, int side)
{
    auto* panel = new PlayerInfo();
    Look look;
    look.emptyFigure = side == 1 ? kOwnFigure : kEmptyFigure;
    look.headBorder = "head_border.png";
    look.headBorderScale = 0.5f;
    look.offlineMark = "zmz/lord/state_off_line.png";
    look.fontSize = 18;
    look.figureAt = {36, 36};
    look.headAt = {36, 36};
    look.nicknameAt = {36, 76};
    look.scoreAt = {36, -12};
    look.chatAnchor = {80, 80};
    look.expressionAnchor = {36, 36};
    look.voiceAnchor = {36, 96};
    if (!panel->initWithLook(look)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    panel->m_pListener = listener;
    panel->m_nSide = side;
    panel->m_figure->setTouchEnabled(true);
    // Only a touch released on the figure counts as a click, reported as event 0. The lambda holds
    // a plain pointer and does not keep the panel alive.
    panel->m_figure->addTouchEventListener([panel](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            ZTInfo("PlayerInfo", "PlayerInfo::onTouch, tag=%d", kFigureTag);
            panel->onEvent(0);
        }
    });
    if (side == 1) {
        auto* gold = engine::ui::ImageView::create("zmz/lord/gold_bg_other.png");
        gold->setPosition(36, -12);
        // Layer -1 puts the gold plate behind the score, which sits at the same point (36, -12).
        panel->m_content->addChild(gold, -1, 4);
    }
    if (auto* score = dynamic_cast<engine::ui::Text*>(panel->m_content->getChildByTag(kScoreTag))) {
        score->setFontSize(16);
        score->setAnchorPoint({0.5f, 0.5f});
    }
    panel->showScore(true);
    auto* role = engine::ui::ImageView::create(kFarmerIcon);
    role->setVisible(false);
    panel->m_content->addChild(role, 10, kRoleTag);
    panel->addSpeakingIcon("zmz/chat/", 0.7f);
    // reset hides and places the role icon, so the icon has to be added before this call.
    panel->reset();
    engine::NotificationCenter::getInstance()->addObserver(
        panel,
        [panel](void* object) {
            const auto* record = static_cast<const HallFaceImageRecord*>(object);
            // The order of these tests matters: showHeadImage changes the head as it runs and may
            // only be reached for this seat's own user.
            if (record != nullptr && panel->m_pPlayer != nullptr && record->dwUserID == panel->m_dwUserId &&
                !panel->showHeadImage(record->cbImage, sizeof record->cbImage)) {
                // asking again would bring the same broken picture back, without end
                panel->showDefaultHead();
            }
        },
        kFaceNotice);
    return panel;
}

void PlayerInfo::reset()
{
    setFigure(m_nSide == 1 ? kOwnFigure : kEmptyFigure);
    if (m_nSide == 1) {
        showHeadFile(UserInfo::instance()->m_cbGender == 1 ? "zmz/genggaitouxiang/head/0.png" : "zmz/genggaitouxiang/head/50.png");
    } else {
        hideHead();
    }
    setNickname("");
    setScoreText("0");
    if (engine::Node* role = m_content->getChildByTag(kRoleTag)) {
        role->setVisible(false);
        // Side 2 carries the role icon to the right of the figure's centre at x 36, the other
        // sides to the left.
        role->setPosition(m_nSide == 2 ? engine::Vec2{73, 20} : engine::Vec2{0, 20});
    }
    m_bTrust = false;
}

void PlayerInfo::turnFigure()
{
    // the seat changes hands at once (a seat read straight after shows who sits there); the
    // figure's turn away and back is the look of it
    m_figure->stopAllActions();
    m_figure->runAction(engine::Sequence::create(engine::OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0),
                                                 engine::OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0), nullptr));
}

void PlayerInfo::showIn(int faceNumber)
{
    ZTInfo("PlayerInfo", "%s", "showIn-begin");
    // reset comes first because it would otherwise wipe the figure and head that setFigureId puts
    // up.
    reset();
    m_nFaceNumber = faceNumber;
    setFigureId(faceNumber);
    turnFigure();
    ZTInfo("PlayerInfo", "%s", "PlayerInfo::showIn-end");
}

void PlayerInfo::showOut()
{
    ZTInfo("PlayerInfo", "%s", "showOut");
    // Without a player setHeadImage and showDefaultHead do nothing, and the face observer drops
    // late pictures.
    m_pPlayer = nullptr;
    reset();
    turnFigure();
}

// Changes figure and icon together, for any side. The icon stays visible until hideLord or reset
// hides it.
void PlayerInfo::setLord(bool lord)
{
    setFigure(lord ? kOwnFigure : kSeatedFigure);
    if (auto* role = dynamic_cast<engine::ui::ImageView*>(m_content->getChildByTag(kRoleTag))) {
        role->loadTexture(lord ? "zmz/lord/lord_icon.png" : kFarmerIcon);
        role->setVisible(true);
    }
}

engine::Node* PlayerInfo::getRoleMark() const
{
    return m_content->getChildByTag(kRoleTag);
}

void PlayerInfo::hideLord()
{
    ZTInfo("PlayerInfo", "%s", "hideLord");
    if (engine::Node* role = m_content->getChildByTag(kRoleTag)) {
        role->setVisible(false);
    }
}

void PlayerInfo::showState(int state)
{
    // State 6 is the one shown as offline; every other state passes false.
    showOffline(state == 6);
}

void PlayerInfo::setGold(long long gold)
{
    ZTInfo("PlayerInfo", "setGold, gold=%lld", gold);
    // reset writes 0 here, so the gold has to be set after showIn.
    setScoreText(numToShortStringWithUnit(gold));
}

void PlayerInfo::setFigureId(int faceNumber)
{
    ZTInfo("PlayerInfo", "setFigureId, figureId=%d", faceNumber);
    setFigure(m_nSide == 1 ? kOwnFigure : kSeatedFigure);
    setHeadImage();
}

void PlayerInfo::setHeadImage()
{
    ZTInfo("PlayerInfo", "%s", "PlayerInfo::setHeadImage");
    if (m_pPlayer == nullptr) {
        return;
    }
    const RoomUserHeadRecord& head = m_pPlayer->m_userHead;
    // A saved picture ends the search, which spares a request to the server each time the seat is
    // redrawn.
    if (showSavedHead(head.dwUserID)) {
        return;
    }
    if (m_pPlayer->m_dwCustomFaceID != 0) {
        SendMsg::queryCustomFace(m_pPlayer->m_dwCustomFaceID);
    }
    // Shown even when a request has just gone out, so the seat has a head while the answer is
    // pending or if none comes.
    showDefaultHead();
}

void PlayerInfo::showDefaultHead()
{
    if (m_pPlayer == nullptr) {
        return;
    }
    const RoomUserHeadRecord& head = m_pPlayer->m_userHead;
    // the fallback follows the shown player's gender
    showHeadFile(defaultHeadFile(head.wFaceID, head.cbGender != 0));
}

void PlayerInfo::setTrust(bool on)
{
    ZTInfo("PlayerInfo", "setTrust, flag=%d", on ? 1 : 0);
    m_bTrust = on;
    if (on) {
        showHeadFile("zmz/lord/figure_trust.png");
    } else {
        // Uses the number remembered by showIn and looks the head up afresh, since the trust
        // picture overwrote it.
        setFigureId(m_nFaceNumber);
    }
}

void PlayerInfo::onEvent(int event)
{
    // A panel without a listener ignores clicks. The side goes along so one listener can serve
    // several seats.
    if (m_pListener != nullptr) {
        m_pListener->onClickPlayerInfo(m_nSide, static_cast<int>(m_dwUserId), event);
    }
}

} // namespace zmz
