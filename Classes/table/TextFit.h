#pragma once
// Small layout steps that dialogs and panels share: texts that must stay inside their box, and the
// title picture at the top of a dialog card.

#include <string>

namespace engine {
class Node;
class Sprite;
namespace ui {
class Text;
}
} // namespace engine

namespace table {

// Shows the text in the label, cut to "first characters..." when it is wider than maxWidth in the
// label's own font.
void setTextWithin(engine::ui::Text* label, const std::string& text, float maxWidth);

// The title picture centred at the top of a dialog card, inside its border; null when missing.
engine::Sprite* addCardTitle(engine::Node* card, const char* file);

} // namespace table
