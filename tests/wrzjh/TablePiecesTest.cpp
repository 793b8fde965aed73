// The small pieces of the Zha Jin Hua table: sounds and voice lines, card pictures, the turn
// clock in virtual time, the amount plate, short amount texts and the chips of a bet.
#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/GameUtil.h"
#include "wrzjh/SoundManager.h"
#include "wrzjh/ui/CardLoader.h"
#include "wrzjh/ui/Clock.h"
#include "wrzjh/ui/UserBet.h"

#include "core/UserInfo.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using wrzjh::CardLoader;
using wrzjh::GameUtil;
using wrzjh::SoundManager;

namespace {

engine::AudioEngine* audio()
{
    return engine::AudioEngine::getInstance();
}

// Returns an empty string when nothing has been started yet, so a comparison with a file name
// fails cleanly instead of reading the back of an empty list.
std::string lastEffect()
{
    const auto started = audio()->effectsStarted();
    return started.empty() ? std::string() : started.back().path;
}

TEST(WrzjhSounds, GameSoundsByType)
{
    SoundManager* sound = SoundManager::instance();
    // The position in this list is the sound type: type 3, for example, must play
    // audio_giveUp.mp3.
    const char* const files[10] = {
        "wrzjh/audio/audio_add.mp3",       "wrzjh/audio/audio_allIn.mp3",     "wrzjh/audio/audio_follow.mp3",
        "wrzjh/audio/audio_giveUp.mp3",    "wrzjh/audio/audio_sendCard2.wav", "wrzjh/audio/audio_turn.mp3",
        "wrzjh/audio/audio_warn.mp3",      "wrzjh/audio/audio_start_bet.mp3", "wrzjh/audio/audio_win_score.mp3",
        "wrzjh/audio/audio_compare_card.mp3",
    };
    for (int type = 0; type < 10; ++type) {
        sound->playGameSound(type);
        EXPECT_EQ(lastEffect(), files[type]) << type;
        const auto effect = audio()->effectsStarted().back();
        EXPECT_FALSE(effect.loop);
        EXPECT_EQ(effect.gain, 1.0f);
    }
    // The number of started effects is compared, not the last path, because an effect repeated by
    // mistake could leave the path unchanged. 10 and -1 lie just outside the valid types 0 to 9.
    const std::size_t before = audio()->effectsStarted().size();
    sound->playGameSound(10);
    sound->playGameSound(-1);
    EXPECT_EQ(audio()->effectsStarted().size(), before);
}

TEST(WrzjhSounds, VoiceLinesFollowTheFaceAndLinesFromFiveAreFemale)
{
    wrzjh::GameData* data = wrzjh::GameData::instance();
    UserInfo::instance()->m_wTableID = 3;
    auto man = std::make_shared<wrzjh::GamePlayerInfo>();
    man->m_userHead.dwUserID = 1;
    man->m_userHead.wTableID = 3;
    man->m_userHead.wChairID = 0;
    // Face 12 counts as a man and face 50, given to the second player below, as a woman; 50 is the
    // first female face, so the border itself is tested.
    man->m_wFaceID = 12;
    data->setPlayerInfo(1, man);
    // A copy of the first record with its own storage: the table stays 3, and changing the ID,
    // chair and face leaves the man as he was.
    auto woman = std::make_shared<wrzjh::GamePlayerInfo>(*man);
    woman->m_userHead.dwUserID = 2;
    woman->m_userHead.wChairID = 1;
    woman->m_wFaceID = 50;
    data->setPlayerInfo(2, woman);

    wrzjh::GameMessageController* zjh = wrzjh::GameMessageController::instance();
    zjh->playUserSound(0, 0);
    EXPECT_EQ(lastEffect(), "wrzjh/audio/audio_giveUp_boy.mp3");
    zjh->playUserSound(1, 0);
    EXPECT_EQ(lastEffect(), "wrzjh/audio/audio_giveUp_girl.mp3");
    zjh->playUserSound(0, 2);
    EXPECT_EQ(lastEffect(), "wrzjh/audio/audio_compare_card_boy.mp3");
    zjh->playUserSound(0, 6);
    EXPECT_EQ(lastEffect(), "wrzjh/audio/audio_allIn_girl.mp3");
    const char* const femaleOnly[] = {"xiazhu", "allIn", "baozi", "shunjin", "jinhua"};
    for (int line = 5; line <= 9; ++line) {
        zjh->playUserSound(0, static_cast<unsigned char>(line));
        EXPECT_EQ(lastEffect(), std::string("wrzjh/audio/audio_") + femaleOnly[line - 5] + "_girl.mp3");
    }
    // A line past 9 and chairs with no player must stay silent, which shows as an unchanged count.
    const std::size_t before = audio()->effectsStarted().size();
    zjh->playUserSound(0, 10);
    zjh->playUserSound(2, 1); // nobody at chair 2
    zjh->playUserSound(7, 1);
    EXPECT_EQ(audio()->effectsStarted().size(), before);
}

TEST(WrzjhSounds, SettingsAndMusic)
{
    SoundManager* sound = SoundManager::instance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // The defaults are read before anything is written, so this part relies on a store without
    // sound settings: the flag is false and both volumes are full.
    EXPECT_FALSE(sound->getSoundConfig());
    EXPECT_EQ(sound->getVolumValue(), 1.0f);
    EXPECT_EQ(sound->getEffectValue(), 1.0f);
    // Values near an end snap to it: 0.1 is stored as 0 here, and 0.9 as 1 below, while 0.4 passes
    // through. The value 1.5 is ignored, not cut to 1, as the stored 0 stays. The fallback -1
    // would reveal a missing key.
    sound->setVolumValue(0.1f);
    EXPECT_EQ(store->getFloatForKey("sound_value", -1), 0.0f);
    sound->setVolumValue(1.5f);
    EXPECT_EQ(store->getFloatForKey("sound_value", -1), 0.0f);
    sound->setEffectValue(0.9f);
    EXPECT_EQ(store->getFloatForKey("effect_value", -1), 1.0f);
    EXPECT_EQ(audio()->getEffectsVolume(), 1.0f);
    sound->setEffectValue(0.4f);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.4f);

