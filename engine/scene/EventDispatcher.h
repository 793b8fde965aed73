#pragma once
// Touch and key input. The host and the tests call the dispatch entry points with points in world
// (design-resolution) coordinates; listeners attached to nodes are asked front-most first, that is
// in the reverse of drawing order.
//
// Touches: one-by-one listeners. A listener claims a touch by returning true from onTouchBegan;
// only claimants see that touch's moved, ended and cancelled. A claiming listener that swallows
// keeps the touch from the listeners behind it. A touch begins only on listeners whose node is
// running and visible with all its ancestors.
// Keys: every keyboard listener whose node is running gets the key, front-most first, until one
// stops the event.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace engine {

class Node;

class Touch : public Ref {
public:
    Touch() = default;
    int getId() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previous; }
    Vec2 getStartLocation() const { return m_start; }
    Vec2 getDelta() const { return m_location - m_previous; }
    // Screen coordinates are the same as world coordinates on the host.
    Vec2 getLocationInView() const { return m_location; }

    void setTouchInfo(int id, const Vec2& location);

private:
    int m_id = 0;
    Vec2 m_location;
    Vec2 m_previous;
    Vec2 m_start;
    bool m_started = false;
};

class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : m_type(type) {}
    Type getType() const { return m_type; }
    // Listeners after the current one do not get this event.
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* node) { m_currentTarget = node; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

// Key codes as the device reports them.
enum class KeyCode : int {
    KEY_NONE = 0,
    KEY_BACK = 6,
    KEY_BACKSPACE = 7,
    KEY_TAB = 8,
    KEY_ENTER = 35,
    KEY_MENU = 15,
    KEY_SPACE = 59,
};

struct EventKeyboard {
    using KeyCode = engine::KeyCode;
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard };
    Type getType() const { return m_type; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // The node this listener is attached to (scene-graph priority), or null.
    Node* getAssociatedNode() const { return m_node; }
    int getFixedPriority() const { return m_fixedPriority; }
    bool isRegistered() const { return m_registered; }

protected:
    explicit EventListener(Type type) : m_type(type) {}

private:
    friend class EventDispatcher;
    Type m_type;
    bool m_enabled = true;
    bool m_registered = false;
    Node* m_node = nullptr;
    int m_fixedPriority = 0;
    uint64_t m_order = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { m_swallow = swallow; }
    bool isSwallowTouches() const { return m_swallow; }
    bool hasClaimed(int touchId) const { return m_claimed.count(touchId) != 0; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool m_swallow = false;
    std::set<int> m_claimed;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The listener is retained until removed; it is removed when the node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Lower values first; negative ones before all scene-graph listeners, the rest after them.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    size_t getListenerCount() const { return m_listeners.size(); }
    std::vector<EventListener*> getListenersForTarget(const Node* node) const;

    // Entry points. Began returns whether some listener claimed the touch.
    bool dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);
    // Pressed then released, as a device key tap.
    void dispatchKey(KeyCode key);

private:
    enum class Phase { Moved, Ended, Cancelled };
    void dispatchTouchPhase(int id, const Vec2& location, Phase phase);
    void dispatchKeyboard(KeyCode key, bool pressed);
    // Both add functions: a listener is registered once, retained, and ordered by arrival.
    void addListener(EventListener* listener, Node* node, int fixedPriority);
    // Listeners of the type in dispatch order, retained; `requireVisible` for touch begins.
    std::vector<EventListener*> orderedListeners(EventListener::Type type, bool requireVisible) const;
    static void releaseAll(std::vector<EventListener*>& listeners);
    bool isEligible(const EventListener* listener, bool requireVisible) const;

    std::vector<EventListener*> m_listeners;
    std::map<int, Touch*> m_touches;
    uint64_t m_nextOrder = 1;
};

} // namespace engine
