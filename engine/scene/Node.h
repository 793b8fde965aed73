#pragma once
// The node tree: every visible thing is a Node. Children are kept sorted by local z-order, and
// nodes of equal z-order keep the order in which they were added (or last re-ordered).

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scheduler.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    virtual bool init();
    ~Node() override;

    // ---- tree
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Direct children only.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <class T> T getChildByTag(int tag) const { return dynamic_cast<T>(getChildByTag(tag)); }
    template <class T> T getChildByName(const std::string& name) const { return dynamic_cast<T>(getChildByName(name)); }
    // Depth-first search of the whole subtree, in child order; the first match wins.
    Node* findChildByTag(int tag) const;
    Node* findChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return m_children; }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    template <class T> T getParentAs() const { return dynamic_cast<T>(m_parent); }

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    // cleanup = false keeps timers, actions and listeners (an overlay taken off to be shown again).
    void removeFromParent(bool cleanup = true) { removeFromParentAndCleanup(cleanup); }
    void removeFromParentAndCleanup(bool cleanup);

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }

    // ---- properties
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    virtual void setVisible(bool visible) { setAndMark(m_visible, visible); }
    bool isVisible() const { return m_visible; }
    // Visible itself and every ancestor visible.
    bool isVisibleInTree() const;

    virtual void setPosition(const Vec2& position) { setAndMark(m_position, position); }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    virtual void setAnchorPoint(const Vec2& anchor) { setAndMark(m_anchorPoint, anchor); }
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const { return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height}; }
    // When set, the position names the bottom-left corner whatever the anchor (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore) { setAndMark(m_ignoreAnchor, ignore); }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setContentSize(const Size& size) { setAndMark(m_contentSize, size); }
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale)
    {
        setAndMark(m_scaleX, scale);
        setAndMark(m_scaleY, scale);
    }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    virtual void setScaleX(float sx) { setAndMark(m_scaleX, sx); }
    virtual void setScaleY(float sy) { setAndMark(m_scaleY, sy); }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees) { setAndMark(m_rotation, degrees); }
    float getRotation() const { return m_rotation; }
    // A 3-D flip about the vertical axis, recorded for observation (nothing is drawn in 3-D).
    void setRotationY(float degrees) { m_rotationY = degrees; }
    float getRotationY() const { return m_rotationY; }

    virtual void setOpacity(uint8_t opacity) { setAndMark(m_opacity, opacity); }
    uint8_t getOpacity() const { return m_opacity; }
    // Own opacity times the ancestors' where they cascade.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { setAndMark(m_cascadeOpacity, enabled); }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }

    virtual void setColor(const Color3B& color) { setAndMark(m_color, color); }
    const Color3B& getColor() const { return m_color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { setAndMark(m_cascadeColor, enabled); }
    bool isCascadeColorEnabled() const { return m_cascadeColor; }

    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // Retained while set.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject; }

    // ---- change marks
    // Anything that changes how the node draws marks it and its ancestors, so a still tree is
    // known to be still without looking at it: the root is marked exactly when some node under
    // it would draw differently since the marks were last cleared. A new node starts marked.
    void markChanged();
    bool hasChanges() const { return m_changed; }
    // Clears the marks of the subtree; only marked branches are walked.
    void clearChanges();
    // Whether the node itself puts anything on the screen (a picture, a fill, some text); a
    // node that does not, with a subtree that does not either, is not marked when it moves.
    virtual bool drawsOwnContent() const;
    bool subtreeDraws() const;
    // A second set of marks for the renderer that repaints only what changed, kept apart from
    // the ones above because the window's change check clears those before the frame is drawn.
    // drawChanged: the node itself changed, so everything its subtree showed and shows now must
    // be drawn again; changesBelow: it or some node under it did.
    bool drawChanged() const { return m_drawChanged; }
    bool changesBelow() const { return m_changesBelow; }
    // Clears the repaint marks of the subtree; only marked branches are walked.
    void clearDrawChanges();
    // Told of every child taken out of a parent, before it goes: what it showed must be drawn
    // over, and nothing under the parent marks that spot any more. One listener (the renderer).
    using DetachListener = void (*)(const Node* child);
    static void setDetachListener(DetachListener listener);

    // ---- geometry
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // In the parent's space.
    Rect getBoundingBox() const;

    // ---- life cycle
    // The engine keeps the running state, the pausing of timers and actions, and the entering
    // and leaving of children itself (enterTree, exitTree, cleanupTree); onEnter, onExit and
    // cleanup are hooks around that, so an override that does not call the base breaks nothing.
    bool isRunning() const { return m_running; }
    // Called after the node and its children have entered the running tree.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish() {}
    virtual void onExitTransitionDidStart() {}
    // Called before the node and its children leave the running tree.
    virtual void onExit();
    // Stops this node's timers, actions and listeners. A removal with clean-up calls it for
    // every node of the removed subtree.
    virtual void cleanup();

    // The bookkeeping around the hooks, used by parents and the Director.
    void enterTree();
    void exitTree();
    void cleanupTree();

    // ---- timers (they belong to the node and end with its clean-up)
    void schedule(const SchedulerFunc& f, const std::string& key);
    void schedule(const SchedulerFunc& f, float interval, const std::string& key);
    void schedule(const SchedulerFunc& f, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(const SchedulerFunc& f, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls the virtual update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Pauses or resumes the node's timers and actions.
    virtual void pause();
    virtual void resume();

    // ---- actions (they belong to the node and end with its clean-up)
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

protected:
    Node();

    // Assigns and marks the node changed when the value differs: setting what is already there
    // changes nothing on the screen.
    template <typename T, typename U>
    bool setAndMark(T& field, const U& value)
    {
        if (field == value) {
            return false;
        }
        field = value;
        // Moving, turning or tinting what draws nothing shows nothing (an empty strip of text
        // scrolled along); the change that later gives it something to draw marks it then.
        if (subtreeDraws()) {
            markChanged();
        }
        return true;
    }

    // Called for every child added or removed; subclasses with a separate container (scroll
    // views) use them.
    virtual void onChildAdded(Node* child) { (void)child; }

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    bool canAdopt(const Node* child) const;
    // The rest of addChild once the child is accepted and named: retained, placed, entered.
    void attachChild(Node* child, int localZOrder);
    void stopOwnTimersActionsListeners();
    // Marks the ancestors' changes without marking this node changed itself: a child came or went
    // or moved in the drawing order, which only its own rectangle shows.
    void markChangesBelow();

    Node* m_parent = nullptr;
    std::vector<Node*> m_children; // each holds one reference
    int m_localZOrder = 0;
    int m_tag = INVALID_TAG;
    std::string m_name;
    bool m_visible = true;
    bool m_running = false;
    bool m_ignoreAnchor = false;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    float m_rotationY = 0;
    uint8_t m_opacity = 255;
    bool m_cascadeOpacity = false;
    Color3B m_color = Color3B::WHITE;
    bool m_cascadeColor = false;
    void* m_userData = nullptr;
    Ref* m_userObject = nullptr;
    bool m_entering = false;
    bool m_exiting = false;
    bool m_changed = true;
    bool m_drawChanged = true;
    bool m_changesBelow = true;
};

} // namespace engine
