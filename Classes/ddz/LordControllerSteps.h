#pragma once
// Small steps both halves of the Dou Dizhu controller take: the log tag, the signed-in user,
// notifications and settings. Received chairs go through the room session's checks.

#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "ddz/GameRecords.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/NotificationCenter.h"

#include <cstdint>

namespace ddz::controllersteps {

inline constexpr const char* kTag = "ddz::LordMessageController";
// A recorded table is always watched from this chair.
inline constexpr std::uint16_t kReplayViewerChair = 2;

inline UserInfo* user()
{
    return UserInfo::instance();
}

inline void post(const char* name, const void* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}

inline void storeSetting(const char* key, int value)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

// Every user of the own table, which a reconnecting player has to learn again.
inline void askForTableUsers()
{
    const std::uint16_t table = user()->m_wTableID;
    if (table != INVALID_TABLE) {
        SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, 0xFFFF, table);
    }
}

} // namespace ddz::controllersteps
