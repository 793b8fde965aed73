// The Dou Dizhu table scene carrying hands: the scene is driven through the operations the
// message controller calls, the player's own actions are touches on its widgets, and what they
// send is read back from the stand-in game server's end of the connection.

#include "TableFixture.h"

#include "ddz/ui/CallScore.h"
#include "ddz/ui/CardLoader.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/Clock.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/Takeout.h"
#include "ddz/ui/TakeoutCards.h"
#include "ddz/ui/TopMenu.h"

#include "core/PromptLayer.h"

#include "engine/scene/Sprite.h"

#include <algorithm>

namespace ddzui {
namespace {

using ddz::CardList;
using ddz::LordScene;
using ddz::Takeout;

CardList sorted(const std::string& text)
{
    CardList list = cards(text);
    ddz::sortCards(list);
    return list;
}

class Table : public SceneFixture {
protected:
    ddz::HandCards* hand() const { return scene->getHandCardsWidget(); }
    Takeout* buttons() const { return scene->getTakeoutWidget(); }

    // Deals the own hand, with `chair` to bid first, and runs the deal.
    void deal(const std::string& text, std::uint16_t firstChair)
    {
        const CardList dealt = cards(text);
        data->setHandCards(dealt.data(), static_cast<int>(dealt.size()));
        data->m_wCurrentSeat = firstChair;
        scene->initStartInfo();
        scene->showDispathCardAnim();
        testsupport::runSeconds(0.2);
    }

    // The own player becomes the landlord with these bottom cards and leads.
    void ownLandlord(const std::string& bottom)
    {
        const CardList three = cards(bottom);
        data->m_wLandlord = 1;
        data->m_cbGameStatus = ddz::LordData::kStatusPlay;
        data->m_wCurrentSeat = 1;
        data->m_cbCanPass = 0;
        scene->setBottomCards(three.data(), 3);
        scene->addHandCards(three);
        scene->showLordAnim(1);
        testsupport::runSeconds(1.1);
    }

    // Another seat plays (as the controller shows it).
    void othersPlay(std::uint16_t chair, const std::string& text, int left)
    {
        scene->showSpeak(chair, 0, false);
        const CardList played = cards(text);
        data->m_wLastOutSeat = chair;
        data->m_cbLastOutCount = static_cast<std::uint8_t>(played.size());
        std::copy(played.begin(), played.end(), data->m_cbLastOutCards.begin());
        scene->setLastTakeOutCard(chair, played.data(), static_cast<int>(played.size()));
        scene->setTakoutCards(chair, played.data(), static_cast<int>(played.size()), false);
        scene->setCardsCount(chair, left);
    }

    // A seat passes: its row empties and its speech icon says so.
    void passes(std::uint16_t chair)
    {
        scene->setTakoutCards(chair);
        scene->showSpeak(chair, 4, true);
    }

    // The own turn ends with the own choice echoed by the server.
    void ownTurnEnds()
    {
        scene->stopAlarm();
        scene->showTakeout(false);
    }

    // The own turn comes: following (can pass) or leading.
    void ownTurn(bool follow)
    {
        scene->setTakoutCards(1);
        scene->showSpeak(1, 0, false);
        data->m_wCurrentSeat = 1;
        data->m_cbCanPass = follow ? 1 : 0;
        scene->startAlarm(1, follow ? data->m_cbOutTime : data->m_cbLeadTime);
        scene->showTakeout(true);
    }

    // The own play as the controller echoes it.
    void ownPlayed(const CardList& played)
    {
        ownTurnEnds();
        data->m_wLastOutSeat = 1;
        data->m_cbLastOutCount = static_cast<std::uint8_t>(played.size());
        std::copy(played.begin(), played.end(), data->m_cbLastOutCards.begin());
        scene->setLastTakeOutCard(1, played.data(), static_cast<int>(played.size()));
        scene->showTakeoutCardsAnim(played.data(), static_cast<int>(played.size()));
        testsupport::runSeconds(0.3);
    }

