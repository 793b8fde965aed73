#pragma once
// The Zha Jin Hua table's text toast, which no live path opens: the kit's toast in this game's
// frame.

#include "table/Toast.h"

#include <string>

namespace wrzjh {

class Toast {
public:
    // The scene's toast takes this tag; a new one replaces the one before.
    static constexpr int kTag = 14;
    static table::Toast* create(const std::string& text) { return table::Toast::create(text, "wrzjh/toast_frame.png"); }
};

} // namespace wrzjh
