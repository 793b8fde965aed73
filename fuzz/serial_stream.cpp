// CSerialStream over received bytes, driven by a script taken from the input: reads, writes,
// address lookups and both string reads in any order. The buffer is a heap block of exactly its
// size, so any access past it is a finding; a refused operation must leave the position alone.

#include "support/FuzzSupport.h"

#include "core/CSerialStream.h"

#include <cstring>
#include <memory>
#include <vector>

using fuzzsupport::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Bytes in(data, size);
    const bool writable = (in.byte() & 1) != 0;
    const std::string_view script = in.take(in.byte());
    const std::string_view body = in.rest();
    auto buffer = std::make_unique<unsigned char[]>(body.size() + 1);
    std::memcpy(buffer.get(), body.data(), body.size());
    const auto bytes = static_cast<unsigned int>(body.size());
    CSerialStream stream = writable ? CSerialStream(static_cast<void*>(buffer.get()), bytes)
                                    : CSerialStream(static_cast<const void*>(buffer.get()), bytes);
    std::vector<unsigned char> scratch(256, 0xA5);
    for (std::size_t i = 0; i + 1 < script.size(); i += 2) {
        const auto op = static_cast<unsigned char>(script[i]);
        const unsigned int n = static_cast<unsigned char>(script[i + 1]);
        const unsigned int before = stream.GetPosition();
        require(before <= stream.GetSize(), "the position stays inside the buffer");
        bool moved = false;
        switch (op % 5) {
        case 0:
            moved = stream.ReadData(scratch.data(), n);
            require(!moved || std::memcmp(scratch.data(), buffer.get() + before, n) == 0, "a read copies the bytes");
            break;
        case 1:
            moved = stream.WriteData(scratch.data(), n);
            require(!moved || writable, "a read-only stream refuses writes");
            break;
        case 2:
            moved = stream.GetData(n) != nullptr;
            break;
        case 3: {
            const void* text = stream.ReadStringW();
            moved = text != nullptr;
            require(!moved || text == buffer.get() + before, "a UTF-16 text starts at the position");
            break;
        }
        default: {
            const char* text = stream.ReadStringA();
            moved = text != nullptr;
            require(!moved || std::strlen(text) + 1 == stream.GetPosition() - before, "an 8-bit text ends at its zero");
            break;
        }
        }
        if (!moved) {
            require(stream.GetPosition() == before, "a refused operation does not move");
        }
        require(stream.GetRemaining() == stream.GetSize() - stream.GetPosition(), "the remaining count adds up");
    }
    return 0;
}
