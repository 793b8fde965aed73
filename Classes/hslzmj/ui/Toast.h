#pragma once
// A short notice over the red-dragon-wild mahjong table: the kit's toast in this game's frame.

#include "table/Toast.h"

#include <string>

namespace hslzmj {

class Toast {
public:
    static constexpr int kSceneTag = 13;
    static table::Toast* create(const std::string& text);
};

} // namespace hslzmj
