#pragma once
// The program's standard way to tell the player something: a two-second toast over the running
// scene. At most one overlay (prompt or tip) is on screen: both use the node tag 77777.

#include "engine/scene/Scene.h"

#include <string>

namespace engine::ui {
class Widget;
}

class PromptLayer : public engine::LayerColor {
public:
    static constexpr int kOverlayTag = 77777;
    static constexpr int kOverlayZOrder = 10;
    static constexpr float kShowSeconds = 2.0f;

    // Shows the UTF-8 text as a toast over the running scene (nothing happens when none runs).
    static void createObject(const std::string& text);
    // Removes the current prompt from its parent, if it still has one, and forgets it.
    static void hideModal();
    // The prompt on screen, or null.
    static PromptLayer* getCurrent() { return s_current; }

    static PromptLayer* create();
    bool init() override;
    ~PromptLayer() override;

    // Font size 30, the text, and the background strip stretched to the text plus 80 points.
    void refresh(const std::string& text);
    void onSchedule(float dt);

    void onEnter() override;
    void onExit() override;

    const std::string& getText() const { return m_text; }

protected:
    PromptLayer() = default;

private:
    static inline PromptLayer* s_current = nullptr;

    std::string m_text;
    engine::ui::Widget* m_root = nullptr;  // a child of this layer, owned by the tree
};

// The steps every overlay (prompt, tip) takes to be the one on screen.
namespace overlay {

// Removes the overlay on the running scene and returns that scene; null when none runs.
engine::Scene* clearRunningScene();

// Forgets the current overlay, then puts a new Layer on the running scene under the overlay tag
// and makes it current. Null (and nothing current) when no scene runs or the layer fails.
template <typename Layer>
Layer* show(Layer*& current, int zOrder)
{
    current = nullptr;
    engine::Scene* scene = clearRunningScene();
    if (scene == nullptr)
        return nullptr;
    Layer* layer = Layer::create();
    if (layer == nullptr)
        return nullptr;
    current = layer;
    layer->setTag(PromptLayer::kOverlayTag);
    scene->addChild(layer, zOrder);
    return layer;
}

// Forgets the current overlay and takes it off screen if it is still there.
template <typename Layer>
void hide(Layer*& current)
{
    Layer* layer = current;
    current = nullptr;
    if (layer != nullptr && layer->getParent() != nullptr)
        layer->removeFromParent();
}

} // namespace overlay
