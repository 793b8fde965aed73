// Whole hands at a private Zha Jin Hua table against the scripted game server: antes, follows,
// raises, looks, a compare with its stake, a give-up, all-ins, a stake of everything, the cards
// shown, the end of the hand with its totals, the next hand, the final settlement and a
// dismissal vote; and a hand re-entered after a reconnection.
#include "ZjhFixture.h"

#include "CardText.h"

#include "engine/platform/Audio.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>

using testsupport::StandInReply;
using wrzjhtest::hand;
using zjhtest::RecordingScene;
using zjhtest::ZjhFixture;
using testsupport::TableScript;
namespace zjh = testsupport::zjh;

namespace {

std::vector<std::string> effectsSince(std::size_t from)
{
    std::vector<std::string> out;
    const auto started = engine::AudioEngine::getInstance()->effectsStarted();
    for (std::size_t i = from; i < started.size(); ++i) {
        out.push_back(started[i].path);
    }
    return out;
}

std::size_t effectCount()
{
    return engine::AudioEngine::getInstance()->effectsStarted().size();
}

std::vector<std::uint8_t> cards(const std::string& text)
{
    const auto h = hand(text);
    return {h.begin(), h.end()};
}

class ZjhHand : public ZjhFixture {
protected:
    void SetUp() override
    {
        ZjhFixture::SetUp();
        connectRouted();
        scene = recordScene();
        seatEveryone();
        user->setEnterGameType(ENTER_GAME_CREATE_TABLE);
        sendFriendScores();
        // Own 1000 at chair 2; 1100 at 3, 1200 at 4, 1300 at 0, 1400 at 1.
    }

    void startHand()
    {
        scene->calls.clear();
        ASSERT_EQ(feedOne(zjh::gameStart(startAll())), 1);
    }

    std::int64_t pot() const { return data->m_llPot; }

    RecordingScene* scene = nullptr;
};

TEST_F(ZjhHand, AntesOpenTheHand)
{
    const std::size_t sounds = effectCount();
    startHand();
    EXPECT_EQ(scene->calls.front(), "reset()");
    EXPECT_EQ(data->getCurrentGameCount(), 1u);
    EXPECT_EQ(data->getIsSameGame(), 1u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", 0), 1);
    EXPECT_EQ(pot(), 50);
    EXPECT_EQ(data->m_wCurrentUser, 1);
    EXPECT_EQ(data->m_wSelfChair, 2);
    EXPECT_EQ(data->m_llBlindAllIn, 200);
    EXPECT_EQ(at(2)->m_llChip, 990);
    EXPECT_EQ(at(1)->m_llChip, 1390);
    EXPECT_EQ(at(4)->m_lPreviousScore, 500);
    EXPECT_EQ(at(0)->m_handCards, std::vector<std::uint8_t>(3, 0));
    EXPECT_TRUE(scene->has("showBetAnim2(3,10,1)"));
    EXPECT_TRUE(scene->has("setHandCards(0,0,0,0,0)"));
    EXPECT_TRUE(scene->has("updateScore(10,1000)"));
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"wrzjh/audio/audio_start_bet.mp3"});
}

