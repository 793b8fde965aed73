#include "core/ZTLog.h"

#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace {

constexpr const char* kSinkTag = "appshell debug info";
constexpr int kMaxLine = 16380;

ZT_PRINTF_FORMAT(4, 0)
void writeLine(engine::log::Priority priority, const char* level, const char* tag,
               const char* format, va_list args)
{
    // The prefix is expanded separately so that a '%' in the tag can never act as a directive.
    char line[kMaxLine + 1];
    int used = std::snprintf(line, sizeof line, "[%s]%s ", level, tag != nullptr ? tag : "");
    if (used < 0) {
        used = 0;
    }
    if (used < kMaxLine && format != nullptr) {
        std::vsnprintf(line + used, sizeof line - static_cast<size_t>(used), format, args);
    }
    line[kMaxLine] = '\0';
    engine::log::write(priority, kSinkTag, line);
}

} // namespace

void ZTInfo(const char* tag, const char* format, ...)
{
    // The rules code logs on every call; with nobody listening the line costs no formatting.
    if (!engine::log::enabled(engine::log::Priority::Debug)) {
        return;
    }
    va_list args;
    va_start(args, format);
    writeLine(engine::log::Priority::Debug, "Info", tag, format, args);
    va_end(args);
}

void ZTErr(const char* tag, const char* format, ...)
{
    if (!engine::log::enabled(engine::log::Priority::Error)) {
        return;
    }
    va_list args;
    va_start(args, format);
    writeLine(engine::log::Priority::Error, "Error", tag, format, args);
    va_end(args);
}
