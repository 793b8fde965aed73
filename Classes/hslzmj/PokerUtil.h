#pragma once
// The five-card poker functions this game carries beside its tiles (the table kit's, shared
// with the other mahjong game) and the short text of an amount.

#include "table/PokerHand.h"

#include <string>

namespace hslzmj {

using table::WIN_TYPE;
using table::tagAnalyseResult;
using table::analyseCardData;
using table::compareCard;
using table::compareCardExtern;
using table::getCardPokerType;
using table::getCardPokerTypeByHandCardOrTableCard;
using table::getCardType;
using table::getCardTypeString;
using table::getCardValue;
using table::printCardPoker;
using table::sortCardList;

class PokerUtil {
public:
    // Below 5 digits the number itself; else four kept digits with 万, 亿 or 万亿; "0000" for a
    // negative amount. Logs the result.
    static std::string numToShortString(long long amount);
};

} // namespace hslzmj
