#pragma once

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
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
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
