#pragma once
// The red-dragon-wild mahjong table's settings: the kit's dialog with this game's sliders.

#include "table/SettingsDialog.h"

namespace hslzmj {

// Music and effects volumes (sliders tagged 5 and 6) and the dismissal request. Closing hides it.
class Setting {
public:
    static constexpr int kMusicTag = 5;
    static constexpr int kEffectTag = 6;
    static table::SettingsDialog* create();
    // A slider's percentage as the sound manager stores it: 10 is silence and 90 full volume.
    static void setVolume(int tag, int percent);
};

} // namespace hslzmj