    static CardList playedCards(const testsupport::PeerFrame& frame)
    {
        EXPECT_FALSE(frame.payload.empty());
        CardList out(frame.payload.begin() + 1, frame.payload.end());
        EXPECT_EQ(frame.payload[0], out.size());
        ddz::sortCards(out);
        return out;
    }

    static bool is(const testsupport::PeerFrame& frame, RoomCommand command)
    {
        return frame.mainId == command.mainId && frame.subId == command.subId;
    }

    void press(int tag) { ASSERT_TRUE(testsupport::tapWidget(buttons()->button(tag))) << tag; }

    int indexOf(ddz::Card card) const
    {
        const CardList& list = hand()->getLeftHandCards();
        return static_cast<int>(std::find(list.begin(), list.end(), card) - list.begin());
    }
};

TEST_F(Table, BuildsTheSeatsWhereThePlayersSit)
{
    openTable();
    seatEveryone();
    ddz::PlayerInfo* next = scene->getPlayerPanel(2);
    ddz::PlayerInfo* previous = scene->getPlayerPanel(0);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getNickname(), "下家老王");
    EXPECT_EQ(previous->getNickname(), "上家小美");
    EXPECT_GT(next->getPositionX(), 900) << "the next chair sits top right";
    EXPECT_LT(previous->getPositionX(), 100) << "the previous chair sits top left";
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(previous->getHead())->getTextureFile(), "head/head_50.png");
    EXPECT_EQ(scene->QueryLordPlayerInfo(5002)->m_strNickName, "下家老王");

    // A player who leaves stays in the archive for the room settlement.
    ddz::LordPlayerInfoPtr leaving = data->getPlayerInfo(5002);
    scene->onPlayerOut(leaving.get());
    EXPECT_FALSE(next->isVisible());
    EXPECT_NE(scene->QueryLordPlayerInfo(5002), nullptr);

    testsupport::LogCapture log;
    ddz::LordPlayerInfo stranger;
    stranger.m_userHead.wChairID = 7;
    scene->onPlayerIn(&stranger);
    EXPECT_TRUE(log.contains("onPlayerIn, player is NULL"));
}

