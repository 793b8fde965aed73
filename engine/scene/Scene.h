#pragma once

#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"

namespace engine {

// The root of what is on screen: the size of the design area, positioned by its corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

// A full-screen node positioned by its corner; screens derive from it.
//
// A layer can bind a one-by-one touch listener and a keyboard listener (scene-graph priority) to
// its own virtual handlers. Like every listener of a node, they go when the layer is cleaned up.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchListener != nullptr; }
    // Takes effect for the listener now bound or bound later.
    void setSwallowsTouches(bool swallow);
    bool isSwallowsTouches() const { return m_swallowsTouches; }
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return m_keyboardListener != nullptr; }
    virtual void onKeyPressed(KeyCode key, Event* event);
    virtual void onKeyReleased(KeyCode key, Event* event);

protected:
    Layer() = default;

private:
    EventListenerTouchOneByOne* m_touchListener = nullptr; // retained
    EventListenerKeyboard* m_keyboardListener = nullptr;   // retained
    bool m_swallowsTouches = true;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    // The fill colour with its own alpha; getOpacity() is the same alpha.
    Color4B getFillColor() const { return Color4B(getColor(), getOpacity()); }

protected:
    LayerColor() = default;
};

} // namespace engine
