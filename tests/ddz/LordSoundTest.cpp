// The Dou Dizhu table's sounds: which voice a play, a bid, a pass or a warning calls up for a
// woman and for a man, which switches silence what, how the sliders snap, and the music the
// controller starts and stops around a hand.

#include "LordFixture.h"

#include "ddz/CardPattern.h"
#include "ddz/FigureManager.h"
#include "ddz/SoundManager.h"

#include "engine/platform/Audio.h"

using testsupport::LordScript;

namespace {

// The engine keeps one audio object for the whole program, so what the sound manager asks it to
// play can be read back here.
engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

// The path of the effect the call started, "" when it started none.
std::string started(const std::function<void()>& call)
{
    // The list of started effects only has to grow for this to work: it is measured before and
    // after the call, so effects left from earlier calls do not disturb the result.
    const std::size_t before = audio()->effectsStarted().size();
    call();
    const auto after = audio()->effectsStarted();
    if (after.size() == before) {
        return "";
    }
    // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_EQ(after.size(), before + 1) << "one call, one sound";
    return after.back().path;
}

// The sound manager is a singleton whose chat and game switches start out muted, so each test
// opens those two first. The background music switch is left as it is; the switch test below
// counts on finding it still muted.
class LordSoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sound = ddz::SoundManager::instance();
        sound->setChatMute(false);
        sound->setGameMusicMute(false);
    }
    ddz::SoundManager* sound = nullptr;
};

// One play and the voice it should call. Gender 0 selects the women's files and 1 the men's. The
// value is a rank in which 14 is the ace, 15 the two, 16 the small joker and 17 the big one.
struct CardVoiceCase {
    int gender;
    int type;
    int value;
    const char* path; // "" none
};

// Singles and pairs choose a file by rank, so a rank without a recording is silent: a single of 2
// or 18, or a pair of 16. The other types have one file per gender, whatever the value: a bomb of
// 5 calls the plain bomb voice.
TEST_F(LordSoundTest, EachPlayCallsItsVoiceInThePlayersSet)
{
    const CardVoiceCase cases[] = {
        {0, ddz::kTypeSingle, 15, "ddz/audio/women/Audio_Card_Single_2_W.mp3"},
        {1, ddz::kTypeSingle, 17, "ddz/audio/man/Audio_Card_Single_B_M.mp3"},
        {1, ddz::kTypeSingle, 16, "ddz/audio/man/Audio_Card_Single_S_M.mp3"},
        {0, ddz::kTypeSingle, 3, "ddz/audio/women/Audio_Card_Single_3_W.mp3"},
        {1, ddz::kTypeSingle, 18, ""},
        {1, ddz::kTypeSingle, 2, ""},
        {0, ddz::kTypePair, 10, "ddz/audio/women/Audio_Card_Double_10_W.mp3"},
        {1, ddz::kTypePair, 14, "ddz/audio/man/Audio_Card_Double_A_M.mp3"},
        {1, ddz::kTypePair, 16, ""},
        {0, ddz::kTypeTriple, 5, "ddz/audio/women/Audio_Card_Three_W_NEW.mp3"},
        {1, ddz::kTypeBomb, 5, "ddz/audio/man/Audio_Card_Bomb_M_NEW.mp3"},
        {0, ddz::kTypeRocket, 17, "ddz/audio/women/Audio_Card_Rocket_W_NEW.mp3"},
        {1, ddz::kTypeThreeWithOne, 5, "ddz/audio/man/Audio_Card_Three_Take_One_M_NEW.mp3"},
        {0, ddz::kTypeThreeWithTwo, 5, "ddz/audio/women/Audio_Card_Three_Take_Double_W_NEW.mp3"},
        {1, ddz::kTypeFourWithTwo, 5, "ddz/audio/man/Audio_Card_Four_Take_2_M_NEW.mp3"},
        {0, ddz::kTypeFourWithTwoTwo, 5, "ddz/audio/women/Audio_Card_Four_Take_2_W_NEW.mp3"},
        {1, ddz::kTypeStraight, 7, "ddz/audio/man/Audio_Card_Straight_M_NEW.mp3"},
        {0, ddz::kTypePairChain, 7, "ddz/audio/women/Audio_Card_DoubleLine_W_NEW.mp3"},
        {1, ddz::kTypePlane, 7, "ddz/audio/man/Audio_Card_Three_Take_M_NEW.mp3"},
        {0, ddz::kTypePlaneWithSingles, 7, "ddz/audio/women/Audio_Card_Plane_W_NEW.mp3"},
        {1, ddz::kTypePlaneWithPairs, 7, "ddz/audio/man/Audio_Card_Plane_M_NEW.mp3"},
    };
    // A volume other than the default 1.0, so that a call which put back a fixed value instead of
    // the earlier one would show up after the loop.
    audio()->setEffectsVolume(0.4f);
    for (const CardVoiceCase& c : cases) {
        EXPECT_EQ(started([&] { sound->playCardSound(c.gender, c.type, c.value); }), c.path)
            << c.gender << " " << c.type << " " << c.value;
    }
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.4f) << "the louder rank call puts the volume back";

    // A play with no pattern takes one of the two "big card" calls.
    for (int i = 0; i < 8; ++i) {
        // Either file is accepted on every round. The loop repeats the call to give both a chance
        // to come up, but does not demand that both do.
        const std::string path = started([&] { sound->playCardSound(1, ddz::kTypeNone, 0); });
        EXPECT_TRUE(path == "ddz/audio/man/Audio_TakeOutBigCard_1_M_NEW.mp3" ||
                    path == "ddz/audio/man/Audio_TakeOutBigCard_2_M_NEW.mp3")
            << path;
    }
}

