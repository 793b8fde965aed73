#pragma once
// What the login server tells the client about the platform, and a few queues the screens and
// games share: the game-server catalogue, the anti-cheat room list and server index, system
// notices, daily-lottery records, received voice messages, and the current and preferred game
// kinds. Main thread only. Records are owned here; getters hand out pointers that stay valid
// until the record is cleared.

#include "core/HallRecords.h"

#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One received voice message.
struct RecordInfo {
    std::uint16_t wChairID = 0; // the sender's chair
    std::string strPath;        // the local file that holds the voice data
};

class DataManager : public engine::Ref {
public:
    static constexpr const char* kGameKindKey = "GAME_KIND_ID";
    static constexpr const char* kShakeKey = "SHAKE_ENABLE";
    static constexpr std::int32_t kDefaultKindID = 151;
    // Chairs whose voice transfer may be under way at once.
    static constexpr int kVoiceChairs = 5;
    // A server may not fill the disk or the queue: one transfer holds at most this many bytes,
    // and a chair at most this many clips waiting (the oldest goes first).
    static constexpr std::uint32_t kVoiceTransferMaxBytes = 1u << 20;
    static constexpr std::size_t kVoiceClipsPerChair = 8;

    static DataManager* getInstance();

    // ---- server catalogue ----
    // A record whose server ID is known overwrites the old one in place (its position stays).
    void insertServer(const tagGameServer& record);
    tagGameServer* getGameServer(std::uint16_t serverID) const;
    std::vector<tagGameServer*> getServerList() const;
    // Reorders the catalogue itself (stable): later walks see the new order.
    void sortServerList(bool (*less)(const tagGameServer& a, const tagGameServer& b));
    void clearServerList();

    // ---- anti-cheat room list ----
    void insertServerChat(const tagServerChat& record);
    tagServerChat* getServerChat(std::uint16_t serverID) const;
    std::vector<tagServerChat*> getServerChatList() const;
    void clearServerChatList();

    // ---- server index ----
    // Appended unless the same (server ID, type) pair is present. Capped like the lottery
    // records: each insert searches the list, so an endless one would stall the main thread.
    static constexpr std::size_t kMaxServerIndexRecords = 999;
    bool insertServerIndex(const tagServerIndex& record);
    // First entry of that type whose server is in the catalogue.
    tagServerIndex* getServerIndexByTypeID(std::uint8_t type) const;
    tagServerIndex* getServerIndexByServerID(std::uint16_t serverID) const;
    std::vector<tagServerIndex*> getServerIndexList() const;

    // ---- system notices, oldest first ----
    void insertMessage(const MSG_GP_SendMessage& message);
    // Removes the oldest notice and returns its text; "" when there is none.
    std::string getMessage();
    void clearMessage();
    size_t messageCount() const { return m_messages.size(); }

    // ---- daily-lottery records ----
    // The list is capped like every list the server fills: a record past the cap is refused
    // (false) and the list stays as it was.
    static constexpr std::size_t kMaxLotteryRecords = 999;
    bool insertDailyLotteryRecord(const CMD_GP_DailyLotteryRecordResult& record);
    void clearDailyLotteryRecord();
    std::vector<CMD_GP_DailyLotteryRecordResult*> getDailyLotteryRecords() const;

    // ---- preferred kind and switches ----
    // Preferred kind := kind, written at once under "GAME_KIND_ID".
    void setGameKindID(std::int32_t kind);
    void setShakeEnable(bool enable);
    bool getShakeEnable() const;

    // ---- game-list parameters ----
    // The text under the key; a missing key gets an empty entry.
    std::string getParamsFromGameList(int key);
    // Stores the pair only when the key is new.
    void initConfigGameList(int key, const std::string& text);

    // ---- voice messages ----
    // Moves the oldest queued voice message to the played list and deletes its file, which has
    // been played; an empty queue is left alone.
    void eraseFrontRecord();
    // Takes the oldest queued voice message off the queue to be played and keeps it on the
    // played list with its file, which the player deletes once it is done with it.
    bool takeFrontRecord(RecordInfo& out);
    // Queues a received clip of the chair, dropping (and deleting) its oldest waiting clips
    // beyond kVoiceClipsPerChair.
    void queueVoiceRecord(std::uint16_t chair, const std::string& path);
    // Deletes the files of the queued messages and of the transfers under way, and empties the
    // queue, the played list and the per-chair names (a table scene being built or left).
    void clearVoiceRecords();
    // Deletes a received voice file; only files inside the writable folder are touched.
    static void removeVoiceFile(const std::string& path);

    // ---- fields read and written directly by their users ----

    std::int32_t m_nCurrentKindID = 0;   // the game being entered or played; selects its controller
    std::int32_t m_nPreferredKindID = kDefaultKindID;
    std::vector<RecordInfo> m_vecRecordList; // received voice messages waiting to be played
    std::vector<RecordInfo> m_vecPlayedList; // voice messages taken off the queue
    // Per chair, the file of the voice message being received (written at its first piece).
    std::string m_strRecvVoiceFile[kVoiceChairs];
    // Per chair, the bytes of the transfer under way.
    std::uint32_t m_nRecvVoiceBytes[kVoiceChairs] = {};
    // Invitation and share buttons are hidden while this is 0; nothing changes it.
    std::int32_t m_nInviteShareSwitch = -1;

    static bool isKnownKind(std::int32_t kind);

private:
    DataManager();
    ~DataManager() override = default;

    std::vector<std::unique_ptr<tagGameServer>> m_serverList;
    std::vector<std::unique_ptr<tagServerChat>> m_serverChatList;
    std::vector<std::unique_ptr<tagServerIndex>> m_serverIndexList;
    std::deque<MSG_GP_SendMessage> m_messages;
    std::map<int, std::string> m_gameListParams;
    std::vector<std::unique_ptr<CMD_GP_DailyLotteryRecordResult>> m_lotteryRecords;
};
