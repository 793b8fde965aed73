// The pieces of the Pao De Kuai table that no live table reaches: the scene's hooks find no score
// or task widget and change nothing, the widgets themselves work once added, and the toast
// replaces the one before and goes after two seconds.

#include "TableFixture.h"

#include "zmz/ui/ScoreWidgets.h"

#include "table/Toast.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zmzui {
namespace {

using zmz::CallScore;

// The fixture adds nothing of its own. A test that needs the live table calls sitDown first; the
// call-button test works on rows it creates itself and has no need of one.
class ScoreWidgets : public TableFixture {};

// Keeps each score it is handed, in order, so a test can tell one call from none or two as well as
// check the value.
class Calls : public zmz::CallScoreListener {
public:
    void onCallScore(int score) override { scores.push_back(score); }
    std::vector<int> scores;
};

TEST_F(ScoreWidgets, TheHooksFindNothingOnALiveTableAndDriveTheWidgetsWhenAdded)
{
    sitDown();
    zmz::LordScene* scene = table();
    // Counted before the hooks run, so a widget that a hook created by itself would show as a
    // difference afterwards.
    const std::size_t children = scene->getMainLayout()->getChildrenCount();
    scene->setBaseScore(5);
    scene->setMutiScore(8);
    scene->setTaskPrompt("任务", "奖励");
    EXPECT_EQ(scene->getMainLayout()->getChildrenCount(), children);

    auto* base = zmz::BaseScore::create();
    auto* multiple = zmz::MultiScore::create();
    auto* task = zmz::TaskPrompt::create();
    // The tags 110, 111 and 126 are how the scene's hooks find these widgets: the same calls that
    // changed nothing above now reach them.
    scene->getMainLayout()->addChild(base, 0, 110);
    scene->getMainLayout()->addChild(multiple, 0, 111);
    scene->getMainLayout()->addChild(task, 0, 126);
    // A new multiple already has the text "3", but its digits stay hidden until the first
    // setMutiScore.
    EXPECT_EQ(multiple->getText(), "3");
    EXPECT_FALSE(multiple->getChildByTag(zmz::ScoreBadge::kDigitsTag)->isVisible());
    scene->setBaseScore(5);
    scene->setMutiScore(8);
    scene->setTaskPrompt("打出炸弹", "奖励100元宝");
    EXPECT_EQ(base->getText(), "5");
    EXPECT_EQ(multiple->getText(), "8");
    EXPECT_TRUE(multiple->getChildByTag(zmz::ScoreBadge::kDigitsTag)->isVisible());
    EXPECT_EQ(task->getChildByTag<engine::ui::Text*>(zmz::TaskPrompt::kRewardTag)->getString(), "奖励100元宝");
    // The rule is read when the multiple is set, not when the widget is made: the same 8 that gave
    // "8" above now gives "1".
    data->m_dwServerRule |= ROOM_RULE_AUTO_SEAT;
    scene->setMutiScore(8);
    EXPECT_EQ(multiple->getText(), "1") << "server-assigned seats show 1";
}

TEST_F(ScoreWidgets, CallButtonsFollowTheLastCallAndHandTheChoiceOn)
{
    struct Case {
        int last;
        std::vector<bool> usable; // buttons 1, 2, 3
    };
    // A call must beat the last one: after 1 only 2 and 3 are left. Button 3 is never switched
    // off, so a last call of 3 leaves the same choice as a last call of 2.
    const Case cases[] = {{0, {true, true, true}}, {1, {false, true, true}}, {2, {false, false, true}}, {3, {false, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        Calls calls;
        CallScore* row = CallScore::create(&calls);
        row->setLastScore(c.last);
        for (int tag = 1; tag <= 3; ++tag) {
            EXPECT_EQ(row->button(tag)->isEnabled(), c.usable[static_cast<std::size_t>(tag - 1)]) << tag;
        }
        // Called directly instead of by a touch. The score 3 is usable in every case above, and
        // the row hides itself as it hands the choice on.
        row->onSelect(3);
        EXPECT_FALSE(row->isVisible());
        EXPECT_EQ(calls.scores, std::vector<int>{3});
    }
}

TEST_F(ScoreWidgets, AToastReplacesTheLastAndGoesAfterTwoSeconds)
{
    sitDown();
    zmz::LordScene* scene = table();
    scene->showToast("第一条");
    scene->showToast("第二条");
    // A frame of zero length updates the scene without using up any of the toast's two seconds.
    testsupport::runFrames(1, 0.0f);
    auto* toast = dynamic_cast<table::Toast*>(scene->getChildByTag(131));
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getText(), "第二条");
    // The lookup by tag returns a single node and would not reveal an older toast still in the
    // scene, so the children are counted by type.
    std::size_t toasts = 0;
    for (engine::Node* child : scene->getChildren()) {
        toasts += dynamic_cast<table::Toast*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(toasts, 1u);
    advance(2.1);
    EXPECT_EQ(scene->getChildByTag(131), nullptr);
}

} // namespace
} // namespace zmzui