    // First use writes the settings; the music plays quietly, looping.
    EXPECT_TRUE(sound->getFirstUse());
    sound->startTableAudio();
    // Read with true as the fallback while false is expected, so the check passes only if
    // startTableAudio really stored the key.
    EXPECT_FALSE(store->getBoolForKey("notfirst_use_wrzjh", true));
    EXPECT_TRUE(store->isKeyExist("sound_mute_wrzjh"));
    EXPECT_FALSE(store->getBoolForKey("sound_mute_wrzjh", true));
    EXPECT_EQ(audio()->currentBackgroundMusic(), "wrzjh/audio/audio_bg_music.mp3");
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 0.15f);
    // Stopping ends playback but keeps the track loaded, which is why the loaded file is still
    // named afterwards.
    sound->stopBgMusic();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(audio()->loadedBackgroundMusic(), "wrzjh/audio/audio_bg_music.mp3");

    // An effect has to be playing for setAudioInfo to show a difference: false lets it go on, true
    // silences it.
    sound->playEffect("wrzjh/audio/audio_turn.mp3");
    sound->setAudioInfo(false);
    EXPECT_FALSE(audio()->effectsPlaying().empty());
    sound->setAudioInfo(true);
    EXPECT_TRUE(audio()->effectsPlaying().empty());
}

struct CardCase {
    int type;
    // The high half of the byte picks the suit and the low half the value: 0x3D is suit 3, value
    // 13, so spade_13, and 0x27 is heart_7.
    unsigned char card;
    const char* file; // null: no picture
};

