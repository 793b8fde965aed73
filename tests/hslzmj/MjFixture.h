/*
 * Runs the mahjong controller behind the room connection and turns what it asks of its table scene
 * into lines of text that a test can compare. SetUp names the game kind, the own user and the four
 * seats, and route passes each message body to the controller and its answer back. Tests that read
 * recorded calls must first run recordScene, which puts the recording scene in the controller's
 * place; seatEveryone then feeds the seat messages. The controller, table data and user are
 * singletons, so tests and controller work on the same objects.
 */
#pragma once
// The red-dragon-wild mahjong controller on the game connection over the real transport: slot 1
// connected to the scripted game server, every data message handed to the controller as the main
// controller's router does, with the controller's answer kept beside it. The own player is user
// 2001 at table 5, chair 2; three others sit around. Time is virtual.

#include "room/RoomFixture.h"
#include "support/CallText.h"
#include "support/LogCapture.h"
#include "support/hslzmj/MjScript.h"
#include "support/TableScript.h"

#include "core/DataManager.h"
#include "core/UserInfo.h"
#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/SparrowScene.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace mjtest {

using testsupport::StandInReply;
using testsupport::TablePlayer;

// A sixteenth is exact in binary, so sixteen frames make exactly one second and the virtual clock
// gathers no rounding error.
constexpr float kFrame = 1.0f / 16;
constexpr std::uint32_t kOwnID = 2001;
constexpr std::uint16_t kTable = 5;
constexpr std::uint16_t kOwnChair = 2;

// A seat view whose clock hides are counted.
class RecordingSeat : public hslzmj::PlayerInfo {
public:
    int clockHides = 0;
    // Replaces the base method without calling it, so only the count changes.
    void hideClock() override { ++clockHides; }
};

// A table scene that writes down every call the controller makes, in order.
class RecordingScene : public hslzmj::SparrowScene {
public:
    // Built by hand so that the object is a RecordingScene with its overrides in place. After
    // autorelease the caller holds no reference of its own; recordScene hands the scene on at
    // once.
    static RecordingScene* create()
    {
        auto* scene = new RecordingScene();
        scene->init();
        scene->autorelease();
        return scene;
    }

    // Grows until a test clears it. Arguments are turned to text at the moment of the call, so
    // later changes to a player record do not alter earlier lines.
    std::vector<std::string> calls;
    // Indexed by view position, not by chair. The scene owns the seats and getPlayerInfo lends out
    // pointers to them, which end with the scene.
    std::array<RecordingSeat, 4> seats;

