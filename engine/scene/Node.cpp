#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/scene/Action.h"
#include "engine/scene/ActionManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/platform/Canvas.h"

#include <algorithm>

namespace engine {

namespace {

// A retained copy of a child list: hooks may change the real one while it is walked.
class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(const std::vector<Node*>& children) : m_nodes(children)
    {
        for (Node* n : m_nodes) {
            n->retain();
        }
    }
    ~ChildrenSnapshot()
    {
        for (Node* n : m_nodes) {
            n->release();
        }
    }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return m_nodes; }

private:
    std::vector<Node*> m_nodes;
};

void logError(const char* text)
{
    log::write(log::Priority::Error, "engine", std::string("[Error] ") + text);
}

// The first child that matches, in child order; with `deep`, each child is followed by its own
// subtree before the next child is tried.
template <typename Match>
Node* findChild(const Node* parent, bool deep, const Match& match)
{
    for (Node* child : parent->getChildren()) {
        if (match(child)) {
            return child;
        }
        if (deep) {
            if (Node* found = findChild(child, true, match)) {
                return found;
            }
        }
    }
    return nullptr;
}

Node::DetachListener& detachListener()
{
    static Node::DetachListener listener = nullptr;
    return listener;
}

void tellDetached(const Node* child)
{
    if (detachListener() != nullptr) {
        detachListener()(child);
    }
}

} // namespace

void Node::setDetachListener(DetachListener listener)
{
    detachListener() = listener;
}

Node* Node::create()
{
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool Node::init()
{
    return true;
}

Node::Node() = default;

Node::~Node()
{
    stopOwnTimersActionsListeners();
    Director::getInstance()->onNodeDestroyed(this);
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    m_children.clear();
    if (m_userObject != nullptr) {
        m_userObject->release();
    }
}

void Node::stopOwnTimersActionsListeners()
{
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// ---- tree

bool Node::canAdopt(const Node* child) const
{
    if (child == nullptr) {
        logError("addChild: the child is null");
        return false;
    }
    if (child == this) {
        logError("addChild: a node cannot be its own child");
        return false;
    }
    if (child->m_parent != nullptr) {
        logError("addChild: the child already has a parent");
        return false;
    }
    return true;
}

void Node::addChild(Node* child)
{
    if (child != nullptr) {
        addChild(child, child->m_localZOrder);
    }
}

void Node::addChild(Node* child, int localZOrder)
{
    if (child != nullptr) {
        addChild(child, localZOrder, child->m_tag);
    }
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!canAdopt(child)) {
        return;
    }
    child->m_tag = tag;
    attachChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!canAdopt(child)) {
        return;
    }
    child->m_name = name;
    attachChild(child, localZOrder);
}

void Node::attachChild(Node* child, int localZOrder)
{
    child->retain();
    insertChild(child, localZOrder);
    child->m_parent = this;
    onChildAdded(child);
    child->markChanged();
    if (m_running && child->m_parent == this) {
        child->enterTree();
    }
}

void Node::insertChild(Node* child, int localZOrder)
{
    child->m_localZOrder = localZOrder;
    // After every sibling of equal z: equal z keeps the order of adding (or of re-ordering).
    const auto at = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                                     [](int z, const Node* n) { return z < n->m_localZOrder; });
    m_children.insert(at, child);
}

void Node::setLocalZOrder(int z)
{
    if (z == m_localZOrder) {
        return;
    }
    if (m_parent == nullptr) {
        m_localZOrder = z;
        return;
    }
    auto& siblings = m_parent->m_children;
    const auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) {
        m_localZOrder = z;
        return;
    }
    siblings.erase(it);
    m_parent->insertChild(this, z);
    markChanged();
}

Node* Node::getChildByTag(int tag) const
{
    return findChild(this, false, [tag](const Node* child) { return child->getTag() == tag; });
}

Node* Node::getChildByName(const std::string& name) const
{
    return findChild(this, false, [&name](const Node* child) { return child->getName() == name; });
}

