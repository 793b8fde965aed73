#pragma once
// The hall as the application starts it (the runner's start path: native init, then launch),
// against the scripted login and game servers over the real transport, the Java stand-ins in a
// real JVM, and a local HTTPS stand-in of WeChat's OAuth host. The clock is frozen (the WeChat
// tokens are dated by it); frames advance the engine's timers.

#include "jni/JvmHarness.h"

#include "hall/ui/MainLayer.h"

#include "core/AppDelegate.h"
#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/Socket.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/WeChatLogin.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/GameServerStandIn.h"
#include "support/HttpsServer.h"
#include "support/LogCapture.h"
#include "support/LoginServerStandIn.h"
#include "support/ScreenFixture.h"
#include "support/UiHelpers.h"

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace halltest {

inline constexpr double kNow = 1700000000.0;
inline const std::string kCode = "CODE-hall-31c7";
inline const std::string kAppId = "wx-hall-app";
inline const std::string kSecret = "SECRET-hall-9e04";
inline const std::string kAccessToken = "ACCESS-hall-71aa";
inline const std::string kRefreshToken = "REFRESH-hall-52bb";
inline const std::string kOpenId = "OPENID-hall-0d3f";

// A screen with a 1280 x 800 view and the overlay art the main controller loads.
class ScreenFixture : public testsupport::ScreenFixture {
protected:
    ScreenFixture() : testsupport::ScreenFixture(kNow) {}

    // Lets a file of the writable folder stand in for a resource of the same name.
    static void overrideResource(const std::string& name, const std::string& text)
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::string root = files->getWritablePath();
        ASSERT_TRUE(files->writeStringToFile(text, root + name));
        files->addSearchPath(root, true);
    }

    // The lobby alone, run as the first scene (no connection).
    MainLayer* runLobby()
    {
        engine::Scene* scene = MainLayer::createScene();
        engine::Director* director = engine::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        testsupport::runFrames(1);
        return lobbyOf(scene);
    }

    static MainLayer* lobbyOf(engine::Node* scene)
    {
        if (scene == nullptr) {
            return nullptr;
        }
        for (engine::Node* child : scene->getChildren()) {
            if (auto* lobby = dynamic_cast<MainLayer*>(child)) {
                return lobby;
            }
        }
        return nullptr;
    }

    static MainLayer* runningLobby() { return lobbyOf(engine::Director::getInstance()->getRunningScene()); }

    static engine::ui::Widget* widget(engine::ui::Widget* root, int tag)
    {
        return root != nullptr ? engine::ui::seekWidgetByTag(root, tag) : nullptr;
    }
};

class HallFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ASSERT_NE(jnitest::startJvm(jnitest::JavaSet::Full), nullptr);
        writeOverlayArmatures();
        ASSERT_TRUE(https.isRunning());
        const std::string caPath = engine::FileUtils::getInstance()->getWritablePath() + "test-ca.pem";
        ASSERT_TRUE(ca.writeCertificate(caPath));
        engine::HttpClient::getInstance()->setCaBundlePath(caPath);
        WeChatLogin::getInstance()->setOAuthHost(https.baseUrl());

        net = NetworkManager::getInstance();
        controller = MainController::getInstance();
        controller->setLoginEndpoint(testsupport::Peer::address(), login.port());
        // The game's own answers to the room login are the game controllers' business.
        game.on(ROOM_LOGIN_REQUEST, {});
    }

    void TearDown() override
    {
        testsupport::closeAllConnections(net, 2, 0.0f);
        engine::HttpClient::destroyInstance();
        for (const std::string& line : logs.lines()) {
            for (const std::string* secret : {&kCode, &kSecret, &kAccessToken, &kRefreshToken, &kOpenId}) {
                EXPECT_EQ(line.find(*secret), std::string::npos) << "secret in the log: " << line;
            }
        }
        ScreenFixture::TearDown();
    }

    static void writeOverlayArmatures() { testsupport::writeOverlayArmatures(); }

    // Native init and launch, as the device (and the runner) start the application; returns once
    // the login connection counts as connected.
    void startApp()
    {
        app.reset(appshellNativeInit());
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        ASSERT_TRUE(testsupport::runFramesUntil([&] { return net->m_bConnected[0].load(); }));
        testsupport::runFrames(2);
    }

    // WeChat's side of a sign-in that succeeds.
    void scriptWeChat(int sex = 1, const std::string& nickname = "小明")
    {
        jnitest::setAnswer("getAppID", kAppId);
        jnitest::setAnswer("getAppSecret", kSecret);
        jnitest::setAnswer("weixinLogin.code", kCode);
        https.on("/sns/oauth2/access_token",
                 testsupport::HttpsResponse{200, "{\"access_token\":\"" + kAccessToken + "\",\"refresh_token\":\"" +
                                                     kRefreshToken + "\",\"openid\":\"" + kOpenId +
                                                     "\",\"expires_in\":7200}"});
        https.on("/sns/userinfo", testsupport::HttpsResponse{200, "{\"openid\":\"" + kOpenId + "\",\"nickname\":\"" +
                                                                      nickname + "\",\"sex\":" + std::to_string(sex) +
                                                                      ",\"headimgurl\":\"\"}"});
    }

    static testsupport::LoginServerStandIn::User player(std::uint32_t roomCards)
    {
        testsupport::LoginServerStandIn::User user;
        user.userID = 4242;
        user.gameID = 880123;
        user.faceID = 3;
        user.gender = 1;
        user.nickname = "小明";
        user.score = 1500;
        user.roomCards = roomCards;
        user.clientAddr = 0x7F00000A;
        return user;
    }

    // Taps the popup's sign-in button and waits for the login server's answer to arrive.
    void tapSignIn()
    {
        engine::Node* popup = MainLayer::s_pLoginLayer;
        ASSERT_NE(popup, nullptr);
        engine::Node* button = popup->getChildByTag(5001);
        ASSERT_NE(button, nullptr);
        testsupport::tapWidget(button);
    }

    // The whole sign-in of a player with the given room cards; returns with the lobby updated.
    void signIn(std::uint32_t roomCards)
    {
        scriptWeChat();
        login.on(HALL_LOGIN_BY_WECHAT, {testsupport::LoginServerStandIn::reply(
                                           HALL_LOGIN_SUCCESS, testsupport::LoginServerStandIn::loginSuccess(player(roomCards)))});
        tapSignIn();
        ASSERT_TRUE(testsupport::runFramesUntil([] { return UserInfo::instance()->m_dwUserID != 0; }));
        testsupport::runFrames(2);
    }

    // A game server of the stand-in's address and port in the catalogue, usable for private
    // tables when flagged 1.
    void addServer(std::uint16_t kind, std::uint16_t serverID, std::uint32_t online, std::uint8_t flag = 1)
    {
        DataManager* data = DataManager::getInstance();
        data->insertServer(testsupport::LoginServerStandIn::gameServer(kind, serverID, game.port(),
                                                                       testsupport::Peer::address(), "房间", online));
        data->insertServerChat(tagServerChat{serverID, flag});
    }

    bool waitForRoomLogin(std::size_t n = 1) { return game.waitForRequests(ROOM_LOGIN_REQUEST, n, 0.0) || pumpUntilRoomLogin(n); }

    bool pumpUntilRoomLogin(std::size_t n)
    {
        return testsupport::runFramesUntil([&] { return game.requests(ROOM_LOGIN_REQUEST).size() >= n; }, 10.0);
    }

    testsupport::LogCapture logs;
    testsupport::TestCa ca;
    testsupport::HttpsServer https{ca};
    testsupport::LoginServerStandIn login;
    testsupport::GameServerStandIn game;
    std::unique_ptr<AppDelegate> app;
    NetworkManager* net = nullptr;
    MainController* controller = nullptr;
};

} // namespace halltest
