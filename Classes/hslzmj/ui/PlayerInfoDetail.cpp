/*
 * Builds the kit's player card with this table's background and centred lines, leaving touches
 * disabled so that a tap never closes it.
 */
#include "hslzmj/ui/PlayerInfoDetail.h"

namespace hslzmj {

table::PlayerCard* PlayerInfoDetail::create()
{
    table::PlayerCardLook look;
    look.background = "zzmj/sparrow/personal_info_bg.png";
    look.nicknameAt = {98, 97};
    look.nicknameAnchor = {0.5f, 1};
    look.centredLines = true;
    look.closesOnTouch = false;
    table::PlayerCard* card = table::PlayerCard::create(look);
    card->setTouchEnabled(false);
    return card;
}

} // namespace hslzmj
