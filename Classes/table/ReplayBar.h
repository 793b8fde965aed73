#pragma once
// The replay bar of a table shown inside the hall's replay player: slower, pause, faster and
// exit, and the prompt that asks before the replay closes. The player is reached through
// ReplayHost, which the hall's replay player implements; a table finds it as its parent.

#include "engine/base/Geometry.h"

#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
class Layout;
}
} // namespace engine

namespace table {

class ReplayHost {
public:
    virtual ~ReplayHost() = default;
    // +0.5 slows the steps down, -0.5 speeds them up.
    virtual void UpdateReplayDataSceneSpeed(float change) = 0;
    virtual void PauseReplayDataScene() = 0;
    virtual void CloseReplayDataScene() = 0;
};

// The replay player holding `node`, or null when its parent is none.
ReplayHost* replayHostOf(const engine::Node* node);

struct ReplayBarLook {
    std::string folder = "ddz/replay/";          // the bar and its four buttons
    std::string promptFolder = "zzmj/replay/";   // the close prompt
    float belowMiddle = 105;                     // the bar's centre under the screen's middle
};

class ReplayBar {
public:
    static constexpr int kSlowerTag = 1;
    static constexpr int kPauseTag = 2;
    static constexpr int kFasterTag = 3;
    static constexpr int kExitTag = 4;
    static constexpr int kPromptTag = 5;
    static constexpr int kPromptCloseTag = 6;
    static constexpr int kPromptOkTag = 7;
    static constexpr int kPromptCancelTag = 8;

    // The bar centred at (W/2, H/2 - look.belowMiddle) on `root`; `table` is the scene whose parent is the
    // replay player. The exit button shows the close prompt.
    static engine::Node* add(engine::ui::Layout* root, engine::Node* table, const ReplayBarLook& look);
    // Shows the close prompt on `root`, building it the first time; OK closes the replay at the
    // next frame.
    static engine::Node* showClosePrompt(engine::ui::Layout* root, engine::Node* table, const ReplayBarLook& look);
};

} // namespace table
