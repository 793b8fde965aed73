#pragma once
// The Pao De Kuai table's toast: the table kit's two-second bubble in this game's frame.

#include "table/Toast.h"

#include <string>

namespace zmz {

class Toast {
public:
    static table::Toast* create(const std::string& text) { return table::Toast::create(text, "zmz/lord/toast_frame.png"); }
};

} // namespace zmz
