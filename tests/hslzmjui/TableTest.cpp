// The red-dragon-wild table's fixed parts and its smaller rules, on the table the controller
// opens: the labels and buttons by room, the status icons by level, the seats' tile places, the
// follow-the-banker notice, one settlement panel per round, the waiting overlay, the coin
// balance beside a private table's score, the last-discard pointer and the voice icon.
#include "TableFixture.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/TopMenu.h"
#include "hslzmj/ui/Wait.h"

#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace hslui {
namespace {

using hslzmj::SparrowScene;
using Table = TableFixture;

// The trustee button follows the room type alone: it shows in both ENTER_GAME_TABLE_LIST rows,
// whatever the rule. The wild label follows the rule alone: it shows in both rows with rule 0 and
// hides under ROOM_RULE_AUTO_SEAT.
TEST_F(Table, TheRoomLabelsAndTheTrusteeButtonFollowTheRoom)
{
    struct Case {
        enterGameType room;
        std::uint32_t rule;
        bool trustee;        // the trustee button shows
        bool roomNumber;     // "房间号" and the number, fish and winds
        bool wildLabel;      // "红中赖子"
    };
    const Case cases[] = {
        {ENTER_GAME_TABLE_LIST, 0, true, false, true},
        {ENTER_GAME_JOIN_TABLE, 0, false, true, true},
        {ENTER_GAME_TABLE_LIST, ROOM_RULE_AUTO_SEAT, true, false, false},
    };
    for (const Case& c : cases) {
        // Rule and room type are set before createScene, so each row gets a scene built under its
        // own settings and not one switched afterwards.
        data->m_dwServerRule = c.rule;
        user->setEnterGameType(c.room);
        SparrowScene* scene = SparrowScene::createScene();
        ASSERT_NE(scene, nullptr);
        // The scene is never run or given a parent, so the test holds its own reference while it
        // reads the labels and gives it back at the end of the row.
        scene->retain();
        EXPECT_EQ(scene->getTrusteeButton()->isVisible(), c.trustee);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(scene->getRoomLabel(i)->isVisible(), c.roomNumber && (i == 0 || c.rule == 0)) << i;
        }
        EXPECT_EQ(scene->getRoomLabel(4)->isVisible(), c.wildLabel);
        // The text is there even in the row where the label is hidden; only the visibility changes
        // with the rule.
        EXPECT_EQ(scene->getRoomLabel(4)->getString(), "红中赖子");
        scene->release();
    }
}

TEST_F(Table, RoundsLeftNeverGoBelowZeroAndTheRoomTextsFollowTheRules)
{
    // Rounds left are the agreed count less the current one: 8 - 9 would be -1 and is shown as 0,
    // while 8 - 3 gives 5.
    openTable(ENTER_GAME_JOIN_TABLE);
    user->setGameCount(8);
    data->setCurrentGameCount(9);
    scene()->updateGameCount();
    EXPECT_EQ(scene()->getGameCountLabel()->getString(), "剩余0局");
    data->setCurrentGameCount(3);
    scene()->updateGameCount();
    EXPECT_EQ(scene()->getGameCountLabel()->getString(), "剩余5局");
    user->setNewTableId(424242);
    // Only the first entry spells out std::pair, which fixes the element type for the braced ones
    // after it. Play types 1, 2 and 3 have their own texts; 0 and the unknown 7 share the text for
    // no fish.
    for (auto [playType, fish] : {std::pair{1u, "下鱼2道"}, {2u, "下鱼5道"}, {3u, "下鱼8道"}, {0u, "没下鱼"}, {7u, "没下鱼"}}) {
        user->setGamePlayType(playType);
        scene()->updateTableInfo();
        EXPECT_EQ(scene()->getRoomLabel(2)->getString(), fish);
    }
    EXPECT_EQ(scene()->getRoomLabel(1)->getString(), "424242");
    EXPECT_EQ(scene()->getRoomLabel(3)->getString(), "不带风");
    // Value 1 empties this label instead of naming the winds. The invitation text does name them
    // for the same value, so the two texts must not be merged.
    user->setZhuangXian(1);
    scene()->updateTableInfo();
    EXPECT_EQ(scene()->getRoomLabel(3)->getString(), "");
    EXPECT_TRUE(scene()->getInviteButton()->isVisible()) << "the invitation while not playing";
}

