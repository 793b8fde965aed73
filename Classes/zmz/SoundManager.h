#pragma once
// The Pao De Kuai table's audio: game and hall music, the table sounds, and the voice that calls
// out each play, pass and last-card warning. The settings live in the settings store under the
// keys every sound manager of the client shares; every setter writes through at once.

#include <string>

namespace zmz {

class SoundManager {
public:
    static constexpr const char* kChatMuteKey = "chat_onoff";
    static constexpr const char* kGameMusic = "zmz/audio/BACK_MUSIC_NEW.mp3";
    static constexpr const char* kHallMusic = "zmz/audio/BACK_MUSIC_HALL_NEW.mp3";

    // Voice sets: 0 the female voice (gender byte 0), 1 the male voice.
    static constexpr int kVoiceEntries = 23;

    static SoundManager* instance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    bool getSoundConfig() const;
    void setSoundConfig(bool muteAll);
    float getVolumValue() const;
    // Outside 0..1 ignored; at most 0.1 becomes 0 and at least 0.9 becomes 1.
    void setVolumValue(float value);
    float getEffectValue() const;
    void setEffectValue(float value);
    bool getBgMusicMute() const;
    void setBgMusicMute(bool mute);
    bool getGameMusicMute() const;
    void setGameMusicMute(bool mute);
    bool getChatMute() const;
    void setChatMute(bool mute);
    bool getFirstUse() const;
    void setFirstUse(bool first);

    void setAudioInfo(float value, bool muteAll);
    void initpreloadEffect() {}

    // 1 the game music, anything else the hall music; both loop. Nothing while music is muted.
    void playBgMusic(int which);
    void stopBgMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void pauseAllEffects();
    void resumeAllEffect();
    void stopAllEffects();

    void playEffect(const std::string& path);
    // Table sounds 0-9 (start, deal, count warning, warning, lose, win, bomb, plane, card click,
    // button click).
    void playGameSound(int type);
    // The call of a play by combination type and rank value.
    void playCardSound(int set, int type, int value);
    void playPassSound(int set);
    void playHandCountSound(int set, unsigned char cardsLeft);
    void playChatSound(int set, int index);
    void playSpringSound(int set);
    void playCallScoreSound(int set, int score);

    // The voice file of an entry (entries 16 and 17 with the face name of a rank value 3-15);
    // "" for an entry or value that has none.
    static std::string voicePath(int set, int entry, int value = 0);
    static std::string gameSoundPath(int type);

private:
    SoundManager() = default;
    ~SoundManager() = default;

    void playVoice(int set, int entry, int value = 0);
};

} // namespace zmz
