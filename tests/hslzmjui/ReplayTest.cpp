// A recorded mahjong round played back from the hall's round list: the table opens inside the
// replay player with its own controls instead of the table buttons, each control reaches the
// player, and the exit closes the replay after asking.

#include "support/ReplayRecording.h"
#include "support/FrameDriver.h"
#include "support/UiHelpers.h"
#include "support/hslzmj/MjScript.h"

#include "hall/ui/Self_RecordLayer.h"
#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"
#include "hslzmj/ui/SparrowScene.h"
#include "table/ReplayBar.h"

#include "core/UserInfo.h"
#include "core/VisibleRect.h"

#include "engine/platform/PangoTextMeasure.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace hslui {
namespace {

using table::ReplayBar;
using testsupport::ReplayRecording;
using testsupport::TablePlayer;
namespace mj = testsupport::mj;

// Goes into both the player and the recording, and comes back as the text of room label 1.
constexpr std::uint32_t kTableNumber = 654001;

// SetUp leaves a replay player with nothing loaded in `player`. A test then hands it round()
// through deliver(), after which the controller's m_Scene is the table being replayed. The fixture
// only borrows `player` and does not free it.
class HallReplay : public ::testing::Test {
protected:
    // The assertion at the end matters to the tests: a fatal failure in SetUp keeps the test body
    // from running, so no test has to check `player` for null.
    void SetUp() override
    {
        testsupport::openDesignScreen();
        // Texts measured as the screenshots draw them.
        engine::installPangoTextMeasure();
        // A set time in place of the system's. TearDown gives the system clock back, or the
        // setting would reach the tests that run afterwards.
        engine::clock::setNow(1'700'000'000.0);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
        Self_RecordLayer::createObject(kTableNumber, 4242, testsupport::systemTime(2026, 12, 27));
        player = Self_RecordLayer::s_pInstance;
        ASSERT_NE(player, nullptr);
    }

    // Four hands dealt one chair a step, the banker's discard and the next chair's draw.
    static std::vector<std::uint8_t> round()
    {
        // Kind, table number and user 4242 agree with what SetUp gave the player; 4242 is also the
        // person in chair 0 below.
        ReplayRecording recording(hslzmj::PokerMessageController::kKindID, kTableNumber, 4242, 8, 1);
        const std::vector<TablePlayer> people = {
            {4242, 0, "小明", 1, 0, 1}, {5001, 1, "阿强", 1, 0, 2}, {5002, 2, "小红", 0, 0, 3}, {5003, 3, "阿美", 0, 0, 4}};
        for (const TablePlayer& person : people) {
            recording.seat(person, 3);
        }
        // The banker, chair 0, holds 14 tiles and the others 13 each. The banker's last tile,
        // 0x11, is the one discarded below.
        const mj::Tiles hands[4] = {{0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x09, 0x09, 0x35, 0x11},
                                    {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x23, 0x24},
                                    {0x21, 0x21, 0x22, 0x22, 0x23, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x31},
                                    {0x02, 0x03, 0x04, 0x12, 0x13, 0x14, 0x25, 0x26, 0x27, 0x31, 0x31, 0x32, 0x33}};
        for (std::uint16_t chair = 0; chair < 4; ++chair) {
            // The same opening is recorded four times, each time with one chair's own hand and
            // under that chair. With the discard and the draw the round comes to six steps.
            const testsupport::StandInReply start = mj::gameStart(0, 0, hands[chair]);
            recording.step(start.subId, chair, start.payload);
        }
        const testsupport::StandInReply out = mj::outCard(0, 0x11);
        recording.step(out.subId, 0, out.payload);
        const testsupport::StandInReply draw = mj::sendCard(1, 0x29);
        recording.step(draw.subId, 1, draw.payload);
        return recording.bytes();
    }

    // Takes the bytes by value because the notification wants a pointer to writable data. The
    // buffer lives until this function returns.
    static void deliver(std::vector<std::uint8_t> data)
    {
        // The notification carries a bare pointer without a length, so the size has to be in place
        // before it is posted.
        UserInfo::instance()->m_dwReplyCount = static_cast<std::uint32_t>(data.size());
        engine::NotificationCenter::getInstance()->postNotification("LOGON_REQ_REPLAYDATA_RESULT", data.data());
    }

    void TearDown() override { engine::clock::useSystemClock(); }

    Self_RecordLayer* player = nullptr;
};

TEST_F(HallReplay, EveryControlReachesThePlayerAndTheExitClosesTheReplay)
{
    deliver(round());
    // No frame runs between the delivery and this lookup, so the table has to be built while the
    // notification is being handled.
    hslzmj::SparrowScene* table = hslzmj::PokerMessageController::instance()->m_Scene;
    ASSERT_NE(table, nullptr);
    // The table hangs inside the player's own node instead of being a scene by itself.
    EXPECT_EQ(table->getParent(), player);
    EXPECT_FALSE(table->getVoiceButton()->isVisible()) << "a replay has no table buttons";
    engine::ui::Layout* bar = table->getReplayBar();
    ASSERT_NE(bar, nullptr);
    // The bar stands below the middle, under the table's dialogs.
    EXPECT_EQ(bar->getLocalZOrder(), 490);
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    // All four controls stand in one row, 120 below the middle of the visible area.
    for (int tag : {ReplayBar::kSlowerTag, ReplayBar::kPauseTag, ReplayBar::kFasterTag, ReplayBar::kExitTag}) {
        ASSERT_NE(bar->getChildByTag(tag), nullptr);
        EXPECT_FLOAT_EQ(bar->getChildByTag(tag)->getPositionY(), visible.height / 2 - 120) << tag;
    }
    EXPECT_TRUE(table->getRoomLabel(0)->isVisible());
    EXPECT_TRUE(table->getRoomLabel(1)->isVisible());
    EXPECT_EQ(table->getRoomLabel(1)->getString(), std::to_string(kTableNumber)) << "the recorded table's number";
    testsupport::runSeconds(1.3, 0.05f);

    ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(ReplayBar::kSlowerTag)));
    // Slower lengthens the interval and faster shortens it: from 1.7 after one press, two presses
    // on faster take off 1.0 in all and leave 0.7.
    EXPECT_NEAR(player->getInterval(), 1.7f, 1e-5);
    ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(ReplayBar::kFasterTag)));
    ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(ReplayBar::kFasterTag)));
    EXPECT_NEAR(player->getInterval(), 0.7f, 1e-5);
    ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(ReplayBar::kPauseTag)));
    EXPECT_TRUE(player->isPaused());
    // Read after the pause took hold. The 3.0 seconds that follow hold four intervals of 0.7, time
    // enough for a player still running to move on.
    const std::size_t at = player->getFeeder().position();
    testsupport::runSeconds(3.0, 0.1f);
    EXPECT_EQ(player->getFeeder().position(), at);
    ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(ReplayBar::kPauseTag)));
    EXPECT_FALSE(player->isPaused());
    // Longer than the interval of 0.7, so a resumed player gets to its next step.
    testsupport::runSeconds(1.0, 0.1f);
    EXPECT_EQ(hslzmj::PokerData::instance()->m_wCurUserSeatId, 1) << "the next chair's draw came";
    const std::string shot = testsupport::shootScreen("hslzmj-replay.png");
    ASSERT_FALSE(shot.empty());
    std::printf("hslzmj screenshot: %s\n", shot.c_str());

    // Pressed twice on purpose: the second press must not stack another prompt on the first.
    ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(ReplayBar::kExitTag)));
    ASSERT_TRUE(testsupport::tapWidget(bar->getChildByTag(ReplayBar::kExitTag)));
    engine::Node* prompt = bar->getChildByTag(ReplayBar::kPromptTag);
    ASSERT_NE(prompt, nullptr);
    // Looking up a tag gives one node even when several carry it, so the children are counted one
    // by one.
    int prompts = 0;
    for (engine::Node* child : bar->getChildren()) {
        prompts += child->getTag() == ReplayBar::kPromptTag ? 1 : 0;
    }
    EXPECT_EQ(prompts, 1) << "pressing exit twice shows the same prompt";
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(ReplayBar::kPromptOkTag)));
    // Frames without elapsed time: the closing may wait for the next frames but not for a timer.
    testsupport::runFrames(2, 0.0f);
    // Three places have to let go of the replay: the controller's scene pointer, the replaying
    // flag in the game data and the player's replay kind.
    EXPECT_EQ(hslzmj::PokerMessageController::instance()->m_Scene, nullptr);
    EXPECT_FALSE(hslzmj::PokerData::instance()->getReplaying());
    EXPECT_EQ(player->getReplayKind(), 0);
}

TEST_F(HallReplay, LeavingAReplayClosesThePlayer)
{
    deliver(round());
    hslzmj::SparrowScene* table = hslzmj::PokerMessageController::instance()->m_Scene;
    ASSERT_NE(table, nullptr);
    // Leaves from the table's side, without the exit control or its prompt. The player has to end
    // up as it does after the confirmed exit, and `table` is not used past this point.
    table->autoExit();
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(hslzmj::PokerMessageController::instance()->m_Scene, nullptr);
    EXPECT_EQ(player->getReplayKind(), 0);
}

} // namespace
} // namespace hslui
