// Sealing, opening and splitting frames, the settings they depend on, and the message objects.

#include "core/Common.h"
#include "core/DeploymentSettings.h"
#include "core/MsgBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

// Builds a frame that is not sealed yet. Byte 0 is the kind, byte 1 the check, bytes 2 and 3 the
// size, bytes 4 to 7 the two ids, and the payload starts at byte 8. The first four bytes stay zero
// for sealing to fill in.
std::vector<std::uint8_t> plainFrame(std::uint16_t mainId, std::uint16_t subId, std::vector<std::uint8_t> payload)
{
    // Sized once and filled in place: growing the header with insert() draws a false
    // out-of-bounds warning from GCC 12 in optimised builds.
    std::vector<std::uint8_t> frame(kFrameHeaderSize + payload.size(), 0);
    frameWriteU16(frame.data() + 4, mainId);
    frameWriteU16(frame.data() + 6, subId);
    std::copy(payload.begin(), payload.end(), frame.begin() + static_cast<std::ptrdiff_t>(kFrameHeaderSize));
    return frame;
}

std::vector<std::uint8_t> patterned(std::size_t n)
{
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Gives 7, 38, 69 and so on, wrapping at 256. As 31 is odd, no value repeats within 256
        // bytes, so moved bytes are noticed.
        bytes[i] = static_cast<std::uint8_t>(i * 31 + 7);
    }
    return bytes;
}

} // namespace

TEST(DeploymentSettingsTest, SendTableIsAPermutationWithoutFixedPointAndReceiveIsItsInverse)
{
    std::array<int, 256> hits{};
    for (int b = 0; b < 256; ++b) {
        const int coded = DeploymentSettings::kSendTable[static_cast<std::size_t>(b)];
        EXPECT_NE(coded, b) << "byte maps to itself: " << b;
        // If two bytes shared a code, that code would be hit twice and another not at all, and the
        // receiver could not tell the two bytes apart.
        ++hits[static_cast<std::size_t>(coded)];
        EXPECT_EQ(DeploymentSettings::kReceiveTable[static_cast<std::size_t>(coded)], b);
        EXPECT_EQ(DeploymentSettings::kSendTable[DeploymentSettings::kReceiveTable[static_cast<std::size_t>(b)]], b);
    }
    for (int count : hits) {
        EXPECT_EQ(count, 1);
    }
}

TEST(DeploymentSettingsTest, BuildIdentifierIsAnUpperCaseGuid)
{
    const std::string id = DeploymentSettings::kClientBuildId;
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        // The dashes cut the 36 characters into groups of 8, 4, 4, 4 and 12, which leaves 32
        // hexadecimal digits.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(id[i], '-') << i;
        } else {
            const char c = id[i];
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << "position " << i << ": " << c;
        }
    }
}

TEST(FrameTest, SealingWritesHeaderAndOpeningRestoresThePlainBytes)
{
    // From a bare header up to the largest frame; 128 is the size of the verify payload.
    for (std::size_t payload : {0u, 1u, 128u, 1000u, static_cast<unsigned>(kMaxPayloadSize)}) {
        const std::vector<std::uint8_t> plain = plainFrame(0x1234, 0xBEEF, patterned(payload));
        // Sealing and opening work in place, so the plain bytes are kept apart for the
        // comparisons.
        std::vector<std::uint8_t> frame = plain;
        const int size = static_cast<int>(frame.size());
        ASSERT_EQ(Common_MappedBuffer(frame.data(), size), 1);

        EXPECT_EQ(frame[0], kFrameKindMapped);
        EXPECT_EQ(frameReadU16(frame.data() + 2), size);
        const unsigned sum = std::accumulate(plain.begin() + 4, plain.end(), 0u);
        // The sum covers the plain bytes from the ids on, and the check byte is its negative
        // modulo 256. With an empty payload the ids give 0x12 + 0x34 + 0xBE + 0xEF = 499, the
        // check byte is 13, and 512 is 0 in one byte.
        EXPECT_EQ(static_cast<std::uint8_t>(frame[1] + sum), 0) << "check byte must cancel the plain sum";
        for (int i = 4; i < size; ++i) {
            // The ids go through the table as well as the payload. Only the first four bytes stay
            // readable, and the reader needs the size from them before it can open anything.
            ASSERT_EQ(frame[static_cast<std::size_t>(i)], DeploymentSettings::kSendTable[plain[static_cast<std::size_t>(i)]]) << i;
        }

        ASSERT_EQ(Common_unMappedBuffer(frame.data(), size), 1) << payload;
        // Compared from byte 4 only, because the plain copy still has zeros where sealing wrote
        // the kind, check and size.
        EXPECT_TRUE(std::equal(plain.begin() + 4, plain.end(), frame.begin() + 4)) << payload;
    }
}

TEST(FrameTest, SealingKeepsTheOtherKindBits)
{
    std::vector<std::uint8_t> frame = plainFrame(1, 2, {});
    frame[0] = 0x80;
    ASSERT_EQ(Common_MappedBuffer(frame.data(), 8), 1);
    // Sealing sets the lowest bit and keeps the rest: 0x80 becomes 0x81.
    EXPECT_EQ(frame[0], 0x81);
}

