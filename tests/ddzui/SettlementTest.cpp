// The end of a hand and of a private table, played against the stand-in: the result panel over
// the table and its continue, the held table's countdown, and the final settlement with its
// crown, totals, share and exit.

#include "EndToEndFixture.h"

#include "ddz/ui/GameEnd.h"
#include "ddz/ui/Result.h"


namespace ddzui {
namespace {

using ddz::GameEnd;
using ddz::Result;
using testsupport::TableScript;

class Settlement : public EndToEnd {
protected:
    Result* result() const { return dynamic_cast<Result*>(table()->getRoot()->getChildByTag(LordScene::kTagResult)); }
    GameEnd* gameEnd() const { return dynamic_cast<GameEnd*>(table()->getRoot()->getChildByTag(LordScene::kTagGameEnd)); }

    static int readies(const std::vector<testsupport::PeerFrame>& sent)
    {
        return static_cast<int>(framesOf(sent, ROOM_USER_READY).size());
    }

    // The player (chair 0) bids first and ends up a farmer on the winning side (+2).
    void playOneHand()
    {
        LordScript lord(server, ddztest::kTable, 0);
        play(lord, lord.ordinaryHand(LordScript::shuffledDeal(7), 0));
    }
};

TEST_F(Settlement, TheEndOfAHandShowsTheResultAndContinueSendsReady)
{
    seatedAtTable(0);
    const std::int64_t before = UserInfo::instance()->m_lScore;
    playOneHand();
    advance(1.0);
    EXPECT_EQ(result(), nullptr) << "the panel waits 2 s after the end of the hand";
    advance(1.5);
    Result* panel = result();
    ASSERT_NE(panel, nullptr);
    auto* title = panel->getChildByTag<engine::Sprite*>(Result::kTitleTag);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTextureFile(), "ddz/lord/result/farmer_win.png");
    EXPECT_EQ(textOf(panel, Result::kOwnScoreTag), "2");
    EXPECT_EQ(UserInfo::instance()->m_lScore, before + 2) << "an ordinary room counts the score at once";
    EXPECT_FALSE(panel->getChildByTag(Result::kCountdownTag)->isVisible());
    ASSERT_TRUE(panel->getChildByTag(Result::kExitTag)->isVisible());
    shoot("ddz-result.png");

    const auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(panel->getChildByTag(Result::kContinueTag))); });
    EXPECT_EQ(readies(sent), 1);
    EXPECT_EQ(result(), nullptr);
}

TEST_F(Settlement, AnUntouchedResultContinuesByItselfAfterFifteenSeconds)
{
    seatedAtTable(0);
    playOneHand();
    advance(2.5);
    ASSERT_NE(result(), nullptr);
    EXPECT_EQ(readies(sentBy([&] { advance(13.5); })), 0);
    EXPECT_EQ(readies(sentBy([&] { advance(1.5); })), 1);
    EXPECT_EQ(result(), nullptr);
}

// A private table: the held table's result counts down by itself, and the last hand's final
// records open the settlement, whose exit leaves the table.
TEST_F(Settlement, ThePrivateTablesLastHandEndsInTheFinalSettlement)
{
    atPrivateTable();
    const std::int64_t before = UserInfo::instance()->m_lScore;
    playOneHand();
    advance(2.5);
    Result* panel = result();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->getChildByTag(Result::kContinueTag)->isVisible()) << "a held table shows only the countdown";
    EXPECT_EQ(textOf(panel, Result::kCountdownTag), "6");
    std::vector<std::string> counted;
    for (int i = 0; i < 5; ++i) {
        advance(1.0);
        counted.push_back(textOf(panel, Result::kCountdownTag));
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(UserInfo::instance()->m_lScore, before) << "a held table keeps the coin balance";

    // The server closes the table while the countdown runs; the player's own record comes last.
    deliver({TableScript::finalRecord(ddztest::kLeft, 2, 5, 3, 96, -120),
             TableScript::finalRecord(ddztest::kRight, 1, 2, 1, 24, -5'000'000'000LL),
             TableScript::finalRecord(ddztest::kSelf, 0, 4, 2, 48, 5'000'000'120LL)});
    advance(1.0);
    EXPECT_EQ(result(), nullptr) << "the countdown ran out";
    advance(1.5);
    GameEnd* end = gameEnd();
    ASSERT_NE(end, nullptr);
    ASSERT_TRUE(end->isVisible());
    engine::Node* own = end->getColumn(0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(textOf(own, GameEnd::kNicknameTag), "我自己");
    EXPECT_EQ(textOf(own, GameEnd::kTotalTag), "5000000120") << "totals are 64-bit";
    EXPECT_EQ(textOf(end->getColumn(2), GameEnd::kTotalTag), "-5000000000");
    EXPECT_EQ(textOf(own, GameEnd::kCounterTag + 0), "0");
    EXPECT_EQ(textOf(own, GameEnd::kCounterTag + 1), "48");
    EXPECT_EQ(textOf(own, GameEnd::kCounterTag + 2), "2");
    EXPECT_EQ(textOf(own, GameEnd::kCounterTag + 3), "4");
    EXPECT_NE(own->getChildByTag(GameEnd::kWinnerTag), nullptr);
    EXPECT_EQ(end->getColumn(1)->getChildByTag(GameEnd::kWinnerTag), nullptr);
    shoot("ddz-settlement.png");

    // Share: the screenshot goes to WeChat with the table number and the own total; a second
    // press while the button rests does nothing.
    testsupport::LogCapture logs;
    ASSERT_TRUE(testsupport::tapWidget(end->getShareButton()));
    advance(0.1);
    ASSERT_TRUE(testsupport::tapWidget(end->getShareButton()));
    advance(0.1);
    EXPECT_EQ(logs.count("start result share"), 1u);
    EXPECT_TRUE(logs.contains("share, table=654321, score=705032824")) << "the low 32 bits of the own total";
    advance(5.0);
    EXPECT_TRUE(end->getShareButton()->isEnabled());

    ASSERT_TRUE(testsupport::tapWidget(end->getChildByTag(GameEnd::kExitTag)));
    advance(0.5);
    EXPECT_EQ(controller->getPlayScene(), nullptr) << "the exit leaves the table";
}

} // namespace
} // namespace ddzui