TEST(WrzjhCards, PicturesByByte)
{
    // The rows without a picture mark the edges: 0x0E is a value past 13, 0x41 is in the joker
    // group but is neither 0x4E nor 0x4F, and type 4 has no pictures. Type 3 shows the back even
    // for a real card such as 0x3D.
    const CardCase cases[] = {
        {2, 0x3D, "wrzjh/card/spade_13.png"},   {2, 0x01, "wrzjh/card/diamond_1.png"}, {2, 0x00, "wrzjh/card/card_back.png"},
        {1, 0x1B, "wrzjh/card/club_11.png"},    {1, 0x27, "wrzjh/card/heart_7.png"},   {2, 0x4E, "wrzjh/card/small_joker.png"},
        {2, 0x4F, "wrzjh/card/big_joker.png"},  {2, 0x50, "wrzjh/card/replacecard.png"}, {2, 0x41, nullptr},
        {2, 0x0E, nullptr},                     {2, 0x60, nullptr},                     {4, 0x01, nullptr},
        {3, 0x3D, "wrzjh/card/card_back.png"},
    };
    for (const CardCase& c : cases) {
        engine::ui::ImageView* view = CardLoader::getCard(c.type, c.card);
        if (c.file == nullptr) {
            EXPECT_EQ(view, nullptr) << c.type << " " << int(c.card);
        } else {
            ASSERT_NE(view, nullptr) << c.type << " " << int(c.card);
            EXPECT_EQ(view->getTextureFile(), c.file);
        }
    }
    EXPECT_FLOAT_EQ(CardLoader::getCard(3, 0)->getScale(), 0.7f);
    // With the flag set, the file comes from the flower series: value 9 gives flower_9, while
    // colour 4 gives flower_joker instead of a numbered card.
    EXPECT_EQ(CardLoader::handCardFile(2, 9, true), "wrzjh/card/flower_9.png");
    EXPECT_EQ(CardLoader::handCardFile(4, 3, true), "wrzjh/card/flower_joker.png");
    // Capturing starts before the failing calls, since their log lines are part of what is tested.
    testsupport::LogCapture logs;
    EXPECT_EQ(CardLoader::getHandCard(6, 1, false), nullptr);
    EXPECT_TRUE(logs.contains("getHandCard, color=6, value=1"));
    // The comma operator runs getCard first and drops its result, then searches the log. The extra
    // parentheses keep the macro from taking the comma as a separator between two arguments.
    EXPECT_TRUE((CardLoader::getCard(9, 1), logs.contains("getCard is NULL")));
}

TEST(WrzjhAmounts, ShortTexts)
{
    // Digits are cut, not rounded: 13579 is 1.3579万 and shows as 1.357万. Trailing zeros go, so
    // 105000 gives 10.5万, and the sign is dropped. INT64_MIN is included because its magnitude
    // does not fit a long long, so a plain negation would overflow.
    const std::pair<long long, const char*> cases[] = {
        {9999, "9999"},       {10000, "1万"},         {13579, "1.357万"}, {105000, "10.5万"},  {12000000, "1200万"},
        {987654321, "9.876亿"}, {-2500, "2500"},       {0, "0"},           {-13579, "1.357万"}, {100000000, "1亿"},
        {1234567890123LL, "1.234万亿"}, {INT64_MIN, "9223372万亿"},
    };
    for (const auto& [amount, text] : cases) {
        EXPECT_EQ(GameUtil::numToShortString(amount), text) << amount;
    }
}

TEST(WrzjhAmounts, ChipsOfABetLargestFirstAndCapped)
{
    // The results are chip indices, not values, from the largest chip down, and an index may
    // repeat: 1020 needs chip 4 once and chip 3 twice.
    EXPECT_EQ(GameUtil::getChipNum2(3), (std::vector<int>{1, 0}));
    EXPECT_EQ(GameUtil::getChipNum2(1020), (std::vector<int>{4, 3, 3}));
    EXPECT_EQ(GameUtil::getChipNum2(5000017), (std::vector<int>{15, 3, 2, 1}));
    EXPECT_TRUE(GameUtil::getChipNum2(0).empty());
    EXPECT_TRUE(GameUtil::getChipNum2(-40).empty());
    // Such an amount would need an enormous pile, so the list stops at kMaxChipsPerBet; the chips
    // then no longer add up to the bet, but still begin with the largest, 15.
    const std::vector<int> huge = GameUtil::getChipNum2(INT64_MAX);
    EXPECT_EQ(huge.size(), GameUtil::kMaxChipsPerBet);
    EXPECT_EQ(huge.front(), 15);
}

// The clock and the plate on a running scene, in virtual time.
class WrzjhTableWidgets : public ::testing::Test, public wrzjh::ClockListener {
protected:
    // The scene runs before the clock is added, and the frame between has zero length, so no
    // virtual time has passed when a test starts its countdown. The fixture itself is the clock's
    // listener.
    void SetUp() override
    {
        testsupport::openView();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::runFrames(1, 0.0f);
        clock = wrzjh::Clock::create(this);
        scene->addChild(clock);
    }

    // The text on the clock is noted at the moment of the call, so the events also prove that the
    // display was updated before the listener was told.
    void onClockTimeout() override { events.push_back("timeout at " + shown()); }
    void onClockTimeAlert(int seat, int seconds) override
    {
        events.push_back("alert " + std::to_string(seat) + " " + std::to_string(seconds) + " at " + shown());
    }

