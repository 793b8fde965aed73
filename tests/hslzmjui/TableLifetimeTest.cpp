// What the game keeps about a table ends with it: once the table has been left and freed, the
// scene lookup, the disconnect notice and the seat panels' way to their table find nothing of it,
// and the next table is found in its place.

#include "TableFixture.h"

#include "core/PromptLayer.h"

#include "engine/scene/NotificationCenter.h"

namespace hslui {
namespace {

using hslzmj::SparrowScene;
using TableLifetime = TableFixture;

TEST_F(TableLifetime, NothingOfALeftTableIsReachedAndTheNextOneIsFound)
{
    openTable(ENTER_GAME_TABLE_LIST);
    EXPECT_EQ(SparrowScene::getInstance(), scene());
    scene()->onBackPressed();
    advance(0.2);
    ASSERT_TRUE(server.waitForRequests(ROOM_STAND_UP, 1));
    ASSERT_EQ(mj->m_Scene, nullptr);
    advance(0.5);
    EXPECT_EQ(SparrowScene::getInstance(), nullptr) << "the left table is freed and forgotten";

    // A late disconnect notice is no one's business now: no table counts down to leave.
    engine::NotificationCenter::getInstance()->postNotification("GAME_DISCONNECT", nullptr);
    advance(3.5);
    const PromptLayer* prompt = PromptLayer::getCurrent();
    EXPECT_TRUE(prompt == nullptr || prompt->getText() != "与服务器断开连接，3秒后自动退出游戏");

    // A table made afterwards is the one found.
    SparrowScene* next = SparrowScene::createScene();
    ASSERT_NE(next, nullptr);
    engine::RefPtr<SparrowScene> keep(next);
    EXPECT_EQ(SparrowScene::getInstance(), next);
}

} // namespace
} // namespace hslui
