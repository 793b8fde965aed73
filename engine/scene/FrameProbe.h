#pragma once
// What ran in a frame and how long it took, so that a frame that holds up the loop can be named:
// the director times each frame, the scheduler each posted function, update and timer, and code
// that handles outside input (a network message) may mark its own piece with a Scope.
//
// Main thread only. Costs two clock reads per piece.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::frameprobe {

struct Piece {
    std::string what;
    double milliseconds = 0;
    int depth = 0; // 0 for the scheduler's pieces, more for scopes inside them
};

struct SlowFrame {
    unsigned long long frame = 0;
    double milliseconds = 0;
    // Of that time, the main thread ran on a CPU, and it was ready to run but waited for a CPU that
    // other processes had (a busy machine, not this frame's doing). -1 when the system does not say.
    double onCpuMilliseconds = -1;
    double waitingForCpuMilliseconds = -1;
    std::vector<Piece> pieces; // longest first
    // The frame's time less the wait for a CPU: what it takes on an idle machine.
    double ownMilliseconds() const
    {
        return waitingForCpuMilliseconds >= 0 ? milliseconds - waitingForCpuMilliseconds : milliseconds;
    }
    // "frame 12 took 183.2 ms (on a CPU 2.1 ms, waiting for one 0.3 ms): message main=200 sub=100
    // 180.1 ms; timer update 2.0 ms"
    std::string describe(size_t maxPieces = 6) const;
};

// Marks a piece of work of the frame under way, named `what` followed by `detail`; the name is
// only made while a watch is on.
class Scope {
public:
    explicit Scope(const char* what, std::string_view detail = {});
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    size_t m_index;
};

// Frames longer than `thresholdMs` are handed to the observer after they end; an empty observer
// stops the watch. Pieces are only recorded while an observer is set.
using SlowFrameObserver = std::function<void(const SlowFrame&)>;
void watchSlowFrames(double thresholdMs, SlowFrameObserver observer);

// Called by the director around each frame.
void beginFrame();
void endFrame();

} // namespace engine::frameprobe
