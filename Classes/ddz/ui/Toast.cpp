/*
 * Builds the kit's toast with this game's frame picture around the given text.
 */
#include "ddz/ui/Toast.h"

#include "table/TableDialog.h"

namespace ddz {

using table::makeWidget;

Toast* Toast::create(const std::string& text)
{
    Toast* toast = makeWidget<Toast>();
    toast->initWithText(text, "ddz/lord/toast_frame.png");
    return toast;
}

} // namespace ddz