TEST_F(Table, AWholeHandPlayedWithTapsSlidesAndHints)
{
    engine::installPangoTextMeasure();
    openTable();
    seatEveryone();
    deal("3 4 5 6 7 8 9 9 T J Q K K A 2 2 x", 0);
    ASSERT_EQ(hand()->getLeftHandCards().size(), 17u);
    EXPECT_TRUE(scene->getClock()->isVisible());
    EXPECT_EQ(scene->getCardsCount(2)->getCount(), 17);
    EXPECT_FALSE(scene->getCallScoreWidget()->isVisible()) << "the previous chair bids first";
    shoot("ddz-deal.png");

    // The previous chair bids 1, then the own bid: 1 is no longer offered.
    scene->showSpeak(0, 1, true);
    data->m_wCurrentSeat = 1;
    scene->startAlarm(1, data->m_cbCallTime);
    scene->showCallScore(true, 1, false);
    ddz::CallScore* bid = scene->getCallScoreWidget();
    ASSERT_TRUE(bid->isVisible());
    EXPECT_FALSE(bid->button(1)->isEnabled());
    EXPECT_TRUE(bid->button(0)->isEnabled());
    shoot("ddz-bid.png");
    const auto bids = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(bid->button(3))); });
    ASSERT_EQ(bids.size(), 1u);
    EXPECT_TRUE(is(bids[0], ddz::SUB_C_CALL_SCORE));
    EXPECT_EQ(bids[0].payload, std::vector<std::uint8_t>{3});
    scene->showSpeak(1, 3, true);

    // Landlord: the bottom cards join the hand, and the own seat leads.
    ownLandlord("5 6 Q");
    EXPECT_EQ(hand()->getLeftHandCards().size(), 20u);
    EXPECT_TRUE(scene->getTopMenu()->getHolder()->isVisible());
    EXPECT_TRUE(scene->getPlayerPanel(1)->getRoleMark()->isVisible());
    ASSERT_TRUE(buttons()->isVisible());
    EXPECT_FALSE(buttons()->button(Takeout::kPassTag)->isEnabled()) << "the leader cannot pass";
    EXPECT_FALSE(scene->getSpeakIcon(1)->isVisible());

    // A slide from the 7 down to the 3 raises the straight within it, and "play" sends it.
    const CardList& list = hand()->getLeftHandCards();
    const int seven = indexOf(cards("7").front());
    const int three = static_cast<int>(list.size()) - 1;
    testsupport::TouchDriver().drag(cardPoint(hand(), seven), cardPoint(hand(), three), 6);
    CardList raised = hand()->getUpperCards();
    ddz::sortCards(raised);
    ASSERT_EQ(raised.size(), 5u);
    // The lower edge of the play button lies over the hand's touch area; the button takes it.
    engine::ui::Button* playButton = buttons()->button(Takeout::kPlayTag);
    const engine::Vec2 edge = testsupport::worldPoint(playButton, playButton->getContentSize().width / 2, 4);
    ASSERT_LT(edge.y, ddz::HandCards::kCardY + 243);
    const auto lead = sentBy([&] { ASSERT_TRUE(testsupport::tapAt(edge)); });
    ASSERT_EQ(lead.size(), 1u);
    EXPECT_TRUE(is(lead[0], ddz::SUB_C_OUT_CARD));
    EXPECT_EQ(playedCards(lead[0]), raised);
    EXPECT_FALSE(buttons()->isVisible());
    ownPlayed(raised);
    EXPECT_EQ(hand()->getLeftHandCards().size(), 15u);
    EXPECT_EQ(scene->getTakeoutRow(1)->cardCount(), 5);

    // The next chair beats it, the previous one beats that; the own seat passes.
    scene->startAlarm(2, data->m_cbOutTime);
    othersPlay(2, "8 9 T J Q", 12);
    scene->startAlarm(0, data->m_cbOutTime);
    othersPlay(0, "T J Q K A", 12);
    testsupport::runSeconds(1.0);
    EXPECT_EQ(scene->getTakeoutRow(1)->cardCount(), 5);
    EXPECT_EQ(scene->getTakeoutRow(2)->cardCount(), 5);
    EXPECT_EQ(scene->getTakeoutRow(0)->cardCount(), 5);
    shoot("ddz-play.png");
    ownTurn(true);
    EXPECT_TRUE(buttons()->button(Takeout::kNotBigTag)->isVisible()) << "nothing in the hand beats the ace-high straight";
    EXPECT_FALSE(buttons()->button(Takeout::kPlayTag)->isVisible());
    EXPECT_TRUE(scene->getRoot()->getChildByTag(LordScene::kTagNotBig)->isVisible());
    const auto pass = sentBy([&] { press(Takeout::kNotBigTag); });
    ASSERT_EQ(pass.size(), 1u);
    EXPECT_TRUE(is(pass[0], ddz::SUB_C_PASS_CARD));
    ownTurnEnds();
    passes(1);

    // A new trick: the previous chair leads a pair; the hint walks the pairs upwards.
    passes(2);
    scene->setTakoutCards(0);
    othersPlay(0, "3 3", 10);
    ownTurn(true);
    std::vector<CardList> hints;
    for (int press_ = 0; press_ < 3; ++press_) {
        press(Takeout::kHintTag);
        CardList shown = hand()->getUpperCards();
        ddz::sortCards(shown);
        hints.push_back(shown);
    }
    ASSERT_EQ(hints[0].size(), 2u);
    EXPECT_EQ(ddz::getCardValue(hints[0][0]), 9);
    EXPECT_EQ(ddz::getCardValue(hints[1][0]), 12);
    EXPECT_EQ(ddz::getCardValue(hints[2][0]), 13);
    const auto pair = sentBy([&] { press(Takeout::kPlayTag); });
    ASSERT_EQ(pair.size(), 1u);
    EXPECT_EQ(playedCards(pair[0]), hints[2]);
    ownPlayed(hints[2]);

    // A bomb from the next chair: its frames play; nothing of the own hand beats it, so only the
    // cannot-beat button is offered, and a hint asked for all the same passes at once.
    testsupport::runSeconds(1.5);
    othersPlay(2, "6 6 6 6", 8);
    testsupport::runSeconds(0.45);
    shoot("ddz-bomb.png");
    ownTurn(true);
    EXPECT_FALSE(buttons()->button(Takeout::kHintTag)->isVisible());
    const auto hintPass = sentBy([&] { EXPECT_EQ(scene->onTakeout(Takeout::TAKEOUT_PROMPT), 1); });
    ASSERT_EQ(hintPass.size(), 1u);
    EXPECT_TRUE(is(hintPass[0], ddz::SUB_C_PASS_CARD));
    ownTurnEnds();
    passes(1);
    testsupport::runSeconds(1.2);

    // The own seat leads again; two cards that are no pair are refused on screen.
    passes(0);
    scene->setTakoutCards(2);
    scene->initSpeak();
    ownTurn(false);
    testsupport::TouchDriver finger;
    finger.tap(cardPoint(hand(), 0));
    finger.tap(cardPoint(hand(), 3));
    const auto refused = sentBy([&] { press(Takeout::kPlayTag); });
    EXPECT_TRUE(refused.empty());
    EXPECT_TRUE(buttons()->isVisible()) << "the buttons stay after a refused play";
    EXPECT_NE(scene->getRoot()->getChildByName("not_right_takeout"), nullptr);
    testsupport::runSeconds(3.2);
    EXPECT_EQ(scene->getRoot()->getChildByName("not_right_takeout"), nullptr);

    // The end: the hand goes, the others' cards are shown quietly, and the spring plays.
    ownTurnEnds();
    scene->initSpeak();
    scene->setTakoutCards(1);
    scene->removeAllHandCards();
    const CardList nextLeft = cards("4 7 8 K 2 2 X");
    const CardList previousLeft = cards("5 5 8 9 T J Q A");
    scene->setTakoutCards(2, nextLeft.data(), static_cast<int>(nextLeft.size()), true);
    scene->setTakoutCards(0, previousLeft.data(), static_cast<int>(previousLeft.size()), true);
    scene->showSpringAnim();
    testsupport::runSeconds(0.5);
    EXPECT_TRUE(hand()->getLeftHandCards().empty());
    shoot("ddz-end.png");
}

