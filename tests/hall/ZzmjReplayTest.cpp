// A recorded Hua Shui mahjong round watched from the lobby's records to its end, as a player taps
// it: the round's settlement closes the replay whichever way it is answered (its countdown runs
// out, or 继续 is tapped), the lobby stays the running scene with the round list usable for the
// next replay, nothing is asked of a game server and the player's coins stay as they were.
#include "RecordsRoad.h"
#include "Screenshot.h"

#include "hall/ui/RecordLayer.h"
#include "hall/ui/Self_RecordLayer.h"

#include "support/ReplayRecording.h"
#include "support/zzmj/MahjongScript.h"
#include "table/ReplayBar.h"
#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowScene.h"
#include "zzmj/ui/Result.h"

#include "engine/ui/ScrollView.h"

#include <array>
#include <string>
#include <vector>

using halltest::HallFixture;
using testsupport::LoginServerStandIn;
using testsupport::ReplayRecording;
using testsupport::TablePlayer;

namespace {

namespace mj = testsupport::mahjong;

constexpr std::uint32_t kTable = 628001;

// The round: the four deals, the banker's discard, an exposed gang on it, the gang's draw and
// discard, a win on that discard and the round's end.
std::vector<std::uint8_t> recordedRound()
{
    ReplayRecording recording(zzmj::PokerMessageController::kKindID, kTable, 4242, 8, 1);
    const std::vector<TablePlayer> people = {
        {4242, 0, "小明", 1, 0, 1}, {5001, 1, "阿强", 1, 0, 2}, {5002, 2, "小红", 0, 0, 3}, {5003, 3, "阿美", 0, 0, 4}};
    for (const TablePlayer& person : people) {
        recording.seat(person, 3);
    }
    const std::array<std::vector<zzmj::Tile>, 4> hands = {{
        {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x11, 0x12, 0x13, 0x19, 0x31},
        {0x27, 0x27, 0x27, 0x14, 0x15, 0x16, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x35},
        {0x17, 0x18, 0x29, 0x29, 0x32, 0x32, 0x33, 0x33, 0x34, 0x34, 0x11, 0x12, 0x13},
        {0x01, 0x01, 0x02, 0x02, 0x03, 0x03, 0x04, 0x04, 0x05, 0x05, 0x06, 0x06, 0x36},
    }};
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        const testsupport::StandInReply start = mj::gameStart(0, 0, 0, hands[chair]);
        recording.step(start.subId, chair, start.payload);
    }
    const auto step = [&](std::uint16_t chair, const testsupport::StandInReply& message) {
        recording.step(message.subId, chair, message.payload);
    };
    step(0, mj::outCard(0, 0x27));
    step(1, mj::operateResult(1, 0, zzmj::WIK_GANG, 0x27));
    step(1, mj::sendCard(1, 0x19));
    step(1, mj::outCard(1, 0x35));
    step(0, mj::operateNotify(zzmj::WIK_PENG, 0x35)); // what the player was offered; a replay offers nothing
    step(2, mj::operateResult(2, 1, zzmj::WIK_CHI_HU, 0x35));
    mj::RoundEnd end;
    end.provider = 1;
    end.winTile = 0x35;
    end.winKind = {0, 0, 1, 0};
    end.score = {0, -8, 8, 0};
    for (std::size_t chair = 0; chair < 4; ++chair) {
        end.hands[chair] = hands[chair];
    }
    end.hands[1] = {0x14, 0x15, 0x16, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x19};
    step(2, mj::gameEnd(end));
    recording.end();
    return recording.bytes();
}

class ZzmjReplay : public HallFixture {
protected:
    void SetUp() override
    {
        HallFixture::SetUp();
        engine::installPangoTextMeasure();
        startApp();
        signIn(6);
        const SYSTEMTIME played = testsupport::systemTime(2026, 12, 27, 21, 40, 5);
        login.on(HALL_TABLE_RECORDS_QUERY,
                 {LoginServerStandIn::reply(HALL_TABLE_RECORDS, testsupport::ScriptedPeer::bytesOf(std::vector<CMD_GP_GetTableRecordResult>{
                                                                    testsupport::tableRecord(kTable, "小明", played, -8)}))});
        std::vector<CMD_GP_GetTablePlayInfoResult> rounds;
        for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{
                 {"小明", 0}, {"阿强", -8}, {"小红", 8}, {"阿美", 0}}) {
            rounds.push_back(testsupport::roundRecord(kTable, name, played, score, 3, testsupport::systemTime(2026, 12, 27, 21, 44)));
        }
        login.on(HALL_TABLE_ROUNDS_QUERY,
                 {LoginServerStandIn::reply(HALL_TABLE_ROUNDS, testsupport::ScriptedPeer::bytesOf(rounds))});
        login.on(HALL_REPLAY_QUERY, {LoginServerStandIn::reply(HALL_REPLAY_DATA, recordedRound())});
        coins = UserInfo::instance()->m_lScore;
        ASSERT_EQ(coins, 1500);

