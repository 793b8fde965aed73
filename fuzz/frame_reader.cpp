// Feeds arbitrary bytes through the receive path's frame reading and opening, in chunk sizes
// drawn from the input itself, and checks that chunking never changes what comes out. The same
// input, taken as a plain payload, must survive sealing and opening, and any one-byte change of
// the sealed frame from offset 1 on must be rejected.

#include "core/Common.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Event {
    FrameReader::Result result;
    std::vector<std::uint8_t> frame;
};

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Drives a reader over the bytes, next chunk length from a small generator, and records events.
std::vector<Event> readAll(const std::uint8_t* data, std::size_t size, std::uint32_t seed)
{
    static FrameReader reader;
    reader.reset();
    std::vector<Event> events;
    std::size_t at = 0;
    std::uint32_t state = seed | 1u;
    while (at < size) {
        std::size_t chunk = size - at;
        if (seed != 0) {
            state = state * 1664525u + 1013904223u;
            chunk = std::min<std::size_t>(chunk, 1 + (state >> 24) % 64);
        }
        std::size_t offered = 0;
        while (offered < chunk) {
            FrameReader::Result result;
            const std::size_t used = reader.feed(data + at + offered, chunk - offered, result);
            require(used <= chunk - offered);
            offered += used;
            if (result == FrameReader::Result::NeedMore) {
                require(offered == chunk);
                continue;
            }
            Event event{result, {}};
            if (result == FrameReader::Result::Frame) {
                const int frameSize = reader.frameSize();
                require(frameSize >= kFrameHeaderSize && frameSize <= kMaxFrameSize);
                require(frameReadU16(reader.frame() + 2) == frameSize);
                event.frame.assign(reader.frame(), reader.frame() + frameSize);
            }
            events.push_back(std::move(event));
            if (result == FrameReader::Result::BadSize) {
                require(reader.wanted() == 0);
                return events;
            }
        }
        at += chunk;
    }
    return events;
}

void checkStream(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return;
    }
    const std::uint32_t seed = data[0] + 1u;
    const std::vector<Event> whole = readAll(data + 1, size - 1, 0);
    const std::vector<Event> chunked = readAll(data + 1, size - 1, seed);
    require(whole.size() == chunked.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
        require(whole[i].result == chunked[i].result);
        require(whole[i].frame == chunked[i].frame);
    }
    // An accepted frame, sealed again, opens to the same plain bytes.
    for (const Event& event : whole) {
        if (event.result != FrameReader::Result::Frame) {
            continue;
        }
        std::vector<std::uint8_t> copy = event.frame;
        const int frameSize = static_cast<int>(copy.size());
        require(Common_MappedBuffer(copy.data(), frameSize) == 1);
        require(Common_unMappedBuffer(copy.data(), frameSize) == 1);
        require(std::memcmp(copy.data() + 4, event.frame.data() + 4, copy.size() - 4) == 0);
    }
}

void checkRoundTrip(const std::uint8_t* data, std::size_t size)
{
    if (size < 5) {
        return;
    }
    const std::size_t payload = std::min<std::size_t>(size - 5, kMaxPayloadSize);
    const int frameSize = static_cast<int>(payload) + kFrameHeaderSize;
    std::vector<std::uint8_t> plain(static_cast<std::size_t>(frameSize), 0);
    std::memcpy(plain.data() + 4, data + 1, 4);
    std::memcpy(plain.data() + 8, data + 5, payload);

    std::vector<std::uint8_t> sealed = plain;
    require(Common_MappedBuffer(sealed.data(), frameSize) == 1);
    require((sealed[0] & kFrameKindMapped) != 0);
    require(frameReadU16(sealed.data() + 2) == frameSize);

    std::vector<std::uint8_t> opened = sealed;
    require(Common_unMappedBuffer(opened.data(), frameSize) == 1);
    require(std::memcmp(opened.data() + 4, plain.data() + 4, static_cast<std::size_t>(frameSize) - 4) == 0);

    // The reader delivers the sealed frame whole, however it is cut.
    const std::vector<Event> events = readAll(sealed.data(), sealed.size(), data[0] + 7u);
    require(events.size() == 1 && events[0].result == FrameReader::Result::Frame);
    require(std::memcmp(events[0].frame.data() + 4, plain.data() + 4, static_cast<std::size_t>(frameSize) - 4) == 0);

    // One changed byte from the check on, the size word aside, never passes.
    std::size_t at = 1 + data[0] % (sealed.size() - 1);
    if (at == 2 || at == 3) {
        at = 1;
    }
    std::vector<std::uint8_t> damaged = sealed;
    damaged[at] = static_cast<std::uint8_t>(damaged[at] + 1 + data[1] % 255);
    require(Common_unMappedBuffer(damaged.data(), frameSize) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkStream(data, size);
    checkRoundTrip(data, size);
    return 0;
}
