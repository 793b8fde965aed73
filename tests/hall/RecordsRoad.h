#pragma once
// The road a player takes to a recorded round, over the real transport: sign in, the lobby's
// records button, a table's view button, a round's replay button. A game's case builds its
// recording, drives the replay table to its end with taps, and then asks whether the replay ended
// cleanly: the lobby runs, the round list is still there and plays again, no game or room request
// went out while the replay ran and the player's score is what it was.

#include "HallFixture.h"

#include "hall/ui/RecordLayer.h"
#include "hall/ui/Self_RecordLayer.h"

#include "support/ReplayRecording.h"

#include "engine/platform/PangoTextMeasure.h"
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace halltest {

// The rows of a records list, in order.
inline std::vector<engine::ui::Widget*> rowsOf(engine::ui::ScrollView* list)
{
    std::vector<engine::ui::Widget*> rows;
    if (list != nullptr) {
        for (engine::Node* child : list->getChildren()) {
            if (auto* row = dynamic_cast<engine::ui::Widget*>(child)) {
                rows.push_back(row);
            }
        }
    }
    return rows;
}

// The rows of the records list tagged `listTag` under a dialog's root.
inline std::vector<engine::ui::Widget*> rowsOf(engine::ui::Widget* root, int listTag)
{
    return rowsOf(root != nullptr ? dynamic_cast<engine::ui::ScrollView*>(engine::ui::seekWidgetByTag(root, listTag)) : nullptr);
}

class RecordsRoad : public HallFixture {
protected:
    static constexpr std::uint32_t kRoadTable = 312001;

    // Signs in and serves one table with one round (the players' names and scores) and its
    // recording.
    void serveRound(const std::vector<std::pair<std::string, std::int64_t>>& scores, const std::vector<std::uint8_t>& recording)
    {
        engine::installPangoTextMeasure();
        startApp();
        signIn(6);
        const SYSTEMTIME played = testsupport::systemTime(2026, 12, 27, 21, 40, 5);
        std::vector<CMD_GP_GetTableRecordResult> tables;
        std::vector<CMD_GP_GetTablePlayInfoResult> rounds;
        for (const auto& [name, score] : scores) {
            tables.push_back(testsupport::tableRecord(kRoadTable, name, played, score));
            rounds.push_back(testsupport::roundRecord(kRoadTable, name, played, score, 7, played));
        }
        login.on(HALL_TABLE_RECORDS_QUERY,
                 {testsupport::LoginServerStandIn::reply(HALL_TABLE_RECORDS, testsupport::ScriptedPeer::bytesOf(tables))});
        login.on(HALL_TABLE_ROUNDS_QUERY,
                 {testsupport::LoginServerStandIn::reply(HALL_TABLE_ROUNDS, testsupport::ScriptedPeer::bytesOf(rounds))});
        login.on(HALL_REPLAY_QUERY, {testsupport::LoginServerStandIn::reply(HALL_REPLAY_DATA, recording)});
    }

    // Records button, the table's view button, the round's replay button; returns once the
    // recording was asked for, with the score and the requests so far noted.
    void openRound()
    {
        MainLayer* lobby = runningLobby();
        ASSERT_NE(lobby, nullptr);
        testsupport::tapWidget(widget(lobby->getRoot(), MainLayer::kRecordsTag));
        ASSERT_TRUE(login.waitForRequests(HALL_TABLE_RECORDS_QUERY, 1));
        ASSERT_NE(RecordLayer::s_pInstance, nullptr);
        auto* tables = dynamic_cast<engine::ui::ScrollView*>(widget(RecordLayer::s_pInstance->getRoot(), RecordLayer::kListTag));
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return !rowsOf(tables).empty(); }));
        testsupport::tapWidget(rowsOf(tables)[0]->getChildByTag(RecordLayer::kViewButtonBase));
        ASSERT_TRUE(login.waitForRequests(HALL_TABLE_ROUNDS_QUERY, 1));
        rounds = Self_RecordLayer::s_pInstance;
        ASSERT_NE(rounds, nullptr);
        auto* list = dynamic_cast<engine::ui::ScrollView*>(widget(rounds->getRoot(), Self_RecordLayer::kListTag));
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return !rowsOf(list).empty(); }));
        roundRow = rowsOf(list)[0];
        scoreBefore = UserInfo::instance()->m_lScore;
        loginRequestsBefore = login.requests().size();
        replays = 0;
        replayRound();
    }

    // The round's replay button, once more.
    void replayRound()
    {
        ASSERT_NE(roundRow, nullptr);
        testsupport::tapWidget(roundRow->getChildByTag(Self_RecordLayer::kReplayButtonBase));
        ASSERT_TRUE(login.waitForRequests(HALL_REPLAY_QUERY, ++replays));
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return rounds->getReplayKind() != 0; }));
    }

    // What a replay that ended must leave behind.
    void expectCleanEnd()
    {
        testsupport::runFrames(3);
        EXPECT_NE(runningLobby(), nullptr) << "the lobby is the running scene";
        EXPECT_EQ(rounds->getReplayKind(), 0) << "the replay ended";
        ASSERT_EQ(Self_RecordLayer::s_pInstance, rounds) << "the round list stays open";
        EXPECT_NE(rounds->getParent(), nullptr);
        EXPECT_EQ(UserInfo::instance()->m_lScore, scoreBefore) << "a replay changes no score";
        for (const testsupport::PeerFrame& frame : game.requests()) {
            ADD_FAILURE() << "the game server heard " << frame.mainId << "/" << frame.subId;
        }
        const std::vector<testsupport::PeerFrame> sent = login.requests();
        for (std::size_t i = loginRequestsBefore; i < sent.size(); ++i) {
            EXPECT_NE(sent[i].mainId, 200) << "game request " << sent[i].subId;
            EXPECT_NE(sent[i].mainId, 100) << "room request " << sent[i].subId;
        }
        EXPECT_FALSE(logs.contains("m_bConnected[1]=0")) << "something was sent on the game link";
        EXPECT_FALSE(logs.contains("与游戏服务器连接断开"));
        // Usable: the same round plays again from its row.
        replayRound();
        rounds->CloseReplayDataScene();
        EXPECT_EQ(rounds->getReplayKind(), 0);
    }

    Self_RecordLayer* rounds = nullptr;
    engine::ui::Widget* roundRow = nullptr;
    std::int64_t scoreBefore = 0;
    std::size_t loginRequestsBefore = 0;
    std::size_t replays = 0;
};

} // namespace halltest
