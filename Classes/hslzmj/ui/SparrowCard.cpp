/*
 * Draws a mahjong tile and turns touches on the own hand's tiles into raising, dragging and
 * discarding. The view seat and the touch flag must be set before creatSparrow(), which reads both
 * to decide whether to listen. Each touch phase passes geometry to the HandTileTouch state, and
 * the action it answers with is carried out here as a move or a discard. The laid-out place,
 * m_oldPoint, is the reference for drags and returns.
 */
#include "hslzmj/ui/SparrowCard.h"

#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"
#include "hslzmj/SendGameMsg.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/SparrowScene.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

#include <cmath>

namespace hslzmj {

namespace {

constexpr int kOwnView = 1;

// The own player may touch a tile on the own turn, neither in trustee nor in a ready hand.
bool ownMayAct()
{
    PokerData* data = PokerData::instance();
    const std::uint16_t own = UserInfo::instance()->m_wChairID;
    // Equal ids are not enough: both could hold the same invalid chair, so the own chair is
    // checked too. sendOutCard() sets the turn to kNoChair, which makes this test fail for the
    // whole hand.
    if (data->m_wCurUserSeatId != own || !PokerData::validChair(own)) {
        return false;
    }
    const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(own);
    return record && record->m_bTrustee == 0 && record->m_bListen == 0;
}

} // namespace

void SparrowCard::creatSparrow(const std::string& imageName)
{
    m_pImage = engine::Sprite::create(imageName);
    // Without a picture the tile keeps an empty size and gets no listener.
    if (m_pImage == nullptr) {
        return;
    }
    m_size = m_pImage->getContentSize();
    m_pImage->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(m_pImage);
    // Read once: enabling touch after this point adds no listener, while disabling it later still
    // works because onTouchBegan() checks the flag again.
    if (m_nViewSeat != kOwnView || !m_bTouchEnabled) {
        return;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

float SparrowCard::calcDistance(const engine::Vec2& a, const engine::Vec2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

engine::Vec2 SparrowCard::toParent(const engine::Vec2& world) const
{
    return getParent() != nullptr ? getParent()->convertToNodeSpace(world) : world;
}

engine::Rect SparrowCard::placedBox(const engine::Vec2& position) const
{
    // The position is the box's centre: an 80 by 120 body at (200, 100) spans x 160 to 240 and y
    // 40 to 160.
    return engine::Rect(position.x - m_size.width / 2, position.y - m_size.height / 2, m_size.width, m_size.height);
}

bool SparrowCard::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    // A hand tile shown in the kong chooser is only a picture.
    if (!m_bTouchEnabled) {
        return false;
    }
    const engine::Vec2 at = touch->getLocation();
    HandTileTouch::Action action = HandTileTouch::Action::None;
    // The hit test uses the current position, so a raised tile is touched where it is drawn, not
    // at its laid-out place.
    const bool accepted = m_touch.began(ownMayAct(), placedBox(getPosition()).containsPoint(toParent(at)), action);
    if (action == HandTileTouch::Action::Lower) {
        runAction(engine::MoveBy::create(kMoveSeconds, engine::Vec2(0, -kRaise)));
    }
    if (accepted) {
        // An accepted touch is the only kind that gets the later phases, so the order to restore
        // in onTouchEnded() is saved here, before a drag changes it.
        m_nSavedZOrder = getLocalZOrder();
    }
    return accepted;
}

void SparrowCard::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    const engine::Vec2 point = toParent(touch->getLocation());
    setPosition(point);
    setLocalZOrder(kDragZOrder);
    // Distance is measured from the laid-out place, not from where the touch began: a finger at
    // (230, 140) over a home of (200, 100) gives 50.
    m_touch.moved(calcDistance(point, m_oldPoint));
}

void SparrowCard::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/)
{
    const bool home = placedBox(m_oldPoint).containsPoint(toParent(touch->getLocation()));
    setLocalZOrder(m_nSavedZOrder);
    // Snapping home first matters because the raise below is a relative move: from a home y of 100
    // it ends at 130, however far the finger had dragged the tile.
    if (home) {
        setPosition(m_oldPoint);
    }
    const SparrowScene* scene = PokerMessageController::instance()->m_Scene;
    // With no scene, 0 is passed as the replace card.
    switch (m_touch.ended(home, m_cbValue, scene != nullptr ? scene->m_cbReplaceCard : 0)) {
    case HandTileTouch::Action::Raise:
        runAction(engine::MoveBy::create(kMoveSeconds, engine::Vec2(0, kRaise)));
        break;
    case HandTileTouch::Action::GoHome:
        setPosition(m_oldPoint);
        break;
    case HandTileTouch::Action::Discard:
        sendOutCard();
        break;
    default:
        break;
    }
}

void SparrowCard::sendOutCard()
{
    if (PokerData::instance()->getReplaying()) {
        return;
    }
    SendGameMsg::sendOutCard(SendMsg::kGameSlot, m_cbValue);
    // Ends the own turn locally at once, so a second tile cannot be sent while the table's answer
    // is awaited.
    PokerData::instance()->m_wCurUserSeatId = kNoChair;
    SparrowScene* scene = PokerMessageController::instance()->m_Scene;
    if (scene != nullptr) {
        if (PlayerInfo* seat = scene->getPlayerInfo(kOwnView)) {
            seat->removeAllOperate();
        }
    }
    // The touch that discards the tile is still being dispatched to it.
    retain();
    // Removal may drop the parent's reference, the last one; the extra reference keeps the tile
    // alive until the autorelease pool drains, after the touch handler has returned.
    removeFromParent();
    autorelease();
}

} // namespace hslzmj
