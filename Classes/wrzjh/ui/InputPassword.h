#pragma once
// The password dialog of the Zha Jin Hua table list: mode 1 opens a new table with a password,
// mode 2 enters a locked one; the table kit's dialog with this game's pictures and places.

#include "table/TableList.h"

namespace wrzjh {

using InputPasswordListener = table::PasswordListener;

class InputPassword {
public:
    static table::PasswordEntry* create(InputPasswordListener* listener)
    {
        table::PasswordLook look;
        look.folder = "wrzjh/table/inputpassword/";
        look.newTitleAt = {188, 179};
        look.enterTitleAt = {125, 179};
        look.editAt = {52, 105};
        look.editSize = {284, 39};
        look.cancelAt = {105, 50};
        look.confirmAt = {283, 50};
        return table::PasswordEntry::create(look, listener);
    }
};

} // namespace wrzjh
