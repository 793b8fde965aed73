/*
 * Exercises a stream that moves a position through a caller's buffer, reading or writing
 * little-endian values, raw bytes and terminated strings. Each test follows the position as well
 * as the result, because a refused call has to leave it where it was. Streams built from a const
 * pointer stand for received data and can only be read.
 */
#include "core/CSerialStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

TEST(SerialStream, ReadsAreRefusedWithoutMovingWhenTooFewBytesRemain)
{
    const unsigned char data[7] = {1, 2, 3, 4, 5, 6, 7};
    CSerialStream stream(static_cast<const void*>(data), sizeof data);

    uint32_t word = 0;
    ASSERT_TRUE(stream.ReadData(word));
    // Bytes 1, 2, 3, 4 read lowest first give 0x04030201.
    EXPECT_EQ(word, 0x04030201u);
    EXPECT_EQ(stream.GetPosition(), 4u);

    // The marker value would reveal a partial copy of the 3 bytes that remain.
    uint32_t tooMuch = 0xAAAAAAAAu;
    EXPECT_FALSE(stream.ReadData(tooMuch)) << "4 bytes from 3 remaining";
    EXPECT_EQ(tooMuch, 0xAAAAAAAAu) << "nothing copied";
    EXPECT_EQ(stream.GetPosition(), 4u) << "not moved";

    uint16_t half = 0;
    // The refusal left the position at 4, so this takes bytes 5 and 6 and leaves one.
    ASSERT_TRUE(stream.ReadData<unsigned short>(half));
    EXPECT_EQ(half, 0x0605u);
    unsigned char last = 0;
    ASSERT_TRUE(stream.ReadData(&last, 1));
    EXPECT_EQ(last, 7);
    EXPECT_EQ(stream.GetRemaining(), 0u);
    EXPECT_FALSE(stream.ReadData(&last, 1));
    EXPECT_TRUE(stream.ReadData(&last, 0)) << "an empty read always fits";

    // A huge request must not wrap around the bounds check.
    CSerialStream again(static_cast<const void*>(data), sizeof data);
    // Moving to position 1 first matters: 1 + 0xFFFFFFFF wraps to 0 in 32 bits, which a bounds
    // check by addition would accept.
    ASSERT_TRUE(again.ReadData(&last, 1));
    unsigned char sink[8];
    EXPECT_FALSE(again.ReadData(sink, 0xFFFFFFFFu));
    EXPECT_EQ(again.GetData(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(again.GetPosition(), 1u);
}

TEST(SerialStream, WritesAreBoundedAndRefusedOnReceivedData)
{
    unsigned char buffer[6] = {};
    CSerialStream out(buffer, sizeof buffer);
    const uint32_t word = 0x11223344u;
    ASSERT_TRUE(out.WriteData(word));
    // Had the refused write moved the position or stored two bytes, the 16-bit value below would
    // not land at offset 4 and fill the buffer exactly.
    EXPECT_FALSE(out.WriteData(word)) << "4 bytes into 2";
    EXPECT_EQ(out.GetPosition(), 4u);
    const uint16_t half = 0x5566;
    ASSERT_TRUE(out.WriteData(half));
    const unsigned char expected[6] = {0x44, 0x33, 0x22, 0x11, 0x66, 0x55};
    EXPECT_EQ(std::memcmp(buffer, expected, 6), 0);

    const unsigned char received[4] = {};
    CSerialStream in(static_cast<const void*>(received), sizeof received);
    // Two bytes would fit into these four, so the refusal comes from the stream being read-only
    // and not from its size.
    EXPECT_FALSE(in.WriteData(half));
    EXPECT_EQ(in.GetPosition(), 0u);
}

TEST(SerialStream, GetDataHandsOutTheNextBytes)
{
    const unsigned char data[5] = {9, 8, 7, 6, 5};
    CSerialStream stream(static_cast<const void*>(data), sizeof data);
    // Comparing addresses shows that the result points into the caller's buffer, so it lives no
    // longer than that buffer.
    EXPECT_EQ(stream.GetData(2), data);
    EXPECT_EQ(stream.GetData(3), data + 2);
    EXPECT_EQ(stream.GetData(1), nullptr);
    EXPECT_EQ(stream.GetPosition(), 5u);

    // The claimed size of 10 is dropped for a null buffer, so later calls fail on the bounds check
    // instead of touching memory.
    CSerialStream empty(static_cast<const void*>(nullptr), 10);
    EXPECT_EQ(empty.GetSize(), 0u) << "no buffer, no bytes";
    EXPECT_EQ(empty.GetData(1), nullptr);
    EXPECT_EQ(empty.ReadStringA(), nullptr);
    EXPECT_EQ(empty.ReadStringW(), nullptr);
}

TEST(SerialStream, StringsNeedTheirTerminatorInsideTheBuffer)
{
    const char text[] = {'a', 'b', 0, 'c', 'd'};
    CSerialStream a(static_cast<const void*>(text), sizeof text);
    EXPECT_STREQ(a.ReadStringA(), "ab");
    // The position passes the terminator too: two letters and the zero make 3.
    EXPECT_EQ(a.GetPosition(), 3u);
    EXPECT_EQ(a.ReadStringA(), nullptr) << "\"cd\" runs to the end of the buffer";
    EXPECT_EQ(a.GetPosition(), 3u);

    // UTF-16 units 'h', U+6900, terminator, then 'x' cut off without one. The zero bytes at
    // offsets 1-2 straddle two units and are not a terminator.
    const unsigned char wide[] = {'h', 0, 0, 'i', 0, 0, 'x', 0};
    CSerialStream w(static_cast<const void*>(wide), sizeof wide);
    EXPECT_EQ(w.ReadStringW(), static_cast<const void*>(wide));
    // Two units and the terminator take 3 * 2 = 6 bytes.
    EXPECT_EQ(w.GetPosition(), 6u);
    EXPECT_EQ(w.ReadStringW(), nullptr);
    EXPECT_EQ(w.GetPosition(), 6u);

    const unsigned char odd[] = {'a', 0, 0};
    CSerialStream o(static_cast<const void*>(odd), sizeof odd);
    EXPECT_EQ(o.ReadStringW(), nullptr) << "a lone trailing byte is not half of a terminator";
}

} // namespace
