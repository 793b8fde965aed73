#pragma once
// The player card a Hua Shui mahjong seat opens, on the table kit.

#include "table/Toast.h"

namespace zzmj {

class PlayerInfoDetail {
public:
    static table::PlayerCard* create();
};

} // namespace zzmj
