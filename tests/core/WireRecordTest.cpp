// Reading received records: the size rules and the zero-filled copy both servers' handlers use.
#include "core/WireRecord.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
// Two four-byte fields make an eight-byte record without padding, so a copy of 4 bytes ends
// exactly between a and b.
struct Pair {
    std::uint32_t a;
    std::uint32_t b;
};
} // namespace

TEST(WireRecord, SizeRulesAcceptTheirLengthsOnly)
{
    struct Case {
        SizeRule rule;
        std::size_t length;
        bool ok;
    };
    // The lengths sit on and beside a record size of 8: AtLeast takes 8 while MoreThan starts at
    // 9, and None takes even 0.
    const Case cases[] = {
        {SizeRule::Exact, 8, true},     {SizeRule::Exact, 7, false},    {SizeRule::Exact, 9, false},
        {SizeRule::AtLeast, 8, true},   {SizeRule::AtLeast, 99, true},  {SizeRule::AtLeast, 7, false},
        {SizeRule::MoreThan, 9, true},  {SizeRule::MoreThan, 8, false}, {SizeRule::None, 0, true},
        {SizeRule::None, 65535, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sizeRuleOk(c.rule, 8, c.length), c.ok) << static_cast<int>(c.rule) << " " << c.length;
    }
}

TEST(WireRecord, ACopyTakesNoMoreThanArrivedAndZeroFillsTheRest)
{
    // These bytes read as 1 and 2 on a little-endian host; the four trailing 9s lie beyond the
    // record.
    const std::uint8_t bytes[12] = {1, 0, 0, 0, 2, 0, 0, 0, 9, 9, 9, 9};
    const Pair whole = copyRecord<Pair>(bytes, sizeof bytes);
    EXPECT_EQ(whole.a, 1u);
    EXPECT_EQ(whole.b, 2u);
    const Pair half = copyRecord<Pair>(bytes, 4);
    EXPECT_EQ(half.a, 1u);
    EXPECT_EQ(half.b, 0u);
    // A null source gives a zeroed record even though the length claims 8 bytes.
    const Pair none = copyRecord<Pair>(nullptr, 8);
    EXPECT_EQ(none.a, 0u);
    EXPECT_EQ(none.b, 0u);
}
