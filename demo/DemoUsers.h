#pragma once
// The players the demo knows: the login server signs them in (any WeChat user), the game servers
// seat them. Shared by the servers' threads.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace demo {

struct DemoUser {
    std::uint32_t userID = 0;
    std::uint32_t gameID = 0;
    std::string openID;
    std::string nickname;
    std::uint8_t gender = 1;
    std::uint16_t faceID = 0;
    std::int64_t score = 0;
    std::uint32_t roomCards = 0;
};

class DemoUsers {
public:
    // Room cards a new player starts with.
    static constexpr std::uint32_t kStartRoomCards = 10;
    static constexpr std::int64_t kStartScore = 2000;

    // The player of this OpenID, made on the first sign-in. An empty nickname gets one made up.
    DemoUser signIn(const std::string& openID, const std::string& nickname, std::uint8_t gender);
    std::optional<DemoUser> find(std::uint32_t userID) const;
    // Takes one room card; false when the player has none (or is unknown).
    bool takeRoomCard(std::uint32_t userID);

private:
    mutable std::mutex m_mutex;
    std::vector<DemoUser> m_users;
};

} // namespace demo
