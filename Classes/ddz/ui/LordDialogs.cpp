#include "ddz/ui/LordDialogs.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/SoundManager.h"

#include "core/UserInfo.h"

namespace ddz {

namespace {
const char* const kClick = "ddz/audio/button/audio_button_click.mp3";
}

const std::array<const char*, 12> kQuickPhrases = {
    "你是哪个单位的，出牌这么慢！! ", "哥们，你敢再慢点不! ", "你快点的，我们还是朋友。", "这牌打的真精彩！ ",
    "呵呵，没了吧! ", "等一下，接个电话.", "喂！你还在不在?", "你要耽误人家约会啦! ",
    "快点吧，牌在你手上都下崽了! ", "朋友，看你打牌可真费劲! ", "朋友，速度，速度!", "哈哈哈，没了吧! ",
};

table::ChatPanel* Emotion::create(table::ChatListener* listener)
{
    table::ChatLook look;
    look.phrases.assign(kQuickPhrases.begin(), kQuickPhrases.end());
    return table::ChatPanel::create(look, listener);
}

table::DismissLook lordDismissLook()
{
    return {};
}

table::DismissHooks lordDismissHooks()
{
    table::DismissHooks hooks;
    hooks.applicant = [] { return LordData::instance()->getDismissUser(); };
    hooks.chairOf = [](std::uint32_t userId) -> std::optional<int> {
        const LordPlayerInfoPtr player = LordData::instance()->getPlayerInfo(userId);
        if (!player) {
            return std::nullopt;
        }
        return player->m_userHead.wChairID;
    };
    hooks.nicknameAt = [](int chair) -> std::optional<std::string> {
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

} // namespace ddz
