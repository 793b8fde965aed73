// The kit's dismissal dialogs through a small table of its own over the real game connection: the
// vote's rows from the applicant, who answers and how, the countdown's own vote, the refusal's
// name, and the rest between two requests.

#include "table/DismissDialogs.h"

#include "ConnectedTable.h"
#include "support/FrameDriver.h"
#include "support/RoomRequests.h"
#include "support/UiHelpers.h"

#include "core/PromptLayer.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using table::DismissRefusal;
using table::DismissVote;
using Votes = std::vector<std::pair<int, int>>; // chair, answer

// The small table: users by chair, the applicant's user ID, the own chair.
struct FakeTable {
    std::map<int, std::pair<std::uint32_t, std::string>> seated; // chair -> user ID, nickname
    std::uint32_t applicant = 0;
    int own = 0;
    int clicks = 0;
    int agreed = 0;

    // The hooks capture this table by pointer and read it when they are called, so a test can
    // change the applicant or empty a chair while a dialog is open. The table must therefore
    // outlive any dialog that may still call them.
    table::DismissHooks hooks()
    {
        table::DismissHooks h;
        h.applicant = [this] { return applicant; };
        h.chairOf = [this](std::uint32_t user) -> std::optional<int> {
            for (const auto& [chair, who] : seated) {
                if (who.first == user) {
                    return chair;
                }
            }
            // A user who is not seated has no chair; tests reach this by erasing a seat or naming
            // an unknown applicant.
            return std::nullopt;
        };
        h.nicknameAt = [this](int chair) -> std::optional<std::string> {
            const auto it = seated.find(chair);
            return it != seated.end() ? std::optional<std::string>(it->second.second) : std::nullopt;
        };
        h.ownChair = [this] { return own; };
        h.clickSound = [this] { ++clicks; };
        h.afterAgree = [this] { ++agreed; };
        return h;
    }
};

// Seats users 100 to 103, named p0 to p3, at chairs 0 to 3 and puts dialogs on the running scene.
// Tests change m_table to set up a case, then read the result from the dialog's widgets, the
// frames sent and the hook counters.
class DismissTest : public kittest::ConnectedTable {
protected:
    void SetUp() override
    {
        // The base goes first because it sets m_scene and opens the game connection that the tests
        // below rely on.
        ConnectedTable::SetUp();
        for (int chair = 0; chair < 4; ++chair) {
            m_table.seated[chair] = {100u + static_cast<std::uint32_t>(chair), "p" + std::to_string(chair)};
        }
    }
    DismissVote* showVote(const table::DismissLook& look)
    {
        DismissVote* vote = DismissVote::create(look, m_table.hooks());
        // Tag 9 lets a test look the dialog up in the scene later and see whether it has closed,
        // without touching a pointer that may be gone by then.
        m_scene->addChild(vote, 1, 9);
        return vote;
    }
    // Picks the votes out of the sent frames, in order, as chair and answer pairs. A payload that
    // is too short makes at() throw, so the test fails instead of reading past the end.
    static Votes votes(const std::vector<testsupport::PeerFrame>& sent)
    {
        Votes out;
        for (const testsupport::PeerFrame& f : testsupport::framesOf(sent, ROOM_DISMISS_OK)) {
            // The chair is two bytes with the low one first and the answer is the third: bytes 3,
            // 0, 1 give chair 3, answer 1.
            out.emplace_back(f.payload.at(0) | (f.payload.at(1) << 8), f.payload.at(2));
        }
        return out;
    }
    static engine::Node* button(DismissVote* vote, int tag) { return vote->getPanel()->getChildByTag(tag); }
    FakeTable m_table;
};

// One expected layout: chairsInRows lists the chair shown in each row from the top, and its first
// entry is the applicant.
struct RowCase {
    int seats;
    int applicantChair;
    std::vector<int> chairsInRows;
};

void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.seats << " seats, applicant at " << c.applicantChair;
}

