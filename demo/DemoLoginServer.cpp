#include "demo/DemoLoginServer.h"

#include "demo/DemoWire.h"

#include "support/LoginServerStandIn.h"

#include "core/DeploymentSettings.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include <utility>

namespace demo {

namespace {

constexpr const char* kTag = "DemoLoginServer";
using testsupport::LoginServerStandIn;
using testsupport::PeerFrame;

constexpr std::uint32_t kLoopbackAddress = 0x7F000001;

} // namespace

// The room list is fixed from here on. The handler captures this, so it is set in the body, when
// the map, the mutex and the rooms it uses are already constructed.
DemoLoginServer::DemoLoginServer(DemoUsers& users, std::vector<Room> rooms) : m_users(users), m_rooms(std::move(rooms))
{
    m_peer.setFrameHandler([this](testsupport::Peer&, const PeerFrame& frame) { onFrame(frame); });
}

void DemoLoginServer::send(int connection, HallCommand command, const std::vector<std::uint8_t>& payload)
{
    sendTo(m_peer, connection, command, payload);
}

void DemoLoginServer::onFrame(const PeerFrame& frame)
{
    // Held for the whole dispatch, including the rooms' online callbacks. The helpers called from
    // here rely on it for m_userOfConnection and must not lock it again, since std::mutex is not
    // recursive.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (isCommand(frame, HALL_LOGIN_BY_WECHAT)) {
        weChatLogin(frame);
        return;
    }
    // Tested before the sign-in lookup, so these get their refusal on a connection that has no
    // user yet. An existing entry for the connection is left as it is.
    if (isCommand(frame, HALL_LOGIN_BY_ACCOUNT) || isCommand(frame, HALL_LOGIN_REGISTER)) {
        send(frame.connection, HALL_LOGIN_FAILURE, bytes(LoginServerStandIn::resultText(1, "本地演示只接受微信登录")));
        return;
    }
    if (isCommand(frame, HALL_HEARTBEAT)) {
        send(frame.connection, HALL_HEARTBEAT_ACK);
        return;
    }
    const auto who = m_userOfConnection.find(frame.connection);
    if (who == m_userOfConnection.end()) {
        // Nothing but the sign-in and the heartbeat is answered before the sign-in.
        return;
    }
    if (isCommand(frame, HALL_SERVER_LIST_QUERY)) {
        sendCatalogue(frame.connection);
    } else if (isCommand(frame, HALL_ONLINE_QUERY)) {
        std::vector<std::pair<std::uint16_t, std::uint32_t>> counts;
        for (const Room& room : m_rooms) {
            // A room without a callback counts as 0 players; calling an empty std::function would
            // throw.
            counts.emplace_back(room.serverID, room.online ? room.online() : 0);
        }
        send(frame.connection, HALL_ONLINE_COUNTS, LoginServerStandIn::onlineCounts(counts));
    } else if (isCommand(frame, HALL_NOTICE_QUERY)) {
        send(frame.connection, HALL_SYSTEM_MESSAGES, bytes(LoginServerStandIn::notice(kNotice)));
    } else if (isCommand(frame, HALL_OPEN_GAME_COUNT_QUERY)) {
        // Looked up afresh for each query, so cards taken since the sign-in are already missing
        // from the count. An unknown user gets 0.
        const std::optional<DemoUser> user = m_users.find(who->second);
        send(frame.connection, HALL_OPEN_GAME_COUNT, bytes(HallOpenGameCountRecord{user ? user->roomCards : 0}));
    } else if (isCommand(frame, HALL_LOTTERY_CONFIG_QUERY)) {
        HallLotteryConfigRecord record;
        // Local records start indeterminate; zeroing makes the fields not set below go out as
        // zeros.
        std::memset(&record, 0, sizeof record);
        record.dwResult = 1;
        Util::createTCHARWithString("本地演示没有每日抽奖", record.szText, kResultTextUnits);
        send(frame.connection, HALL_LOTTERY_CONFIG, bytes(record));
    }
}

void DemoLoginServer::weChatLogin(const PeerFrame& frame)
{
    const auto record = recordOf<HallWeChatLoginRecord>(frame);
    const std::string openID = Util::getStringWithTChar(record.szOpenID, kNameUnits);
    // Stays empty when the sign-in is accepted. The password field is compared with the MD5 text
    // of the configured password, not with the password itself.
    std::string refusal;
    // recordOf fills a short payload up with zeros, so the fields can be read before this point,
    // but only the size test shows that the record was cut. A longer payload passes and its
    // surplus is ignored.
    if (frame.payload.size() < sizeof record || record.header.wHeader != kHallHeaderWeChat || openID.empty()) {
        refusal = "登录请求不完整";
    } else if (Util::getStringWithTChar(record.szPassword, kPasswordUnits) != Util::strToMd5Str(DeploymentSettings::kWeChatLoginPassword)) {
        refusal = "登录密码错误";
    }
    if (!refusal.empty()) {
        ZTErr(kTag, "WeChat sign-in refused: %s", refusal.c_str());
        send(frame.connection, HALL_LOGIN_FAILURE, bytes(LoginServerStandIn::resultText(1, refusal)));
        return;
    }
    // The same OpenID yields the same user ID on any connection. Signing in again on one
    // connection replaces its entry.
    const DemoUser user = m_users.signIn(openID, Util::getStringWithTChar(record.szNickName, kNameUnits), record.cbGender);
    m_userOfConnection[frame.connection] = user.userID;
    ZTInfo(kTag, "user %u signed in", static_cast<unsigned>(user.userID));

    LoginServerStandIn::User reply;
    reply.userID = user.userID;
    reply.gameID = user.gameID;
    reply.faceID = user.faceID;
    reply.gender = user.gender;
    reply.nickname = user.nickname;
    reply.score = user.score;
    reply.roomCards = user.roomCards;
    reply.panelText = "本地演示";
    reply.clientAddr = kLoopbackAddress;
    send(frame.connection, HALL_LOGIN_SUCCESS, bytes(LoginServerStandIn::loginSuccess(reply)));
}

// Sends three lists built in one pass, so entry i of each describes the same room, tied together
// by serverID. A room with server ID 101 and digit 1 appears as {101, 1} in the index list. The
// done command goes last, after the lists it closes.
void DemoLoginServer::sendCatalogue(int connection)
{
    std::vector<tagGameServer> servers;
    std::vector<tagServerChat> privateRooms;
    std::vector<tagServerIndex> index;
    for (const Room& room : m_rooms) {
        servers.push_back(LoginServerStandIn::gameServer(room.kind, room.serverID, room.port, testsupport::Peer::address(),
                                                         room.name, room.online ? room.online() : 0));
        privateRooms.push_back(tagServerChat{room.serverID, 1});
        index.push_back(tagServerIndex{room.serverID, room.numberDigit});
    }
    send(connection, HALL_SERVER_LIST, bytes(servers));
    send(connection, HALL_LIST_ROOM_CHAT, bytes(privateRooms));
    send(connection, HALL_LIST_SERVER_INDEX, bytes(index));
    send(connection, HALL_SERVER_LIST_DONE);
}

} // namespace demo
