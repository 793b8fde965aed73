#pragma once
// What the Zha Jin Hua table's widgets and dialogs report back to the table scene. Each is a
// plain interface whose operations do nothing unless the scene overrides them.

#include <string>

namespace wrzjh {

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
