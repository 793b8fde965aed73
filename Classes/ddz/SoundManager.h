#pragma once
// The Dou Dizhu table's music, voices and effects, and its sound settings in the settings store
// (the keys the hall's sound manager shares, with the table's own defaults). Voices come in a
// woman's and a man's set, chosen by the player's gender byte (0 woman, non-zero man). Every
// getter reads the store; every setter writes and flushes it.

#include <cstdint>
#include <string>

namespace ddz {

class SoundManager {
public:
    // Game sounds by number (playGameSound).
    enum GameSound {
        kSoundGameStart = 0,
        kSoundDeal = 1,
        kSoundCountWarn = 2,
        kSoundWarn = 3,
        kSoundLose = 4,
        kSoundWin = 5,
        kSoundBomb = 6,
        kSoundPlane = 7,
        kSoundCardClick = 8,
        kSoundButtonClick = 9,
    };
    static constexpr int kGameSoundCount = 10;
    static constexpr const char* kChatMuteKey = "chat_onoff";
    static constexpr const char* kTableMusic = "ddz/audio/BACK_MUSIC_NEW.mp3";
    static constexpr const char* kSecondMusic = "ddz/audio/BACK_MUSIC_HALL_NEW.mp3";

    static SoundManager* instance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    bool getSoundConfig() const;
    void setSoundConfig(bool value);
    // Outside 0..1 ignored; up to 0.1 becomes 0 and from 0.9 on 1; applied to the engine and stored.
    float getVolumValue() const;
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
    void setFirstUse(bool value);

    // Mute stops everything and silences the effects; otherwise the table music starts (while a
    // room is being entered or played, unless the music is muted) and the volume, with exactly
    // 0.1 as 0 and 0.9 as 1, goes to both channels.
    void setAudioInfo(float volume, bool mute);

    // 1: the table music, anything else the second music; both loop. Nothing while muted.
    void playBgMusic(int which);
    void stopBgMusic();
    void stopAllEffects();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void pauseAllEffects();
    void resumeAllEffect();

    // Game sound n (0-9) unless game effects are muted.
    void playGameSound(int n);
    // With no settings check.
    void playEffect(const std::string& path);

    // Voices; those marked "always" play whatever the voice switch says.
    void playCardSound(int gender, int type, int value);
    void playCallScoreSound(int gender, int bid); // always
    void playPassSound(int gender);
    void playHandCountSound(int gender, int count);
    void playSpringSound(int gender); // always
    void playaddSound(int gender);
    void playnoaddSound(int gender);
    // Phrases 0-5 are the man's files, 6 and above the woman's.
    void playChatSound(int ignored, int phrase);

    // The voice file of entry k (0-24) of the gender's set; "" outside the table.
    static std::string voicePath(int gender, int k);

private:
    SoundManager() = default;
    ~SoundManager() = default;

    void playVoice(int gender, int k, bool always);
};

} // namespace ddz
