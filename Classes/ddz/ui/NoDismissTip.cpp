/*
 * Creates the kit's refusal notice with this game's dismiss look and hooks.
 */
#include "ddz/ui/NoDismissTip.h"

#include "ddz/ui/DismissTip.h"

namespace ddz {

table::DismissRefusal* NoDismissTip::create()
{
    return table::DismissRefusal::create(lordDismissLook(), lordDismissHooks());
}

} // namespace ddz