class DismissRows : public DismissTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(DismissRows, RowsRunByChairFromTheApplicantDownwards)
{
    const RowCase& c = GetParam();
    // The fixture seats only chairs 0 to 3, so larger tables get their further players here, with
    // IDs and names following the same pattern.
    for (int chair = 4; chair < c.seats; ++chair) {
        m_table.seated[chair] = {100u + static_cast<std::uint32_t>(chair), "p" + std::to_string(chair)};
    }
    m_table.applicant = 100u + static_cast<std::uint32_t>(c.applicantChair);
    table::DismissLook look;
    look.seats = c.seats;
    DismissVote* vote = showVote(look);
    std::vector<int> rows;
    for (int row = 0; row < c.seats; ++row) {
        rows.push_back(vote->chairInRow(row));
    }
    EXPECT_EQ(rows, c.chairsInRows);
    // Row 0 is left out because it has no row above it and, as the applicant's row, shows a
    // different status text.
    for (int row = 1; row < c.seats; ++row) {
        EXPECT_LT(vote->getName(rows[row])->getPositionY(), vote->getName(rows[row - 1])->getPositionY())
            << "row " << row << " lies below the one before";
        EXPECT_EQ(vote->getStatus(rows[row])->getString(), "等待同意");
    }
    EXPECT_EQ(vote->getStatus(c.applicantChair)->getString(), "申请解散房间，是否同意?");
    EXPECT_EQ(vote->getName(c.applicantChair)->getString(), "玩家[p" + std::to_string(c.applicantChair) + "]");
    EXPECT_EQ(vote->getName(c.seats), nullptr) << "no row past the last seat";
}

// The chairs go up from the applicant and wrap at the number of seats: with 4 seats and applicant
// 1 the rows are 1, 2, 3, 0. The cases include applicants at the first, a middle and the last
// chair.
INSTANTIATE_TEST_SUITE_P(Applicants, DismissRows,
                         ::testing::Values(RowCase{3, 0, {0, 1, 2}}, RowCase{3, 2, {2, 0, 1}}, RowCase{4, 1, {1, 2, 3, 0}},
                                           RowCase{4, 3, {3, 0, 1, 2}}, RowCase{5, 4, {4, 0, 1, 2, 3}}));

TEST_F(DismissTest, EmptyChairsGetANumberedRowOrNoneAsTheGameSays)
{
    m_table.seated.erase(3);
    m_table.applicant = 100;
    table::DismissLook look;
    look.seats = 4;
    DismissVote* numbered = showVote(look);
    EXPECT_EQ(numbered->getName(3)->getString(), "玩家[3]");
    // Removed first so that the second dialog is the only one on the scene with the shared tag.
    numbered->removeFromParent();

    // With this off, chair 3 gets no widgets, so both lookups give null and a late answer for it
    // must be ignored.
    look.rowsForEmptyChairs = false;
    DismissVote* bare = showVote(look);
    EXPECT_EQ(bare->getName(3), nullptr);
    EXPECT_EQ(bare->getStatus(3), nullptr);
    bare->updateUserDismissInfo(3, 1);
    EXPECT_EQ(bare->getStatus(2)->getString(), "等待同意") << "an answer for the empty chair touches no other row";
}

