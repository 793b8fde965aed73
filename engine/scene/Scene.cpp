/*
 * Builds the window-sized nodes that screens are made of and connects a layer to touch and
 * keyboard input. Objects are made in two steps: `new` with a plain constructor, then a virtual
 * init whose result finishCreate turns into an autoreleased pointer or null. A layer's listener
 * pointer doubles as its enabled flag. It is created on first enable, forwards events to the
 * layer's virtual handlers, and is released on disable or destruction. The colour layer reuses the
 * layer's setup and then replaces its size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"

namespace engine {

namespace {
// Hands the reference from `new` to the autorelease pool, so a caller that keeps the node must
// retain it or give it to an owner. When init failed nobody else is expected to hold the node, so
// it is deleted directly and the caller gets null.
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

Layer::~Layer()
{
    // The dispatcher drops its own references when the node goes (Node's destructor).
    if (m_touchListener != nullptr) {
        m_touchListener->release();
    }
    if (m_keyboardListener != nullptr) {
        m_keyboardListener->release();
    }
}

void Layer::setTouchEnabled(bool enabled)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (m_touchListener != nullptr) {
            // The listener leaves the dispatcher while the layer's reference still keeps it alive.
            // Setting the pointer to null afterwards makes isTouchEnabled() false and stops the
            // destructor from releasing it a second time.
            dispatcher->removeEventListener(m_touchListener);
            m_touchListener->release();
            m_touchListener = nullptr;
        }
        return;
    }
    // Enabling twice makes no second listener. One that lost its registration is added again as it
    // is, with its callbacks and swallow setting.
    if (m_touchListener != nullptr) {
        if (!m_touchListener->isRegistered()) { // dropped by a clean-up
            dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
        }
        return;
    }
    m_touchListener = EventListenerTouchOneByOne::create();
    // The member pointer outlives this call, so the layer takes its own reference. The disable
    // branch above or the destructor gives it back.
    m_touchListener->retain();
    m_touchListener->setSwallowTouches(m_swallowsTouches);
    // The lambdas call the virtual handlers, so a subclass receives touches by overriding them.
    // They hold a bare `this` that does not keep the layer alive.
    m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_touchListener, this);
}

void Layer::setSwallowsTouches(bool swallow)
{
    m_swallowsTouches = swallow;
    // Without a listener the flag is just stored; setTouchEnabled(true) passes it on when it
    // creates one.
    if (m_touchListener != nullptr) {
        m_touchListener->setSwallowTouches(swallow);
    }
}

bool Layer::onTouchBegan(Touch*, Event*)
{
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) {}

void Layer::onTouchEnded(Touch*, Event*) {}

void Layer::onTouchCancelled(Touch*, Event*) {}

void Layer::setKeyboardEnabled(bool enabled)
{
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (m_keyboardListener != nullptr) {
            dispatcher->removeEventListener(m_keyboardListener);
            m_keyboardListener->release();
            m_keyboardListener = nullptr;
        }
        return;
    }
    // Same rule as for touches: an existing listener is kept and at most registered again.
    if (m_keyboardListener != nullptr) {
        if (!m_keyboardListener->isRegistered()) {
            dispatcher->addEventListenerWithSceneGraphPriority(m_keyboardListener, this);
        }
        return;
    }
    m_keyboardListener = EventListenerKeyboard::create();
    m_keyboardListener->retain();
    m_keyboardListener->onKeyPressed = [this](KeyCode key, Event* e) { onKeyPressed(key, e); };
    m_keyboardListener->onKeyReleased = [this](KeyCode key, Event* e) { onKeyReleased(key, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_keyboardListener, this);
}

void Layer::onKeyPressed(KeyCode, Event*) {}

void Layer::onKeyReleased(KeyCode, Event*) {}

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
    // A plain create() gives a fully transparent black layer of window size.
    return initWithColor(Color4B(0, 0, 0, 0), win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color)
{
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // The qualified call matters: a plain init() would reach LayerColor::init(), which calls
    // initWithColor and so would recurse without end. It also has to come first, because it sets
    // the window size that setContentSize below replaces.
    Layer::init();
    // Colour and alpha are stored apart: (255, 0, 0, 128) becomes colour (255, 0, 0) and opacity
    // 128, which getFillColor() joins again.
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

} // namespace engine
