/*
 * Keeps the lists the login server fills, the voice clip queue and a few saved settings in one
 * shared instance. Server, room, index and lottery records each live in their own heap allocation,
 * so growing or sorting a list moves only the owning pointers and the addresses handed out stay
 * good. Lookups are linear walks in list order, which makes that order part of the result. Voice
 * clips pass from the waiting queue to the played list, and their files are deleted through
 * removeVoiceFile, which checks the location first.
 */
#include "core/DataManager.h"

#include "core/GameKinds.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <filesystem>

DataManager* DataManager::getInstance()
{
    // Created at the first call and not deleted here, so the constructor's read of the saved
    // settings happens at that moment.
    static DataManager* s_instance = new DataManager();
    return s_instance;
}

bool DataManager::isKnownKind(std::int32_t kind)
{
    return gamekinds::find(kind) != nullptr;
}

DataManager::DataManager()
{
    const int stored = engine::UserDefault::getInstance()->getIntegerForKey(kGameKindKey, 0);
    // A stored number that is not a known kind is replaced by 151 in memory only; the saved value
    // stays until setGameKindID writes a new one.
    m_nPreferredKindID = isKnownKind(stored) ? stored : kDefaultKindID;
}

// ---- server catalogue ----

void DataManager::insertServer(const tagGameServer& record)
{
    // Overwriting the record instead of replacing its allocation lets pointers handed out earlier
    // see the new data.
    if (tagGameServer* known = getGameServer(record.wServerID)) {
        *known = record;
        return;
    }
    m_serverList.push_back(std::make_unique<tagGameServer>(record));
}

tagGameServer* DataManager::getGameServer(std::uint16_t serverID) const
{
    for (const auto& server : m_serverList) {
        if (server->wServerID == serverID) {
            return server.get();
        }
    }
    return nullptr;
}

void DataManager::sortServerList(bool (*less)(const tagGameServer& a, const tagGameServer& b))
{
    // Servers that compare equal keep their relative order. The comparator must be a strict weak
    // ordering, returning false for equal records, as std::stable_sort requires.
    std::stable_sort(m_serverList.begin(), m_serverList.end(),
                     [less](const auto& a, const auto& b) { return less(*a, *b); });
}

std::vector<tagGameServer*> DataManager::getServerList() const
{
    std::vector<tagGameServer*> out;
    out.reserve(m_serverList.size());
    for (const auto& server : m_serverList) {
        out.push_back(server.get());
    }
    return out;
}

void DataManager::clearServerList()
{
    // Index entries survive this, but getServerIndexByTypeID skips them until their servers are
    // inserted again.
    m_serverList.clear();
}

// ---- anti-cheat room list ----

void DataManager::insertServerChat(const tagServerChat& record)
{
    if (tagServerChat* known = getServerChat(record.wServerID)) {
        // Only the flag of a known room is refreshed; its other fields keep their first values.
        known->cbFlag = record.cbFlag;
        return;
    }
    m_serverChatList.push_back(std::make_unique<tagServerChat>(record));
}

tagServerChat* DataManager::getServerChat(std::uint16_t serverID) const
{
    for (const auto& chat : m_serverChatList) {
        if (chat->wServerID == serverID) {
            return chat.get();
        }
    }
    return nullptr;
}

std::vector<tagServerChat*> DataManager::getServerChatList() const
{
    std::vector<tagServerChat*> out;
    out.reserve(m_serverChatList.size());
    for (const auto& chat : m_serverChatList) {
        out.push_back(chat.get());
    }
    return out;
}

void DataManager::clearServerChatList()
{
    m_serverChatList.clear();
}

// ---- server index ----

bool DataManager::insertServerIndex(const tagServerIndex& record)
{
    // Duplicates are looked for before the cap is tested, so a pair already held still reports
    // true when the list is full.
    for (const auto& index : m_serverIndexList) {
        if (index->wServerID == record.wServerID && index->cbType == record.cbType) {
            return true;
        }
    }
    if (m_serverIndexList.size() >= kMaxServerIndexRecords) {
        return false;
    }
    m_serverIndexList.push_back(std::make_unique<tagServerIndex>(record));
    return true;
}

tagServerIndex* DataManager::getServerIndexByTypeID(std::uint8_t type) const
{
    for (const auto& index : m_serverIndexList) {
        // An index entry may name a server that is not in the catalogue; it is passed over so that
        // the caller can look up the server of the result.
        if (index->cbType == type && getGameServer(index->wServerID) != nullptr) {
            return index.get();
        }
    }
    return nullptr;
}

tagServerIndex* DataManager::getServerIndexByServerID(std::uint16_t serverID) const
{
    for (const auto& index : m_serverIndexList) {
        if (index->wServerID == serverID) {
            return index.get();
        }
    }
    return nullptr;
}

std::vector<tagServerIndex*> DataManager::getServerIndexList() const
{
    std::vector<tagServerIndex*> out;
    out.reserve(m_serverIndexList.size());
    for (const auto& index : m_serverIndexList) {
        out.push_back(index.get());
    }
    return out;
}

// ---- system notices ----

void DataManager::insertMessage(const MSG_GP_SendMessage& message)
{
    m_messages.push_back(message);
}

std::string DataManager::getMessage()
{
    if (m_messages.empty()) {
        return std::string();
    }
    // The notice is copied because pop_front destroys the element that front() refers to.
    const MSG_GP_SendMessage oldest = m_messages.front();
    m_messages.pop_front();
    return Util::getStringWithTChar(oldest.szContent, kResultTextUnits);
}

void DataManager::clearMessage()
{
    m_messages.clear();
}

// ---- daily-lottery records ----

