#pragma once
// What the table's widgets tell the Hua Shui mahjong table scene. Every operation does nothing
// unless the scene gives it a body.

#include "table/ChatPanel.h"
#include "table/MahjongListeners.h"

#include <cstdint>
#include <string>

namespace zzmj {

// The chat panel's choices: the table kit's chat listener.
using EmotionListener = table::ChatListener;

// The settings panel's, the seats' and the buying tip's listeners: the kit's mahjong ones.
using SettingListener = table::mahjong::SettingListener;
using PlayerInfoListener = table::mahjong::PlayerInfoListener;
using BuyMoneyTipListener = table::mahjong::BuyMoneyTipListener;

// The rules viewer's and the leave confirmation's callers: neither dialog calls them.
class HelpListener {
public:
    virtual ~HelpListener() = default;
};

class LeaveListener {
public:
    virtual ~LeaveListener() = default;
};

} // namespace zzmj
