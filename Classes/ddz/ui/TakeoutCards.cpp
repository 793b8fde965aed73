/*
 * Gives the kit's card rows this game's pictures and spacing, and picks a plain row or a fan for
 * each play by its parsed type.
 */
#include "ddz/ui/TakeoutCards.h"

#include "ddz/ui/CardLoader.h"

namespace ddz {

TakeoutCards* TakeoutCards::create(int direction)
{
    auto* row = new TakeoutCards();
    Look look;
    look.pictures = &CardLoader::pictures();
    look.step = 30;
    look.rowStep = 45;
    look.cardExtra = 28;
    look.fanAt = {engine::Vec2{20, -78}, engine::Vec2{-50, 0}, engine::Vec2{-238, -78}};
    look.fourthSlide = 130;
    look.fifthSlide = 160;
    look.bankerFlag = "ddz/lord/card/card_lord_flag.png";
    look.bankerFlagAt = {136, 190};
    if (!row->initWithLook(look, direction)) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

void TakeoutCards::setCards(const CardList& cards, bool landlord)
{
    CardList sorted = cards;
    sortCards(sorted);
    // The parser works on a copy of its own. The sorted list is passed on in any case, the parsed
    // one only for a triple with a kicker.
    CardList parsed = sorted;
    const int type = CardPattern::parseCards(parsed).getCardsType();
    const bool fan = type == kTypeThreeWithOne || type == kTypeThreeWithTwo;
    showPlay(sorted, fan ? &parsed : nullptr, landlord);
}

} // namespace ddz
