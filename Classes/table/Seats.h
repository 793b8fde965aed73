#pragma once
// Where the chairs of a three-player table sit on screen: 1 the own seat (bottom), 2 the next
// chair (right), 0 the previous chair (left).

namespace table {

inline int threeSeatPosition(int ownChair, int chair)
{
    if (chair == ownChair) {
        return 1;
    }
    return chair - ownChair == 1 || chair - ownChair == -2 ? 2 : 0;
}

// The chair at a position; -1 for a position that is none of the three.
inline int threeSeatChair(int ownChair, int pos)
{
    switch (pos) {
    case 0:
        return ownChair - 1 < 0 ? 2 : ownChair - 1;
    case 1:
        return ownChair;
    case 2:
        return (ownChair + 1) % 3;
    default:
        return -1;
    }
}

} // namespace table