TEST_F(Table, BidRuleAndTheOwnBiddingTimeout)
{
    struct Case {
        const char* hand;
        bool privateTable;
        bool onlyThree;
        std::vector<std::vector<std::uint8_t>> sent;
    };
    const Case table[] = {
        {"x X 3 4 5 6 7 8 9 T J Q K A 3 4 5", false, true, {{3}}},
        {"2 2 2 2 3 4 5 6 7 8 9 T J Q K A 3", false, true, {{3}}},
        {"x 2 2 2 3 4 5 6 7 8 9 T J Q K A 3", false, false, {{0}}},
        {"x X 3 4 5 6 7 8 9 T J Q K A 3 4 5", true, true, {}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.hand);
        UserInfo::instance()->setEnterGameType(c.privateTable ? ENTER_GAME_CREATE_TABLE : ENTER_GAME_TABLE_LIST);
        openTable();
        data->m_cbGameStatus = ddz::LordData::kStatusCall;
        data->m_wLandlord = ddz::LordData::kNoChair;
        data->m_cbCallTime = 3;
        deal(c.hand, 1);
        ddz::CallScore* bid = scene->getCallScoreWidget();
        ASSERT_TRUE(bid->isVisible());
        EXPECT_EQ(bid->button(1)->isEnabled(), !c.onlyThree);
        EXPECT_EQ(bid->button(0)->isEnabled(), !c.onlyThree);
        EXPECT_TRUE(bid->button(3)->isEnabled());
        const auto sent = sentBy([] { testsupport::runSeconds(4.5, 0.05f); });
        std::vector<std::vector<std::uint8_t>> payloads;
        for (const auto& frame : sent) {
            EXPECT_TRUE(is(frame, ddz::SUB_C_CALL_SCORE));
            payloads.push_back(frame.payload);
        }
        EXPECT_EQ(payloads, c.sent);
    }
    UserInfo::instance()->setEnterGameType(ENTER_GAME_TABLE_LIST);
}