TEST_F(DismissTest, TheApplicantWaitsWhileTheOthersAgreeOrRefuse)
{
    m_table.applicant = 102;
    m_table.own = 2;
    DismissVote* own = showVote(table::mahjongDismissLook());
    EXPECT_FALSE(button(own, DismissVote::kAgreeTag)->isVisible());
    EXPECT_FALSE(button(own, DismissVote::kRefuseTag)->isVisible());
    own->removeFromParent();

    // The applicant stays at chair 2 and only the viewer changes, so the buttons' visibility
    // depends on who is looking.
    m_table.own = 0;
    DismissVote* other = showVote(table::mahjongDismissLook());
    EXPECT_TRUE(button(other, DismissVote::kAgreeTag)->isVisible());
    EXPECT_TRUE(button(other, DismissVote::kRefuseTag)->isVisible());

    struct Answer {
        std::uint16_t chair;
        std::uint8_t answer;
        const char* shown;
    };
    // Of the answers tried, only 1 shows as agreement; both 0 and 2 show as a refusal.
    for (const Answer& a : {Answer{1, 1, "同意"}, Answer{3, 0, "不同意"}, Answer{0, 2, "不同意"}}) {
        other->updateUserDismissInfo(a.chair, a.answer);
        EXPECT_EQ(other->getStatus(a.chair)->getString(), a.shown) << "chair " << a.chair << " answer " << int(a.answer);
    }
    // 4 is the first chair past the four seats and 0xFFFF the largest value the field can hold.
    other->updateUserDismissInfo(4, 1);
    other->updateUserDismissInfo(0xFFFF, 1);
    EXPECT_EQ(other->getStatus(2)->getString(), "申请解散房间，是否同意?") << "chairs off the table change nothing";
}

TEST_F(DismissTest, ATapAnswersForTheApplicantsChairAndTheDialogGoes)
{
    struct Tap {
        int tag;
        int answer;
        int agreed;
    };
    for (const Tap& t : {Tap{DismissVote::kAgreeTag, 1, 1}, Tap{DismissVote::kRefuseTag, 0, 0}}) {
        SCOPED_TRACE(t.tag);
        // Both taps share one fixture, so the counters start again for each; otherwise the second
        // pass would also count the first.
        m_table.agreed = 0;
        m_table.clicks = 0;
        m_table.applicant = 103;
        m_table.own = 1;
        DismissVote* vote = showVote(table::mahjongDismissLook());
        // The ASSERT stands in a lambda, so a failed tap leaves only the lambda and the checks
        // below still run.
        const auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(button(vote, t.tag))); });
        EXPECT_EQ(votes(sent), (Votes{{3, t.answer}})) << "the vote names the applicant's chair";
        EXPECT_EQ(m_table.agreed, t.agreed);
        EXPECT_EQ(m_table.clicks, 1);
        // Lets the dialog finish closing before the scene is searched for its tag.
        advance(0.25);
        EXPECT_EQ(m_scene->getChildByTag(9), nullptr);
        EXPECT_TRUE(votes(sentBy([&] { advance(200); })).empty()) << "an answered vote's countdown is over";
    }
}

TEST_F(DismissTest, AnApplicantWhoLeftCannotBeAnswered)
{
    m_table.applicant = 100;
    m_table.own = 1;
    DismissVote* vote = showVote(table::mahjongDismissLook());
    // The applicant leaves after the dialog was built. The tap looks the chair up afresh, gets
    // none for user 100, and so sends no vote and shows a prompt instead.
    m_table.seated.erase(0);
    const auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(button(vote, DismissVote::kAgreeTag))); });
    EXPECT_TRUE(votes(sent).empty());
    EXPECT_EQ(prompt(), "无法找到申请者信息，暂时无法解散！");
    EXPECT_EQ(m_table.clicks, 1) << "the button still sounds";
    EXPECT_EQ(m_table.agreed, 0);
    advance(0.25);
    EXPECT_NE(m_scene->getChildByTag(9), nullptr) << "the vote stays open";
}

TEST_F(DismissTest, TheCountdownAgreesForTheOwnChairWhenItRunsOut)
{
    m_table.applicant = 101;
    m_table.own = 3;
    table::DismissLook look = table::mahjongDismissLook();
    look.seconds = 5;
    DismissVote* vote = showVote(look);
    EXPECT_EQ(vote->getRemaining(), 5);
    // Five seconds bring the count from 5 to 0 without a vote; the vote comes with the next tick,
    // in the sixth second.
    EXPECT_TRUE(votes(sentBy([&] { advance(5); })).empty());
    EXPECT_EQ(vote->getRemaining(), 0);
    // The automatic vote carries the own chair 3, unlike a tapped answer, which carries the
    // applicant's chair (here it would be 1).
    EXPECT_EQ(votes(sentBy([&] { advance(1); })), (Votes{{3, 1}})) << "one tick after 0, the own chair agrees";
    EXPECT_EQ(m_table.agreed, 0) << "only the button's vote has the after-agree step";
    advance(0.25);
    EXPECT_EQ(m_scene->getChildByTag(9), nullptr);
}

