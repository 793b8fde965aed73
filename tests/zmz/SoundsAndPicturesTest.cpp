// The Pao De Kuai audio settings and voices, and the card and head picture names.
#include "zmz/CardLoader.h"
#include "zmz/SoundManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>

using zmz::CardLoader;
using zmz::FigureManager;
using zmz::SoundManager;

namespace {

// Path of the effect started last, or an empty string when none has started, because back() must
// not be called on an empty list.
std::string lastEffect()
{
    const auto started = engine::AudioEngine::getInstance()->effectsStarted();
    return started.empty() ? std::string() : started.back().path;
}

// Lets a test show that a call started nothing. The last path alone can't, as it stays the same
// after a silent call.
std::size_t effectCount()
{
    return engine::AudioEngine::getInstance()->effectsStarted().size();
}

// The mute getters return true for muted, so the three play calls must leave no trace. The count
// is compared with 0 itself, which needs a run where no effect has started yet.
TEST(Sounds, FreshInstallHasEverythingMutedAndFullVolumes)
{
    SoundManager* sound = SoundManager::instance();
    EXPECT_TRUE(sound->getSoundConfig());
    EXPECT_TRUE(sound->getBgMusicMute());
    EXPECT_TRUE(sound->getGameMusicMute());
    EXPECT_TRUE(sound->getChatMute());
    EXPECT_TRUE(sound->getFirstUse());
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 1.0f);
    EXPECT_FLOAT_EQ(sound->getEffectValue(), 1.0f);
    sound->playGameSound(0);
    sound->playCardSound(1, 1, 14);
    sound->playBgMusic(1);
    EXPECT_EQ(effectCount(), 0u);
    EXPECT_EQ(engine::AudioEngine::getInstance()->currentBackgroundMusic(), "");
}

