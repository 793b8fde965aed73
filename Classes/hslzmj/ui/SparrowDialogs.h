#pragma once
// The red-dragon-wild mahjong table's dialogs: the shared table dialogs with this game's art
// (under "zzmj/"), its four chairs and its sounds.

#include "hslzmj/ui/SparrowListeners.h"

#include "table/ChatPanel.h"
#include "table/DismissDialogs.h"
#include "table/SettingsDialog.h"
#include "table/Toast.h"

#include <array>
#include <string>

namespace hslzmj {

// The twelve quick phrases, for the chat panel and the table's bubbles alike.
inline const std::array<const char*, 12>& kQuickPhrases = table::kMahjongPhrases;

table::DismissHooks sparrowDismissHooks();
table::DismissLook sparrowDismissLook();

class DismissTip {
public:
    static table::DismissVote* create();
};

class NoDismissTip {
public:
    static table::DismissRefusal* create();
};

// Phrases, expressions (tags 32-49) and typed text, with three seconds' wait after any choice.
class Emotion {
public:
    static constexpr int kExpressionTag = 32;
    static constexpr int kCoolDown = 3;
    static table::ChatPanel* create(EmotionListener* listener);
};

// Music and effects volumes (sliders tagged 5 and 6) and the dismissal request. Closing hides it.
class Setting {
public:
    static constexpr int kMusicTag = 5;
    static constexpr int kEffectTag = 6;
    static table::SettingsDialog* create();
    // A slider's percentage as the sound manager stores it: 10 is silence and 90 full volume.
    static void setVolume(int tag, int percent);
};

// Nickname, game ID and IP of a seated player; the scene opens and closes it.
class PlayerInfoDetail {
public:
    static table::PlayerCard* create();
};

class Toast {
public:
    static constexpr int kSceneTag = 13;
    static table::Toast* create(const std::string& text);
};

} // namespace hslzmj