TEST_F(LordSoundTest, BidsPassesWarningsDoublesAndPhrases)
{
    // Bids of 255 and 0 share the "BJDZ" recording, while a score bid such as 3 has its number in
    // the file name.
    EXPECT_EQ(started([&] { sound->playCallScoreSound(0, 255); }), "ddz/audio/women/CallLandlord_BJDZ_W_NEW.mp3");
    EXPECT_EQ(started([&] { sound->playCallScoreSound(1, 0); }), "ddz/audio/man/CallLandlord_BJDZ_M_NEW.mp3");
    EXPECT_EQ(started([&] { sound->playCallScoreSound(1, 3); }), "ddz/audio/man/CallScore_3_M_NEW.mp3");
    EXPECT_EQ(started([&] { sound->playCallScoreSound(0, 1); }), "ddz/audio/women/CallScore_1_W_NEW.mp3");
    EXPECT_EQ(started([&] { sound->playPassSound(0); }), "ddz/audio/women/Audio_Pass_W_NEW.mp3");
    EXPECT_EQ(started([&] { sound->playHandCountSound(1, 1); }), "ddz/audio/man/Audio_BaoJing_1_M_NEW.mp3");
    EXPECT_EQ(started([&] { sound->playHandCountSound(0, 2); }), "ddz/audio/women/Audio_BaoJing_2_W_NEW.mp3");
    // The warning is spoken for one or two cards left; three cards give no sound.
    EXPECT_EQ(started([&] { sound->playHandCountSound(1, 3); }), "");
    // The men's spring file has no "_M_NEW" ending although the women's has one, so the names
    // cannot all be built from a single pattern.
    EXPECT_EQ(started([&] { sound->playSpringSound(1); }), "ddz/audio/man/Audio_Spring_1.mp3");
    EXPECT_EQ(started([&] { sound->playaddSound(1); }), "ddz/audio/man/add.mp3");
    EXPECT_EQ(started([&] { sound->playnoaddSound(0); }), "ddz/audio/women/no_add.mp3");
    // The phrase index alone picks the set, as the gender stays 0 in all four calls. Indexes 0 to
    // 5 give m1 to m6 and 6 to 11 give w1 to w6, so the step from 5 to 6 goes from m6 to w1.
    EXPECT_EQ(started([&] { sound->playChatSound(0, 0); }), "ddz/audio/speak/m1.mp3");
    EXPECT_EQ(started([&] { sound->playChatSound(0, 5); }), "ddz/audio/speak/m6.mp3");
    EXPECT_EQ(started([&] { sound->playChatSound(0, 6); }), "ddz/audio/speak/w1.mp3");
    EXPECT_EQ(started([&] { sound->playChatSound(0, 11); }), "ddz/audio/speak/w6.mp3");
    EXPECT_EQ(started([&] { sound->playGameSound(6); }), "ddz/audio/BOMB_NEW.mp3");
    EXPECT_EQ(started([&] { sound->playGameSound(10); }), "");
}

TEST_F(LordSoundTest, TheSwitchesSilenceWhatTheyNameAndTheSpringAndBidsStillSound)
{
    // The chat switch covers every spoken line tried here except the spring and the bid, which
    // sound in spite of it.
    sound->setChatMute(true);
    EXPECT_EQ(started([&] { sound->playPassSound(1); }), "");
    EXPECT_EQ(started([&] { sound->playCardSound(1, ddz::kTypeBomb, 5); }), "");
    EXPECT_EQ(started([&] { sound->playHandCountSound(1, 1); }), "");
    EXPECT_EQ(started([&] { sound->playChatSound(1, 2); }), "");
    EXPECT_NE(started([&] { sound->playSpringSound(0); }), "");
    EXPECT_NE(started([&] { sound->playCallScoreSound(0, 2); }), "");

    sound->setGameMusicMute(true);
    EXPECT_EQ(started([&] { sound->playGameSound(0); }), "");
    // playEffect is called while both the chat and the game switch are muted, and still starts its
    // file.
    EXPECT_NE(started([&] { sound->playEffect("ddz/audio/button/audio_button_click.mp3"); }), "") << "no switch";

    // Music is off until the player turns it on.
    sound->playBgMusic(1);
    EXPECT_EQ(audio()->currentBackgroundMusic(), "");
    sound->setBgMusicMute(false);
    sound->playBgMusic(1);
    EXPECT_EQ(audio()->currentBackgroundMusic(), ddz::SoundManager::kTableMusic);
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
    // Asking for the second track while the first is playing replaces it; no stop is needed in
    // between.
    sound->playBgMusic(2);
    EXPECT_EQ(audio()->currentBackgroundMusic(), ddz::SoundManager::kSecondMusic);
}

