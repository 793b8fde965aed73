/*
 * Maps the two sliders of the shared settings dialog to the sound manager's volumes. The dialog
 * works in whole percentages and the sound manager in fractions, so create() installs a reading
 * and a writing hook on each slider, and the writing hooks go through setVolume().
 */
#include "hslzmj/ui/Setting.h"

#include "hslzmj/SoundManager.h"

#include <cmath>

namespace hslzmj {

void Setting::setVolume(int tag, int percent)
{
    SoundManager* sound = SoundManager::instance();
    // Dividing by a float keeps the fraction: 50 gives 0.5, where integer division would give 0
    // for everything from 0 to 99.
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

    // Rounds to the nearest percent: 0.556 shows as 56, where a plain cast would cut it to 55.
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

} // namespace hslzmj
