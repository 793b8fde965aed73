#pragma once
// Wire records of the Dou Dizhu hand (main command 200) and of the three game-scene records a
// reconnecting player receives (100/101). Packed, little-endian; a reply is copied into a
// zero-filled record before any field is read, and each has an exact size except the played
// cards, whose length follows their count.

#include "core/RoomRecords.h"
#include "ddz/LordData.h"

#include <cstddef>
#include <cstdint>

namespace ddz {

// The table's sizes as the records count them.
inline constexpr int kLordChairs = LordData::kChairCount;
inline constexpr int kLordDealCards = static_cast<int>(LordData::kDealCount);
inline constexpr int kLordMaxCards = static_cast<int>(LordData::kMaxOutCards);
inline constexpr int kLordBottomCards = static_cast<int>(LordData::kBottomCount);

// ---- server to client, main 200 ----

inline constexpr std::uint16_t SUB_S_GAME_START = 100;
inline constexpr std::uint16_t SUB_S_CALL_SCORE = 101;
inline constexpr std::uint16_t SUB_S_BANKER_INFO = 102;
inline constexpr std::uint16_t SUB_S_OUT_CARD = 103;
inline constexpr std::uint16_t SUB_S_PASS_CARD = 104;
inline constexpr std::uint16_t SUB_S_GAME_END = 105;
inline constexpr std::uint16_t SUB_S_SET_BASESCORE = 106;
inline constexpr std::uint16_t SUB_S_GM_INFO = 107;
inline constexpr std::uint16_t SUB_S_ADD_MUTI = 108;

// ---- client to server, main 200 ----

inline constexpr RoomCommand SUB_C_CALL_SCORE{ROOM_MAIN_GAME, 1};
inline constexpr RoomCommand SUB_C_OUT_CARD{ROOM_MAIN_GAME, 2};
inline constexpr RoomCommand SUB_C_PASS_CARD{ROOM_MAIN_GAME, 3};
inline constexpr RoomCommand SUB_C_ADD_MUTI{ROOM_MAIN_GAME, 5};
inline constexpr RoomCommand SUB_C_USER_READY{ROOM_MAIN_GAME, 12};

// The chair fields use this for "nobody".
inline constexpr std::uint16_t kLordNoChair = 0xFFFF;
// A bid byte that carries no bid value.
inline constexpr std::uint8_t kLordNoBid = 255;

#pragma pack(push, 1)

struct CMD_S_GameStart {
    std::uint16_t wUnread0;
    std::uint16_t wCurrentUser;
    std::uint16_t wUnread4;
    std::uint8_t cbCardData[kLordDealCards];
};

struct CMD_S_CallScore {
    std::uint16_t wCurrentUser; // next chair to bid, kLordNoChair none
    std::uint16_t wCallScoreUser;
    std::uint8_t cbCurrentScore; // highest bid so far
    std::uint8_t cbUserCallScore; // this bid, kLordNoBid none
};

struct CMD_S_BankerInfo {
    std::uint16_t wBankerUser;
    std::uint16_t wCurrentUser;
    std::uint8_t cbBankerScore;
    std::uint8_t cbBankerCard[kLordBottomCards];
};

struct CMD_S_OutCard {
    std::uint8_t cbCardCount;
    std::uint16_t wCurrentUser; // next chair, kLordNoChair none
    std::uint16_t wOutCardUser;
    std::uint8_t cbCardData[kLordMaxCards]; // only cbCardCount of them travel
};

struct CMD_S_PassCard {
    std::uint8_t cbTurnOver; // 1: the next chair leads a new trick
    std::uint16_t wCurrentUser;
    std::uint16_t wPassCardUser;
};

struct CMD_S_GameConclude {
    std::int32_t lCellScore;
    std::int64_t lGameScore[kLordChairs];
    std::uint8_t bChunTian;
    std::uint8_t bFanChunTian;
    std::uint8_t cbBombCount;
    std::uint8_t cbUnread31[4];
    std::uint8_t cbCardCount[kLordChairs];
    std::uint8_t cbHandCardData[54]; // the left cards of chair 0, then 1, then 2
};

struct CMD_S_AddMuti {
    std::uint16_t wChairID;
    std::uint8_t cbAddMuti; // 1 declined, else doubled
};

// ---- game scenes (100/101), chosen by the game status of 100/100 ----

struct CMD_S_StatusFree {
    std::int32_t lCellScore;
    std::uint8_t cbTimeOutCard;
    std::uint8_t cbTimeCallScore;
    std::uint8_t cbUnread6;
    std::uint8_t cbTimeHeadOutCard;
    std::uint8_t cbUnread8[48];
};

struct CMD_S_StatusCall {
    std::uint8_t cbUnread0[4];
    std::int32_t lCellScore;
    std::uint16_t wCurrentUser;
    std::uint8_t cbBankerScore; // highest bid so far
    std::uint8_t cbScoreInfo[kLordChairs];
    std::uint8_t cbUnread14[3];
    std::uint8_t cbHandCardData[kLordDealCards];
    std::uint8_t cbUnread34[48];
};

struct CMD_S_StatusPlay {
    std::uint8_t cbTimeOutCard;
    std::uint8_t cbTimeCallScore;
    std::uint8_t cbUnread2;
    std::uint8_t cbTimeHeadOutCard;
    std::int32_t lCellScore;
    std::uint8_t cbBombCount;
    std::uint16_t wBankerUser;
    std::uint16_t wCurrentUser;
    std::uint8_t cbBankerScore;
    std::uint16_t wTurnWiner;
    std::uint8_t cbTurnCardCount;
    std::uint8_t cbTurnCardData[kLordMaxCards];
    std::uint8_t cbBankerCard[kLordBottomCards];
    std::uint8_t cbHandCardData[kLordMaxCards];
    std::uint8_t cbHandCardCount[kLordChairs];
    std::uint8_t cbUnread63[48];
};

#pragma pack(pop)

static_assert(sizeof(CMD_S_GameStart) == 23);
static_assert(offsetof(CMD_S_GameStart, cbCardData) == 6);
static_assert(sizeof(CMD_S_CallScore) == 6);
static_assert(sizeof(CMD_S_BankerInfo) == 8);
static_assert(offsetof(CMD_S_BankerInfo, cbBankerCard) == 5);
static_assert(sizeof(CMD_S_OutCard) == 25);
static_assert(offsetof(CMD_S_OutCard, cbCardData) == 5);
static_assert(sizeof(CMD_S_PassCard) == 5);
static_assert(sizeof(CMD_S_GameConclude) == 92);
static_assert(offsetof(CMD_S_GameConclude, bChunTian) == 28);
static_assert(offsetof(CMD_S_GameConclude, cbBombCount) == 30);
static_assert(offsetof(CMD_S_GameConclude, cbCardCount) == 35);
static_assert(offsetof(CMD_S_GameConclude, cbHandCardData) == 38);
static_assert(sizeof(CMD_S_AddMuti) == 3);
static_assert(sizeof(CMD_S_StatusFree) == 56);
static_assert(offsetof(CMD_S_StatusFree, cbTimeHeadOutCard) == 7);
static_assert(sizeof(CMD_S_StatusCall) == 82);
static_assert(offsetof(CMD_S_StatusCall, wCurrentUser) == 8);
static_assert(offsetof(CMD_S_StatusCall, cbScoreInfo) == 11);
static_assert(offsetof(CMD_S_StatusCall, cbHandCardData) == 17);
static_assert(sizeof(CMD_S_StatusPlay) == 111);
static_assert(offsetof(CMD_S_StatusPlay, cbBombCount) == 8);
static_assert(offsetof(CMD_S_StatusPlay, wBankerUser) == 9);
static_assert(offsetof(CMD_S_StatusPlay, wCurrentUser) == 11);
static_assert(offsetof(CMD_S_StatusPlay, cbBankerScore) == 13);
static_assert(offsetof(CMD_S_StatusPlay, wTurnWiner) == 14);
static_assert(offsetof(CMD_S_StatusPlay, cbTurnCardCount) == 16);
static_assert(offsetof(CMD_S_StatusPlay, cbTurnCardData) == 17);
static_assert(offsetof(CMD_S_StatusPlay, cbBankerCard) == 37);
static_assert(offsetof(CMD_S_StatusPlay, cbHandCardData) == 40);
static_assert(offsetof(CMD_S_StatusPlay, cbHandCardCount) == 60);

} // namespace ddz
