#pragma once
// The password dialog of the Zha Jin Hua table list: mode 1 opens a new table with a password,
// mode 2 enters a locked one; the table kit's dialog with this game's pictures and places.

#include "table/TableRows.h"

namespace wrzjh {

inline table::PasswordLook passwordLook()
{
    return {.folder = "wrzjh/table/inputpassword/", .newTitleAt = {188, 179}, .enterTitleAt = {125, 179}, .editSize = {284, 39},
            .editAt = {52, 105}, .cancelAt = {105, 50}, .confirmAt = {283, 50}};
}

using InputPasswordListener = table::PasswordListener;
using InputPassword = table::PasswordDialog<passwordLook>;

} // namespace wrzjh
