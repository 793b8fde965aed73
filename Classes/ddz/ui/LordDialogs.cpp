/*
 * Builds the shared table dialogs for Dou Dizhu by filling in looks and hooks. The hooks are small
 * functions that read the sound manager, the game state and the user record when a dialog calls
 * them, so an open dialog sees current values and not a snapshot. The dialogs themselves hold no
 * game logic of this table.
 */
#include "ddz/ui/LordDialogs.h"

#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/SoundManager.h"

#include "core/MainController.h"
#include "core/UserInfo.h"

#include <cmath>

namespace ddz {

namespace {
const char* const kClick = "ddz/audio/button/audio_button_click.mp3";
}

const std::array<const char*, 12> kQuickPhrases = table::kPokerPhrases;

table::ChatPanel* Emotion::create(table::ChatListener* listener)
{
    table::ChatLook look;
    // The panel's look receives its own copy of the phrase list; the shared array stays constant
    // for the table's bubbles.
    look.phrases.assign(kQuickPhrases.begin(), kQuickPhrases.end());
    return table::ChatPanel::create(look, listener);
}

table::SettingsDialog* Setting::create()
{
    SoundManager* sound = SoundManager::instance();
    // Rounds to the nearest percent, so a stored 0.5 reads 50 and a product just under a whole
    // number does not lose one.
    auto storedPercent = [sound] { return static_cast<int>(std::lround(sound->getVolumValue() * 100)); };
    table::SettingsHooks hooks;
    // A true sound config means muted: the slider then shows 0 while the stored volume stays
    // untouched, ready for unmuting. The lambdas capture by value because they outlive this call.
    hooks.volumePercent = [sound, storedPercent] { return sound->getSoundConfig() ? 0 : storedPercent(); };
    hooks.setVolumePercent = [sound](int percent) { sound->setVolumValue(static_cast<float>(percent) / 100.0f); };
    hooks.switches = {
        {kMuteTag, {580, 307}, [sound] { return sound->getSoundConfig(); },
         [sound, storedPercent](bool off, table::SettingsDialog& dialog) {
             dialog.setProgress(off ? 0 : storedPercent());
             sound->setAudioInfo(sound->getVolumValue(), off);
             sound->setSoundConfig(off);
         }},
        {kMusicTag, {580, 242}, [sound] { return sound->getBgMusicMute(); },
         [sound](bool off, table::SettingsDialog&) {
             sound->setBgMusicMute(off);
             if (off) {
                 // Muting stops the music at once, but unmuting restarts it only while the
                 // controller's m_bEnteringRoom flag is set.
                 sound->stopBgMusic();
             } else if (MainController::getInstance()->m_bEnteringRoom) {
                 sound->playBgMusic(1);
             }
         }},
        {kGameSoundTag, {580, 167}, [sound] { return sound->getGameMusicMute(); },
         [sound](bool off, table::SettingsDialog&) { sound->setGameMusicMute(off); }},
        {kChatTag, {580, 82}, [sound] { return sound->getChatMute(); },
         [sound](bool off, table::SettingsDialog&) { sound->setChatMute(off); }},
    };
    return table::SettingsDialog::create({}, std::move(hooks));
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
            // An unknown user gives an empty optional, not chair 0, which is a real seat.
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
