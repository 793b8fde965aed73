#pragma once
// Arithmetic on amounts the server sends (scores, coins, chips). The server keeps the real books;
// the client only mirrors them, so a hostile or broken amount must not overflow into undefined
// behaviour: sums, differences and products stop at the ends of the 64-bit range instead of
// wrapping, so a display never turns a huge win into a loss.

#include <cstdint>
#include <limits>

namespace amount {

inline std::int64_t addAmount(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (__builtin_add_overflow(a, b, &out)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

inline std::int64_t subAmount(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (__builtin_sub_overflow(a, b, &out)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

inline std::int64_t mulAmount(std::int64_t a, std::int64_t b)
{
    std::int64_t out = 0;
    if (__builtin_mul_overflow(a, b, &out)) {
        return (a < 0) == (b < 0) ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return out;
}

// The negated amount; the most negative one is held at the largest.
inline std::int64_t negAmount(std::int64_t a) { return subAmount(0, a); }

// The size of an amount; the most negative one is held at the largest.
inline std::int64_t absAmount(std::int64_t a) { return a < 0 ? negAmount(a) : a; }

} // namespace amount