TEST(TableStatus, TheIconsGoByLevelWithTheirBoundsInclusive)
{
    // Each step is tested on both sides: 30 still takes the first picture and 31 the second, 70
    // the second and 71 the third. The ends 0 and 100 belong to the outer pictures.
    for (auto [level, picture] : {std::pair{0, "signal_1.png"}, {30, "signal_1.png"}, {31, "signal_2.png"}, {70, "signal_2.png"},
                                  {71, "signal_3.png"}, {100, "signal_3.png"}}) {
        EXPECT_EQ(hslzmj::statusPicture("signal_", level), picture) << level;
    }
}

TEST_F(Table, SeatsLayTheirTilesFromTheirOwnPlaces)
{
    // The rule is set before the table opens because the seats take their names then: under
    // automatic seating another player's real nickname is replaced, the own one too.
    data->m_dwServerRule = ROOM_RULE_AUTO_SEAT;
    openTable(ENTER_GAME_TABLE_LIST);
    EXPECT_EQ(seat(0)->getNickname(), "游戏玩家") << "others are nameless where the server seats";
    EXPECT_EQ(seat(1)->getNickname(), "我自己");
    // These thirteen tiles are the own hand. The other seats' tiles come from counts alone: chair
    // 3 starts with 14, loses two to the peng and one to its discard, which leaves the 11 checked
    // below.
    const mj::Tiles deal = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x31, 0x32, 0x35};
    ASSERT_EQ(feed({mj::gameStart(3, 3, deal), mj::operateResult(3, 2, hslzmj::WIK_PENG, 0x07), mj::outCard(3, 0x29),
                    mj::sendCard(0, 0)}),
              (std::vector<int>{1, 1, 1, 1}));
    // Chair 3 sits at view 0: a peng, then its hand; chair 0 (view 3) draws 14 steps out.
    const auto& left = seat(0)->handCards();
    ASSERT_EQ(left.size(), 11u);
    // The step between tiles is measured from two neighbours, so the check does not depend on the
    // size of the tile picture. The sign follows the direction in which the seat lays its tiles.
    const float sy = left[0]->getPositionY() - left[1]->getPositionY();
    EXPECT_FLOAT_EQ(left[0]->getPositionY(), 800 / 2 + 140 - 3 * sy) << "the peng's three places come first";
    const auto& top = seat(3)->handCards();
    ASSERT_EQ(top.size(), 14u);
    const float sx = top[0]->getPositionX() - top[1]->getPositionX();
    // The last tile has index 13 but lies 14 steps from the starting place at 850, so this formula
    // cannot be replaced by index times step.
    EXPECT_FLOAT_EQ(top.back()->getPositionX(), 1280 / 2 + 210 - 14 * sx);
    // A peng counts as three separate cards here, matching the three places it takes before the
    // hand.
    EXPECT_EQ(seat(0)->weaveCards().size(), 3u);
    // The pointer follows the last discard of whoever discarded.
    const engine::Vec2 last = testsupport::worldCentre(seat(0)->getLastOutCard());
    EXPECT_FLOAT_EQ(scene()->getOutCardTip()->getPositionX(), last.x);
    // A ready hand of the own seat starts 520 left of the middle.
    ASSERT_EQ(feed({mj::outCard(0, 0x28), mj::listenCard(kOwnChair)}), (std::vector<int>{1, 1}));
    EXPECT_FLOAT_EQ(seat(1)->handCards().front()->getPositionX(), 1280 / 2 - 520);
}

