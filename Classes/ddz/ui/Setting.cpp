/*
 * Fills the kit's settings dialog with hooks onto the sound manager, which holds all the state.
 * The volume is stored as a fraction and passed as a percentage, and each switch pairs a reader of
 * its flag with a writer.
 */
#include "ddz/ui/Setting.h"

#include "ddz/SoundManager.h"

#include "core/MainController.h"

#include <cmath>

namespace ddz {

table::SettingsDialog* Setting::create()
{
    SoundManager* sound = SoundManager::instance();
    // Rounded, since a fraction times 100 can land just under the whole percentage and a plain
    // cast would lose one.
    auto storedPercent = [sound] { return static_cast<int>(std::lround(sound->getVolumValue() * 100)); };
    table::SettingsHooks hooks;
    hooks.volumePercent = [sound, storedPercent] { return sound->getSoundConfig() ? 0 : storedPercent(); };
    hooks.setVolumePercent = [sound](int percent) { sound->setVolumValue(static_cast<float>(percent) / 100.0f); };
    hooks.switches = {
        {kMuteTag, {580, 307}, [sound] { return sound->getSoundConfig(); },
         [sound, storedPercent](bool off, table::SettingsDialog& dialog) {
             dialog.setProgress(off ? 0 : storedPercent());
             // The stored volume goes along unchanged, so switching the mute off can bring the old
             // percentage back.
             sound->setAudioInfo(sound->getVolumValue(), off);
             sound->setSoundConfig(off);
         }},
        {kMusicTag, {580, 242}, [sound] { return sound->getBgMusicMute(); },
         [sound](bool off, table::SettingsDialog&) {
             sound->setBgMusicMute(off);
             // Music starts again at once only while m_bEnteringRoom is set; otherwise just the
             // flag changes.
             if (off) {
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

} // namespace ddz
