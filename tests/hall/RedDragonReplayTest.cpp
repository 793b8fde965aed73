// A recorded red-dragon-wild round opened from the lobby's records and watched to its end: the
// round's result comes up over the replayed table, and whatever the player does with it (nothing
// until its countdown runs out, continue, share) the replay closes onto the round list, with no
// request on the game link and the player's coins and table score as they were.
#include "RecordsRoad.h"

#include "hall/ui/RecordLayer.h"
#include "hall/ui/Self_RecordLayer.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"
#include "hslzmj/ui/Result.h"
#include "hslzmj/ui/SparrowScene.h"
#include "support/ReplayRecording.h"
#include "support/hslzmj/MjScript.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using halltest::HallFixture;
using testsupport::LoginServerStandIn;
using testsupport::ReplayRecording;
using testsupport::TablePlayer;
using testsupport::roundRecord;
using testsupport::systemTime;
using testsupport::tableRecord;
namespace mj = testsupport::mj;

namespace {

// The replayed table's room label has to show this number, which it can only take from the
// recording.
constexpr std::uint32_t kTable = 654017;

// How the player answers the round's result.
enum class Answer { CountdownRunsOut, Continue, Share };

// One answer for each run of the test; the name becomes the test's suffix and must be unique.
struct Case {
    const char* name;
    Answer answer;
};

// Four deals, chair 0 (the signed-in player) discards, chair 1 draws and wins by itself.
std::vector<std::uint8_t> recordedRound()
{
    // The recording is built in the order it is read: the head, the four seats, the steps, the end
    // mark. User 4242 sits at chair 0.
    ReplayRecording recording(hslzmj::PokerMessageController::kKindID, kTable, 4242, 8, 1);
    const std::vector<TablePlayer> people = {
        {4242, 0, "小明", 1, 0, 1}, {5001, 1, "阿强", 1, 0, 2}, {5002, 2, "小红", 0, 0, 3}, {5003, 3, "阿美", 0, 0, 4}};
    for (const TablePlayer& person : people) {
        recording.seat(person, 3);
    }
    // Chair 0 starts and so holds 14 tiles, the others 13. Chair 1 waits for 0x24: 0x11 to 0x19
    // make three runs, 0x21 to 0x23 a fourth, and a second 0x24 completes the pair.
    const mj::Tiles hands[4] = {{0x01, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x09, 0x09, 0x35, 0x11},
                                {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x21, 0x22, 0x23, 0x24},
                                {0x21, 0x21, 0x22, 0x22, 0x23, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x31},
                                {0x02, 0x03, 0x04, 0x12, 0x13, 0x14, 0x25, 0x26, 0x27, 0x31, 0x31, 0x32, 0x33}};
    // Every chair gets a start step of its own with its own tiles, so the replay can lay out all
    // four hands.
    for (std::uint16_t chair = 0; chair < 4; ++chair) {
        const testsupport::StandInReply start = mj::gameStart(0, 0, hands[chair]);
        recording.step(start.subId, chair, start.payload);
    }
    // The discard has to be a tile that chair 0 holds; 0x11 is the last of its 14.
    const testsupport::StandInReply out = mj::outCard(0, 0x11);
    recording.step(out.subId, 0, out.payload);
    const testsupport::StandInReply draw = mj::sendCard(1, 0x24);
    recording.step(draw.subId, 1, draw.payload);
    mj::End end;
    // The provider is the winner's own chair, which makes this a win by its own draw. Each of the
    // other three pays 8, so chair 1 gets 24 and the scores add up to zero.
    end.provider = 1;
    end.huTile = 0x24;
    end.huKind[1] = hslzmj::WIK_CHI_HU;
    end.scores[0] = -8;
    end.scores[1] = 24;
    end.scores[2] = -8;
    end.scores[3] = -8;
    const testsupport::StandInReply over = mj::gameEnd(end);
    recording.step(over.subId, 1, over.payload);
    recording.end();
    return recording.bytes();
}

class RedDragonReplay : public HallFixture, public ::testing::WithParamInterface<Case> {};

// Runs the whole way from the lobby to the replay once for each answer. What must not change is
// noted before the replay starts and compared after it has closed, and a second replay shows that
// the round list still works.
TEST_P(RedDragonReplay, TheRoundsResultClosesTheReplayOntoTheRoundList)
{
    startApp();
    signIn(6);
    const SYSTEMTIME played = systemTime(2026, 12, 27, 21, 40, 5);
    login.on(HALL_TABLE_RECORDS_QUERY,
             {LoginServerStandIn::reply(HALL_TABLE_RECORDS,
                                        testsupport::ScriptedPeer::bytesOf(std::vector<CMD_GP_GetTableRecordResult>{
                                            tableRecord(kTable, "小明", played, -8), tableRecord(kTable, "阿强", played, 24),
                                            tableRecord(kTable, "小红", played, -8), tableRecord(kTable, "阿美", played, -8)}))});
    std::vector<CMD_GP_GetTablePlayInfoResult> rounds;
    for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{{"小明", -8}, {"阿强", 24}, {"小红", -8}, {"阿美", -8}}) {
        // All four records carry round key 3, so they form the single row that is awaited below.
        rounds.push_back(roundRecord(kTable, name, played, score, 3, systemTime(2026, 12, 27, 21, 43, 9)));
    }
    login.on(HALL_TABLE_ROUNDS_QUERY, {LoginServerStandIn::reply(HALL_TABLE_ROUNDS, testsupport::ScriptedPeer::bytesOf(rounds))});
    login.on(HALL_REPLAY_QUERY, {LoginServerStandIn::reply(HALL_REPLAY_DATA, recordedRound())});

