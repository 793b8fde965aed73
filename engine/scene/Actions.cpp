/*
 * Turns frame time into progress and applies it to nodes. The manager calls step(), which converts
 * elapsed seconds into a fraction t and passes it to update(). Composite actions convert their own
 * t into a local fraction for each part and call the part's startWithTarget(), update() and stop()
 * themselves, so parts inside them never see step(). Start values are read in startWithTarget(),
 * which must therefore precede update(). stop() clears the target, and a null target is how
 * running code notices that it was stopped from within.
 */
#include "engine/scene/Actions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame times are floats: sixty steps of 1/60 s must count as one second.
constexpr double kEpsilon = 1e-6;

// Gives the creation reference to the autorelease pool; whoever keeps the action must retain it,
// as the composites do with their parts.
template <typename T>
T* autoreleased(T* action)
{
    action->autorelease();
    return action;
}

float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

} // namespace

// ---- base kinds

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
    m_stepped = false;
}

// Adds dt and passes on the fraction done: 0.5 s into a 2 s action gives t = 0.25. A zero
// duration, or being within kEpsilon of the end, gives exactly 1, which makes update() set the end
// values. The clamp holds t at 0 if the elapsed time is negative.
void ActionInterval::step(float dt)
{
    m_stepped = true;
    m_elapsed += dt;
    const double duration = getDuration();
    float t = 1;
    if (duration > 0 && m_elapsed + kEpsilon < duration) {
        t = static_cast<float>(std::clamp(m_elapsed / duration, 0.0, 1.0));
    }
    update(t);
}

// Without m_stepped an action of zero length would count as done before its single update(1) had
// run.
bool ActionInterval::isDone() const
{
    return m_stepped && m_elapsed + kEpsilon >= getDuration();
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float)
{
    // Set before update(), so the action already counts as done while its effect runs. Inside a
    // composite update() is called directly and this flag stays false.
    m_done = true;
    update(1);
}

// ---- Sequence

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    // The entries must not be null here; the variadic create() drops nulls before it calls this.
    float duration = 0;
    for (FiniteTimeAction* a : actions) {
        duration += a->getDuration();
    }
    return autoreleased(new Sequence(actions, duration));
}

Sequence::Sequence(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions))
{
    // m_starts holds each part's offset in seconds: durations 1, 0 and 2 give 0, 1 and 1.
    double start = 0;
    for (FiniteTimeAction* a : m_actions) {
        a->retain();
        m_starts.push_back(start);
        start += a->getDuration();
    }
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* a : m_actions) {
        a->release();
    }
}

// No part is started here. update() starts each one when its turn comes, so a MoveBy measures from
// where the part before it left the node.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_index = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    // Parts that finished were already stopped by update(), so this reaches just the one in
    // progress. The flag is cleared first to keep a nested stop() from stopping the part twice.
    if (m_currentStarted && m_index < m_actions.size()) {
        m_currentStarted = false;
        m_actions[m_index]->stop();
    }
    ActionInterval::stop();
}

// Finishes every part whose time has passed, then advances the current one. With parts of 1 s and
// 2 s, t = 0.5 means now = 1.5: the first gets update(1) and stop(), the second starts and gets
// (1.5 - 1) / 2 = 0.25. One long frame can thus run through several parts, none of them missing
// its end values.
void Sequence::update(float t)
{
    RefPtr<Sequence> self(this); // a part may stop this sequence (its node removed)
    const double now = static_cast<double>(t) * getDuration();
    while (m_index < m_actions.size() && getTarget() != nullptr) {
        FiniteTimeAction* part = m_actions[m_index];
        if (!m_currentStarted) {
            m_currentStarted = true;
            part->startWithTarget(getTarget());
        }
        const double start = m_starts[m_index];
        const double length = part->getDuration();
        double local = 1;
        // At t = 1 local stays 1 for each remaining part, so rounding in the start times cannot
        // leave one unfinished.
        if (t < 1) {
            // The end test below allows a fraction of the part's length, this one a number of
            // seconds. A 10 s part may end 0.00001 s early; the next part is then started but
            // waits for a later frame.
            if (now + kEpsilon < start) {
                break;
            }
            local = length > 0 ? (now - start) / length : 1;
        }
        if (local + kEpsilon >= 1) {
            part->update(1);
            // stop() has already stopped the part and cleared the flag, so stopping it again or
            // moving m_index on would be wrong.
            if (getTarget() == nullptr || !m_currentStarted) {
                return; // stopped from inside the part
            }
            part->stop();
            m_currentStarted = false;
            ++m_index;
            continue;
        }
        // Within the tolerance now may lie just before start, which would make local slightly
        // negative.
        part->update(static_cast<float>(std::max(0.0, local)));
        break;
    }
}

