#pragma once
// The frame every table dialog is built around: a full-screen layout (tag 0) that swallows
// touches, a panel (tag 1) centred on the visible area and the panel's background (tag 2).
// Widgets inside are found by their integer tags; buttons act on touch end. A game's dialog
// derives from it (or from one of the shared dialogs built on it) and passes its own art.

#include "engine/base/Geometry.h"
#include "engine/ui/Layout.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
namespace ui {
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace table {

class TableDialog : public engine::ui::Layout {
public:
    static constexpr int kFullTag = 0;
    static constexpr int kPanelTag = 1;
    static constexpr int kBackgroundTag = 2;

    engine::ui::Layout* getFull() const { return m_pFull; }
    engine::ui::Layout* getPanel() const { return m_pPanel; }
    engine::Node* getBackground() const { return m_pBackground; }
    // The panel's size (the background's, unless a size was given).
    engine::Size panelSize() const;

protected:
    TableDialog() = default;

    // Builds the frame anew: the background image sizes the panel unless `panelSize` is given
    // (then the background sits at the panel's lower left). `logTag` names the dialog's log lines.
    void buildFrame(const std::string& logTag, const std::string& background, engine::Size panelSize = {},
                    float backgroundScale = 1.0f);
    // A touch outside the panel (default: only logged).
    virtual void onTouchOutside() {}
    const std::string& logTag() const { return m_logTag; }

    // Removes the dialog from its parent 0.1 s later (a button's touch must finish first).
    void removeSoon();

private:
    engine::ui::Layout* m_pFull = nullptr;
    engine::ui::Layout* m_pPanel = nullptr;
    engine::Node* m_pBackground = nullptr;
    std::string m_logTag;
};

// A button that runs `onEnd` on touch end; added to `parent` with the tag at (x, y).
engine::ui::Button* addDialogButton(engine::Node* parent, const std::string& normal, const std::string& pressed,
                                    const engine::Vec2& at, int tag, std::function<void()> onEnd, int z = 0);
// A label in the font, size and colour, anchored and placed.
engine::ui::Text* addDialogText(engine::Node* parent, const std::string& text, float size, const engine::Vec2& at,
                                const engine::Vec2& anchor = {0.5f, 0.5f}, int tag = -1,
                                const engine::Color4B& colour = {255, 255, 255, 255},
                                const std::string& font = "微软雅黑");
// An image sprite anchored and placed.
engine::Sprite* addDialogImage(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                               const engine::Vec2& anchor = {0.5f, 0.5f}, int z = 0, int tag = -1);

} // namespace table
