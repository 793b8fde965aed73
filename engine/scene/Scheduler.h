#pragma once
// Timers and per-frame updates of any target (nodes and plain objects), advanced by the Director
// once per frame. Main thread only, except performFunctionInMainThread.

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

using SchedulerFunc = std::function<void(float dt)>;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs f every `interval` seconds (0: every frame) after a first `delay`; `repeat` is the number
    // of runs after the first (kRepeatForever: until unscheduled). Scheduling a key that is already
    // scheduled for the target only changes its interval.
    void schedule(SchedulerFunc f, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(SchedulerFunc f, void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(SchedulerFunc f, void* target, float delay, const std::string& key);

    // Per-frame update of a target; lower priority values run first, equal ones in order of scheduling.
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc update);

    void unschedule(const std::string& key, void* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    bool isScheduled(const std::string& key, void* target) const;
    bool isUpdateScheduled(void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Thread-safe: f runs on the main thread at the start of the next frame.
    void performFunctionInMainThread(std::function<void()> f);

    // Speed of time for everything scheduled here (1 is real time).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // One frame: main-thread functions, then updates by priority, then timers.
    void update(float dt);

private:
    struct Timer {
        std::string key;
        SchedulerFunc func;
        double interval = 0;
        double delay = 0;
        double elapsed = 0;
        unsigned repeat = kRepeatForever;
        unsigned timesRun = 0;
        bool waitingForDelay = false;
        bool removed = false;
    };
    struct TargetTimers {
        std::vector<std::shared_ptr<Timer>> timers;
        bool paused = false;
    };
    struct UpdateEntry {
        void* target = nullptr;
        int priority = 0;
        SchedulerFunc func;
        bool paused = false;
        bool removed = false;
    };

    void runMainThreadFunctions();
    void runUpdates(float dt);
    void runTimers(float dt);
    void pruneTimers();

    std::map<void*, TargetTimers> m_timers;
    // Targets in the order their first timer was scheduled: timers of different targets due in
    // the same frame run in that order, not in the order of their addresses.
    std::vector<void*> m_targetOrder;
    std::vector<std::shared_ptr<UpdateEntry>> m_updates;
    // Paused state of targets that have no timer of their own yet.
    std::map<void*, bool> m_pausedTargets;
    float m_timeScale = 1.0f;

    std::mutex m_mainThreadMutex;
    std::vector<std::function<void()>> m_mainThreadFunctions;
};

} // namespace engine
