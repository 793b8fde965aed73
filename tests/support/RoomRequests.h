#pragma once
// The room requests a table sent, as the stand-in read them off the wire: those of one command,
// and the fields the table tests check of chat, voice and sit-down requests; and a recording made
// by hand on a table's record button.

#include "support/Peer.h"
#include "support/TableTalk.h"
#include "support/TouchDriver.h"

#include "core/RoomRecords.h"

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace testsupport {

inline std::vector<PeerFrame> framesOf(const std::vector<PeerFrame>& sent, RoomCommand command)
{
    return framesOf(sent, command.mainId, command.subId);
}

// The frames without the main controller's heartbeats, which run on their own clock.
inline std::vector<PeerFrame> withoutHeartbeats(std::vector<PeerFrame> sent)
{
    sent.erase(std::remove_if(sent.begin(), sent.end(),
                              [](const PeerFrame& f) {
                                  return f.mainId == ROOM_USER_HEARTBEAT.mainId && f.subId == ROOM_USER_HEARTBEAT.subId;
                              }),
               sent.end());
    return sent;
}

// The part code and the data length of each voice piece sent.
inline std::vector<std::pair<int, int>> voicePiecesOf(const std::vector<PeerFrame>& sent)
{
    std::vector<std::pair<int, int>> out;
    for (const PeerFrame& f : framesOf(sent, ROOM_CHAT_OF_SOUND)) {
        const auto u32 = [&f](std::size_t at) {
            return f.payload.at(at) | (f.payload.at(at + 1) << 8) | (f.payload.at(at + 2) << 16) | (f.payload.at(at + 3) << 24);
        };
        out.emplace_back(u32(8), u32(4));
    }
    return out;
}

// The table, chair and password (ASCII only) of each sit-down request.
inline std::vector<std::tuple<int, int, std::string>> sitDownsOf(const std::vector<PeerFrame>& sent)
{
    std::vector<std::tuple<int, int, std::string>> out;
    for (const PeerFrame& f : framesOf(sent, ROOM_SIT_DOWN)) {
        std::string password;
        for (std::size_t i = 4; i + 1 < f.payload.size() && f.payload[i] != 0; i += 2) {
            password.push_back(static_cast<char>(f.payload[i]));
        }
        out.emplace_back(f.payload.at(0) | (f.payload.at(1) << 8), f.payload.at(2) | (f.payload.at(3) << 8), password);
    }
    return out;
}

// Holds the record button at `at` for `seconds` (of `advance`) and lets go; when the table then
// asks the recorder for its file, the encoder reports one of `bytes` bytes, as the device would.
inline void recordByHand(const engine::Vec2& at, double seconds, std::size_t bytes, const std::function<void(double)>& advance)
{
    TouchDriver finger;
    finger.began(at);
    advance(seconds);
    finger.ended(at);
    advance(0.6);
    reportRecording(bytes);
}

} // namespace testsupport
