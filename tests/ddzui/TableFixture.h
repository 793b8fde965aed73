#pragma once
// A 1280 x 800 screen for the Dou Dizhu table's widgets and scene, with the clock frozen; the
// scene fixture adds the game connection to the scripted game server, so that what the player's
// touches send is read back from the wire.

#include "ddz/CardText.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/GameServerStandIn.h"
#include "support/LogCapture.h"
#include "support/RoomRequests.h"
#include "support/ScreenFixture.h"
#include "support/TouchDriver.h"
#include "support/UiHelpers.h"

#include "ddz/GameRecords.h"
#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/ui/HandCards.h"
#include "ddz/ui/LordScene.h"

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SceneBase.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/PangoTextMeasure.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace ddzui {

using ddztest::cards;

inline constexpr double kNow = 1700000000.0;

// The middle of the visible part of hand card i (the next card covers the rest).
inline engine::Vec2 cardPoint(const ddz::HandCards* hand, int index)
{
    const float x = hand->getStartX() + static_cast<float>(index) * hand->getMargin() + hand->getMargin() / 2;
    return {x, ddz::HandCards::kCardY + 120};
}

    // Writes the screen into $APPSHELL_SCREENSHOT_DIR (else the test's writable folder).

// Writes the screen into $APPSHELL_SCREENSHOT_DIR (else the test's writable folder).
inline void shoot(const std::string& name)
{
    testsupport::shoot("ddz", name);
}

class ScreenFixture : public testsupport::ScreenFixture {
protected:
    ScreenFixture() : testsupport::ScreenFixture(kNow) {}
};

// The table scene, bound to the game state, with the own player on chair 1 and slot 1 connected
// to the stand-in game server.
class SceneFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        net = NetworkManager::getInstance();
        MainController::getInstance();
        target = new testsupport::Receiver();
        UserInfo* user = UserInfo::instance();
        user->m_dwUserID = 5001;
        user->m_strNickName = "我自己";
        user->m_wTableID = 3;
        user->setSeatId(1);
        user->m_lScore = 1200;
        data = ddz::LordData::instance();
        data->init();
        data->resetPlayerInfo();
        data->m_wLandlord = ddz::LordData::kNoChair;
        data->m_cbUserStatus = 5;
        data->m_cbGameStatus = ddz::LordData::kStatusCall;
        data->m_cbCallTime = 15;
        data->m_cbLeadTime = 20;
        data->m_cbOutTime = 15;
        connectGame();
    }

    void TearDown() override
    {
        engine::Director::getInstance()->replaceScene(engine::Scene::create());
        testsupport::runFrames(2);
        testsupport::closeAllConnections(net, 4, 0.0f);
        target->release();
        ScreenFixture::TearDown();
    }

    void connectGame()
    {
        ASSERT_EQ(net->startConnect(target, handler(), SendMsg::kGameSlot, testsupport::Peer::address(), server.port()), 1);
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return net->m_bConnected[1].load(); }, 5.0, 0.0f));
        ASSERT_TRUE(server.waitForRequests({0, 2}, 1));
    }

    NetworkManager::MsgCallback handler()
    {
        return [this](engine::Ref*, MsgBase* msg) { testsupport::openWhenConnected(net, msg); };
    }

    // The table pushed as the controller pushes it.
    ddz::LordScene* openTable()
    {
        scene = ddz::LordScene::create();
        scene->bindData(data);
        engine::Scene* holder = SceneBase::createScene(scene);
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(holder);
        } else {
            director->replaceScene(holder);
        }
        testsupport::runFrames(1);
        return scene;
    }

    // A player record seated at the own table.
    ddz::LordPlayerInfoPtr seat(std::uint32_t userId, std::uint16_t chair, const std::string& nickname, std::int64_t score,
                                std::uint8_t gender = 1)
    {
        auto player = std::make_shared<ddz::LordPlayerInfo>();
        player->m_userHead.dwUserID = userId;
        player->m_userHead.wChairID = chair;
        player->m_userHead.wTableID = 3;
        player->m_userHead.lScore = score;
        player->m_userHead.cbGender = gender;
        player->m_userHead.wFaceID = 999;   // no such picture: the gender's default shows
        player->m_strNickName = nickname;
        data->setPlayerInfo(userId, player);
        player = data->getPlayerInfo(userId);
        scene->onPlayerIn(player.get());
        return player;
    }

    void seatEveryone()
    {
        seat(5001, 1, "我自己", 1200);
        seat(5002, 2, "下家老王", 35600, 1);
        seat(5000, 0, "上家小美", 880, 0);
    }

    // Game frames the client sent while `act` ran, in order, without the heartbeats.
    std::vector<testsupport::PeerFrame> sentBy(const std::function<void()>& act)
    {
        return testsupport::withoutHeartbeats(server.requestsDuring(act));
    }

    testsupport::GameServerStandIn server;
    NetworkManager* net = nullptr;
    testsupport::Receiver* target = nullptr;
    ddz::LordData* data = nullptr;
    ddz::LordScene* scene = nullptr;
};

} // namespace ddzui
