#pragma once
// The local demo world, run inside the desktop runner on loopback ports it picks: a login
// server, WeChat's OAuth interface over HTTPS with a certificate from a CA made at start-up, and
// one game server per game kind. The client is pointed at it for this run only: the login
// endpoint, the OAuth host and the CA bundle are process settings, nothing is written elsewhere.

#include "demo/DemoGameServer.h"
#include "demo/DemoLoginServer.h"
#include "demo/DemoUsers.h"

#include "support/HttpsServer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace demo {

// A game of "game_list.json": its kind and name.
struct GameEntry {
    std::uint16_t kind = 0;
    std::string name;
};
// The games of a game list ("games", each with "kindid" and "name"), in file order; entries
// without a usable kind are skipped, a repeated kind is taken once.
std::vector<GameEntry> gamesOfList(const std::string& json);

class DemoWorld {
public:
    // What the phone's WeChat app hands the client after the player agreed.
    struct WeChatApp {
        std::string appID;
        std::string appSecret;
        std::string code;
    };

    // caPath: where the CA certificate is written for the client to trust.
    DemoWorld(const std::vector<GameEntry>& games, const std::string& caPath);
    ~DemoWorld();
    DemoWorld(const DemoWorld&) = delete;
    DemoWorld& operator=(const DemoWorld&) = delete;

    // False when a server could not start or the CA could not be written; error() says which.
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    std::uint16_t loginPort() const { return m_login->port(); }
    std::string oauthHost() const { return m_oauth.baseUrl(); }
    const std::string& caPath() const { return m_caPath; }
    const WeChatApp& weChatApp() const { return m_weChat; }
    static constexpr const char* kNickname = "演示玩家";

    const std::vector<std::unique_ptr<DemoGameServer>>& gameServers() const { return m_games; }
    DemoGameServer* gameServer(std::uint16_t kind) const;
    DemoUsers& users() { return m_users; }

private:
    void scriptOAuth();

    std::string m_error;
    std::string m_caPath;
    WeChatApp m_weChat;
    DemoUsers m_users;
    testsupport::TestCa m_ca{"appshell demo CA"};
    testsupport::HttpsServer m_oauth{m_ca};
    std::vector<std::unique_ptr<DemoGameServer>> m_games;
    std::unique_ptr<DemoLoginServer> m_login;
};

} // namespace demo
