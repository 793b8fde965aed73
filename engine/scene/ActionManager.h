#pragma once
// Runs the actions of every node; the Director schedules it to update before anything else.

#include "engine/scene/Action.h"

#include <map>
#include <vector>

namespace engine {

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        std::vector<Action*> actions; // each retained
        bool paused = false;
    };
    std::map<const Node*, Entry> m_targets;
    // Targets in the order they got their first action: nodes step in that order each frame.
    std::vector<const Node*> m_order;
};

} // namespace engine
