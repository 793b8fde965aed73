/*
 * Turns the start, movement and end of a touch into one action for the tile widget. The raise
 * state and the drag flag last between calls, so ended() judges a touch by what earlier taps and
 * moved() calls left behind.
 */
#include "hslzmj/HandTileTouch.h"

#include "hslzmj/GameRecords.h"

namespace hslzmj {

bool HandTileTouch::began(bool mayAct, bool onTile, Action& action)
{
    action = Action::None;
    if (!mayAct) {
        return false;
    }
    if (!onTile) {
        if (m_state == kRaised) {
            m_state = kResting;
            action = Action::Lower;
        }
        return false;
    }
    return true;
}

void HandTileTouch::moved(float distance)
{
    if (distance > kMoveThreshold) {
        m_moved = true;
    }
}

HandTileTouch::Action HandTileTouch::ended(bool onRestPlace, std::uint8_t tile, std::uint8_t replacementWild)
{
    if (onRestPlace) {
        if (m_moved) {
            m_moved = false;
        } else {
            // A tap takes resting 0 to 1, which raises; a tap on raised 1 gives 2, which discards
            // unless the tile is wild.
            ++m_state;
        }
    } else {
        m_state = kToDiscard;
    }
    if (m_state == kRaised) {
        return Action::Raise;
    }
    if (m_state >= kToDiscard) {
        const bool wild = tile == kWildTile || (replacementWild != 0 && tile == replacementWild);
        if (wild) {
            // A wild tile is kept: home, lowered, and counted from no tap again.
            m_state = kResting;
            m_moved = false;
            return Action::GoHome;
        }
        return Action::Discard;
    }
    return Action::GoHome;
}

} // namespace hslzmj
