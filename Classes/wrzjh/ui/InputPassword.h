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
        // Folder, the new and enter titles, the field's size and place, cancel, confirm.
        return table::PasswordEntry::create(
            {"wrzjh/table/inputpassword/", {188, 179}, {125, 179}, {284, 39}, {52, 105}, {105, 50}, {283, 50}}, listener);
    }
};

} // namespace wrzjh
