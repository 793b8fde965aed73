#pragma once
// The Dou Dizhu table's dialogs: the shared table dialogs with this game's art, players and
// sounds.

#include "table/ChatPanel.h"
#include "table/DismissDialogs.h"
#include "table/SettingsDialog.h"
#include "table/Toast.h"

#include <array>
#include <string>

namespace ddz {

// The game state's players and the button click, as the dismissal dialogs see them.
table::DismissHooks lordDismissHooks();
table::DismissLook lordDismissLook();

// The twelve quick phrases, for the chat panel and the table's bubbles alike.
extern const std::array<const char*, 12> kQuickPhrases;

class Emotion {
public:
    static table::ChatPanel* create(table::ChatListener* listener);
};

// The sound switches of this game's sound manager, and the dismissal request.
class Setting {
public:
    static constexpr int kMuteTag = 4;
    static constexpr int kMusicTag = 5;
    static constexpr int kGameSoundTag = 6;
    static constexpr int kChatTag = 7;
    static table::SettingsDialog* create();
};

class PlayerInfoDetail {
public:
    static table::PlayerCard* create() { return table::PlayerCard::create({}); }
};

class DismissTip {
public:
    static table::DismissVote* create() { return table::DismissVote::create(lordDismissLook(), lordDismissHooks()); }
};

class NoDismissTip {
public:
    static table::DismissRefusal* create() { return table::DismissRefusal::create(lordDismissLook(), lordDismissHooks()); }
};

} // namespace ddz
