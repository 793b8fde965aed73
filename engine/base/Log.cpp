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
    int next = 1;
};

Observers& observers()
{
    static auto* instance = new Observers; // never destroyed: workers may log during exit
    return *instance;
}

std::atomic<bool> g_quiet{false};

} // namespace

void write(Priority priority, std::string_view tag, std::string_view line)
{
    std::string text(line);
    if (text.empty() || text.back() != '\n') {
        text.push_back('\n');
    }
#if defined(__ANDROID__)
    const int level = priority == Priority::Error ? ANDROID_LOG_ERROR
                    : priority == Priority::Info  ? ANDROID_LOG_INFO
                                                  : ANDROID_LOG_DEBUG;
    __android_log_print(level, std::string(tag).c_str(), "%s", text.c_str());
#else
    (void)tag;
    if (!g_quiet.load(std::memory_order_relaxed)) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
#endif
    Observers& obs = observers();
    std::lock_guard<std::mutex> lock(obs.mutex);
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
    return handle;
}

void removeObserver(int handle)
{
    Observers& obs = observers();
    std::lock_guard<std::mutex> lock(obs.mutex);
    obs.byHandle.erase(handle);
}

void setQuiet(bool quiet)
{
    g_quiet.store(quiet, std::memory_order_relaxed);
}

} // namespace engine::log
