#pragma once
// The red-dragon-wild mahjong game's own main-200 records in both directions, the two table-frame
// scene records of 100/101 and the operation codes. Packed and little-endian; replies are copied
// into a zero-filled record before any field is read. Plain data only, so that the tile analysis
// can use the meld record without the engine.

#include <cstddef>
#include <cstdint>

namespace hslzmj {

inline constexpr int kGameChairs = 4;
inline constexpr std::uint16_t kNoChair = 0xFFFF;
inline constexpr int kMaxWeaves = 4;
inline constexpr int kMaxHandTiles = 14;
inline constexpr int kMaxDiscards = 60;
// The wild tile of this game: the red dragon.
inline constexpr std::uint8_t kWildTile = 0x35;

// ---- operation codes (one bit each, combined into action masks) ----
inline constexpr std::uint8_t WIK_NULL = 0x00;
inline constexpr std::uint8_t WIK_LEFT = 0x01;
inline constexpr std::uint8_t WIK_CENTER = 0x02;
inline constexpr std::uint8_t WIK_RIGHT = 0x04;
inline constexpr std::uint8_t WIK_PENG = 0x08;
inline constexpr std::uint8_t WIK_GANG = 0x10;
inline constexpr std::uint8_t WIK_LISTEN = 0x20;
inline constexpr std::uint8_t WIK_CHI_HU = 0x40;

// ---- server to client, main 200 ----
inline constexpr std::uint16_t SUB_S_GAME_START = 100;
inline constexpr std::uint16_t SUB_S_OUT_CARD = 101;
inline constexpr std::uint16_t SUB_S_SEND_CARD = 102;
inline constexpr std::uint16_t SUB_S_LISTEN_CARD = 103;
inline constexpr std::uint16_t SUB_S_OPERATE_NOTIFY = 104;
inline constexpr std::uint16_t SUB_S_OPERATE_RESULT = 105;
inline constexpr std::uint16_t SUB_S_GAME_END = 106;
inline constexpr std::uint16_t SUB_S_TRUSTEE = 107;

// ---- client to server, main 200 ----
inline constexpr std::uint16_t SUB_C_OUT_CARD = 1;
inline constexpr std::uint16_t SUB_C_LISTEN_CARD = 2;
inline constexpr std::uint16_t SUB_C_OPERATE_CARD = 3;
inline constexpr std::uint16_t SUB_C_TRUSTEE = 4;
inline constexpr std::uint16_t SUB_C_USER_READY = 12;

// ---- game status of the table frame (100/100) ----
inline constexpr std::uint8_t GS_MJ_FREE = 0;
inline constexpr std::uint8_t GS_MJ_PLAY = 101;
inline constexpr std::uint8_t GS_MJ_WAIT = 200;

#pragma pack(push, 1)

struct CMD_WeaveItem {
    std::uint8_t cbWeaveKind;   // an operation code
    std::uint8_t cbCenterCard;
    std::uint8_t cbPublicCard;  // 1 exposed
    std::uint8_t cbUnread3;
    std::uint16_t wProvideUser;
};

struct CMD_S_OperateResult {
    std::uint16_t wOperateUser;
    std::uint16_t wProvideUser;
    std::uint8_t cbOperateCode;
    std::uint8_t cbOperateCard;
};

// The kongs a player may declare, handed with an operation offer.
struct tagGangCardResult {
    std::uint8_t cbCardCount;
    std::uint8_t cbCardData[15];
};

struct CMD_S_GameStart {
    std::uint16_t wSiceCount; // the dice; non-zero while a round runs
    std::uint16_t wBankerUser;
    std::uint16_t wCurrentUser;
    std::uint8_t cbUserAction;
    std::uint8_t cbCardData[kMaxHandTiles];
    std::uint8_t bTrustee[kGameChairs];
    std::uint8_t cbUnread25;
};

struct CMD_S_OutCard {
    std::uint16_t wOutCardUser;
    std::uint8_t cbOutCardData;
    std::uint8_t cbUnread3;
};

struct CMD_S_SendCard {
    std::uint8_t cbCardData;
    std::uint8_t cbActionMask;
    std::uint16_t wCurrentUser;
};

struct CMD_S_ListenCard {
    std::uint16_t wListenUser;
};

struct CMD_S_OperateNotify {
    std::uint16_t wUnread0;
    std::uint8_t cbActionMask;
    std::uint8_t cbActionCard;
};

struct CMD_S_GameEnd {
    std::uint8_t cbUnread0[4];
    std::uint16_t wProvideUser; // 0xFFFF: the wall ran out
    std::uint8_t cbChiHuCard;
    std::uint8_t cbUnread7;
    std::uint32_t dwChiHuKind[kGameChairs]; // non-zero: that chair won
    std::uint8_t cbUnread24[16];
    std::int32_t lGameScore[kGameChairs];
    std::uint8_t cbUnread56[16];
    std::int32_t lHuScore[kGameChairs];
    std::uint8_t cbCardCount[kGameChairs];
    std::uint8_t cbCardData[kGameChairs][kMaxHandTiles];
    std::uint8_t cbUnread148;
    std::uint8_t cbDoubling; // above 1: this round's scores were doubled
    std::uint8_t cbUnread150[2];
};

struct CMD_S_Trustee {
    std::uint8_t bTrustee;
    std::uint8_t cbUnread1;
    std::uint16_t wChairID;
};

struct CMD_S_StatusFree {
    std::int32_t lCellScore;
    std::uint8_t cbUnread4[6];
    std::uint8_t cbZhuangXian; // the winds option
    std::uint8_t cbUnread11[65];
};

struct CMD_S_StatusPlay {
    std::int32_t lCellScore;
    std::uint16_t wSiceCount;
    std::uint16_t wBankerUser;
    std::uint16_t wCurrentUser;
    std::uint8_t cbActionCard;
    std::uint8_t cbActionMask;
    std::uint8_t cbListenStatus[kGameChairs];
    std::uint8_t cbLeftCardCount;
    std::uint8_t bTrustee[kGameChairs];
    std::uint8_t cbUnread21;
    std::uint16_t wOutCardUser;
    std::uint8_t cbOutCardData;
    std::uint8_t cbDiscardCount[kGameChairs];
    std::uint8_t cbDiscardCard[kGameChairs][kMaxDiscards];
    std::uint8_t cbCardCount;
    std::uint8_t cbCardData[kMaxHandTiles];
    std::uint8_t cbUnread284[2];
    std::uint8_t cbWeaveCount[kGameChairs];
    CMD_WeaveItem WeaveItemArray[kGameChairs][kMaxWeaves];
    std::uint8_t cbUnread386[66];
};

struct CMD_C_OutCard {
    std::uint8_t cbCardData;
};

struct CMD_C_OperateCard {
    std::uint8_t cbOperateCode;
    std::uint8_t cbOperateCard;
};

struct CMD_C_Trustee {
    std::uint8_t bTrustee;
};

#pragma pack(pop)

static_assert(sizeof(CMD_WeaveItem) == 6);
static_assert(sizeof(CMD_S_OperateResult) == 6);
static_assert(sizeof(tagGangCardResult) == 16);
static_assert(sizeof(CMD_S_GameStart) == 26);
static_assert(offsetof(CMD_S_GameStart, cbCardData) == 7);
static_assert(offsetof(CMD_S_GameStart, bTrustee) == 21);
static_assert(sizeof(CMD_S_OutCard) == 4);
static_assert(sizeof(CMD_S_SendCard) == 4);
static_assert(sizeof(CMD_S_ListenCard) == 2);
static_assert(sizeof(CMD_S_OperateNotify) == 4);
static_assert(sizeof(CMD_S_GameEnd) == 152);
static_assert(offsetof(CMD_S_GameEnd, dwChiHuKind) == 8);
static_assert(offsetof(CMD_S_GameEnd, lGameScore) == 40);
static_assert(offsetof(CMD_S_GameEnd, lHuScore) == 72);
static_assert(offsetof(CMD_S_GameEnd, cbCardCount) == 88);
static_assert(offsetof(CMD_S_GameEnd, cbCardData) == 92);
static_assert(offsetof(CMD_S_GameEnd, cbDoubling) == 149);
static_assert(sizeof(CMD_S_Trustee) == 4);
static_assert(sizeof(CMD_S_StatusFree) == 76);
static_assert(offsetof(CMD_S_StatusFree, cbZhuangXian) == 10);
static_assert(sizeof(CMD_S_StatusPlay) == 452);
static_assert(offsetof(CMD_S_StatusPlay, cbLeftCardCount) == 16);
static_assert(offsetof(CMD_S_StatusPlay, wOutCardUser) == 22);
static_assert(offsetof(CMD_S_StatusPlay, cbDiscardCount) == 25);
static_assert(offsetof(CMD_S_StatusPlay, cbDiscardCard) == 29);
static_assert(offsetof(CMD_S_StatusPlay, cbCardCount) == 269);
static_assert(offsetof(CMD_S_StatusPlay, cbWeaveCount) == 286);
static_assert(offsetof(CMD_S_StatusPlay, WeaveItemArray) == 290);
static_assert(sizeof(CMD_C_OutCard) == 1);
static_assert(sizeof(CMD_C_OperateCard) == 2);
static_assert(sizeof(CMD_C_Trustee) == 1);

} // namespace hslzmj
