// The lobby's audio settings in the shared settings keys, and what reaches the audio engine.

#include "core/SoundManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

namespace {

// Checks SoundManager from both ends: the settings store that keeps its volumes and switches, and
// the audio engine that reports what was loaded, started or set. All three are shared instances,
// so tests on defaults or absent keys count on starting with empty settings and a newly built
// manager. Persistence is proved by destroying the settings instance and reading the keys through
// a new one.
engine::UserDefault* settings()
{
    return engine::UserDefault::getInstance();
}

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

} // namespace

TEST(SoundManagerTest, CreationPreloadsTheLobbyMusicAndClick)
{
    // The returned pointer is dropped because building the manager is itself the step under test.
    SoundManager::instance();
    EXPECT_EQ(audio()->loadedBackgroundMusic(), "hallbg.mp3");
    const std::vector<std::string> effects = audio()->preloadedEffects();
    // Searching the list, not comparing it whole, leaves room for other preloaded effects.
    EXPECT_NE(std::find(effects.begin(), effects.end(), "audio_button_click.mp3"), effects.end());
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST(SoundManagerTest, DefaultsWhenNothingIsStored)
{
    SoundManager* sound = SoundManager::instance();
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.5f);
    EXPECT_FLOAT_EQ(sound->getEffectValue(), 0.5f);
    EXPECT_FALSE(sound->getBgMusicMute());
    EXPECT_TRUE(sound->getGameMusicMute());
    EXPECT_TRUE(sound->getSoundConfig());
    // The value behind this getter is stored under "notfirst_use", yet true is what an absent key
    // gives.
    EXPECT_TRUE(sound->getFirstUse());
}

struct VolumeCase {
    float given;
    float stored;
};

// GoogleTest finds this printer by argument-dependent lookup, so it must stay in the same
// namespace as VolumeCase.
void PrintTo(const VolumeCase& c, std::ostream* out)
{
    *out << "slider at " << c.given << " stores " << c.stored;
}

class VolumeSnapTest : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeSnapTest, MusicAndEffectVolumesSnapAtTheSliderEnds)
{
    SoundManager* sound = SoundManager::instance();
    sound->setVolumValue(GetParam().given);
    sound->setEffectValue(GetParam().given);
    // Written through to the file.
    engine::UserDefault::destroyInstance();
    // The fallback of -1 lies outside the slider range, so a missing key cannot pass for a stored
    // 0.
    EXPECT_FLOAT_EQ(settings()->getFloatForKey("sound_value", -1.0f), GetParam().stored);
    EXPECT_FLOAT_EQ(settings()->getFloatForKey("effect_value", -1.0f), GetParam().stored);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), GetParam().stored);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), GetParam().stored);
}

// Snapping is not a threshold: 0.9 becomes 1, but 0.95 is kept as it is.
INSTANTIATE_TEST_SUITE_P(Values, VolumeSnapTest,
                         ::testing::Values(VolumeCase{0.1f, 0.0f}, VolumeCase{0.9f, 1.0f}, VolumeCase{0.0f, 0.0f},
                                           VolumeCase{1.0f, 1.0f}, VolumeCase{0.3f, 0.3f}, VolumeCase{0.95f, 0.95f}),
                         [](const auto& info) {
                             // Test names cannot hold a decimal point, so 0.95 becomes 95.5 after
                             // scaling and adding the half, then truncates to "given_95_percent".
                             return "given_" + std::to_string(static_cast<int>(info.param.given * 100 + 0.5f)) +
                                    "_percent";
                         });

TEST(SoundManagerTest, VolumesOutsideTheRangeChangeNothing)
{
    SoundManager* sound = SoundManager::instance();
    // Two different values, neither equal to the 0.5 default, expose both a reset and a mix-up
    // between music and effects.
    sound->setVolumValue(0.4f);
    sound->setEffectValue(0.6f);
    for (float bad : {1.5f, -0.1f, 1.0001f}) {
        sound->setVolumValue(bad);
        sound->setEffectValue(bad);
    }
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.4f);
    EXPECT_FLOAT_EQ(sound->getEffectValue(), 0.6f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.6f);
}

TEST(SoundManagerTest, SwitchesUseTheSharedKeys)
{
    SoundManager* sound = SoundManager::instance();
    // Every switch is set to the opposite of its default, and each fallback below is the opposite
    // of the expected value, so an unwritten key fails.
    sound->setBgMusicMute(true);
    sound->setGameMusicMute(false);
    sound->setSoundConfig(false);
    sound->setFirstUse(false);
    engine::UserDefault::destroyInstance();
    EXPECT_TRUE(settings()->getBoolForKey("sound_bg_onoff", false));
    EXPECT_FALSE(settings()->getBoolForKey("sound_game_onoff", true));
    EXPECT_FALSE(settings()->getBoolForKey("sound_mute", true));
    EXPECT_FALSE(settings()->getBoolForKey("notfirst_use", true));
}

TEST(SoundManagerTest, EffectsStaySilentUntilUnmuted)
{
    SoundManager* sound = SoundManager::instance();
    sound->playEffect("audio_button_click.mp3");
    EXPECT_TRUE(audio()->effectsStarted().empty()) << "with \"sound_game_onoff\" absent effects are muted";

    sound->setGameMusicMute(false);
    sound->playEffect("audio_button_click.mp3");
    const auto started = audio()->effectsStarted();
    // Must be an ASSERT, since started[0] is read next. A count of one also shows the muted
    // request was dropped, not queued.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].path, "audio_button_click.mp3");
    EXPECT_FALSE(started[0].loop);
    EXPECT_FLOAT_EQ(started[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(started[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(started[0].gain, 1.0f);

    sound->stopAllEffect();
    EXPECT_TRUE(audio()->effectsPlaying().empty());
}

TEST(SoundManagerTest, LobbyMusicLoopsAndStops)
{
    SoundManager* sound = SoundManager::instance();
    // Starting another track first proves that playBgMusic switches to the lobby track instead of
    // resuming whatever is current.
    audio()->playBackgroundMusic("other.mp3");
    sound->playBgMusic();
    EXPECT_EQ(audio()->currentBackgroundMusic(), "hallbg.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    sound->stopBgMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST(SoundManagerTest, AudioInfoAppliesOrMutesWithoutStoring)
{
    SoundManager* sound = SoundManager::instance();
    // The slider snap applies here too, so 0.9 reaches the engine as 1.
    sound->setAudioInfo(0.9f, false);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_FALSE(settings()->isKeyExist("sound_value"));

    sound->playBgMusic();
    // With the mute flag set the 0.5 is ignored: music stops and effects drop to 0.
    sound->setAudioInfo(0.5f, true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);

    // An out-of-range volume is rejected even with the mute flag off, so effects stay at the 0
    // left by the previous call.
    sound->setAudioInfo(2.0f, false);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    EXPECT_FALSE(settings()->isKeyExist("effect_value"));
}
