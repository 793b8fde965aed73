#pragma once
// A seat view of the red-dragon-wild mahjong table, as the controller and the hand tiles reach
// it: the turn clock of a chair that no longer acts is hidden, the own operation buttons go. The seat's widgets come with the table.

#include "engine/scene/Node.h"

namespace hslzmj {

class PlayerInfo : public engine::Node {
public:
    virtual void hideClock() {}
    // The operation buttons of the seat go (after an own discard).
    virtual void removeAllOperate() {}
};

} // namespace hslzmj