    // The matching calls in the order they were made, or an empty list.
    std::vector<std::string> named(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& c : calls) {
            // rfind from position 0 can match only at the start of the line. The added bracket
            // ends the name, so asking for showReady does not also return showReadyIcon.
            if (c.rfind(prefix + "(", 0) == 0) {
                out.push_back(c);
            }
        }
        return out;
    }
    // Compares the whole line, arguments included, such as "setHandCards(2001,0115)".
    bool has(const std::string& call) const
    {
        for (const std::string& c : calls) {
            if (c == call) return true;
        }
        return false;
    }

    using R = hslzmj::PokerPlayerInfoPtr;
    // The record must not be null. 64 bits hold any unsigned 32-bit id without it turning
    // negative.
    static long long id(const R& r) { return static_cast<long long>(r->m_userHead.dwUserID); }
    // Two lowercase hex digits per tile with nothing between them: 0x05 and 0x15 give "0515". An
    // empty list gives an empty text.
    static std::string tiles(const std::vector<std::uint8_t>& t)
    {
        std::string s;
        for (std::uint8_t v : t) {
            // A byte needs at most two hex digits and the terminator, so four places are enough.
            char buf[4];
            std::snprintf(buf, sizeof(buf), "%02x", v);
            s += buf;
        }
        return s;
    }

    // Here and below a bool among the arguments is written as a number, 1 for true and 0 for
    // false.
    void showPlayer(const R& r, bool show) override { note("showPlayer", {id(r), show}); }
    void removePlayer(std::uint32_t userID) override { note("removePlayer", {userID}); }
    void clearPlayerInfo() override { note("clearPlayerInfo", {}); }
    void showPlayerState(int chair, int status) override { note("showPlayerState", {chair, status}); }
    void showReady(bool show) override { note("showReady", {show}); }
    void showReadyIcon(int chair, bool show) override { note("showReadyIcon", {chair, show}); }
    void updateCopperCash(long long score) override { note("updateCopperCash", {score}); }
    void setCopperCash(long long score) override { note("setCopperCash", {score}); }
    void setCellScore(int score) override { note("setCellScore", {score}); }
    void showOpenUser(std::uint32_t userID, bool show) override { note("showOpenUser", {userID, show}); }
    // Leaves no line in calls. A position outside 0 to 3 gives null, so the controller meets the
    // same answer as for a missing seat view.
    hslzmj::PlayerInfo* getPlayerInfo(int position) override
    {
        return position >= 0 && position < 4 ? &seats[static_cast<std::size_t>(position)] : nullptr;
    }
    void reconnectedReset() override { note("reconnectedReset", {}); }
    void showGameStart(bool show) override { note("showGameStart", {show}); }
    void showInvite(bool show) override { note("showInvite", {show}); }
    void showSparrows(bool show) override { note("showSparrows", {show}); }
    void updateGameCount() override { note("updateGameCount", {}); }
    void updateTableInfo() override { note("updateTableInfo", {}); }
    // The call carries no argument, so the scene's own count is written down as it stands at that
    // moment.
    void updateLeftCardCount() override { note("updateLeftCardCount", {m_nLeftCardCount}); }
    void updateDirectionMark(int chair) override { note("updateDirectionMark", {chair}); }
    void setAccountViewCanReset(bool can) override { note("setAccountViewCanReset", {can}); }
    void setBanker(int chair, bool banker) override { note("setBanker", {chair, banker}); }
    void updateBankerCount(int count) override { note("updateBankerCount", {count}); }
    void removeHandCards(const R& r) override { note("removeHandCards", {id(r)}); }
    void removeWeaveItemCards(const R& r) override { note("removeWeaveItemCards", {id(r)}); }
    void removeAllOutCards(const R& r) override { note("removeAllOutCards", {id(r)}); }
    void removeAllOperate(const R& r) override { note("removeAllOperate", {id(r)}); }
    // Put together here because note takes numbers only, while the hand is a run of tiles.
    void setHandCards(const R& r) override { calls.push_back("setHandCards(" + std::to_string(id(r)) + "," + tiles(r->m_vecHandCards) + ")"); }
    void setPlayerTrustee(const R& r, bool on) override { note("setPlayerTrustee", {id(r), on}); }
    // Of the kong choices only their number is written, not the tiles.
    void showPlayerOperate(const R& r, std::uint8_t tile, std::uint8_t mask, const hslzmj::tagGangCardResult& k) override
    {
        note("showPlayerOperate", {id(r), tile, mask, k.cbCardCount});
    }
    void setOutCard(const R& r, std::uint8_t tile) override { note("setOutCard", {id(r), tile}); }
    void setSendCard(const R& r, std::uint8_t tile) override { note("setSendCard", {id(r), tile}); }
    void showLouHu(bool show, int tile) override { note("showLouHu", {show, tile}); }
    void setListenCard(const R& r) override { note("setListenCard", {id(r)}); }
    void showPlayeroperateResault(const hslzmj::CMD_S_OperateResult& res, bool atEnd) override
    {
        note("showPlayeroperateResault", {res.wOperateUser, res.wProvideUser, res.cbOperateCode, res.cbOperateCard, atEnd});
    }
    // Only the provider and the winning tile reach the line; scores and hands have to be checked
    // on the player records.
    void gameEnd(const hslzmj::CMD_S_GameEnd& end) override { note("gameEnd", {end.wProvideUser, end.cbChiHuCard}); }
    void setHuCard(const R& r) override { calls.push_back("setHuCard(" + std::to_string(id(r)) + "," + tiles(r->m_vecHandCards) + ")"); }
    void showOutCard(int position, std::uint8_t tile) override { note("showOutCard", {position, tile}); }
    // t must point to at least count tiles. With count 0 nothing is read and the line ends in a
    // bare comma, as in "setAllOutCards(2001,0,)".
    void setAllOutCards(const R& r, int count, const std::uint8_t* t) override
    {
        calls.push_back("setAllOutCards(" + std::to_string(id(r)) + "," + std::to_string(count) + "," +
                        tiles(std::vector<std::uint8_t>(t, t + count)) + ")");
    }
    void setAllWeaveItemCard(const R& r, bool animate) override { note("setAllWeaveItemCard", {id(r), animate}); }
    void showChatWord(int chair, const std::string& text) override { calls.push_back("showChatWord(" + std::to_string(chair) + "," + text + ")"); }
    void playChatSound(int sex, int chair, int index) override { note("playChatSound", {sex, chair, index}); }
    void playBiaoQing(int chair, int index) override { note("playBiaoQing", {chair, index}); }
    // The one override that goes on to the base class, so the scene's real behaviour still follows
    // the recorded line.
    void autoUserReadyReq() override
    {
        note("autoUserReadyReq", {});
        SparrowScene::autoUserReadyReq();
    }
    void showDismissTip(bool show) override { note("showDismissTip", {show}); }
    void updateUserDismissInfo(int chair, int agree) override { note("updateUserDismissInfo", {chair, agree}); }
    void showNoDismissInfo(int chair) override { note("showNoDismissInfo", {chair}); }
    void showGameEndInfo() override { note("showGameEndInfo", {}); }
    void initReplayData(std::uint32_t table, std::uint32_t opener, int games, int current) override
    {
        note("initReplayData", {table, opener, games, current});
    }

