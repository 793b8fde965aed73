#pragma once
// What a table shows at a seat when someone chats: a speech bubble with a phrase or typed text
// that goes after a while, and an expression played from a strip of square frames.

#include "engine/base/Geometry.h"

#include <optional>
#include <string>

namespace engine {
class Node;
class Sprite;
namespace ui {
class ImageView;
}
} // namespace engine

namespace table {

// The eighteen expressions the tables share: frames in each strip, and how often it plays.
inline constexpr int kExpressionCount = 18;
inline constexpr int kExpressionFrames[kExpressionCount] = {2, 4, 9, 3, 4, 7, 8, 8, 6, 6, 5, 4, 4, 2, 2, 7, 4, 7};
inline constexpr int kExpressionRepeats[kExpressionCount] = {3, 2, 1, 3, 2, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 1, 2, 1};

struct BubbleLook {
    std::string image;             // a stretchable bubble
    engine::Vec2 anchor;
    engine::Vec2 at;
    engine::Size size{260, 70};
    std::string font = "Arial";
    float fontSize = 24;
    engine::Size textBox{240, 75};
    float seconds = 3;
    int z = 10;
};

// The bubble goes on `parent` at look.z and removes itself after look.seconds.
engine::ui::ImageView* showChatBubble(engine::Node* parent, const BubbleLook& look, const std::string& text);

// Plays `frames` square frames of the strip, `repeats` times, `delay` seconds each, at the point
// on `parent` (at z), and removes itself when done.
engine::Sprite* playExpression(engine::Node* parent, const std::string& strip, float frameSize, int frames, int repeats,
                               float delay, const engine::Vec2& at, int z = 10);

// ---- the three seats of a poker table, by view position: 1 own (bottom), 2 right, 0 left ----

// A phrase's bubble at the position, from the chat folder's own, next and previous seat bubble
// pictures (self_chat_pro, next_chat_pro, pre_chat_pro); false for any other position.
bool threeSeatBubble(int pos, const std::string& chatFolder, BubbleLook& look);
// Where an expression plays at the position; none for any other position.
std::optional<engine::Vec2> threeSeatExpressionAt(int pos);

// The eighteen expressions of the poker tables: frames of the strip and times it is played.
struct ExpressionSteps {
    int frames;
    int repeats;
};
std::optional<ExpressionSteps> pokerExpression(int index);

} // namespace table
