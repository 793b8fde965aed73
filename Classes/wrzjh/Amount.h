#pragma once
// Chip arithmetic on amounts the server sends. The server keeps the real books; the client only
// mirrors them, so a hostile or broken amount must not overflow into undefined behaviour: sums,
// differences and products stop at the ends of the 64-bit range instead of wrapping, so a
// display never turns a huge win into a loss.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace wrzjh {

// Amounts beyond this are no amounts of a real table (a hundred thousand billion chips); the
// controller refuses records that carry them.
inline constexpr std::int64_t kMaxSaneAmount = 100'000'000'000'000LL;

inline bool saneAmount(std::int64_t a) { return a >= -kMaxSaneAmount && a <= kMaxSaneAmount; }

inline bool saneAmounts(std::initializer_list<std::int64_t> amounts)
{
    for (const std::int64_t a : amounts) {
        if (!saneAmount(a)) {
            return false;
        }
    }
    return true;
}

// The `count` amounts of a packed record from byte `offset` on: its fields may sit at any
// address, so they are copied out one by one.
template <typename Record>
bool saneAmountsIn(const Record& record, std::size_t offset, std::size_t count)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + offset;
    for (std::size_t i = 0; i < count && offset + (i + 1) * sizeof(std::int64_t) <= sizeof(Record); ++i) {
        std::int64_t a = 0;
        std::memcpy(&a, bytes + i * sizeof a, sizeof a);
        if (!saneAmount(a)) {
            return false;
        }
    }
    return true;
}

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

} // namespace wrzjh
