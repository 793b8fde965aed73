#pragma once
// The Hua Shui mahjong table's settings dialog on the table kit: music and effect volume, the
// dismissal request.

#include "table/SettingsDialog.h"

namespace zzmj {

class Setting {
public:
    static constexpr int kMusicTag = 5;
    static constexpr int kEffectTag = 6;
    static table::SettingsDialog* create();
};

} // namespace zzmj
