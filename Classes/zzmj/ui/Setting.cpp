/*
 * Builds the mahjong table's settings dialog from the shared table kit. create() makes two
 * sliders, ties their read and write hooks to the sound manager and hands them over with the
 * mahjong look; later slider moves reach the sound manager through those hooks.
 */
#include "zzmj/ui/Setting.h"

#include "zzmj/SoundManager.h"

#include "engine/scene/Sprite.h"

#include <cmath>

namespace zzmj {

namespace {

// Rounds instead of cutting off: 0.376 gives 38, where a bare cast would give 37.
int percentOf(float volume) { return static_cast<int>(std::lround(volume * 100)); }

} // namespace

table::SettingsDialog* Setting::create()
{
    SoundManager* sound = SoundManager::instance();
    const table::SettingsLook look = table::mahjongSettingsLook();
    table::SettingsHooks hooks;
    table::SettingsSlider music = table::mahjongSlider(look, kMusicTag, true);
    // While the mute flag is set the slider reads 50, whatever volume is stored.
    music.percent = [sound] { return sound->getBgMusicMute() ? 50 : percentOf(sound->getVolumValue()); };
    music.setPercent = [sound](int p) { sound->setVolumValue(static_cast<float>(p) / 100.0f); };
    table::SettingsSlider effects = table::mahjongSlider(look, kEffectTag, false);
    effects.percent = [sound] { return sound->getSoundConfig() ? 50 : percentOf(sound->getEffectSoundVolume()); };
    effects.setPercent = [sound](int p) { sound->setEffectSoundVolume(static_cast<float>(p) / 100.0f); };
    hooks.sliders = {music, effects};
    return table::SettingsDialog::create(look, std::move(hooks));
}

} // namespace zzmj
