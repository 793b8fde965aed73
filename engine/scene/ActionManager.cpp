/*
 * Keeps a retained list of running actions per target and steps them once per frame. Actions enter
 * through addAction, which starts them, and leave through the remove methods or when update finds
 * them done; both ways call stop() and drop the reference. m_targets finds a target's entry, while
 * m_order fixes the stepping order, so the two must hold the same targets. Stepping can call back
 * into this class, so update works from a snapshot and checks the live lists again before each
 * step.
 */
#include "engine/scene/ActionManager.h"

#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager()
{
    for (auto& [target, entry] : m_targets) {
        for (Action* action : entry.actions) {
            action->release();
        }
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (action == nullptr || target == nullptr) {
        return;
    }
    const auto [slot, created] = m_targets.try_emplace(target);
    if (created) {
        m_order.push_back(target);
    }
    Entry& entry = slot->second;
    // The paused argument counts just for a target without actions; otherwise the new action
    // follows the entry's present state.
    if (entry.actions.empty()) {
        entry.paused = paused;
    }
    action->retain();
    entry.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr) {
        return;
    }
    for (auto& [target, entry] : m_targets) {
        const auto it = std::find(entry.actions.begin(), entry.actions.end(), action);
        if (it != entry.actions.end()) {
            // Unlisted before stop(), so code called from there no longer finds it. The return
            // matters too: the loop's iterators may be stale by then.
            entry.actions.erase(it);
            action->stop();
            action->release();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    if (Action* action = getActionByTag(tag, target)) {
        removeAction(action);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    const auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        return;
    }
    // The list is moved out and the entry erased first, so a stop() that adds or removes actions
    // cannot disturb this loop. The pause state goes with the entry.
    std::vector<Action*> actions;
    actions.swap(it->second.actions);
    m_targets.erase(it);
    std::erase(m_order, target);
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    const auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        return nullptr;
    }
    for (Action* action : it->second.actions) {
        if (action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const auto it = m_targets.find(target);
    return it == m_targets.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(Node* target)
{
    const auto [slot, created] = m_targets.try_emplace(target);
    if (created) {
        m_order.push_back(target);
    }
    slot->second.paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    const auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        it->second.paused = false;
    }
}

void ActionManager::update(float dt)
{
    // Work on a snapshot: actions may run, stop or remove other actions and nodes while stepping.
    std::vector<std::pair<RefPtr<Node>, std::vector<RefPtr<Action>>>> snapshot;
    for (const Node* target : m_order) {
        const Entry& entry = m_targets.at(target);
        if (entry.paused || entry.actions.empty()) {
            continue;
        }
        std::vector<RefPtr<Action>> actions;
        for (Action* action : entry.actions) {
            actions.emplace_back(action);
        }
        snapshot.emplace_back(RefPtr<Node>(const_cast<Node*>(target)), std::move(actions));
    }
    for (auto& [target, actions] : snapshot) {
        for (auto& action : actions) {
            // Looked up afresh each time, since the previous step may have erased or paused the
            // target. Actions added during the frame are not in the snapshot and first step in the
            // next one.
            const auto it = m_targets.find(target.get());
            if (it == m_targets.end() || it->second.paused) {
                break;
            }
            auto& list = it->second.actions;
            if (std::find(list.begin(), list.end(), action.get()) == list.end()) {
                continue; // removed by an earlier action of this frame
            }
            action->step(dt);
            if (action->isDone()) {
                removeAction(action.get());
            }
        }
    }
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        // Paused entries stay even when empty, as the entry is what remembers the pause.
        if (it->second.actions.empty() && !it->second.paused) {
            std::erase(m_order, it->first);
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
