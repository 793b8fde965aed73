/*
 * Maps sound numbers to files and passes playback to the shared audio engine, while settings go to
 * the shared store. Effects and music check the mute setting before they start; stopping, pausing
 * and resuming do not. The volume setters go through the lobby's sound manager, and the getters
 * read the same stored keys directly. On entering the table, startTableAudio settles the first-use
 * flag before the music begins.
 */
#include "wrzjh/SoundManager.h"

#include "core/SoundManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

namespace wrzjh {

namespace {

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

engine::UserDefault* store()
{
    return engine::UserDefault::getInstance();
}

// The order must follow the GameSound values, since the type is used directly as the index:
// kSoundGiveUp is 3 and picks the fourth entry.
constexpr const char* kGameSounds[SoundManager::kGameSoundCount] = {
    "wrzjh/audio/audio_add.mp3",        "wrzjh/audio/audio_allIn.mp3",      "wrzjh/audio/audio_follow.mp3",
    "wrzjh/audio/audio_giveUp.mp3",     "wrzjh/audio/audio_sendCard2.wav",  "wrzjh/audio/audio_turn.mp3",
    "wrzjh/audio/audio_warn.mp3",       "wrzjh/audio/audio_start_bet.mp3",  "wrzjh/audio/audio_win_score.mp3",
    "wrzjh/audio/audio_compare_card.mp3",
};

// The action of each voice line; lines from 5 on are spoken by the female voice only.
constexpr const char* kVoiceLines[SoundManager::kVoiceLineCount] = {
    "giveUp", "look", "compare_card", "add", "follow", "xiazhu", "allIn", "baozi", "shunjin", "jinhua",
};
constexpr int kFirstFemaleOnlyLine = 5;

} // namespace

SoundManager* SoundManager::instance()
{
    // Created on the first call and never deleted, so it stays usable while other static objects
    // are being destroyed.
    static SoundManager* s_instance = new SoundManager();
    return s_instance;
}

const char* SoundManager::gameSoundFile(int type)
{
    return type >= 0 && type < kGameSoundCount ? kGameSounds[type] : "";
}

std::string SoundManager::voiceLineFile(int line, bool male)
{
    if (line < 0 || line >= kVoiceLineCount) {
        return {};
    }
    const bool boy = male && line < kFirstFemaleOnlyLine;
    return std::string("wrzjh/audio/audio_") + kVoiceLines[line] + (boy ? "_boy.mp3" : "_girl.mp3");
}

void SoundManager::playGameSound(int type)
{
    const char* file = gameSoundFile(type);
    if (*file != '\0') {
        playEffect(file);
    }
}

void SoundManager::playEffect(const std::string& path)
{
    if (getSoundConfig() || path.empty()) {
        return;
    }
    audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playBgMusic()
{
    if (getSoundConfig()) {
        return;
    }
    // Set before playback so that the track does not begin at an earlier volume.
    audio()->setBackgroundMusicVolume(kBgMusicVolume);
    audio()->playBackgroundMusic(kBgMusic, true);
}

void SoundManager::playBgMusic(int /*ignored*/)
{
    playBgMusic();
}

void SoundManager::stopBgMusic()
{
    audio()->stopBackgroundMusic(false);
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

void SoundManager::pauseBackgroundMusic()
{
    audio()->pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic()
{
    audio()->resumeBackgroundMusic();
}

void SoundManager::preloadEffect(const std::string& path)
{
    audio()->preloadEffect(path);
}

void SoundManager::setSoundConfig(bool mute)
{
    store()->setBoolForKey(kMuteKey, mute);
    store()->flush();
}

bool SoundManager::getFirstUse() const
{
    // A missing key counts as first use. The stored value is true for a first use, so go by the
    // value and not by the wording of the key.
    return store()->getBoolForKey(kFirstUseKey, true);
}

void SoundManager::setFirstUse(bool firstUse)
{
    store()->setBoolForKey(kFirstUseKey, firstUse);
    store()->flush();
}

void SoundManager::setAudioInfo(bool mute)
{
    if (mute) {
        audio()->stopAllEffects();
    }
}

// The leading :: selects the lobby's class; without it the name would mean this class and the call
// would recurse without end.
void SoundManager::setVolumValue(float value)
{
    ::SoundManager::instance()->setVolumValue(value);
}

void SoundManager::setEffectValue(float value)
{
    ::SoundManager::instance()->setEffectValue(value);
}

float SoundManager::getVolumValue() const
{
    return store()->getFloatForKey(::SoundManager::kMusicVolumeKey, 1.0f);
}

float SoundManager::getEffectValue() const
{
    return store()->getFloatForKey(::SoundManager::kEffectVolumeKey, 1.0f);
}

void SoundManager::startTableAudio()
{
    if (getFirstUse()) {
        // Cleared at once, so the next entry to the table takes the other branch.
        setFirstUse(false);
        setSoundConfig(false);
    } else {
        setAudioInfo(getSoundConfig());
    }
    playBgMusic();
}

} // namespace wrzjh
