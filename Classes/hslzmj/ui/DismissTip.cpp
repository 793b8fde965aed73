#include "hslzmj/ui/DismissTip.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerPlayerInfo.h"
#include "hslzmj/SoundManager.h"

#include "core/UserInfo.h"

namespace hslzmj {

table::DismissLook sparrowDismissLook()
{
    table::DismissLook look = table::mahjongDismissLook();
    look.seats = kGameChairs;
    return look;
}

table::DismissHooks sparrowDismissHooks()
{
    table::DismissHooks hooks = table::dismissHooksOf<PokerData, std::int32_t>(
        [](const PokerPlayerInfo& player) { return player.m_userHead.wChairID; },
        [](const PokerPlayerInfo& player) { return player.m_strNickName; },
        [] { SoundManager::instance()->playEffect(SoundManager::kButtonClick); });
    // A player who agreed to end the table is not taken back to it by a reconnection.
    hooks.afterAgree = [] { UserInfo::instance()->m_cbReconnect = 0; };
    return hooks;
}

table::DismissVote* DismissTip::create()
{
    return table::DismissVote::create(sparrowDismissLook(), sparrowDismissHooks());
}

} // namespace hslzmj
