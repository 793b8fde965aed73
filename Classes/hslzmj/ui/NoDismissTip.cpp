/*
 * Creates the refusal notice with the dismissal vote's look and hooks.
 */
#include "hslzmj/ui/NoDismissTip.h"

#include "hslzmj/ui/DismissTip.h"

namespace hslzmj {

table::DismissRefusal* NoDismissTip::create()
{
    return table::DismissRefusal::create(sparrowDismissLook(), sparrowDismissHooks());
}

} // namespace hslzmj
