/*
 * Gives the game one shared object for its sounds and sound settings, reached through instance().
 * Switches and volumes are not held in members: each getter that reads a setting asks the store
 * again, so a change is seen at the next call. The play functions take a file path, a phrase index
 * or a sound type, and numbers out of range are ignored.
 */
#pragma once
// The red-dragon-wild mahjong game's own sound front: music, effects, quick-phrase voices and
// volumes, with the game's switches kept in the settings store under keys ending in "_lz".

#include <string>

namespace hslzmj {

class SoundManager {
public:
    // Saved settings are found by these strings, so changing one makes the game fall back to the
    // default for that setting.
    static constexpr const char* kMusicVolumeKey = "sound_value_lz";
    static constexpr const char* kEffectVolumeKey = "effect_value_lzzzmj";
    static constexpr const char* kMusicOffKey = "sound_bg_onoff_lz";
    static constexpr const char* kEffectsOffKey = "sound_game_onoff_lz";
    static constexpr const char* kChatOffKey = "chat_onoff_lz";
    // Whatever the key's text suggests, true stored here means first use, which is also the answer
    // while nothing is stored.
    static constexpr const char* kFirstUseKey = "notfirst_use_lz";
    static constexpr const char* kMuteKey = "sound_mute_lz";
    static constexpr const char* kSoundTypeKey = "sound_type_lz";

    static constexpr const char* kGameMusic = "zzmj/music/bgMusic-0.mp3";
    static constexpr const char* kTableMusic = "zzmj/music/audio_bg_music.mp3";
    static constexpr const char* kButtonClick = "zzmj/music/audio_button_click.mp3";
    static constexpr const char* kOutCard = "zzmj/music/sound_out_card.mp3";
    static constexpr const char* kStartGame = "zzmj/music/sound_start_game.mp3";
    static constexpr const char* kGameEndWin = "zzmj/music/game_end_win.mp3";
    static constexpr const char* kGameEndLoss = "zzmj/music/game_end_loss.mp3";
    static constexpr const char* kManZimo = "zzmj/music/man_zimo.mp3";
    static constexpr const char* kWomanZimo = "zzmj/music/woman_zimo.mp3";
    static constexpr const char* kLeaveTime = "zzmj/music/sound_leave_time.mp3";

    static constexpr int kSoundNameCount = 34;
    // The split after six phrases is fixed in chatSoundFile, so raising this number only asks for
    // more w files, starting with w7.
    static constexpr int kQuickPhraseCount = 12;
    // The fixed table of sound names; its first ten are the game sounds by type.
    static const char* const kSoundNames[kSoundNameCount];

    static SoundManager* instance();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    // The quick-phrase voice of an index 0-11 (m1-m6, then w1-w6), "" outside.
    static std::string chatSoundFile(int index);

    void initpreloadEffect() {}
    // The argument has no effect: each call starts kGameMusic.
    void playBgMusic(int ignored);
    void stopBgMusic();
    void stopAllEffect();
    void playEffect(const std::string& path);
    void playChatSound(int ignored, int index);
    void playGameSound(int type);

    void setVolumValue(float value);
    float getVolumValue() const;
    void setEffectSoundVolume(float value);
    float getEffectSoundVolume() const;
    // True means off. The call only records the switch; music already playing goes on until
    // stopBgMusic.
    void setBgMusicMute(bool off);
    bool getBgMusicMute() const;
    void setGameMusicMute(bool off);
    bool getGameMusicMute() const;
    void setChatMute(bool off);
    bool getChatMute() const;
    void setFirstUse(bool first);
    bool getFirstUse() const;
    void setSoundConfig(bool mute);
    bool getSoundConfig() const;
    void setSoundType(int type);
    int getSoundType() const { return 1; }
    void setAudioInfo(float value, bool muted);

    void resumeAllEffect();
    void resumeBackgroundMusic();
    void pauseAllEffects();
    void pauseBackgroundMusic();

private:
    // Private, like the destructor, so other code can neither create a second manager nor delete
    // the shared one.
    SoundManager() { initpreloadEffect(); }
    ~SoundManager() = default;
};

} // namespace hslzmj
