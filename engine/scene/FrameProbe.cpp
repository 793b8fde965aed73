/*
 * Times each frame and the named pieces of work inside it, and hands frames over the threshold to
 * an observer. beginFrame resets the shared state, Scope objects append a piece when built and
 * fill in its duration when destroyed, and endFrame measures the total, adds the CPU figures and
 * passes on the sorted pieces. Everything meets in one unlocked static State, where the piece list
 * and the list of start times must grow together because a Scope finds both by the same index.
 */
#include "engine/scene/FrameProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace engine::frameprobe {
namespace {

using Clock = std::chrono::steady_clock;

struct State {
    double thresholdMs = 50;
    SlowFrameObserver observer;
    unsigned long long frame = 0;
    bool inFrame = false;
    Clock::time_point frameStart;
    std::vector<Piece> pieces;
    std::vector<Clock::time_point> starts; // of the pieces, same index
    int depth = 0;
    int schedstatFd = -2; // the main thread's scheduler counters; -2 not opened yet, -1 none
    long long onCpuAtStart = -1;
    long long queuedAtStart = -1;
};

// Nanoseconds the thread ran on a CPU and waited for one, from its scheduler counters.
bool readSchedstat(State& s, long long& onCpu, long long& queued)
{
    // Opened once: a failure stores -1, so later frames do not retry. The path is resolved at
    // open, so the descriptor keeps reporting the thread that made the first call.
    if (s.schedstatFd == -2) {
        s.schedstatFd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    }
    if (s.schedstatFd < 0) {
        return false;
    }
    char text[128];
    // Reading at offset 0 gets fresh counters each time without a seek; one byte of the buffer
    // stays free for the terminator.
    const ssize_t n = ::pread(s.schedstatFd, text, sizeof text - 1, 0);
    if (n <= 0) {
        return false;
    }
    text[n] = '\0';
    return std::sscanf(text, "%lld %lld", &onCpu, &queued) == 2;
}

State& state()
{
    static State s;
    return s;
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

std::string SlowFrame::describe(size_t maxPieces) const
{
    char head[160];
    // endFrame sets both CPU figures together, so testing one is enough.
    if (onCpuMilliseconds >= 0) {
        std::snprintf(head, sizeof head, "frame %llu took %.1f ms (on a CPU %.1f ms, waiting for one %.1f ms)", frame,
                      milliseconds, onCpuMilliseconds, waitingForCpuMilliseconds);
    } else {
        std::snprintf(head, sizeof head, "frame %llu took %.1f ms", frame, milliseconds);
    }
    std::string text = head;
    for (size_t i = 0; i < pieces.size() && i < maxPieces; ++i) {
        char time[32];
        std::snprintf(time, sizeof time, " %.1f ms", pieces[i].milliseconds);
        text += (i == 0 ? ": " : "; ") + pieces[i].what + time;
    }
    if (pieces.empty()) {
        text += ": nothing the scheduler ran (drawing or a scene change)";
    }
    return text;
}

// The starting index is the largest size_t, which lies past the end of the list; a scope that
// recorded nothing therefore does nothing when destroyed.
Scope::Scope(const char* what, std::string_view detail) : m_index(static_cast<size_t>(-1))
{
    State& s = state();
    if (!s.observer || !s.inFrame) {
        return;
    }
    m_index = s.pieces.size();
    std::string name(what);
    name.append(detail);
    // Depth is stored before it is raised, so an outermost scope gets 0 and one inside it 1. The
    // clock is read after the name is built, which keeps that cost out of the piece.
    s.pieces.push_back(Piece{std::move(name), 0, s.depth});
    s.starts.push_back(Clock::now());
    ++s.depth;
}

Scope::~Scope()
{
    State& s = state();
    // Also true when endFrame has already taken the pieces away while this scope was still open.
    if (m_index >= s.pieces.size()) {
        return;
    }
    s.pieces[m_index].milliseconds = millisecondsSince(s.starts[m_index]);
    --s.depth;
}

void watchSlowFrames(double thresholdMs, SlowFrameObserver observer)
{
    State& s = state();
    s.thresholdMs = thresholdMs;
    s.observer = std::move(observer);
}

void beginFrame()
{
    State& s = state();
    ++s.frame;
    s.pieces.clear();
    s.starts.clear();
    s.depth = 0;
    s.inFrame = true;
    if (!s.observer || !readSchedstat(s, s.onCpuAtStart, s.queuedAtStart)) {
        s.onCpuAtStart = s.queuedAtStart = -1;
    }
    // Read last, so that fetching the counters is not charged to the frame; endFrame likewise
    // takes the time before it reads them again.
    s.frameStart = Clock::now();
}

void endFrame()
{
    State& s = state();
    s.inFrame = false;
    if (!s.observer) {
        return;
    }
    const double took = millisecondsSince(s.frameStart);
    if (took <= s.thresholdMs) {
        return;
    }
    SlowFrame slow{s.frame, took, -1, -1, std::move(s.pieces)};
    long long onCpu = 0;
    long long queued = 0;
    if (s.onCpuAtStart >= 0 && readSchedstat(s, onCpu, queued)) {
        // Nanoseconds to milliseconds: a difference of 2,100,000 gives 2.1.
        slow.onCpuMilliseconds = static_cast<double>(onCpu - s.onCpuAtStart) / 1e6;
        slow.waitingForCpuMilliseconds = static_cast<double>(queued - s.queuedAtStart) / 1e6;
    }
    // Stable, so pieces of equal length stay in the order they started.
    std::stable_sort(slow.pieces.begin(), slow.pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.milliseconds > b.milliseconds; });
    s.pieces.clear();
    // A copy: the observer may stop the watch.
    const SlowFrameObserver observer = s.observer;
    observer(slow);
}

} // namespace engine::frameprobe