TEST_F(Table, FourEqualFirstDiscardsAreAnnouncedOnceAsFollowingTheBanker)
{
    struct Case {
        std::vector<std::uint8_t> discards;
        bool announced;
    };
    const Case cases[] = {
        {{0x31, 0x31, 0x31, 0x31}, true},
        {{0x31, 0x31, 0x32, 0x31}, false},
        {{0x31, 0x31, 0x31, 0x31, 0x31}, true}, // the fifth adds nothing
    };
    openTable(ENTER_GAME_JOIN_TABLE);
    for (const Case& c : cases) {
        // All rows share one scene, so the reset must clear the discards and the follow count of
        // the row before.
        scene()->reset();
        // Thirteen copies of one tile are a filler hand that no real deal could give; it shares no
        // tile with the discards under test.
        ASSERT_EQ(feedOne(mj::gameStart(0, 0, mj::Tiles(13, 0x11))), 1);
        int chair = 0;
        for (std::uint8_t t : c.discards) {
            ASSERT_EQ(feedOne(mj::outCard(static_cast<std::uint16_t>(chair), t)), 1);
            // The turn wraps from chair 3 to chair 0, so the fifth discard of the last row comes
            // from the player who began.
            chair = (chair + 1) % 4;
        }
        EXPECT_EQ(scene()->getChildByTag(SparrowScene::kFollowTag) != nullptr, c.announced) << c.discards.size();
        // The count ends at -1 in every row, after a match as well as after a mismatch. In the
        // second row the 0x32 stops it at the third discard, so the fourth cannot complete a set.
        EXPECT_EQ(scene()->getFollowCount(), -1);
        advance(3.1);
        EXPECT_EQ(scene()->getChildByTag(SparrowScene::kFollowTag), nullptr) << "gone after 3 s";
    }
}

TEST_F(Table, ASecondRoundEndWhileThePanelIsUpShowsTheSamePanel)
{
    // The own chair provides the winning tile to chair 0 and loses 8, which makes the expected
    // picture "lose".
    openTable(ENTER_GAME_JOIN_TABLE);
    mj::End lost;
    lost.provider = kOwnChair;
    lost.huKind[0] = hslzmj::WIK_CHI_HU;
    lost.scores[kOwnChair] = -8;
    ASSERT_EQ(feed({mj::gameStart(3, 3, mj::Tiles(13, 0x11)), mj::gameEnd(lost)}), (std::vector<int>{1, 1}));
    hslzmj::Account* first = account();
    ASSERT_NE(first, nullptr);
    // The second message is a default-built End without the winner and score set above. It must
    // neither replace the panel, as the pointer comparison shows, nor change the picture read a
    // moment later.
    ASSERT_EQ(feedOne(mj::gameEnd(mj::End{})), 1);
    EXPECT_EQ(account(), first);
    EXPECT_TRUE(first->isVisible()) << "shown again at once";
    advance(0.1);
    EXPECT_EQ(first->getResultPicture(), "lose");
}

TEST_F(Table, ASeatKeepsThePlayerItShowsAfterTheTableForgetsHim)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    // A weak pointer watches the player without owning him. A shared one would keep him alive by
    // itself, and the last check could never succeed.
    std::weak_ptr<hslzmj::PokerPlayerInfo> shown = at(3);
    ASSERT_FALSE(shown.expired());
    data->resetPlayerInfo();
    ASSERT_FALSE(shown.expired()) << "the left seat still shows chair 3";
    // With the table's reference gone, the seat still lays out tiles for the player it shows, so
    // it has to own him together with the table and not merely point to him.
    seat(0)->setWeaveItem(0, false);
    seat(0)->setHandCards({0x11, 0x12}, 0, true);
    EXPECT_EQ(seat(0)->handCards().size(), 2u);
    // Clearing the seat drops the last reference. If anything else still held the player, he would
    // not expire here.
    seat(0)->setPlayerInfoEx(nullptr);
    EXPECT_TRUE(shown.expired()) << "and lets go when it is cleared";
}

TEST_F(Table, ADrawIntoAFullHandOrADiscardPastTheRowsChangesNothing)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    // The own chair starts the round, so it is dealt 14 tiles and has no room for the 0x15 that
    // follows.
    const mj::Tiles deal = {0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x31, 0x32, 0x35, 0x09};
    // The refused draw still returns 1: a tile that does not fit counts as a handled message and
    // leaves only a log line. Both the player's data and the seat's pictures stay at 14.
    ASSERT_EQ(feed({mj::gameStart(kOwnChair, kOwnChair, deal), mj::sendCard(kOwnChair, 0x15)}), (std::vector<int>{1, 1}));
    EXPECT_EQ(at(kOwnChair)->m_vecHandCards.size(), 14u);
    EXPECT_EQ(seat(1)->handCards().size(), 14u);
    EXPECT_TRUE(logs.contains("setSendCard, hand full ERROR !!!"));
    // The discards are filled directly in the player's data, up to the limit, so that a single
    // further message reaches the edge.
    at(3)->m_vecOutCards.assign(hslzmj::kMaxDiscards, 0x11);
    ASSERT_EQ(feedOne(mj::outCard(3, 0x12)), 1);
    EXPECT_EQ(at(3)->m_vecOutCards.size(), static_cast<std::size_t>(hslzmj::kMaxDiscards));
    EXPECT_TRUE(logs.contains("setOutCard, discards full ERROR !!!"));
}

