/*
 * Handles the server's replies about private tables and reads the table states of a room's list.
 * Message sizes are checked before a record is copied out of the buffer; a wrong size logs an
 * error line and returns 0 with nothing changed. The two failure replies end alike: a notification
 * goes out, a text may be shown, and the game connection is closed. Table states are not kept here
 * but handed to the caller's sink one by one during the call.
 */
#include "table/RoomTables.h"

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/scene/NotificationCenter.h"

#include <string>

namespace table {

namespace {

void post(const char* name, const void* object = nullptr)
{
    // Observers read the object during the post only and never write it.
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}

// Shared by the two failure replies, whose message is a single RoomValueRecord; `handler` only
// names the caller in the error line.
bool valueSizeOk(const RoomTableRules& rules, RoomCommand command, const char* handler, std::uint16_t length)
{
    if (roomReplySizeOk(command, length)) {
        return true;
    }
    if (rules.sizesInErrors) {
        ZTErr(rules.tag, "%s ERROR !!!,bufLen=%d,sizeof=%d", handler, static_cast<int>(length),
              static_cast<int>(sizeof(RoomValueRecord)));
    } else {
        ZTErr(rules.tag, "%s ERROR !!!", handler);
    }
    return false;
}

} // namespace

int roomCreateTableFailure(const RoomTableRules& rules, const void* data, std::uint16_t length, bool inRoomPlaying)
{
    if (!valueSizeOk(rules, ROOM_CREATE_TABLE_FAILURE, "handleCreateTableFailure", length)) {
        return 0;
    }
    std::string text;
    switch (roomCopyRecord<RoomValueRecord>(data, length).dwValue) {
    case 0:
        text = "创建桌子失败，您还没有开房卡！请购买开房卡！";
        break;
    case 1:
        text = "创建桌子失败，该房间人数已满！请重新创建桌子1";
        break;
    case 2:
        // This reason leaves `text` empty, so no notice follows: an open table or list hears of
        // the lost connection by notification, otherwise the connecting layout is closed.
        if (inRoomPlaying) {
            post("GAME_DISCONNECT", "与游戏服务器连接断开");
        } else {
            MainController::getInstance()->closeNetConnectLayout(0);
        }
        break;
    default:
        break;
    }
    // Reached for every reason, unknown ones included, so whoever waits for the create reply is
    // told even when no text is shown.
    post("DELAY_CREATE_TABLE_FAILURE");
    if (!text.empty()) {
        if (rules.createNotice == RoomNotice::Prompt) {
            PromptLayer::createObject(text);
        } else {
            TipLayer::createObject(text);
        }
    }
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    return 1;
}

int roomInsertTableFailure(const RoomTableRules& rules, const void* data, std::uint16_t length,
                           std::initializer_list<const char*> texts, const char* otherwise)
{
    if (!valueSizeOk(rules, ROOM_INSERT_TABLE_FAILURE, "handleInsertTableFailure", length)) {
        return 0;
    }
    const std::uint32_t reason = roomCopyRecord<RoomValueRecord>(data, length).dwValue;
    // The reason is checked against the list's size before it is used as an index: with three
    // texts, 2 picks the last and 3 falls through to `otherwise`.
    const char* text = reason < texts.size() ? texts.begin()[reason] : nullptr;
    if (text == nullptr) {
        text = otherwise;
    }
    post("DELAY_INSERT_TABLE_FAILURE");
    if (text != nullptr) {
        TipLayer::createObject(text);
    }
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    return 1;
}

int roomInsertTableFailure(const RoomTableRules& rules, const void* data, std::uint16_t length)
{
    return roomInsertTableFailure(rules, data, length,
                                  {"该房间人数已满，请重新输入房间号!!", "该房间不存在，请重新输入房间号!!", "亲！您的房卡不足，无法加入!!"});
}

int roomOpenTableCount(const char* tag, const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_OPEN_TABLE_COUNT, length)) {
        ZTErr(tag, "handleUpdateOpenTableCount ERROR !!!");
        return 0;
    }
    // The count is stored before the post because observers run during it and may read the new
    // value from UserInfo.
    UserInfo::instance()->m_dwOpenGameCount = roomCopyRecord<RoomValueRecord>(data, length).dwValue;
    post("LOGON_REFRESH_USER_INFO");
    return 1;
}

void logBadVoteChair(const RoomVoteRules& rules, int chair)
{
    if (rules.chairLast) {
        ZTErr(rules.tag, "%s ERROR !!! chair=%d", rules.handler, chair);
    } else {
        ZTErr(rules.tag, "%s chair=%d ERROR !!!", rules.handler, chair);
    }
}

int roomTableStatus(const char* tag, int subId, const void* data, std::uint16_t length, const TableStatusSink& status)
{
    if (subId == ROOM_TABLE_STATUS_ALL.subId) {
        if (!roomTableStatusListOk(data, length)) {
            ZTErr(tag, "handleTableStatusList ERROR !!!,bufLen=%u", static_cast<unsigned>(length));
            return 0;
        }
        // The list check above must vouch for the count and the records behind it, as the loop
        // tests no bounds itself. The count is read low byte first: bytes 0x2C 0x01 give 44 + 256
        // = 300 tables.
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        const int count = bytes[0] | (bytes[1] << 8);
        for (int i = 0; i < count; ++i) {
            const auto one = roomCopyRecord<tagTableStatus>(
                bytes + sizeof(RoomTableStatusListHead) + i * sizeof(tagTableStatus), sizeof(tagTableStatus));
            // In the full list a record carries no table number; its position is the table.
            status(static_cast<std::uint16_t>(i), one.cbPlayStatus == 1, one.cbTableLock == 1);
        }
        return 1;
    }
    if (subId == ROOM_TABLE_STATUS_ONE.subId) {
        if (!roomReplySizeOk(ROOM_TABLE_STATUS_ONE, length)) {
            ZTErr(tag, "handleTableStatus ERROR !!!,bufLen=%u", static_cast<unsigned>(length));
            return 0;
        }
        const auto one = roomCopyRecord<RoomTableStatusOneRecord>(data, length);
        status(one.wTableID, one.TableStatus.cbPlayStatus == 1, one.TableStatus.cbTableLock == 1);
    }
    // Any other sub-command is taken without a look at its data, and the sink is not called.
    return 1;
}

} // namespace table
