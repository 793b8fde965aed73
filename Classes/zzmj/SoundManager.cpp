/*
 * Plays the table's music, effects and voices through the engine's audio and keeps the sound
 * settings. Those shared with the hall are passed on to its sound manager; effect volume, chat
 * mute and sound type are written to the user defaults here. initAudioInfo brings the settings
 * into force, storing starting values on first use, and ends in setAudioInfo, which may start the
 * background music.
 */
#include "zzmj/SoundManager.h"

#include "core/MainController.h"
#include "core/SoundManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

#include <string>

namespace zzmj {

namespace {

engine::UserDefault* store()
{
    return engine::UserDefault::getInstance();
}

::SoundManager* hall()
{
    return ::SoundManager::instance();
}

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

// Volumes from the sliders are 0..1; anything else is no volume.
bool isVolume(float value)
{
    // NaN fails both comparisons and so is refused as well.
    return value >= 0.0f && value <= 1.0f;
}

} // namespace

// Created on the first call and never deleted, so the pointer captured by the callback in
// setAudioInfo stays valid.
SoundManager* SoundManager::instance()
{
    static SoundManager* s_instance = new SoundManager();
    return s_instance;
}

void SoundManager::playBgMusic(int /*ignored*/)
{
    audio()->playBackgroundMusic(kTableMusic, true);
}

void SoundManager::playBgMusic(const char* path)
{
    if (path == nullptr || getBgMusicMute()) {
        return;
    }
    audio()->playBackgroundMusic(path, true);
}

void SoundManager::stopBgMusic()
{
    audio()->stopBackgroundMusic();
}

void SoundManager::pauseBackgroundMusic()
{
    audio()->pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic()
{
    audio()->resumeBackgroundMusic();
}

void SoundManager::playEffect(const char* path)
{
    // A true getSoundConfig means silence here, not that sound is switched on.
    if (path == nullptr || getSoundConfig()) {
        return;
    }
    audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playGameSound(int index)
{
    if (index >= 0 && index < kGameSoundCount) {
        playEffect(kGameSounds[index]);
    }
}

void SoundManager::playChatSound(int /*ignored*/, int index)
{
    // Phrases obey the chat mute alone: they go straight to the audio engine, past the sound check
    // in playEffect.
    if (getChatMute() || index < 0 || index >= kChatPhraseCount) {
        return;
    }
    // Indexes 0 to 5 give m1 to m6 and later ones count from w1: index 5 plays m6.mp3, index 7
    // plays w2.mp3.
    const bool male = index <= 5;
    const std::string path = std::string("zzmj/chat/speak/") + (male ? "m" : "w") +
                             std::to_string(male ? index + 1 : index - 5) + ".mp3";
    audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playOutCardVoice(bool male, Tile tile)
{
    // A male voice naming tile 5 plays zzmj/music/sound-1-5.mp3, so the files must follow the
    // numeric tile values.
    const std::string path =
        "zzmj/music/sound-" + std::to_string(male ? 1 : 0) + "-" + std::to_string(static_cast<int>(tile)) + ".mp3";
    playEffect(path.c_str());
}

void SoundManager::playOperateVoice(bool male, int voiceClass, bool selfDrawnHu)
{
    // A self-drawn win has its own recording for each voice, and voiceClass is then ignored.
    if (selfDrawnHu) {
        playEffect(male ? kManZimoVoice : kWomanZimoVoice);
        return;
    }
    const std::string path =
        "zzmj/music/actSound-" + std::to_string(male ? 1 : 0) + "-" + std::to_string(voiceClass) + ".mp3";
    playEffect(path.c_str());
}

void SoundManager::stopAllEffect()
{
    audio()->stopAllEffects();
}

void SoundManager::pauseAllEffects()
{
    audio()->pauseAllEffects();
}

void SoundManager::resumeAllEffect()
{
    audio()->resumeAllEffects();
}

// The settings this game shares with the hall live with the hall's sound manager.
void SoundManager::setVolumValue(float value)
{
    hall()->setVolumValue(value);
}

float SoundManager::getVolumValue() const
{
    return hall()->getVolumValue();
}

void SoundManager::setEffectSoundVolume(float value)
{
    // A value outside the range is dropped, not clamped: 1.5 leaves both the playing and the
    // stored volume as they were.
    if (!isVolume(value)) {
        return;
    }
    // Snapped before both uses, so the engine and the store get the same value.
    value = ::SoundManager::snapVolume(value);
    audio()->setEffectsVolume(value);
    store()->setFloatForKey(kEffectVolumeKey, value);
    store()->flush();
}

float SoundManager::getEffectSoundVolume() const
{
    return store()->getFloatForKey(kEffectVolumeKey, 0.5f);
}

void SoundManager::setBgMusicMute(bool mute)
{
    hall()->setBgMusicMute(mute);
}

bool SoundManager::getBgMusicMute() const
{
    return hall()->getBgMusicMute();
}

void SoundManager::setGameMusicMute(bool mute)
{
    hall()->setGameMusicMute(mute);
}

bool SoundManager::getGameMusicMute() const
{
    return hall()->getGameMusicMute();
}

void SoundManager::setSoundConfig(bool on)
{
    hall()->setSoundConfig(on);
}

bool SoundManager::getSoundConfig() const
{
    // With nothing stored this reads false, so effects are heard.
    return store()->getBoolForKey(kGameMuteKey, false);
}

void SoundManager::setChatMute(bool mute)
{
    store()->setBoolForKey(kChatMuteKey, mute);
    store()->flush();
}

bool SoundManager::getChatMute() const
{
    // With nothing stored, chat phrases are muted; the first-use branch of initAudioInfo stores
    // false and so turns them on.
    return store()->getBoolForKey(kChatMuteKey, true);
}

void SoundManager::setFirstUse(bool value)
{
    hall()->setFirstUse(value);
}

bool SoundManager::getFirstUse() const
{
    return hall()->getFirstUse();
}

void SoundManager::setSoundType(int type)
{
    store()->setIntegerForKey(kSoundTypeKey, type);
    store()->flush();
}

void SoundManager::setAudioInfo(float volume, bool silent)
{
    ::SoundManager::applyAudioInfo(volume, silent, [this] {
        // Music starts from here only when it is not muted and m_bEnteringRoom is set.
        if (!getBgMusicMute() && MainController::getInstance()->m_bEnteringRoom) {
            audio()->playBackgroundMusic(kBackgroundMusic, true);
        }
    });
}

void SoundManager::initAudioInfo()
{
    if (getFirstUse()) {
        // Clearing the flag sends later calls down the stored-settings path, so the player's own
        // choices are not overwritten by these defaults.
        setFirstUse(false);
        setSoundConfig(false);
        setBgMusicMute(false);
        setChatMute(false);
        setGameMusicMute(false);
        setVolumValue(0.5f);
        setAudioInfo(0.5f, false);
        return;
    }
    // The sound setting is passed as the silent argument, in keeping with true meaning muted.
    setAudioInfo(getVolumValue(), getSoundConfig());
}

} // namespace zzmj
