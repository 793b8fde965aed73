// The table as a replay screen inside a replay player (a fake here, the hall's player later):
// the bar's buttons reach the player, the exit asks first, and the open hands follow the steps.

#include "TableFixture.h"

#include "ddz/ui/TakeoutCards.h"
#include "support/TableTalk.h"
#include "table/ReplayBar.h"


namespace ddzui {
namespace {

using ddz::LordScene;
using table::ReplayBar;

using FakePlayer = testsupport::FakeReplayPlayer;

// Runs the table scene as a child of a fake replay player that records the calls it receives.
// SetUp marks the data as replaying before the scene is created, then binds, initialises and
// attaches the scene by hand. One test taps the bar's buttons and compares the recorded calls; the
// other feeds deal, add and remove steps to the scene and compares its stored hands with the row
// drawn for the seat.
class ReplayBarTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        data->setReplaying(true);
        player = FakePlayer::create();
        show(player);
        scene = LordScene::create();
        scene->bindData(data);
        scene->init();
        scene->initView();
        scene->initReplayData(0, 0, 0, 0);
        player->addChild(scene, 10000);
        testsupport::runFrames(1);
    }
    void TearDown() override
    {
        // Undoes the flag from SetUp while the base fixture's state is still in place.
        data->setReplaying(false);
        SceneFixture::TearDown();
    }
    engine::Node* button(int tag) const { return scene->getRoot()->getChildByTag(tag); }

    FakePlayer* player = nullptr;
};

TEST_F(ReplayBarTest, TheBarsButtonsReachTheReplayPlayerAndTheExitAsksFirst)
{
    for (int tag : {ReplayBar::kSlowerTag, ReplayBar::kPauseTag, ReplayBar::kFasterTag}) {
        ASSERT_TRUE(testsupport::tapWidget(button(tag))) << tag;
    }
    // Comparing the whole list checks the order and also that no tap reached the player twice.
    EXPECT_EQ(player->calls, (std::vector<std::string>{"slower", "pause", "faster"}));

    ASSERT_TRUE(testsupport::tapWidget(button(ReplayBar::kExitTag)));
    engine::Node* prompt = button(ReplayBar::kPromptTag);
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(prompt->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(ReplayBar::kPromptCancelTag)));
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(player->calls.size(), 3u) << "cancel keeps the replay";

    ASSERT_TRUE(testsupport::tapWidget(button(ReplayBar::kExitTag)));
    // Cancel only hides the prompt, so the second exit must show the same node again rather than
    // stack another one.
    EXPECT_EQ(button(ReplayBar::kPromptTag), prompt) << "built once";
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(ReplayBar::kPromptOkTag)));
    EXPECT_EQ(player->calls.size(), 3u) << "the close waits for the next frame";
    // The tap on OK only schedules the close. Before these frames run, the last recorded call is
    // still "faster".
    testsupport::runFrames(2);
    EXPECT_EQ(player->calls.back(), "close");
}

TEST_F(ReplayBarTest, OpenHandsFollowTheSteps)
{
    // With the own seat at 1, chairs 2 and 0 land on the positions whose tags are checked below.
    UserInfo::instance()->setSeatId(1);
    const std::vector<std::uint8_t> dealt = cards("3 4 5 6 7");
    std::vector<std::uint8_t> withGaps = dealt;
    withGaps.push_back(0);
    withGaps.push_back(0xFF);
    scene->setTakoutReplayingCards(2, withGaps.data(), static_cast<int>(withGaps.size()), true);
    // Held by reference, so the later checks see each step's change without fetching the map
    // again.
    const auto& hands = scene->getReplayHands();
    ASSERT_EQ(hands.count(LordScene::kTagOpenHandPos2), 1u);
    EXPECT_EQ(hands.at(LordScene::kTagOpenHandPos2).size(), dealt.size()) << "0 and 0xFF are not cards";

    const std::vector<std::uint8_t> bottom = cards("A 2");
    scene->addHandReplayingCards(2, bottom.data(), 2);
    EXPECT_EQ(hands.at(LordScene::kTagOpenHandPos2).size(), dealt.size() + 2);
    const std::vector<std::uint8_t> played = cards("3 4 K");
    scene->removeHandReplayingCards(2, played.data(), 3);
    // Seven cards less the 3 and the 4 leaves five. The K matches nothing and must not remove
    // another card in its place.
    EXPECT_EQ(hands.at(LordScene::kTagOpenHandPos2).size(), dealt.size()) << "K was not in the hand";
    // The map key is also the tag of the row on screen, so this checks that the drawing kept up
    // with the stored hand.
    auto* row = dynamic_cast<ddz::TakeoutCards*>(scene->getRoot()->getChildByTag(LordScene::kTagOpenHandPos2));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->cardCount(), static_cast<int>(dealt.size()));

    // A seat with nothing stored shows nothing and adds nothing.
    scene->addHandReplayingCards(0, bottom.data(), 2);
    // Adding to a seat that was never dealt must not create an entry for it.
    EXPECT_EQ(hands.count(LordScene::kTagOpenHandPos0), 0u);
    // Refreshing the empty seat must also leave the other seat's row as it was.
    scene->upDateHandReplayingCards(0, true);
    EXPECT_EQ(row->cardCount(), static_cast<int>(dealt.size()));
}

} // namespace
} // namespace ddzui