TEST_F(ZjhHand, FollowRaiseLookCompareGiveUpAllInAndTheEnd)
{
    startHand();

    // Chair 1 follows at the stake multiple: its badge, the follow sound and a male voice.
    std::size_t sounds = effectCount();
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::addScore(2, 1, 10, 1)), 1);
    EXPECT_EQ(effectsSince(sounds),
              (std::vector<std::string>{"wrzjh/audio/audio_follow.mp3", "wrzjh/audio/audio_follow_boy.mp3"}));
    EXPECT_TRUE(scene->has("setPlayerState(1,2)"));
    EXPECT_TRUE(scene->has("updatePlayerChip(1,1380)"));
    // The own turn: the clock, the buttons at the stake multiple.
    EXPECT_TRUE(scene->has("startCountdown(2,15)"));
    EXPECT_TRUE(scene->has("setOperateState(2)"));
    EXPECT_TRUE(scene->has("setOperateButton(1,0)"));
    EXPECT_EQ(pot(), 60);

    // The own player looks: the real cards arrive for the own chair only.
    sounds = effectCount();
    ASSERT_EQ(feedOne(zjh::lookCard(2, hand("Ah Kh Qh"))), 1);
    EXPECT_EQ(at(2)->m_cbLooked, 1);
    EXPECT_EQ(at(2)->m_handCards, cards("Ah Kh Qh"));
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"wrzjh/audio/audio_look_girl.mp3"});

    // The own raise to multiple 2; the next player is chair 3.
    sounds = effectCount();
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::addScore(3, 2, 40, 2)), 1);
    EXPECT_EQ(effectsSince(sounds), (std::vector<std::string>{"wrzjh/audio/audio_add.mp3", "wrzjh/audio/audio_add_girl.mp3"}));
    EXPECT_TRUE(scene->has("setPlayerState(2,3)"));
    EXPECT_TRUE(scene->has("startCountdown(3,15)"));
    EXPECT_EQ(scene->calls.back(), "setOperateState(3)");
    EXPECT_EQ(data->m_wTimes, 2);
    EXPECT_EQ(at(2)->m_llChip, 950);
    EXPECT_EQ(at(2)->m_llTotalBet, 50);
    EXPECT_EQ(pot(), 100);

    // Chair 3 gives up.
    sounds = effectCount();
    ASSERT_EQ(feedOne(zjh::giveUp(3)), 1);
    EXPECT_EQ(at(3)->m_cbOut, 1);
    EXPECT_EQ(at(3)->m_cbPlaying, 0);
    EXPECT_EQ(data->m_bOut[3], 1);
    EXPECT_TRUE(scene->has("setPlayerState(3,5)"));
    EXPECT_EQ(effectsSince(sounds),
              (std::vector<std::string>{"wrzjh/audio/audio_giveUp.mp3", "wrzjh/audio/audio_giveUp_boy.mp3"}));

    // Chair 4 stakes a compare with chair 0: no badge, no chip label, no sound; the own clock is
    // the compare's, so it is not restarted although the own chair acts next.
    sounds = effectCount();
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::addScore(2, 4, 40, 2, 1)), 1);
    EXPECT_TRUE(effectsSince(sounds).empty());
    EXPECT_TRUE(scene->named("setPlayerState").empty());
    EXPECT_TRUE(scene->named("updatePlayerChip").empty());
    EXPECT_TRUE(scene->named("startCountdown").empty());
    EXPECT_TRUE(scene->has("showBetAnim2(4,40,1)"));
    EXPECT_EQ(at(4)->m_llChip, 1150);
    EXPECT_EQ(pot(), 140);
    sounds = effectCount();
    ASSERT_EQ(feedOne(zjh::compareCard(2, 4, 0, 0, 300, 600)), 1);
    EXPECT_EQ(at(0)->m_cbPlaying, 0);
    EXPECT_TRUE(scene->has("showCompareCard(4,0,0)"));
    EXPECT_EQ(data->m_llLookedAllIn, 600);
    EXPECT_EQ(effectsSince(sounds), std::vector<std::string>{"wrzjh/audio/audio_compare_card_girl.mp3"});

    // The own all-in is booked in full, like anyone's.
    sounds = effectCount();
    ASSERT_EQ(feedOne(zjh::allIn(1, 2, 600, 2)), 1);
    EXPECT_EQ(at(2)->m_llChip, 350);
    EXPECT_EQ(at(2)->m_llTotalBet, 650);
    EXPECT_EQ(pot(), 740);
    EXPECT_TRUE(data->getIsAllIn());
    EXPECT_EQ(effectsSince(sounds), (std::vector<std::string>{"wrzjh/audio/audio_allIn.mp3", "wrzjh/audio/audio_allIn_girl.mp3"}));

    // Chair 1 stakes everything and loses.
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::guZhuYiZhi(4, 1, 1380, 0)), 1);
    EXPECT_EQ(at(1)->m_llChip, 0);
    EXPECT_EQ(pot(), 2120);
    EXPECT_TRUE(scene->has("setPlayerState(1,7)"));
    EXPECT_EQ(data->m_wCurrentUser, 4);

    // The cards go face up, and the hand ends: the own player wins.
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::sendCard({hand("9d 9c 4s"), hand("Kd Jc 9s"), hand("Ah Kh Qh"), hand("2d 3c 7s"), hand("5d 5c 3h")})), 1);
    EXPECT_EQ(at(0)->m_handCards, cards("9d 9c 4s"));
    EXPECT_EQ(scene->named("hideUserBet").size(), 5u);
    EXPECT_EQ(scene->calls.back(), "showPotAnim()");

    zjh::End end;
    end.results = {-50, -1390, 2120, 0, -680};
    end.cards = {hand("9d 9c 4s"), hand("Kd Jc 9s"), hand("Ah Kh Qh"), hand("2d 3c 7s"), hand("5d 5c 3h")};
    end.out = {1, 1, 0, 1, 0};
    end.users = {1004, 1005, zjhtest::kOwnID, 1002, 1003};
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::gameEnd(end)), 1);
    EXPECT_TRUE(data->m_bGameOver);
    EXPECT_EQ(data->m_vecWinners, std::vector<int>{2});
    EXPECT_EQ(at(2)->m_handCards, cards("Ah Kh Qh"));
    EXPECT_TRUE(at(0)->m_handCards.empty()) << "a hand that is out stays hidden";
    EXPECT_TRUE(at(3)->m_handCards.empty()) << "a result of 0 shows nothing";
    EXPECT_EQ(at(4)->m_handCards, cards("5d 5c 3h"));
    EXPECT_EQ(at(1)->m_llRoundScore, -1390);
    EXPECT_EQ(data->getEndScoreIn(2), 2120);
    EXPECT_EQ(data->getEndScoreIn(1), -1390);
    EXPECT_EQ(data->getUserID(2), zjhtest::kOwnID);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("M_END_SCORE_1", 0), 1390);
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("wintype_1", true));
    EXPECT_EQ(data->getIsSameGame(), 0u);
    EXPECT_TRUE(data->getIsShowGameEnd());
    EXPECT_TRUE(scene->has("ShowWinScore(2,2120)"));
    EXPECT_EQ(scene->calls.back(), "gameStartJudge()");
    advance(1.9);
    EXPECT_FALSE(scene->has("showResult()"));
    advance(0.2);
    EXPECT_TRUE(scene->has("showResult()"));
}

