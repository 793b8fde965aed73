#pragma once
// The Hua Shui mahjong table's small dialogs on the table kit: the settings dialog (music and
// effect volume, the dismissal request) and the player card.

#include "table/SettingsDialog.h"
#include "table/Toast.h"

namespace zzmj {

class Setting {
public:
    static constexpr int kMusicTag = 5;
    static constexpr int kEffectTag = 6;
    static table::SettingsDialog* create();
};

class PlayerInfoDetail {
public:
    static table::PlayerCard* create();
};

} // namespace zzmj
