#pragma once
// A seat view of the red-dragon-wild mahjong table, as the controller reaches it: the turn
// clock of a chair that no longer acts is hidden. The seat's widgets come with the table.

#include "engine/scene/Node.h"

namespace hslzmj {

class PlayerInfo : public engine::Node {
public:
    virtual void hideClock() {}
};

} // namespace hslzmj
