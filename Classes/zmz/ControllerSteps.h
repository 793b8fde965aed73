#pragma once
// Small steps both halves of the Pao De Kuai controller take: the log tag, the signed-in user,
// notifications, settings and the refusal line of a value outside the game.

#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"

#include <string>

namespace zmz::controllersteps {

inline constexpr const char* kTag = "zmz::LordMessageController";
inline constexpr const char* kPlayingKey = "GAME_IS_PLAYING";

inline UserInfo* user()
{
    return UserInfo::instance();
}

inline void post(const char* name, const void* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}

inline void postText(const char* name, const std::string& text)
{
    post(name, text.c_str());
}

// Written through at once; an unchanged value costs no write (every deal of a replay sets it).
inline void storeSetting(const char* key, int value)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->isKeyExist(key) && store->getIntegerForKey(key, 0) == value) {
        return;
    }
    store->setIntegerForKey(key, value);
    store->flush();
}

inline void setPlaying(int value)
{
    storeSetting(kPlayingKey, value);
}

inline int refuse(const char* handler, const char* what, int value)
{
    ZTErr(kTag, "%s ERROR !!! %s=%d", handler, what, value);
    return 0;
}

} // namespace zmz::controllersteps
