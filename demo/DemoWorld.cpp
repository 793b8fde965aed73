/*
 * Builds the demo's servers and ties them together. The constructor writes the CA certificate,
 * scripts the OAuth replies, starts one game server per game and finally the login server, which
 * lists their ports. All of them share m_users, so a player signed in at the login server is known
 * to the game servers. Failures are kept as text in m_error instead of being thrown.
 */
#include "demo/DemoWorld.h"

#include "core/ZTLog.h"

#include <rapidjson/document.h>

#include <cstdlib>
#include <random>

namespace demo {

namespace {

constexpr const char* kTag = "DemoWorld";
constexpr std::uint16_t kFirstServerID = 101;

// A fresh random token for this run: the demo's secrets are nobody's and live only in memory.
std::string randomToken(const char* prefix)
{
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device device;
    // Both ends are inclusive: 0 to 35 covers the 36 characters and leaves out the terminating
    // zero.
    std::uniform_int_distribution<int> pick(0, 35);
    std::string out(prefix);
    for (int i = 0; i < 24; ++i) {
        out.push_back(kDigits[pick(device)]);
    }
    return out;
}

} // namespace

// Malformed JSON, or a list without a "games" array, gives an empty result rather than an error.
std::vector<GameEntry> gamesOfList(const std::string& json)
{
    std::vector<GameEntry> out;
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        return out;
    }
    const auto games = doc.FindMember("games");
    if (games == doc.MemberEnd() || !games->value.IsArray()) {
        return out;
    }
    for (const rapidjson::Value& game : games->value.GetArray()) {
        if (!game.IsObject()) {
            continue;
        }
        const auto kind = game.FindMember("kindid");
        if (kind == game.MemberEnd() || !kind->value.IsString()) {
            continue;
        }
        char* end = nullptr;
        const long value = std::strtol(kind->value.GetString(), &end, 10);
        // The whole string must be a decimal number that fits the 16-bit kind: "302" passes, while
        // "", "302a", "0" and "70000" are skipped. The range is tested before the cast, which
        // would otherwise turn 70000 into 4464.
        if (end == kind->value.GetString() || *end != '\0' || value <= 0 || value > 0xFFFF) {
            continue;
        }
        GameEntry entry;
        entry.kind = static_cast<std::uint16_t>(value);
        const auto name = game.FindMember("name");
        entry.name = name != game.MemberEnd() && name->value.IsString() ? name->value.GetString() : "";
        // The first entry of a kind wins, together with its name. gameServer depends on kinds
        // being distinct, as it returns the first match.
        bool seen = false;
        for (const GameEntry& e : out) {
            seen = seen || e.kind == entry.kind;
        }
        if (!seen) {
            out.push_back(entry);
        }
    }
    return out;
}

DemoWorld::DemoWorld(const std::vector<GameEntry>& games, const std::string& caPath) : m_caPath(caPath)
{
    m_weChat.appID = "wxdemo0000000000";
    m_weChat.appSecret = randomToken("secret-");
    m_weChat.code = randomToken("code-");
    // A failure does not end construction: the servers below are still made, so loginPort() has a
    // login server to ask even when ok() is false. Only the first of the two failures is recorded.
    if (!m_ca.writeCertificate(m_caPath)) {
        m_error = "cannot write the demo CA certificate to " + m_caPath;
    } else if (!m_oauth.isRunning()) {
        m_error = "the demo's WeChat OAuth server did not start";
    }
    scriptOAuth();

    std::vector<DemoLoginServer::Room> rooms;
    for (std::size_t i = 0; i < games.size(); ++i) {
        DemoGameServer::Setup setup;
        setup.kind = games[i].kind;
        // The first game gets server ID 101 and digit 1, the tenth 110 and digit 0.
        setup.serverID = static_cast<std::uint16_t>(kFirstServerID + i);
        // Table numbers start with 1 to 9; a tenth game's tables cannot be joined by number.
        setup.numberDigit = static_cast<std::uint8_t>(i < 9 ? i + 1 : 0);
        auto server = std::make_unique<DemoGameServer>(m_users, setup);
        // Moving the unique_ptr into m_games leaves the server where it is, so the pointer in the
        // callback stays valid. m_login is declared after m_games and is destroyed first, so no
        // callback outlives its server.
        DemoGameServer* raw = server.get();
        rooms.push_back(DemoLoginServer::Room{setup.kind, setup.serverID, server->port(), setup.numberDigit,
                                              games[i].name + "房间", [raw] { return raw->onlineCount(); }});
        m_games.push_back(std::move(server));
    }
    // Made last, because the catalogue needs the port of every game server.
    m_login = std::make_unique<DemoLoginServer>(m_users, std::move(rooms));
    ZTInfo(kTag, "demo world: login server on port %d, %zu game servers", m_login->port(), m_games.size());
}

DemoWorld::~DemoWorld() = default;

// Null when no server runs this kind; the world keeps ownership.
DemoGameServer* DemoWorld::gameServer(std::uint16_t kind) const
{
    for (const std::unique_ptr<DemoGameServer>& server : m_games) {
        if (server->setup().kind == kind) {
            return server.get();
        }
    }
    return nullptr;
}

void DemoWorld::scriptOAuth()
{
    // One WeChat user plays the demo; the tokens are made for this run.
    const std::string openID = randomToken("demo-openid-");
    // Both token addresses return this same text, so a refresh yields the same access token and
    // OpenID. The user info reply below repeats that OpenID, which keeps all replies about one
    // user.
    const std::string tokens = "{\"access_token\":\"" + randomToken("access-") + "\",\"expires_in\":7200," +
                               "\"refresh_token\":\"" + randomToken("refresh-") + "\",\"openid\":\"" + openID +
                               "\",\"scope\":\"snsapi_userinfo\",\"unionid\":\"" + randomToken("union-") + "\"}";
    m_oauth.on("/sns/oauth2/access_token", testsupport::HttpsResponse{200, tokens});
    m_oauth.on("/sns/oauth2/refresh_token", testsupport::HttpsResponse{200, tokens});
    m_oauth.on("/sns/auth", testsupport::HttpsResponse{200, "{\"errcode\":0,\"errmsg\":\"ok\"}"});
    m_oauth.on("/sns/userinfo",
               testsupport::HttpsResponse{200, "{\"openid\":\"" + openID + "\",\"nickname\":\"" + std::string(kNickname) +
                                                   "\",\"sex\":1,\"province\":\"\",\"country\":\"CN\",\"headimgurl\":\"\"}"});
}

} // namespace demo
