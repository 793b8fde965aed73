#pragma once
// Wire frames shared by both server connections, in both directions:
//
//   offset 0  u8   kind   bit 0 set: bytes 4..size-1 are substituted and covered by the check
//   offset 1  u8   check  two's complement of the sum of the plain bytes 4..size-1
//   offset 2  u16  size   whole frame, header included
//   offset 4  u16  main command
//   offset 6  u16  sub command
//   offset 8  ...  payload
//
// All fields little-endian. The substitution tables come from DeploymentSettings.

#include <cstddef>
#include <cstdint>

inline constexpr int kFrameHeaderSize = 8;
inline constexpr int kMaxFrameSize = 16384;
inline constexpr int kMaxPayloadSize = kMaxFrameSize - kFrameHeaderSize;
inline constexpr std::uint8_t kFrameKindMapped = 0x01;

// Main command 0 on both servers.
inline constexpr std::uint16_t MDM_KN_COMMAND = 0;
inline constexpr std::uint16_t KERNEL_KEEP_ALIVE = 1;    // server to client, never queued
inline constexpr std::uint16_t KERNEL_VERIFY_CLIENT = 2; // first message of every connection

// KERNEL_VERIFY_CLIENT carries 64 UTF-16 units: the build identifier, then zeros.
inline constexpr int kVerifyUnits = 64;
inline constexpr int kVerifyPayloadSize = kVerifyUnits * 2;

inline std::uint16_t frameReadU16(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

inline void frameWriteU16(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Seals a frame in place: bytes 4..size-1 hold the plain commands and payload. Writes size, check
// and kind. Returns 1, or 0 (frame untouched) when size is outside 8..16384.
int Common_MappedBuffer(std::uint8_t* frame, int size);

// Opens a received frame in place; size is the one its header declares. Returns 1 when the frame
// is acceptable, 0 when the check fails or size is outside 8..16384. A frame whose kind has bit 0
// clear is accepted as it stands.
int Common_unMappedBuffer(std::uint8_t* frame, int size);

// Writes the build identifier, one character per unit, and its terminator into the first 37 of
// the caller's 64 zeroed units. Returns 1.
int Common_Compilation(std::uint16_t* units);

// Splits a byte stream into frames. The receiving worker asks for exactly wanted() bytes at
// writePointer() and commits them; the fuzzer and the test peer feed arbitrary chunks. Bodies are
// read straight behind the header in the decode buffer, so each frame is copied once.
class FrameReader {
public:
    enum class Result {
        NeedMore, // the current header or body is incomplete
        Frame,    // frame() / frameSize() hold an opened, accepted frame
        Rejected, // a complete frame failed its check; reading goes on with the next one
        BadSize,  // the header declared a size outside 8..16384; the stream cannot go on
    };

    FrameReader() { reset(); }

    void reset();

    bool readingHeader() const { return m_inHeader; }
    // Bytes still missing from the current header or body; 0 only after BadSize.
    int wanted() const;
    std::uint8_t* writePointer();
    // Size declared by the header of the frame being read (valid once the header is complete).
    int declaredSize() const { return m_size; }

    // Records that n (<= wanted()) bytes were written at writePointer().
    Result commit(int n);

    // Copies bytes from data until one frame event happens or the bytes run out; returns the
    // number of bytes consumed and stores the event in result (NeedMore when none happened).
    std::size_t feed(const std::uint8_t* data, std::size_t length, Result& result);

    const std::uint8_t* frame() const { return m_decode; }
    int frameSize() const { return m_size; }

private:
    Result finishFrame();

    std::uint8_t m_header[kFrameHeaderSize];
    std::uint8_t m_decode[kMaxFrameSize];
    bool m_inHeader = true;
    bool m_broken = false;
    int m_filled = 0;
    int m_size = 0;
};
