/*
 * Turns table events into sound files and plays them through the audio engine, subject to the
 * player's settings. The settings are read straight from UserDefault, while changes to the keys
 * shared with the hall go through the hall's sound manager, so both see the same values. Voice
 * calls are numbers into two parallel tables, one for each gender: voicePath looks up the file,
 * playVoice applies the chat mute and playOnce starts it. Game sounds obey the effect mute
 * instead.
 */
#include "ddz/SoundManager.h"

#include "core/MainController.h"
#include "core/SoundManager.h"
#include "core/ZTLog.h"
#include "ddz/CardPattern.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

#include <cstdio>
#include <cstdlib>

namespace ddz {

namespace {

constexpr const char* kTag = "ddz::SoundManager";

constexpr const char* kGameSounds[SoundManager::kGameSoundCount] = {
    "ddz/audio/GAME_START.mp3",     "ddz/audio/Audio_Deal_Card.mp3",       "ddz/audio/COUNT_WARN.mp3",
    "ddz/audio/GAME_WARN_NEW.mp3",  "ddz/audio/GAME_LOSE_NEW.mp3",         "ddz/audio/GAME_WIN_NEW.mp3",
    "ddz/audio/BOMB_NEW.mp3",       "ddz/audio/PLANE.mp3",                 "ddz/audio/Audio_Card_Click_NEW.mp3",
    "ddz/audio/button/audio_button_click.mp3",
};

// Both tables must supply this many entries. A shorter list would still compile and leave null
// pointers at its end, which voicePath would turn into a string.
constexpr int kVoiceCount = 25;
// Entries of the voice table by name.
enum Voice {
    // The numbers are positions in both voice tables, so an entry that moves in one has to move in
    // the other and here.
    kVoicePlaneWithKickers = 0,
    kVoiceRocket = 1,
    kVoiceBomb = 2,
    kVoiceStraight = 3,
    kVoicePairChain = 4,
    kVoiceTriple = 5,
    kVoiceTripleWithOne = 6,
    kVoiceTripleWithPair = 7,
    kVoiceFourWithKickers = 8,
    kVoicePass = 9,
    kVoiceSpring = 10,
    kVoiceNoBid = 11,
    // Bids 2 and 3 have no name of their own: they are reached by adding to this one and must
    // follow it directly.
    kVoiceBid1 = 12,
    // This entry and the next hold a "%s" that needs a rank name before the path can be played.
    kVoiceSingle = 16,
    kVoicePair = 17,
    kVoicePlane = 18,
    // The entry after this one is its alternative, and playCardSound picks one of the two at
    // random.
    kVoiceBigCardFirst = 19,
    kVoiceAdd = 21,
    kVoiceNoAdd = 22,
    kVoiceOneLeft = 23,
    kVoiceTwoLeft = 24,
};

constexpr const char* kWomanVoices[kVoiceCount] = {
    "ddz/audio/women/Audio_Card_Plane_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_Rocket_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_Bomb_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_Straight_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_DoubleLine_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_Three_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_Three_Take_One_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_Three_Take_Double_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_Four_Take_2_W_NEW.mp3",
    "ddz/audio/women/Audio_Pass_W_NEW.mp3",
    "ddz/audio/women/Audio_Spring_1_W_NEW.mp3",
    "ddz/audio/women/CallLandlord_BJDZ_W_NEW.mp3",
    "ddz/audio/women/CallScore_1_W_NEW.mp3",
    "ddz/audio/women/CallScore_2_W_NEW.mp3",
    "ddz/audio/women/CallScore_3_W_NEW.mp3",
    "ddz/audio/women/CallLandLord_W_NEW.mp3",
    "ddz/audio/women/Audio_Card_Single_%s_W.mp3",
    "ddz/audio/women/Audio_Card_Double_%s_W.mp3",
    "ddz/audio/women/Audio_Card_Three_Take_W_NEW.mp3",
    "ddz/audio/women/Audio_TakeOutBigCard_1_W_NEW.mp3",
    "ddz/audio/women/Audio_TakeOutBigCard_2_W_NEW.mp3",
    "ddz/audio/women/add.mp3",
    "ddz/audio/women/no_add.mp3",
    "ddz/audio/women/Audio_BaoJing_1_W_NEW.mp3",
    "ddz/audio/women/Audio_BaoJing_2_W_NEW.mp3",
};

constexpr const char* kManVoices[kVoiceCount] = {
    "ddz/audio/man/Audio_Card_Plane_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_Rocket_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_Bomb_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_Straight_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_DoubleLine_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_Three_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_Three_Take_One_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_Three_Take_Double_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_Four_Take_2_M_NEW.mp3",
    "ddz/audio/man/Audio_Pass_M_NEW.mp3",
    "ddz/audio/man/Audio_Spring_1.mp3",
    "ddz/audio/man/CallLandlord_BJDZ_M_NEW.mp3",
    "ddz/audio/man/CallScore_1_M_NEW.mp3",
    "ddz/audio/man/CallScore_2_M_NEW.mp3",
    "ddz/audio/man/CallScore_3_M_NEW.mp3",
    "ddz/audio/man/CallLandLord_M_NEW.mp3",
    "ddz/audio/man/Audio_Card_Single_%s_M.mp3",
    "ddz/audio/man/Audio_Card_Double_%s_M.mp3",
    "ddz/audio/man/Audio_Card_Three_Take_M_NEW.mp3",
    "ddz/audio/man/Audio_TakeOutBigCard_1_M_NEW.mp3",
    "ddz/audio/man/Audio_TakeOutBigCard_2_M_NEW.mp3",
    "ddz/audio/man/add.mp3",
    "ddz/audio/man/no_add.mp3",
    "ddz/audio/man/Audio_BaoJing_1_M_NEW.mp3",
    "ddz/audio/man/Audio_BaoJing_2_M_NEW.mp3",
};

// Names filled into the single and pair formats, for card values 3 to 17.
constexpr const char* kValueNames[] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A", "2", "S", "B"};
// Subtracted from a card value to index the names, so it must match the first of them.
constexpr int kLowestValue = 3;
// 17 - 3 = 14 is the last of the fifteen names.
constexpr int kHighestSingle = 17;
// Pairs stop at the two, because both jokers together are a rocket and not a pair.
constexpr int kHighestPair = 15;

engine::UserDefault* store()
{
    return engine::UserDefault::getInstance();
}

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

// The hall's sound manager writes the keys both share; it stores and flushes what it is given.
::SoundManager* hallSettings()
{
    return ::SoundManager::instance();
}

// The table's sliders reach silence and full volume before their ends.
bool snapSlider(float& value)
{
    // A value out of range is refused and left unchanged, and the setters then store nothing.
    // Within the range, 0.07 becomes 0, 0.5 stays and 0.93 becomes 1.
    if (value < 0.0f || value > 1.0f) {
        return false;
    }
    if (value <= 0.1f) {
        value = 0.0f;
    } else if (value >= 0.9f) {
        value = 1.0f;
    }
    return true;
}

void playOnce(const std::string& path)
{
    audio()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

// The object is created on first use and is not deleted, so pointers to it stay valid until the
// program ends.
SoundManager* SoundManager::instance()
{
    // Nothing is preloaded: the table's files are small and load on first play.
    static SoundManager* s_instance = new SoundManager();
    return s_instance;
}

bool SoundManager::getSoundConfig() const
{
    return store()->getBoolForKey(::SoundManager::kSoundSwitchKey, true);
}

void SoundManager::setSoundConfig(bool value)
{
    hallSettings()->setSoundConfig(value);
}

float SoundManager::getVolumValue() const
{
    return store()->getFloatForKey(::SoundManager::kMusicVolumeKey, 1.0f);
}

void SoundManager::setVolumValue(float value)
{
    if (!snapSlider(value)) {
        return;
    }
    hallSettings()->setVolumValue(value);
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
    hallSettings()->setEffectValue(value);
}

bool SoundManager::getBgMusicMute() const
{
    // With nothing stored yet the answer is true, and playBgMusic then starts nothing.
    return store()->getBoolForKey(::SoundManager::kMusicMuteKey, true);
}

void SoundManager::setBgMusicMute(bool mute)
{
    hallSettings()->setBgMusicMute(mute);
}

bool SoundManager::getGameMusicMute() const
{
    return store()->getBoolForKey(::SoundManager::kEffectMuteKey, true);
}

void SoundManager::setGameMusicMute(bool mute)
{
    hallSettings()->setGameMusicMute(mute);
}

bool SoundManager::getChatMute() const
{
    return store()->getBoolForKey(kChatMuteKey, true);
}

void SoundManager::setChatMute(bool mute)
{
    store()->setBoolForKey(kChatMuteKey, mute);
    // This key is written here and not through the hall's manager, so the flush has to be done
    // here too.
    store()->flush();
}

bool SoundManager::getFirstUse() const
{
    return store()->getBoolForKey(::SoundManager::kFirstUseKey, true);
}

void SoundManager::setFirstUse(bool value)
{
    hallSettings()->setFirstUse(value);
}

void SoundManager::setAudioInfo(float volume, bool mute)
{
    ::SoundManager::applyAudioInfo(volume, mute, [this] {
        // Music starts only if it is not muted and a room is being entered.
        if (!getBgMusicMute() && MainController::getInstance()->m_bEnteringRoom) {
            audio()->playBackgroundMusic(kTableMusic, true);
        }
    });
}

void SoundManager::playBgMusic(int which)
{
    // Checked before the stop, so a call while muted leaves the current track alone.
    if (getBgMusicMute()) {
        return;
    }
    audio()->stopBackgroundMusic();
    // 1 selects the table music; any other number selects the second track.
    audio()->playBackgroundMusic(which == 1 ? kTableMusic : kSecondMusic, true);
}

void SoundManager::stopBgMusic()
{
    audio()->stopBackgroundMusic();
}

void SoundManager::stopAllEffects()
{
    audio()->stopAllEffects();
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

void SoundManager::playGameSound(int n)
{
    // The bounds are tested first, as the number indexes the table directly.
    if (n < 0 || n >= kGameSoundCount || getGameMusicMute()) {
        return;
    }
    playOnce(kGameSounds[n]);
}

// No mute setting is consulted here, so a caller that should respect one has to check it first.
void SoundManager::playEffect(const std::string& path)
{
    playOnce(path);
}

// An unknown number gives an empty path, which playVoice takes as nothing to play. Gender 0 is the
// woman's voice and any other value the man's. For singles and pairs the result is still a format
// to be filled in.
std::string SoundManager::voicePath(int gender, int k)
{
    if (k < 0 || k >= kVoiceCount) {
        return {};
    }
    return gender != 0 ? kManVoices[k] : kWomanVoices[k];
}

// `always` lets a call through the chat mute; bids and the spring call use it, so they are heard
// even when chat is off.
void SoundManager::playVoice(int gender, int k, bool always)
{
    if (!always && getChatMute()) {
        return;
    }
    const std::string path = voicePath(gender, k);
    if (!path.empty()) {
        playOnce(path);
    }
}

void SoundManager::playCardSound(int gender, int type, int value)
{
    ZTInfo(kTag, "sex = %d cardType = %d cardValue = %d", gender, type, value);
    if (getChatMute()) {
        return;
    }
    switch (type) {
    case kTypeSingle:
    case kTypePair: {
        const int highest = type == kTypeSingle ? kHighestSingle : kHighestPair;
        // Keeps the index inside the name table, and a value without a recording stays silent.
        if (value < kLowestValue || value > highest) {
            return;
        }
        std::string path = voicePath(gender, type == kTypeSingle ? kVoiceSingle : kVoicePair);
        // The path must contain "%s", or replace would throw. A woman's pair of kings, value 13,
        // takes name 13 - 3 = 10, "K", and gives Audio_Card_Double_K_W.mp3.
        path.replace(path.find("%s"), 2, kValueNames[value - kLowestValue]);
        // The rank calls are recorded quieter than the other voices.
        const float volume = audio()->getEffectsVolume();
        audio()->setEffectsVolume(volume * 2.0f);
        playOnce(path);
        // The level is put back at once, so sounds started later play at the player's own setting.
        audio()->setEffectsVolume(volume);
        return;
    }
    case kTypeTriple:
        playVoice(gender, kVoiceTriple, false);
        return;
    case kTypeBomb:
        playVoice(gender, kVoiceBomb, false);
        return;
    case kTypeRocket:
        playVoice(gender, kVoiceRocket, false);
        return;
    case kTypeThreeWithOne:
        playVoice(gender, kVoiceTripleWithOne, false);
        return;
    case kTypeThreeWithTwo:
        playVoice(gender, kVoiceTripleWithPair, false);
        return;
    case kTypeFourWithTwo:
    case kTypeFourWithTwoTwo:
        playVoice(gender, kVoiceFourWithKickers, false);
        return;
    case kTypeStraight:
        playVoice(gender, kVoiceStraight, false);
        return;
    case kTypePairChain:
        playVoice(gender, kVoicePairChain, false);
        return;
    case kTypePlane:
        playVoice(gender, kVoicePlane, false);
        return;
    // Both kinds of kickers share one call, while a bare plane has its own.
    case kTypePlaneWithSingles:
    case kTypePlaneWithPairs:
        playVoice(gender, kVoicePlaneWithKickers, false);
        return;
    default:
        // Types without a call of their own get one of two general lines, entry 19 or 20.
        playVoice(gender, kVoiceBigCardFirst + (std::rand() % 2), false);
        return;
    }
}

void SoundManager::playCallScoreSound(int gender, int bid)
{
    ZTInfo(kTag, "playCallScoreSound sex:%d scoreType:%d", gender, bid);
    // Both 0 and 255 are announced as no bid. Values from 4 to 254 make no sound.
    if (bid == 255 || bid == 0) {
        playVoice(gender, kVoiceNoBid, true);
    } else if (bid >= 1 && bid <= 3) {
        // Bid 2 gives 12 + 2 - 1 = 13, the second score call.
        playVoice(gender, kVoiceBid1 + bid - 1, true);
    }
}

void SoundManager::playPassSound(int gender)
{
    playVoice(gender, kVoicePass, false);
}

// Only the last two cards are announced; other counts are silent.
void SoundManager::playHandCountSound(int gender, int count)
{
    if (count == 1) {
        playVoice(gender, kVoiceOneLeft, false);
    } else if (count == 2) {
        playVoice(gender, kVoiceTwoLeft, false);
    }
}

void SoundManager::playSpringSound(int gender)
{
    playVoice(gender, kVoiceSpring, true);
}

void SoundManager::playaddSound(int gender)
{
    playVoice(gender, kVoiceAdd, false);
}

void SoundManager::playnoaddSound(int gender)
{
    playVoice(gender, kVoiceNoAdd, false);
}

// The phrase alone picks the voice, without regard to the speaker's gender: 0 to 5 play m1 to m6,
// and from 6 on the files are w1, w2 and so forth.
void SoundManager::playChatSound(int /*ignored*/, int phrase)
{
    if (getChatMute() || phrase < 0) {
        return;
    }
    // Even a ten-digit number fits: 17 characters before it, 4 after and the terminator make 32.
    char path[48];
    if (phrase <= 5) {
        std::snprintf(path, sizeof(path), "ddz/audio/speak/m%d.mp3", phrase + 1);
    } else {
        std::snprintf(path, sizeof(path), "ddz/audio/speak/w%d.mp3", phrase - 5);
    }
    playOnce(path);
}

} // namespace ddz
