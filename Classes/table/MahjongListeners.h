#pragma once
// What the widgets and dialogs of a mahjong table tell its scene. Every operation does nothing
// unless the scene gives it a body.

namespace engine {
struct Size;
}

namespace table::mahjong {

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
    virtual void showPlayerInfoDetail(int /*viewSeat*/, unsigned int /*userId*/, const engine::Size& /*headSize*/) {}
};

class BuyMoneyTipListener {
public:
    virtual ~BuyMoneyTipListener() = default;
    virtual void onExitGameToBuyOk() {}
};

} // namespace table::mahjong
