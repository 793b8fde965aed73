#pragma once
// The five-card poker functions this game carries beside its tiles (the table kit's, shared
// with the other mahjong game) and the short text of an amount.

#include "table/PokerHand.h"

#include <string>

namespace hslzmj {

using tablekit::WIN_TYPE;
using tablekit::tagAnalyseResult;
using tablekit::analyseCardData;
using tablekit::compareCard;
using tablekit::compareCardExtern;
using tablekit::getCardPokerType;
using tablekit::getCardPokerTypeByHandCardOrTableCard;
using tablekit::getCardType;
using tablekit::getCardTypeString;
using tablekit::getCardValue;
using tablekit::printCardPoker;
using tablekit::sortCardList;

class PokerUtil {
public:
    // Below 5 digits the number itself; else four kept digits with 万, 亿 or 万亿; "0000" for a
    // negative amount. Logs the result.
    static std::string numToShortString(long long amount);
};

} // namespace hslzmj
