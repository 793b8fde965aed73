/*
 * Seals outgoing frames and opens received ones in place, and cuts a received byte stream back
 * into whole frames. FrameReader collects a header, takes the frame size from it, collects the
 * body behind a copy of that header, then passes the whole frame to Common_unMappedBuffer. A frame
 * that fails its check costs only that frame, while a bad size stops the reader until reset(),
 * because the next frame's start is no longer known.
 */
#include "core/Common.h"

#include "core/DeploymentSettings.h"

#include <algorithm>
#include <cstring>

namespace {

bool frameSizeValid(int size)
{
    return size >= kFrameHeaderSize && size <= kMaxFrameSize;
}

} // namespace

int Common_MappedBuffer(std::uint8_t* frame, int size)
{
    if (frame == nullptr || !frameSizeValid(size)) {
        return 0;
    }
    std::uint8_t sum = 0;
    for (int i = 4; i < size; ++i) {
        // The sum takes the plain byte, so it must be read before the substituted one overwrites
        // it.
        const std::uint8_t plain = frame[i];
        sum = static_cast<std::uint8_t>(sum + plain);
        frame[i] = DeploymentSettings::kSendTable[plain];
    }
    frameWriteU16(frame + 2, static_cast<std::uint16_t>(size));
    // With a sum of 0x30 the check is 0xD0; a sum of 0 gives 0x100, which the cast cuts to 0.
    frame[1] = static_cast<std::uint8_t>(0x100 - sum);
    frame[0] = static_cast<std::uint8_t>(frame[0] | kFrameKindMapped);
    return 1;
}

int Common_unMappedBuffer(std::uint8_t* frame, int size)
{
    if (frame == nullptr || !frameSizeValid(size)) {
        return 0;
    }
    if ((frame[0] & kFrameKindMapped) == 0) {
        return 1;
    }
    // Starting from the check byte makes an intact frame add up to 0 modulo 256: 0xD0 + 0x30 =
    // 0x100.
    std::uint8_t sum = frame[1];
    for (int i = 4; i < size; ++i) {
        const std::uint8_t plain = DeploymentSettings::kReceiveTable[frame[i]];
        frame[i] = plain;
        sum = static_cast<std::uint8_t>(sum + plain);
    }
    return sum == 0 ? 1 : 0;
}

int Common_Compilation(std::uint16_t* units)
{
    for (int i = 0; i < DeploymentSettings::kClientBuildIdLength; ++i) {
        units[i] = static_cast<std::uint8_t>(DeploymentSettings::kClientBuildId[i]);
    }
    units[DeploymentSettings::kClientBuildIdLength] = 0;
    return 1;
}

void FrameReader::reset()
{
    m_inHeader = true;
    m_broken = false;
    m_filled = 0;
    m_size = 0;
}

int FrameReader::wanted() const
{
    if (m_broken) {
        return 0;
    }
    return m_inHeader ? kFrameHeaderSize - m_filled : m_size - kFrameHeaderSize - m_filled;
}

std::uint8_t* FrameReader::writePointer()
{
    return m_inHeader ? m_header + m_filled : m_decode + kFrameHeaderSize + m_filled;
}

FrameReader::Result FrameReader::commit(int n)
{
    if (m_broken) {
        return Result::BadSize;
    }
    m_filled += n;
    if (m_inHeader) {
        if (m_filled < kFrameHeaderSize) {
            return Result::NeedMore;
        }
        m_size = frameReadU16(m_header + 2);
        if (!frameSizeValid(m_size)) {
            m_broken = true;
            return Result::BadSize;
        }
        std::memcpy(m_decode, m_header, kFrameHeaderSize);
        m_inHeader = false;
        m_filled = 0;
    }
    // A frame of size 8 has no body, so 0 < 0 fails and it finishes together with its header.
    if (m_filled < m_size - kFrameHeaderSize) {
        return Result::NeedMore;
    }
    return finishFrame();
}

FrameReader::Result FrameReader::finishFrame()
{
    // The next header starts over; the opened frame stays readable until the next body arrives.
    m_inHeader = true;
    m_filled = 0;
    return Common_unMappedBuffer(m_decode, m_size) == 1 ? Result::Frame : Result::Rejected;
}

std::size_t FrameReader::feed(const std::uint8_t* data, std::size_t length, Result& result)
{
    std::size_t used = 0;
    result = m_broken ? Result::BadSize : Result::NeedMore;
    while (!m_broken) {
        const int want = wanted();
        // The loop ends only when bytes are needed and none are left, so a later call resumes
        // mid-header or mid-body.
        if (want > 0 && used == length) {
            break;
        }
        const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(want), length - used);
        if (take > 0) {
            std::memcpy(writePointer(), data + used, take);
            used += take;
        }
        result = commit(static_cast<int>(take));
        if (result != Result::NeedMore) {
            break;
        }
    }
    return used;
}
