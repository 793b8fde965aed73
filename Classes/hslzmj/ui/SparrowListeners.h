#pragma once
// What the red-dragon-wild table's widgets and dialogs tell its scene. Every operation does
// nothing unless the scene gives it a body.

#include "table/ChatPanel.h"

#include <string>

namespace engine {
struct Size;
}

namespace hslzmj {

// The chat panel's choices: the table kit's chat listener.
using EmotionListener = table::ChatListener;

class LeaveListener {
public:
    virtual ~LeaveListener() = default;
    virtual void onLeaveEvent(int) {}
};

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
    virtual void showPlayerInfoDetail(int /*viewSeat*/, unsigned int /*userID*/, const engine::Size& /*headSize*/) {}
};

class BuyMoneyTipListener {
public:
    virtual ~BuyMoneyTipListener() = default;
    virtual void onExitGameToBuyOk() {}
};

} // namespace hslzmj
