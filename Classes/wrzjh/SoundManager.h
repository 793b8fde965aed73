#pragma once
// The Zha Jin Hua table's music, effects and voice lines, and the game's sound settings in the
// settings store. The game's sound is never muted: every play asks getSoundConfig(), which says
// "not muted"; the settings dialog controls the volumes, which the lobby shares.

#include <string>

namespace wrzjh {

class SoundManager {
public:
    static constexpr const char* kMuteKey = "sound_mute_wrzjh";
    static constexpr const char* kFirstUseKey = "notfirst_use_wrzjh";
    static constexpr const char* kBgMusic = "wrzjh/audio/audio_bg_music.mp3";
    static constexpr const char* kButtonClick = "wrzjh/audio/audio_button_click.mp3";
    static constexpr const char* kMyWin = "wrzjh/audio/audio_my_win.mp3";
    static constexpr float kBgMusicVolume = 0.15f;
    static constexpr int kGameSoundCount = 10;
    static constexpr int kVoiceLineCount = 10;

    // Game sound types.
    enum GameSound {
        kSoundAdd = 0, kSoundAllIn = 1, kSoundFollow = 2, kSoundGiveUp = 3, kSoundSendCard = 4, kSoundTurn = 5,
        kSoundWarn = 6, kSoundStartBet = 7, kSoundWinScore = 8, kSoundCompare = 9,
    };

    static SoundManager* instance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The file of a game sound, "" for a type outside the table.
    static const char* gameSoundFile(int type);
    // The file of a voice line 0-9; lines 5-9 have a female file only. "" outside the table.
    static std::string voiceLineFile(int line, bool male);

    void playGameSound(int type);
    void playEffect(const std::string& path);
    void playBgMusic();
    void playBgMusic(int ignored);
    void stopBgMusic();
    void stopAllEffect();
    void pauseAllEffects();
    void resumeAllEffect();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void preloadEffect(const std::string& path);

    bool getSoundConfig() const { return false; }
    void setSoundConfig(bool mute);
    bool getFirstUse() const;
    void setFirstUse(bool firstUse);
    // true stops every effect; false changes nothing.
    void setAudioInfo(bool mute);

    // Ignored outside 0..1; the slider's ends snap to silence and full volume; applied and
    // stored under the keys the lobby shares.
    void setVolumValue(float value);
    void setEffectValue(float value);
    float getVolumValue() const;
    float getEffectValue() const;

    // The table scene does this on entering: the first use writes the settings, later ones
    // apply them, then the music starts.
    void startTableAudio();

private:
    SoundManager() = default;
    ~SoundManager() = default;
};

} // namespace wrzjh
