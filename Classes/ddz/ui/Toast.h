#pragma once
// A short text in this game's frame that removes itself after two seconds: the kit's toast.

#include "table/Toast.h"

#include <string>

namespace ddz {

class Toast : public table::Toast {
public:
    static Toast* create(const std::string& text);

protected:
    Toast() = default;
};

} // namespace ddz
