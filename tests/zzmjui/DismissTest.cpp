// Dismissing a private Hua Shui mahjong table against the stand-in: another seat asks and the
// player answers with a tap, the player's own request runs out and agrees by itself, and a
// refusal closes the vote and names who refused.

#include "MahjongTableFixture.h"

#include "zzmj/ui/DismissTip.h"
#include "zzmj/ui/NoDismissTip.h"

#include "engine/platform/PangoTextMeasure.h"

#include <utility>

namespace zzmjui {
namespace {

using table::DismissRefusal;
using table::DismissVote;
using testsupport::TableScript;

// Finds the open dialogs through their tags on the scene and reads the client's answers from the
// frames the server received, so a test checks both what the player sees and what is sent.
class SparrowDismiss : public MahjongTable {
protected:
    void SetUp() override
    {
        MahjongTable::SetUp();
        engine::installPangoTextMeasure();
    }

    // Looks the dialog up afresh on each call. A null result means that no child has the tag or
    // that it is of another type, which the tests read as a closed vote.
    DismissVote* vote() const
    {
        return dynamic_cast<DismissVote*>(scene()->getChildByTag(zzmj::SparrowScene::kDismissTag));
    }
    DismissRefusal* refusal() const
    {
        return dynamic_cast<DismissRefusal*>(scene()->getChildByTag(zzmj::SparrowScene::kNoDismissTag));
    }
    // Dereferences vote() unchecked, so call it only while the dialog is open.
    engine::Node* voteButton(int tag) const { return vote()->getPanel()->getChildByTag(tag); }

    // The chair and answer of each vote sent.
    static std::vector<std::pair<int, int>> votes(const std::vector<testsupport::PeerFrame>& sent)
    {
        std::vector<std::pair<int, int>> out;
        for (const testsupport::PeerFrame& f : sent) {
            if (f.mainId == ROOM_DISMISS_OK.mainId && f.subId == ROOM_DISMISS_OK.subId) {
                // The chair is 16 bits, low byte first, followed by the answer byte: 02 00 01
                // becomes {2, 1}. A payload under three bytes makes at() throw.
                out.emplace_back(f.payload.at(0) | (f.payload.at(1) << 8), f.payload.at(2));
            }
        }
        return out;
    }
};

// Chair 0 (南家) asks; the player sits at chair 2.
TEST_F(SparrowDismiss, AnotherSeatAsksAndThePlayerAgreesWithATap)
{
    enterPrivateTable();
    play({push(TableScript::dismissAsk(7003), "chair 0 asks to dismiss")});
    DismissVote* dialog = vote();
    ASSERT_NE(dialog, nullptr);
    std::vector<int> rows;
    for (int row = 0; row < 4; ++row) {
        rows.push_back(dialog->chairInRow(row));
    }
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3})) << "from the applicant on";
    EXPECT_EQ(dialog->getName(0)->getString(), "玩家[南家]");
    EXPECT_EQ(dialog->getStatus(0)->getString(), "申请解散房间，是否同意?");
    ASSERT_TRUE(voteButton(DismissVote::kAgreeTag)->isVisible());
    EXPECT_TRUE(voteButton(DismissVote::kRefuseTag)->isVisible());

    // With chair 0 as the applicant, row and chair numbers coincide, so chair 3's answer lands in
    // row 3 and row 1 keeps waiting.
    play({push(TableScript::dismissVote(3, 1), "chair 3 agrees")});
    EXPECT_EQ(dialog->getStatus(3)->getString(), "同意") << "the fourth row";
    EXPECT_EQ(dialog->getStatus(1)->getString(), "等待同意");
    shoot("zzmj-dismiss.png");

    // A failed assertion in the lambda leaves only the lambda, and the test goes on with whatever
    // was sent.
    const auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(voteButton(DismissVote::kAgreeTag))); });
    EXPECT_EQ(votes(sent), (std::vector<std::pair<int, int>>{{0, 1}})) << "the vote names the applicant's chair";
    advance(0.2);
    EXPECT_EQ(vote(), nullptr);
}

TEST_F(SparrowDismiss, ThePlayersOwnRequestAgreesByItselfWhenTheCountdownRunsOut)
{
    enterPrivateTable();
    play({push(TableScript::dismissAsk(zzmjtest::kSelf))});
    DismissVote* dialog = vote();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(voteButton(DismissVote::kAgreeTag)->isVisible()) << "the applicant does not vote";
    EXPECT_EQ(dialog->chairInRow(0), kOwnChair);
    // Rows count up from the applicant's chair and wrap at four: 2, 3, 0, 1.
    EXPECT_EQ(dialog->chairInRow(3), 1);
    // A second announcement only shows the open dialog again.
    dialog->setVisible(false);
    play({push(TableScript::dismissAsk(zzmjtest::kSelf))});
    // The same pointer shows that no second dialog replaced the first.
    EXPECT_EQ(vote(), dialog);
    EXPECT_TRUE(dialog->isVisible());

    // The two steps bracket the expiry: nothing is sent up to 180.5 seconds, and the single
    // agreement goes out by 181.5.
    EXPECT_TRUE(votes(sentBy([&] { advance(180.5); })).empty());
    EXPECT_EQ(votes(sentBy([&] { advance(1.0); })), (std::vector<std::pair<int, int>>{{kOwnChair, 1}}));
    advance(0.2);
    EXPECT_EQ(vote(), nullptr);
}

TEST_F(SparrowDismiss, ARefusalClosesTheVoteAndNamesWhoRefused)
{
    enterPrivateTable();
    // Player 7002 sits at chair 3, so the applicant differs from chair 1, which refuses below, and
    // the notice cannot pass by naming the applicant.
    play({push(TableScript::dismissAsk(7002))});
    ASSERT_NE(vote(), nullptr);
    play({push(TableScript::dismissVote(1, 0), "chair 1 refuses")});
    EXPECT_EQ(vote(), nullptr);
    DismissRefusal* notice = refusal();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getName()->getString(), "西家");
    // A chair outside the table changes nothing.
    play({push(TableScript::dismissVote(7, 0))});
    // Chairs run from 0 to 3, so a refusal from 7 has no player to name and the earlier name must
    // stay.
    EXPECT_EQ(notice->getName()->getString(), "西家");
    ASSERT_TRUE(testsupport::tapWidget(notice->getPanel()->getChildByTag(DismissRefusal::kConfirmTag)));
    advance(0.2);
    EXPECT_EQ(refusal(), nullptr);
}

} // namespace
} // namespace zzmjui
