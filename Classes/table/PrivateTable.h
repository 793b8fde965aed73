#pragma once
// What the scenes of private tables share beyond their dialogs: the invitation (a screenshot,
// the button resting a while, then the room's invitation through WeChat) and the single
// instances of the dismissal vote and refusal in a table's layout.

#include "table/DismissDialogs.h"

#include "engine/base/Geometry.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine::ui {
class Text;
class Widget;
} // namespace engine::ui

namespace table {

// The button's touch rests `seconds`; the screen is captured into "ScreenShot.png" in the
// writable folder and `done` gets the result, unless `owner` has left the screen meanwhile.
void captureWithRest(engine::Node* owner, engine::ui::Widget* button, float seconds, const std::string& restKey,
                     std::function<void(bool ok, const std::string& path)> done);

// After the invitation's capture: "截屏失败，请重试" when it failed; else the room's invitation,
// "Dravina<game>-[房号:n]" with "<game>,房号:n,k局,<mode>,速度来啊！" and the share address.
void inviteToRoom(bool ok, const std::string& path, const char* gameName, const char* logTag);

// The own seat's ready request: the game's own message (through `gameMessage`) when the room's
// rule has ROOM_RULE_GAME_READY, else the room's.
using GameReadySender = void (*)(int slot, std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                 std::uint8_t status);
void sendReadyRequest(std::uint32_t serverRule, GameReadySender gameMessage);

// The room number and the table's number of hands into their labels (a missing label is skipped).
void showTableNumbers(engine::ui::Text* room, engine::ui::Text* games);

// The invitation button of a private table (never at a table from the list): it follows `show`
// while the own player is not playing and no hand has been played, else it is hidden.
void showInvitation(engine::Node* button, bool show, bool playing, std::uint32_t handsPlayed);

// Hides the child of `parent` with this tag, when there is one.
void hideChild(engine::Node* parent, int tag);

// Where a table puts its dismissal dialogs.
struct DismissPlace {
    int z = 1000;
    engine::Vec2 at{0, 0};
    float scale = 1.0f;
};

// Shows the vote (made once and shown again while it exists) or stops it and takes it away.
void showDismissVote(engine::Node* layout, int tag, bool show, const DismissPlace& place,
                     const std::function<DismissVote*()>& make);
void updateDismissVote(const engine::Node* layout, int tag, std::uint16_t chair, std::uint8_t agree);
// The refusal naming the chair (one notice, made on the first refusal), and the vote gone.
void showDismissRefusal(engine::Node* layout, int tag, int voteTag, std::uint16_t chair, const DismissPlace& place,
                        const std::function<DismissRefusal*()>& make);

} // namespace table
