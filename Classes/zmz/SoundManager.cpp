/*
 * Plays the table's music, sounds and voices through the audio engine and keeps the player's sound
 * settings in the user defaults. A request passes its mute switch first, then a number is turned
 * into a file path by a table, and an empty path means that nothing is played. The chat switch
 * governs the calls for plays, passes, low hands and scores as well as the chat phrases; the
 * effect switch governs the table sounds and the spring call. With nothing stored the mute getters
 * answer true, so those sounds stay silent until false is written.
 */
#include "zmz/SoundManager.h"

#include "core/MainController.h"
#include "core/SoundManager.h"
#include "core/ZTLog.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

#include <array>
#include <cstdio>
#include <random>

namespace zmz {
namespace {

constexpr const char* kTag = "SoundManager";

engine::UserDefault* store()
{
    return engine::UserDefault::getInstance();
}

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

// Flushes after each write, so a changed switch does not wait for a later save.
void writeBool(const char* key, bool value)
{
    store()->setBoolForKey(key, value);
    store()->flush();
}

void writeFloat(const char* key, float value)
{
    store()->setFloatForKey(key, value);
    store()->flush();
}

// The settings dialog's slider ends: near silence is silence, near full is full.
bool snapSlider(float& value)
{
    if (value < 0.0f || value > 1.0f) {
        return false;
    }
    // Both ends are inclusive: 0.1 becomes 0, 0.95 becomes 1, and 0.5 stays as it is. The caller's
    // variable is changed in place, so the engine and the store get the same snapped value.
    if (value <= 0.1f) {
        value = 0.0f;
    } else if (value >= 0.9f) {
        value = 1.0f;
    }
    return true;
}

// The position in this list is the type number that playGameSound takes, so the order must not
// change.
constexpr std::array<const char*, 10> kGameSounds = {
    "zmz/audio/GAME_START.mp3",     "zmz/audio/Audio_Deal_Card.mp3",  "zmz/audio/COUNT_WARN.mp3",
    "zmz/audio/GAME_WARN_NEW.mp3",  "zmz/audio/GAME_LOSE_NEW.mp3",    "zmz/audio/GAME_WIN_NEW.mp3",
    "zmz/audio/BOMB_NEW.mp3",       "zmz/audio/PLANE.mp3",            "zmz/audio/Audio_Card_Click_NEW.mp3",
    "zmz/audio/button/audio_button_click.mp3",
};

// The voice files by entry; "@" stands for the voice set's letter (W or M), "#" for the face.
constexpr std::array<const char*, SoundManager::kVoiceEntries> kVoices = {
    "Audio_Card_Plane_@_NEW",          "Audio_Card_Rocket_@_NEW",         "Audio_Card_Bomb_@_NEW",
    "Audio_Card_Straight_@_NEW",       "Audio_Card_DoubleLine_@",         "Audio_Card_Three_@_NEW",
    "Audio_Card_Three_Take_One_@_NEW", "Audio_Card_Three_Take_Double_@_NEW", "Audio_Card_Four_Take_2_@_NEW",
    "Audio_Pass_@_NEW",                "Audio_Spring_1_@_NEW",            "CallLandlord_BJDZ_@_NEW",
    "CallScore_1_@_NEW",               "CallScore_2_@_NEW",               "CallScore_3_@_NEW",
    "CallLandLord_@_NEW",              "Audio_Card_Single_#_@",           "Audio_Card_Double_#_@",
    "Audio_Card_Three_Take_@_NEW",     "Audio_TakeOutBigCard_1_@_NEW",    "Audio_TakeOutBigCard_2_@_NEW",
    "Audio_BaoJing_1_@_NEW",           "Audio_BaoJing_2_@_NEW",
};

// Indexed by rank value minus 3: 11 gives J, 14 gives A and 15 gives 2, the highest.
constexpr std::array<const char*, 13> kFaceNames = {"3", "4", "5", "6", "7", "8", "9",
                                                    "10", "J", "Q", "K", "A", "2"};

// The voice entry that calls a combination type; -1 for the single and pair calls by rank, -2
// for a random big-play call.
int voiceEntryOfType(int type)
{
    // The results are positions in kVoices, so moving an entry there means changing the numbers
    // here. Several types may share one call, such as 4 and 5, which both use entry 2.
    switch (type) {
    case 1:
    case 2:
        return -1;
    case 3:
        return 5;
    case 4:
    case 5:
        return 2;
    case 6:
        return 1;
    case 7:
        return 6;
    case 8:
        return 7;
    case 9:
    case 13:
        return 4;
    case 10:
    case 11:
        return 8;
    case 12:
        return 3;
    case 14:
        return 18;
    case 15:
    case 16:
        return 0;
    default:
        return -2;
    }
}

} // namespace

SoundManager* SoundManager::instance()
{
    // Created on first use and never deleted, so callers may keep the pointer.
    static SoundManager* s_instance = new SoundManager();
    return s_instance;
}

bool SoundManager::getSoundConfig() const
{
    return store()->getBoolForKey(::SoundManager::kSoundSwitchKey, true);
}

void SoundManager::setSoundConfig(bool muteAll)
{
    writeBool(::SoundManager::kSoundSwitchKey, muteAll);
}

float SoundManager::getVolumValue() const
{
    return store()->getFloatForKey(::SoundManager::kMusicVolumeKey, 1.0f);
}

void SoundManager::setVolumValue(float value)
{
    // An out-of-range value is dropped before the engine or the store is touched, so the two keep
    // agreeing.
    if (!snapSlider(value)) {
        return;
    }
    audio()->setBackgroundMusicVolume(value);
    writeFloat(::SoundManager::kMusicVolumeKey, value);
}

float SoundManager::getEffectValue() const
{
    return store()->getFloatForKey(::SoundManager::kEffectVolumeKey, 1.0f);
}

void SoundManager::setEffectValue(float value)
{
    if (!snapSlider(value)) {
        return;
    }
    audio()->setEffectsVolume(value);
    writeFloat(::SoundManager::kEffectVolumeKey, value);
}

bool SoundManager::getBgMusicMute() const
{
    return store()->getBoolForKey(::SoundManager::kMusicMuteKey, true);
}

void SoundManager::setBgMusicMute(bool mute)
{
    writeBool(::SoundManager::kMusicMuteKey, mute);
}

bool SoundManager::getGameMusicMute() const
{
    return store()->getBoolForKey(::SoundManager::kEffectMuteKey, true);
}

void SoundManager::setGameMusicMute(bool mute)
{
    writeBool(::SoundManager::kEffectMuteKey, mute);
}

bool SoundManager::getChatMute() const
{
    return store()->getBoolForKey(kChatMuteKey, true);
}

void SoundManager::setChatMute(bool mute)
{
    writeBool(kChatMuteKey, mute);
}

bool SoundManager::getFirstUse() const
{
    return store()->getBoolForKey(::SoundManager::kFirstUseKey, true);
}

void SoundManager::setFirstUse(bool first)
{
    writeBool(::SoundManager::kFirstUseKey, first);
}

void SoundManager::setAudioInfo(float value, bool muteAll)
{
    ::SoundManager::applyAudioInfo(value, muteAll, [this] {
        // Runs as the callback of the shared applyAudioInfo and starts the game music only if
        // music is on and the player is entering a room. The switch is read when the callback
        // runs, not when it is handed over.
        if (!getBgMusicMute() && MainController::getInstance()->m_bEnteringRoom) {
            audio()->playBackgroundMusic(kGameMusic, true);
        }
    });
}

void SoundManager::playBgMusic(int which)
{
    if (getBgMusicMute()) {
        return;
    }
    audio()->playBackgroundMusic(which == 1 ? kGameMusic : kHallMusic, true);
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

void SoundManager::pauseAllEffects()
{
    audio()->pauseAllEffects();
}

void SoundManager::resumeAllEffect()
{
    audio()->resumeAllEffects();
}

void SoundManager::stopAllEffects()
{
    audio()->stopAllEffects();
}

// Checks no switch: a caller that must respect muting has to test it first, as the other play
// methods do. The file is played once, without looping.
void SoundManager::playEffect(const std::string& path)
{
    audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

std::string SoundManager::gameSoundPath(int type)
{
    if (type < 0 || type >= static_cast<int>(kGameSounds.size())) {
        return {};
    }
    return kGameSounds[static_cast<std::size_t>(type)];
}

// Builds the path by filling the placeholders of the entry's pattern. For example set 1, entry 16
// and value 11 give zmz/audio/man/Audio_Card_Single_J_M.mp3. Any set other than 0 counts as male.
std::string SoundManager::voicePath(int set, int entry, int value)
{
    if (entry < 0 || entry >= kVoiceEntries) {
        return {};
    }
    const bool male = set != 0;
    std::string file = kVoices[static_cast<std::size_t>(entry)];
    // Relies on each pattern holding an "@": without one, find returns npos and replace throws.
    file.replace(file.find('@'), 1, male ? "M" : "W");
    const std::size_t face = file.find('#');
    if (face != std::string::npos) {
        // Only entries 16 and 17 carry a face, so the value matters for them alone. The bounds
        // keep value - 3 within the 13 names.
        if (value < 3 || value > 15) {
            return {};
        }
        file.replace(face, 1, kFaceNames[static_cast<std::size_t>(value - 3)]);
    }
    return std::string(male ? "zmz/audio/man/" : "zmz/audio/women/") + file + ".mp3";
}

// Leaves the mute test to its callers, because they do not all follow the same switch.
void SoundManager::playVoice(int set, int entry, int value)
{
    const std::string path = voicePath(set, entry, value);
    if (!path.empty()) {
        playEffect(path);
    }
}

void SoundManager::playGameSound(int type)
{
    if (getGameMusicMute()) {
        return;
    }
    const std::string path = gameSoundPath(type);
    if (!path.empty()) {
        playEffect(path);
    }
}

void SoundManager::playCardSound(int set, int type, int value)
{
    if (getChatMute()) {
        return;
    }
    ZTInfo(kTag, "sex = %d cardType = %d cardValue = %d", set, type, value);
    const int entry = voiceEntryOfType(type);
    if (entry == -1) {
        // singles and pairs are called louder than the rest
        const float volume = audio()->getEffectsVolume();
        // The effect volume is shared by all effects, so it is doubled just around this call and
        // then put back: 0.4 goes to 0.8 and returns to 0.4.
        audio()->setEffectsVolume(volume * 2);
        playVoice(set, type == 1 ? 16 : 17, value);
        audio()->setEffectsVolume(volume);
        return;
    }
    if (entry == -2) {
        static std::minstd_rand s_random(std::random_device{}());
        // The generator is seeded once and kept between calls. The remainder is 0 or 1, which
        // picks entry 19 or 20.
        playVoice(set, 19 + static_cast<int>(s_random() % 2));
        return;
    }
    playVoice(set, entry);
}

void SoundManager::playPassSound(int set)
{
    if (!getChatMute()) {
        playVoice(set, 9);
    }
}

void SoundManager::playHandCountSound(int set, unsigned char cardsLeft)
{
    // Only the last two cards are announced: one left plays entry 21, two left entry 22, and any
    // other count is silent.
    if (getChatMute() || (cardsLeft != 1 && cardsLeft != 2)) {
        return;
    }
    playVoice(set, cardsLeft == 1 ? 21 : 22);
}

void SoundManager::playChatSound(int /*set*/, int index)
{
    if (getChatMute()) {
        return;
    }
    char path[48];
    // The index alone chooses the voice, and file numbers start at 1: indexes 0 to 5 give m1 to
    // m6, and 6 starts again at w1.
    if (index <= 5) {
        std::snprintf(path, sizeof(path), "zmz/audio/speak/m%d.mp3", index + 1);
    } else {
        std::snprintf(path, sizeof(path), "zmz/audio/speak/w%d.mp3", index - 5);
    }
    playEffect(path);
}

void SoundManager::playSpringSound(int set)
{
    if (!getGameMusicMute()) {
        playVoice(set, 10);
    }
}

void SoundManager::playCallScoreSound(int set, int score)
{
    if (getChatMute()) {
        return;
    }
    ZTInfo(kTag, "playCallScoreSound sex:%d scoreType:%d", set, score);
    // The score is an offset into the voice table, so 1 picks entry 11 and 5 picks entry 15.
    // voicePath rejects a sum outside the table.
    playVoice(set, 10 + score);
}

} // namespace zmz
