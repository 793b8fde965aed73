/*
 * Fits the shared dismissal dialog to this game by supplying its look and its callbacks.
 */
#include "zzmj/ui/DismissTip.h"

#include "zzmj/PokerData.h"
#include "zzmj/SoundManager.h"

namespace zzmj {

table::DismissLook sparrowDismissLook()
{
    // Starts from the shared mahjong look and changes only the seat count.
    table::DismissLook look = table::mahjongDismissLook();
    look.seats = kChairCount;
    return look;
}

table::DismissHooks sparrowDismissHooks()
{
    // The shared template works on PokerData; these callables give it each player's chair,
    // nickname and the click.
    return table::dismissHooksOf<PokerData>([](const PokerPlayerInfo& player) { return player.m_userHead.wChairID; },
                                            [](const PokerPlayerInfo& player) { return player.m_strNickName; },
                                            [] { SoundManager::instance()->playEffect(SoundManager::kClickEffect); });
}

} // namespace zzmj