// ---- Spawn

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions)
{
    float duration = 0;
    for (FiniteTimeAction* a : actions) {
        duration = std::max(duration, a->getDuration());
    }
    return autoreleased(new Spawn(actions, duration));
}

Spawn::Spawn(std::vector<FiniteTimeAction*> actions, float duration)
    : ActionInterval(duration), m_actions(std::move(actions)), m_finished(m_actions.size(), 0)
{
    for (FiniteTimeAction* a : m_actions) {
        a->retain();
    }
}

Spawn::~Spawn()
{
    for (FiniteTimeAction* a : m_actions) {
        a->release();
    }
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    std::fill(m_finished.begin(), m_finished.end(), 0);
    // All parts start at once, so each reads the node's state from before any of them has updated
    // it.
    for (FiniteTimeAction* a : m_actions) {
        a->startWithTarget(target);
    }
}

void Spawn::stop()
{
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // m_finished makes sure that each part is stopped once per run, whether it ended by itself
        // or is cut short here.
        if (!m_finished[i]) {
            m_finished[i] = 1;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

// Each part gets its own fraction of the shared time. With parts of 1 s and 4 s, t = 0.5 means now
// = 2: the first is capped at 1 and stopped, the second gets 0.5. Parts of zero length finish in
// the first update.
void Spawn::update(float t)
{
    RefPtr<Spawn> self(this);
    const double now = static_cast<double>(t) * getDuration();
    for (size_t i = 0; i < m_actions.size() && getTarget() != nullptr; ++i) {
        if (m_finished[i]) {
            continue;
        }
        FiniteTimeAction* part = m_actions[i];
        const double length = part->getDuration();
        double local = 1;
        if (t < 1 && length > 0) {
            local = std::min(1.0, now / length);
        }
        const bool last = local + kEpsilon >= 1;
        part->update(last ? 1.0f : static_cast<float>(local));
        // The part may have stopped this Spawn during its update; stop() then marked and stopped
        // it already.
        if (last && getTarget() != nullptr && !m_finished[i]) {
            m_finished[i] = 1;
            part->stop();
        }
    }
}

// ---- Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return action == nullptr ? nullptr : autoreleased(new Repeat(action, times));
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), m_action(action), m_times(times)
{
    m_action->retain();
}

Repeat::~Repeat()
{
    m_action->release();
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_done = 0;
    // The first run starts here and later ones in update(). With zero times the action is never
    // started, and stop() leaves it alone.
    if (m_times > 0) {
        m_action->startWithTarget(target);
    }
}

void Repeat::stop()
{
    if (m_done < m_times) {
        // Setting the count to its limit also tells a running update() that it was stopped, and
        // prevents a second stop of the part.
        m_done = m_times;
        m_action->stop();
    }
    ActionInterval::stop();
}

// Counts progress in runs. For 3 times and t = 0.5, runs is 1.5: the first run is completed and
// stopped, the second starts and gets 0.5. An action of zero length has local = 1 each time, so
// all its runs happen in one update.
void Repeat::update(float t)
{
    RefPtr<Repeat> self(this);
    const double runs = static_cast<double>(t) * m_times;
    while (m_done < m_times && getTarget() != nullptr) {
        double local = 1;
        if (t < 1 && m_action->getDuration() > 0) {
            local = runs - m_done;
        }
        if (local + kEpsilon >= 1) {
            m_action->update(1);
            if (getTarget() == nullptr || m_done >= m_times) {
                return;
            }
            m_action->stop();
            ++m_done;
            if (m_done < m_times) {
                m_action->startWithTarget(getTarget());
            }
            continue;
        }
        m_action->update(static_cast<float>(std::max(0.0, local)));
        break;
    }
}

// ---- RepeatForever

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    return action == nullptr ? nullptr : autoreleased(new RepeatForever(action));
}

RepeatForever::RepeatForever(ActionInterval* action) : m_action(action)
{
    m_action->retain();
}

