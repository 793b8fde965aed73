#pragma once
// Voice messages at a table: a finished recording goes out in 10,240-byte pieces, and the
// received clips (queued by the core's voice-piece receiver) play one after another at least
// six seconds apart, each marking its sender's seat. Every game's table uses both.

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class Node;
namespace ui {
enum class TouchEventType;
}
} // namespace engine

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

// The record button of a table: a press records for at most ten seconds behind a countdown; the
// release, or the countdown's end, asks the recorder for the file half a second later, and the
// file goes out in pieces. A new recording is refused until five seconds after the last one went
// out, and for one who only looks on. Every way a recording ends clears it, so a recorder that
// never started cannot hold the button (or the clips waiting to play) for good.
class VoiceRecorder {
public:
    struct Hooks {
        std::function<bool()> lookingOn;
        std::function<void()> pauseSounds;   // on the press
        std::function<void()> resumeSounds;  // on the release
        std::function<void(int seconds)> showCountdown; // when recording starts
        std::function<void(int seconds)> countDown;     // each second after
        std::function<void()> hideCountdown;
        std::function<void()> askForFile;    // the recorder is to hand the file to onFile
    };
    static constexpr int kSeconds = 10;

    // `owner` runs the countdown and the half-second wait; its log lines go under `logTag`.
    VoiceRecorder(engine::Node* owner, std::string logTag, Hooks hooks);
    void onTouch(engine::ui::TouchEventType type);
    // The countdown's second.
    void tick();
    // Asks the recorder for the file while a recording runs.
    void finish();
    // The recorder's file: sent as the user's voice message; the recording is over.
    void onFile(const std::string& path, std::uint32_t userId);
    // Stops the countdown and the wait (the table goes).
    void stop();

    bool isRecording() const { return m_recording; }
    int secondsLeft() const { return m_seconds; }
    const std::string& lastFile() const { return m_path; }

private:
    void release();

    engine::Node* m_owner;
    std::string m_tag;
    Hooks m_hooks;
    bool m_recording = false;
    bool m_started = false;
    int m_seconds = kSeconds;
    long long m_lastSent = 0;
    std::string m_path;
};

} // namespace table
