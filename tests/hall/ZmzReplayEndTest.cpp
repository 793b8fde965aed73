// A recorded Pao De Kuai round watched from the lobby's records to its end, as a new user would:
// the round's result closes the replay whichever way it is answered (its own countdown, 继续,
// 离开), and the user is back at the round list in the lobby, with nothing sent on the game link
// (there is none) and his coins as they were.
#include "HallFixture.h"
#include "Screenshot.h"

#include "hall/ui/RecordLayer.h"
#include "hall/ui/Self_RecordLayer.h"

#include "support/ReplayRecording.h"
#include "support/TouchDriver.h"
#include "support/zmz/LordReplay.h"
#include "table/ReplayBar.h"
#include "zmz/LordData.h"
#include "zmz/LordMessageController.h"
#include "zmz/ui/LordScene.h"
#include "zmz/ui/CardsCount.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/HandCards.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Takeout.h"
#include "zmz/ui/TakeoutCards.h"
#include "engine/ui/Button.h"
#include "zmz/ui/Result.h"

#include "engine/ui/ScrollView.h"

#include <string>
#include <vector>

using halltest::HallFixture;
using testsupport::LoginServerStandIn;
using testsupport::roundRecord;
using testsupport::systemTime;
using testsupport::tableRecord;

namespace {

constexpr std::uint32_t kTable = 515001;

enum class Answer { Countdown, Continue, Leave };

std::vector<engine::ui::Widget*> rowsOf(engine::ui::Widget* root, int tag)
{
    std::vector<engine::ui::Widget*> rows;
    auto* list = root != nullptr ? dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(root, tag)) : nullptr;
    for (engine::Node* child : list != nullptr ? list->getChildren() : std::vector<engine::Node*>{}) {
        if (auto* row = dynamic_cast<engine::ui::Widget*>(child)) {
            rows.push_back(row);
        }
    }
    return rows;
}

zmz::LordScene* replayTable() { return zmz::LordMessageController::instance()->m_Scene; }

class ZmzReplayEnd : public HallFixture, public ::testing::WithParamInterface<Answer> {
protected:
    // Signed in, the records served, and the round list of the table open in the lobby.
    void openRoundList()
    {
        engine::installPangoTextMeasure();
        startApp();
        signIn(6);
        const SYSTEMTIME played = systemTime(2026, 12, 27, 21, 40, 5);
        std::vector<CMD_GP_GetTableRecordResult> tables;
        std::vector<CMD_GP_GetTablePlayInfoResult> rounds;
        for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{{"小明", -5}, {"阿强", -10}, {"小红", 15}}) {
            tables.push_back(tableRecord(kTable, name, played, score));
            rounds.push_back(roundRecord(kTable, name, played, score, 1, systemTime(2026, 12, 27, 21, 43, 9)));
        }
        login.on(HALL_TABLE_RECORDS_QUERY,
                 {LoginServerStandIn::reply(HALL_TABLE_RECORDS, testsupport::ScriptedPeer::bytesOf(tables))});
        login.on(HALL_TABLE_ROUNDS_QUERY,
                 {LoginServerStandIn::reply(HALL_TABLE_ROUNDS, testsupport::ScriptedPeer::bytesOf(rounds))});
        login.on(HALL_REPLAY_QUERY,
                 {LoginServerStandIn::reply(HALL_REPLAY_DATA, testsupport::lordscript::recordedRound(kTable, true))});

        MainLayer* lobby = runningLobby();
        ASSERT_NE(lobby, nullptr);
        coins = UserInfo::instance()->m_lScore;
        testsupport::tapWidget(widget(lobby->getRoot(), MainLayer::kRecordsTag));
        ASSERT_NE(RecordLayer::s_pInstance, nullptr);
        ASSERT_TRUE(testsupport::runFramesUntil(
            [] { return rowsOf(RecordLayer::s_pInstance->getRoot(), RecordLayer::kListTag).size() == 1; }));
        testsupport::tapWidget(
            rowsOf(RecordLayer::s_pInstance->getRoot(), RecordLayer::kListTag)[0]->getChildByTag(RecordLayer::kViewButtonBase));
        dialog = Self_RecordLayer::s_pInstance;
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return rowsOf(dialog->getRoot(), Self_RecordLayer::kListTag).size() == 1; }));
    }

    // The round's replay button, and the table inside the round list.
    void startReplay(std::size_t nth)
    {
        testsupport::tapWidget(
            rowsOf(dialog->getRoot(), Self_RecordLayer::kListTag)[0]->getChildByTag(Self_RecordLayer::kReplayButtonBase));
        ASSERT_TRUE(login.waitForRequests(HALL_REPLAY_QUERY, nth));
        ASSERT_TRUE(testsupport::runFramesUntil([] { return replayTable() != nullptr; }));
        ASSERT_EQ(replayTable()->getParent(), dialog);
        ASSERT_TRUE(zmz::LordData::instance()->getReplaying());
    }

    // Requests on the game link log their link's state first; a replay has no game link at all.
    std::size_t gameLinkSends() const { return logs.count("NetworkManager::sendData--m_bConnected[1]"); }

    Self_RecordLayer* dialog = nullptr;
    long long coins = 0;
};