Node* Node::findChildByTag(int tag) const
{
    return findChild(this, true, [tag](const Node* child) { return child->getTag() == tag; });
}

Node* Node::findChildByName(const std::string& name) const
{
    return findChild(this, true, [&name](const Node* child) { return child->getName() == name; });
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child != nullptr && child->m_parent == this) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) {
        return; // an outer call is already removing it
    }
    RefPtr<Node> self(this); // a hook below may drop the last outside reference to this node
    tellDetached(child);
    m_children.erase(it);
    markChangesBelow();
    // The parent stays known during the hooks; a nested removal finds the child gone.
    child->exitTree();
    if (cleanup) {
        child->cleanupTree();
    }
    child->m_parent = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    RefPtr<Node> self(this);
    std::vector<Node*> children;
    children.swap(m_children);
    if (!children.empty()) {
        for (const Node* child : children) {
            tellDetached(child);
        }
        markChangesBelow();
    }
    for (Node* child : children) {
        child->exitTree();
        if (cleanup) {
            child->cleanupTree();
        }
        child->m_parent = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (m_parent != nullptr) {
        m_parent->removeChild(this, cleanup);
    }
}

void Node::setUserObject(Ref* object)
{
    if (object != nullptr) {
        object->retain();
    }
    if (m_userObject != nullptr) {
        m_userObject->release();
    }
    m_userObject = object;
}

void Node::markChanged()
{
    m_drawChanged = true;
    for (Node* n = this; n != nullptr; n = n->m_parent) {
        if (n->m_changesBelow && n != this) {
            break;
        }
        n->m_changesBelow = true;
    }
    // A marked node's ancestors are marked already (it is marked when it joins a parent and
    // marks stay until the root clears them), so the climb stops at the first one.
    for (Node* n = this; n != nullptr; n = n->m_parent) {
        if (n->m_changed && n != this) {
            return;
        }
        n->m_changed = true;
    }
}

void Node::markChangesBelow()
{
    for (Node* n = this; n != nullptr; n = n->m_parent) {
        if (n->m_changed && n != this) {
            break;
        }
        n->m_changed = true;
    }
    for (Node* n = this; n != nullptr; n = n->m_parent) {
        if (n->m_changesBelow && n != this) {
            break;
        }
        n->m_changesBelow = true;
    }
}

bool Node::drawsOwnContent() const
{
    return dynamic_cast<const Drawable*>(this) != nullptr || dynamic_cast<const LayerColor*>(this) != nullptr;
}

bool Node::subtreeDraws() const
{
    if (drawsOwnContent()) {
        return true;
    }
    return std::any_of(m_children.begin(), m_children.end(), [](const Node* child) { return child->subtreeDraws(); });
}

void Node::clearChanges()
{
    if (!m_changed) {
        return;
    }
    m_changed = false;
    for (Node* child : m_children) {
        child->clearChanges();
    }
}

void Node::clearDrawChanges()
{
    if (!m_changesBelow) {
        return;
    }
    m_changesBelow = false;
    m_drawChanged = false;
    for (Node* child : m_children) {
        child->clearDrawChanges();
    }
}

bool Node::isVisibleInTree() const
{
    for (const Node* n = this; n != nullptr; n = n->m_parent) {
        if (!n->m_visible) {
            return false;
        }
    }
    return true;
}

uint8_t Node::getDisplayedOpacity() const
{
    if (m_parent != nullptr && m_parent->m_cascadeOpacity) {
        return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
    }
    return m_opacity;
}

Color3B Node::getDisplayedColor() const
{
    if (m_parent != nullptr && m_parent->m_cascadeColor) {
        const Color3B p = m_parent->getDisplayedColor();
        return {static_cast<uint8_t>(m_color.r * p.r / 255), static_cast<uint8_t>(m_color.g * p.g / 255),
                static_cast<uint8_t>(m_color.b * p.b / 255)};
    }
    return m_color;
}

