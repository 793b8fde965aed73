#pragma once
// The password dialog of the Pao De Kuai table list: mode 1 opens a new table with a password,
// mode 2 enters a locked one; the table kit's dialog with this game's pictures at the kit's places.

#include "table/TableRows.h"

namespace zmz {

inline table::PasswordLook passwordLook()
{
    table::PasswordLook look;
    look.folder = "zmz/table/inputpassword/";
    return look;
}

using InputPasswordListener = table::PasswordListener;
using InputPassword = table::PasswordDialog<passwordLook>;

} // namespace zmz
