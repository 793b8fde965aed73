/*
 * Delivers touches and keys to registered listeners, front-most node first. Each dispatch takes a
 * sorted, retained snapshot from orderedListeners, checks every listener again just before calling
 * it, and hands the snapshot to releaseAll, so callbacks may add or remove listeners freely. A
 * touch is tied together by its id: the listeners that accept its beginning record the id as
 * claimed, and the later phases go only to them. Ending or cancelling a touch wipes the claims and
 * drops the stored Touch.
 */
#include "engine/scene/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// Drawing order of every node of the tree: children with negative z, the node, the other children.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, size_t>& order)
{
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by local z, since the loop stops at the first one that
    // is not negative.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children[i], order);
    }
    // The map's size serves as the next number. A node with leaf children at z -1, 0 and 2 gives
    // them 0, 2 and 3 and takes 1 itself.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) {
        numberInDrawingOrder(children[i], order);
    }
}

} // namespace

void Touch::setTouchInfo(int id, const Vec2& location)
{
    m_id = id;
    // The first call has no earlier position, so start and previous both become the location.
    // After (10,10) and then (15,10), start and previous are (10,10).
    if (!m_started) {
        m_started = true;
        m_start = location;
        m_previous = location;
    } else {
        m_previous = m_location;
    }
    m_location = location;
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    auto* listener = new EventListenerTouchOneByOne();
    // The caller owns no reference. The listener must be added or retained before the pool is next
    // drained, which the director does at the end of every frame.
    listener->autorelease();
    return listener;
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
    for (auto& [id, touch] : m_touches) {
        // Gives back the reference from new in dispatchTouchBegan, which the map owns.
        touch->release();
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (listener != nullptr && node != nullptr) {
        // The 0 is a filler: fixed priority is not looked at for a listener that has a node.
        addListener(listener, node, 0);
    }
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority)
{
    if (listener != nullptr) {
        addListener(listener, nullptr, priority);
    }
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority)
{
    if (listener->m_registered) {
        log::write(log::Priority::Error, "engine", "[Error] an event listener can be added only once");
        return;
    }
    listener->retain();
    listener->m_registered = true;
    listener->m_node = node;
    listener->m_fixedPriority = fixedPriority;
    // Records the order of adding, which breaks ties when two listeners sort equal.
    listener->m_order = m_nextOrder++;
    m_listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    // Only the pointer is compared, so null or a listener that was never added is ignored.
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (it == m_listeners.end()) {
        return;
    }
    m_listeners.erase(it);
    // Cleared before the release, because a dispatch under way may still hold this listener in its
    // snapshot and isEligible then skips it.
    listener->m_registered = false;
    listener->m_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive)
{
    if (node == nullptr) {
        return;
    }
    // Releasing may destroy a listener and run its cleanup code, so that waits until erase_if has
    // finished with m_listeners.
    std::vector<EventListener*> removed;
    std::erase_if(m_listeners, [&](EventListener* l) {
        if (l->m_node != node) {
            return false;
        }
        removed.push_back(l);
        return true;
    });
    for (EventListener* l : removed) {
        l->m_registered = false;
        l->m_node = nullptr;
        l->release();
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> all;
    all.swap(m_listeners);
    for (EventListener* l : all) {
        l->m_registered = false;
        l->m_node = nullptr;
        l->release();
    }
}

std::vector<EventListener*> EventDispatcher::getListenersForTarget(const Node* node) const
{
    std::vector<EventListener*> result;
    for (EventListener* l : m_listeners) {
        // A null node matches the fixed-priority listeners. The returned pointers are not
        // retained.
        if (l->m_node == node) {
            result.push_back(l);
        }
    }
    return result;
}

bool EventDispatcher::isEligible(const EventListener* listener, bool requireVisible) const
{
    if (!listener->m_registered || !listener->m_enabled) {
        return false;
    }
    const Node* node = listener->m_node;
    if (node == nullptr) {
        return true; // fixed priority
    }
    if (!node->isRunning()) {
        return false;
    }
    return !requireVisible || node->isVisibleInTree();
}

std::vector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type, bool requireVisible) const
{
    std::unordered_map<const Node*, size_t> drawOrder;
    // Without a running scene the map stays empty, so only fixed-priority listeners can be chosen.
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        numberInDrawingOrder(scene, drawOrder);
    }

    struct Candidate {
        EventListener* listener;
        int group;        // 0: fixed priority < 0, 1: scene graph, 2: fixed priority >= 0
        long long key;    // within the group, smaller first
    };
    std::vector<Candidate> candidates;
    for (EventListener* l : m_listeners) {
        if (l->m_type != type || !isEligible(l, requireVisible)) {
            continue;
        }
        if (l->m_node != nullptr) {
            const auto it = drawOrder.find(l->m_node);
            if (it == drawOrder.end()) {
                continue; // running, but not under the running scene
            }
            // Front-most (drawn last) first.
            candidates.push_back({l, 1, -static_cast<long long>(it->second)});
        } else {
            // Priority 0 counts as positive here: -5 runs before all scene listeners, 0 and 3
            // after them, in that order.
            candidates.push_back({l, l->m_fixedPriority < 0 ? 0 : 2, l->m_fixedPriority});
        }
    }
    // Node keys are negated drawing numbers, so a node drawn as number 7 has key -7 and comes
    // before number 2 with key -2. Listeners on the same node run in the order they were added.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.key != b.key) {
            return a.key < b.key;
        }
        return a.listener->m_order < b.listener->m_order;
    });
    std::vector<EventListener*> result;
    result.reserve(candidates.size());
    for (const Candidate& c : candidates) {
        // Keeps each listener alive even if a callback removes it. The caller must give the list
        // to releaseAll.
        c.listener->retain();
        result.push_back(c.listener);
    }
    return result;
}