RepeatForever::~RepeatForever()
{
    m_action->release();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_action->startWithTarget(target);
}

void RepeatForever::stop()
{
    // The target is set just while running, so a repeated stop() does not reach the inner action
    // again.
    if (getTarget() != nullptr) {
        m_action->stop();
    }
    Action::stop();
}

// Steps the inner action and restarts it when done. A 1 s action at 1.1 s elapsed starts anew and
// is stepped by 0.1. There is one restart per frame; an overshoot longer than a round stays in the
// inner action's elapsed time and is worked off in the next frames.
void RepeatForever::step(float dt)
{
    RefPtr<RepeatForever> self(this);
    m_action->step(dt);
    if (getTarget() == nullptr || !m_action->isDone()) {
        return;
    }
    // Carry the overshoot into the next round so that the rhythm does not drift. A round of no
    // length restarts once per frame.
    const float overshoot = m_action->getElapsed() - m_action->getDuration();
    m_action->stop();
    // This resets the elapsed time, which is why the overshoot is taken beforehand.
    m_action->startWithTarget(getTarget());
    if (overshoot > 0 && m_action->getDuration() > 0) {
        m_action->step(overshoot);
    }
}

// ---- interval actions

DelayTime* DelayTime::create(float duration)
{
    return autoreleased(new DelayTime(duration));
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t)
{
    if (Node* target = getTarget()) {
        // The end position is used as it is at t = 1, because interpolating could miss it by a
        // rounding error.
        target->setPosition(t >= 1 ? m_end : Vec2(lerp(m_start.x, m_end.x, t), lerp(m_start.y, m_end.y, t)));
    }
}

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target)
{
    MoveTo::startWithTarget(target);
    // Needs the m_start just read by the base. Every start computes a new end, so repeated runs
    // carry the node further.
    m_end = m_start + m_delta;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    return autoreleased(new JumpBy(duration, delta, height, jumps));
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t)
{
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    if (t >= 1) {
        target->setPosition(m_start + m_delta);
        return;
    }
    // hop is the progress within the current jump, from 0 up to 1. The factor 4 * hop * (1 - hop)
    // is a parabola that is 0 at both ends and 1 in the middle. With 2 jumps, height 100 and delta
    // (200, 0), t = 0.25 gives hop = 0.5 and an offset of (50, 100).
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    const float y = m_height * 4 * hop * (1 - hop) + m_delta.y * t;
    target->setPosition(m_start + Vec2(m_delta.x * t, y));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Replaces the zero delta from the constructor, after the base has read m_start;
    // JumpBy::update() then lands on m_end.
    m_delta = m_end - m_start;
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return autoreleased(new ScaleTo(duration, scale, scale));
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (Node* target = getTarget()) {
        target->setScaleX(t >= 1 ? m_endX : lerp(m_startX, m_endX, t));
        target->setScaleY(t >= 1 ? m_endY : lerp(m_startY, m_endY, t));
    }
}

ScaleBy* ScaleBy::create(float duration, float scale)
{
    return autoreleased(new ScaleBy(duration, scale, scale));
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return autoreleased(new ScaleBy(duration, scaleX, scaleY));
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // The factors multiply the scale found at the start: 2 scaled by 1.5 ends at 3. This
    // overwrites the end values of 1 given to the base.
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // fmod keeps the sign, so the difference lies between -360 and 360 and one correction brings
    // it within half a turn. From 350 to 10 it is -340, which becomes 20: the node turns through
    // 370 and is then set to 10. A difference of exactly 180 either way is left as it is.
    float diff = std::fmod(m_end - m_start, 360.0f);
    if (diff > 180) {
        diff -= 360;
    } else if (diff < -180) {
        diff += 360;
    }
    m_diff = diff;
}

void RotateTo::update(float t)
{
    if (Node* target = getTarget()) {
        target->setRotation(t >= 1 ? m_end : m_start + m_diff * t);
    }
}

RotateBy* RotateBy::create(float duration, float deltaDegrees)
{
    return autoreleased(new RotateBy(duration, deltaDegrees));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t)
{
    if (Node* target = getTarget()) {
        // The delta is not reduced to one turn, so 720 spins the node twice.
        target->setRotation(m_start + m_delta * t);
    }
}

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (Node* target = getTarget()) {
        // Interpolated as float and then rounded: fading from 255 to 0, t = 0.5 gives 127.5 and
        // sets 128. The clamp keeps the value within what uint8_t can hold.
        const float value = t >= 1 ? m_end : lerp(m_start, m_end, t);
        target->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
    }
}

