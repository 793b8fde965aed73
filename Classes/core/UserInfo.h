#pragma once
// The signed-in player, and the choices the lobby makes before a private table is created or
// joined. Filled by the login-server handler, read by the request builders and every screen; the
// game controllers keep the player's table, chair and status here. Main thread only.
//
// Password fields hold clear text in memory only: nothing here writes them anywhere, and they
// are never logged. The settings store holds only "GAME_SERVER_ID" (and, read here, the
// controllers' "GAME_ENTER_TYPE").

#include <cstdint>
#include <string>

// How the player enters the game server.
enum enterGameType : std::int32_t {
    ENTER_GAME_TABLE_LIST = 0,
    ENTER_GAME_CREATE_TABLE = 1,
    ENTER_GAME_JOIN_TABLE = 2,
};

class UserInfo {
public:
    static constexpr const char* kServerIdKey = "GAME_SERVER_ID";
    static constexpr const char* kEnterTypeKey = "GAME_ENTER_TYPE";
    static constexpr std::int64_t kInitialFriendScore = 1000;

    static UserInfo* instance();

    UserInfo(const UserInfo&) = delete;
    UserInfo& operator=(const UserInfo&) = delete;

    // The lobby and the games reach these through the virtual table.
    virtual std::uint32_t getGameCount() const { return m_dwGameCount; }
    virtual void setGameCount(std::uint32_t count) { m_dwGameCount = count; }
    virtual std::uint32_t getGamePlayType() const { return m_dwGamePlayType; }
    virtual void setGamePlayType(std::uint32_t type) { m_dwGamePlayType = type; }
    virtual std::uint32_t getNewTableId() const { return m_dwNewTableId; }
    virtual void setNewTableId(std::uint32_t id) { m_dwNewTableId = id; }
    virtual std::uint8_t getZhuangXian() const { return m_cbZhuangXian; }
    virtual void setZhuangXian(std::uint8_t bits) { m_cbZhuangXian = bits; }
    virtual bool getFangKaBoss() const { return m_bFangKaBoss; }
    virtual void setFangKaBoss(bool boss) { m_bFangKaBoss = boss; }
    virtual std::int64_t getFriendScore() const { return m_lFriendScore; }
    virtual void setFriendScore(std::int64_t score) { m_lFriendScore = score; }
    virtual enterGameType getEnterGameType() const { return m_enterGameType; }
    virtual void setEnterGameType(enterGameType type) { m_enterGameType = type; }

    // Stores the server ID and writes it at once under "GAME_SERVER_ID".
    void setCurrentServerID(std::int32_t id);
    void setSeatId(std::uint16_t chair) { m_wChairID = chair; }

    // Runs once, from construction.
    void init();

    // ---- fields read and written directly by their users ----

    std::uint32_t m_dwUserID = 0;
    std::uint32_t m_dwGameID = 0;
    std::uint16_t m_wGameIDExtra = 0; // the u16 the login reply carries beside the game ID
    std::uint16_t m_wFaceID = 0;
    std::uint8_t m_cbGender = 0;
    std::uint32_t m_dwCustomFaceID = 0;
    std::uint32_t m_dwOpenGameCount = 0; // room cards
    std::uint16_t m_wTableID = 0xFFFF;   // 0xFFFF: none
    std::uint16_t m_wChairID = 0xFFFF;   // 0xFFFF: none
    std::uint8_t m_cbUserStatus = 0;     // USER_STATUS_NONE .. USER_STATUS_OFFLINE
    // Set by a game controller when the room login finds the player seated; cleared by a
    // dismissal request and by the agree button of a dismissal vote.
    std::uint8_t m_cbReconnect = 0;
    std::string m_strNickName;
    std::string m_strPassword;
    // A new login password waiting for the server's confirmation.
    std::string m_strPendingPassword;
    std::string m_strBankPassword;
    std::string m_strPendingBankPassword;
    std::string m_strAccount;
    std::string m_strMachineID;
    std::string m_strLoginText; // the login reply's text for the lobby's user panel
    std::string m_strShareAddress;
    std::int64_t m_lScore = 0;
    std::int64_t m_lBankScore = 0;
    // Size of the last record reply: rows of a table-record or round-record reply, bytes of a
    // replay-data reply.
    std::uint32_t m_dwReplyCount = 0;
    // Records of the last tips reply, which the tips dialog reads (apart from the count above, so
    // that tips arriving never change what a record screen reads).
    std::uint32_t m_dwTipCount = 0;
    std::int32_t m_nCurrentServerID = 0;
    std::string m_strRoomName;
    std::uint32_t m_dwClientAddr = 0;
    // Saved by the game controllers before they clear the seat.
    std::uint16_t m_wLastTableID = 0;
    std::uint16_t m_wLastChairID = 0;

private:
    UserInfo();
    // Never destroyed while the process runs.
    ~UserInfo() = default;

    std::uint32_t m_dwGameCount = 0;
    std::uint32_t m_dwGamePlayType = 0;
    std::uint32_t m_dwNewTableId = 0;
    std::uint8_t m_cbZhuangXian = 0;
    bool m_bFangKaBoss = false;
    std::int64_t m_lFriendScore = kInitialFriendScore;
    enterGameType m_enterGameType = ENTER_GAME_TABLE_LIST;
};
