/*
 * Writes each sound setting through to the settings store and reads it back from there on every
 * query, so nothing here can go stale. The two volume setters also change the audio engine at
 * once, while the setters for flags only store and leave running sound as it is. applyAudioInfo
 * goes the other way: it changes the engine and stores nothing.
 */
#include "core/SoundManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

namespace {

engine::UserDefault* store()
{
    return engine::UserDefault::getInstance();
}

// Flushes with every write instead of leaving the change to a later flush.
void storeBool(const char* key, bool value)
{
    store()->setBoolForKey(key, value);
    store()->flush();
}

void storeFloat(const char* key, float value)
{
    store()->setFloatForKey(key, value);
    store()->flush();
}

// Both ends count as inside. NaN fails the comparisons, so it is refused like a value outside the
// range.
bool inRange(float value)
{
    return value >= 0.0f && value <= 1.0f;
}

} // namespace

SoundManager* SoundManager::instance()
{
    static SoundManager* s_instance = new SoundManager();
    return s_instance;
}

SoundManager::SoundManager()
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->preloadBackgroundMusic(kHallMusic);
    audio->preloadEffect(kClickEffect);
}

// Compares for exact equality: 0.1f gives 0 and 0.9f gives 1, while 0.05f or 0.95f come back
// unchanged.
float SoundManager::snapVolume(float value)
{
    if (value == 0.1f) {
        return 0.0f;
    }
    if (value == 0.9f) {
        return 1.0f;
    }
    return value;
}

void SoundManager::setVolumValue(float value)
{
    if (!inRange(value)) {
        return;
    }
    // Snapped before both uses, so engine and store agree: after a call with 0.9f, both hold 1.
    value = snapVolume(value);
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(value);
    storeFloat(kMusicVolumeKey, value);
}

void SoundManager::setEffectValue(float value)
{
    if (!inRange(value)) {
        return;
    }
    value = snapVolume(value);
    engine::AudioEngine::getInstance()->setEffectsVolume(value);
    storeFloat(kEffectVolumeKey, value);
}

float SoundManager::getVolumValue() const
{
    return store()->getFloatForKey(kMusicVolumeKey, 0.5f);
}

float SoundManager::getEffectValue() const
{
    return store()->getFloatForKey(kEffectVolumeKey, 0.5f);
}

void SoundManager::setBgMusicMute(bool mute)
{
    storeBool(kMusicMuteKey, mute);
}

bool SoundManager::getBgMusicMute() const
{
    return store()->getBoolForKey(kMusicMuteKey, false);
}

void SoundManager::setGameMusicMute(bool mute)
{
    storeBool(kEffectMuteKey, mute);
}

bool SoundManager::getGameMusicMute() const
{
    return store()->getBoolForKey(kEffectMuteKey, true);
}

void SoundManager::setSoundConfig(bool on)
{
    storeBool(kSoundSwitchKey, on);
}

bool SoundManager::getSoundConfig() const
{
    return store()->getBoolForKey(kSoundSwitchKey, true);
}

void SoundManager::setFirstUse(bool value)
{
    storeBool(kFirstUseKey, value);
}

bool SoundManager::getFirstUse() const
{
    return store()->getBoolForKey(kFirstUseKey, true);
}

// Stops first, so that a track already playing starts over. The stored mute flag is not looked at;
// that choice stays with the caller.
void SoundManager::playBgMusic()
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playBackgroundMusic(kHallMusic, true);
}

void SoundManager::stopBgMusic()
{
    engine::AudioEngine::getInstance()->stopBackgroundMusic();
}

void SoundManager::playEffect(const std::string& file)
{
    if (getGameMusicMute()) {
        return;
    }
    engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopAllEffect()
{
    engine::AudioEngine::getInstance()->stopAllEffects();
}

void SoundManager::setAudioInfo(float value, bool mute)
{
    applyAudioInfo(value, mute, nullptr);
}

void SoundManager::applyAudioInfo(float value, bool mute, const std::function<void()>& beforeVolume)
{
    if (!inRange(value)) {
        return;
    }
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // Muting stops what plays and never reaches `beforeVolume`. A later call with mute off sets
    // the volumes again but restarts no music itself; only the callback can do that.
    if (mute) {
        audio->stopBackgroundMusic();
        audio->stopAllEffects();
        audio->setEffectsVolume(0.0f);
        return;
    }
    if (beforeVolume) {
        beforeVolume();
    }
    value = snapVolume(value);
    audio->setBackgroundMusicVolume(value);
    audio->setEffectsVolume(value);
}
