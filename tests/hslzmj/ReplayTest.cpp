// A recorded round fed to the controller step by step as the hall's replay player does: the
// replay table is built under the player's layer, every hand is dealt openly one chair per
// step, and nothing goes to the server.
#include "MjFixture.h"

#include "core/Util.h"

#include "engine/platform/UserDefault.h"

namespace mj = testsupport::mj;
using mjtest::MjFixture;
using mjtest::RecordingScene;

namespace {

class MjReplay : public MjFixture {
protected:
    // What the replay player does with a step: the chair first, then the game's handler.
    int step(std::uint16_t chair, const testsupport::StandInReply& reply)
    {
        mj->m_wReplayChair = chair;
        return mj->handleSparrowGameAck(reply.subId, reply.payload.data(), static_cast<std::uint16_t>(reply.payload.size()));
    }

    std::vector<CMD_C_ReplayTableInfo> players()
    {
        std::vector<CMD_C_ReplayTableInfo> out(4);
        for (std::uint16_t c = 0; c < 4; ++c) {
            CMD_C_ReplayTableInfo& p = out[c];
            p.dwUserID = 3000 + c;
            p.wChairID = c;
            p.wTableID = 9;
            p.cbUserStatus = USER_STATUS_PLAYING;
            p.cbGender = c % 2;
            Util::createTCHARWithString("玩家" + std::to_string(c), p.szNickName);
        }
        return out;
    }
};

TEST_F(MjReplay, ARecordedRoundIsDealtOneChairAStepAndSendsNothing)
{
    connectRouted();
    engine::Node* layer = engine::Node::create();
    engine::Director::getInstance()->getRunningScene()->addChild(layer);
    std::vector<CMD_C_ReplayTableInfo> table = players();
    std::vector<CMD_C_ReplayTableInfo*> pointers;
    for (CMD_C_ReplayTableInfo& p : table) {
        pointers.push_back(&p);
    }
    // The wrong kind, and no parent, are ignored.
    mj->InitReplayDataByScene(layer, 628, 777888, 3001, 8, 2, 4, pointers);
    mj->InitReplayDataByScene(nullptr, 801, 777888, 3001, 8, 2, 4, pointers);
    EXPECT_EQ(mj->m_Scene, nullptr);

    const std::size_t sentBefore = server.requests().size();
    mj->InitReplayDataByScene(layer, 801, 777888, 3001, 8, 2, 4, pointers);
    ASSERT_NE(mj->m_Scene, nullptr);
    EXPECT_EQ(mj->m_Scene->getParent(), layer);
    EXPECT_EQ(mj->m_Scene->getLocalZOrder(), 10000);
    EXPECT_TRUE(data->getReplaying());
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
    EXPECT_EQ(data->getOpenUserID(), 3001u);
    EXPECT_EQ(user->getNewTableId(), 777888u);
    EXPECT_EQ(user->m_wTableID, 9);
    ASSERT_NE(data->getPlayerInfo(3002), nullptr);
    EXPECT_EQ(data->getPlayerInfo(3002)->m_strNickName, "玩家2");
    EXPECT_EQ(data->getPlayerInfo(3002)->m_userHead.cbUserStatus, USER_STATUS_PLAYING);

    // A recording scene takes the replay's place, so that its calls can be read.
    RecordingScene* scene = RecordingScene::create();
    scene->retain();
    mj->m_Scene->removeFromParent();
    mj->m_Scene = scene;
    layer->addChild(scene, 10000);

    const mj::Tiles chair2 = {0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x09, 0x09, 0x35};
    EXPECT_EQ(step(2, mj::gameStart(0, 0, chair2)), 0);
    EXPECT_EQ(data->getPlayerInfo(3002)->m_vecHandCards, chair2);
    EXPECT_TRUE(data->getPlayerInfo(3001)->m_vecHandCards.empty());
    EXPECT_EQ(data->getCurrentGameCount(), 2u);
    EXPECT_FALSE(scene->has("showGameStart(1)"));

    mj::Tiles chair0(14, 0x11);
    EXPECT_EQ(step(0, mj::gameStart(0, 0, chair0)), 0);
    EXPECT_EQ(data->getPlayerInfo(3000)->m_vecHandCards, chair0);
    EXPECT_EQ(data->getCurrentGameCount(), 3u);
    EXPECT_TRUE(scene->has("showGameStart(1)"));

    // Offers are skipped in a replay; the rest waits for the next tick.
    EXPECT_EQ(step(2, mj::operateNotify(hslzmj::WIK_PENG, 0x05)), 0);
    EXPECT_EQ(step(0, mj::outCard(0, 0x11)), 1);
    EXPECT_EQ(step(2, mj::sendCard(2, 0x09)), 1);
    EXPECT_EQ(step(2, mj::operateResult(2, 0, hslzmj::WIK_GANG, 0x09)), 1);
    mj::End end;
    end.provider = 2;
    end.huTile = 0x35;
    end.huKind[2] = 64;
    end.hands[2] = {0x01, 0x01, 0x35};
    EXPECT_EQ(step(2, mj::gameEnd(end)), 1);
    // In a replay another player's hand loses the very winning tile.
    EXPECT_EQ(data->getPlayerInfo(3002)->m_vecHandCards, (std::vector<std::uint8_t>{0x01, 0x01}));
    // A step of the wrong size reads on.
    EXPECT_EQ(step(1, mj::game(hslzmj::SUB_S_OUT_CARD, {1})), 0);

    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(server.requests().size(), sentBefore);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING"), 0);

    // Closing keeps the hall's scene stack: the scene only leaves its layer.
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    mj->clearMainScene(true);
    EXPECT_EQ(mj->m_Scene, nullptr);
    EXPECT_EQ(scene->getParent(), nullptr);
    scene->release();
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
    EXPECT_FALSE(data->getReplaying());
}

} // namespace
