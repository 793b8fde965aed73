#pragma once
// What a touch does to one tile of the own hand: a tap raises it, a second tap on the raised tile
// discards it, a tap elsewhere lowers it, and dragging it away from its place and letting go
// discards it at once. The wild red dragon (and the table's replacement wild) is never
// discarded by touch: it goes home, lowered. The tile widget moves itself as told.

#include <cstdint>

namespace hslzmj {

class HandTileTouch {
public:
    enum State : int { kResting = 0, kRaised = 1, kToDiscard = 2 };
    // How far the finger must go from the tile's place before the touch is a drag.
    static constexpr float kMoveThreshold = 10.0f;

    enum class Action {
        None,
        Raise,   // rise by 30 over 0.1 s
        Lower,   // sink by 30 over 0.1 s
        GoHome,  // back to the rest point, lowered
        Discard, // send the tile out
    };

    // A touch begins. Refused unless the player may act (own turn, not in trustee or ready
    // hand) and the touch is on the tile; a touch elsewhere lowers a raised tile (`action`).
    bool began(bool mayAct, bool onTile, Action& action);
    // The finger is `distance` away from the tile's rest point.
    void moved(float distance);
    // The touch ends, on the tile's place or away from it.
    Action ended(bool onRestPlace, std::uint8_t tile, std::uint8_t replacementWild);

    int state() const { return m_state; }
    bool isMoved() const { return m_moved; }

private:
    int m_state = kResting;
    bool m_moved = false;
};

} // namespace hslzmj
