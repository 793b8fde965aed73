#pragma once
// Voice messages at a table: a finished recording goes out in 10,240-byte pieces, and the
// received clips (queued by the core's voice-piece receiver) play one after another at least
// six seconds apart, each marking its sender's seat. Every game's table uses both. The table's
// effects and music pause while the player records and while a clip plays (the seat's mark
// resumes them).

#include "core/SoundRecordController.h"

#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
}

namespace table {

constexpr std::size_t kVoicePiece = 10240;

// Sends the file as voice messages on the game connection: under 10,240 bytes one piece with
// part 3; otherwise 10,240-byte pieces (part 0, then 1) ended by a shorter piece (part 2),
// possibly empty. False when the file cannot be opened or is empty (nothing is sent).
bool sendRecording(const std::string& path, std::uint32_t userId);

// The voice button's recording: a touch starts it (not within five seconds of the last one sent,
// not for a player looking on), letting go or a ten-second countdown ends it, and half a second
// later the recorder is asked for the file, which goes out in pieces. Whatever the file, the
// recording is over when it has been handled, so the next one can start.
class VoiceRecorder {
public:
    struct Hooks {
        std::string logTag;
        engine::Node* owner = nullptr;                 // runs the countdown and the finishing step
        std::function<bool()> watching;                // a player looking on may not speak
        std::function<void(int seconds)> showCountdown;   // the first call of a recording shows it
        std::function<void()> hideCountdown;
        std::function<void()> endRecord;               // the recorder's file comes to fileReady
        bool pausesSounds = true;                      // some tables keep their sounds playing
        // The touch's two log lines: one for every touch, one for the press.
        bool logsEveryTouch = true;
        bool logsPress = true;
    };
    static constexpr int kSeconds = 10;

    // The hooks every table fills the same way: its log tag, the scene that runs the steps and
    // the scene's method that takes the recorder's file.
    template <class Scene>
    static Hooks hooksFor(Scene* scene, std::string logTag, void (Scene::*fileReady)(const std::string&))
    {
        Hooks hooks;
        hooks.logTag = std::move(logTag);
        hooks.owner = scene;
        hooks.endRecord = [scene, fileReady] { SoundRecordController::getInstance()->endRecord(scene, fileReady); };
        return hooks;
    }

    explicit VoiceRecorder(Hooks hooks) : m_hooks(std::move(hooks)) {}
    void onTouch(engine::ui::TouchEventType type);
    // The recorder's encoded file.
    void fileReady(const std::string& path);
    // The countdown stops with the table.
    void stop();
    bool isRecording() const { return m_recording; }
    const std::string& path() const { return m_path; }
    // The once-a-second countdown step.
    void tick();
    // Asks the recorder for the file while still recording.
    void finish();

private:
    void finishSoon();

    Hooks m_hooks;
    bool m_recording = false;
    bool m_started = false;
    int m_countdown = 0;
    long long m_lastSent = 0;
    std::string m_path;
};

// The recording's countdown in the middle of the table: the picture with the seconds ("微软雅黑" 24,
// tag 1) at its centre, and where the table has it, the recording animation over them. The first
// call shows it, the later ones update the seconds.
struct CountdownLook {
    std::string image;
    engine::Vec2 at;
    int z = 0;
    int tag = 0;
    bool animated = false;
    // The recording armature "yuyinanniu" comes from this file.
    std::string armatureFile = "tesselmorn/yuyinanniu.ExportJson";
};
void showRecordCountdown(engine::Node* parent, const CountdownLook& look, int seconds);

class VoicePlayer {
public:
    struct Hooks {
        std::function<bool()> recording;              // no playing while the player records
        std::function<void(std::uint16_t chair)> showSpeaking;
    };
    static constexpr int kWindow = 6;

    // `window`: the ticks a clip holds the player before the next may start.
    explicit VoicePlayer(Hooks hooks, int window = kWindow) : m_hooks(std::move(hooks)), m_window(window) {}
    // The once-a-second tick.
    void tick();
    int window() const { return m_nWindow; }

private:
    Hooks m_hooks;
    int m_window = kWindow;
    int m_nWindow = 0;
    std::string m_lastPath;
};

// The once-a-second tick of a table scene's voice queue, for a scene with isRecording() and
// showRecordPlaying(chair, on): the player is made on the first tick.
template <class Scene>
void tickVoiceQueue(std::unique_ptr<VoicePlayer>& player, Scene* scene)
{
    if (!player) {
        VoicePlayer::Hooks hooks;
        hooks.recording = [scene] { return scene->isRecording(); };
        hooks.showSpeaking = [scene](std::uint16_t chair) { scene->showRecordPlaying(chair, true); };
        player = std::make_unique<VoicePlayer>(std::move(hooks));
    }
    player->tick();
}

} // namespace table