TEST_F(Table, TheWaitingOverlayKeepsItsPlaceAndItsExitLeaves)
{
    // The exit button has to send a real request and close a real connection, so this test needs
    // the routed connection first.
    connectRouted();
    hslzmj::Wait* wait = hslzmj::Wait::create();
    // The overlay is added by hand under the tag that the message controller uses for it.
    engine::Director::getInstance()->getRunningScene()->addChild(wait, 1, hslzmj::PokerMessageController::kWaitTag);
    advance(0.2);
    ASSERT_NE(wait->getExitButton(), nullptr);
    // The mahjong tables' waiting picture covers the screen, so no touch falls beside it.
    ASSERT_TRUE(testsupport::tapAt({20, 20}));
    EXPECT_TRUE(wait->isVisible());
    EXPECT_TRUE(server.requests(ROOM_STAND_UP).empty());
    ASSERT_TRUE(testsupport::tapAt({640, 400}));
    EXPECT_TRUE(wait->isVisible()) << "a tap on the panel keeps it";
    ASSERT_TRUE(testsupport::tapWidget(wait->getExitButton()));
    EXPECT_FALSE(wait->isVisible());
    // The request travels over the network, so the test waits for it instead of reading the list
    // at once.
    EXPECT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    // The connection closes some time after the tap, so frames of no length are run until the flag
    // drops, for at most five seconds.
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }, 5.0, 0.0f));
}

TEST_F(Table, ThePrivateTablesRunningScoreLeavesTheCoinBalance)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    // The balance starts at a value that differs from the score sent, so an overwrite would show.
    user->m_lScore = 123;
    ASSERT_EQ(feedOne(testsupport::TableScript::friendScore(kOwnID, 1040)), 1);
    EXPECT_EQ(user->getFriendScore(), 1040);
    EXPECT_EQ(user->m_lScore, 123);
}

TEST_F(Table, ThePointerJumpsOverTheNewestDiscardOfEverySeat)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    ASSERT_EQ(feedOne(mj::gameStart(0, 0, mj::Tiles(13, 0x11))), 1);
    engine::ui::ImageView* tip = scene()->getOutCardTip();
    // Two rounds of discards, so that each seat's second one lies beside its first.
    for (int n = 0; n < 8; ++n) {
        // Chairs take turns from 0 to 3, so n = 5 is chair 1's second discard.
        const auto chair = static_cast<std::uint16_t>(n % 4);
        SCOPED_TRACE(n);
        ASSERT_EQ(feedOne(mj::outCard(chair, 0x12)), 1);
        // The pause lets the pointer reach the new tile, though it may be anywhere in its jump
        // when it is read.
        advance(0.3);
        const engine::Vec2 last = testsupport::worldCentre(seat(data->getPosBySeat(chair))->getLastOutCard());
        // Pointer and tile have different parents, so both are turned into world coordinates
        // before they are compared.
        const engine::Vec2 at = tip->getParent()->convertToWorldSpace(tip->getPosition());
        EXPECT_TRUE(tip->isVisible());
        EXPECT_FLOAT_EQ(at.x, last.x);
        // The pointer rests 35 above the tile's centre and rises by up to 20 more. For a tile at y
        // = 300 it may be anywhere from 335 to 355, with 0.01 allowed for rounding.
        EXPECT_GE(at.y, last.y + 35 - 0.01f);
        EXPECT_LE(at.y, last.y + 35 + 20.01f) << "at most the jump's height above its place";
    }
}

