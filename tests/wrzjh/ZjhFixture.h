#pragma once
// The Zha Jin Hua controller on the game connection over the real transport: slot 1 connected
// to the scripted game server, every data message handed to the controller as the main
// controller's router does, with the controller's answer kept beside it. The own player is user
// 1001 at table 7; four others sit around. Time is virtual.

#include "room/RoomFixture.h"
#include "support/CallText.h"
#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TableScript.h"
#include "support/wrzjh/ZjhScript.h"

#include "core/DataManager.h"
#include "core/UserInfo.h"
#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/ui/GameScene.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zjhtest {

using testsupport::StandInReply;
using testsupport::TablePlayer;
using testsupport::TableScript;

// Frames of 1/16 s: sixteen make exactly one second.
constexpr float kFrame = 1.0f / 16;

constexpr std::uint32_t kOwnID = 1001;
constexpr std::uint16_t kTable = 7;
constexpr std::uint32_t kTableNumber = 654321;

// 3/367 as the card table gets it: a mahjong counter is filled in too, which the card game keeps
// at zero.
inline StandInReply finalRecord(std::uint32_t userID, std::uint32_t wins, std::uint32_t bestWin, std::int64_t total)
{
    StandInReply line = TableScript::finalRecord(userID, 0, wins, 0, bestWin, total);
    line.payload[offsetof(RoomNewTableOffRecord, anGang)] = 7;
    return line;
}

// A table scene that writes down every call the controller makes, in order.
class RecordingScene : public wrzjh::GameScene {
public:
    static RecordingScene* create()
    {
        auto* scene = new RecordingScene();
        scene->init();
        scene->autorelease();
        return scene;
    }

    std::vector<std::string> calls;
    bool resultShowing = false;

    // Calls whose text starts with the prefix.
    std::vector<std::string> named(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            if (c.rfind(prefix, 0) == 0) {
                out.push_back(c);
            }
        }
        return out;
    }
    bool has(const std::string& call) const
    {
        for (const std::string& c : calls) {
            if (c == call) return true;
        }
        return false;
    }

    void showPlayer(const wrzjh::GamePlayerInfoPtr& r) override { note("showPlayer", {static_cast<long long>(r->m_userHead.dwUserID)}); }
    void hidePlayer(int chair) override { note("hidePlayer", {chair}); }
    void hidePlayer(const wrzjh::GamePlayerInfoPtr& r) override { note("hidePlayerInfo", {static_cast<long long>(r->m_userHead.dwUserID)}); }
    void showPlayerState(int chair, int status) override { note("showPlayerState", {chair, status}); }
    void updateReadyTag(int chair, unsigned char ready) override { note("updateReadyTag", {chair, ready}); }
    void updatePlayerChip(int chair, long long chips) override { note("updatePlayerChip", {chair, chips}); }
    void setPlayerState(int chair, int state) override { note("setPlayerState", {chair, state}); }
    void setPlayerInitState(int chair) override { note("setPlayerInitState", {chair}); }
    void setHandCards(int chair, const std::vector<std::uint8_t>& cards, bool show) override
    {
        std::vector<long long> args{chair};
        for (std::uint8_t c : cards) args.push_back(c);
        args.push_back(show ? 1 : 0);
        note("setHandCards", args);
    }
    void hideHandCards(int chair) override { note("hideHandCards", {chair}); }
    void showOpenCard() override { note("showOpenCard", {}); }
    void showCompareCard(int a, int b, int loser) override { note("showCompareCard", {a, b, loser}); }
    void showWaitCompareCard(int chair) override { note("showWaitCompareCard", {chair}); }
    void reset() override { note("reset", {}); }
    void showStartAnimate() override { note("showStartAnimate", {}); }
    void startCountdown(int chair, int seconds) override { note("startCountdown", {chair, seconds}); }
    void stopCountdown(int chair) override { note("stopCountdown", {chair}); }
    void stopClockCountdown(int chair) override { note("stopClockCountdown", {chair}); }
    void setOperateState(int state) override { note("setOperateState", {state}); }
    void setOperateButton(int times, bool flag) override { note("setOperateButton", {times, flag ? 1 : 0}); }
    void updateTurnTip() override { note("updateTurnTip", {}); }
    void updateButtonScores() override { note("updateButtonScores", {}); }
    void updateScore(long long cell, long long maxBet) override { note("updateScore", {cell, maxBet}); }
    void updateTotalScore() override { note("updateTotalScore", {}); }
    void showBetAnim2(int chair, long long amount, bool animate) override { note("showBetAnim2", {chair, amount, animate ? 1 : 0}); }
    void hideUserBet(int chair) override { note("hideUserBet", {chair}); }
    void showPotAnim() override { note("showPotAnim", {}); }
    void ShowWinScore(int chair, long long score) override { note("ShowWinScore", {chair, score}); }
    void showResult(float) override { note("showResult", {}); }
    bool isShowResult() override { return resultShowing; }
    void gameStartJudge() override { note("gameStartJudge", {}); }
    void showReadyButton(bool show) override { note("showReadyButton", {show ? 1 : 0}); }
    void autoUserReadyReq() override
    {
        note("autoUserReadyReq", {});
        GameScene::autoUserReadyReq();
    }
    void showLoadingLayer(bool show) override { note("showLoadingLayer", {show ? 1 : 0}); }
    void showChatWord(int chair, const std::string& text) override { calls.push_back("showChatWord(" + std::to_string(chair) + "," + text + ")"); }
    void playChatSound(int sex, int chair, int index) override { note("playChatSound", {sex, chair, index}); }
    void playBiaoQing(int chair, int index) override { note("playBiaoQing", {chair, index}); }
    void updateTableInfo() override { note("updateTableInfo", {}); }
    void updateGameCount() override { note("updateGameCount", {}); }
    void showInvite(bool show) override { note("showInvite", {show ? 1 : 0}); }
    void showDismiss(bool show) override { note("showDismiss", {show ? 1 : 0}); }
    void updateUserDismissInfo(int chair, unsigned char agree) override { note("updateUserDismissInfo", {chair, agree}); }
    void showNoDismissInfo(int chair) override { note("showNoDismissInfo", {chair}); }
    void showGameEndInfo() override { note("showGameEndInfo", {}); }
    void scheduleBackHall(float) override { note("scheduleBackHall", {}); }
    void exitGame(bool flag) override { note("exitGame", {flag ? 1 : 0}); }

