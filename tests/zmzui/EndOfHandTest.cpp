// The end of a Pao De Kuai hand as the player meets it: the result two seconds after the last
// card, continuing by a tap or by itself, a held table's countdown, and leaving by the result.

#include "TableFixture.h"

#include "zmz/ui/Result.h"

#include "core/UserInfo.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace zmzui {
namespace {

using zmz::Result;

class EndOfHand : public TableFixture {
protected:
    Result* result() const { return dynamic_cast<Result*>(table()->getDialog(zmz::LordScene::kTagResult)); }
    const engine::ui::TextAtlas* score(int tag) const { return dynamic_cast<engine::ui::TextAtlas*>(result()->getChildByTag(tag)); }
    engine::Node* button(int tag) const { return result()->getChildByTag(tag); }
};

TEST_F(EndOfHand, TheResultComesTwoSecondsLaterAndContinuingSendsReady)
{
    sitDown();
    UserInfo::instance()->m_lScore = 1000;
    playHandTo({-14, -2, 16});
    advance(1.9);
    EXPECT_EQ(result(), nullptr);
    advance(0.2);
    ASSERT_NE(result(), nullptr);
    shoot("zmz-result.png");

    EXPECT_TRUE(button(Result::kExitTag)->isVisible());
    EXPECT_TRUE(button(Result::kContinueTag)->isVisible());
    EXPECT_FALSE(result()->getChildByTag(Result::kCountdownTag)->isVisible());
    // Own loss in the middle, the left's loss and the right's win at the corners.
    EXPECT_EQ(score(Result::kOwnScoreTag)->getString(), "2");
    EXPECT_EQ(score(Result::kOwnScoreTag)->getCharMapFile(), "zmz/lord/result/lose_num.png");
    EXPECT_EQ(score(Result::kPrevScoreTag)->getString(), "14");
    EXPECT_EQ(score(Result::kPrevScoreTag)->getCharMapFile(), "zmz/lord/result/lose_num.png");
    EXPECT_EQ(score(Result::kNextScoreTag)->getString(), "16");
    EXPECT_EQ(score(Result::kNextScoreTag)->getCharMapFile(), "zmz/lord/result/win_num.png");
    EXPECT_EQ(UserInfo::instance()->m_lScore, 998);

    const std::size_t before = server.requests(ROOM_USER_READY).size();
    ASSERT_TRUE(tap(button(Result::kContinueTag)));
    EXPECT_EQ(requestsAfter(ROOM_USER_READY, before).size(), 1u);
    EXPECT_EQ(result(), nullptr);
    // The table is cleared for the next hand.
    EXPECT_EQ(table()->getTakeoutCardsWidget(0)->cardCount(), 0);
    EXPECT_FALSE(table()->getReadyButton()->isVisible());
}

TEST_F(EndOfHand, PressingNothingContinuesAfterFifteenSeconds)
{
    sitDown();
    playHandTo({10, 5, -15});
    advance(2.1);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(score(Result::kOwnScoreTag)->getCharMapFile(), "zmz/lord/result/win_num.png");
    const std::size_t before = server.requests(ROOM_USER_READY).size();
    advance(14.5);
    EXPECT_NE(result(), nullptr);
    advance(1.0);
    EXPECT_EQ(result(), nullptr);
    EXPECT_EQ(requestsAfter(ROOM_USER_READY, before).size(), 1u);
}

// Only a change above 0 is drawn as a win; a chair without a seat counts as 0.
TEST_F(EndOfHand, OnlyAPositiveChangeIsDrawnAsAWin)
{
    sitDown();
    const struct {
        std::int64_t own;
        const char* strip;
    } cases[] = {{7, "win_num"}, {0, "lose_num"}, {-3, "lose_num"}};
    for (const auto& c : cases) {
        data->m_lGameScore = {0, c.own, 0};
        data->m_bSelfWin = c.own > 0;
        Result* panel = Result::create(nullptr);
        const auto* own = dynamic_cast<engine::ui::TextAtlas*>(panel->getChildByTag(Result::kOwnScoreTag));
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->getCharMapFile(), std::string("zmz/lord/result/") + c.strip + ".png") << c.own;
        EXPECT_NE(own->getChildByTag(Result::kSignTag), nullptr);
    }
}

TEST_F(EndOfHand, AHeldTableCountsDownAndMakesThePlayerReady)
{
    sitDown();
    UserInfo::instance()->setEnterGameType(ENTER_GAME_CREATE_TABLE);
    data->m_dwServerRule = ROOM_RULE_HOLD_TABLE | ROOM_RULE_GAME_READY;
    UserInfo::instance()->m_lScore = 1000;
    playHandTo({-14, -2, 16});
    advance(2.1);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(button(Result::kExitTag), nullptr);
    EXPECT_EQ(button(Result::kContinueTag), nullptr);
    auto* label = dynamic_cast<engine::ui::Text*>(result()->getChildByTag(Result::kCountdownTag));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "6");
    advance(1.0);
    EXPECT_EQ(label->getString(), "5");
    EXPECT_EQ(UserInfo::instance()->m_lScore, 1000) << "a held table keeps its own running score";

    const std::size_t room = server.requests(ROOM_USER_READY).size();
    const auto game = gameRequests([&] { advance(5.0); });
    EXPECT_EQ(result(), nullptr);
    // The room-level ready, whatever the rule says about ready as a game message.
    EXPECT_EQ(requestsAfter(ROOM_USER_READY, room).size(), 1u);
    EXPECT_TRUE(game.empty());
}

TEST_F(EndOfHand, TheExitButtonLeavesForTheHall)
{
    sitDown();
    playHandTo({-14, -2, 16});
    advance(2.1);
    ASSERT_NE(result(), nullptr);
    const std::size_t before = server.requests(ROOM_STAND_UP).size();
    ASSERT_TRUE(tap(button(Result::kExitTag)));
    testsupport::runFrames(2, 0.0f);
    EXPECT_EQ(requestsAfter(ROOM_STAND_UP, before).size(), 1u);
    EXPECT_EQ(table(), nullptr);
    EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, 1280.0f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), running);
}

// At a held table the result's leave event keeps the player at the table.
TEST_F(EndOfHand, LeavingTheResultOfAHeldTableDoesNothing)
{
    sitDown();
    data->m_dwServerRule = ROOM_RULE_HOLD_TABLE;
    playHandTo({-14, -2, 16});
    advance(2.1);
    ASSERT_NE(result(), nullptr);
    const std::size_t before = server.requests(ROOM_STAND_UP).size();
    result()->onEvent(0);
    testsupport::runFrames(2, 0.0f);
    EXPECT_NE(table(), nullptr);
    EXPECT_EQ(server.requests(ROOM_STAND_UP).size(), before);
    EXPECT_FLOAT_EQ(VisibleRect::getVisibleRect().size.width, 854.0f);
}

} // namespace
} // namespace zmzui