TEST(FrameTest, AnySingleByteChangeFromTheCheckOnIsRejected)
{
    const std::vector<std::uint8_t> plain = plainFrame(3, 4, patterned(24));
    std::vector<std::uint8_t> sealed = plain;
    ASSERT_EQ(Common_MappedBuffer(sealed.data(), static_cast<int>(sealed.size())), 1);
    // Starts behind the kind byte, which the check does not cover either. The frame has 32 bytes,
    // so 29 offsets with 255 changes each are tried.
    for (std::size_t at = 1; at < sealed.size(); ++at) {
        if (at == 2 || at == 3) {
            continue; // the size word is not covered; the reader bounds it instead
        }
        for (int delta = 1; delta < 256; ++delta) {
            // A fresh copy each time, since opening works in place and the frame must differ from
            // the sealed one in a single byte.
            std::vector<std::uint8_t> damaged = sealed;
            damaged[at] = static_cast<std::uint8_t>(damaged[at] + delta);
            // Each change is caught because the table is one-to-one: a different coded byte
            // decodes to a different plain byte, which moves the sum by something other than a
            // multiple of 256.
            ASSERT_EQ(Common_unMappedBuffer(damaged.data(), static_cast<int>(damaged.size())), 0)
                << "offset " << at << " delta " << delta;
        }
    }
}

TEST(FrameTest, KindZeroIsAcceptedUncheckedAndUntranslated)
{
    std::vector<std::uint8_t> frame = plainFrame(9, 10, patterned(12));
    // The size is written by hand because this frame is never sealed.
    frameWriteU16(frame.data() + 2, static_cast<std::uint16_t>(frame.size()));
    frame[0] = 0x00;
    frame[1] = 0x5A; // anything
    const std::vector<std::uint8_t> before = frame;
    EXPECT_EQ(Common_unMappedBuffer(frame.data(), static_cast<int>(frame.size())), 1);
    // The whole frame is compared, header included, so opening a kind 0 frame writes nothing to
    // it.
    EXPECT_EQ(frame, before);
}

TEST(FrameTest, SizesOutsideTheFrameBoundsAreRefused)
{
    // One byte larger than a frame may be, so the oversized call still points at real memory. The
    // zeros make it kind 0, which opens without a check, so a refusal can come only from the size.
    std::vector<std::uint8_t> frame(kMaxFrameSize + 1, 0);
    for (int size : {0, 7, kMaxFrameSize + 1}) {
        EXPECT_EQ(Common_MappedBuffer(frame.data(), size), 0) << size;
        EXPECT_EQ(Common_unMappedBuffer(frame.data(), size), 0) << size;
    }
    EXPECT_EQ(Common_MappedBuffer(frame.data(), kMaxFrameSize), 1);
}

TEST(FrameTest, VerifyPayloadCarriesTheBuildIdentifierInItsFirst36Units)
{
    std::uint16_t units[kVerifyUnits];
    std::fill(std::begin(units), std::end(units), 0);
    ASSERT_EQ(Common_Compilation(units), 1);
    // Ties the unit count to the payload size: 64 units of two bytes each.
    static_assert(sizeof units == kVerifyPayloadSize && kVerifyPayloadSize == 128);
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(units[i], static_cast<std::uint16_t>(DeploymentSettings::kClientBuildId[i])) << i;
    }
    for (int i = 36; i < kVerifyUnits; ++i) {
        EXPECT_EQ(units[i], 0) << i;
    }
}

// Splitting a stream: whole frames come out the same however the bytes are cut.
class FrameReaderTest : public ::testing::Test {
protected:
    struct Event {
        FrameReader::Result result;
        // Filled for whole frames only and empty for the other results. With the defaulted
        // comparison, two runs can be compared as complete lists.
        std::vector<std::uint8_t> frame;
        bool operator==(const Event&) const = default;
    };

    // Feeds the stream in pieces of at most chunk bytes and notes what the reader reports: 20
    // bytes in chunks of 8 go in as 8, 8 and 4. The chunk must not be zero, or the position would
    // never advance.
    std::vector<Event> read(const std::vector<std::uint8_t>& stream, std::size_t chunk)
    {
        FrameReader reader;
        std::vector<Event> events;
        for (std::size_t at = 0; at < stream.size();) {
            const std::size_t length = std::min(chunk, stream.size() - at);
            std::size_t used = 0;
            // One call reports one result and returns how many bytes it took, so a piece that
            // holds several frames needs several calls.
            while (used < length) {
                FrameReader::Result result;
                used += reader.feed(stream.data() + at + used, length - used, result);
                if (result == FrameReader::Result::NeedMore) {
                    continue;
                }
                Event event{result, {}};
                if (result == FrameReader::Result::Frame) {
                    // Copied out before the next feed() goes on with the same reader.
                    event.frame.assign(reader.frame(), reader.frame() + reader.frameSize());
                }
                events.push_back(event);
                if (result == FrameReader::Result::BadSize) {
                    // With an impossible size there is no telling where the next frame starts, so
                    // the rest of the stream is given up.
                    return events;
                }
            }
            at += length;
        }
        return events;
    }

