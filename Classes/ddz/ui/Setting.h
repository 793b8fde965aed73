#pragma once
// The Dou Dizhu settings dialog: the kit's dialog with the volume, the sound switches of this
// game's sound manager, and the dismissal request.

#include "table/SettingsDialog.h"

namespace ddz {

class Setting {
public:
    static constexpr int kMuteTag = 4;
    static constexpr int kMusicTag = 5;
    static constexpr int kGameSoundTag = 6;
    static constexpr int kChatTag = 7;
    static table::SettingsDialog* create();
};

} // namespace ddz
