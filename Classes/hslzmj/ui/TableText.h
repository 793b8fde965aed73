#pragma once
// A number between two fixed texts ("剩余" 55 "张"), for the table's labels and file names.

#include <string>

namespace hslzmj {

inline std::string withNumber(const char* before, long long value, const char* after = "")
{
    return std::string(before) + std::to_string(value) + after;
}

} // namespace hslzmj
