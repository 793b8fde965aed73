#pragma once
// What the table tests of every game share about talking and replaying at a table: the chat
// request's kind and text as the client sent it, the recorder's answer with a file of a given
// size, and a replay player that only notes what the replay bar asks of it.

#include "support/Peer.h"

#include "table/ReplayBar.h"

#include "core/SoundRecordController.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// A chat request's kind and its text (ASCII only).
inline std::pair<int, std::string> chatRequestOf(const PeerFrame& frame)
{
    const auto& p = frame.payload;
    std::string text;
    for (std::size_t i = 10; i + 1 < p.size(); i += 2) {
        if (p[i] != 0) {
            text.push_back(static_cast<char>(p[i]));
        }
    }
    return {p.at(2), text};
}

// The encoder's report of a finished recording of `bytes` bytes, when a table waits for one.
inline void reportRecording(std::size_t bytes)
{
    if (SoundRecordController::getInstance()->getWaitingTarget() != nullptr) {
        const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "record.mp3";
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'v');
        SoundRecordController::getInstance()->encodeEndAndroid(path);
    }
}

class FakeReplayPlayer : public engine::Node, public table::ReplayHost {
public:
    static FakeReplayPlayer* create()
    {
        auto* player = new FakeReplayPlayer();
        player->init();
        player->autorelease();
        return player;
    }
    void UpdateReplayDataSceneSpeed(float change) override { calls.push_back(change > 0 ? "slower" : "faster"); }
    void PauseReplayDataScene() override { calls.push_back("pause"); }
    void CloseReplayDataScene() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

} // namespace testsupport
