#pragma once
// Base of everything a node can run over time. Concrete actions live in Actions.h.

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Called once when the node starts running the action.
    virtual void startWithTarget(Node* target) { m_target = target; }
    // Advances the action by dt seconds of its node's time.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called once when the action ends or is stopped; the target is forgotten.
    virtual void stop() { m_target = nullptr; }

    Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;

private:
    Node* m_target = nullptr;
    int m_tag = INVALID_TAG;
};

} // namespace engine
