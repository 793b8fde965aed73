#include "ddz/ui/WaitDistributeLayer.h"

#include "core/ZTLog.h"

// The overlay's drawing comes with the table dialogs; until then showing and hiding only log.

namespace ddz {

void WaitDistributeLayer::createObject()
{
    ZTInfo("WaitDistributeLayer", "%s", "createObject()");
}

void WaitDistributeLayer::hideModal() {}

} // namespace ddz
