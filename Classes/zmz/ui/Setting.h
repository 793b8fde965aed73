#pragma once
// The Pao De Kuai table's settings: the music and effects sliders, two sound switches the
// dialog keeps hidden, and the request to dismiss a private table with its 20-second rest.

#include "table/SettingsDialog.h"

namespace zmz {

class Setting {
public:
    static constexpr int kSoundTag = 4;
    static constexpr int kMusicTag = 5;
    static table::SettingsDialog* create();
};

} // namespace zmz
