/*
 * Builds the table's dialogs by filling in the shared kit's look and hook structures with this
 * game's art, chairs, player records and sounds. Each create() returns a kit object, so the
 * classes here hold no state of their own. What a dialog shows or changes lives in PokerData,
 * UserInfo and SoundManager, reached through the hooks.
 */
#include "hslzmj/ui/SparrowDialogs.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerPlayerInfo.h"
#include "hslzmj/SoundManager.h"

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include <cmath>

namespace hslzmj {

table::DismissLook sparrowDismissLook()
{
    table::DismissLook look = table::mahjongDismissLook();
    // The kit's mahjong look is kept except for the seat count, which must match this game's
    // chairs.
    look.seats = kGameChairs;
    return look;
}

table::DismissHooks sparrowDismissHooks()
{
    // The kit's generic hooks read players from PokerData; these functions tell them how to get a
    // chair and a nickname from this game's record, and what to play on a click.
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

table::DismissRefusal* NoDismissTip::create()
{
    // Uses the same look and hooks as the vote, so a change to either helper affects both dialogs.
    return table::DismissRefusal::create(sparrowDismissLook(), sparrowDismissHooks());
}

table::ChatPanel* Emotion::create(EmotionListener* listener)
{
    table::ChatLook look = table::chatLookIn("zzmj/chat/", "zzmj/chat/", kQuickPhrases, kExpressionTag);
    look.coolDown = kCoolDown;
    return table::ChatPanel::create(look, listener);
}

void Setting::setVolume(int tag, int percent)
{
    SoundManager* sound = SoundManager::instance();
    const float value = static_cast<float>(percent) / 100.0f;
    // Any tag other than the music one sets the effects volume, so a further slider would need its
    // own branch here.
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

    // Rounding keeps a stored fraction from losing a percent when shown: 0.556 gives 56, not 55.
    auto percentOf = [](float value) { return static_cast<int>(std::lround(value * 100)); };
    table::SettingsHooks hooks;
    // A muted channel opens at the middle, not at silence.
    table::SettingsSlider music = table::mahjongSlider(look, kMusicTag, true);
    // The volume is looked up when the hook runs, not when the dialog is built. A stored 0.8 gives
    // 80, but 50 while the music is muted; the stored value is left as it is.
    music.percent = [sound, percentOf] { return sound->getBgMusicMute() ? 50 : percentOf(sound->getVolumValue()); };
    music.setPercent = [](int percent) { setVolume(kMusicTag, percent); };
    table::SettingsSlider effects = table::mahjongSlider(look, kEffectTag, false);
    effects.percent = [sound, percentOf] { return sound->getSoundConfig() ? 50 : percentOf(sound->getEffectSoundVolume()); };
    effects.setPercent = [](int percent) { setVolume(kEffectTag, percent); };
    // The sliders are copied into the list here, so their hooks have to be set before this line.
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
    // The card takes no touches itself, in keeping with closesOnTouch being off: whoever opened it
    // has to close it.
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