private:
    // long long is the common type that chairs, flags, 32-bit ids and 64-bit scores all fit
    // without loss.
    void note(const char* name, std::initializer_list<long long> args) { calls.push_back(testsupport::callText(name, args)); }
};

class MjFixture : public roomtest::RoomFixture {
protected:
    void SetUp() override
    {
        openScreenAt(1'600'000'000.0);
        RoomFixture::SetUp();
        // Set to the controller's own kind, so that code asking DataManager for the current game
        // is told this one.
        DataManager::getInstance()->m_nCurrentKindID = hslzmj::PokerMessageController::kKindID;
        user = UserInfo::instance();
        user->m_dwUserID = kOwnID;
        mj = hslzmj::PokerMessageController::instance();
        data = hslzmj::PokerData::instance();
        // Chair 0 is a woman, the others men.
        seats = {
            {kOwnID, kOwnChair, "我自己", 1, 5000, 1},
            {2002, 3, "东家", 1, 4000, 2},
            {2003, 0, "南家", 0, 3000, 3},
            {2004, 1, "西家", 1, 2000, 4},
        };
    }

    // The parameter data is the message body and hides the member of the same name.
    int route(std::uint16_t mainId, std::uint16_t subId, const void* data, std::uint16_t length) override
    {
        return mj->handleMessage(mainId, subId, data, length);
    }

    // Rounds to the nearest whole frame: 0.5 s is 8 frames, 0.1 s becomes 2 (0.125 s), and less
    // than half a frame runs none.
    static void advance(double seconds)
    {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the loop runs, so that whatever reads the time in this frame
            // sees the frame's end.
            engine::clock::advance(kFrame);
            engine::Director::getInstance()->mainLoop(kFrame);
        }
    }

    RecordingScene* recordScene()
    {
        RecordingScene* scene = RecordingScene::create();
        // Assigned before the push, so the controller already points to this scene when the
        // director enters it.
        mj->m_Scene = scene;
        engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
        // One frame of zero length lets the director take up the pushed scene without moving time.
        // Calls made up to then are cleared next, so a test starts from an empty record.
        testsupport::runFrames(1, 0.0f);
        scene->calls.clear();
        return scene;
    }

    // The own player and the others known at the table, the own one at chair 2.
    void seatEveryone(std::uint8_t status = USER_STATUS_SEATED)
    {
        // The own table and chair must be known before the messages go in: the seat search finds
        // only players of the own table, and view positions are counted from the own chair.
        user->m_wTableID = kTable;
        user->setSeatId(kOwnChair);
        user->m_cbUserStatus = status;
        data->m_cbUserStatus = status;
        // Every seat message must be answered with 1. EXPECT lets the loop go on, so one refusal
        // does not hide the next.
        for (int r : feed(testsupport::TableScript(server, kTable).seatAll(seats, status))) {
            EXPECT_EQ(r, 1);
        }
    }

    // Null when nobody of the own table sits there, so the chair must be filled before the result
    // is dereferenced.
    hslzmj::PokerPlayerInfoPtr at(int chair) const { return data->getPlayerInfoBySeatId(chair); }

    testsupport::LogCapture logs;
    // These three are borrowed from the singletons and null until SetUp; the fixture never deletes
    // them.
    UserInfo* user = nullptr;
    hslzmj::PokerMessageController* mj = nullptr;
    hslzmj::PokerData* data = nullptr;
    // The own player comes first, so the index is not the chair: seats[0] is chair 2 and seats[2]
    // is chair 0.
    std::vector<TablePlayer> seats;
};

} // namespace mjtest
