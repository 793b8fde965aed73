#pragma once
// Base of every UI widget: touch handling through the engine's touch dispatch, the enabled and
// bright states, touch and click callbacks, hit testing that respects clipping containers, and a
// deep clone for list templates.
//
// Touch events: began when a touch starts inside an enabled, touch-enabled, visible widget (the
// widget then swallows it unless told otherwise); moved while it moves (the widget stays pressed
// only while the touch is inside); ended when it is released inside, cancelled when it is
// released outside or taken over by a scrolling container. A click is an ended touch.

#include "engine/platform/Canvas.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

// Declares `static T* create()` for a widget type with a default constructor and init().
#define ENGINE_UI_CREATE_FUNC(T)                                                                             \
    static T* create()                                                                                       \
    {                                                                                                        \
        T* node = new T();                                                                                   \
        if (!node->init()) {                                                                                 \
            node->release();                                                                                 \
            return nullptr;                                                                                  \
        }                                                                                                    \
        node->autorelease();                                                                                 \
        return node;                                                                                         \
    }

namespace engine::ui {

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

// Where a texture name is looked up: a file, or a frame of the sprite-frame cache.
enum class TextureResType { LOCAL, PLIST };

class Widget : public Node, public Drawable {
public:
    using TouchEventType = ui::TouchEventType;
    using TextureResType = ui::TextureResType;
    using ccWidgetTouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ccWidgetClickCallback = std::function<void(Ref* sender)>;

    ENGINE_UI_CREATE_FUNC(Widget)
    ~Widget() override;
    bool init() override;

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    // A disabled widget takes no touches; buttons show their disabled image.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    virtual void setBright(bool bright);
    bool isBright() const { return m_bright; }
    // Pressed look while a touch is down inside.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return m_highlighted; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return m_swallowTouches; }
    // Whether touches are shown to the enclosing scroll container (so dragging a list item
    // scrolls the list). On by default.
    void setPropagateTouchEvents(bool propagate) { m_propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return m_propagateTouchEvents; }

    void addTouchEventListener(ccWidgetTouchCallback callback) { m_touchCallback = std::move(callback); }
    void addClickEventListener(ccWidgetClickCallback callback) { m_clickCallback = std::move(callback); }

    void setActionTag(int tag) { m_actionTag = tag; }
    int getActionTag() const { return m_actionTag; }

    // When true (the default for image widgets), loading an image sets the content size to it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return m_ignoreSize; }
    void setSize(const Size& size) { setContentSize(size); }
    const Size& getSize() const { return getContentSize(); }

    // The widget's rectangle holds the world point (and so do all clipping ancestors).
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;

    Vec2 getTouchBeganPosition() const { return m_touchBeganPosition; }
    Vec2 getTouchMovePosition() const { return m_touchMovePosition; }
    Vec2 getTouchEndPosition() const { return m_touchEndPosition; }

    // A deep copy: the same class, properties, callbacks and every widget child.
    Widget* clone() const;

    // The handlers the touch listener calls; subclasses may override them.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A descendant's touch, shown to its containers. The base passes it further up.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    void drawInto(Canvas& canvas) const override;

    void onEnter() override;
    void cleanup() override;

    // The nearest ancestor that is a widget.
    Widget* getWidgetParent() const;

    // Which class this is, as layout files name it ("Button", "ListView", ...).
    virtual std::string getDescription() const { return "Widget"; }

protected:
    Widget() = default;

    virtual Widget* createCloneInstance() const;
    virtual void copySpecialProperties(const Widget* model);
    virtual void copyClonedWidgetChildren(const Widget* model);
    void copyProperties(const Widget* model);

    // State look changes.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void updateLook();

    // The callbacks. releaseUpEvent also clicks. They may remove this widget.
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    bool m_ignoreSize = false;
    bool m_hitted = false;

private:
    void registerTouchListener();

    bool m_touchEnabled = false;
    bool m_enabled = true;
    bool m_bright = true;
    bool m_highlighted = false;
    bool m_swallowTouches = true;
    bool m_propagateTouchEvents = true;
    int m_actionTag = 0;
    Vec2 m_touchBeganPosition;
    Vec2 m_touchMovePosition;
    Vec2 m_touchEndPosition;
    ccWidgetTouchCallback m_touchCallback;
    ccWidgetClickCallback m_clickCallback;
    EventListenerTouchOneByOne* m_touchListener = nullptr;   // retained while set
};

// Searches the subtree below (and including) root, depth-first in child order; first match wins.
Widget* seekWidgetByTag(Widget* root, int tag);
Widget* seekWidgetByName(Widget* root, const std::string& name);

struct Helper {
    static Widget* seekWidgetByTag(Widget* root, int tag) { return ui::seekWidgetByTag(root, tag); }
    static Widget* seekWidgetByName(Widget* root, const std::string& name) { return ui::seekWidgetByName(root, name); }
};

} // namespace engine::ui
