#pragma once
// The actions screens run on nodes. Interval actions take their start values when they start,
// advance with the frames' dt and end on their exact end values; instant actions act once.
// Sequence, Spawn and Repeat drive their parts through update(t), so a sequence of instant
// actions runs all of them, in order, in one frame.
//
// Every create() returns an autoreleased action; running it on a node retains it.

#include "engine/base/Geometry.h"
#include "engine/scene/Action.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class Node;

// An action whose length is known (zero for instant ones): it can be part of a sequence.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    // t runs from 0 to 1; 1 sets the end values.
    virtual void update(float t) = 0;

protected:
    FiniteTimeAction() = default;
    void setDuration(float duration) { m_duration = duration < 0 ? 0 : duration; }

private:
    float m_duration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds run since the start.
    float getElapsed() const { return static_cast<float>(m_elapsed); }

protected:
    explicit ActionInterval(float duration) { setDuration(duration); }

private:
    double m_elapsed = 0;
    bool m_stepped = false;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

// ---- composition

class Sequence : public ActionInterval {
public:
    // Sequence::create(a, b, c) or, as older code writes it, Sequence::create(a, b, c, nullptr).
    template <typename... Actions>
    static Sequence* create(Actions... actions)
    {
        std::vector<FiniteTimeAction*> list;
        (append(list, actions), ...);
        return createWithVector(list);
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(std::vector<FiniteTimeAction*> actions, float duration);
    static void append(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* action)
    {
        if (action != nullptr) {
            list.push_back(action);
        }
    }
    static void append(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

    std::vector<FiniteTimeAction*> m_actions; // retained
    std::vector<double> m_starts;
    size_t m_index = 0;
    bool m_currentStarted = false;
};

// Runs its parts side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    template <typename... Actions>
    static Spawn* create(Actions... actions)
    {
        std::vector<FiniteTimeAction*> list;
        (append(list, actions), ...);
        return createWithVector(list);
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(std::vector<FiniteTimeAction*> actions, float duration);
    static void append(std::vector<FiniteTimeAction*>& list, FiniteTimeAction* action)
    {
        if (action != nullptr) {
            list.push_back(action);
        }
    }
    static void append(std::vector<FiniteTimeAction*>&, std::nullptr_t) {}

    std::vector<FiniteTimeAction*> m_actions; // retained
    std::vector<char> m_finished;
};

// Runs the action `times` times in a row (each run restarts from the node's state then).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    FiniteTimeAction* m_action; // retained
    unsigned m_times;
    unsigned m_done = 0;
};

// Restarts the action whenever it ends, until stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action);
    ActionInterval* m_action; // retained
};

// ---- interval actions

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    using ActionInterval::ActionInterval;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, const Vec2& end) : ActionInterval(duration), m_end(end) {}
    Vec2 m_start;
    Vec2 m_end;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, const Vec2& delta) : MoveTo(duration, Vec2::ZERO), m_delta(delta) {}
    Vec2 m_delta;
};

// Hops `jumps` times of `height` while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), m_delta(delta), m_height(height), m_jumps(jumps < 1 ? 1 : jumps)
    {
    }
    Vec2 m_start;
    Vec2 m_delta;
    float m_height;
    int m_jumps;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;

private:
    JumpTo(float duration, const Vec2& end, float height, int jumps)
        : JumpBy(duration, Vec2::ZERO, height, jumps), m_end(end)
    {
    }
    Vec2 m_end;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), m_endX(sx), m_endY(sy) {}
    float m_startX = 1, m_startY = 1;
    float m_endX, m_endY;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, 1, 1), m_byX(sx), m_byY(sy) {}
    float m_byX, m_byY;
};

// Turns the short way round to the angle (degrees, clockwise) and ends on it exactly.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}
    float m_start = 0;
    float m_diff = 0;
    float m_end;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float delta) : ActionInterval(duration), m_delta(delta) {}
    float m_start = 0;
    float m_delta;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
    uint8_t m_start = 255;
    uint8_t m_end;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Toggles visibility `times` times over the duration; the node's own visibility comes back at the end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink(float duration, int times) : ActionInterval(duration), m_times(times < 1 ? 1 : times) {}
    int m_times;
    bool m_originalVisible = true;
};

// A camera circling the node: a 3-D flip, recorded as the node's rotation about the vertical axis
// (Node::getRotationY) running from angleZ to angleZ + deltaAngleZ. The radius and the x angles
// have no effect in 2-D.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ,
                               float angleX, float deltaAngleX);
    void update(float t) override;

private:
    OrbitCamera(float duration, float angleZ, float deltaAngleZ)
        : ActionInterval(duration), m_angleZ(angleZ), m_deltaAngleZ(deltaAngleZ)
    {
    }
    float m_angleZ;
    float m_deltaAngleZ;
};

// Nodes with a percentage (progress timers, loading bars) implement this for ProgressTo.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual float getPercentage() const = 0;
    virtual void setPercentage(float percentage) = 0;
};

// On a node that is not a ProgressTarget these do nothing.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;

protected:
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), m_from(from), m_to(to) {}
    float m_from;
    float m_to;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    void startWithTarget(Node* target) override;

private:
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0, to) {}
};

// ---- instant actions

class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;

private:
    Show() = default;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;

private:
    Hide() = default;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    void update(float t) override;

private:
    ToggleVisibility() = default;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    void update(float t) override;

private:
    explicit Place(const Vec2& position) : m_position(position) {}
    Vec2 m_position;
};

// Takes the node out of its parent (with clean-up unless asked otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    bool m_cleanup;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : m_function(std::move(function)) {}
    std::function<void()> m_function;
};

// Passes the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(float t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : m_function(std::move(function)) {}
    std::function<void(Node*)> m_function;
};

} // namespace engine
