/*
 * Connects the shared dismissal dialogs to this game. The look is a set of plain values, while the
 * hooks are small functions that read LordData and UserInfo at the moment they are called, so a
 * dialog sees the current players rather than those present when it was created.
 */
#include "zmz/ui/DismissTip.h"

#include "zmz/LordData.h"
#include "zmz/LordPlayerInfo.h"
#include "zmz/SoundManager.h"

#include "core/UserInfo.h"

namespace zmz {

table::DismissLook lordDismissLook()
{
    table::DismissLook look;
    look.folder = "zmz";
    look.seats = LordData::kChairCount;
    look.titleFromTop = 30;
    return look;
}

table::DismissHooks lordDismissHooks()
{
    table::DismissHooks hooks;
    hooks.applicant = [] { return LordData::instance()->getDismissUser(); };
    hooks.chairOf = [](std::uint32_t userId) -> std::optional<int> {
        if (const LordPlayerInfoPtr player = LordData::instance()->getPlayerInfo(userId)) {
            return player->m_userHead.wChairID;
        }
        // An unknown user yields no chair instead of a made-up number, and the caller has to
        // handle that case.
        return std::nullopt;
    };
    hooks.nicknameAt = [](int chair) -> std::optional<std::string> {
        if (const LordPlayerInfoPtr player = LordData::instance()->getPlayerInfoBySeatId(chair, -1)) {
            return player->m_strNickName;
        }
        // A chair without a known player likewise has no name.
        return std::nullopt;
    };
    hooks.ownChair = [] { return static_cast<int>(UserInfo::instance()->m_wChairID); };
    hooks.clickSound = [] { SoundManager::instance()->playEffect("zmz/audio/button/audio_button_click.mp3"); };
    // agreeing ends what the reconnection kept of the table
    hooks.afterAgree = [] { UserInfo::instance()->m_cbReconnect = 0; };
    return hooks;
}

} // namespace zmz
