#pragma once
// Amount helpers of the Zha Jin Hua table: short amount texts with the units 万 and 亿, and the
// chips that picture one bet on the table.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace wrzjh {

class GameUtil {
public:
    // The chips that can be drawn, by index; chip i is "wrzjh/chip/chip_<i>.png".
    static constexpr std::array<std::int64_t, 16> kChipValues = {
        1, 2, 5, 10, 1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000, 2000000, 5000000,
    };
    // A bet never puts more chips than this on the table: a huge bet is pictured by its largest
    // chips only, so no message can make the table draw millions of sprites.
    static constexpr std::size_t kMaxChipsPerBet = 20;

    // The size of the amount (its sign is dropped) in decimal below 5 digits; else its first four
    // digits, cut and not rounded, with trailing fraction zeros dropped, and the unit: 万 up to 8
    // digits, 亿 up to 12, 万亿 beyond. Logs the result.
    static std::string numToShortString(long long amount);

    // The chip indexes for an amount, largest chip first (3 gives 1, 0; 1020 gives 4, 3, 3);
    // empty for 0 or less; at most kMaxChipsPerBet of them.
    static std::vector<int> getChipNum2(long long amount);
};

} // namespace wrzjh