TEST_F(ZjhHand, BetsOfNothingAndAStakeThatWins)
{
    startHand();
    // A bet of nothing moves neither the pot nor the totals; a negative one gives chips back.
    ASSERT_EQ(feedOne(zjh::addScore(2, 1, 0, 1)), 1);
    EXPECT_EQ(pot(), 50);
    EXPECT_EQ(at(1)->m_llTotalBet, 10);
    EXPECT_EQ(at(1)->m_llChip, 1390);
    ASSERT_EQ(feedOne(zjh::addScore(2, 1, -5, 1)), 1);
    EXPECT_EQ(at(1)->m_llChip, 1395);
    EXPECT_EQ(at(1)->m_llTotalBet, 10);
    EXPECT_EQ(pot(), 50);

    // Staking everything and winning shows no lost badge; a stake of nothing only passes the turn.
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::guZhuYiZhi(3, 2, 990, 1)), 1);
    EXPECT_EQ(at(2)->m_llChip, 0);
    EXPECT_EQ(pot(), 1040);
    EXPECT_TRUE(scene->named("setPlayerState").empty());
    EXPECT_TRUE(scene->has("stopCountdown(2)"));
    ASSERT_EQ(feedOne(zjh::guZhuYiZhi(4, 3, 0, 0)), 1);
    EXPECT_EQ(data->m_wCurrentUser, 4);
    EXPECT_EQ(pot(), 1040);

    // The table's information while a hand is played counts the game after it.
    data->m_cbSelfStatus = USER_STATUS_PLAYING;
    ASSERT_EQ(feedOne(TableScript::newTableInfo(zjhtest::kTableNumber, zjhtest::kOwnID, 8, 3)), 1);
    EXPECT_EQ(data->getCurrentGameCount(), 4u);
}

