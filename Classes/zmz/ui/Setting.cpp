/*
 * Fills in the shared settings dialog with this table's pictures, positions and sound callbacks,
 * and keeps no state of its own. The dialog reads and changes the sound through the hooks, which
 * all work on the one SoundManager, and slider percentages are converted to and from its
 * fractional volumes on the way.
 */
#include "zmz/ui/Setting.h"

#include "zmz/SoundManager.h"

#include "core/MainController.h"

namespace zmz {

namespace {
// Slider percentages are whole numbers: the stored volume is cut, not rounded.
int percentOf(float volume) { return static_cast<int>(volume * 100); }
} // namespace

table::SettingsDialog* Setting::create()
{
    SoundManager* sound = SoundManager::instance();
    table::SettingsLook look;
    look.background = "zmz/common/im_bg.png";
    look.panelSize = {667, 427};
    look.closeNormal = "zmz/common/btn_close_n.png";
    look.closePressed = "zmz/common/btn_close_d.png";
    // The close button is centred on the panel's upper right corner, so this point has to follow
    // panelSize when the panel changes.
    look.closeAt = {667, 427};
    look.folder = "zmz/setting/";
    look.titleAt = {333.5f, 427};
    look.titleShown = false;
    look.boardAt = {333.5f - 100, 427.0f / 2 + 70};
    look.boardAnchor = {0.5f, 0.5f};
    look.sliderAt = {450, 370};
    look.effectSliderAt = {450, 305};
    look.dismissNormal = "zmz/lord/btn_dismiss_normal.png";
    look.dismissPressed = "zmz/lord/btn_dismiss_pressed.png";
    look.dismissY = 120;

    table::SettingsHooks hooks;
    // A true getSoundConfig means silent: the slider then reads 0 while the stored volume is left
    // alone. A stored 0.5 reads as 50 with the sound on, and setting 50 writes 0.5 back.
    hooks.volumePercent = [sound] { return sound->getSoundConfig() ? 0 : percentOf(sound->getVolumValue()); };
    hooks.setVolumePercent = [sound](int percent) { sound->setVolumValue(static_cast<float>(percent) / 100.0f); };
    hooks.effectPercent = [sound] { return sound->getGameMusicMute() ? 0 : percentOf(sound->getEffectValue()); };
    hooks.setEffectPercent = [sound](int percent) { sound->setEffectValue(static_cast<float>(percent) / 100.0f); };
    // The switches use the same sense as the manager's flags, so true stands for off in both the
    // reading and the changing callback.
    hooks.switches = {
        {kSoundTag, {690, 370}, [sound] { return sound->getSoundConfig(); },
         [sound](bool off, table::SettingsDialog& dialog) {
             dialog.setProgress(off ? 0 : percentOf(sound->getVolumValue()));
             sound->setAudioInfo(sound->getVolumValue(), off);
             sound->setSoundConfig(off);
         },
         false},
        {kMusicTag, {690, 305}, [sound] { return sound->getBgMusicMute(); },
         [sound](bool off, table::SettingsDialog&) {
             sound->setBgMusicMute(off);
             if (off) {
                 sound->stopBgMusic();
             } else if (MainController::getInstance()->m_bEnteringRoom) {
                 sound->playBgMusic(1);
             }
         },
         false},
    };
    return table::SettingsDialog::create(look, std::move(hooks));
}

} // namespace zmz
