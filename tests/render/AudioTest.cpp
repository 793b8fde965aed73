// The silent audio engine: the state a screen or a test can observe.
#include "engine/platform/Audio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AudioEngine;

TEST(Audio, MusicPlayPauseResumeAndStop)
{
    AudioEngine* audio = AudioEngine::getInstance();
    // These first checks need an engine on which no music is playing yet; the instance is shared
    // by the tests of a process.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentBackgroundMusic(), "");

    audio->playBackgroundMusic("music/hall.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    EXPECT_EQ(audio->currentBackgroundMusic(), "music/hall.mp3");

    audio->pauseBackgroundMusic();
    // Paused and playing exclude each other: a paused track no longer counts as playing, though it
    // can be resumed.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // A new track replaces the old one.
    audio->playBackgroundMusic("music/table.mp3", false);
    EXPECT_EQ(audio->currentBackgroundMusic(), "music/table.mp3");
    EXPECT_FALSE(audio->isBackgroundMusicLooping());

    // Stopping without releasing keeps the track loaded; releasing forgets it.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
    // The current track is empty once stopped, even while the track stays loaded, so the two
    // getters must not be used for each other.
    EXPECT_EQ(audio->currentBackgroundMusic(), "");
    EXPECT_EQ(audio->loadedBackgroundMusic(), "music/table.mp3");
    // Called without an argument, the stop also releases the track.
    audio->stopBackgroundMusic();
    EXPECT_EQ(audio->loadedBackgroundMusic(), "");

    // Resuming or pausing with nothing playing starts nothing.
    audio->resumeBackgroundMusic();
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicPaused());
}

TEST(Audio, EffectsAreRecordedWithTheirParametersAndStates)
{
    AudioEngine* audio = AudioEngine::getInstance();
    const unsigned a = audio->playEffect("sound/click.mp3");
    const unsigned b = audio->playEffect("sound/deal.mp3", true, 1.5f, -0.5f, 0.25f);
    const unsigned c = audio->playEffect("sound/win.mp3");
    // Zero is no valid id: effect() returns a record with id 0 when it does not know the one asked
    // for, as the last check shows.
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);

    const auto started = audio->effectsStarted();
    // Needs a history that was empty before this test. Records stand in starting order, so index 1
    // is the deal sound.
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[1].path, "sound/deal.mp3");
    EXPECT_TRUE(started[1].loop);
    EXPECT_FLOAT_EQ(started[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(started[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(started[1].gain, 0.25f);

    // Stopped before the pause, so that pauseAllEffects() has to leave a finished effect as it is.
    audio->stopEffect(a);
    audio->pauseAllEffects();
    EXPECT_EQ(audio->effect(a).state, AudioEngine::EffectState::Stopped);
    EXPECT_EQ(audio->effect(b).state, AudioEngine::EffectState::Paused);
    EXPECT_TRUE(audio->effectsPlaying().empty());

    // Resuming all brings back only the paused ones, never a stopped effect.
    audio->resumeAllEffects();
    EXPECT_EQ(audio->effect(a).state, AudioEngine::EffectState::Stopped);
    // The two are b and c, which were both paused.
    EXPECT_EQ(audio->effectsPlaying().size(), 2u);

    audio->stopAllEffects();
    EXPECT_TRUE(audio->effectsPlaying().empty());
    // Stopping does not remove an effect from the history.
    EXPECT_EQ(audio->effectsStarted().size(), 3u);
    EXPECT_EQ(audio->effect(12345).id, 0u);
}

TEST(Audio, PreloadIsRecordedOnce)
{
    AudioEngine* audio = AudioEngine::getInstance();
    audio->preloadEffect("sound/a.mp3");
    audio->preloadEffect("sound/b.mp3");
    audio->preloadEffect("sound/a.mp3");
    // The order is that of the first preload, and the repeated "sound/a.mp3" neither adds an entry
    // nor moves the old one.
    EXPECT_EQ(audio->preloadedEffects(), (std::vector<std::string>{"sound/a.mp3", "sound/b.mp3"}));
    audio->unloadEffect("sound/a.mp3");
    EXPECT_EQ(audio->preloadedEffects(), (std::vector<std::string>{"sound/b.mp3"}));
}

TEST(Audio, VolumesAreClampedToTheUnitRange)
{
    struct Case {
        float set;
        float expected;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a clamp built
    // on comparisons alone could let it through. It must give 0.
    const Case cases[] = {
        {0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.7f, 1.0f}, {-0.2f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    AudioEngine* audio = AudioEngine::getInstance();
    for (const Case& c : cases) {
        audio->setBackgroundMusicVolume(c.set);
        audio->setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.expected) << c.set;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.expected) << c.set;
    }
}

TEST(Audio, HistoryOfALongSessionStaysBounded)
{
    AudioEngine* audio = AudioEngine::getInstance();
    // Started first, so this is the oldest record and would be the first to go if records were
    // dropped by age alone.
    const unsigned looping = audio->playEffect("sound/bg-loop.mp3", true);
    for (int i = 0; i < 5000; ++i) {
        const unsigned id = audio->playEffect("sound/tick.mp3");
        // Each tick is stopped at once, which leaves the looping effect as the only one this test
        // keeps playing.
        audio->stopEffect(id);
    }
    // The test starts 1 + 5000 = 5001 effects, more than the 4096 allowed, so older stopped
    // records have to be dropped.
    EXPECT_LE(audio->effectsStarted().size(), 4096u);
    // The effect still playing is never the one forgotten.
    EXPECT_EQ(audio->effect(looping).state, AudioEngine::EffectState::Playing);
}