// ---- geometry

AffineTransform Node::getNodeToParentTransform() const
{
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 position = m_position;
    if (m_ignoreAnchor) {
        position += anchor;
    }
    AffineTransform t = AffineTransform::translation(position.x, position.y);
    if (m_rotation != 0) {
        t = t.concat(AffineTransform::rotation(m_rotation));
    }
    if (m_scaleX != 1 || m_scaleY != 1) {
        t = t.concat(AffineTransform::scale(m_scaleX, m_scaleY));
    }
    return t.concat(AffineTransform::translation(-anchor.x, -anchor.y));
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p != nullptr; p = p->m_parent) {
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().apply(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// ---- life cycle

void Node::onEnter() {}

void Node::onExit() {}

void Node::cleanup()
{
    stopOwnTimersActionsListeners();
}

void Node::enterTree()
{
    if (m_running || m_entering) {
        return;
    }
    RefPtr<Node> self(this);
    m_entering = true;
    m_running = true;
    resume();
    {
        ChildrenSnapshot children(m_children);
        for (Node* child : children.nodes()) {
            if (child->m_parent == this && m_running) {
                child->enterTree();
            }
        }
    }
    m_entering = false;
    if (m_running) {
        onEnter();
    }
    if (m_running) {
        onEnterTransitionDidFinish();
    }
}

void Node::exitTree()
{
    if (!m_running || m_exiting) {
        return;
    }
    RefPtr<Node> self(this);
    m_exiting = true;
    onExitTransitionDidStart();
    onExit();
    m_running = false;
    pause();
    {
        ChildrenSnapshot children(m_children);
        for (Node* child : children.nodes()) {
            if (child->m_parent == this) {
                child->exitTree();
            }
        }
    }
    m_exiting = false;
}

void Node::cleanupTree()
{
    RefPtr<Node> self(this);
    cleanup();
    // Also here: an override of cleanup() need not call the base.
    stopOwnTimersActionsListeners();
    Director::getInstance()->onNodeCleanup(this);
    ChildrenSnapshot children(m_children);
    for (Node* child : children.nodes()) {
        if (child->m_parent == this) {
            child->cleanupTree();
        }
    }
}

// ---- timers

void Node::schedule(const SchedulerFunc& f, const std::string& key)
{
    schedule(f, 0.0f, key);
}

void Node::schedule(const SchedulerFunc& f, float interval, const std::string& key)
{
    Director::getInstance()->getScheduler()->schedule(f, this, interval, !m_running, key);
}

void Node::schedule(const SchedulerFunc& f, float interval, unsigned repeat, float delay, const std::string& key)
{
    Director::getInstance()->getScheduler()->schedule(f, this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(const SchedulerFunc& f, float delay, const std::string& key)
{
    Director::getInstance()->getScheduler()->schedule(f, this, 0.0f, 0, delay, !m_running, key);
}

void Node::unschedule(const std::string& key)
{
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return Director::getInstance()->getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks()
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    const bool paused = scheduler->isTargetPaused(this);
    scheduler->unscheduleAllForTarget(this);
    if (paused) {
        scheduler->pauseTarget(this); // a node off the tree stays paused for what it schedules next
    }
}

void Node::scheduleUpdate(int priority)
{
    Director::getInstance()->getScheduler()->scheduleUpdate(this, priority, !m_running,
                                                            [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::pause()
{
    Director* director = Director::getInstance();
    director->getScheduler()->pauseTarget(this);
    director->getActionManager()->pauseTarget(this);
}

void Node::resume()
{
    Director* director = Director::getInstance();
    director->getScheduler()->resumeTarget(this);
    director->getActionManager()->resumeTarget(this);
}

// ---- actions

Action* Node::runAction(Action* action)
{
    if (action == nullptr) {
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAction(Action* action)
{
    Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActions()
{
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

} // namespace engine
