// The game's sounds and settings, and its own requests as they cross the wire.

#include "ZzmjFixture.h"

#include "support/ByteLayout.h"
#include "zzmj/PokerData.h"
#include "zzmj/SendGameMsg.h"
#include "zzmj/SoundManager.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

namespace {

using namespace zzmjtest;
using testsupport::u8;
using zzmj::SoundManager;

// Effects started since the first `skip` of the process.
std::vector<std::string> effectPaths(std::size_t skip = 0)
{
    std::vector<std::string> out;
    for (const engine::AudioEngine::Effect& e : engine::AudioEngine::getInstance()->effectsStarted()) {
        // `skip` is a copy counted down in place: with 2 given and three effects started, only the
        // third is returned. A `skip` at or above the number started gives an empty list.
        if (skip > 0) {
            --skip;
            continue;
        }
        out.push_back(e.path);
    }
    return out;
}

TEST(ZzmjSound, VolumesSnapAtTheEndsAndIgnoreValuesOutsideTheRange)
{
    SoundManager* sound = SoundManager::instance();
    sound->setVolumValue(0.7f);
    // 1.2 is dropped, not clamped to 1, so the 0.7 set before it must survive. That is why a valid
    // value goes first.
    sound->setVolumValue(1.2f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.7f);
    sound->setVolumValue(0.1f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.0f);
    sound->setEffectSoundVolume(0.9f);
    // 0.9 is stored as a full 1.0. The fallback of -1 lies outside the range, so a key that was
    // never written fails here.
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("effect_value_zzmj", -1), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    sound->setEffectSoundVolume(-0.5f);
    EXPECT_FLOAT_EQ(sound->getEffectSoundVolume(), 1.0f);
    EXPECT_EQ(sound->getSoundType(), 1);
    sound->setSoundType(2);
    EXPECT_EQ(sound->getSoundType(), 1) << "the dialect voices are never chosen";
}

TEST(ZzmjSound, ASilentGameStillPlaysItsMusic)
{
    SoundManager* sound = SoundManager::instance();
    EXPECT_TRUE(sound->getChatMute()) << "phrases are off until a table writes its defaults";
    const std::size_t before = effectPaths().size();
    // Despite its name this switch silences effects and voices: the three calls after it start
    // nothing, while playBgMusic still sets a looping track.
    sound->setGameMusicMute(true);
    sound->playEffect(SoundManager::kOutCardEffect);
    sound->playGameSound(3);
    sound->playOutCardVoice(true, 0x15);
    EXPECT_TRUE(effectPaths(before).empty());
    sound->playBgMusic(0);
    EXPECT_EQ(engine::AudioEngine::getInstance()->currentBackgroundMusic(), "zzmj/music/bgMusic-0.mp3");
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicLooping());

    sound->setGameMusicMute(false);
    // These three calls add one path between them, the warning. The whole list is compared, so an
    // extra effect or another order fails too.
    sound->playGameSound(9);
    sound->playGameSound(10);
    sound->playGameSound(-1);
    // The false flag gives the 0 in sound-0-21, and the tile is written in decimal, 0x15 as 21.
    sound->playOutCardVoice(false, 0x15);
    sound->playOperateVoice(true, 1, false);
    sound->playOperateVoice(false, 4, true);
    EXPECT_EQ(effectPaths(before), (std::vector<std::string>{"zzmj/music/audio_warn.mp3", "zzmj/music/sound-0-21.mp3",
                                                       "zzmj/music/actSound-1-1.mp3", "zzmj/music/woman_zimo.mp3"}));
}

