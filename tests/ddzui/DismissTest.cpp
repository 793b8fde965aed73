// Dismissing a private table against the stand-in: the player asks through the table's menu,
// another seat asks and the player agrees or refuses with a tap, or lets the countdown agree.

#include "EndToEndFixture.h"

#include "table/DismissDialogs.h"

#include "core/PromptLayer.h"

namespace ddzui {
namespace {

using table::DismissRefusal;
using table::DismissVote;
using testsupport::TableScript;

// Follows a dismissal from the request to its outcome. A ROOM_DISMISS_TABLE request goes out, the
// server's dismissAsk opens a DismissVote, and answers leave as ROOM_DISMISS_OK or arrive as
// dismissVote; a refusal puts a DismissRefusal in its place. Both dialogs are looked up afresh by
// tag on the table's root, so a null result is how a test sees that one has closed. Tests begin
// with atPrivateTable, which puts all three players in play.
class Dismiss : public EndToEnd {
protected:
    DismissVote* vote() const { return dynamic_cast<DismissVote*>(table()->getRoot()->getChildByTag(LordScene::kTagDismissTip)); }
    DismissRefusal* refusal() const
    {
        return dynamic_cast<DismissRefusal*>(table()->getRoot()->getChildByTag(LordScene::kTagNoDismissTip));
    }
    // Needs an open vote, since vote() is dereferenced here; the tests assert that it is not null
    // first.
    engine::Node* voteButton(int tag) const { return vote()->getPanel()->getChildByTag(tag); }

    // The chair and answer of each vote sent.
    static std::vector<std::pair<int, int>> votes(const std::vector<testsupport::PeerFrame>& sent)
    {
        std::vector<std::pair<int, int>> out;
        for (const testsupport::PeerFrame& f : framesOf(sent, ROOM_DISMISS_OK)) {
            // The chair is 16 bits, low byte first, followed by the answer, 1 to agree and 0 to
            // refuse. Bytes 1, 0, 1 read as chair 1, agreed. at() throws if the payload is too
            // short.
            out.emplace_back(f.payload.at(0) | (f.payload.at(1) << 8), f.payload.at(2));
        }
        return out;
    }
};

TEST_F(Dismiss, ThePlayerAsksFromTheMenuAndTheCountdownAgreesForHim)
{
    atPrivateTable();
    LordScene* scene = table();
    ASSERT_TRUE(testsupport::tapWidget(scene->getRoot()->getChildByTag(LordScene::kTagSettingsOpen)));
    auto sent = sentBy([&] {
        engine::Node* button = nullptr;
        // The leave button is not a direct child of the root but sits one level down, so each
        // child is asked for the tag. It is looked up after the settings tap.
        for (engine::Node* child : scene->getRoot()->getChildren()) {
            if (engine::Node* found = child->getChildByTag(LordScene::kTagLeaveButton)) {
                button = found;
            }
        }
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(testsupport::tapWidget(button));
    });
    EXPECT_EQ(framesOf(sent, ROOM_DISMISS_TABLE).size(), 1u);
    EXPECT_EQ(scene->getDismissCoolDown(), 20) << "during play a second request waits";

    deliver(TableScript::dismissAsk(ddztest::kSelf));
    DismissVote* dialog = vote();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(voteButton(DismissVote::kAgreeTag)->isVisible()) << "the applicant does not vote";
    EXPECT_EQ(dialog->chairInRow(0), 0) << "the applicant's row comes first";
    EXPECT_EQ(dialog->getName(0)->getString(), "玩家[我自己]");
    EXPECT_EQ(dialog->getStatus(0)->getString(), "申请解散房间，是否同意?");
    EXPECT_EQ(dialog->getStatus(1)->getString(), "等待同意");

    // In an incoming vote the chair is the voter's, so chair 1 agreeing changes row 1 and leaves
    // row 2 waiting.
    deliver(TableScript::dismissVote(1, 1));
    EXPECT_EQ(dialog->getStatus(1)->getString(), "同意");
    EXPECT_EQ(dialog->getStatus(2)->getString(), "等待同意");
    shoot("ddz-dismiss.png");

    // Nothing may go out in the first 180.5 s. The next second brings exactly one vote, agreeing
    // and naming chair 0, the applicant's.
    EXPECT_TRUE(votes(sentBy([&] { advance(180.5); })).empty());
    EXPECT_EQ(votes(sentBy([&] { advance(1.0); })), (std::vector<std::pair<int, int>>{{0, 1}}));
    advance(0.2);
    EXPECT_EQ(vote(), nullptr);
}

TEST_F(Dismiss, AnotherSeatAsksAndThePlayerAgreesWithATap)
{
    atPrivateTable();
    deliver(TableScript::dismissAsk(ddztest::kLeft));
    DismissVote* dialog = vote();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(voteButton(DismissVote::kAgreeTag)->isVisible());
    // Rows start at the applicant's chair and run on from it: chair 1 in row 0, then chair 2 in
    // row 1.
    EXPECT_EQ(dialog->chairInRow(0), 1) << "the applicant sits at chair 1";
    EXPECT_EQ(dialog->chairInRow(1), 2);
    const auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(voteButton(DismissVote::kAgreeTag))); });
    EXPECT_EQ(votes(sent), (std::vector<std::pair<int, int>>{{1, 1}})) << "the vote names the applicant's chair";
    advance(0.2);
    EXPECT_EQ(vote(), nullptr);
}

TEST_F(Dismiss, ARefusalClosesTheVoteAndNamesWhoRefused)
{
    atPrivateTable();
    deliver(TableScript::dismissAsk(ddztest::kRight));
    ASSERT_NE(vote(), nullptr);
    const auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(voteButton(DismissVote::kRefuseTag))); });
    // Chair 2 is the applicant's and 0 is the refusal; the player's own chair is not in the vote.
    EXPECT_EQ(votes(sent), (std::vector<std::pair<int, int>>{{2, 0}}));
    advance(0.2);

    // The server's message names the voter instead, chair 0, which is why the notice shows the
    // player's own name.
    deliver(TableScript::dismissVote(0, 0));
    DismissRefusal* notice = refusal();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getName()->getString(), "我自己");
    EXPECT_EQ(vote(), nullptr);
    ASSERT_TRUE(testsupport::tapWidget(notice->getPanel()->getChildByTag(DismissRefusal::kConfirmTag)));
    advance(0.2);
    EXPECT_EQ(refusal(), nullptr);
}

// An applicant the table does not know: the own row stands first, no buttons, and the countdown
// still agrees; a second dismissal request during play within 20 s is refused.
TEST_F(Dismiss, AnUnknownApplicantAndARequestInTheCoolDown)
{
    atPrivateTable();
    // This user ID belongs to none of the seated players, so no chair can be found for the
    // applicant.
    deliver(TableScript::dismissAsk(99999));
    DismissVote* dialog = vote();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chairInRow(0), 0);
    EXPECT_FALSE(voteButton(DismissVote::kRefuseTag)->isVisible());

    LordScene* scene = table();
    // The first request starts the 20 s wait. After 5 s the second is refused with 15 s left, and
    // 15.5 s later, at 20.5 s in total, a third goes out.
    scene->requestDismiss();
    advance(5.0);
    const auto sent = sentBy([&] { scene->requestDismiss(); });
    EXPECT_TRUE(framesOf(sent, ROOM_DISMISS_TABLE).empty());
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "无法申请解散，剩余时间15秒");
    advance(15.5);
    EXPECT_EQ(framesOf(sentBy([&] { scene->requestDismiss(); }), ROOM_DISMISS_TABLE).size(), 1u);
}

} // namespace
} // namespace ddzui