void EventDispatcher::releaseAll(std::vector<EventListener*>& listeners)
{
    for (EventListener* l : listeners) {
        l->release();
    }
    listeners.clear();
}

bool EventDispatcher::dispatchTouchBegan(int id, const Vec2& location)
{
    // A second begin with a live id starts over: the old touch is forgotten by its claimants.
    if (const auto it = m_touches.find(id); it != m_touches.end()) {
        for (EventListener* l : m_listeners) {
            if (l->m_type == EventListener::Type::TouchOneByOne) {
                static_cast<EventListenerTouchOneByOne*>(l)->m_claimed.erase(id);
            }
        }
        it->second->release();
        m_touches.erase(it);
    }
    auto* touch = new Touch();
    touch->setTouchInfo(id, location);
    m_touches[id] = touch;
    // The map's reference goes away if a callback ends this touch or begins the same id again, so
    // the loop holds its own.
    RefPtr<Touch> keepTouch(touch);

    bool claimed = false;
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::TouchOneByOne, true);
    Event event(Event::Type::Touch);
    for (EventListener* l : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        // Earlier callbacks may have removed, disabled or hidden this one.
        if (!isEligible(listener, true) || !listener->onTouchBegan) {
            continue;
        }
        // The callback may remove the node from the tree, so it is kept alive until the call is
        // over.
        RefPtr<Node> keepNode(listener->m_node);
        event.setCurrentTarget(listener->m_node);
        const auto began = listener->onTouchBegan; // the callback may replace itself
        if (began(touch, &event)) {
            claimed = true;
            listener->m_claimed.insert(id);
            // Swallowing counts only together with a claim: a swallowing listener that returns
            // false lets the touch pass on to the next one.
            if (listener->m_swallow) {
                break;
            }
        }
        // Stopping the event ends the round even if nobody claimed the touch.
        if (event.isStopped()) {
            break;
        }
    }
    releaseAll(listeners);
    return claimed;
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location)
{
    dispatchTouchPhase(id, location, Phase::Moved);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location)
{
    dispatchTouchPhase(id, location, Phase::Ended);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location)
{
    dispatchTouchPhase(id, location, Phase::Cancelled);
}

void EventDispatcher::dispatchTouchPhase(int id, const Vec2& location, Phase phase)
{
    const auto found = m_touches.find(id);
    if (found == m_touches.end()) {
        return; // never began (or already ended)
    }
    RefPtr<Touch> touch(found->second);
    touch->setTouchInfo(id, location);

    // Visibility is not required here, so a claimant whose node was hidden during the touch still
    // hears how it goes on and ends.
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::TouchOneByOne, false);
    Event event(Event::Type::Touch);
    for (EventListener* l : listeners) {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
        if (!listener->hasClaimed(id)) {
            continue;
        }
        // The claim goes before the eligibility check, so a listener that is disabled at the end
        // loses it without being called. During a move it stays, and a listener enabled again in
        // time gets the later phases.
        if (phase != Phase::Moved) {
            listener->m_claimed.erase(id);
        }
        if (!isEligible(listener, false)) {
            continue;
        }
        RefPtr<Node> keepNode(listener->m_node);
        event.setCurrentTarget(listener->m_node);
        std::function<void(Touch*, Event*)> callback = phase == Phase::Moved   ? listener->onTouchMoved
                                                       : phase == Phase::Ended ? listener->onTouchEnded
                                                                               : listener->onTouchCancelled;
        if (callback) {
            callback(touch.get(), &event);
        }
        // A swallowing claimant ends the round even if it has no callback for this phase.
        if (listener->m_swallow || event.isStopped()) {
            break;
        }
    }
    releaseAll(listeners);

    if (phase != Phase::Moved) {
        // Claimants that could not be told (removed meanwhile) forget the touch too.
        for (EventListener* l : m_listeners) {
            if (l->m_type == EventListener::Type::TouchOneByOne) {
                static_cast<EventListenerTouchOneByOne*>(l)->m_claimed.erase(id);
            }
        }
        const auto it = m_touches.find(id);
        // A callback may have begun a new touch under the same id. The pointer check leaves that
        // newer entry in the map.
        if (it != m_touches.end() && it->second == touch.get()) {
            it->second->release();
            m_touches.erase(it);
        }
    }
}

void EventDispatcher::dispatchKeyPressed(KeyCode key)
{
    dispatchKeyboard(key, true);
}

void EventDispatcher::dispatchKeyReleased(KeyCode key)
{
    dispatchKeyboard(key, false);
}

void EventDispatcher::dispatchKey(KeyCode key)
{
    // Each half collects its listeners afresh with its own event, so stopping the press does not
    // hold back the release, and a listener added during the press can receive the release.
    dispatchKeyboard(key, true);
    dispatchKeyboard(key, false);
}

void EventDispatcher::dispatchKeyboard(KeyCode key, bool pressed)
{
    std::vector<EventListener*> listeners = orderedListeners(EventListener::Type::Keyboard, false);
    Event event(Event::Type::Keyboard);
    for (EventListener* l : listeners) {
        auto* listener = static_cast<EventListenerKeyboard*>(l);
        if (!isEligible(listener, false)) {
            continue;
        }
        RefPtr<Node> keepNode(listener->m_node);
        event.setCurrentTarget(listener->m_node);
        // Copied, so the callback can replace or clear itself while it runs. Keys have no claims:
        // each eligible listener is offered the key until one stops the event.
        const auto callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) {
            callback(key, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
    releaseAll(listeners);
}

} // namespace engine