TEST_F(DismissTest, AnUnknownApplicantPutsTheOwnChairFirst)
{
    // No seated user has ID 999, so chairOf finds nothing and the dialog falls back to the own
    // chair 2, with the agree button hidden as it is for an applicant.
    m_table.applicant = 999;
    m_table.own = 2;
    DismissVote* vote = showVote(table::mahjongDismissLook());
    EXPECT_EQ(vote->chairInRow(0), 2);
    EXPECT_FALSE(button(vote, DismissVote::kAgreeTag)->isVisible());
}

TEST_F(DismissTest, TheRefusalNamesWhoRefused)
{
    struct Case {
        int seats;
        std::uint16_t chair;
        const char* shown;
    };
    // A fifth player is seated for all the cases, so the look's seat count decides whether chair 4
    // is valid: with 4 seats it shows "0", with 5 it shows "p4".
    m_table.seated[4] = {104, "p4"};
    for (const Case& c : {Case{4, 2, "p2"}, Case{4, 3, "p3"}, Case{4, 4, "0"}, Case{5, 4, "p4"}, Case{5, 7, "0"}}) {
        SCOPED_TRACE(std::to_string(c.seats) + " seats, chair " + std::to_string(c.chair));
        table::DismissLook look;
        look.seats = c.seats;
        DismissRefusal* refusal = DismissRefusal::create(look, m_table.hooks());
        m_scene->addChild(refusal);
        refusal->updateUserDismissInfo(c.chair);
        EXPECT_EQ(refusal->getName()->getString(), c.shown);
        refusal->removeFromParent();
    }
    m_table.seated.erase(1);
    DismissRefusal* refusal = DismissRefusal::create(table::DismissLook{}, m_table.hooks());
    m_scene->addChild(refusal, 1, 8);
    // A valid name is set first, so the next call, for the emptied chair 1, can show that it keeps
    // "p2" and does not clear it or fall back to "0".
    refusal->updateUserDismissInfo(2);
    refusal->updateUserDismissInfo(1);
    EXPECT_EQ(refusal->getName()->getString(), "p2") << "an empty chair leaves the name";
    ASSERT_TRUE(testsupport::tapWidget(refusal->getPanel()->getChildByTag(DismissRefusal::kConfirmTag)));
    advance(0.25);
    EXPECT_EQ(m_scene->getChildByTag(8), nullptr);
}

TEST_F(DismissTest, ARequestWaitsOutItsRest)
{
    engine::Node* owner = engine::Node::create();
    m_scene->addChild(owner);
    int rest = 0;
    // Makes one request and returns how many dismissal frames it sent: 1 when it went out, 0 when
    // the rest held it back.
    auto asked = [&] {
        return testsupport::framesOf(sentBy([&] { table::requestDismissal(owner, rest, 3, "dismiss_rest"); }), ROOM_DISMISS_TABLE).size();
    };
    EXPECT_EQ(asked(), 1u);
    // `rest` is the test's own variable: the request sets it to 3, and it then drops by one for
    // each second the clock is advanced.
    EXPECT_EQ(rest, 3);
    advance(1);
    EXPECT_EQ(rest, 2);
    EXPECT_EQ(asked(), 0u);
    EXPECT_EQ(prompt(), "无法申请解散，剩余时间2秒");
    EXPECT_EQ(rest, 2) << "a refused request does not start the rest again";
    advance(2);
    EXPECT_EQ(rest, 0);
    // Two more seconds after reaching 0 would show -2 if the count went on; at 0 the next request
    // goes out and sets the rest to 3 again.
    advance(2);
    EXPECT_EQ(rest, 0) << "the rest stops at 0";
    EXPECT_EQ(asked(), 1u);
    EXPECT_EQ(rest, 3);
}

} // namespace
