#pragma once
// The card with a seated player's nickname, game ID and address that a tap on a seat's head
// opens at the Pao De Kuai table; the next touch anywhere closes it.

#include "table/Toast.h"

namespace zmz {

class PlayerInfoDetail {
public:
    static table::PlayerCard* create()
    {
        table::PlayerCardLook look;
        look.background = "zmz/lord/personal_info_bg.png";
        return table::PlayerCard::create(look);
    }
};

} // namespace zmz
