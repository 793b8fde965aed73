#pragma once
// The Pao De Kuai controller fed over the real transport: the scripted game server sends a
// record, the client's game connection receives it, and the test hands each received message
// to the controller as the main controller's router does, keeping what it returned. A recording
// table scene stands in for the table where a test wants to see what the controller asked of it.

#include "room/RoomFixture.h"
#include "support/LogCapture.h"
#include "support/zmz/LordScript.h"
#include "support/zmz/RoomSteps.h"

#include "core/UserInfo.h"
#include "zmz/LordData.h"
#include "zmz/LordMessageController.h"
#include "zmz/ui/LordScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace zmztest {

using testsupport::StandInReply;
using testsupport::roomsteps::Player;

constexpr std::uint32_t kOwnUserID = 1001;
constexpr std::uint16_t kTable = 5;

// The table scene's side of the calls, one text per call, e.g. "showTakeout 1".
class RecordingScene : public zmz::LordScene {
public:
    static RecordingScene* make() { return new RecordingScene(); }

    std::vector<std::string> calls;
    bool called(const std::string& call) const
    {
        for (const std::string& c : calls) {
            if (c == call) {
                return true;
            }
        }
        return false;
    }

    void onPlayerIn(const zmz::LordPlayerInfoPtr& p) override { add("onPlayerIn", p ? int(p->m_userHead.dwUserID) : -1); }
    void onPlayerOut(const zmz::LordPlayerInfoPtr& p) override { add("onPlayerOut", p ? int(p->m_userHead.dwUserID) : -1); }
    void showReadyButton(bool show) override { add("showReadyButton", show); }
    void showReadyIcon(int chair, bool show) override { add("showReadyIcon", chair, show); }
    void showTakeout(bool show) override { add("showTakeout", show); }
    void startAlarm(int chair, int seconds) override { add("startAlarm", chair, seconds); }
    void setTakoutCards(int chair, unsigned char*, int count, bool noEffects) override
    {
        add("setTakoutCards", chair, count, noEffects);
    }
    void setLastTakeOutCard(int chair, unsigned char*, int count) override { add("setLastTakeOutCard", chair, count); }
    void setCardsCount(int chair, int count) override { add("setCardsCount", chair, count); }
    void showSpeak(int chair, int type, bool sound) override { add("showSpeak", chair, type, sound); }
    void showDispathCardAnim() override { add("showDispathCardAnim"); }
    void showTakeoutCardsAnim(unsigned char*, int count) override { add("showTakeoutCardsAnim", count); }
    void removeAllHandCards() override { add("removeAllHandCards"); }
    void showResult(float) override { add("showResult"); }
    void showGameEndInfo() override { add("showGameEndInfo"); }
    void showDismissTip(bool show) override { add("showDismissTip", show); }
    void updateUserDismissInfo(unsigned short chair, unsigned char agree) override
    {
        add("updateUserDismissInfo", chair, agree);
    }
    void showNoDismissInfo(unsigned short chair) override { add("showNoDismissInfo", chair); }
    void showChatWord(int chair, std::string text) override { calls.push_back("showChatWord " + std::to_string(chair) + " " + text); }
    void playChatSound(int gender, int chair, int index) override { add("playChatSound", gender, chair, index); }
    void playBiaoQing(int chair, int index) override { add("playBiaoQing", chair, index); }
    void setTakoutReplayingCards(int chair, unsigned char*, int count, bool store) override
    {
        add("setTakoutReplayingCards", chair, count, store);
    }
    void removeHandReplayingCards(int chair, unsigned char*, int count) override
    {
        add("removeHandReplayingCards", chair, count);
    }
    void autoUserReadyReq() override { add("autoUserReadyReq"); }
    void playHandCountSound(int chair, unsigned char count) override { add("playHandCountSound", chair, count); }
    void playCardsSound(int chair, unsigned char*, int count) override { add("playCardsSound", chair, count); }
    void onTrust(int chair, bool on) override { add("onTrust", chair, on); }

private:
    RecordingScene() = default;

    template <typename... Args>
    void add(const char* name, Args... args)
    {
        std::string call = name;
        ((call += " " + std::to_string(static_cast<int>(args))), ...);
        calls.push_back(call);
    }
};

class ControllerFixture : public roomtest::RoomFixture {
protected:
    void SetUp() override
    {
        RoomFixture::SetUp();
        UserInfo* own = UserInfo::instance();
        own->m_dwUserID = kOwnUserID;
        own->m_wTableID = INVALID_TABLE;
        own->m_wChairID = INVALID_CHAIR;
        lord = zmz::LordMessageController::instance();
        data = zmz::LordData::instance();
        // a running scene for the scenes and timers the controller starts
        running = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(running);
        testsupport::runFrames(1, 0.0f);
        connectGame();
    }

    void TearDown() override
    {
        if (scene != nullptr) {
            scene->removeFromParent();
            scene->release();
            scene = nullptr;
        }
        RoomFixture::TearDown();
    }

    int route(std::uint16_t mainId, std::uint16_t subId, const void* data, std::uint16_t length) override
    {
        return lord->handleMessage(mainId, subId, data, length);
    }

    // Sends one record from the server and hands it to the controller when it arrives; the
    // controller's answer.
    int deliver(const StandInReply& reply)
    {
        const std::size_t before = delivered.size();
        EXPECT_TRUE(server.push(RoomCommand{reply.mainId, reply.subId}, reply.payload));
        EXPECT_TRUE(waitDelivered(before + 1)) << reply.mainId << "/" << reply.subId;
        if (delivered.size() <= before) {
            return -1;
        }
        return routeDelivered(delivered[before]);
    }

    // Hands every message that has arrived, and not been handled yet, to the controller, until
    // `n` have arrived in all; false when they did not come.
    bool pump(std::size_t n)
    {
        const bool arrived = waitDelivered(n);
        for (testsupport::Delivered& seen : delivered) {
            if (seen.result == -1) {
                routeDelivered(seen);
            }
        }
        return arrived;
    }

    void deliverAll(const std::vector<StandInReply>& replies)
    {
        for (const StandInReply& r : replies) {
            ASSERT_EQ(deliver(r), 1) << r.mainId << "/" << r.subId;
        }
    }

    // The requests the client sent while `act` ran.
    std::vector<testsupport::PeerFrame> sentWhile(const std::function<void()>& act) { return sentBy(act); }

    // A recording table scene on the running scene, as the controller's play scene.
    RecordingScene* seatScene()
    {
        scene = RecordingScene::make();
        running->addChild(scene);
        lord->m_Scene = scene;
        return scene;
    }

    // The own player and two others seated at the table, all ready, the own player at
    // `ownChair` and entering first; the others are users 2000 + chair.
    void seatPlayers(std::uint16_t ownChair)
    {
        for (std::uint16_t turn = 0; turn < 3; ++turn) {
            const auto chair = static_cast<std::uint16_t>((ownChair + turn) % 3);
            const bool self = chair == ownChair;
            const Player p{self ? kOwnUserID : 2000u + chair, chair, static_cast<std::uint8_t>(chair % 2),
                           self ? "me" : "p" + std::to_string(chair)};
            ASSERT_EQ(deliver(testsupport::roomsteps::enter(p, kTable, USER_STATUS_READY)), 1);
        }
    }

    testsupport::LogCapture logs;
    zmz::LordMessageController* lord = nullptr;
    zmz::LordData* data = nullptr;
    engine::Scene* running = nullptr;
    RecordingScene* scene = nullptr;
};

} // namespace zmztest
