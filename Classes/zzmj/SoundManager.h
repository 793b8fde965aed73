#pragma once
// The Hua Shui mahjong game's music, effects and voices, played through the engine's audio
// engine. It keeps no state: every setting lives in the settings store, mostly under keys the hall
// and the other games share; the effect volume has a key of its own. Main thread only.

#include "zzmj/GameRecords.h"

#include <string>

namespace zzmj {

class SoundManager {
public:
    // The music volume, the mutes and the first-use mark are the hall's keys (core/SoundManager.h);
    // these are the game's own.
    static constexpr const char* kEffectVolumeKey = "effect_value_zzmj";
    static constexpr const char* kGameMuteKey = "sound_game_onoff";
    static constexpr const char* kChatMuteKey = "chat_onoff";
    static constexpr const char* kSoundTypeKey = "sound_type";

    static constexpr const char* kTableMusic = "zzmj/music/bgMusic-0.mp3";
    static constexpr const char* kBackgroundMusic = "zzmj/music/audio_bg_music.mp3";
    static constexpr const char* kStartGameEffect = "zzmj/music/sound_start_game.mp3";
    static constexpr const char* kClickEffect = "zzmj/music/audio_button_click.mp3";
    static constexpr const char* kOutCardEffect = "zzmj/music/sound_out_card.mp3";
    static constexpr const char* kWinEffect = "zzmj/music/game_end_win.mp3";
    static constexpr const char* kLossEffect = "zzmj/music/game_end_loss.mp3";
    static constexpr const char* kManZimoVoice = "zzmj/music/man_zimo.mp3";
    static constexpr const char* kWomanZimoVoice = "zzmj/music/woman_zimo.mp3";
    static constexpr const char* kDrawnRoundEffect = "zzmj/music/sound_huang_zhuang.mp3";
    static constexpr const char* kLeaveTimeEffect = "zzmj/music/sound_leave_time.mp3";

    // The game sounds of playGameSound, by index.
    static constexpr int kGameSoundCount = 10;
    static constexpr const char* kGameSounds[kGameSoundCount] = {
        "zzmj/music/audio_add.mp3",      "zzmj/music/audio_allIn.mp3",    "zzmj/music/audio_follow.mp3",
        "zzmj/music/audio_giveUp.mp3",   "zzmj/music/audio_pass.mp3",     "zzmj/music/audio_sendCard.mp3",
        "zzmj/music/audio_sendCard2.wav", "zzmj/music/audio_sendPublicCard.mp3", "zzmj/music/audio_turn.mp3",
        "zzmj/music/audio_warn.mp3",
    };
    // Quick phrases 0-5 are the male voices, 6-11 the female ones.
    static constexpr int kChatPhraseCount = 12;

    static SoundManager* instance();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    void initpreloadEffect() {}

    // ---- music ----
    // The table's music, looping; no setting is consulted.
    void playBgMusic(int ignored);
    // The file, looping, unless the background music is off.
    void playBgMusic(const char* path);
    void stopBgMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // ---- effects and voices ----
    // Once, unless the game is silent.
    void playEffect(const char* path);
    // kGameSounds[index]; any other index plays nothing.
    void playGameSound(int index);
    // The quick phrase of that index (0-11) unless quick-phrase voices are off.
    void playChatSound(int ignored, int index);
    // A discarded tile, called out in the player's voice.
    void playOutCardVoice(bool male, Tile tile);
    // An operation in the player's voice: voice class 0 chi, 1 peng, 2 gang, 3 listen, 4 hu; a
    // self-drawn hu has its own call.
    void playOperateVoice(bool male, int voiceClass, bool selfDrawnHu);
    void stopAllEffect();
    void pauseAllEffects();
    void resumeAllEffect();

    // ---- settings ----
    // Ignored outside 0..1; the slider's ends snap to silence and full volume.
    void setVolumValue(float value);
    float getVolumValue() const;
    void setEffectSoundVolume(float value);
    float getEffectSoundVolume() const;
    void setBgMusicMute(bool mute);
    bool getBgMusicMute() const;
    void setGameMusicMute(bool mute);
    bool getGameMusicMute() const;
    // Writes the key the hall shares; the game reads its own silence from "sound_game_onoff".
    void setSoundConfig(bool on);
    bool getSoundConfig() const;
    void setChatMute(bool mute);
    bool getChatMute() const;
    void setFirstUse(bool value);
    bool getFirstUse() const;
    void setSoundType(int type);
    // Always the standard voices.
    int getSoundType() const { return 1; }

    // Silent: music and effects stop and the effect volume goes to 0. Otherwise the background
    // music starts while a room is being entered, and both volumes take the value.
    void setAudioInfo(float volume, bool silent);
    // The table scene's start: the first use writes the defaults, later ones apply the settings.
    void initAudioInfo();

private:
    SoundManager() = default;
    ~SoundManager() = default;
};

} // namespace zzmj
