#pragma once
// Voice messages at a table: a finished recording goes out in 10,240-byte pieces, and the
// received clips (queued by the core's voice-piece receiver) play one after another at least
// six seconds apart, each marking its sender's seat. Every game's table uses both.

#include <cstdint>
#include <functional>
#include <string>

namespace table {

constexpr std::size_t kVoicePiece = 10240;

// Sends the file as voice messages on the game connection: under 10,240 bytes one piece with
// part 3; otherwise 10,240-byte pieces (part 0, then 1) ended by a shorter piece (part 2),
// possibly empty. False when the file cannot be opened or is empty (nothing is sent).
bool sendRecording(const std::string& path, std::uint32_t userId);

class VoicePlayer {
public:
    struct Hooks {
        std::function<bool()> recording;              // no playing while the player records
        std::function<void()> pauseSounds;            // effects and music make way for the clip
        // Unset: the clip plays once on the audio engine's effect channel.
        std::function<void(const std::string& path)> play;
        std::function<void(std::uint16_t chair)> showSpeaking;
    };
    static constexpr int kWindow = 6;

    explicit VoicePlayer(Hooks hooks) : m_hooks(std::move(hooks)) {}
    // The once-a-second tick.
    void tick();
    int window() const { return m_nWindow; }

private:
    Hooks m_hooks;
    int m_nWindow = 0;
    std::string m_lastPath;
};

} // namespace table
