// The seat-assignment overlay: one instance at most, a way out after 10 seconds that reports the
// failure, stands up and drops the game link.

#include "TableFixture.h"

#include "ddz/ui/WaitDistributeLayer.h"

#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"

namespace ddzui {
namespace {

using ddz::WaitDistributeLayer;

class WaitDistribute : public SceneFixture {};

TEST_F(WaitDistribute, OneOverlayWhoseCloseButtonComesAfterTenSeconds)
{
    WaitDistributeLayer::hideModal();   // nothing to hide: nothing happens
    show(engine::Node::create());
    WaitDistributeLayer* first = WaitDistributeLayer::createObject();
    EXPECT_EQ(WaitDistributeLayer::createObject(), first);
    EXPECT_EQ(WaitDistributeLayer::instance(), first);
    EXPECT_EQ(first->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_FALSE(first->getCloseButton()->isVisible());
    testsupport::runFrames(610);
    ASSERT_TRUE(first->getCloseButton()->isVisible());

    std::string reported;
    engine::NotificationCenter::getInstance()->addObserver(this, [&](void* text) { reported = static_cast<const char*>(text); },
                                                           "GAME_LOGON_FAILURE");
    ASSERT_TRUE(testsupport::tapWidget(first->getCloseButton()));
    engine::NotificationCenter::getInstance()->removeObserver(this, "GAME_LOGON_FAILURE");
    EXPECT_EQ(reported, "系统分配超时，请重新进入！");
    EXPECT_EQ(WaitDistributeLayer::current(), nullptr);
    EXPECT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1)) << "the stand-up went out before the link closed";
    EXPECT_TRUE(testsupport::runFramesUntil([&] { return !net->m_bConnected[1].load(); }, 5.0, 0.0f));
}

// Kept across scenes, the overlay comes back over the next scene with its picture and its way out,
// which again waits its 10 seconds.
TEST_F(WaitDistribute, ShownAgainAfterItsSceneWentItIsWhole)
{
    show(engine::Node::create());
    WaitDistributeLayer* layer = WaitDistributeLayer::createObject();
    const std::size_t built = layer->getChildrenCount();
    ASSERT_GT(built, 0u);
    testsupport::runFrames(610);
    show(engine::Node::create()); // the scene under it goes
    testsupport::runFrames(2);
    EXPECT_EQ(WaitDistributeLayer::createObject(), layer);
    EXPECT_EQ(layer->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_EQ(layer->getChildrenCount(), built);
    ASSERT_NE(layer->getCloseButton(), nullptr);
    testsupport::runFrames(610);
    EXPECT_TRUE(layer->getCloseButton()->isVisible());
    EXPECT_TRUE(testsupport::tapWidget(layer->getCloseButton()));
    EXPECT_EQ(WaitDistributeLayer::current(), nullptr);
}

} // namespace
} // namespace ddzui
