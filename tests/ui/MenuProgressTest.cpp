// Image menus, progress timers and loading bars.
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ProgressTimer.h"

#include "support/FrameDriver.h"
#include "support/UiHelpers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Gives each test a new running scene that has already been through one frame before the test body
// starts.
class MenuProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = Scene::create();
        Director::getInstance()->runWithScene(m_scene);
        testsupport::runFrames(1);
    }
    Scene* m_scene = nullptr;
};

// The callback keeps a reference to the vector, which must therefore outlive every tap on the
// item. The tag is what gets recorded, so items need distinct tags to be told apart.
MenuItemImage* item(int tag, std::vector<int>& activated)
{
    MenuItemImage* i = MenuItemImage::create("n.png", "s.png", [&activated](Ref* sender) {
        activated.push_back(static_cast<Node*>(sender)->getTag());
    });
    // The size is set by hand because the alignment sums below count on 80 by 40.
    i->setContentSize(Size(80, 40));
    i->setTag(tag);
    return i;
}

} // namespace

TEST_F(MenuProgressTest, MenuActivatesTheItemATouchStartsAndEndsOn)
{
    std::vector<int> activated;
    Menu* menu = Menu::createWithArray({item(1, activated), item(2, activated), item(3, activated)});
    menu->setPosition(Vec2(400, 300));
    menu->alignItemsHorizontallyWithPadding(20);
    m_scene->addChild(menu);
    // 3 * 80 + 2 * 20 = 280 wide, centred on the menu's origin.
    EXPECT_EQ(menu->getChildByTag(1)->getPosition(), Vec2(-100, 0));
    // The row runs from -140 to 140. The first centre is at -140 + 40 = -100, and each next one is
    // 80 + 20 = 100 further, which puts the third at 100.
    EXPECT_EQ(menu->getChildByTag(3)->getPosition(), Vec2(100, 0));

    testsupport::tapWidget(menu->getChildByTag(2));
    EXPECT_EQ(activated, std::vector<int>{2});
    // Sliding off before the end activates nothing.
    testsupport::dragFromTo(testsupport::worldCentre(menu->getChildByTag(3)), Vec2(10, 10));
    EXPECT_EQ(activated, std::vector<int>{2});
    static_cast<MenuItemImage*>(menu->getChildByTag(1))->setEnabled(false);
    // A false result means that nothing took the touch: a disabled item does not even swallow it.
    EXPECT_FALSE(testsupport::tapWidget(menu->getChildByTag(1)));
    menu->alignItemsVerticallyWithPadding(10);
    // The column is 3 * 40 + 2 * 10 = 140 high, so the first item's centre is at 70 - 20 = 50.
    // Items run from the top down, and x returns to 0 from the earlier row.
    EXPECT_EQ(menu->getChildByTag(1)->getPosition(), Vec2(0, 50));
    EXPECT_EQ(activated, std::vector<int>{2});
}

TEST_F(MenuProgressTest, ProgressActionsDriveTimersAndLoadingBars)
{
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("clock.png"));
    timer->setType(ProgressTimer::Type::BAR);
    m_scene->addChild(timer);
    timer->runAction(ProgressFromTo::create(1.0f, 100, 0));
    testsupport::runSeconds(0.5);
    // Halfway through the second the value should be near 50. Time moves in whole frames, so an
    // exact match can't be expected.
    EXPECT_NEAR(timer->getPercentage(), 50, 3);
    // Together 1.1 seconds have run, past the end of the action, so the value must have settled on
    // exactly 0.
    testsupport::runSeconds(0.6);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);

    ui::LoadingBar* bar = ui::LoadingBar::create("bar.png", 10);
    m_scene->addChild(bar);
    // This action names no start value and sets out from the 10 the bar was created with.
    bar->runAction(ProgressTo::create(0.5f, 80));
    testsupport::runSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->getPercent(), 80);
    // Values set by code are clamped to 0 to 100 in both classes: 130 becomes 100 here, and -5
    // becomes 0 on the timer below.
    bar->setPercent(130);
    EXPECT_FLOAT_EQ(bar->getPercent(), 100);
    timer->setPercentage(-5);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
}