TEST_F(Table, SlowTurnsShortenTheClockUntilTheNextHand)
{
    openTable();
    data->m_wLandlord = 2;
    ddz::Clock* clock = scene->getClock();
    // While bidding nothing counts.
    data->m_wLandlord = ddz::LordData::kNoChair;
    scene->startAlarm(1, 15);
    testsupport::runSeconds(5.5, 0.05f);
    EXPECT_EQ(data->m_clockAlertLevels[1], 0);

    data->m_wLandlord = 2;
    struct Turn {
        int starts;   // seconds the clock starts with
        int playAt;   // seconds left when the player plays
    };
    // 10 left twice: level 2 (5 s less); then 2 left twice: level 4 (10 s less).
    const Turn turns[] = {{15, 5}, {15, 5}, {10, 1}, {15, 1}, {5, 1}, {5, 1}};
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.starts);
        scene->startAlarm(1, 15);
        EXPECT_EQ(clock->getSecondsLeft(), turn.starts);
        testsupport::runSeconds(turn.starts - turn.playAt + 0.5, 0.05f);
        scene->stopAlarm();
    }
    EXPECT_EQ(data->m_clockAlertLevels[1], 4);
    data->init();
    scene->startAlarm(1, 15);
    EXPECT_EQ(clock->getSecondsLeft(), 15) << "a new hand restores the full time";
}

TEST_F(Table, TrusteeshipPlaysTheLowestGroupAndHandsBackWithoutPlaying)
{
    openTable();
    seatEveryone();
    deal("3 4 5 6 7 8 9 9 9 J Q K K A 2 2 x", 2);
    ownLandlord("5 5 Q");
    ASSERT_TRUE(buttons()->isVisible());
    // Leading with nothing to beat: the lowest group (the single 3) goes at once.
    const auto played = sentBy([&] { scene->onMenuEvent(1); });
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(playedCards(played[0]), sorted("3"));
    EXPECT_EQ(data->m_cbTrust, 1);
    EXPECT_EQ(data->m_wCurrentSeat, 2) << "the turn moves on so that it is not played twice";
    EXPECT_FALSE(buttons()->isVisible());
    EXPECT_TRUE(hand()->getCancelTrustButton()->isVisible());
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(scene->getPlayerPanel(1)->getHead())->getTextureFile(), "ddz/lord/figure_trust.png");

    // Following in trusteeship: the hint is played a second later.
    const CardList three = cards("3");
    scene->removeHandCards(three.data(), 1);
    othersPlay(2, "4", 16);
    data->m_wCurrentSeat = 1;
    data->m_cbCanPass = 1;
    const auto follow = sentBy([&] {
        scene->showTakeout(true);
        testsupport::runSeconds(1.1);
    });
    ASSERT_EQ(follow.size(), 1u);
    EXPECT_TRUE(is(follow[0], ddz::SUB_C_OUT_CARD));
    EXPECT_EQ(playedCards(follow[0]).size(), 1u);

    // Handing back on the own turn sends nothing: the player plays himself.
    data->m_wCurrentSeat = 1;
    const auto back = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(hand()->getCancelTrustButton())); });
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(data->m_cbTrust, 0);
    EXPECT_FALSE(hand()->isTrust());
}

