/*
 * Gathers log lines into a list from construction to destruction, through an observer registered
 * with the engine's log. The observer appends under the same mutex that the query methods take, so
 * lines may arrive from other threads while a test is counting.
 */
#pragma once
// Collects every log line written while it lives, for tests that check what was logged.

#include "engine/base/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

class LogCapture {
public:
    // Registration runs in the constructor body, when the mutex and the list already exist, so a
    // line may arrive at once.
    LogCapture()
    {
        m_handle = engine::log::addObserver([this](engine::log::Priority, std::string_view line) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_lines.emplace_back(line);
        });
    }
    ~LogCapture() { engine::log::removeObserver(m_handle); }
    // The observer holds this object's address, so a copy would not be registered, yet its
    // destructor would remove the original's observer.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    // Number of lines that contain the text.
    size_t count(const std::string& text) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const std::string& l) {
            return l.find(text) != std::string::npos;
        }));
    }
    bool contains(const std::string& text) const { return count(text) > 0; }
    void clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    int m_handle = 0;
};

} // namespace testsupport