TEST_F(ZjhHand, TheNextHandCountsOnAndStartsFromTheServersScores)
{
    startHand();
    zjh::End end;
    end.results = {10, -10, 0, 0, 0};
    end.users = {1004, 1005, zjhtest::kOwnID, 1002, 1003};
    ASSERT_EQ(feedOne(zjh::gameEnd(end)), 1);
    EXPECT_EQ(data->getEndScoreIn(0), 10);
    // The server settles: its scores are what the next hand's chips start from.
    ASSERT_EQ(feedOne(TableScript::friendScore(1004, 1310)), 1);
    startHand();
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
    EXPECT_EQ(at(0)->m_llChip, 1300);
    EXPECT_EQ(at(0)->getUserNewScore(), 1310);
    EXPECT_EQ(data->getEndScoreIn(0), 10) << "only the first game of the table clears the totals";
    // A second game start of the same game is not counted again.
    startHand();
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
}

TEST_F(ZjhHand, FinalSettlementAndDismissal)
{
    startHand();
    ASSERT_EQ(feedOne(TableScript::dismissAsk(1003)), 1);
    EXPECT_EQ(data->getDismissUser(), 1003u);
    EXPECT_TRUE(scene->has("showDismiss(1)"));
    ASSERT_EQ(feedOne(TableScript::dismissVote(3, 1)), 1);
    ASSERT_EQ(feedOne(TableScript::dismissVote(4, 0)), 1);
    EXPECT_TRUE(scene->has("updateUserDismissInfo(3,1)"));
    EXPECT_TRUE(scene->has("showNoDismissInfo(4)"));

    scene->calls.clear();
    ASSERT_EQ(feedOne(zjhtest::finalRecord(1002, 3, 90, -40)), 1);
    EXPECT_FALSE(data->getIsGameEnd());
    const RoomNewTableOffRecord& other = data->m_bigSettlement[3];
    EXPECT_EQ(+other.dwUserID, 1002u);
    EXPECT_EQ(+other.dwWinCount, 3u);
    EXPECT_EQ(+other.lTotalScore, -40);
    EXPECT_EQ(+other.anGang, 0u) << "the mahjong counters stay zero";
    ASSERT_EQ(feedOne(zjhtest::finalRecord(zjhtest::kOwnID, 5, 120, 300)), 1);
    EXPECT_TRUE(data->getIsGameEnd());
    EXPECT_EQ(+data->m_bigSettlement[2].dwWinMax, 120u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", 1), 0);
    EXPECT_TRUE(scene->has("showDismiss(0)"));
    advance(1.9);
    EXPECT_FALSE(scene->has("showGameEndInfo()"));
    advance(0.2);
    EXPECT_TRUE(scene->has("showGameEndInfo()"));

    // Players leaving a table that is over stay on screen for the settlement.
    ASSERT_EQ(feedOne(TableScript::userStatus(1005, 0xFFFF, 1, USER_STATUS_IDLE)), 1);
    EXPECT_NE(data->getPlayerInfo(1005), nullptr);
    ASSERT_EQ(feedOne(TableScript::userStatus(1005, 0xFFFF, 1, USER_STATUS_NONE)), 1);
    EXPECT_EQ(data->getPlayerInfo(1005), nullptr);
}

TEST_F(ZjhHand, AStandUpOfTheOwnSeatLeavesTheTable)
{
    int disconnects = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, [&](void* object) {
        EXPECT_EQ(object, nullptr);
        ++disconnects;
    }, "GAME_DISCONNECT");
    ASSERT_EQ(feedOne(zjh::standUp(zjhtest::kTable, 3, 1)), 1);
    ASSERT_EQ(feedOne(zjh::standUp(zjhtest::kTable, 2, 0)), 1);
    EXPECT_EQ(disconnects, 0);
    ASSERT_EQ(feedOne(zjh::standUp(zjhtest::kTable, 2, 1)), 1);
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(scene->has("showReadyButton(0)"));
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(ZjhFixture, AReconnectionRestoresTheHandInPlay)
{
    connectRouted();
    RecordingScene* scene = recordScene();
    seatEveryone(USER_STATUS_PLAYING);
    ASSERT_EQ(feedOne(TableScript::friendScore(1002, 2000)), 1);
    ASSERT_EQ(feedOne(TableScript::gameStatus(wrzjh::GameData::kStatusPlaying)), 1);
    wrzjh::MSG_S_StatusPlay play = midHand(0);
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::scenePlay(play)), 1);

    EXPECT_EQ(data->m_llPot, 160);
    EXPECT_EQ(data->m_wTimes, 2);
    EXPECT_EQ(data->m_wRound, 3);
    EXPECT_EQ(data->m_llBlindAllIn, 150);
    EXPECT_EQ(at(3)->m_llChip, 1930) << "the score the server sent, less the bets";
    EXPECT_EQ(at(1)->m_llChip, 1000) << "a chair out of the hand keeps its score";
    EXPECT_EQ(at(2)->m_handCards, cards("5d 3c 2h")) << "the own looked cards come back";
    EXPECT_EQ(at(3)->m_handCards, std::vector<std::uint8_t>(3, 0)) << "another's cards stay face down";
    EXPECT_TRUE(at(4)->m_handCards.empty()) << "no bet, no cards";
    EXPECT_TRUE(scene->has("setPlayerState(3,6)"));
    EXPECT_TRUE(scene->has("setPlayerState(0,0)"));
    EXPECT_TRUE(scene->has("showBetAnim2(3,70,0)"));
    EXPECT_TRUE(scene->has("updateScore(20,1000)"));
    EXPECT_TRUE(scene->has("startCountdown(2,15)"));
    EXPECT_EQ(scene->calls.back(), "setOperateState(2)");

    // A chair whose player is gone from the record is cleared.
    play.dwUserID[4] = 0;
    ASSERT_EQ(feedOne(zjh::scenePlay(play)), 1);
    EXPECT_TRUE(scene->has("hidePlayer(4)"));
    EXPECT_EQ(data->getPlayerInfo(1003), nullptr);
}

TEST_F(ZjhFixture, ATableWaitingForAHandOffersTheReadyButton)
{
    connectRouted();
    RecordingScene* scene = recordScene();
    seatEveryone();
    ASSERT_EQ(feedOne(TableScript::gameStatus(wrzjh::GameData::kStatusFree)), 1);
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::sceneFree("三张牌")), 1);
    EXPECT_EQ(data->m_cbSelfStatus, USER_STATUS_SEATED);
    EXPECT_EQ(scene->calls, (std::vector<std::string>{"reset()", "updateTotalScore()", "showLoadingLayer(0)", "showReadyButton(1)"}));
    EXPECT_TRUE(logs.contains("房间名称 = 三张牌"));

    // While the table waits in status 200 the scene record only logs.
    ASSERT_EQ(feedOne(TableScript::gameStatus(wrzjh::GameData::kStatusWaiting)), 1);
    scene->calls.clear();
    ASSERT_EQ(feedOne(zjh::sceneFree("x")), 1);
    EXPECT_TRUE(scene->calls.empty());
}

} // namespace
