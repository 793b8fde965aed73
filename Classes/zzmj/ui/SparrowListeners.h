#pragma once
// What the table's widgets tell the Hua Shui mahjong table scene. Every operation does nothing
// unless the scene gives it a body.

#include "table/ChatPanel.h"

#include <cstdint>
#include <string>

namespace engine {
struct Size;
}

namespace zzmj {

// The chat panel's choices: the table kit's chat listener.
using EmotionListener = table::ChatListener;

class SettingListener {
public:
    virtual ~SettingListener() = default;
    virtual void onSettingEvent(int /*event*/, float /*value1*/, float /*value2*/, bool /*flag*/) {}
};

class PlayerInfoListener {
public:
    virtual ~PlayerInfoListener() = default;
    virtual void onClickPlayerInfo(int, int) {}
    virtual void onShowHulouAnmi() {}
    virtual void onShowTongHuaShunAnmi() {}
    virtual void onShowHJTHSAnmi() {}
    virtual void onShowMeimeiClickTable() {}
    virtual void showPlayerInfoDetail(int /*view*/, unsigned int /*userId*/, const engine::Size& /*headSize*/) {}
};

class BuyMoneyTipListener {
public:
    virtual ~BuyMoneyTipListener() = default;
    virtual void onExitGameToBuyOk() {}
};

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
