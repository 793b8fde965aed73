/*
 * Supplies the settings and callbacks that fit the table kit's dismissal vote to this game.
 */
#include "wrzjh/ui/DismissTip.h"

#include "wrzjh/GameData.h"
#include "wrzjh/SoundManager.h"


namespace wrzjh {

table::DismissLook dismissLook()
{
    table::DismissLook look;
    look.folder = "wrzjh";
    look.seats = GameData::kChairCount;
    look.titleFromTop = 30;
    look.firstRowAboveMiddle = 50;
    look.rowsForEmptyChairs = false;
    return look;
}

table::DismissHooks dismissHooks()
{
    // The kit reaches players through these callbacks: the first gives a player's chair from the
    // room record, the second the nickname shown, and the third plays the click.
    return table::dismissHooksOf<GameData>([](const GamePlayerInfo& player) { return player.m_userHead.wChairID; },
                                           [](const GamePlayerInfo& player) { return player.m_strNickName; },
                                           [] { SoundManager::instance()->playEffect(SoundManager::kButtonClick); });
}

} // namespace wrzjh
