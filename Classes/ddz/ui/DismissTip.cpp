/*
 * Connects the kit's dismissal vote to this table's players by way of small lookup functions. The
 * hooks capture nothing and ask the singletons on each call, so they follow players who come or go
 * while the vote is open.
 */
#include "ddz/ui/DismissTip.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/SoundManager.h"

#include "core/UserInfo.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ddz {

namespace {
const char* const kClick = "ddz/audio/button/audio_button_click.mp3";
}

table::DismissLook lordDismissLook()
{
    // The kit's default look is used unchanged.
    return {};
}

table::DismissHooks lordDismissHooks()
{
    table::DismissHooks hooks;
    hooks.applicant = [] { return LordData::instance()->getDismissUser(); };
    hooks.chairOf = [](std::uint32_t userId) -> std::optional<int> {
        const LordPlayerInfoPtr player = LordData::instance()->getPlayerInfo(userId);
        // A user who is not known gives no chair, which keeps that case apart from the valid chair
        // 0.
        if (!player) {
            return std::nullopt;
        }
        return player->m_userHead.wChairID;
    };
    hooks.nicknameAt = [](int chair) -> std::optional<std::string> {
        // The cast wraps negative chairs: -1 is looked up as 65535.
        const LordPlayerInfoPtr player = LordData::instance()->getPlayerInfoBySeatId(static_cast<std::uint16_t>(chair));
        if (!player) {
            return std::nullopt;
        }
        return player->m_strNickName;
    };
    hooks.ownChair = [] { return static_cast<int>(UserInfo::instance()->m_wChairID); };
    hooks.clickSound = [] { SoundManager::instance()->playEffect(kClick); };
    return hooks;
}

table::DismissVote* DismissTip::create()
{
    return table::DismissVote::create(lordDismissLook(), lordDismissHooks());
}

} // namespace ddz
