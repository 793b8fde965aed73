/*
 * Decides when a touched tile may be played and carries out the discard. The two const checks look
 * up the turn, the seat's modes and the wild tile afresh on each call, and sendOutCard() gives up
 * the turn locally once the request is sent.
 */
#include "zzmj/ui/SparrowCard.h"

#include "zzmj/PokerData.h"
#include "zzmj/SendGameMsg.h"
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowScene.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

namespace zzmj {

namespace {
const char* const kTag = "SparrowCard";
}

bool SparrowCard::mayTouch() const
{
    PokerData* data = PokerData::instance();
    if (data->m_bForbidOutCard) {
        ZTInfo(kTag, "%s", "不允许出牌状态");
        return false;
    }
    UserInfo* user = UserInfo::instance();
    ZTInfo(kTag, "SparrowCard::onTouchBegan--getCurrOperterUserSeat=%d", static_cast<int>(data->m_wCurUserSeatId));
    if (data->m_wCurUserSeatId != user->m_wChairID) {
        return false;
    }
    const PokerPlayerInfoPtr own = data->getPlayerInfo(user->m_dwUserID);
    // A seat without a record does not block the touch; trustee or listen mode does.
    return !own || (!own->m_bTrustee && !own->m_bListen);
}

bool SparrowCard::keepsTile() const
{
    const SparrowScene* scene = SparrowScene::getInstance();
    // Without a scene there is no wild tile to compare, so just the red dragon is kept.
    return getValue() == kRedDragon || (scene != nullptr && getValue() == scene->getWildCard());
}

void SparrowCard::sendOutCard()
{
    PokerData* data = PokerData::instance();
    if (data->getReplaying()) {
        return;
    }
    SendGameMsg::sendOutCard(1, static_cast<Tile>(getValue()));
    ZTInfo(kTag, "SparrowCard::sendOutCard--card=%d", getValue());
    // With no chair on turn, mayTouch() refuses a second discard until the turn is set again.
    data->m_wCurUserSeatId = kNoChair;
    ZTInfo(kTag, "m_wCurUserSeatId=%d", static_cast<int>(data->m_wCurUserSeatId));
    if (SparrowScene* scene = SparrowScene::getInstance()) {
        if (PlayerInfo* own = scene->m_pPlayerInfo[1]) {
            own->removeAllOperate();
        }
    }
    // Comes last because it may drop the last reference to this tile.
    removeFromParent();
}

} // namespace zzmj