TEST_P(ZmzReplayEnd, TheRoundsResultClosesTheReplayAndTheLobbyStaysAsItWas)
{
    openRoundList();
    startReplay(1);
    zmz::LordScene* table = replayTable();

    // Taps on the felt stay with the table: the round list's close and replay buttons beneath it
    // are not reached.
    const engine::Vec2 close = testsupport::worldCentre(widget(dialog->getRoot(), Self_RecordLayer::kCloseTag));
    const engine::Vec2 again = testsupport::worldCentre(
        rowsOf(dialog->getRoot(), Self_RecordLayer::kListTag)[0]->getChildByTag(Self_RecordLayer::kReplayButtonBase));
    testsupport::TouchDriver finger;
    finger.tap(close);
    testsupport::runFrames(2);
    ASSERT_EQ(Self_RecordLayer::s_pInstance, dialog) << "the round list is still open";
    finger.tap(again);
    testsupport::runFrames(2);
    EXPECT_EQ(replayTable(), table);
    EXPECT_EQ(login.requests(HALL_REPLAY_QUERY).size(), 1u);

    // Mid-replay: the trick of singles is over and the watcher's straight is down.
    ASSERT_TRUE(testsupport::runFramesUntil(
        [&] {
            const auto& hands = table->getReplayHandCards();
            const auto own = hands.find(136);
            return own != hands.end() && own->second.size() == 10;
        },
        10.0));
    EXPECT_FALSE(table->getTakeoutWidget()->isVisible()) << "no turn bar for the watcher";
    halltest::shootScreen("zmz-replay.png");

    // The end, and the result two seconds after it.
    ASSERT_TRUE(testsupport::runFramesUntil(
        [&] { return table->getMainLayout()->getChildByTag(zmz::LordScene::kTagResult) != nullptr; }, 6.0));
    engine::Node* result = table->getMainLayout()->getChildByTag(zmz::LordScene::kTagResult);
    EXPECT_EQ(UserInfo::instance()->m_lScore, coins) << "a replayed round pays nobody";
    switch (GetParam()) {
    case Answer::Countdown:
        testsupport::runSeconds(15.5, 0.05f);
        break;
    case Answer::Continue:
        ASSERT_TRUE(testsupport::tapWidget(result->getChildByTag(zmz::Result::kContinueTag)));
        break;
    case Answer::Leave: {
        engine::Node* leave = result->getChildByTag(zmz::Result::kExitTag);
        ASSERT_NE(leave, nullptr);
        if (!leave->isVisible()) {
            GTEST_SKIP() << "离开 is not offered for this table";
        }
        ASSERT_TRUE(testsupport::tapWidget(leave));
        break;
    }
    }
    testsupport::runSeconds(3.0, 0.05f);

    EXPECT_EQ(replayTable(), nullptr) << "the replay is closed";
    EXPECT_FALSE(zmz::LordData::instance()->getReplaying());
    EXPECT_NE(runningLobby(), nullptr) << "the lobby is the running scene";
    EXPECT_EQ(gameLinkSends(), 0u) << "no game request (main 100 or 200) went out";
    EXPECT_FALSE(logs.contains("与游戏服务器连接断开"));
    EXPECT_EQ(UserInfo::instance()->m_lScore, coins);

    // The round list still works: the same round again, then closed to the table list.
    ASSERT_EQ(Self_RecordLayer::s_pInstance, dialog);
    startReplay(2);
    testsupport::runSeconds(1.25, 0.05f);
    ASSERT_TRUE(testsupport::tapWidget(replayTable()->getMainLayout()->getChildByTag(table::ReplayBar::kExitTag)));
    engine::Node* prompt = replayTable()->getMainLayout()->getChildByTag(table::ReplayBar::kPromptTag);
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(prompt->getChildByTag(table::ReplayBar::kPromptOkTag)));
    testsupport::runFrames(2);
    EXPECT_EQ(replayTable(), nullptr);
    ASSERT_TRUE(testsupport::tapWidget(widget(dialog->getRoot(), Self_RecordLayer::kCloseTag)));
    EXPECT_EQ(Self_RecordLayer::s_pInstance, nullptr);
    EXPECT_NE(RecordLayer::s_pInstance, nullptr);
    EXPECT_NE(runningLobby(), nullptr);
    EXPECT_EQ(gameLinkSends(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ZmzReplayEnd, ::testing::Values(Answer::Countdown, Answer::Continue, Answer::Leave),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             switch (info.param) {
                             case Answer::Countdown:
                                 return std::string("Countdown");
                             case Answer::Continue:
                                 return std::string("Continue");
                             case Answer::Leave:
                                 return std::string("Leave");
                             }
                             return std::string();
                         });

} // namespace
