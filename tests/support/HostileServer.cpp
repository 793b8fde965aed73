/*
 * Produces broken or excessive traffic on a borrowed peer, which must outlive this object. The
 * half frame and the flood are written by the calling thread in a single raw send, while the
 * endless voice transfer runs on a thread of its own. That thread and its owner share just an
 * atomic run flag and an atomic piece counter.
 */
#include "support/HostileServer.h"

#include "core/RoomRecords.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace testsupport {

bool HostileServer::sendHalfFrame(std::uint16_t mainId, std::uint16_t subId, std::size_t payloadLength, int connection)
{
    const std::vector<std::uint8_t> payload(payloadLength, 0x5A);
    const std::vector<std::uint8_t> frame = Peer::sealFrame(mainId, subId, payload.data(), payload.size());
    // The frame is sealed whole and then cut; the division rounds down, so a 21-byte frame sends
    // 10 bytes.
    return m_peer.sendRaw(frame.data(), frame.size() / 2, connection);
}

bool HostileServer::flood(int count, std::uint16_t mainId, std::uint16_t subId, const std::vector<std::uint8_t>& payload,
                          int connection)
{
    const std::vector<std::uint8_t> one = Peer::sealFrame(mainId, subId, payload.data(), payload.size());
    std::vector<std::uint8_t> stream;
    stream.reserve(one.size() * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        stream.insert(stream.end(), one.begin(), one.end());
    }
    return m_peer.sendRaw(stream.data(), stream.size(), connection);
}

std::vector<std::uint8_t> HostileServer::voicePiece(std::uint32_t senderUserID, std::uint32_t part, std::uint32_t bytes)
{
    RoomSoundRecord record{};
    record.dwSendUserID = senderUserID;
    // The declared length is kept as given even above the buffer's size; only the fill is capped.
    // The body always has the full record size, with zeros after the voice bytes.
    record.nFileLen = bytes;
    record.dwPart = part;
    std::memset(record.cbData, 0x33, std::min<std::size_t>(bytes, sizeof record.cbData));
    std::vector<std::uint8_t> out(sizeof record);
    std::memcpy(out.data(), &record, sizeof record);
    return out;
}

void HostileServer::streamVoiceForever(std::uint32_t senderUserID, int connection)
{
    // Assigning to a thread that is still joinable would terminate the process, so an earlier
    // stream is joined first. The flag is raised before the new thread starts, or its loop could
    // end at once.
    stopStreaming();
    m_streaming.store(true);
    m_streamer = std::thread([this, senderUserID, connection] {
        constexpr std::uint32_t kFull = 10240;
        std::uint32_t part = 0;
        while (m_streaming.load()) {
            const std::vector<std::uint8_t> body = voicePiece(senderUserID, part, kFull);
            if (!m_peer.send(ROOM_CHAT_OF_SOUND.mainId, ROOM_CHAT_OF_SOUND.subId, body.data(), body.size(), connection)) {
                break;
            }
            // Counts successful sends only, and runs on across streams because a restart does not
            // reset it.
            m_piecesSent.fetch_add(1);
            // Part 0 goes out once, and every later piece is part 1.
            part = 1;
            // A steady stream rather than one write, so the client reads while it grows.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
}

void HostileServer::stopStreaming()
{
    // The join waits for a send in progress. Calling this with no stream running does nothing, and
    // after a failed send it still collects the finished thread.
    m_streaming.store(false);
    if (m_streamer.joinable()) {
        m_streamer.join();
    }
}

} // namespace testsupport
