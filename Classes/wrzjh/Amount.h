#pragma once
// Zha Jin Hua's chip amounts: the bounds of a sane amount, and the saturating arithmetic of
// core/Amount.h under the game's own names.

#include "core/Amount.h"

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

using amount::absAmount;
using amount::addAmount;
using amount::mulAmount;
using amount::negAmount;
using amount::subAmount;

} // namespace wrzjh
