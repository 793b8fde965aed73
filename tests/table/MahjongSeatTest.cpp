// The seat and scene pieces both mahjong tables share: the missed-win countdown, the banker's run,
// a mark in place of the head, and the table tap that closes an open player card.

#include "table/MahjongSeat.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

#include "support/FrameDriver.h"
#include "support/TouchDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(MahjongSeat, TheTopBarRefreshesItsPicturesOnEveryFifthTick)
{
    // The ticker keeps its own count, one step a call, so the first refresh is due on tick 5 and
    // not on tick 1.
    table::TopBarTicker ticker;
    std::vector<int> due;
    for (int tick = 1; tick <= 15; ++tick) {
        if (ticker.tick()) {
            due.push_back(tick);
        }
    }
    EXPECT_EQ(due, (std::vector<int>{5, 10, 15}));
    // The levels stand on both sides of each step: 30 is the last of the first picture and 31 the
    // first of the second, and 70 and 71 do the same for the third.
    for (auto [level, picture] : {std::pair{0, "b_1.png"}, {30, "b_1.png"}, {31, "b_2.png"}, {70, "b_2.png"},
                                  {71, "b_3.png"}, {100, "b_3.png"}}) {
        EXPECT_EQ(table::TopBarTicker::levelPicture("b_", level), picture) << level;
    }
    // The time changes between runs, so only the shape is checked: five characters with a colon in
    // the middle.
    const std::string clock = table::TopBarTicker::clockText();
    ASSERT_EQ(clock.size(), 5u);
    EXPECT_EQ(clock[2], ':');
}

TEST(MahjongSeat, MissedWinLabelStaysForItsTurnsThenFollowsTheLastCall)
{
    engine::ui::Text* label = engine::ui::Text::create("漏  胡", "Arial", 30);
    label->setVisible(false);
    int count = 0;
    table::stepMissedWinLabel(label, count, true, 2);
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(label->isVisible()) << "a set count shows it at once";
    table::stepMissedWinLabel(label, count, false, 0);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(label->isVisible()) << "a turn short of the last leaves it";
    // The count belongs to the caller and is changed through the argument. It goes 2, 1, 0, and
    // the label is hidden on the step that reaches 0, though the step before it passed the same
    // values.
    table::stepMissedWinLabel(label, count, false, 0);
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(label->isVisible()) << "the last turn hides it";
    table::stepMissedWinLabel(label, count, true, 0);
    EXPECT_EQ(count, 0) << "no count goes below zero";
    EXPECT_FALSE(label->isVisible()) << "with no count left a step changes nothing";
}

TEST(MahjongSeat, BankerRunShowsOnlyForTheBankerWithARun)
{
    engine::ui::Text* label = engine::ui::Text::create("连庄数", "微软雅黑", 20);
    table::showBankerRun(label, 3, true);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "连庄数X3");
    table::showBankerRun(label, 0, true);
    EXPECT_FALSE(label->isVisible()) << "a banker in its first round shows no run";
    // A run of 5 is passed for a seat that is not the banker, and the text keeps the X0 of the
    // call before. That X0 also shows that the text is written anew each time and not added to X3.
    table::showBankerRun(label, 5, false);
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getString(), "连庄数X0") << "another seat's call leaves the text";
}

TEST(MahjongSeat, AMarkStandsInPlaceOfTheHeadEvenWithoutOne)
{
    engine::Node* head = engine::Node::create();
    engine::Node* mark = engine::Node::create();
    table::showInPlaceOfHead(head, mark, true);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FALSE(head->isVisible());
    table::showInPlaceOfHead(head, mark, false);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_TRUE(head->isVisible());
    table::showInPlaceOfHead(nullptr, mark, true);
    EXPECT_TRUE(mark->isVisible());
}

TEST(MahjongSeat, ATableTapClosesTheOpenPlayerCardOnly)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::runFrames(1);
    // The tap handler works on this variable and not on a copy: the 42 set after registering takes
    // effect, and the tap resets it to 0. It has to live as long as taps can arrive.
    int detailTag = 0;
    table::closeDetailOnTableTap(scene, detailTag);
    engine::Node* other = engine::Node::create();
    scene->addChild(other, 1, 7);

    testsupport::TouchDriver finger;
    finger.tap({100, 100});
    EXPECT_NE(scene->getChildByTag(7), nullptr) << "with no card open a tap takes nothing off";

    scene->addChild(engine::Node::create(), 1, 42);
    detailTag = 42;
    finger.tap({100, 100});
    EXPECT_EQ(scene->getChildByTag(42), nullptr);
    EXPECT_EQ(detailTag, 0);
    EXPECT_NE(scene->getChildByTag(7), nullptr);
}

} // namespace
