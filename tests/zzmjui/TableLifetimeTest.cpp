// What the game keeps about a table ends with it: once the table has been left and freed, the
// scene lookup and the disconnect notice find nothing of it, and the next table is found in its
// place.

#include "MahjongTableFixture.h"

#include "zzmj/ui/Leave.h"

#include "core/PromptLayer.h"

#include "engine/scene/NotificationCenter.h"

namespace zzmjui {
namespace {

using zzmj::Leave;
using zzmj::SparrowScene;
using TableLifetime = MahjongTable;

TEST_F(TableLifetime, NothingOfALeftTableIsReachedAndTheNextOneIsFound)
{
    enterPrivateTable();
    EXPECT_EQ(SparrowScene::getInstance(), scene());
    Leave* leave = Leave::create(nullptr);
    scene()->addChild(leave, 1200);
    leave->confirm();
    ASSERT_TRUE(testsupport::tapWidget(leave->getConfirmation()->getChildByTag(Leave::kConfirmExitTag)));
    advance(0.2);
    // The stand-up itself is HelpAndLeaveTest's: the game link closes right after it, so a loaded
    // machine may see the link go before the stand-in has read the request.
    ASSERT_EQ(controller->m_Scene, nullptr);
    advance(0.5);
    EXPECT_EQ(SparrowScene::getInstance(), nullptr) << "the left table is freed and forgotten";

    // A late disconnect notice is no one's business now: no table counts down to leave.
    engine::NotificationCenter::getInstance()->postNotification("GAME_DISCONNECT", nullptr);
    advance(3.5);
    const PromptLayer* prompt = PromptLayer::getCurrent();
    EXPECT_TRUE(prompt == nullptr || prompt->getText().find("自动退出游戏") == std::string::npos);

    // A table made afterwards is the one found.
    SparrowScene* next = SparrowScene::createScene();
    ASSERT_NE(next, nullptr);
    engine::RefPtr<SparrowScene> keep(next);
    EXPECT_EQ(SparrowScene::getInstance(), next);
}

} // namespace
} // namespace zzmjui
