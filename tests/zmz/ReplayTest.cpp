// The replay entry: a recorded Pao De Kuai table under the replay player's layer, fed step by
// step through the game handler as the hall's replay player does. Nothing is sent to any server.
#include "ControllerFixture.h"

#include "core/MainController.h"
#include "core/Util.h"

#include "engine/platform/UserDefault.h"

#include <array>

using testsupport::lordscript::Hands;
using zmztest::ControllerFixture;
namespace script = testsupport::lordscript;

namespace {

// Makes one entry of the recorded table. Face and game ID are derived from the chair and the user
// ID, so they differ between players: user 7002 in chair 1 gets face 4 and game ID 107002.
CMD_C_ReplayTableInfo seat(std::uint32_t userID, std::uint16_t chair, const std::u16string& name, std::uint8_t gender)
{
    CMD_C_ReplayTableInfo info{};
    // Only the characters are copied, without a terminator. The zeroed struct supplies it as long
    // as the name is shorter than the array.
    std::copy(name.begin(), name.end(), info.szNickName);
    info.cbGender = gender;
    info.wFaceID = static_cast<std::uint16_t>(chair + 3);
    info.dwUserID = userID;
    info.dwGameID = userID + 100000;
    info.wTableID = 12;
    info.wChairID = chair;
    info.cbUserStatus = USER_STATUS_PLAYING;
    return info;
}

class Replay : public ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        layer = engine::Node::create();
        // The fixture keeps its own reference, so the layer stays valid until the release in
        // TearDown even after it has left its parent.
        layer->retain();
        running->addChild(layer);
    }
    void TearDown() override
    {
        // The layer goes before the base class tears down, the reverse of the order in SetUp.
        layer->removeFromParent();
        layer->release();
        ControllerFixture::TearDown();
    }

    // One recorded step as the replay player feeds it.
    int step(std::uint16_t chair, const testsupport::StandInReply& reply)
    {
        // The chair is not part of the call, so it must be set before the handler runs. The result
        // tells the player whether to go on within the tick (0) or to end it (1).
        lord->m_wReplayChair = chair;
        return lord->handleGameAck(reply.subId, reply.payload.data(), static_cast<std::uint16_t>(reply.payload.size()));
    }

    void open()
    {
        // The entries are kept in a member because the list passed on holds pointers to them. The
        // null entry and the player in chair 9 are there to be skipped, which leaves three of the
        // five.
        seats = {seat(7001, 0, u"甲", 1), seat(7002, 1, u"乙", 0), seat(7003, 2, u"丙", 1), seat(7004, 9, u"x", 0)};
        std::vector<CMD_C_ReplayTableInfo*> players{&seats[0], nullptr, &seats[1], &seats[2], &seats[3]};
        lord->InitReplayDataByScene(layer, 151, 888888, 7001, 8, 3, 5, players);
    }

    engine::Node* layer = nullptr;
    std::array<CMD_C_ReplayTableInfo, 4> seats{};
};

TEST_F(Replay, OpensOnlyForItsKindAndOnce)
{
    std::vector<CMD_C_ReplayTableInfo*> none;
    // A wrong kind and a missing layer are each refused, and no scene is created.
    lord->InitReplayDataByScene(layer, 801, 1, 1, 1, 1, 0, none);
    lord->InitReplayDataByScene(nullptr, 151, 1, 1, 1, 1, 0, none);
    EXPECT_EQ(lord->m_Scene, nullptr);
    open();
    ASSERT_NE(lord->m_Scene, nullptr);
    zmz::LordScene* first = lord->m_Scene;
    EXPECT_EQ(first->getParent(), layer);
    EXPECT_EQ(first->getLocalZOrder(), 10000);
    open();
    EXPECT_EQ(lord->m_Scene, first);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
}

TEST_F(Replay, RecordedHandRunsThroughTheGameHandlerAndSendsNothing)
{
    // The whole replay runs inside sentWhile, so a frame sent at any step makes the final check
    // fail. A failed ASSERT leaves the lambda only, and that check still runs.
    const auto sent = sentWhile([&] {
        open();
        EXPECT_TRUE(data->getReplaying());
        EXPECT_EQ(UserInfo::instance()->m_wChairID, 2) << "the viewer sits in chair 2";
        EXPECT_EQ(UserInfo::instance()->getNewTableId(), 888888u);
        EXPECT_EQ(data->getCurrentGameCount(), 3u);
        ASSERT_EQ(data->getPlayers().size(), 3u) << "the null entry and the one at chair 9 are skipped";
        const zmz::LordPlayerInfoPtr second = data->getPlayerInfo(7002);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->m_strNickName, "乙");
        EXPECT_EQ(std::uint8_t{second->m_userHead.cbUserStatus}, USER_STATUS_PLAYING);
        EXPECT_EQ(std::uint16_t{second->m_userHead.wChairID}, 1);

        // the three deal steps and the base score run in one tick (0), a play ends it (1)
        const Hands hands = script::deal(11, 2);
        // The deal is fed once for each chair, yet only the cards of chair 2 become the own hand,
        // and the game count rises by one, from 3 to 4.
        for (std::uint16_t chair = 0; chair < 3; ++chair) {
            EXPECT_EQ(step(chair, script::sendCard(2, hands, true)), 0);
        }
        EXPECT_EQ(step(0, script::baseScore(4)), 0);
        EXPECT_EQ(data->m_nBaseScore, 0) << "not applied in a replay";
        EXPECT_EQ(data->getHandCards(), hands[2]);
        EXPECT_EQ(data->getCurrentGameCount(), 4u) << "counted once for the three deal steps";
        // The default of -1 tells a stored 0 from a key that was never written.
        EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("GAME_IS_PLAYING", -1), 0);
        EXPECT_EQ(step(2, script::play(2, 0, {zmz::kHeartThree}, 15)), 1);
        // The play takes the heart 3 out of the own hand, so 16 cards become 15.
        EXPECT_EQ(data->getHandCards().size(), 15u);
        EXPECT_EQ(step(0, script::pass(0, 1, false)), 1);
        EXPECT_EQ(step(1, script::gameStart()), 0);
        // a step whose chair is no chair is refused
        EXPECT_EQ(step(3, script::sendCard(2, hands, true)), 0);
        EXPECT_TRUE(logs.contains("handleGameSendCard ERROR !!! replay chair=3"));
    });
    EXPECT_TRUE(sent.empty());
}

TEST_F(Replay, ClosingClearsTheEntry)
{
    open();
    // Both values are set first, so the checks after closing cannot pass on values that were
    // already clear.
    MainController::getInstance()->m_bEnteringRoom = true;
    data->setIsSameGame(1);
    lord->clearMainScene(true);
    EXPECT_FALSE(MainController::getInstance()->m_bEnteringRoom);
    EXPECT_EQ(data->getIsSameGame(), 0u);
    EXPECT_EQ(UserInfo::instance()->m_nCurrentServerID, 0);
}

} // namespace