// Uses no fixture, since the fixture's SetUp would unmute two of the switches whose muted defaults
// are checked here.
TEST(LordSoundSettings, DefaultsAndSliders)
{
    ddz::SoundManager* sound = ddz::SoundManager::instance();
    EXPECT_TRUE(sound->getSoundConfig());
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 1.0f);
    EXPECT_FLOAT_EQ(sound->getEffectValue(), 1.0f);
    EXPECT_TRUE(sound->getBgMusicMute());
    EXPECT_TRUE(sound->getGameMusicMute());
    EXPECT_TRUE(sound->getChatMute());
    EXPECT_TRUE(sound->getFirstUse());

    // Values near the ends snap to them: 0.05 becomes 0 and 0.95 becomes 1.
    sound->setVolumValue(0.05f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.0f);
    sound->setVolumValue(0.95f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 1.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
    // Starting from 0.5 tells an ignored 1.5 apart from one clamped to 1.0.
    sound->setVolumValue(0.5f);
    sound->setVolumValue(1.5f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.5f) << "outside the slider: ignored";
    sound->setEffectValue(0.1f);
    EXPECT_FLOAT_EQ(sound->getEffectValue(), 0.0f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    sound->setEffectValue(-0.2f);
    EXPECT_FLOAT_EQ(sound->getEffectValue(), 0.0f);

    // This entry point sets both channels from one number and snaps differently from the sliders:
    // 0.05 reaches music and effects unchanged, while 0.1 and 0.9 send the effects to 0 and 1.
    sound->setAudioInfo(0.05f, false);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.05f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.05f);
    sound->setAudioInfo(0.1f, false);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    sound->setAudioInfo(0.9f, false);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(audio()->currentBackgroundMusic(), "") << "no room is being entered";

    // The table music starts from setAudioInfo once the music is unmuted and the controller is
    // entering a room.
    sound->setBgMusicMute(false);
    MainController::getInstance()->m_bEnteringRoom = true;
    sound->setAudioInfo(0.5f, false);
    EXPECT_EQ(audio()->currentBackgroundMusic(), ddz::SoundManager::kTableMusic);
    // With true as the second argument the music stops and the effects go to volume 0, even though
    // 0.5 is passed.
    sound->setAudioInfo(0.5f, true);
    EXPECT_EQ(audio()->currentBackgroundMusic(), "");
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
}

// An existing picture is returned by its number. A missing one falls back to 0.png for gender 1
// and 50.png for gender 0.
TEST(LordFigures, AMissingHeadFallsBackToTheSignedInPlayersGender)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string root = files->getWritablePath();
    // The figure paths are relative, so the writable folder has to be on the search path for the
    // file written below to be found.
    files->addSearchPath(root);
    files->createDirectory(root + "ddz/genggaitouxiang/head");
    ASSERT_TRUE(files->writeStringToFile("png", root + "ddz/genggaitouxiang/head/12.png"));
    EXPECT_EQ(ddz::FigureManager::getFigureImg(12), "ddz/genggaitouxiang/head/12.png");
    UserInfo::instance()->m_cbGender = 1;
    EXPECT_EQ(ddz::FigureManager::getFigureImg(99), "ddz/genggaitouxiang/head/0.png");
    UserInfo::instance()->m_cbGender = 0;
    EXPECT_EQ(ddz::FigureManager::getFigureImg(99), "ddz/genggaitouxiang/head/50.png");
}

using LordHandSoundTest = ddztest::LordFixture;

TEST_F(LordHandSoundTest, TheHandStartsTheMusicAndItsSpringEndsItWithTheWinnersVoice)
{
    // Has to come before the hand starts, because the music is muted by default and the game start
    // would then leave it silent.
    ddz::SoundManager::instance()->setBgMusicMute(false);
    seatedAtTable(0);
    deliver(LordScript::gameStart(0, LordScript::springDeal(0).hands[0]));
    EXPECT_EQ(audio()->currentBackgroundMusic(), ddz::SoundManager::kTableMusic);
    LordScript::End end;
    end.spring = 1;
    end.scores = {0, 10, -10}; // chair 1, the player on the left, a woman
    // Counted just before the end message, so that effects from seating and dealing are left out
    // and the spring must add exactly one.
    const std::size_t before = audio()->effectsStarted().size();
    deliver(LordScript::gameEnd(end));
    EXPECT_EQ(audio()->currentBackgroundMusic(), "");
    const auto effects = audio()->effectsStarted();
    ASSERT_EQ(effects.size(), before + 1);
    EXPECT_EQ(effects.back().path, "ddz/audio/women/Audio_Spring_1_W_NEW.mp3");
}

} // namespace
