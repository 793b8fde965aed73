// The dialogs the table never opens, as built: the help pages' paging, the address warning's
// dismissal rest, the leave dialog's confirming stage and the low-coins tip's listener.

#include "DialogFixture.h"

#include "hslzmj/ui/SparrowTips.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hslui {
namespace {

using hslzmj::Help;

// Adds nothing to the dialog fixture; it only gives these tests their own suite name.
class Tips : public DialogFixture {};

TEST_F(Tips, HelpPagesLeafWithinTheirThreePagesAndComeBackWhereTheyWere)
{
    Help* help = Help::create();
    show(help);
    // Page -1 stands for the rules, which are not one of the description pages.
    EXPECT_EQ(help->getPage(), -1);
    EXPECT_TRUE(help->getRulePage()->isVisible());
    EXPECT_FALSE(help->getNextButton()->isVisible());
    struct Step {
        const char* action;
        int page;
        bool front;
        bool next;
    };
    // Going back from page 0 and forward from page 2 changes nothing. "rules" gives -1 but leaves
    // both arrows as they were and remembers page 2, so "describe" returns there and "front" then
    // gives 1.
    const Step steps[] = {{"describe", 0, false, true}, {"front", 0, false, true}, {"next", 1, true, true},
                          {"next", 2, true, false},     {"next", 2, true, false},  {"rules", -1, true, false},
                          {"describe", 2, true, false}, {"front", 1, true, true}};
    for (const Step& s : steps) {
        const std::string a = s.action;
        if (a == "describe") {
            help->showDescription();
        } else if (a == "rules") {
            help->showRules();
        } else if (a == "front") {
            help->front();
        } else {
            help->next();
        }
        EXPECT_EQ(help->getPage(), s.page) << a;
        for (int p = 0; p < Help::kPages; ++p) {
            // With page -1 no index matches, so all the description pages must be hidden while the
            // rules show.
            EXPECT_EQ(help->getDescriptionPage(p)->isVisible(), p == s.page) << a << " page " << p;
        }
        EXPECT_EQ(help->getFrontButton()->isTouchEnabled(), s.front) << a;
        EXPECT_EQ(help->getNextButton()->isTouchEnabled(), s.next) << a;
    }
    EXPECT_FALSE(help->getRulePage()->isVisible());
}

TEST_F(Tips, TheAddressWarningAsksForDismissalOnceInTwentySeconds)
{
    hslzmj::IPTip* tip = hslzmj::IPTip::create();
    show(tip);
    tip->updateText("玩家东家与西家IP相同");
    EXPECT_EQ(tip->getTextLabel()->getString(), "玩家东家与西家IP相同");
    engine::Node* dismiss = tip->getBackground()->getChildByTag(hslzmj::IPTip::kDismissTag);
    // The count covers only frames sent during this tap, so earlier dismissals cannot be mistaken
    // for new ones.
    EXPECT_EQ(framesOf(sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(dismiss)); }), ROOM_DISMISS_TABLE).size(), 1u);
    // After 19 of the 20 seconds the tap sends nothing and the prompt names the one that is left.
    // That refused tap does not restart the rest, since 1.1 seconds later the next one goes
    // through.
    advance(19);
    EXPECT_TRUE(framesOf(sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(dismiss)); }), ROOM_DISMISS_TABLE).empty());
    EXPECT_EQ(prompt(), "无法申请解散，剩余时间1秒");
    advance(1.1);
    EXPECT_EQ(framesOf(sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(dismiss)); }), ROOM_DISMISS_TABLE).size(), 1u);
    ASSERT_TRUE(testsupport::tapWidget(tip->getBackground()->getChildByTag(hslzmj::IPTip::kExitTag)));
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(Tips, TheLeaveDialogStandsUpFromEitherStage)
{
    seatEveryone(USER_STATUS_SEATED);
    hslzmj::Leave* leave = hslzmj::Leave::create();
    show(leave);
    // The confirming stage replaces the first one: it brings its own background and hides the
    // other, so only its buttons can be tapped.
    leave->confirm();
    ASSERT_NE(leave->getConfirmBg(), nullptr);
    EXPECT_FALSE(leave->getBackground()->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(leave->getConfirmBg()->getChildByTag(hslzmj::Leave::kConfirmExitTag)));
    advance(0.2);
    ASSERT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    const auto standUps = server.requests(ROOM_STAND_UP);
    ASSERT_EQ(standUps.size(), 1u);
    // Byte 0 of the request holds the table and byte 2 the chair, so the seat given up is the
    // player's own.
    EXPECT_EQ(standUps[0].payload.at(0), mjtest::kTable);
    EXPECT_EQ(standUps[0].payload.at(2), mjtest::kOwnChair);
    EXPECT_EQ(user->m_nCurrentServerID, 0);
}

TEST_F(Tips, TheLowCoinsTipHidesAndTellsItsListener)
{
    // The tip gets a bare pointer to this local listener, so the listener has to outlive every tap
    // on it.
    struct Buyer : hslzmj::BuyMoneyTipListener {
        int asked = 0;
        void onExitGameToBuyOk() override { ++asked; }
    } buyer;
    hslzmj::BuyMoneyTip* tip = hslzmj::BuyMoneyTip::create(&buyer);
    tip->setPosition(640, 400);
    show(tip);
    // Hidden first, so that the visibility checked next can only come from ShowExitTip.
    tip->setVisible(false);
    tip->ShowExitTip(10, 20);
    ASSERT_TRUE(tip->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(tip->getChildByTag(hslzmj::BuyMoneyTip::kBackgroundTag)->getChildByTag(hslzmj::BuyMoneyTip::kConfirmTag)));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(buyer.asked, 1);
}

} // namespace
} // namespace hslui
