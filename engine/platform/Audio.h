#pragma once
// The device's audio: background music and sound effects. Nothing sounds on the host; the state
// is kept exactly as a player would see it, so tests can ask what is playing, which effects were
// started and at which volumes.

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Music: one track at a time; playing a new one replaces the old.
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // releaseData = false keeps the track loaded so that a later play of it is quick.
    void stopBackgroundMusic(bool releaseData = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;   // started and neither stopped nor paused
    bool isBackgroundMusicPaused() const;
    bool isBackgroundMusicLooping() const;
    std::string currentBackgroundMusic() const;  // "" when stopped
    std::string loadedBackgroundMusic() const;   // what stays loaded after a stop without release
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);  // clamped to 0..1

    // Effects: each play gets a new id (never 0).
    enum class EffectState { Playing, Paused, Stopped };
    struct Effect {
        unsigned id = 0;
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        EffectState state = EffectState::Playing;
    };

    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);  // clamped to 0..1

    // Observation.
    // Every play since the start, oldest first (past 4096 entries the oldest stopped ones go).
    std::vector<Effect> effectsStarted() const;
    std::vector<Effect> effectsPlaying() const;     // those not stopped and not paused
    std::vector<std::string> preloadedEffects() const;
    Effect effect(unsigned id) const;               // id 0 when unknown

private:
    AudioEngine() = default;
    Effect* findLocked(unsigned id);

    mutable std::mutex m_mutex;
    std::string m_musicPath;
    std::string m_loadedMusic;
    bool m_musicPlaying = false;
    bool m_musicPaused = false;
    bool m_musicLoop = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned m_nextEffectId = 1;
    std::vector<Effect> m_effects;
    std::vector<std::string> m_preloaded;
};

} // namespace engine
