#pragma once
// What the login-server and game-server handlers share for received records: the size rules a
// reply is held to, and the one way a received record is read (never past what arrived).

#include <cstddef>
#include <cstring>

enum class SizeRule {
    None,     // any length; the handler reads nothing, or copies at most `size` bytes
    Exact,    // exactly `size` bytes
    AtLeast,  // `size` bytes or more
    MoreThan, // more than `size` bytes
};

inline constexpr bool sizeRuleOk(SizeRule rule, std::size_t size, std::size_t length)
{
    switch (rule) {
    case SizeRule::Exact:
        return length == size;
    case SizeRule::AtLeast:
        return length >= size;
    case SizeRule::MoreThan:
        return length > size;
    case SizeRule::None:
        break;
    }
    return true;
}

// A received reply copied into a zero-filled record: min(length, sizeof(Record)) bytes, so no
// field is ever read from beyond what arrived.
template <typename Record>
inline Record copyRecord(const void* data, std::size_t length)
{
    Record record;
    std::memset(&record, 0, sizeof(record));
    if (data != nullptr) {
        std::memcpy(&record, data, length < sizeof(Record) ? length : sizeof(Record));
    }
    return record;
}
