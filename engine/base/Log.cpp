/*
 * Filters each line by priority, ends it with a line break and sends it to the platform's console,
 * then to the observers in handle order. The two settings and the observer count are atomics, so
 * enabled() and the early exit in write() take no lock; the observer map is guarded by its mutex.
 */
#include "engine/base/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#if defined(__ANDROID__)
#include <android/log.h>
#endif

namespace engine::log {
namespace {

struct Observers {
    std::mutex mutex;
    std::map<int, Observer> byHandle;
    // Handles start at 1 and count up; a removed one is not handed out again.
    int next = 1;
};

Observers& observers()
{
    static auto* instance = new Observers; // never destroyed: workers may log during exit
    return *instance;
}

std::atomic<bool> g_quiet{false};
std::atomic<int> g_minPriority{static_cast<int>(Priority::Debug)};
// Mirrors the map's size so that enabled() need not lock. It is updated under the mutex at each
// add and remove.
std::atomic<int> g_observerCount{0};

} // namespace

void write(Priority priority, std::string_view tag, std::string_view line)
{
    if (static_cast<int>(priority) < g_minPriority.load(std::memory_order_relaxed)) {
        return;
    }
    // The rules code writes many lines a second with the log on: the line is put together in a
    // buffer of this thread's that keeps its room, not in a new string each time.
    static thread_local std::string text;
    text.assign(line);
    // The empty test must come first: back() on an empty string is undefined.
    if (text.empty() || text.back() != '\n') {
        text.push_back('\n');
    }
#if defined(__ANDROID__)
    const int level = priority == Priority::Error ? ANDROID_LOG_ERROR
                    : priority == Priority::Info  ? ANDROID_LOG_INFO
                                                  : ANDROID_LOG_DEBUG;
    // The text goes through "%s" so that a percent sign in it is not read as a format. The tag is
    // copied because a string_view need not end in a null byte.
    __android_log_print(level, std::string(tag).c_str(), "%s", text.c_str());
#else
    (void)tag;
    if (!g_quiet.load(std::memory_order_relaxed)) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
#endif
    Observers& obs = observers();
    std::lock_guard<std::mutex> lock(obs.mutex);
    // The mutex is held during the calls, so an observer must not log, add or remove observers.
    // The view points into the thread's buffer, which the next line overwrites: copy it to keep
    // it.
    for (auto& [handle, observer] : obs.byHandle) {
        observer(priority, text);
    }
}

int addObserver(Observer observer)
{
    Observers& obs = observers();
    std::lock_guard<std::mutex> lock(obs.mutex);
    const int handle = obs.next++;
    obs.byHandle.emplace(handle, std::move(observer));
    g_observerCount.store(static_cast<int>(obs.byHandle.size()), std::memory_order_relaxed);
    return handle;
}

void removeObserver(int handle)
{
    Observers& obs = observers();
    std::lock_guard<std::mutex> lock(obs.mutex);
    obs.byHandle.erase(handle);
    g_observerCount.store(static_cast<int>(obs.byHandle.size()), std::memory_order_relaxed);
}

void setQuiet(bool quiet)
{
    g_quiet.store(quiet, std::memory_order_relaxed);
}

void setMinPriority(Priority priority)
{
    g_minPriority.store(static_cast<int>(priority), std::memory_order_relaxed);
}

bool enabled(Priority priority)
{
    if (static_cast<int>(priority) < g_minPriority.load(std::memory_order_relaxed)) {
        return false;
    }
#if defined(__ANDROID__)
    // Quiet mode does not affect the system log, so priority alone decides.
    return true;
#else
    return !g_quiet.load(std::memory_order_relaxed) || g_observerCount.load(std::memory_order_relaxed) > 0;
#endif
}

} // namespace engine::log
