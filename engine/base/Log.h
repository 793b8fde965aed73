#pragma once
// The engine's console: one line at a time, from any thread. On the host it goes to stderr; on
// Android to the system log. Observers (tests, the on-screen console) see every line.

#include <functional>
#include <string_view>

namespace engine::log {

enum class Priority { Debug, Info, Error };

using Observer = std::function<void(Priority, std::string_view line)>;

// Writes one line (a trailing line break is added when missing) under the given tag.
void write(Priority priority, std::string_view tag, std::string_view line);

// Returns a handle for removeObserver. Observers run on the writing thread.
int addObserver(Observer observer);
void removeObserver(int handle);

// Quiet mode keeps lines from stderr (observers still see them); the benchmarks use it.
void setQuiet(bool quiet);

// Lines below this priority are dropped (Debug, the default, keeps everything).
void setMinPriority(Priority priority);
// Whether a line of this priority would reach anything: the console or an observer. A few atomic
// reads, so that callers can skip formatting a line nobody will see.
bool enabled(Priority priority);

} // namespace engine::log
