/*
 * Turns touches from the engine's dispatcher into pressed state, container notices and user
 * callbacks, and makes deep copies of widgets. A touch is accepted in onTouchBegan; each later
 * handler updates m_highlighted, tells the enclosing widgets and then runs the widget's own
 * callback. The highlight flag doubles as the record of a press that is still valid, so a
 * container can call off a click by clearing it. Changes to the enabled, bright and highlighted
 * flags meet in updateLook, which picks one look for the three.
 */
#include "engine/ui/Widget.h"

#include "engine/platform/Canvas.h"
#include "engine/scene/Director.h"

namespace engine::ui {

namespace {

EventDispatcher* touchDispatcher()
{
    return Director::getInstance()->getEventDispatcher();
}

} // namespace

Widget::~Widget()
{
    // Gives back the reference taken in registerTouchListener; the pointer is null when touch was
    // never enabled or was switched off again.
    if (m_touchListener != nullptr) {
        m_touchListener->release();
    }
}

bool Widget::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Widget::setTouchEnabled(bool enabled)
{
    if (enabled == m_touchEnabled) {
        return;
    }
    m_touchEnabled = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (m_touchListener != nullptr) {
        // The dispatcher lets go first, while our own reference still keeps the listener alive.
        // Clearing the pointer makes a later enable build a new listener.
        touchDispatcher()->removeEventListener(m_touchListener);
        m_touchListener->release();
        m_touchListener = nullptr;
    }
}

void Widget::registerTouchListener()
{
    // The listener is built once and kept, so a return to the tree reuses the same object with its
    // handlers.
    if (m_touchListener == nullptr) {
        m_touchListener = EventListenerTouchOneByOne::create();
        // create() hands back an autoreleased object, so without this reference a listener not yet
        // registered would be gone after the current frame.
        m_touchListener->retain();
        m_touchListener->setSwallowTouches(m_swallowTouches);
        // The handlers are virtual, so a subclass override is reached through these lambdas too.
        m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    }
    // Both setTouchEnabled and onEnter come here; the check keeps one listener from being added
    // twice.
    if (!m_touchListener->isRegistered()) {
        touchDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    }
}

void Widget::onEnter()
{
    Node::onEnter();
    // A clean-up (removal for good, or a reuse after removeFromParent(true)) drops the listener
    // from the dispatch; coming back into the tree brings it back.
    if (m_touchEnabled) {
        registerTouchListener();
    }
}

void Widget::cleanup()
{
    Node::cleanup();
    m_highlighted = false;
}

void Widget::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled) {
        // Cleared directly, not through setHighlighted, so that updateLook runs once for the whole
        // change.
        m_highlighted = false;
    }
    updateLook();
}

void Widget::setBright(bool bright)
{
    m_bright = bright;
    updateLook();
}

void Widget::setHighlighted(bool highlighted)
{
    // Moves within the widget repeat the same value many times; stopping here saves a look change
    // for each.
    if (highlighted == m_highlighted) {
        return;
    }
    m_highlighted = highlighted;
    updateLook();
}

void Widget::updateLook()
{
    markChanged();
    // Disabled or not bright outranks pressed: with m_enabled true, m_bright false and
    // m_highlighted true, the disabled look is shown.
    if (!m_enabled || !m_bright) {
        onPressStateChangedToDisabled();
    } else if (m_highlighted) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Widget::setSwallowTouches(bool swallow)
{
    m_swallowTouches = swallow;
    // A listener made later takes the stored flag in registerTouchListener; one that exists has to
    // be told now.
    if (m_touchListener != nullptr) {
        m_touchListener->setSwallowTouches(swallow);
    }
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    markChanged();
    // Only the flag is stored; the current content size stays as it is.
    m_ignoreSize = ignore;
}

bool Widget::hitTest(const Vec2& worldPoint) const
{
    // In node space the content starts at (0, 0) whatever the anchor, scale or rotation, so a
    // plain rectangle is enough.
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const
{
    // Goes through all ancestors, not just widgets, because clips nest: a point inside an inner
    // list but outside the outer one that clips it is rejected.
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        const auto* clip = dynamic_cast<const ClippingNode*>(n);
        if (clip != nullptr && clip->clipsChildren()) {
            const Vec2 p = n->convertToNodeSpace(worldPoint);
            const Size& s = n->getContentSize();
            if (!Rect(0, 0, s.width, s.height).containsPoint(p)) {
                return false;
            }
        }
    }
    return true;
}

Widget* Widget::getWidgetParent() const
{
    for (Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (auto* w = dynamic_cast<Widget*>(n)) {
            return w;
        }
    }
    return nullptr;
}

bool Widget::onTouchBegan(Touch* touch, Event* /*event*/)
{
    m_hitted = false;
    const Vec2 p = touch->getLocation();
    // The cheap flags are tested before the geometry. The clip test is needed because an item
    // scrolled out of view still has its full rectangle.
    if (isVisibleInTree() && m_enabled && m_touchEnabled && hitTest(p) && isClippingParentContainsPoint(p)) {
        m_hitted = true;
    }
    if (!m_hitted) {
        return false;
    }
    // The container and the callbacks below may remove this widget; the reference keeps it alive
    // until the handler returns.
    RefPtr<Widget> keep(this);
    m_touchBeganPosition = p;
    setHighlighted(true);
    // The container hears of the touch before the widget's own callback runs.
    propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    pushDownEvent();
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* /*event*/)
{
    RefPtr<Widget> keep(this);
    m_touchMovePosition = touch->getLocation();
    // Sliding out drops the highlight and sliding back in restores it, so a touch that returns
    // before it is lifted can still click.
    setHighlighted(m_hitted && hitTest(m_touchMovePosition));
    propagateTouchEvent(TouchEventType::MOVED, this, touch);
    moveEvent();
}

void Widget::onTouchEnded(Touch* touch, Event* /*event*/)
{
    RefPtr<Widget> keep(this);
    m_touchEndPosition = touch->getLocation();
    // The container sees the end first: a scroll that took the touch over un-highlights us.
    propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // A touch lifted outside does not press, even when no move was reported on the way out.
    const bool inside = m_highlighted && hitTest(m_touchEndPosition);
    // Must come after inside is worked out, since it clears the flag that was read there.
    setHighlighted(false);
    // Checked again here because the container's handler or an earlier callback may have disabled
    // the widget during the touch.
    if (inside && m_enabled) {
        releaseUpEvent();
    } else {
        cancelUpEvent();
    }
}

void Widget::onTouchCancelled(Touch* touch, Event* /*event*/)
{
    RefPtr<Widget> keep(this);
    setHighlighted(false);
    propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    cancelUpEvent();
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // Each widget on the way up applies its own flag, so one container with propagation off hides
    // the touch from everything above it.
    if (!m_propagateTouchEvents) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, sender, touch);
    }
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch)
{
    // Passes on the original sender, so a distant container still learns which widget was touched.
    propagateTouchEvent(type, sender, touch);
}