        // The lobby's records, the table's rounds.
        MainLayer* lobby = runningLobby();
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(testsupport::tapWidget(widget(lobby->getRoot(), MainLayer::kRecordsTag)));
        ASSERT_TRUE(testsupport::runFramesUntil(
            [] { return RecordLayer::s_pInstance != nullptr && !halltest::rowsOf(RecordLayer::s_pInstance->getRoot(), RecordLayer::kListTag).empty(); }));
        engine::Node* view = halltest::rowsOf(RecordLayer::s_pInstance->getRoot(), RecordLayer::kListTag)[0]->getChildByTag(RecordLayer::kViewButtonBase);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(testsupport::tapWidget(view));
        ASSERT_TRUE(testsupport::runFramesUntil([] {
            return Self_RecordLayer::s_pInstance != nullptr &&
                   !halltest::rowsOf(Self_RecordLayer::s_pInstance->getRoot(), Self_RecordLayer::kListTag).empty();
        }));
        dialog = Self_RecordLayer::s_pInstance;
    }

    // The round row's replay button, and the table once the recording has arrived.
    zzmj::SparrowScene* startReplay()
    {
        const std::size_t asked = login.requests(HALL_REPLAY_QUERY).size();
        engine::Node* replay = halltest::rowsOf(dialog->getRoot(), Self_RecordLayer::kListTag)[0]->getChildByTag(Self_RecordLayer::kReplayButtonBase);
        EXPECT_NE(replay, nullptr);
        if (replay == nullptr || !testsupport::tapWidget(replay) || !login.waitForRequests(HALL_REPLAY_QUERY, asked + 1)) {
            return nullptr;
        }
        zzmj::PokerMessageController* game = zzmj::PokerMessageController::instance();
        if (!testsupport::runFramesUntil([&] { return game->m_Scene != nullptr; })) {
            return nullptr;
        }
        EXPECT_EQ(game->m_Scene->getParent(), dialog);
        EXPECT_TRUE(zzmj::PokerData::instance()->getReplaying());
        return game->m_Scene;
    }

    // To the round's end: every step fed, the settlement shown.
    zzmj::Account* playToTheSettlement(zzmj::SparrowScene* table)
    {
        bool offered = false;
        EXPECT_TRUE(testsupport::runFramesUntil(
            [&] {
                offered = offered || table->panelAt(1)->getOperationBar() != nullptr;
                return dialog->getFeeder().finished();
            },
            30.0));
        EXPECT_FALSE(offered) << "no offer controls in a replay";
        testsupport::runSeconds(2.5);
        auto* account = dynamic_cast<zzmj::Account*>(table->getChildByTag(zzmj::SparrowScene::kAccountTag));
        EXPECT_NE(account, nullptr);
        EXPECT_TRUE(account != nullptr && account->isVisible());
        return account;
    }

    // The replay closed: the lobby runs with the round list over it, nothing went to a game
    // server and the coins are as they were.
    void expectClosedCleanly(std::size_t logFrom, std::size_t sentFrom)
    {
        EXPECT_EQ(zzmj::PokerMessageController::instance()->m_Scene, nullptr);
        EXPECT_FALSE(zzmj::PokerData::instance()->getReplaying());
        EXPECT_EQ(dialog->getReplayKind(), 0);
        EXPECT_NE(runningLobby(), nullptr) << "the lobby is the running scene";
        EXPECT_EQ(Self_RecordLayer::s_pInstance, dialog);
        EXPECT_EQ(UserInfo::instance()->m_lScore, coins);
        const std::vector<testsupport::PeerFrame> sent = login.requests();
        for (std::size_t i = sentFrom; i < sent.size(); ++i) {
            EXPECT_NE(sent[i].mainId, 100) << sent[i].subId;
            EXPECT_NE(sent[i].mainId, 200) << sent[i].subId;
        }
        EXPECT_TRUE(game.requests().empty());
        const std::vector<std::string> lines = logs.lines();
        for (std::size_t i = logFrom; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].find("sendData--m_bConnected[1]"), std::string::npos) << lines[i];
            EXPECT_EQ(lines[i].find("与游戏服务器连接断开"), std::string::npos) << lines[i];
        }
    }

    Self_RecordLayer* dialog = nullptr;
    std::int64_t coins = 0;
};

TEST_F(ZzmjReplay, TheSettlementClosesTheReplayWhenItsCountdownRunsOutOrContinueIsTapped)
{
    // First: watched to its end and left to the settlement's countdown.
    std::size_t logFrom = logs.lines().size();
    std::size_t sentFrom = login.requests().size();
    zzmj::SparrowScene* table = startReplay();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->getReplayLayer(), nullptr);
    // Mid-replay: the gang of the second tick, the start banner of the first gone.
    testsupport::runSeconds(3.4);
    EXPECT_EQ(zzmj::PokerData::instance()->getPlayerInfoBySeatId(1)->m_cbWeaveCount, 1) << "the gang came";
    halltest::shootScreen("zzmj-replay.png");
    zzmj::Account* account = playToTheSettlement(table);
    ASSERT_NE(account, nullptr);
    testsupport::runSeconds(zzmj::Account::kSeconds + 1.5);
    expectClosedCleanly(logFrom, sentFrom);

    // Again from the round list, now answered with 继续.
    logFrom = logs.lines().size();
    sentFrom = login.requests().size();
    table = startReplay();
    ASSERT_NE(table, nullptr);
    account = playToTheSettlement(table);
    ASSERT_NE(account, nullptr);
    engine::Node* carryOn = account->getBackground()->getChildByTag(zzmj::Account::kBarTag)->getChildByTag(zzmj::Account::kContinueTag);
    ASSERT_NE(carryOn, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(carryOn));
    testsupport::runFrames(2);
    expectClosedCleanly(logFrom, sentFrom);

    // The round list is still there to close.
    engine::Node* close = engine::ui::seekWidgetByTag(dialog->getRoot(), Self_RecordLayer::kCloseTag);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(close));
    testsupport::runFrames(2);
    EXPECT_NE(runningLobby(), nullptr);
}

} // namespace
