#pragma once
// The Hua Shui mahjong table password dialog: the table kit's dialog with the mahjong pictures
// and places. Mode 1 (new room) shows no title, mode 2 (locked table) the enter-room title.

#include "table/TableRows.h"

namespace zzmj {

using InputPasswordListener = table::PasswordListener;
using InputPassword = table::PasswordDialog<table::mahjongPasswordLook>;

} // namespace zzmj