void Widget::pushDownEvent()
{
    if (m_touchCallback) {
        // Runs a copy, because a callback that sets a new listener would otherwise destroy the
        // function while it is running.
        auto callback = m_touchCallback;
        callback(this, TouchEventType::BEGAN);
    }
}

void Widget::moveEvent()
{
    if (m_touchCallback) {
        auto callback = m_touchCallback;
        callback(this, TouchEventType::MOVED);
    }
}

void Widget::releaseUpEvent()
{
    // Copies: a callback may replace the callbacks or remove the widget.
    auto touchCallback = m_touchCallback;
    // Taken before the touch callback runs, so the click goes to the listener that was set when
    // the touch ended, even if that callback replaces it.
    auto clickCallback = m_clickCallback;
    if (touchCallback) {
        touchCallback(this, TouchEventType::ENDED);
    }
    if (clickCallback) {
        clickCallback(this);
    }
}

void Widget::cancelUpEvent()
{
    if (m_touchCallback) {
        auto callback = m_touchCallback;
        callback(this, TouchEventType::CANCELED);
    }
}

void Widget::drawInto(Canvas& /*canvas*/) const {}

Widget* Widget::createCloneInstance() const
{
    return Widget::create();
}

void Widget::copySpecialProperties(const Widget* /*model*/) {}

void Widget::copyClonedWidgetChildren(const Widget* model)
{
    for (Node* child : model->getChildren()) {
        // Children that are not widgets are skipped; a subclass that needs such parts, like a
        // label, has to create them itself.
        if (const auto* w = dynamic_cast<const Widget*>(child)) {
            addChild(w->clone(), w->getLocalZOrder(), w->getTag());
        }
    }
}

void Widget::copyProperties(const Widget* model)
{
    setName(model->getName());
    setTag(model->getTag());
    setActionTag(model->getActionTag());
    // Assigned directly so that no override of ignoreContentAdaptWithSize runs on the half-filled
    // copy.
    m_ignoreSize = model->m_ignoreSize;
    setAnchorPoint(model->getAnchorPoint());
    setPosition(model->getPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setLocalZOrder(model->getLocalZOrder());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setSwallowTouches(model->m_swallowTouches);
    setPropagateTouchEvents(model->m_propagateTouchEvents);
    setTouchEnabled(model->m_touchEnabled);
    // These two skip their setters, as the images for a look may not be loaded yet; clone() calls
    // updateLook at the end.
    m_enabled = model->m_enabled;
    m_bright = model->m_bright;
    m_touchCallback = model->m_touchCallback;
    m_clickCallback = model->m_clickCallback;
}

Widget* Widget::clone() const
{
    // Virtual, so the copy has the model's own class and its copySpecialProperties can rely on the
    // model's type.
    Widget* w = createCloneInstance();
    w->copyProperties(this);
    w->copySpecialProperties(this);
    // The content size last: loading images in the special properties may have changed it.
    w->setContentSize(getContentSize());
    w->copyClonedWidgetChildren(this);
    w->updateLook();
    return w;
}

namespace {

template <typename Match>
Widget* seek(Node* node, const Match& match)
{
    // Covers a null root, for which both searches give null.
    if (node == nullptr) {
        return nullptr;
    }
    if (auto* w = dynamic_cast<Widget*>(node); w != nullptr && match(static_cast<const Widget&>(*w))) {
        return w;
    }
    // Reached for plain nodes too, so a widget below a non-widget node is still found.
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, match)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Widget* seekWidgetByTag(Widget* root, int tag)
{
    return seek(root, [tag](const Widget& w) { return w.getTag() == tag; });
}

Widget* seekWidgetByName(Widget* root, const std::string& name)
{
    return seek(root, [&name](const Widget& w) { return w.getName() == name; });
}

} // namespace engine::ui
