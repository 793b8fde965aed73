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

struct BubbleLook {
    std::string image;             // a stretchable bubble
    engine::Vec2 anchor;
    engine::Vec2 at;
    engine::Size size{260, 70};
    std::string font = "Arial";
    float fontSize = 24;
    engine::Size textBox{240, 75};
    float seconds = 3;
};

// The bubble goes on `parent` at z 10 and removes itself after look.seconds.
engine::ui::ImageView* showChatBubble(engine::Node* parent, const BubbleLook& look, const std::string& text);

// Plays `frames` square frames of the strip, `repeats` times, `delay` seconds each, at the point
// on `parent` (z 10), and removes itself when done.
engine::Sprite* playExpression(engine::Node* parent, const std::string& strip, float frameSize, int frames, int repeats,
                               float delay, const engine::Vec2& at);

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
