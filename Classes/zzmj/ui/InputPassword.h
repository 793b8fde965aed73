#pragma once
// The Hua Shui mahjong table password dialog: the table kit's dialog with this game's pictures
// and places. Mode 1 (new room) shows no title, mode 2 (locked table) the enter-room title.

#include "table/TableList.h"

namespace zzmj {

using InputPasswordListener = table::PasswordListener;

class InputPassword {
public:
    static table::PasswordEntry* create(InputPasswordListener* listener)
    {
        table::PasswordLook look;
        look.folder = "zzmj/table/inputpassword/";
        look.newTitleAt = {260, 258};
        look.enterTitleAt = {190, 258};
        look.editSize = {449, 52};
        look.editAt = {92, 205};
        look.cancelAt = {180, 100};
        look.confirmAt = {450, 100};
        look.newTitleInNewMode = false;
        return table::PasswordEntry::create(look, listener);
    }
};

} // namespace zzmj
