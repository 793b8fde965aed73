/*
 * Passes an amount to the shared short-text formatter and logs the result before returning it.
 */
#include "hslzmj/PokerUtil.h"

#include "core/Util.h"
#include "core/ZTLog.h"

namespace hslzmj {

std::string PokerUtil::numToShortString(long long amount)
{
    const std::string text = numToShortStringWithUnit(amount);
    ZTInfo("PokerUtil", "numToShortString, %lld, %s", amount, text.c_str());
    return text;
}

} // namespace hslzmj