    // Reads the number from the widget, as a player sees it, and not from getLeftSeconds. The cast
    // relies on the child with kNumberTag being a TextAtlas.
    std::string shown() const
    {
        return static_cast<engine::ui::TextAtlas*>(clock->getChildByTag(wrzjh::Clock::kNumberTag))->getString();
    }

    // The texts shown after each of `seconds` one-second steps.
    std::vector<std::string> tick(int seconds)
    {
        std::vector<std::string> out;
        for (int i = 0; i < seconds; ++i) {
            // 1/16 is exact in binary floating point, so sixteen frames add up to one second
            // without drift and a step cannot slip into the neighbouring second.
            testsupport::runFrames(16, 1.0f / 16);
            out.push_back(clock->isVisible() ? shown() : "hidden");
        }
        return out;
    }

    engine::Scene* scene = nullptr;
    wrzjh::Clock* clock = nullptr;
    std::vector<std::string> events;
};

TEST_F(WrzjhTableWidgets, FifteenSecondsAlertAtFiveAndTimeOutAfterZero)
{
    clock->start(3, 15);
    EXPECT_EQ(shown(), "15");
    EXPECT_TRUE(clock->isVisible());
    // Entry i is the state after i + 1 seconds: entry 9 comes ten seconds into 15 and shows 05.
    // Zero stays visible for a whole second, so the timeout falls in the sixteenth step.
    const std::vector<std::string> seen = tick(16);
    EXPECT_EQ(seen[0], "14");
    EXPECT_EQ(seen[9], "05");
    EXPECT_EQ(seen[14], "00");
    EXPECT_EQ(seen[15], "hidden");
    EXPECT_EQ(events, (std::vector<std::string>{"alert 3 5 at 05", "timeout at 00"}));
    EXPECT_EQ(clock->getLeftSeconds(), 0);
    tick(3);
    EXPECT_EQ(events.size(), 2u) << "a stopped clock stays quiet";
}

TEST_F(WrzjhTableWidgets, ShortStartsNeverAlert)
{
    clock->start(1, 0);
    EXPECT_EQ(shown(), "00");
    // A start at 0 still lasts one second: 00 is shown at once, and the next step hides the clock
    // and reports the timeout.
    EXPECT_EQ(tick(1), std::vector<std::string>{"hidden"});
    EXPECT_EQ(events, std::vector<std::string>{"timeout at 00"});
    events.clear();
    clock->start(1, 5);
    // The alert belongs to the step that arrives at 05. A clock started at 5 goes straight to 04,
    // so it only reports its timeout.
    EXPECT_EQ(tick(6), (std::vector<std::string>{"04", "03", "02", "01", "00", "hidden"}));
    EXPECT_EQ(events, std::vector<std::string>{"timeout at 00"});
}

TEST_F(WrzjhTableWidgets, StopHidesAndAClockWithoutListenerStillTimesOut)
{
    clock->start(2, 10);
    tick(2);
    clock->stop();
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(clock->getLeftSeconds(), 0);
    // Eight seconds were left at the stop, so twelve more pass the point where the timeout would
    // have come. None may arrive, as stopping is not timing out.
    tick(12);
    EXPECT_TRUE(events.empty());

    // With a null listener the clock has nobody to tell, but it must still run out and hide
    // itself. Seventeen frames are one more than the second that a start at 0 lasts.
    wrzjh::Clock* lonely = wrzjh::Clock::create(nullptr);
    scene->addChild(lonely);
    lonely->start(0, 0);
    testsupport::runFrames(17, 1.0f / 16);
    EXPECT_FALSE(lonely->isVisible());
}

TEST_F(WrzjhTableWidgets, ThePlateShowsTheShortAmount)
{
    wrzjh::UserBet* plate = wrzjh::UserBet::create();
    scene->addChild(plate);
    auto* label = static_cast<engine::ui::TextBMFont*>(plate->getChildByTag(wrzjh::UserBet::kLabelTag));
    // The tagged child and the member must be the same label, so a change made through setChip is
    // visible through the tag.
    ASSERT_EQ(label, plate->m_pChipLabel);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->getFntFile(), "wrzjh/font/1.fnt");
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    testsupport::LogCapture logs;
    // The label gets the short text while the log keeps the full amount, 105000, so both forms are
    // checked.
    plate->setChip(105000);
    EXPECT_EQ(label->getString(), "10.5万");
    EXPECT_TRUE(logs.contains("setChip, chip=105000"));
}

} // namespace