    MainLayer* lobby = runningLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(testsupport::tapWidget(widget(lobby->getRoot(), MainLayer::kRecordsTag)));
    ASSERT_TRUE(login.waitForRequests(HALL_TABLE_RECORDS_QUERY, 1));
    // Checked before the wait, because the lambda below reads s_pInstance without a check of its
    // own.
    ASSERT_NE(RecordLayer::s_pInstance, nullptr);
    ASSERT_TRUE(testsupport::runFramesUntil([] { return halltest::rowsOf(RecordLayer::s_pInstance->getRoot(), RecordLayer::kListTag).size() == 1; }));
    ASSERT_TRUE(testsupport::tapWidget(
        halltest::rowsOf(RecordLayer::s_pInstance->getRoot(), RecordLayer::kListTag)[0]->getChildByTag(RecordLayer::kViewButtonBase)));
    Self_RecordLayer* dialog = nullptr;
    // The instance is read again on every pass, since the round list may not exist yet when the
    // wait begins. Its row comes later still, with the reply, so both conditions are needed.
    ASSERT_TRUE(testsupport::runFramesUntil([&] {
        dialog = Self_RecordLayer::s_pInstance;
        return dialog != nullptr && halltest::rowsOf(dialog->getRoot(), Self_RecordLayer::kListTag).size() == 1;
    }));
    engine::ui::Widget* roundRow = halltest::rowsOf(dialog->getRoot(), Self_RecordLayer::kListTag)[0];

    UserInfo* user = UserInfo::instance();
    if (GetParam().answer == Answer::Share) {
        // The last table the player sat at was a private one: its result offers the share.
        user->setEnterGameType(ENTER_GAME_JOIN_TABLE);
    }
    // Taken just before the replay, so that the comparison at the end covers the replay and
    // nothing earlier.
    const long long coins = user->m_lScore;
    const long long tableScore = user->getFriendScore();
    // Emptied so that the later checks for missing log lines see what the replay wrote and not
    // what signing in left behind.
    logs.clear();

    ASSERT_TRUE(testsupport::tapWidget(roundRow->getChildByTag(Self_RecordLayer::kReplayButtonBase)));
    ASSERT_TRUE(login.waitForRequests(HALL_REPLAY_QUERY, 1));
    hslzmj::PokerMessageController* controller = hslzmj::PokerMessageController::instance();
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return controller->m_Scene != nullptr; }));
    hslzmj::SparrowScene* table = controller->m_Scene;
    EXPECT_EQ(table->getParent(), dialog);
    EXPECT_EQ(table->getRoomLabel(1)->getString(), std::to_string(kTable));

    // One step a second; the result shows two seconds after the round's end.
    hslzmj::Account* result = nullptr;
    // The result is looked up on each pass and must also be visible, because the node may exist
    // before it is shown.
    ASSERT_TRUE(testsupport::runFramesUntil(
        [&] {
            result = dynamic_cast<hslzmj::Account*>(table->getChildByTag(hslzmj::SparrowScene::kAccountTag));
            return result != nullptr && result->isVisible();
        },
        15.0, 0.05f));
    switch (GetParam().answer) {
    case Answer::CountdownRunsOut:
        // Up to 3 s before the countdown's end the table must still stand. The 4 s that follow
        // reach about 1 s past the end, so both closing too early and not closing at all are
        // caught.
        testsupport::runSeconds(hslzmj::Account::kSeconds - 3.0, 0.1f);
        EXPECT_EQ(controller->m_Scene, table) << "the result waits for its countdown";
        testsupport::runSeconds(4.0, 0.1f);
        break;
    case Answer::Continue:
        ASSERT_TRUE(testsupport::tapWidget(result->getContinueButton()));
        break;
    case Answer::Share:
        // The share button depends on the game type set above; if it were hidden, the tap would
        // prove nothing.
        ASSERT_TRUE(result->getShareButton()->isVisible());
        ASSERT_TRUE(testsupport::tapWidget(result->getShareButton()));
        break;
    }
    testsupport::runFrames(3);

    EXPECT_EQ(controller->m_Scene, nullptr) << "the replay is closed";
    EXPECT_FALSE(hslzmj::PokerData::instance()->getReplaying());
    EXPECT_EQ(runningLobby(), lobby) << "the lobby is the running scene";
    // The same dialog object has to survive, since roundRow, used again below, is one of its
    // children.
    EXPECT_EQ(Self_RecordLayer::s_pInstance, dialog);
    EXPECT_EQ(dialog->getReplayKind(), 0);
    EXPECT_FALSE(logs.contains("NetworkManager::sendData--m_bConnected[1]")) << "nothing asked of a game server";
    EXPECT_FALSE(logs.contains("与游戏服务器连接断开"));
    EXPECT_EQ(user->m_lScore, coins);
    EXPECT_EQ(user->getFriendScore(), tableScore);

    // The round list still answers: the same round replays again.
    ASSERT_TRUE(testsupport::tapWidget(roundRow->getChildByTag(Self_RecordLayer::kReplayButtonBase)));
    // The count includes the first replay's request, so 2 means that the recording was asked for
    // anew.
    ASSERT_TRUE(login.waitForRequests(HALL_REPLAY_QUERY, 2));
    ASSERT_TRUE(testsupport::runFramesUntil([&] { return controller->m_Scene != nullptr; }));
    EXPECT_TRUE(hslzmj::PokerData::instance()->getReplaying());
}

// The last argument names the runs after their answers instead of numbering them.
INSTANTIATE_TEST_SUITE_P(Answers, RedDragonReplay,
                         ::testing::Values(Case{"CountdownRunsOut", Answer::CountdownRunsOut}, Case{"Continue", Answer::Continue},
                                           Case{"Share", Answer::Share}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
