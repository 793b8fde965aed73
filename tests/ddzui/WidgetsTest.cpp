// The play and bid buttons, the played-cards rows, the card counters, the turn clock and the seat
// panel of the Dou Dizhu table, each on its own screen.

#include "TableFixture.h"

#include "ddz/LordUtil.h"
#include "ddz/ui/CallScore.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/Clock.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/Takeout.h"
#include "ddz/ui/TakeoutCards.h"

#include "engine/ui/ImageView.h"

namespace ddzui {
namespace {

using ddz::CardList;

class Widgets : public ScreenFixture {};

// Stands in for the table behind the play buttons: it keeps the events in the order they arrive
// and hands back whatever answer the test has set. That answer decides what the panel does after a
// play: 0 leaves the buttons up, 1 takes them away.
class TakeoutRecorder : public ddz::TakeoutListener {
public:
    int onTakeout(int event) override
    {
        events.push_back(event);
        return answer;
    }
    std::vector<int> events;
    int answer = 1;
};

TEST_F(Widgets, PlayButtonsFollowTheirMask)
{
    TakeoutRecorder listener;
    ddz::Takeout* takeout = ddz::Takeout::create(&listener);
    takeout->setPosition(400, 320);
    show(takeout);
    using T = ddz::Takeout;
    // One mask and the buttons it must bring up. Masks 14 and 15 differ in their lowest bit alone,
    // and with it the pass button goes from greyed to usable. Mask 16 shares no bit with them and
    // swaps the whole set for the single not-big button.
    struct Case {
        int mask;
        bool pass, passEnabled, hint, play, notBig;
    };
    for (const Case& c : {Case{14, true, false, true, true, false}, Case{15, true, true, true, true, false},
                          Case{16, false, false, false, false, true}}) {
        SCOPED_TRACE(c.mask);
        takeout->setTakeout(c.mask, false);
        EXPECT_TRUE(takeout->isVisible());
        EXPECT_EQ(takeout->button(T::kPassTag)->isVisible(), c.pass);
        // For mask 16 the pass button is hidden, so its enabled state is left unchecked and the
        // false in that row carries no meaning.
        if (c.pass) {
            EXPECT_EQ(takeout->button(T::kPassTag)->isEnabled(), c.passEnabled);
        }
        EXPECT_EQ(takeout->button(T::kHintTag)->isVisible(), c.hint);
        EXPECT_EQ(takeout->button(T::kPlayTag)->isVisible(), c.play);
        EXPECT_EQ(takeout->button(T::kNotBigTag)->isVisible(), c.notBig);
        EXPECT_FALSE(takeout->button(T::kReselectTag)->isVisible());
    }

    // A disabled pass takes no touch; a refused play keeps the buttons, a sent one hides them.
    takeout->setTakeout(14, false);
    testsupport::tapWidget(takeout->button(T::kPassTag));
    EXPECT_TRUE(listener.events.empty());
    // The refused play still reaches the listener: its event is recorded before the answer 0 keeps
    // the panel up.
    listener.answer = 0;
    ASSERT_TRUE(testsupport::tapWidget(takeout->button(T::kPlayTag)));
    EXPECT_TRUE(takeout->isVisible());
    listener.answer = 1;
    // The hint is answered with 1 as well, yet it must not hide the panel, or the tap on play
    // right after it would find no button.
    testsupport::tapWidget(takeout->button(T::kHintTag));
    testsupport::tapWidget(takeout->button(T::kPlayTag));
    EXPECT_FALSE(takeout->isVisible());
    takeout->setTakeout(16, false);
    testsupport::tapWidget(takeout->button(T::kNotBigTag));
    // In order: 8 from the refused play, 4 from the hint, 8 from the play that went out, 16 from
    // the not-big button. The tap on the disabled pass left nothing.
    EXPECT_EQ(listener.events, (std::vector<int>{8, 4, 8, 16}));
    EXPECT_FALSE(takeout->isVisible());
}

class BidRecorder : public ddz::CallScoreListener {
public:
    void onCallScore(int score) override { bids.push_back(score); }
    std::vector<int> bids;
};

TEST_F(Widgets, BidPanelOffersOnlyHigherBids)
{
    BidRecorder listener;
    ddz::CallScore* call = ddz::CallScore::create(&listener);
    call->setPosition(400, 320);
    show(call);
    // With 2 already bid, 3 is the one bid left. The zero bid is disabled here too, while the call
    // with 0 and true further down enables it.
    call->setLastScore(2, false);
    EXPECT_FALSE(call->button(1)->isEnabled());
    EXPECT_FALSE(call->button(2)->isEnabled());
    EXPECT_TRUE(call->button(3)->isEnabled());
    EXPECT_FALSE(call->button(0)->isEnabled());
    testsupport::tapWidget(call->button(1));
    EXPECT_TRUE(listener.bids.empty());
    call->setLastScore(0, true);
    for (int score : {0, 1, 2, 3}) {
        EXPECT_TRUE(call->button(score)->isEnabled()) << score;
    }
    ASSERT_TRUE(testsupport::tapWidget(call->button(2)));
    EXPECT_EQ(listener.bids, std::vector<int>{2});
    // Bidding closes the panel by itself; nothing in the test hides it.
    EXPECT_FALSE(call->isVisible());
}

TEST_F(Widgets, PlayedRowsLayOutBySeat)
{
    ddz::TakeoutCards* own = ddz::TakeoutCards::create(1);
    ddz::TakeoutCards* previous = ddz::TakeoutCards::create(0);
    ddz::TakeoutCards* next = ddz::TakeoutCards::create(2);
    engine::Node* holder = engine::Node::create();
    for (engine::Node* row : {static_cast<engine::Node*>(own), static_cast<engine::Node*>(previous), static_cast<engine::Node*>(next)}) {
        holder->addChild(row);
    }
    show(holder);

    own->setCards(cards("3 4 5 6 7"), true);
    ASSERT_EQ(own->getChildrenCount(), 5u);
    // The own row is centred on the 1280 wide screen: five cards take 5 * 30 + 28 = 178, so the
    // first stands at (1280 - 178) / 2 = 551.
    EXPECT_FLOAT_EQ(own->getChildren()[0]->getPositionX(), (1280 - (5 * 30 + 28)) / 2.0f);
    // The cards went in lowest first, so the row has sorted them; a card node's tag is its card
    // value.
    EXPECT_EQ(own->getChildren()[0]->getTag(), cards("7").front()) << "highest first";
    EXPECT_EQ(own->getChildren()[4]->getChildrenCount(), 1u) << "the landlord's last card is marked";

    next->setCards(cards("3 4 5 6 7 8 9 T J"), false);
    ASSERT_EQ(next->getChildrenCount(), 9u);
    // This row holds seven cards, 30 apart, and ends at 0: card 0 is at -180 and card 6 at -180 +
    // 6 * 30 = 0. Card 7 wraps to the start of a second row, 45 lower.
    EXPECT_FLOAT_EQ(next->getChildren()[0]->getPositionX(), -180);
    EXPECT_FLOAT_EQ(next->getChildren()[6]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(next->getChildren()[7]->getPositionX(), -180);
    EXPECT_FLOAT_EQ(next->getChildren()[7]->getPositionY(), -45);

    // A replay puts four cards in a row: 17 cards take four rows of four and one of one.
    previous->setReplaying(true);
    previous->setCards(cards("3 3 4 4 5 5 6 6 7 7 8 8 9 9 T T J"), false);
    ASSERT_EQ(previous->getChildrenCount(), 17u);
    // Card 16 opens the fifth row, at 4 * -45 = -180. This seat's rows run rightwards from 0, so
    // card 3, the last of the first row, is at 3 * 30 = 90.
    EXPECT_FLOAT_EQ(previous->getChildren()[16]->getPositionX(), 0);
    EXPECT_FLOAT_EQ(previous->getChildren()[16]->getPositionY(), -180);
    EXPECT_FLOAT_EQ(previous->getChildren()[3]->getPositionX(), 90);

    // Three with a pair fans out from one spot.
    previous->setReplaying(false);
    previous->setCards(cards("9 9 9 4 4"), false);
    ASSERT_EQ(previous->getChildrenCount(), 5u);
    // The first card has its tilt at once; the others are checked after half a second, when their
    // movement has ended.
    EXPECT_FLOAT_EQ(previous->getChildren()[0]->getRotation(), -20);
    testsupport::runSeconds(0.5);
    EXPECT_FLOAT_EQ(previous->getChildren()[2]->getRotation(), 20);
    EXPECT_FLOAT_EQ(previous->getChildren()[4]->getPositionX(), 20 + 160);
}

TEST_F(Widgets, CardCounterWarnsOnTheLastThree)
{
    ddz::CardsCount* counter = ddz::CardsCount::create(0);
    show(counter);
    counter->setCount(2);
    auto* alert = counter->getChildByTag<engine::ui::ImageView*>(ddz::CardsCount::kAlertTag);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_EQ(alert->getTextureFile(), "ddz/lord/leave_card_num_alert_2.png");
    testsupport::runSeconds(0.5);
    // The tolerance is there because the pulse is sampled at whatever frame the half second ends
    // on.
    EXPECT_NEAR(alert->getScale(), 2.0f, 0.05f) << "it pulses";
    counter->setCount(10);
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(counter->getChildByTag(ddz::CardsCount::kDigitsTag)->isVisible()) << "only the back shows";
}

// Stamps every call with a time the test sets, as the recorder measures none itself. The test sets
// the time before running each second, so whatever happens during the fifth second is stamped 5.
class ClockRecorder : public ddz::ClockListener {
public:
    void onClockTimeout() override { timeouts.push_back(now()); }
    void onClockTimeAlert(int pos, int time) override { alerts.push_back({pos, time, now()}); }
    struct Alert {
        int pos, time;
        double at;
    };
    double now() const { return elapsed; }
    std::vector<double> timeouts;
    std::vector<Alert> alerts;
    double elapsed = 0;
};

TEST_F(Widgets, ClockAlertsTheOwnSeatAndTimesOutOneTickAfterZero)
{
    ClockRecorder listener;
    ddz::Clock* clock = ddz::Clock::create(&listener);
    show(clock);
    clock->start(1, 15);
    EXPECT_FLOAT_EQ(clock->getPositionX(), 640);
    for (int second = 1; second <= 17; ++second) {
        listener.elapsed = second;
        testsupport::runSeconds(1.0, 0.05f);
    }
    // From 15, the alert for 10 comes in second 5 and the one for 2 in second 13. Zero is reached
    // at 15 and the time-out follows at 16; the run goes on to 17 to show that it comes once.
    ASSERT_EQ(listener.alerts.size(), 2u);
    EXPECT_EQ(listener.alerts[0].time, 10);
    EXPECT_DOUBLE_EQ(listener.alerts[0].at, 5);
    EXPECT_EQ(listener.alerts[1].time, 2);
    EXPECT_DOUBLE_EQ(listener.alerts[1].at, 13);
    EXPECT_EQ(listener.timeouts, std::vector<double>{16});
    EXPECT_FALSE(clock->isVisible());

    // Another seat: no alerts, only the time-out; a stop in the last second prevents it.
    listener = ClockRecorder();
    clock->start(2, 3);
    // The clock reaches zero at 3 and would time out at 4, so stopping at 3.5 falls between the
    // two. The two seconds after it would expose a late time-out.
    testsupport::runSeconds(3.5, 0.05f);
    clock->stop();
    testsupport::runSeconds(2.0, 0.05f);
    EXPECT_TRUE(listener.alerts.empty());
    EXPECT_TRUE(listener.timeouts.empty());
    // A stopped clock can be started again: from 1, the time-out is due at 2, within the 2.5
    // seconds run.
    clock->start(0, 1);
    testsupport::runSeconds(2.5, 0.05f);
    EXPECT_EQ(listener.timeouts.size(), 1u);
}

TEST_F(Widgets, SeatPanelFallsBackToTheShownPlayersGender)
{
    struct Case {
        std::uint8_t gender;
        const char* head;
    };
    // Face 333 has no picture, so the gender picks the head: 1 gives head_0 and 0 gives head_50.
    for (const Case& c : {Case{1, "head/head_0.png"}, Case{0, "head/head_50.png"}}) {
        ddz::PlayerInfo* panel = ddz::PlayerInfo::create(nullptr, 2);
        show(panel);
        ddz::LordPlayerInfo player;
        player.m_userHead.dwUserID = 7001;
        player.m_userHead.wFaceID = 333;   // no such picture
        player.m_userHead.cbGender = c.gender;
        panel->setPlayerInfo(&player);
        panel->showIn(333);
        auto* head = dynamic_cast<engine::ui::ImageView*>(panel->getHead());
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->getTextureFile(), c.head);
        EXPECT_TRUE(head->isVisible());
        // The panel was given the address of a local, so it is cleared before the player goes out
        // of scope at the end of the pass.
        panel->setPlayerInfo(nullptr);
    }
}

TEST_F(Widgets, SeatPanelGoldRoleTrustAndOffline)
{
    ddz::PlayerInfo* other = ddz::PlayerInfo::create(nullptr, 0);
    ddz::PlayerInfo* own = ddz::PlayerInfo::create(nullptr, 1);
    engine::Node* holder = engine::Node::create();
    holder->addChild(other);
    holder->addChild(own);
    show(holder);
    // Both panels get the same amount, so the difference in what they show comes from the seat
    // alone.
    other->setGold(35600);
    own->setGold(35600);
    EXPECT_EQ(other->getGold(), ddz::LordUtil::formatGold(35600));
    EXPECT_TRUE(other->getContent()->getChildByTag(table::SeatPanel::kScoreTag)->isVisible());
    EXPECT_FALSE(own->getContent()->getChildByTag(table::SeatPanel::kScoreTag)->isVisible()) << "the own gold stays hidden";

    other->setLord(true);
    EXPECT_EQ(other->getRoleMark()->getTextureFile(), "ddz/lord/lord_icon.png");
    EXPECT_TRUE(other->getCrown()->isVisible());
    other->setLord(false);
    EXPECT_EQ(other->getRoleMark()->getTextureFile(), "ddz/lord/farmer_icon.png");
    EXPECT_FALSE(other->getCrown()->isVisible());
    // Called after the farmer mark was set, so it has to hide the mark whichever role it shows.
    other->hideLord();
    EXPECT_FALSE(other->getRoleMark()->isVisible());

    // UserInfo is shared by the whole process, so the face is set here and not left to what ran
    // before.
    UserInfo::instance()->m_wFaceID = 0;
    ddz::LordPlayerInfo player;
    player.m_userHead.cbGender = 1;
    own->setPlayerInfo(&player);
    own->setTrust(true);
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(own->getHead())->getTextureFile(), "ddz/lord/figure_trust.png");
    // Ending trust has to bring the ordinary head back in place of the trust figure.
    own->setTrust(false);
    EXPECT_EQ(dynamic_cast<engine::ui::ImageView*>(own->getHead())->getTextureFile(), "head/head_0.png");

    // State 6 marks the player offline and hides the figure; state 5 ends the offline mark.
    other->showState(6);
    EXPECT_TRUE(other->isOffline());
    EXPECT_FALSE(other->getFigure()->isVisible());
    other->showState(5);
    EXPECT_FALSE(other->isOffline());
    // The holder is still on screen when the local player is destroyed, so the panel must let go
    // of it first.
    own->setPlayerInfo(nullptr);
}

} // namespace
} // namespace ddzui
