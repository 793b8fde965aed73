#pragma once
// What the red-dragon-wild table's widgets and dialogs tell its scene. Every operation does
// nothing unless the scene gives it a body.

#include "table/ChatPanel.h"
#include "table/MahjongListeners.h"

#include <string>

namespace hslzmj {

// The chat panel's choices: the table kit's chat listener.
using EmotionListener = table::ChatListener;

class LeaveListener {
public:
    virtual ~LeaveListener() = default;
    virtual void onLeaveEvent(int) {}
};

// The settings panel's, the seats' and the buying tip's listeners: the kit's mahjong ones.
using SettingListener = table::mahjong::SettingListener;
using PlayerInfoListener = table::mahjong::PlayerInfoListener;
using BuyMoneyTipListener = table::mahjong::BuyMoneyTipListener;

} // namespace hslzmj