FadeIn* FadeIn::create(float duration)
{
    // Fades from the node's present opacity, not from 0; a node that is already opaque shows no
    // change.
    return autoreleased(new FadeIn(duration));
}

FadeOut* FadeOut::create(float duration)
{
    return autoreleased(new FadeOut(duration));
}

Blink* Blink::create(float duration, int times)
{
    return autoreleased(new Blink(duration, times));
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop()
{
    // Restores the visibility when the blink is cut short in its hidden half. This must come
    // before the base stop(), which clears the target.
    if (Node* target = getTarget()) {
        target->setVisible(m_originalVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float t)
{
    Node* target = getTarget();
    if (target == nullptr) {
        return;
    }
    if (t >= 1) {
        target->setVisible(m_originalVisible);
        return;
    }
    // Each blink takes one slice, hidden in the first half and visible in the second. With 2 times
    // a slice is 0.5: t = 0.1 hides the node, t = 0.3 shows it.
    const float slice = 1.0f / static_cast<float>(m_times);
    const float within = std::fmod(t, slice);
    target->setVisible(within > slice / 2);
}

OrbitCamera* OrbitCamera::create(float duration, float, float, float angleZ, float deltaAngleZ, float, float)
{
    return autoreleased(new OrbitCamera(duration, angleZ, deltaAngleZ));
}

void OrbitCamera::update(float t)
{
    if (Node* target = getTarget()) {
        // Both ends come from the constructor, so the node's current rotation is ignored. From 90
        // with a delta of 180, t = 0.5 gives 180.
        target->setRotationY(t >= 1 ? m_angleZ + m_deltaAngleZ : m_angleZ + m_deltaAngleZ * t);
    }
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage)
{
    return autoreleased(new ProgressFromTo(duration, fromPercentage, toPercentage));
}

void ProgressFromTo::update(float t)
{
    // The cast also yields null when there is no target, so one test covers both cases.
    if (auto* progress = dynamic_cast<ProgressTarget*>(getTarget())) {
        progress->setPercentage(t >= 1 ? m_to : lerp(m_from, m_to, t));
    }
}

ProgressTo* ProgressTo::create(float duration, float percentage)
{
    return autoreleased(new ProgressTo(duration, percentage));
}

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    if (auto* progress = dynamic_cast<ProgressTarget*>(target)) {
        // Replaces the 0 from the constructor with the current percentage, so that progress
        // continues from what is shown.
        m_from = progress->getPercentage();
    }
}

// ---- instant actions

Show* Show::create()
{
    return autoreleased(new Show());
}

void Show::update(float)
{
    if (Node* target = getTarget()) {
        target->setVisible(true);
    }
}

Hide* Hide::create()
{
    return autoreleased(new Hide());
}

void Hide::update(float)
{
    if (Node* target = getTarget()) {
        target->setVisible(false);
    }
}

ToggleVisibility* ToggleVisibility::create()
{
    return autoreleased(new ToggleVisibility());
}

void ToggleVisibility::update(float)
{
    if (Node* target = getTarget()) {
        // Depends on the state at that moment, so running it twice brings the visibility back.
        target->setVisible(!target->isVisible());
    }
}

Place* Place::create(const Vec2& position)
{
    return autoreleased(new Place(position));
}

void Place::update(float)
{
    if (Node* target = getTarget()) {
        target->setPosition(m_position);
    }
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return autoreleased(new RemoveSelf(cleanup));
}

void RemoveSelf::update(float)
{
    if (Node* target = getTarget()) {
        // Removal may stop this action and the composite driving it, which is why composites check
        // their target after updating a part.
        target->removeFromParentAndCleanup(m_cleanup);
    }
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(float)
{
    // An empty function is skipped, and so is a call without a target.
    if (getTarget() != nullptr && m_function) {
        const auto function = m_function; // the call may end this action
        function();
    }
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(float)
{
    if (Node* target = getTarget(); target != nullptr && m_function) {
        // Copied for the same reason as in CallFunc: the callee may end the action that owns
        // m_function.
        const auto function = m_function;
        function(target);
    }
}

} // namespace engine
