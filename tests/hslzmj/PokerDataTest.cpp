// The table state and the player records: view positions, the seat search, melds, hands and
// discards; and the game's sound settings.
#include "hslzmj/PokerData.h"
#include "hslzmj/SoundManager.h"

#include "core/UserInfo.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

#include <gtest/gtest.h>

#include <memory>

using hslzmj::CMD_WeaveItem;
using hslzmj::PokerData;
using hslzmj::PokerPlayerInfo;

namespace {

// Fills just the three fields the seat search depends on. The id here is separate from the key
// given to setPlayerInfo, so callers pass the same number twice.
std::shared_ptr<PokerPlayerInfo> player(std::uint32_t id, std::uint16_t table, std::uint16_t chair)
{
    auto record = std::make_shared<PokerPlayerInfo>();
    record->m_userHead.dwUserID = id;
    record->m_userHead.wTableID = table;
    record->m_userHead.wChairID = chair;
    return record;
}

// Positions are counted from the own chair: itself 1, the next chair 0, the one opposite 3, the
// one before 2.
TEST(HslzmjPokerData, ViewPositionsPutTheOwnChairAtTheBottom)
{
    UserInfo* user = UserInfo::instance();
    PokerData* data = PokerData::instance();
    // Without a chair from 0 to 3 the view is the one chair 1 would have: chair 1 at position 1,
    // chair 2 at 0, chair 3 at 3 and chair 0 at 2.
    user->setSeatId(0xFFFF);
    EXPECT_EQ((std::vector<int>{data->getPosBySeat(0), data->getPosBySeat(1), data->getPosBySeat(2), data->getPosBySeat(3)}),
              (std::vector<int>{2, 1, 0, 3}));
    // The remainder wraps past the last chair: for own chair 3 the next is (3 + 1) % 4 = 0, which
    // must stand at position 0.
    for (std::uint16_t own = 0; own < 4; ++own) {
        user->setSeatId(own);
        EXPECT_EQ(data->getPosBySeat(own), 1);
        EXPECT_EQ(data->getPosBySeat((own + 1) % 4), 0);
        EXPECT_EQ(data->getPosBySeat((own + 2) % 4), 3);
        EXPECT_EQ(data->getPosBySeat((own + 3) % 4), 2);
    }
}

TEST(HslzmjPokerData, TheSeatSearchFindsOnlyPlayersOfTheOwnTable)
{
    UserInfo::instance()->m_wTableID = 4;
    PokerData* data = PokerData::instance();
    // All three records claim chair 1, so only the table number can tell them apart: 9 is another
    // table, 4 the own one, and 0xFFFF matches neither.
    data->setPlayerInfo(10, player(10, 9, 1));
    data->setPlayerInfo(20, player(20, 4, 1));
    data->setPlayerInfo(5, player(5, 0xFFFF, 1));
    // The first record stays.
    data->setPlayerInfo(20, player(20, 4, 3));
    ASSERT_NE(data->getPlayerInfoBySeatId(1), nullptr);
    EXPECT_EQ(data->getPlayerInfoBySeatId(1)->m_userHead.dwUserID, 20u);
    // Chair 3 was named only by the second record for user 20; finding nobody there shows that the
    // record was not taken over.
    EXPECT_EQ(data->getPlayerInfoBySeatId(3), nullptr);
    // Once user 20 is gone, the two others in chair 1 must not step in, as neither is at table 4.
    data->removePlayerInfo(20);
    EXPECT_EQ(data->getPlayerInfoBySeatId(1), nullptr);
    data->setCurrentGameCount(3);
    data->setOpenUserID(77);
    // init clears the round's state but not the table's people: the game count falls to 0 and the
    // banker to 255, which is no chair, while the opener and the two remaining records stay.
    data->init();
    EXPECT_EQ(data->getCurrentGameCount(), 0u);
    EXPECT_EQ(data->getOpenUserID(), 77u);
    EXPECT_EQ(data->m_wBankerUser, 255);
    EXPECT_EQ(data->players().size(), 2u);
    // Unlike init, this drops the player records themselves.
    data->resetPlayerInfo();
    EXPECT_TRUE(data->players().empty());
}

TEST(HslzmjPokerData, AKongOnAPongsTileUpgradesItAndAFifthMeldIsDropped)
{
    PokerPlayerInfo record;
    // The values are the kind, the tile, the public mark, one more byte and the providing chair.
    // The public mark 1 and provider 3 are what the later kong has to keep.
    record.addWeaveItem(CMD_WeaveItem{hslzmj::WIK_PENG, 0x15, 1, 0, 3});
    record.addWeaveItem(CMD_WeaveItem{hslzmj::WIK_LEFT, 0x21, 1, 0, 1});
    // Same tile as the pong, so the count stays at 2 and slot 0 changes its kind. The kong's own
    // public mark and provider, both 0, are not taken over.
    record.addWeaveItem(CMD_WeaveItem{hslzmj::WIK_GANG, 0x15, 0, 0, 0});
    EXPECT_EQ(record.m_cbWeaveCount, 2);
    EXPECT_EQ(record.m_WeaveItems[0].cbWeaveKind, hslzmj::WIK_GANG);
    EXPECT_EQ(record.m_WeaveItems[0].cbPublicCard, 1);
    EXPECT_EQ(static_cast<int>(record.m_WeaveItems[0].wProvideUser), 3);
    // No pong of 0x33 exists, so this kong is a new meld and the count is 3. The pong of 0x07
    // makes 4 and fills slot 3; the one of 0x08 finds no room and changes nothing.
    record.addWeaveItem(CMD_WeaveItem{hslzmj::WIK_GANG, 0x33, 0, 0, 0});
    record.addWeaveItem(CMD_WeaveItem{hslzmj::WIK_PENG, 0x07, 1, 0, 0});
    record.addWeaveItem(CMD_WeaveItem{hslzmj::WIK_PENG, 0x08, 1, 0, 0});
    EXPECT_EQ(record.m_cbWeaveCount, 4);
    EXPECT_EQ(record.m_WeaveItems[3].cbCenterCard, 0x07);
    record.init();
    EXPECT_EQ(record.m_cbWeaveCount, 0);
}

TEST(HslzmjPokerData, HandsStaySortedAndOtherPlayersLosePlaceholders)
{
    // The own chair decides how a hand is treated: the record in chair 1 is another player with
    // hidden tiles, the one in chair 2 is the own player.
    UserInfo::instance()->setSeatId(2);
    PokerPlayerInfo other;
    other.m_userHead.wChairID = 1;
    // A zero stands for a tile whose face is not known.
    const std::uint8_t dealt[] = {0, 0, 0};
    other.addAllHandCards(3, dealt);
    other.addHandCard(0x15);
    // With false, another player's hand gives up a zero instead of the named tile: 00 00 00 15
    // becomes 00 00 15. With true the named tile itself goes, leaving 00 00.
    other.removeHandCard(0x15, false);
    EXPECT_EQ(other.m_vecHandCards, (std::vector<std::uint8_t>{0x00, 0x00, 0x15}));
    other.removeHandCard(0x15, true);
    EXPECT_EQ(other.m_vecHandCards, (std::vector<std::uint8_t>{0x00, 0x00}));

    PokerPlayerInfo own;
    own.m_userHead.wChairID = 2;
    const std::uint8_t tiles[] = {0x35, 0x01, 0x21, 0x01};
    // Dealt out of order; the hand comes back sorted, with both copies of 0x01 kept.
    own.addAllHandCards(4, tiles);
    EXPECT_EQ(own.m_vecHandCards, (std::vector<std::uint8_t>{0x01, 0x01, 0x21, 0x35}));
    EXPECT_EQ(own.getCardCountFromHand(0x01), 2);
    // For the own player false still removes the real tile, and one copy only.
    own.removeHandCard(0x01, false);
    EXPECT_EQ(own.m_vecHandCards, (std::vector<std::uint8_t>{0x01, 0x21, 0x35}));
    // A tile that is not in the hand leaves it as it was.
    own.removeHandCard(0x09, false);
    EXPECT_EQ(own.m_vecHandCards.size(), 3u);

    own.m_vecOutCards = {0x05, 0x07, 0x05, 0x09};
    // The last copy goes, as the latest discard is the one just claimed: 05 07 05 09 becomes 05 07
    // 09, whereas taking the first would give 07 05 09.
    own.removeCardFromDisCard(0x05);
    EXPECT_EQ(own.m_vecOutCards, (std::vector<std::uint8_t>{0x05, 0x07, 0x09}));
    own.removeCardFromDisCard(0x11);
    EXPECT_EQ(own.m_vecOutCards.size(), 3u);
}

// The old score of 100 has to be saved before 250 overwrites it, or the previous value would be
// lost.
TEST(HslzmjPokerData, AScoreUpdateKeepsThePreviousScoreToShowAndCopiesTheCounters)
{
    PokerPlayerInfo record;
    record.m_userHead.lScore = 100;
    tagMobileUserScore score{};
    score.lScore = 250;
    score.dwCounter[0] = 1;
    score.dwCounter[1] = 2;
    score.dwCounter[2] = 3;
    score.dwCounter[3] = 4;
    record.setUserScoreInfo(score);
    const RoomUserHeadRecord head = record.m_userHead;
    EXPECT_EQ(record.m_lPreviousScore, 100);
    EXPECT_EQ(static_cast<std::int64_t>(head.lScore), 250);
    // The counters shift by one place: update slots 0 to 3 land in record slots 1 to 4, and record
    // slot 0 reads 4 here.
    EXPECT_EQ((std::vector<std::uint32_t>{head.dwCounter[0], head.dwCounter[1], head.dwCounter[2], head.dwCounter[3], head.dwCounter[4]}),
              (std::vector<std::uint32_t>{4, 1, 2, 3, 4}));
}

TEST(HslzmjSound, VolumesSnapAtTheEndsAndOutOfRangeChangesNothing)
{
    hslzmj::SoundManager* sound = hslzmj::SoundManager::instance();
    // Near the ends the value snaps, 0.1 to 0 and 0.9 to 1. The 1.5 that follows lies outside the
    // range and leaves the 1 standing.
    sound->setVolumValue(0.1f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 0.0f);
    sound->setVolumValue(0.9f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 1.0f);
    sound->setVolumValue(1.5f);
    EXPECT_FLOAT_EQ(sound->getVolumValue(), 1.0f);
    // A middle value passes unchanged, and reaches both the stored setting and the running audio
    // engine.
    sound->setEffectSoundVolume(0.4f);
    EXPECT_FLOAT_EQ(engine::UserDefault::getInstance()->getFloatForKey("effect_value_lzzzmj"), 0.4f);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 0.4f);
}

