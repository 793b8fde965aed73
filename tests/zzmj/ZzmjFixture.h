#pragma once
// The Hua Shui mahjong controller at a scripted game server over the real transport: the main
// controller opens the game connection and routes its messages by the current kind (628), as in
// the application. The table the controller builds is a spy that records the calls it gets.
// Time is virtual: frames of no duration deliver messages, timed steps move only with advance().

#include "SpyScene.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "support/FixtureSteps.h"
#include "support/FrameDriver.h"
#include "support/GameServerStandIn.h"
#include "support/LogCapture.h"
#include "support/TableScript.h"
#include "support/zzmj/MahjongScript.h"
#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace zzmjtest {

using testsupport::GameServerStandIn;
using testsupport::StandInReply;
using testsupport::TablePlayer;
using testsupport::TableScript;

constexpr std::uint32_t kSelf = 7001;
constexpr std::uint16_t kTableID = 3;

class ZzmjFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::openView();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::clock::setNow(1'600'000'000.0);
        testsupport::writeFoundOverlayArmatures();
        sceneCalls().clear();
        SpyScene::install();

        DataManager::getInstance()->m_nCurrentKindID = zzmj::PokerMessageController::kKindID;
        UserInfo::instance()->m_dwUserID = kSelf;
        net = NetworkManager::getInstance();
        main = MainController::getInstance();
        controller = zzmj::PokerMessageController::instance();
        data = zzmj::PokerData::instance();

        seats = {{kSelf, 2, "自己", 1, 5000}, {7002, 3, "东家", 0, 4000}, {7003, 0, "南家", 1, 3000},
                       {7004, 1, "西家", 0, 2000}};
        for (const char* name : {"GAME_LOGON_FAILURE", "GAME_LOGIN_FINISH", "GAME_REQUEST_FAILURE",
                                 "DELAY_CREATE_TABLE_SUCCESS", "DELAY_CREATE_TABLE_FAILURE",
                                 "DELAY_INSERT_TABLE_FAILURE", "GAME_DISCONNECT", "LOGON_REFRESH_USER_INFO"}) {
            engine::NotificationCenter::getInstance()->addObserver(
                this, [this, name](void*) { posts.push_back(name); }, name);
        }
    }

    void TearDown() override
    {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        testsupport::closeAllConnections(net, 4, 0.0f);
        zzmj::SparrowScene::setCreator(nullptr);
        engine::clock::useSystemClock();
    }

    // Opens the game connection; returns once the server has the verification message, so that
    // no request of a test can be mistaken for it.
    void connect()
    {
        const std::size_t verified = server.requests({0, 2}).size();
        main->startConnect(SendMsg::kGameSlot, testsupport::Peer::address(), server.port());
        ASSERT_TRUE(deliverUntil([&] { return net->m_bConnected[1].load(); }));
        ASSERT_TRUE(server.waitForRequests({0, 2}, verified + 1));
    }

    // Connects, sends the room login and waits until its entry has been handled.
    void enter()
    {
        connect();
        const std::size_t finished = logs.count("登录房间完成");
        SendMsg::sendRoomLoginReq(kSelf);
        ASSERT_TRUE(deliverUntil([&] { return logs.count("登录房间完成") > finished; }));
    }

    // Joins a private table as the lobby does: the room login finds the player in the room, the
    // client asks to join, and the server answers with the table, the own seat and the three
    // others. The play scene exists afterwards.
    void enterPrivateTable()
    {
        UserInfo::instance()->setEnterGameType(ENTER_GAME_JOIN_TABLE);
        UserInfo::instance()->setNewTableId(123456);
        const TablePlayer& own = seats[0];
        RoomUserHeadRecord idle = GameServerStandIn::head(own.userID, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE);
        server.setEntry(GameServerStandIn::config(1, ROOM_RULE_HOLD_TABLE),
                        {GameServerStandIn::userEnter(idle, own.nickname)}, {});
        std::vector<StandInReply> seated = {TableScript::newTableInfo(123456, kSelf, 8, 0, 1, 0)};
        for (const TablePlayer& player : seats) {
            for (StandInReply& r : table.seat(player, &player == &own ? USER_STATUS_SEATED : USER_STATUS_READY)) {
                seated.push_back(std::move(r));
            }
        }
        server.on(ROOM_INSERT_TABLE, seated);
        const std::size_t statuses = logs.count("handleMessage, main=3, sub=102");
        enter();
        ASSERT_TRUE(deliverUntil([&] { return logs.count("handleMessage, main=3, sub=102") >= statuses + 4; }));
        ASSERT_NE(controller->m_Scene, nullptr);
        ASSERT_EQ(data->getPlayers().size(), 4u);
    }

    static bool deliverUntil(const std::function<bool()>& done, double timeoutSeconds = 5.0)
    {
        return testsupport::runFramesUntil(done, timeoutSeconds, 0.0f);
    }

    static void advance(double seconds) { testsupport::advanceClock(seconds); }

    // Lines that say the controller took a message with these commands.
    std::size_t handled(std::uint16_t mainId, std::uint16_t subId) const
    {
        const std::string seen = "handleMessage, main=" + std::to_string(mainId) + ", sub=" + std::to_string(subId);
        std::size_t n = 0;
        for (const std::string& line : logs.lines()) {
            n += namesCommand(line, seen) ? 1 : 0;
        }
        return n;
    }

    // Pushes one message and waits until the controller has taken it.
    bool pushReply(const StandInReply& reply)
    {
        return sendAndWait([&] { server.push(RoomCommand{reply.mainId, reply.subId}, reply.payload); }, reply);
    }

    // Runs `send` and waits until the controller has taken one more message like `last`.
    bool sendAndWait(const std::function<void()>& send, const StandInReply& last)
    {
        const std::size_t before = handled(last.mainId, last.subId);
        send();
        return deliverUntil([&] { return handled(last.mainId, last.subId) > before; });
    }

    // The player's request, which the server answers with `replies`; waits for the last one.
    bool request(RoomCommand command, std::vector<StandInReply> replies, const std::function<void()>& send)
    {
        const StandInReply last = replies.back();
        server.on(command, std::move(replies));
        return sendAndWait(send, last);
    }
    template <typename Record>
    bool push(RoomCommand command, const Record& record)
    {
        return pushReply(GameServerStandIn::reply(command, record));
    }
    bool pushBytes(RoomCommand command, std::vector<std::uint8_t> payload)
    {
        return pushReply(GameServerStandIn::reply(command, std::move(payload)));
    }
    // The table frame's game status, then its scene record.
    bool pushScene(std::uint8_t status, const StandInReply& scene)
    {
        return pushReply(TableScript::gameStatus(status)) && pushReply(scene);
    }

    // Frames the client sent while `send` ran, in order.
    std::vector<testsupport::PeerFrame> sentBy(const std::function<void()>& send)
    {
        return server.requestsDuring(send);
    }
    // Requests with these commands that reached the server so far (flushed by a marker).
    std::vector<testsupport::PeerFrame> requestsOf(RoomCommand command)
    {
        sentBy([] {});
        return server.requests(command);
    }

    zzmj::PokerPlayerInfoPtr seatRecord(int chair) const { return data->getPlayerInfoBySeatId(chair); }

    // The line holds `text` not followed by another digit (sub=1 is not sub=100).
    static bool namesCommand(const std::string& line, const std::string& text)
    {
        const std::size_t at = line.find(text);
        if (at == std::string::npos) {
            return false;
        }
        const std::size_t after = at + text.size();
        return after >= line.size() || std::isdigit(static_cast<unsigned char>(line[after])) == 0;
    }

    GameServerStandIn server;
    testsupport::LogCapture logs;
    // The table's four players, the first the client's own.
    std::vector<TablePlayer> seats;
    TableScript table{server, kTableID};
    NetworkManager* net = nullptr;
    MainController* main = nullptr;
    zzmj::PokerMessageController* controller = nullptr;
    zzmj::PokerData* data = nullptr;
    std::vector<std::string> posts;
};

} // namespace zzmjtest
