/*
 * Creates the shared table toast with this game's frame picture, logging before and after.
 */
#include "hslzmj/ui/Toast.h"

#include "core/ZTLog.h"

namespace hslzmj {

table::Toast* Toast::create(const std::string& text)
{
    ZTInfo("Toast", "%s", "Toast,begin");
    table::Toast* toast = table::Toast::create(text, "zzmj/toast/toast_frame.png");
    ZTInfo("Toast", "%s", "Toast,end");
    return toast;
}

} // namespace hslzmj
