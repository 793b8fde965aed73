#pragma once
// What the Zha Jin Hua table's widgets and dialogs report back to the table scene. Each is a
// plain interface whose operations do nothing unless the scene overrides them.

#include "table/ChatPanel.h"

#include <string>

namespace wrzjh {

// The chat panel's choices: 0 quick phrase, 1 expression, 2 typed text.
using EmotionListener = table::ChatListener;

class LeaveListener {
public:
    // 0 leave now, 1 leave after this hand.
    virtual void onLeaveEvent(int event) { (void)event; }

protected:
    ~LeaveListener() = default;
};

class SettingListener {
public:
    virtual void onSettingEvent(int event) { (void)event; }

protected:
    ~SettingListener() = default;
};

class PlayerInfoListener {
public:
    // A seat was tapped: its view position and the user seated there.
    virtual void onClickPlayerInfo(int viewSeat, int userId)
    {
        (void)viewSeat;
        (void)userId;
    }
    virtual void updateTotalScore() {}

protected:
    ~PlayerInfoListener() = default;
};

class ResultListener {
public:
    // 1: continue.
    virtual void onResultEvent(int event) { (void)event; }

protected:
    ~ResultListener() = default;
};

} // namespace wrzjh
