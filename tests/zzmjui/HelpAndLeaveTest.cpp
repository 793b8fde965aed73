// The Hua Shui mahjong rules viewer and leave confirmation, opened over the real table: tabs and
// pages by taps, and leaving that stands the player up and goes back to the lobby.

#include "MahjongTableFixture.h"

#include "zzmj/ui/Help.h"
#include "zzmj/ui/Leave.h"

#include "engine/ui/Button.h"

namespace zzmjui {
namespace {

using zzmj::Help;
using zzmj::Leave;

using HelpAndLeave = MahjongTable;

// Page -1 stands for the rule tab, and 0 to 2 for the pages of the description tab. The walk goes
// -1, 0, 1, 2, 1, then to the rules and back. It stops on the middle page on purpose: a remembered
// 1 cannot be mistaken for a restart at 0 or for the last page.
TEST_F(HelpAndLeave, TheHelpTurnsItsPagesAndRemembersTheLastOne)
{
    enterPrivateTable();
    Help* help = Help::create(nullptr);
    scene()->addChild(help, 1200);
    // An ASSERT inside a lambda returns only from the lambda, so a failed tap is reported with its
    // tag but the test runs on.
    auto tap = [&](int tag) { ASSERT_TRUE(testsupport::tapWidget(help->getButton(tag))) << tag; };
    // Collects every visible page, so comparing with a one-element list also proves that the other
    // pages are hidden.
    auto shownPages = [&] {
        std::vector<int> shown;
        for (int page = 0; page < Help::kPages; ++page) {
            if (help->getPagePicture(page)->isVisible()) {
                shown.push_back(page);
            }
        }
        return shown;
    };
    EXPECT_EQ(help->getPage(), -1);
    EXPECT_TRUE(help->getBackground()->getChildByTag(Help::kRuleTag)->isVisible());
    EXPECT_FALSE(help->getButton(Help::kNextTag)->isVisible());
    EXPECT_FALSE(help->getButton(Help::kRuleTabTag)->isTouchEnabled()) << "the chosen tab";

    tap(Help::kDescribeTabTag);
    EXPECT_EQ(help->getPage(), 0);
    EXPECT_EQ(shownPages(), std::vector<int>{0});
    EXPECT_FALSE(help->getBackground()->getChildByTag(Help::kRuleTag)->isVisible());
    EXPECT_FALSE(help->getButton(Help::kFrontTag)->isEnabled()) << "nothing before the first page";
    // Called directly because the front button is disabled here; the method itself has to stop at
    // page 0 as well.
    help->frontPage();
    EXPECT_EQ(help->getPage(), 0);

    tap(Help::kNextTag);
    EXPECT_TRUE(help->getButton(Help::kFrontTag)->isEnabled());
    tap(Help::kNextTag);
    EXPECT_EQ(shownPages(), std::vector<int>{2});
    EXPECT_FALSE(help->getButton(Help::kNextTag)->isEnabled());
    help->nextPage();
    EXPECT_EQ(help->getPage(), 2) << "nothing after the last page";
    tap(Help::kFrontTag);
    EXPECT_EQ(help->getPage(), 1);

    tap(Help::kRuleTabTag);
    EXPECT_EQ(help->getPage(), -1);
    EXPECT_TRUE(shownPages().empty());
    tap(Help::kDescribeTabTag);
    EXPECT_EQ(shownPages(), std::vector<int>{1}) << "back to the page last shown";

    tap(Help::kExitTag);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(HelpAndLeave, LeavingStandsUpAndReturnsToTheLobby)
{
    enterPrivateTable();
    // Kept alive past their removal, so that the test may look at them.
    engine::RefPtr<Leave> stay(Leave::create(nullptr));
    scene()->addChild(stay.get(), 1200);
    ASSERT_TRUE(testsupport::tapWidget(stay->getBackground()->getChildByTag(Leave::kContinueTag)));
    advance(0.2);
    EXPECT_EQ(stay->getParent(), nullptr) << "continue closes the dialog";

    engine::RefPtr<Leave> twice(Leave::create(nullptr));
    scene()->addChild(twice.get(), 1200);
    // The second question, and asked again it cancels.
    twice->confirm();
    ASSERT_NE(twice->getConfirmation(), nullptr);
    EXPECT_FALSE(twice->getPanel()->isVisible());
    twice->confirm();
    advance(0.2);
    EXPECT_EQ(twice->getParent(), nullptr);

    // A plain pointer is enough here: nothing reads this dialog once the exit has been tapped,
    // while the two above are asked for their parent after removal.
    Leave* leave = Leave::create(nullptr);

    scene()->addChild(leave, 1200);
    leave->confirm();
    // The exit button belongs to the confirmation, so confirm() has to come before this lookup.
    ASSERT_TRUE(testsupport::tapWidget(leave->getConfirmation()->getChildByTag(Leave::kConfirmExitTag)));
    advance(0.2);
    EXPECT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    EXPECT_EQ(controller->m_Scene, nullptr) << "the player left the game";
    EXPECT_FALSE(MainController::getInstance()->m_bEnteringRoom);
}

} // namespace
} // namespace zzmjui