    static std::vector<std::uint8_t> sealed(std::uint16_t mainId, std::uint16_t subId, std::vector<std::uint8_t> payload)
    {
        std::vector<std::uint8_t> frame = plainFrame(mainId, subId, std::move(payload));
        Common_MappedBuffer(frame.data(), static_cast<int>(frame.size()));
        return frame;
    }
};

TEST_F(FrameReaderTest, ChunkingDoesNotChangeTheFramesAndARejectedFrameDoesNotStopTheStream)
{
    std::vector<std::uint8_t> stream;
    auto append = [&](const std::vector<std::uint8_t>& frame) { stream.insert(stream.end(), frame.begin(), frame.end()); };
    append(sealed(1, 2, patterned(40)));
    std::vector<std::uint8_t> bad = sealed(5, 6, patterned(3));
    // Only the check byte is damaged. The size still holds, so the reader can step over this frame
    // and find the next.
    bad[1] ^= 0x10;
    append(bad);
    append(sealed(0, 1, {}));
    append(sealed(7, 8, patterned(5000)));

    const std::vector<Event> whole = read(stream, stream.size());
    ASSERT_EQ(whole.size(), 4u);
    EXPECT_EQ(whole[0].result, FrameReader::Result::Frame);
    EXPECT_EQ(whole[1].result, FrameReader::Result::Rejected);
    EXPECT_EQ(whole[2].result, FrameReader::Result::Frame);
    EXPECT_EQ(whole[2].frame.size(), 8u);
    EXPECT_EQ(whole[3].result, FrameReader::Result::Frame);
    EXPECT_EQ(whole[3].frame.size(), 5008u);
    EXPECT_EQ(frameReadU16(whole[3].frame.data() + 4), 7);
    EXPECT_TRUE(std::equal(whole[3].frame.begin() + 8, whole[3].frame.end(), patterned(5000).begin()));
    // The sizes 7, 8 and 9 cut just before, at and just after the end of a header. With 4096 the
    // cut falls inside the last frame, which starts at byte 48 + 11 + 8 = 67.
    for (std::size_t chunk : {1u, 3u, 7u, 8u, 9u, 4096u}) {
        EXPECT_EQ(read(stream, chunk), whole) << "chunk " << chunk;
    }
}

TEST_F(FrameReaderTest, DeclaredSizesOutsideTheBoundsBreakTheStream)
{
    // 0 and 7 are smaller than a header; 16385 and 20000 are above the upper bound.
    for (std::uint16_t size : {std::uint16_t{0}, std::uint16_t{7}, std::uint16_t{16385}, std::uint16_t{20000}}) {
        std::vector<std::uint8_t> stream = {1, 0, 0, 0, 0, 0, 0, 0};
        frameWriteU16(stream.data() + 2, size);
        const std::vector<std::uint8_t> more = sealed(1, 1, patterned(4));
        stream.insert(stream.end(), more.begin(), more.end());
        const std::vector<Event> events = read(stream, 1);
        // The helper stops at BadSize, so a single event means that nothing was reported before
        // it. The valid frame behind it is not searched for.
        ASSERT_EQ(events.size(), 1u) << size;
        EXPECT_EQ(events[0].result, FrameReader::Result::BadSize) << size;
    }
}

TEST(MsgObjectTest, DataMessageStartsEmptyAndItsBufferEndsWithNul)
{
    auto* msg = new NetworkMsg(1);
    EXPECT_EQ(msg->getType(), MsgBase::TYPE_DATA);
    EXPECT_EQ(msg->getSlot(), 1);
    EXPECT_EQ(msg->getMainId(), 0);
    EXPECT_EQ(msg->getSubId(), 0);
    EXPECT_EQ(msg->getLen(), 0);
    // Null only until the first setBuffer() call. After that there is a buffer even for length
    // zero, as the second call below shows.
    EXPECT_EQ(msg->getBuffer(), nullptr);

    const std::uint8_t bytes[] = {'a', 'b', 'c'};
    msg->setBuffer(bytes, 3);
    ASSERT_NE(msg->getBuffer(), nullptr);
    EXPECT_EQ(msg->getLen(), 3);
    EXPECT_EQ(std::memcmp(msg->getBuffer(), "abc", 4), 0);

    msg->setBuffer(nullptr, 0);
    ASSERT_NE(msg->getBuffer(), nullptr);
    EXPECT_EQ(msg->getBuffer()[0], 0);
    // A new message starts with one reference that belongs to its creator, so it is given back
    // with release() and not with delete.
    msg->release();

    auto* state = new NetworkStateMsg(0, NET_STATE_LOST);
    EXPECT_EQ(state->getType(), MsgBase::TYPE_STATE);
    EXPECT_EQ(state->getState(), NET_STATE_LOST);
    EXPECT_EQ(state->getReferenceCount(), 1u);
    state->release();
}
