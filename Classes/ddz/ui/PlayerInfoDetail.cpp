/*
 * Creates the kit's player card from an empty, default-initialised argument.
 */
#include "ddz/ui/PlayerInfoDetail.h"

namespace ddz {

table::PlayerCard* PlayerInfoDetail::create()
{
    return table::PlayerCard::create({});
}

} // namespace ddz
