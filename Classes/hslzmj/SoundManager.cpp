/*
 * Plays the game's music, effects and phrase voices through the engine's audio object and keeps
 * the player's choices in the settings store. Phrase voices and numbered game sounds both end in
 * playEffect, which holds the effect switch, so that check is made in one place. The volume
 * setters change the engine and the store together, while setAudioInfo changes only what is heard.
 */
#include "hslzmj/SoundManager.h"

#include "core/MainController.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

#include <cstdio>

namespace hslzmj {

namespace {

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

engine::UserDefault* store()
{
    return engine::UserDefault::getInstance();
}

void storeBool(const char* key, bool value)
{
    store()->setBoolForKey(key, value);
    // Flushed on each change, so a switch does not wait for some later write.
    store()->flush();
}

// The slider's marks at 10 and 90 snap to silence and full volume (values between stay as they
// are); false for a value outside 0..1.
bool snapVolume(float& value)
{
    if (value < 0.0f || value > 1.0f) {
        return false;
    }
    // Only the exact float 0.1f or 0.9f snaps; 0.11f passes unchanged. The f suffix matters,
    // because a float compared with the double 0.1 would never be equal.
    if (value == 0.1f) {
        value = 0.0f;
    } else if (value == 0.9f) {
        value = 1.0f;
    }
    return true;
}

} // namespace

// Order matters: playGameSound uses its type as an index here, so an entry inserted among the
// first ten would shift the sounds after it. Extra entries need a larger kSoundNameCount to
// compile, and missing ones would leave null pointers at the end.
const char* const SoundManager::kSoundNames[kSoundNameCount] = {
    "zzmj/music/audio_add.mp3",           "zzmj/music/audio_allIn.mp3",
    "zzmj/music/audio_follow.mp3",        "zzmj/music/audio_giveUp.mp3",
    "zzmj/music/audio_pass.mp3",          "zzmj/music/audio_sendCard.mp3",
    "zzmj/music/audio_sendCard2.wav",     "zzmj/music/audio_sendPublicCard.mp3",
    "zzmj/music/audio_turn.mp3",          "zzmj/music/audio_warn.mp3",
    "zzmj/music/audio_bg_music.mp3",      "zzmj/music/audio_allIn_boy.mp3",
    "zzmj/music/audio_allIn_girl.mp3",    "zzmj/music/audio_follow_boy.mp3",
    "nouse/music/audio_follow_girl.mp3",  "zzmj/music/audio_pass_boy.mp3",
    "zzmj/music/audio_pass_girl.mp3",     "zzmj/music/audio_giveUp_boy.mp3",
    "zzmj/music/audio_giveUp_girl.mp3",   "zzmj/music/audio_add_boy.mp3",
    "zzmj/music/audio_add_girl.mp3",      "zzmj/music/audio_anim_hulu.mp3",
    "zzmj/music/audio_anim_huangjiatonghua.mp3", "zzmj/music/audio_anim_tonghua.mp3",
    "zzmj/music/audio_button_click.mp3",  "zzmj/music/audio_my_win.mp3",
    "zzmj/music/sound_out_card.mp3",      "zzmj/music/sound_start_game.mp3",
    "zzmj/music/game_end_win.mp3",        "zzmj/music/game_end_loss.mp3",
    "zzmj/music/man_zimo.mp3",            "zzmj/music/woman_zimo.mp3",
    "zzmj/music/sound_huang_zhuang.mp3",  "zzmj/music/sound_leave_time.mp3",
};

SoundManager* SoundManager::instance()
{
    // Created on the first call and never deleted, so the pointer stays valid until the program
    // ends.
    static SoundManager* s_instance = new SoundManager();
    return s_instance;
}

std::string SoundManager::chatSoundFile(int index)
{
    if (index < 0 || index >= kQuickPhraseCount) {
        return {};
    }
    char path[48];
    // Indexes 0 to 5 give m1 to m6, and 6 to 11 give w1 to w6: index 6 becomes w1 and index 11
    // becomes w6.
    if (index > 5) {
        std::snprintf(path, sizeof(path), "zzmj/chat/speak/w%d.mp3", index - 5);
    } else {
        std::snprintf(path, sizeof(path), "zzmj/chat/speak/m%d.mp3", index + 1);
    }
    return path;
}

void SoundManager::playBgMusic(int /*ignored*/)
{
    audio()->playBackgroundMusic(kGameMusic, true);
}

void SoundManager::stopBgMusic()
{
    audio()->stopBackgroundMusic(false);
}

void SoundManager::stopAllEffect()
{
    audio()->stopAllEffects();
}

void SoundManager::playEffect(const std::string& path)
{
    // An empty path is what chatSoundFile returns for an index out of range, so a bad phrase
    // number ends here in silence.
    if (getSoundConfig() || path.empty()) {
        return;
    }
    audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playChatSound(int /*ignored*/, int index)
{
    // Phrases have their own switch and then meet the effect switch in playEffect, so either one
    // silences them.
    if (getChatMute()) {
        return;
    }
    playEffect(chatSoundFile(index));
}

void SoundManager::playGameSound(int type)
{
    if (type < 0 || type > 9) {
        return;
    }
    // Type 0 is audio_add and type 9 is audio_warn; entry 10 is the table music, which must not be
    // played as an effect.
    playEffect(kSoundNames[type]);
}

void SoundManager::setVolumValue(float value)
{
    // Snapping comes first so that the engine and the store get the same number: 0.9 is both
    // played and saved as 1.0. A value out of range changes neither.
    if (!snapVolume(value)) {
        return;
    }
    audio()->setBackgroundMusicVolume(value);
    store()->setFloatForKey(kMusicVolumeKey, value);
    store()->flush();
}

float SoundManager::getVolumValue() const
{
    // Half volume until the player has saved a choice.
    return store()->getFloatForKey(kMusicVolumeKey, 0.5f);
}

void SoundManager::setEffectSoundVolume(float value)
{
    if (!snapVolume(value)) {
        return;
    }
    audio()->setEffectsVolume(value);
    store()->setFloatForKey(kEffectVolumeKey, value);
    store()->flush();
}

float SoundManager::getEffectSoundVolume() const
{
    return store()->getFloatForKey(kEffectVolumeKey, 0.5f);
}

void SoundManager::setBgMusicMute(bool off) { storeBool(kMusicOffKey, off); }
bool SoundManager::getBgMusicMute() const { return store()->getBoolForKey(kMusicOffKey, false); }
void SoundManager::setGameMusicMute(bool off) { storeBool(kEffectsOffKey, off); }
bool SoundManager::getGameMusicMute() const { return store()->getBoolForKey(kEffectsOffKey, true); }
void SoundManager::setChatMute(bool off) { storeBool(kChatOffKey, off); }
bool SoundManager::getChatMute() const { return store()->getBoolForKey(kChatOffKey, true); }
void SoundManager::setFirstUse(bool first) { storeBool(kFirstUseKey, first); }
bool SoundManager::getFirstUse() const { return store()->getBoolForKey(kFirstUseKey, true); }
void SoundManager::setSoundConfig(bool mute) { storeBool(kMuteKey, mute); }
bool SoundManager::getSoundConfig() const { return store()->getBoolForKey(kEffectsOffKey, false); }

void SoundManager::setSoundType(int type)
{
    store()->setIntegerForKey(kSoundTypeKey, type);
    store()->flush();
}

void SoundManager::setAudioInfo(float value, bool muted)
{
    // Checked before the mute flag, so a muted call with a value such as 1.5 is ignored too and
    // stops nothing.
    if (value < 0.0f || value > 1.0f) {
        return;
    }
    if (muted) {
        stopBgMusic();
        stopAllEffect();
        // Only the engine's volume drops to zero; the saved effect volume is untouched and can be
        // restored later.
        audio()->setEffectsVolume(0.0f);
        return;
    }
    // The table music starts only while the music switch is not off and the main controller's
    // m_bEnteringRoom is set.
    if (!getBgMusicMute() && MainController::getInstance()->m_bEnteringRoom) {
        audio()->playBackgroundMusic(kTableMusic, true);
    }
    // The range was checked above, so the result can be ignored; the call is made for the
    // snapping. Music and effects then share one value, and nothing is stored.
    snapVolume(value);
    audio()->setBackgroundMusicVolume(value);
    audio()->setEffectsVolume(value);
}

void SoundManager::resumeAllEffect() { audio()->resumeAllEffects(); }
void SoundManager::resumeBackgroundMusic() { audio()->resumeBackgroundMusic(); }
void SoundManager::pauseAllEffects() { audio()->pauseAllEffects(); }
void SoundManager::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

} // namespace hslzmj
