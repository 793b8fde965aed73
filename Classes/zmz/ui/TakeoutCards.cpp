/*
 * Sets up the inherited played-cards row with this table's pictures and spacing, and chooses a
 * plain or fanned layout for each play.
 */
#include "zmz/ui/TakeoutCards.h"

#include "zmz/CardLoader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zmz {

TakeoutCards* TakeoutCards::create(int pos)
{
    auto* row = new TakeoutCards();
    Look look;
    look.pictures = &CardLoader::pictures();
    look.step = 20;
    look.rowStep = 30;
    look.cardExtra = 38;
    look.fanAt = {engine::Vec2{0, -78}, engine::Vec2{-50, 0}, engine::Vec2{-158, -78}};
    look.fourthSlide = 100;
    look.fifthSlide = 120;
    look.bankerFlag = "zmz/lord/card/card_lord_flag.png";
    look.bankerFlagAt = {116, 155};
    if (!row->initWithLook(look, pos)) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

void TakeoutCards::setCards(const CardList& cards, bool bankerMark)
{
    CardList sorted = cards;
    sortCards(sorted);
    // The parser works on its own copy, so the order sortCards gave stays intact for showPlay
    // whatever parsing does to its argument.
    CardList parsed = sorted;
    const int type = CardPattern::parseCards(parsed).getCardsType();
    // the triple with one or with a pair fans out from one spot
    const bool fan = type == kTypeThreeWithOne || type == kTypeThreeWithTwo;
    // The fan argument points at a local list, so it is valid only during this call.
    showPlay(sorted, fan ? &parsed : nullptr, bankerMark);
}

} // namespace zmz
