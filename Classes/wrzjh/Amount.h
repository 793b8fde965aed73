#pragma once
// Chip arithmetic on amounts the server sends. The server keeps the real books; the client only
// mirrors them, so a hostile or broken amount must not overflow into undefined behaviour: sums
// wrap as the 64-bit counters of the wire would.

#include <cstdint>

namespace wrzjh {

inline std::int64_t addAmount(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

inline std::int64_t subAmount(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

inline std::int64_t mulAmount(std::int64_t a, std::int64_t b)
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// The size of an amount; the most negative one is held at the largest.
inline std::int64_t absAmount(std::int64_t a)
{
    if (a == INT64_MIN) {
        return INT64_MAX;
    }
    return a < 0 ? -a : a;
}

} // namespace wrzjh