TEST(HslzmjSound, EffectsOffSilencesEffectsButNotTheGameMusic)
{
    hslzmj::SoundManager* sound = hslzmj::SoundManager::instance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    // This switch stops effects, while the background music below still starts.
    sound->setGameMusicMute(true);
    // The audio engine is shared by all tests, so only growth over the earlier count is
    // meaningful.
    const std::size_t before = audio->effectsStarted().size();
    sound->playEffect(hslzmj::SoundManager::kOutCard);
    EXPECT_EQ(audio->effectsStarted().size(), before);
    sound->playBgMusic(0);
    EXPECT_EQ(audio->currentBackgroundMusic(), "zzmj/music/bgMusic-0.mp3");
    sound->setGameMusicMute(false);
    sound->playEffect(hslzmj::SoundManager::kOutCard);
    // ASSERT, because back() may be read only when the effect was really added.
    ASSERT_EQ(audio->effectsStarted().size(), before + 1);
    EXPECT_EQ(audio->effectsStarted().back().path, "zzmj/music/sound_out_card.mp3");
}

// Phrases 0 to 5 use file number index + 1, phrases 6 to 11 index - 5, so 11 is w6. Anything
// outside 0 to 11 gives an empty name.
TEST(HslzmjSound, QuickPhrasesAreMaleUpToFiveAndFemaleFromSix)
{
    EXPECT_EQ(hslzmj::SoundManager::chatSoundFile(0), "zzmj/chat/speak/m1.mp3");
    EXPECT_EQ(hslzmj::SoundManager::chatSoundFile(5), "zzmj/chat/speak/m6.mp3");
    EXPECT_EQ(hslzmj::SoundManager::chatSoundFile(6), "zzmj/chat/speak/w1.mp3");
    EXPECT_EQ(hslzmj::SoundManager::chatSoundFile(11), "zzmj/chat/speak/w6.mp3");
    EXPECT_EQ(hslzmj::SoundManager::chatSoundFile(12), "");
    EXPECT_EQ(hslzmj::SoundManager::chatSoundFile(-1), "");
    hslzmj::SoundManager* sound = hslzmj::SoundManager::instance();
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    const std::size_t before = audio->effectsStarted().size();
    // Quick-phrase voices are off until the table switches them on.
    sound->playChatSound(0, 6);
    EXPECT_EQ(audio->effectsStarted().size(), before);
    // The same call that started nothing before must now start exactly one effect, and index 6
    // selects the first female file.
    sound->setChatMute(false);
    sound->playChatSound(0, 6);
    ASSERT_EQ(audio->effectsStarted().size(), before + 1);
    EXPECT_EQ(audio->effectsStarted().back().path, "zzmj/chat/speak/w1.mp3");
}

} // namespace