bool DataManager::insertDailyLotteryRecord(const CMD_GP_DailyLotteryRecordResult& record)
{
    if (m_lotteryRecords.size() >= kMaxLotteryRecords) {
        return false;
    }
    m_lotteryRecords.push_back(std::make_unique<CMD_GP_DailyLotteryRecordResult>(record));
    return true;
}

void DataManager::clearDailyLotteryRecord()
{
    m_lotteryRecords.clear();
}

std::vector<CMD_GP_DailyLotteryRecordResult*> DataManager::getDailyLotteryRecords() const
{
    std::vector<CMD_GP_DailyLotteryRecordResult*> out;
    out.reserve(m_lotteryRecords.size());
    for (const auto& record : m_lotteryRecords) {
        out.push_back(record.get());
    }
    return out;
}

// ---- preferred kind and switches ----

void DataManager::setGameKindID(std::int32_t kind)
{
    // The kind is stored unchecked; isKnownKind is applied to it only when the constructor reads
    // it back.
    m_nPreferredKindID = kind;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kGameKindKey, kind);
    store->flush();
}

void DataManager::setShakeEnable(bool enable)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kShakeKey, enable);
    store->flush();
}

bool DataManager::getShakeEnable() const
{
    return engine::UserDefault::getInstance()->getBoolForKey(kShakeKey, true);
}

// ---- game-list parameters ----

std::string DataManager::getParamsFromGameList(int key)
{
    // Reading a missing key creates an empty entry, and initConfigGameList does not replace
    // existing entries, so parameters must be stored before their first read.
    return m_gameListParams[key];
}

void DataManager::initConfigGameList(int key, const std::string& text)
{
    m_gameListParams.emplace(key, text);
}

// ---- voice messages ----

void DataManager::removeVoiceFile(const std::string& path)
{
    if (path.empty()) {
        return;
    }
    // A path that leads outside the writable folder is never ours to delete.
    std::error_code error;
    // Both paths are made canonical, which resolves links and ".." parts, so that the comparison
    // below works on real locations. The weak form also accepts a path whose last parts do not
    // exist.
    const std::filesystem::path base =
        std::filesystem::weakly_canonical(engine::FileUtils::getInstance()->getWritablePath(), error);
    if (error) {
        return;
    }
    std::filesystem::path folder = base;
    // A trailing slash gives the path an empty last component, which no file below the folder
    // would match. "/data/app/" therefore becomes "/data/app".
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error) {
        return;
    }
    // The comparison goes by whole components: "/data/app/v.amr" lies inside "/data/app", while
    // "/data/app2/v.amr" differs at the second name. The folder itself is refused too.
    const auto mismatch = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    if (mismatch.first != folder.end() || target == folder) {
        return;
    }
    engine::FileUtils::getInstance()->removeFile(target.string()); // drops its writes still waiting
    std::filesystem::remove(target, error);
}

void DataManager::eraseFrontRecord()
{
    if (m_vecRecordList.empty()) {
        return;
    }
    // The entry is copied before erase destroys it, as its path is still needed for the deletion
    // and the played list.
    RecordInfo played = m_vecRecordList.front();
    m_vecRecordList.erase(m_vecRecordList.begin());
    removeVoiceFile(played.strPath);
    m_vecPlayedList.push_back(std::move(played));
}

bool DataManager::takeFrontRecord(RecordInfo& out)
{
    if (m_vecRecordList.empty()) {
        return false;
    }
    out = m_vecRecordList.front();
    m_vecRecordList.erase(m_vecRecordList.begin());
    // The path stays on the played list so that clearVoiceRecords can still delete the file if the
    // player has not.
    m_vecPlayedList.push_back(out);
    return true;
}

void DataManager::queueVoiceRecord(std::uint16_t chair, const std::string& path)
{
    m_vecRecordList.push_back(RecordInfo{chair, path});
    std::size_t waiting = 0;
    for (const RecordInfo& entry : m_vecRecordList) {
        waiting += entry.wChairID == chair ? 1 : 0;
    }
    // The walk starts at the oldest entry and passes over other chairs. With nine clips of this
    // chair waiting, the first is dropped, the count falls to eight and the loop stops. The loop
    // header has no increment because erase already returns the next entry.
    for (auto it = m_vecRecordList.begin(); waiting > kVoiceClipsPerChair && it != m_vecRecordList.end();) {
        if (it->wChairID != chair) {
            ++it;
            continue;
        }
        ZTInfo("DataManager", "voice queue of chair %d full, oldest clip dropped", static_cast<int>(chair));
        removeVoiceFile(it->strPath);
        it = m_vecRecordList.erase(it);
        --waiting;
    }
}

void DataManager::clearVoiceRecords()
{
    for (const RecordInfo& queued : m_vecRecordList) {
        removeVoiceFile(queued.strPath);
    }
    // A clip that has played may still wait for its player to delete it.
    for (const RecordInfo& played : m_vecPlayedList) {
        removeVoiceFile(played.strPath);
    }
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    for (int chair = 0; chair < kVoiceChairs; ++chair) {
        std::string& pending = m_strRecvVoiceFile[chair];
        // The receiver keeps the bare name of a transfer's file, which lives in the writable
        // folder.
        if (!pending.empty()) {
            // A name starting with "/" is taken as a full path; any other is joined to the
            // writable folder, with a slash added only when the folder lacks one.
            removeVoiceFile(pending.front() == '/' ? pending
                                                   : (folder.empty() || folder.back() == '/' ? folder : folder + "/") + pending);
        }
        pending.clear();
        // The byte count is reset with the name, so the chair's next transfer does not inherit the
        // old total.
        m_nRecvVoiceBytes[chair] = 0;
    }
    // The lists are emptied last because the loops above still need their paths.
    m_vecRecordList.clear();
    m_vecPlayedList.clear();
}
