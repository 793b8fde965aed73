#pragma once
// Expected byte layouts of request records: each field at its offset, every other byte zero.

#include "core/Util.h"
#include "support/FixtureSteps.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// An integer of 1, 2, 4 or 8 bytes, a UTF-16 text of `width` units (the text, then zeros to the
// field's end), or a block of bytes of one value.
struct Field {
    enum Kind { Int, Text, Bytes };
    Kind kind;
    std::size_t offset;
    std::size_t width; // bytes for Int and Bytes, units for Text
    std::uint64_t value = 0;
    std::string text;
    std::uint8_t fill = 0;
};

inline Field u8(std::size_t offset, std::uint64_t value) { return {Field::Int, offset, 1, value, {}, 0}; }
inline Field u16(std::size_t offset, std::uint64_t value) { return {Field::Int, offset, 2, value, {}, 0}; }
inline Field u32(std::size_t offset, std::uint64_t value) { return {Field::Int, offset, 4, value, {}, 0}; }
inline Field i32(std::size_t offset, std::int32_t value)
{
    return {Field::Int, offset, 4, static_cast<std::uint32_t>(value), {}, 0};
}
inline Field s64(std::size_t offset, std::int64_t value)
{
    return {Field::Int, offset, 8, static_cast<std::uint64_t>(value), {}, 0};
}
inline Field text(std::size_t offset, std::size_t units, std::string value)
{
    return {Field::Text, offset, units, 0, std::move(value), 0};
}
inline Field bytes(std::size_t offset, std::size_t count, std::uint8_t fill)
{
    return {Field::Bytes, offset, count, 0, {}, fill};
}

// Checks every field and that every byte no field covers is zero.
inline void expectLayout(const std::vector<std::uint8_t>& payload, const std::vector<Field>& fields)
{
    std::vector<bool> covered(payload.size(), false);
    for (const Field& f : fields) {
        SCOPED_TRACE(::testing::Message() << "field at " << f.offset);
        const std::size_t span = f.kind == Field::Text ? 2 * f.width : f.width;
        ASSERT_LE(f.offset + span, payload.size());
        for (std::size_t i = 0; i < span; ++i) {
            covered[f.offset + i] = true;
        }
        switch (f.kind) {
        case Field::Int:
            EXPECT_EQ(readLE(payload, f.offset, f.width), f.value);
            break;
        case Field::Text: {
            const std::u16string units = Util::utf8ToUtf16(f.text);
            ASSERT_LE(units.size(), f.width);
            for (std::size_t u = 0; u < f.width; ++u) {
                const std::uint64_t expected = u < units.size() ? units[u] : 0;
                EXPECT_EQ(readLE(payload, f.offset + 2 * u, 2), expected) << "unit " << u;
            }
            break;
        }
        case Field::Bytes:
            for (std::size_t i = 0; i < f.width; ++i) {
                if (payload[f.offset + i] != f.fill) {
                    ADD_FAILURE() << "byte " << f.offset + i << " of the block";
                    break;
                }
            }
            break;
        }
    }
    for (std::size_t i = 0; i < payload.size(); ++i) {
        if (!covered[i]) {
            EXPECT_EQ(payload[i], 0) << "byte " << i << " belongs to no field and must stay zero";
        }
    }
}

} // namespace testsupport
