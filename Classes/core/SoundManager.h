#pragma once
// The lobby's audio settings, kept in the settings store under keys that the games' sound
// managers share, so a setting made in one place holds everywhere; and the lobby's music and
// effects. No state of its own: every getter reads the store.

#include <functional>
#include <string>

class SoundManager {
public:
    static constexpr const char* kMusicVolumeKey = "sound_value";
    static constexpr const char* kEffectVolumeKey = "effect_value";
    static constexpr const char* kMusicMuteKey = "sound_bg_onoff";
    static constexpr const char* kEffectMuteKey = "sound_game_onoff";
    static constexpr const char* kSoundSwitchKey = "sound_mute";
    static constexpr const char* kFirstUseKey = "notfirst_use";
    static constexpr const char* kHallMusic = "hallbg.mp3";
    static constexpr const char* kClickEffect = "audio_button_click.mp3";

    // Creates the manager on first use and preloads the lobby's music and click.
    static SoundManager* instance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // Ignored outside 0..1. Otherwise snapped (0.1 -> 0, 0.9 -> 1), applied and stored.
    void setVolumValue(float value);
    void setEffectValue(float value);
    float getVolumValue() const;
    float getEffectValue() const;

    void setBgMusicMute(bool mute);
    bool getBgMusicMute() const;
    void setGameMusicMute(bool mute);
    bool getGameMusicMute() const;
    void setSoundConfig(bool on);
    bool getSoundConfig() const;
    void setFirstUse(bool value);
    bool getFirstUse() const;

    void playBgMusic();
    void stopBgMusic();
    // Plays once, only while effects are not muted.
    void playEffect(const std::string& file);
    void stopAllEffect();

    // Applies a volume to both channels, or mutes everything; stores nothing.
    void setAudioInfo(float value, bool mute);
    // The same for a table game's sound manager, which may start its room music (`beforeVolume`,
    // called only when not muting) before the volume is set.
    static void applyAudioInfo(float value, bool mute, const std::function<void()>& beforeVolume);

    // The slider's ends snap to silence and to full volume.
    static float snapVolume(float value);

private:
    SoundManager();
    ~SoundManager() = default;
};