TEST(ZzmjSound, QuickPhrasesAreMaleUpToFiveAndFemaleAbove)
{
    SoundManager* sound = SoundManager::instance();
    const std::size_t before = effectPaths().size();
    sound->setChatMute(false);
    // The index alone picks the file in these cases: 0 to 5 give m1 to m6 and 6 to 11 give w1 to
    // w6, so 11 becomes w6. 12 and -1 start nothing.
    sound->playChatSound(0, 6);
    sound->playChatSound(1, 5);
    sound->playChatSound(1, 0);
    sound->playChatSound(1, 11);
    sound->playChatSound(1, 12);
    sound->playChatSound(1, -1);
    EXPECT_EQ(effectPaths(before), (std::vector<std::string>{"zzmj/chat/speak/w1.mp3", "zzmj/chat/speak/m6.mp3",
                                                       "zzmj/chat/speak/m1.mp3", "zzmj/chat/speak/w6.mp3"}));
}

TEST(ZzmjSound, TheFirstTableWritesTheDefaultsAndLaterOnesApplyTheSettings)
{
    SoundManager* sound = SoundManager::instance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Both initAudioInfo calls run with this flag up. It sits on the shared controller, so the
    // test lowers it again at its end.
    MainController::getInstance()->m_bEnteringRoom = true;
    sound->initAudioInfo();
    EXPECT_FALSE(sound->getFirstUse());
    EXPECT_FALSE(store->getBoolForKey("sound_mute", true));
    EXPECT_FALSE(store->getBoolForKey("chat_onoff", true));
    EXPECT_FALSE(store->getBoolForKey("sound_game_onoff", true));
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.5f);
    EXPECT_EQ(engine::AudioEngine::getInstance()->currentBackgroundMusic(), "zzmj/music/audio_bg_music.mp3");

    // The game made silent: the next table stops everything and mutes the effects.
    sound->setGameMusicMute(true);
    // First use is over, so this call applies the stored switches instead of writing defaults. The
    // mute alone leaves the music playable; it is this call that stops the track and takes the
    // effects volume to 0.
    sound->initAudioInfo();
    EXPECT_EQ(engine::AudioEngine::getInstance()->currentBackgroundMusic(), "");
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.0f);
    MainController::getInstance()->m_bEnteringRoom = false;
}

using ZzmjRequests = ZzmjFixture;

TEST_F(ZzmjRequests, TheGameRequestsAreLaidOutByteByByte)
{
    connect();
    // `fields` names the bytes that are not zero and `size` the full payload length. A pass is two
    // bytes, code 0 and tile 0x13, so just offset 1 is listed; trustee off is one zero byte with
    // no field.
    struct Case {
        const char* name;
        std::function<void()> send;
        std::uint16_t sub;
        std::size_t size;
        std::vector<testsupport::Field> fields;
    };
    const Case cases[] = {
        {"out card", [] { zzmj::SendGameMsg::sendOutCard(1, 0x27); }, 1, 1, {u8(0, 0x27)}},
        {"operate", [] { zzmj::SendGameMsg::sendOperateCard(1, zzmj::WIK_PENG, 0x13); }, 3, 2, {u8(0, 8), u8(1, 0x13)}},
        {"pass", [] { zzmj::SendGameMsg::sendOperateCard(1, 0, 0x13); }, 3, 2, {u8(1, 0x13)}},
        {"trustee on", [] { zzmj::SendGameMsg::sendTrustee(1, true); }, 4, 1, {u8(0, 1)}},
        {"trustee off", [] { zzmj::SendGameMsg::sendTrustee(1, false); }, 4, 1, {}},
        {"listen", [] { zzmj::SendGameMsg::sendListenCard(1); }, 2, 0, {}},
        {"ready", [] { zzmj::SendGameMsg::sendUserReadyReq(1); }, 12, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<testsupport::PeerFrame> frames = sentBy(c.send);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].mainId, ROOM_MAIN_GAME);
        EXPECT_EQ(frames[0].subId, c.sub);
        ASSERT_EQ(frames[0].payload.size(), c.size);
        testsupport::expectLayout(frames[0].payload, c.fields);
    }
    // A replayed round asks nothing of the server, even with a game link open.
    zzmj::PokerData::instance()->setReplaying(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sentBy(c.send).empty());
    }
    // PokerData is a shared instance: with the flag left up, later requests would stay unsent too.
    zzmj::PokerData::instance()->setReplaying(false);
}

} // namespace