TEST_F(Table, RocketShakesTheTableAndQuietPlaysShowNothing)
{
    openTable();
    seatEveryone();
    data->m_wLandlord = 2;
    const CardList rocket = cards("x X");
    const std::size_t before = scene->getRoot()->getChildrenCount();
    scene->setTakoutCards(0, rocket.data(), 2, true);
    EXPECT_EQ(scene->getRoot()->getChildrenCount(), before) << "a restored play shows no effect";
    EXPECT_EQ(data->m_cbAddMultiple, 0);

    scene->setTakoutCards(0, rocket.data(), 2, false);
    EXPECT_EQ(data->m_cbAddMultiple, 1);
    EXPECT_EQ(scene->getRoot()->getChildrenCount(), before + 1) << "the rocket flies";
    testsupport::runSeconds(0.05);
    EXPECT_NE(scene->getRoot()->getPositionX(), 0) << "the table shakes";
    testsupport::runSeconds(1.2);
    EXPECT_EQ(scene->getRoot()->getPositionX(), 0);
    EXPECT_EQ(scene->getRoot()->getChildrenCount(), before) << "effects remove themselves";
    // The landlord's last played card carries the mark.
    const CardList single = cards("K");
    scene->setTakoutCards(2, single.data(), 1, true);
    EXPECT_EQ(scene->getTakeoutRow(2)->getChildren()[0]->getChildrenCount(), 1u);
}

// A reconnection in the middle of a hand redraws it from the restored state: the hand, the
// landlord, the bottom cards and the last play, drawn without effects.
TEST_F(Table, ARestoredHandIsRedrawnQuietly)
{
    openTable();
    seatEveryone();
    data->m_cbGameStatus = ddz::LordData::kStatusPlay;
    data->m_wLandlord = 2;
    scene->setHandCards(cards("3 4 5 6 7 9 T J Q K"));
    scene->setLord(2);
    const CardList bottom = cards("8 8 A");
    scene->setBottomCards(bottom.data(), 3);
    const CardList bomb = cards("9 9 9 9");
    const std::size_t before = scene->getRoot()->getChildrenCount();
    scene->setTakoutCards(2, bomb.data(), 4, true);
    scene->setLastTakeOutCard(2, bomb.data(), 4);
    EXPECT_EQ(scene->getRoot()->getChildrenCount(), before) << "no bomb frames for a restored play";
    EXPECT_EQ(scene->getTakeoutRow(2)->cardCount(), 4);
    EXPECT_EQ(scene->getTopMenu()->getHolder()->getChildrenCount(), 3u);
    EXPECT_TRUE(scene->getPlayerPanel(2)->getCrown()->isVisible());
    ownTurn(true);
    EXPECT_TRUE(buttons()->button(Takeout::kNotBigTag)->isVisible()) << "nothing in the hand beats the bomb";

    // A restored play with no cards: the seat to move leads, with nothing to beat.
    scene->setLastTakeOutCard(2, bomb.data(), 0);
    EXPECT_EQ(scene->getLastCardsInfo(), nullptr);
    ownTurn(false);
    EXPECT_TRUE(buttons()->button(Takeout::kPlayTag)->isVisible());
    EXPECT_FALSE(buttons()->button(Takeout::kPassTag)->isEnabled());
}

TEST_F(Table, BackKeyStaysAndLeavingIsRefusedWithAReason)
{
    openTable();
    testsupport::LogCapture log;
    testsupport::pressBack();
    EXPECT_TRUE(log.contains("onBackPressed, Do Nothing"));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene->getParent());
    scene->exitGame(false);
    EXPECT_TRUE(log.contains("游戏禁止退出"));
    data->m_cbUserStatus = 5;
    scene->exitGame(true);
    EXPECT_TRUE(log.contains("游戏状态禁止退出"));
}

} // namespace
} // namespace ddzui