private:
    void note(const char* name, std::initializer_list<long long> args) { note(name, std::vector<long long>(args)); }
    void note(const char* name, const std::vector<long long>& args) { calls.push_back(testsupport::callText(name, args)); }
};

class ZjhFixture : public roomtest::RoomFixture {
protected:
    void SetUp() override
    {
        openScreenAt(1'500'000'000.0);
        RoomFixture::SetUp();
        DataManager::getInstance()->m_nCurrentKindID = wrzjh::GameMessageController::kKindID;
        user = UserInfo::instance();
        user->m_dwUserID = kOwnID;
        zjh = wrzjh::GameMessageController::instance();
        data = wrzjh::GameData::instance();
        seats = {
            {kOwnID, 2, "我自己", 0, 5000, 60}, // female face
            {1002, 3, "东家", 0, 4000, 10},
            {1003, 4, "南家", 0, 3000, 70},
            {1004, 0, "西家", 0, 2000, 20},
            {1005, 1, "北家", 0, 1000, 30},
        };
    }

    int route(std::uint16_t mainId, std::uint16_t subId, const void* data, std::uint16_t length) override
    {
        return zjh->handleMessage(mainId, subId, data, length);
    }

    // Virtual time: the clock and the frames move together.
    static void advance(double seconds) { testsupport::advanceClock(seconds, kFrame); }

    // A recording scene stands where the controller keeps its table scene, entered so that its
    // timers run.
    RecordingScene* recordScene()
    {
        RecordingScene* scene = RecordingScene::create();
        zjh->m_Scene = scene;
        scene->bindData(data);
        engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
        testsupport::runFrames(1, 0.0f);
        return scene;
    }

    // The own player and the others known at the table, the own one seated at chair 2.
    void seatEveryone(std::uint8_t status = USER_STATUS_SEATED)
    {
        user->m_wTableID = kTable;
        user->setSeatId(seats[0].chair);
        user->m_cbUserStatus = status;
        data->m_cbSelfStatus = status;
        std::vector<StandInReply> replies = table.seatAll(seats, status);
        for (int r : feed(replies)) {
            EXPECT_EQ(r, 1);
        }
    }

    // The private table's scores the server sends: own 1000 at chair 2, 1100 at 3, 1200 at 4,
    // 1300 at 0, 1400 at 1; and the table's number.
    void sendFriendScores()
    {
        std::vector<StandInReply> scores;
        for (std::size_t i = 0; i < seats.size(); ++i) {
            scores.push_back(TableScript::friendScore(seats[i].userID, 1000 + 100 * static_cast<std::int64_t>(i)));
        }
        scores.push_back(TableScript::newTableInfo(kTableNumber, kOwnID, 8, 0));
        for (int r : feed(scores)) {
            ASSERT_EQ(r, 1);
        }
    }

    // A hand in round 3 as a re-entering player gets it: the own player (chair 2) to act, having
    // looked at 5d 3c 2h; chair 1 out, chair 3 looked; bets 30, 10, 50, 70 and `lastBet` at 4.
    static wrzjh::MSG_S_StatusPlay midHand(std::int64_t lastBet)
    {
        wrzjh::MSG_S_StatusPlay play{};
        play.lMaxScore = 1000;
        play.lCellScore = 10;
        play.wTimes = 2;
        play.wRound = 3;
        play.wBankerUser = 0;
        play.wCurrentUser = 2;
        play.lBlindAllIn = 150;
        const std::uint32_t users[5] = {1004, 1005, kOwnID, 1002, 1003};
        const std::uint8_t playing[5] = {1, 0, 1, 1, 1};
        const std::uint8_t looked[5] = {0, 0, 1, 1, 0};
        const std::uint8_t out[5] = {0, 1, 0, 0, 0};
        const std::int64_t bets[5] = {30, 10, 50, 70, lastBet};
        for (int c = 0; c < 5; ++c) {
            play.dwUserID[c] = users[c];
            play.cbPlayStatus[c] = playing[c];
            play.cbLooked[c] = looked[c];
            play.cbOut[c] = out[c];
            play.lTableScore[c] = bets[c];
        }
        // 5d 3c 2h
        const std::uint8_t own[3] = {0x05, 0x13, 0x22};
        std::copy(own, own + 3, play.cbHandCardData);
        play.wTableID = kTable;
        return play;
    }

    wrzjh::GamePlayerInfoPtr at(int chair) const { return data->getPlayerInfoBySeatId(chair); }

    testsupport::zjh::Start startAll() const
    {
        testsupport::zjh::Start s;
        s.playing = {1, 1, 1, 1, 1};
        s.limits = {100, 200, 300, 400, 500};
        return s;
    }

    testsupport::LogCapture logs;
    UserInfo* user = nullptr;
    wrzjh::GameMessageController* zjh = nullptr;
    wrzjh::GameData* data = nullptr;
    // The own player and the four others; the gender is left to the face (below 50 a man).
    std::vector<TablePlayer> seats;
    TableScript table{server, kTable};
};

} // namespace zjhtest
