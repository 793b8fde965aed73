#include "wrzjh/ui/DismissTip.h"

#include "wrzjh/GameData.h"
#include "wrzjh/SoundManager.h"

#include "core/UserInfo.h"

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
    table::DismissHooks hooks;
    hooks.applicant = [] { return GameData::instance()->getDismissUser(); };
    hooks.chairOf = [](std::uint32_t userId) -> std::optional<int> {
        const GamePlayerInfoPtr player = GameData::instance()->getPlayerInfo(userId);
        if (!player) {
            return std::nullopt;
        }
        return player->m_head.wChairID;
    };
    hooks.nicknameAt = [](int chair) -> std::optional<std::string> {
        const GamePlayerInfoPtr player = GameData::instance()->getPlayerInfoBySeatId(chair);
        if (!player) {
            return std::nullopt;
        }
        return player->m_strNickName;
    };
    hooks.ownChair = [] { return static_cast<int>(UserInfo::instance()->m_wChairID); };
    hooks.clickSound = [] { SoundManager::instance()->playEffect(SoundManager::kButtonClick); };
    return hooks;
}

} // namespace wrzjh
