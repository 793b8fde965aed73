#include "hslzmj/ui/SparrowDialogs.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerPlayerInfo.h"
#include "hslzmj/SoundManager.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include <cmath>

namespace hslzmj {

const std::array<const char*, 12> kQuickPhrases = {
    "妹子，这把输了跟哥走吧", "你这牌玩儿的也太好了", "敢不敢再慢点", "好臭好臭的牌哦",
    "元芳,这牌你怎么看", "我得意的笑，哈哈哈!", "让我赢一把好不好啊", "上天对美女真是宠爱有加啊",
    "我感觉自已变美了，哈哈哈", "有胆量你别走!", "这把我压嫁妆!", "这牌太霸道了，缺胳膊断腿的。",
};

table::DismissLook sparrowDismissLook()
{
    table::DismissLook look;
    look.folder = "zzmj";
    look.seats = kGameChairs;
    look.firstRowAboveMiddle = 30;
    return look;
}

table::DismissHooks sparrowDismissHooks()
{
    table::DismissHooks hooks;
    hooks.applicant = [] { return PokerData::instance()->getDismissUser(); };
    hooks.chairOf = [](std::uint32_t userId) -> std::optional<int> {
        const PokerPlayerInfoPtr player = PokerData::instance()->getPlayerInfo(static_cast<std::int32_t>(userId));
        if (!player) {
            return std::nullopt;
        }
        return player->m_UserHead.wChairID;
    };
    hooks.nicknameAt = [](int chair) -> std::optional<std::string> {
        const PokerPlayerInfoPtr player = PokerData::instance()->getPlayerInfoBySeatId(chair);
        if (!player) {
            return std::nullopt;
        }
        return player->m_strNickName;
    };
    hooks.ownChair = [] { return static_cast<int>(UserInfo::instance()->m_wChairID); };
    hooks.clickSound = [] { SoundManager::instance()->playEffect(SoundManager::kButtonClick); };
    return hooks;
}

table::DismissVote* DismissTip::create()
{
    return table::DismissVote::create(sparrowDismissLook(), sparrowDismissHooks());
}

table::DismissRefusal* NoDismissTip::create()
{
    return table::DismissRefusal::create(sparrowDismissLook(), sparrowDismissHooks());
}

table::ChatPanel* Emotion::create(EmotionListener* listener)
{
    table::ChatLook look;
    look.background = "zzmj/chat/bg_common.png";
    look.closeNormal = "zzmj/chat/btn_close_n.png";
    look.closePressed = "zzmj/chat/btn_close_d.png";
    look.folder = "zzmj/chat/";
    look.phrases.assign(kQuickPhrases.begin(), kQuickPhrases.end());
    look.emoticonTagBase = kExpressionTag;
    look.coolDown = kCoolDown;
    return table::ChatPanel::create(look, listener);
}

void Setting::setVolume(int tag, int percent)
{
    SoundManager* sound = SoundManager::instance();
    const float value = static_cast<float>(percent) / 100.0f;
    if (tag == kMusicTag) {
        sound->setVolumValue(value);
    } else {
        sound->setEffectSoundVolume(value);
    }
}

table::SettingsDialog* Setting::create()
{
    SoundManager* sound = SoundManager::instance();
    const table::SettingsLook look = table::mahjongSettingsLook();

    auto percentOf = [](float value) { return static_cast<int>(std::lround(value * 100)); };
    table::SettingsHooks hooks;
    // A muted channel opens at the middle, not at silence.
    table::SettingsSlider music = table::mahjongSlider(look, kMusicTag, true);
    music.percent = [sound, percentOf] { return sound->getBgMusicMute() ? 50 : percentOf(sound->getVolumValue()); };
    music.setPercent = [](int percent) { setVolume(kMusicTag, percent); };
    table::SettingsSlider effects = table::mahjongSlider(look, kEffectTag, false);
    effects.percent = [sound, percentOf] { return sound->getSoundConfig() ? 50 : percentOf(sound->getEffectSoundVolume()); };
    effects.setPercent = [](int percent) { setVolume(kEffectTag, percent); };
    hooks.sliders = {music, effects};
    return table::SettingsDialog::create(look, std::move(hooks));
}

table::PlayerCard* PlayerInfoDetail::create()
{
    table::PlayerCardLook look;
    look.background = "zzmj/sparrow/personal_info_bg.png";
    look.nicknameAt = {98, 97};
    look.nicknameAnchor = {0.5f, 1};
    look.centredLines = true;
    look.closesOnTouch = false;
    table::PlayerCard* card = table::PlayerCard::create(look);
    card->setTouchEnabled(false);
    return card;
}

table::Toast* Toast::create(const std::string& text)
{
    ZTInfo("Toast", "%s", "Toast,begin");
    table::Toast* toast = table::Toast::create(text, "zzmj/toast/toast_frame.png");
    ZTInfo("Toast", "%s", "Toast,end");
    return toast;
}

} // namespace hslzmj
