/*
 * Turns an amount into display text or into a greedy choice of chips, without keeping any state.
 */
#include "wrzjh/GameUtil.h"

#include "core/Util.h"
#include "core/ZTLog.h"
#include "wrzjh/Amount.h"

namespace wrzjh {

std::string GameUtil::numToShortString(long long amount)
{
    const std::int64_t size = absAmount(amount);
    const std::string text = numToShortStringWithUnit(size);
    ZTInfo("GameUtil", "numToShortString, %lld, %s", static_cast<long long>(size), text.c_str());
    return text;
}

std::vector<int> GameUtil::getChipNum2(long long amount)
{
    std::vector<int> chips;
    for (int i = static_cast<int>(kChipValues.size()) - 1; i >= 0 && amount > 0; --i) {
        const std::int64_t value = kChipValues[static_cast<std::size_t>(i)];
        // Takes as many of this chip as fit before moving to a smaller one. For 7500 that is one
        // 5000, one 2000, then tens for the remaining 500, which the cap ends after 18.
        for (std::int64_t n = amount / value; n > 0; --n) {
            if (chips.size() == kMaxChipsPerBet) {
                return chips;
            }
            chips.push_back(i);
        }
        amount %= value;
    }
    return chips;
}

} // namespace wrzjh