TEST(Sounds, SliderEndsSnapAndOutOfRangeIsIgnored)
{
    SoundManager* sound = SoundManager::instance();
    sound->setVolumValue(0.05f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.0f);
    sound->setVolumValue(0.95f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 1.0f);
    // 0.5 is stored first so that ignoring 1.5 can be told from clamping it, which would read back
    // as 1.0.
    sound->setVolumValue(0.5f);
    sound->setVolumValue(1.5f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.5f);
    sound->setEffectValue(-0.2f);
    // 0.1 still snaps to 0, and the engine's effects volume must receive the snapped value, not
    // the raw one.
    sound->setEffectValue(0.1f);
    EXPECT_FLOAT_EQ(sound->getEffectValue(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
}

TEST(Sounds, PlaysAreCalledOutByTypeAndRank)
{
    SoundManager* sound = SoundManager::instance();
    // Both mutes are on in a fresh install, so they are lifted before any call is expected to
    // sound.
    sound->setChatMute(false);
    sound->setGameMusicMute(false);
    // The first argument picks the voice, 0 for women and 1 for man. Rank 14 is named A in the
    // file, while 10 keeps its number.
    sound->playCardSound(0, 1, 14);
    EXPECT_EQ(lastEffect(), "zmz/audio/women/Audio_Card_Single_A_W.mp3");
    sound->playCardSound(1, 2, 10);
    EXPECT_EQ(lastEffect(), "zmz/audio/man/Audio_Card_Double_10_M.mp3");
    const std::size_t before = effectCount();
    sound->playCardSound(1, 1, 16);
    EXPECT_EQ(effectCount(), before) << "a single joker has no call";
    struct Case {
        int type;
        const char* file;
    };
    // Rank 9 is passed each time but appears in none of these names: these types are called by
    // type alone. The numbers match Kind in RulesOracle.h, so 4, three aces, uses the bomb call.
    const Case cases[] = {
        {3, "zmz/audio/man/Audio_Card_Three_M_NEW.mp3"},     {4, "zmz/audio/man/Audio_Card_Bomb_M_NEW.mp3"},
        {6, "zmz/audio/man/Audio_Card_Rocket_M_NEW.mp3"},    {9, "zmz/audio/man/Audio_Card_DoubleLine_M.mp3"},
        {11, "zmz/audio/man/Audio_Card_Four_Take_2_M_NEW.mp3"}, {12, "zmz/audio/man/Audio_Card_Straight_M_NEW.mp3"},
        {14, "zmz/audio/man/Audio_Card_Three_Take_M_NEW.mp3"}, {16, "zmz/audio/man/Audio_Card_Plane_M_NEW.mp3"},
    };
    for (const Case& c : cases) {
        sound->playCardSound(1, c.type, 9);
        EXPECT_EQ(lastEffect(), c.file) << c.type;
    }
    // Either of two files is accepted for type 255, so the test does not depend on which one is
    // picked.
    sound->playCardSound(0, 255, 0);
    EXPECT_TRUE(lastEffect() == "zmz/audio/women/Audio_TakeOutBigCard_1_W_NEW.mp3" ||
                lastEffect() == "zmz/audio/women/Audio_TakeOutBigCard_2_W_NEW.mp3");
    sound->playHandCountSound(0, 1);
    EXPECT_EQ(lastEffect(), "zmz/audio/women/Audio_BaoJing_1_W_NEW.mp3");
    sound->playPassSound(1);
    EXPECT_EQ(lastEffect(), "zmz/audio/man/Audio_Pass_M_NEW.mp3");
    sound->playChatSound(1, 5);
    EXPECT_EQ(lastEffect(), "zmz/audio/speak/m6.mp3");
    // The phrase index decides between m and w here, not the first argument, which is 1 in both
    // calls. Index 5 gives m6, and from 6 the numbering restarts at w1.
    sound->playChatSound(1, 6);
    EXPECT_EQ(lastEffect(), "zmz/audio/speak/w1.mp3");
    sound->playGameSound(9);
    EXPECT_EQ(lastEffect(), "zmz/audio/button/audio_button_click.mp3");
}

TEST(Pictures, CardFacesBacksAndScales)
{
    EXPECT_EQ(CardLoader::faceFile(2, 1), "zmz/lord/card/heart_1.png");
    EXPECT_EQ(CardLoader::faceFile(3, 13), "zmz/lord/card/spade_13.png");
    EXPECT_EQ(CardLoader::faceFile(4, 14), "zmz/lord/card/small_joker.png");
    EXPECT_EQ(CardLoader::faceFile(4, 15), "zmz/lord/card/big_joker.png");
    EXPECT_EQ(CardLoader::faceFile(0, 0), "zmz/lord/card/card_back.png");
    // An unknown suit gives an empty name, not the card back.
    EXPECT_EQ(CardLoader::faceFile(5, 1), "");
    EXPECT_EQ(CardLoader::getCard(7, 0x21), nullptr);
    // The high half of the byte is the suit, so 0x51 asks for suit 5 and yields no sprite, while
    // 0x21 below is the ace of hearts.
    EXPECT_EQ(CardLoader::getCard(1, 0x51), nullptr);
    engine::Sprite* played = CardLoader::getCard(CardLoader::kTakeoutCard, 0x21);
    ASSERT_NE(played, nullptr);
    EXPECT_FLOAT_EQ(played->getScaleX(), 0.5f);
    engine::Sprite* counter = CardLoader::getCard(CardLoader::kCardCountCard, 0x21);
    ASSERT_NE(counter, nullptr);
    EXPECT_FLOAT_EQ(counter->getScaleX(), 0.16f);
}

// The substitute depends on the number asked for: 77 ends at picture 50, but 7 at picture 0.
TEST(Pictures, HeadPicturesFallBackByNumber)
{
    EXPECT_EQ(FigureManager::getFigureImg(77), "zmz/genggaitouxiang/head/50.png");
    EXPECT_EQ(FigureManager::getFigureImg(7), "zmz/genggaitouxiang/head/0.png");
}

} // namespace
