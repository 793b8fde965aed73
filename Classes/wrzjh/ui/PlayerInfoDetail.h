#pragma once
// A small view of the Zha Jin Hua table that no live path opens: the player card (nickname,
// currency, record and win rate; the next touch anywhere removes it).

#include "table/Toast.h"

namespace wrzjh {

class PlayerInfoDetail {
public:
    static constexpr int kGoldTag = 4;
    static constexpr int kRecordTag = 5;
    static constexpr int kRateTag = 6;

    static table::PlayerCard* create();
    // "Torvel币：%lld".
    static void setGold(table::PlayerCard* card, long long amount);
    // "战绩：%d胜/%d负" and "胜率：%5.2f%%"; no games at all read as a rate of 0.
    static void setSuccesses(table::PlayerCard* card, int wins, int losses);
};

} // namespace wrzjh
