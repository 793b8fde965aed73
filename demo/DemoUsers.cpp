/*
 * Keeps the demo's players in one list in memory, searched from the front by OpenID at sign-in and
 * by user ID afterwards. Each method locks the mutex for its whole run and hands out copies, so
 * callers never hold a reference into the vector, which may reallocate as players are added.
 */
#include "demo/DemoUsers.h"

namespace demo {

namespace {

constexpr std::uint32_t kFirstUserID = 10001;
constexpr std::uint32_t kFirstGameID = 600001;

} // namespace

DemoUser DemoUsers::signIn(const std::string& openID, const std::string& nickname, std::uint8_t gender)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (DemoUser& user : m_users) {
        if (user.openID == openID) {
            // A returning player keeps IDs, face, score and cards.
            if (!nickname.empty()) {
                user.nickname = nickname;
            }
            user.gender = gender;
            return user;
        }
    }
    DemoUser user;
    // Entries are never removed, so the size gives unused IDs: the third player has n = 2 and gets
    // 10003 and 600003.
    const auto n = static_cast<std::uint32_t>(m_users.size());
    user.userID = kFirstUserID + n;
    user.gameID = kFirstGameID + n;
    user.openID = openID;
    user.nickname = nickname.empty() ? "玩家" + std::to_string(user.gameID) : nickname;
    user.gender = gender;
    // Face pictures 0 and 50 are the lobby's male and female heads.
    user.faceID = gender != 0 ? 0 : 50;
    user.score = kStartScore;
    user.roomCards = kStartRoomCards;
    m_users.push_back(user);
    return user;
}

std::optional<DemoUser> DemoUsers::find(std::uint32_t userID) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const DemoUser& user : m_users) {
        if (user.userID == userID) {
            return user;
        }
    }
    return std::nullopt;
}

bool DemoUsers::takeRoomCard(std::uint32_t userID)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (DemoUser& user : m_users) {
        if (user.userID == userID) {
            // Tested under the same lock as the decrement, so two threads cannot both take the
            // last card and wrap the unsigned count.
            if (user.roomCards == 0) {
                return false;
            }
            --user.roomCards;
            return true;
        }
    }
    return false;
}

} // namespace demo