TEST_F(Table, AnOfferDuringAVoiceMessageLetsTheIconGoAndTheMusicResume)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    ASSERT_EQ(feed({mj::gameStart(3, 3, mj::Tiles(13, 0x11)), mj::outCard(3, 0x29)}), (std::vector<int>{1, 1}));
    // The test pauses the music itself, because it starts the voice icon directly instead of
    // receiving a clip.
    hslzmj::SoundManager::instance()->pauseBackgroundMusic();
    seat(1)->showRecordPlaying(true);
    advance(2.0);
    // The offer arrives two seconds into the message. Building its buttons must not stop the timer
    // that hides the icon and resumes the music.
    ASSERT_EQ(feedOne(mj::sendCard(kOwnChair, 0x35, hslzmj::WIK_CHI_HU)), 1);
    ASSERT_NE(offerButton(hslzmj::PlayerInfo::kHuTag), nullptr);
    EXPECT_TRUE(seat(1)->getVoiceIcon()->isVisible());
    // Together with the first two seconds this makes 5.2, just past the end of the voice message's
    // time.
    advance(3.2);
    EXPECT_FALSE(seat(1)->getVoiceIcon()->isVisible());
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPaused());
    EXPECT_NE(offerButton(hslzmj::PlayerInfo::kHuTag), nullptr) << "the offer stays";
}

TEST_F(Table, SeatsWithoutAPictureShowTheTablesOwnHeadOfTheirPlayersGender)
{
    // The own gender is set before the table opens, so that the head is chosen from it when the
    // seat is filled.
    user->m_cbGender = 0;
    openTable(ENTER_GAME_JOIN_TABLE);
    // View 0 holds chair 3 (a man), view 3 chair 0 (a woman), view 1 the own man.
    const std::pair<int, const char*> cases[] = {
        {0, "zzmj/sparrow/head/0.png"}, {1, "zzmj/sparrow/head/0.png"}, {3, "zzmj/sparrow/head/50.png"}};
    for (const auto& [view, file] : cases) {
        auto* head = dynamic_cast<engine::ui::ImageView*>(seat(view)->getHead());
        ASSERT_NE(head, nullptr) << view;
        EXPECT_EQ(head->getTextureFile(), file) << view;
    }
}

TEST_F(Table, EachOwnTileLiesOverTheOneToItsLeftSoEveryWildMarkShows)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    // Fourteen equal tiles make every neighbouring pair a case in which a covered mark would be
    // noticed.
    ASSERT_EQ(feedOne(mj::gameStart(kOwnChair, kOwnChair, mj::Tiles(14, 0x35))), 1);
    const auto& hand = seat(1)->handCards();
    ASSERT_EQ(hand.size(), 14u);
    for (std::size_t i = 1; i < hand.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GT(hand[i]->getPositionX(), hand[i - 1]->getPositionX());
        // A higher z-order is drawn later and so lies on top. Equal orders would not do, since the
        // picture would then depend on the order in which the tiles were added.
        EXPECT_GT(hand[i]->getLocalZOrder(), hand[i - 1]->getLocalZOrder());
    }
}

TEST_F(Table, EveryEffectIsCutFromItsSheetAndPlaysOnceAsItIsMade)
{
    openTable(ENTER_GAME_JOIN_TABLE);
    const char* const sheets[SparrowScene::kEffectCount] = {
        "BlockOtherImage.png", "BlockOtherImage.png", "BlockOtherImage.png", "BlockOtherImage.png",
        "BlockOtherImage.png", "ani_special-5.png",   "ani_special-6.png"};
    for (int e = 0; e < SparrowScene::kEffectCount; ++e) {
        SCOPED_TRACE(e);
        engine::Sprite* effect = scene()->getEffect(e);
        ASSERT_NE(effect, nullptr);
        ASSERT_NE(effect->getSpriteFrame(), nullptr);
        const std::string& file = effect->getSpriteFrame()->getTextureFile();
        // Only the part after the last slash is compared. For a name without a slash rfind gives
        // npos, and adding 1 wraps to 0, which keeps the whole name.
        EXPECT_EQ(file.substr(file.rfind('/') + 1), sheets[e]);
        // The effects are hidden while their animations run, so playing at creation shows nothing
        // on the table.
        EXPECT_FALSE(effect->isVisible());
    }
    // Built 0.2 s ago: the one-frame effects are done, the seven-frame ones still run.
    EXPECT_EQ(scene()->getEffect(4)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(scene()->getEffect(5)->getNumberOfRunningActions(), 1u);
    advance(0.6);
    EXPECT_EQ(scene()->getEffect(5)->getNumberOfRunningActions(), 0u) << "once, not for ever";
}

} // namespace
} // namespace hslui
