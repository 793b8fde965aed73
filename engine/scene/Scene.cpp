#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

namespace {
template <class T>
T* finishCreate(T* node, bool ok)
{
    if (ok) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
} // namespace

Scene* Scene::create()
{
    auto* scene = new Scene();
    return finishCreate(scene, scene->init());
}

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create()
{
    auto* layer = new Layer();
    return finishCreate(layer, layer->init());
}

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create()
{
    auto* layer = new LayerColor();
    return finishCreate(layer, layer->init());
}

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color));
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new LayerColor();
    return finishCreate(layer, layer->initWithColor(color, width, height));
}

bool LayerColor::init()
{
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    Layer::init();
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

} // namespace engine
