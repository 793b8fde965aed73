/*
 * Runs callbacks once per frame: functions posted from other threads, then per-target updates by
 * priority, then keyed timers. Callbacks may change the schedule while it is being walked, so the
 * update and timer passes iterate over copies of shared pointers and look at a `removed` flag
 * before running an entry. Unscheduling sets that flag; flagged timers are erased at the end of
 * the frame. Pauses are also recorded per target, so that work scheduled after a pause starts
 * paused.
 */
#include "engine/scene/Scheduler.h"

#include "engine/scene/FrameProbe.h"

#include <algorithm>

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(SchedulerFunc f, void* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key)
{
    const auto [slot, created] = m_timers.try_emplace(target);
    if (created) {
        m_targetOrder.push_back(target);
    }
    TargetTimers& entry = slot->second;
    // The paused flag is shared by the timers of a target. The `paused` argument counts just for
    // the first of them, and a recorded pauseTarget() overrides it.
    if (entry.timers.empty()) {
        const auto pausedIt = m_pausedTargets.find(target);
        entry.paused = pausedIt != m_pausedTargets.end() ? pausedIt->second : paused;
    }
    for (const auto& timer : entry.timers) {
        // A live timer with this key keeps its function, delay, repeat count and elapsed time; the
        // new ones are dropped. Flagged timers are passed over, so a key unscheduled and scheduled
        // again within one frame gets a fresh timer.
        if (!timer->removed && timer->key == key) {
            timer->interval = std::max(0.0f, interval);
            return;
        }
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->func = std::move(f);
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    // With a delay the first run comes when the delay ends, not an interval later. Without one,
    // the first run waits for a full interval.
    timer->waitingForDelay = delay > 0;
    entry.timers.push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerFunc f, void* target, float interval, bool paused, const std::string& key)
{
    schedule(std::move(f), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc f, void* target, float delay, const std::string& key)
{
    // Repeat 0 means no runs after the first. With delay 0 and interval 0 the timer is due in the
    // next timer pass, unless the target is paused.
    schedule(std::move(f), target, 0.0f, 0, delay, false, key);
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc update)
{
    // A target has at most one update, so a new one replaces the old. If this happens while
    // updates are running, the new entry is not in the copy being walked and first runs in the
    // next frame.
    unscheduleUpdate(target);
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->func = std::move(update);
    const auto pausedIt = m_pausedTargets.find(target);
    entry->paused = pausedIt != m_pausedTargets.end() ? pausedIt->second : paused;
    // Stable: after every entry of the same or lower priority.
    const auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                      [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    m_updates.insert(pos, std::move(entry));
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    const auto it = m_timers.find(target);
    if (it == m_timers.end()) {
        return;
    }
    for (const auto& timer : it->second.timers) {
        if (timer->key == key) {
            // Flagged, not erased: runTimers may hold this timer in its copy and checks the flag
            // before running it. Until pruneTimers runs, the target also keeps its place in
            // m_targetOrder.
            timer->removed = true;
        }
    }
}

void Scheduler::unscheduleUpdate(void* target)
{
    // The flag is set before the erase because a running runUpdates still holds the entry in its
    // copy, where the flag is what keeps it from being called.
    for (const auto& entry : m_updates) {
        if (entry->target == target) {
            entry->removed = true;
        }
    }
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(),
                                   [target](const std::shared_ptr<UpdateEntry>& e) { return e->target == target; }),
                    m_updates.end());
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    const auto it = m_timers.find(target);
    if (it != m_timers.end()) {
        for (const auto& timer : it->second.timers) {
            timer->removed = true;
        }
    }
    unscheduleUpdate(target);
    // Targets are known by address alone. A record left behind would make a new object at the same
    // address start paused.
    m_pausedTargets.erase(target);
}

void Scheduler::unscheduleAll()
{
    // The map and m_targetOrder are left for pruneTimers, which shortens both together. Functions
    // already posted to the main thread stay queued.
    for (auto& [target, entry] : m_timers) {
        for (const auto& timer : entry.timers) {
            timer->removed = true;
        }
    }
    for (const auto& entry : m_updates) {
        entry->removed = true;
    }
    m_updates.clear();
    m_pausedTargets.clear();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const
{
    const auto it = m_timers.find(target);
    if (it == m_timers.end()) {
        return false;
    }
    return std::any_of(it->second.timers.begin(), it->second.timers.end(),
                       [&](const std::shared_ptr<Timer>& t) { return !t->removed && t->key == key; });
}

bool Scheduler::isUpdateScheduled(void* target) const
{
    return std::any_of(m_updates.begin(), m_updates.end(),
                       [target](const std::shared_ptr<UpdateEntry>& e) { return e->target == target && !e->removed; });
}

void Scheduler::pauseTarget(void* target)
{
    // Recorded even when nothing is scheduled yet, so that timers and updates the target adds
    // later start paused.
    m_pausedTargets[target] = true;
    const auto it = m_timers.find(target);
    if (it != m_timers.end()) {
        it->second.paused = true;
    }
    for (const auto& entry : m_updates) {
        if (entry->target == target) {
            entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(void* target)
{
    m_pausedTargets.erase(target);
    const auto it = m_timers.find(target);
    if (it != m_timers.end()) {
        it->second.paused = false;
    }
    for (const auto& entry : m_updates) {
        if (entry->target == target) {
            entry->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(void* target) const
{
    const auto it = m_pausedTargets.find(target);
    return it != m_pausedTargets.end() && it->second;
}

void Scheduler::performFunctionInMainThread(std::function<void()> f)
{
    std::lock_guard<std::mutex> lock(m_mainThreadMutex);
    m_mainThreadFunctions.push_back(std::move(f));
}

void Scheduler::runMainThreadFunctions()
{
    std::vector<std::function<void()>> functions;
    {
        // The lock covers just the swap. A function may therefore post another one without
        // deadlocking on the mutex, and that one runs in the next frame.
        std::lock_guard<std::mutex> lock(m_mainThreadMutex);
        functions.swap(m_mainThreadFunctions);
    }
    for (auto& f : functions) {
        frameprobe::Scope probe("function posted to the main thread");
        f();
    }
}

void Scheduler::runUpdates(float dt)
{
    // A copy, so that updates may schedule or unschedule anything while they run.
    const std::vector<std::shared_ptr<UpdateEntry>> entries = m_updates;
    for (const auto& entry : entries) {
        if (!entry->removed && !entry->paused) {
            frameprobe::Scope probe("update of a node");
            entry->func(dt);
        }
    }
}

void Scheduler::runTimers(float dt)
{
    const std::vector<void*> targets = m_targetOrder;
    for (void* target : targets) {
        const auto it = m_timers.find(target);
        // The pause is checked once per target, before its timers. A callback that pauses its own
        // target does not hold back that target's other timers in this pass.
        if (it == m_timers.end() || it->second.paused) {
            continue;
        }
        const std::vector<std::shared_ptr<Timer>> timers = it->second.timers;
        for (const auto& timer : timers) {
            if (timer->removed) {
                continue;
            }
            timer->elapsed += dt;
            if (timer->waitingForDelay) {
                // The small tolerance keeps rounding in the summed frame times from putting a run
                // off by a frame.
                if (timer->elapsed + 1e-6 < timer->delay) {
                    continue;
                }
                timer->elapsed -= timer->delay;
                timer->waitingForDelay = false;
            } else if (timer->elapsed + 1e-6 < timer->interval) {
                continue;
            } else {
                // With interval 0.5, an elapsed time of 0.6 leaves 0.1, so the next run is due 0.4
                // later. An elapsed time of 1.3 leaves 0.8, which is over a whole interval and is
                // reset to 0 below.
                timer->elapsed = timer->interval > 0 ? timer->elapsed - timer->interval : 0;
            }
            // At most one run per frame; the remainder keeps the rhythm without drift, but a
            // long frame (the app in the background) does not cause a run in the next frame too.
            if (timer->elapsed + 1e-6 >= timer->interval) {
                timer->elapsed = 0;
            }
            // timesRun does not yet count this run: with repeat 2 the runs see 0, 1 and 2, and the
            // third is the last. Flagging the timer before the call lets its callback schedule the
            // same key anew.
            const bool last = timer->repeat != kRepeatForever && timer->timesRun >= timer->repeat;
            if (last) {
                timer->removed = true;
            }
            ++timer->timesRun;
            // The callback receives the nominal interval, not the time that really passed; a timer
            // with interval 0 receives the scaled frame time.
            const float interval = static_cast<float>(timer->interval > 0 ? timer->interval : dt);
            auto func = timer->func; // the callback may unschedule and so drop its own timer
            frameprobe::Scope probe("timer ", timer->key);
            func(interval);
        }
    }
}

void Scheduler::pruneTimers()
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        auto& timers = it->second.timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(),
                                    [](const std::shared_ptr<Timer>& t) { return t->removed; }),
                     timers.end());
        if (timers.empty()) {
            // The order list goes first, while the iterator still gives the key. A target that
            // schedules again later joins the end of the order.
            std::erase(m_targetOrder, it->first);
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::update(float dt)
{
    // A scale of 0 does not stop the callbacks: updates run with dt 0, and so do timers with
    // interval 0.
    dt *= m_timeScale;
    // Posted functions come first, so what they schedule already takes part in this frame.
    runMainThreadFunctions();
    runUpdates(dt);
    runTimers(dt);
    pruneTimers();
}

} // namespace engine
