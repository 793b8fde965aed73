#pragma once
// The Hua Shui mahjong game's own records on the game server (main command 200), and the
// mahjong records the settlement views and the replay share. Packed little-endian, the sizes
// asserted below; a received record is copied into a zero-filled one (roomCopyRecord) before a
// field is read.

#include <cstddef>
#include <cstdint>

namespace zzmj {

// One tile: suit x 16 + value. Suits 0-2 carry 1-9, suit 3 the honours; 0 is a hidden tile.
using Tile = std::uint8_t;

inline constexpr int kChairCount = 4;
inline constexpr std::uint16_t kNoChair = 0xFFFF;
inline constexpr int kMaxHandTiles = 14;
inline constexpr int kMaxWeaves = 4;
inline constexpr int kMaxDiscards = 60;
inline constexpr Tile kRedDragon = 0x38;

// Operation codes and action-mask bits; 0 is a pass.
inline constexpr std::uint8_t WIK_LEFT = 0x01;   // chi, the tile is the lowest of the run
inline constexpr std::uint8_t WIK_CENTER = 0x02; // chi, the tile in the middle
inline constexpr std::uint8_t WIK_RIGHT = 0x04;  // chi, the tile is the highest
inline constexpr std::uint8_t WIK_PENG = 0x08;
inline constexpr std::uint8_t WIK_GANG = 0x10;
inline constexpr std::uint8_t WIK_LISTEN = 0x20;
inline constexpr std::uint8_t WIK_CHI_HU = 0x40;

// Server messages.
inline constexpr std::uint16_t MJ_GAME_START = 100;
inline constexpr std::uint16_t MJ_OUT_CARD = 101;
inline constexpr std::uint16_t MJ_SEND_CARD = 102;
inline constexpr std::uint16_t MJ_LISTEN_CARD = 103;
inline constexpr std::uint16_t MJ_OPERATE_NOTIFY = 104;
inline constexpr std::uint16_t MJ_OPERATE_RESULT = 105;
inline constexpr std::uint16_t MJ_GAME_END = 106;
inline constexpr std::uint16_t MJ_TRUSTEE = 107;

// Requests.
inline constexpr std::uint16_t MJ_OUT_CARD_REQUEST = 1;
inline constexpr std::uint16_t MJ_LISTEN_REQUEST = 2;
inline constexpr std::uint16_t MJ_OPERATE_REQUEST = 3;
inline constexpr std::uint16_t MJ_TRUSTEE_REQUEST = 4;
inline constexpr std::uint16_t ROOM_GAME_USER_READY = 12;

// Game statuses of the table frame (100/100, 100/101).
inline constexpr std::uint8_t MJ_STATUS_FREE = 0;
inline constexpr std::uint8_t MJ_STATUS_PLAY = 101;
inline constexpr std::uint8_t MJ_STATUS_WAIT = 200;

#pragma pack(push, 1)

struct CMD_WeaveItem {
    std::uint8_t cbWeaveKind;   // WIK_LEFT .. WIK_GANG
    std::uint8_t cbCenterCard;  // the operated tile
    std::uint8_t cbPublicCard;  // 1: exposed (chi, peng, exposed gang); else a concealed gang
    std::uint8_t cbUnread3;
    std::uint16_t wProvideUser; // chair that provided the tile
};

struct CMD_S_OperateResult {
    std::uint16_t wOperateUser; // kNoChair: nobody (a drawn round)
    std::uint16_t wProvideUser;
    std::uint8_t cbOperateCode;
    std::uint8_t cbOperateCard;
};

struct CMD_S_GameEnd {
    std::uint32_t dwUnread0;
    std::uint16_t wProvideUser; // kNoChair for a drawn round
    Tile cbChiHuCard;
    std::uint8_t cbUnread7;
    std::uint32_t dwChiHuKind[kChairCount]; // non-zero marks a winner
    std::uint32_t dwUnread24[kChairCount];
    std::int32_t lGameScore[kChairCount];
    std::uint32_t dwUnread56[kChairCount];
    std::int32_t lHuScore[kChairCount];
    std::uint8_t cbCardCount[kChairCount];
    Tile cbCardData[kChairCount][kMaxHandTiles];
    std::uint8_t cbUnread148;
    std::uint8_t cbMultiple; // above 1 the settlement shows a doubling notice
    std::uint8_t cbUnread150[2];
};

struct tagGangCardResult {
    std::uint8_t cbCardCount;
    Tile cbCardData[15];
};

struct tagChiHuResult {
    std::uint32_t dwChiHuKind;
    std::uint32_t dwChiHuRight;
    std::uint32_t dwMultiple;
};

struct MjGameStartRecord {
    std::uint16_t wSiceCount; // non-zero in a saved copy marks a deal in progress
    std::uint16_t wBankerUser;
    std::uint16_t wCurrentUser;
    std::uint8_t cbUserAction; // only gang and hu are acted on
    Tile cbCardData[kMaxHandTiles];
    std::uint8_t bTrustee[kChairCount];
    std::uint8_t cbUnread25;
};

struct MjOutCardRecord {
    std::uint16_t wOutCardUser;
    Tile cbOutCardData;
    std::uint8_t cbUnread3;
};

struct MjSendCardRecord {
    Tile cbCardData;
    std::uint8_t cbActionMask;
    std::uint16_t wCurrentUser;
};

struct MjListenCardRecord {
    std::uint16_t wListenUser;
};

struct MjOperateNotifyRecord {
    std::uint16_t wUnread0;
    std::uint8_t cbActionMask;
    Tile cbActionCard;
};

struct MjTrusteeRecord {
    std::uint8_t bTrustee;
    std::uint8_t cbUnread1;
    std::uint16_t wChairID;
};

// The table frame's game scene while the table is free.
struct MjFreeSceneRecord {
    std::int32_t lCellScore;
    std::uint8_t cbUnread4[6];
    std::uint8_t cbRule; // the table's zhuangXian option bits
    std::uint8_t cbUnread11[65];
};

// The table frame's game scene while a deal is running: what a reconnected client restores.
struct MjPlaySceneRecord {
    std::int32_t lCellScore;
    std::uint16_t wSiceCount;
    std::uint16_t wBankerUser;
    std::uint16_t wCurrentUser; // kNoChair: none
    Tile cbActionCard;
    std::uint8_t cbActionMask;
    std::uint8_t cbListenStatus[kChairCount];
    std::uint8_t cbLeftCardCount;
    std::uint8_t bTrustee[kChairCount];
    std::uint8_t cbUnread21;
    std::uint16_t wOutCardUser;
    Tile cbOutCardData;
    std::uint8_t cbDiscardCount[kChairCount];
    Tile cbDiscardCard[kChairCount][kMaxDiscards];
    std::uint8_t cbCardCount;
    Tile cbCardData[kMaxHandTiles];
    std::uint8_t cbUnread284[2];
    std::uint8_t cbWeaveCount[kChairCount];
    CMD_WeaveItem WeaveItemArray[kChairCount][kMaxWeaves];
    std::uint8_t cbUnread386[66];
};

struct MjOperateRequestRecord {
    std::uint8_t cbOperateCode;
    Tile cbOperateCard;
};

#pragma pack(pop)

static_assert(sizeof(CMD_WeaveItem) == 6);
static_assert(offsetof(CMD_WeaveItem, wProvideUser) == 4);
static_assert(sizeof(CMD_S_OperateResult) == 6);
static_assert(sizeof(CMD_S_GameEnd) == 152);
static_assert(offsetof(CMD_S_GameEnd, dwChiHuKind) == 8);
static_assert(offsetof(CMD_S_GameEnd, lGameScore) == 40);
static_assert(offsetof(CMD_S_GameEnd, lHuScore) == 72);
static_assert(offsetof(CMD_S_GameEnd, cbCardCount) == 88);
static_assert(offsetof(CMD_S_GameEnd, cbCardData) == 92);
static_assert(offsetof(CMD_S_GameEnd, cbMultiple) == 149);
static_assert(sizeof(tagGangCardResult) == 16);
static_assert(sizeof(tagChiHuResult) == 12);
static_assert(sizeof(MjGameStartRecord) == 26);
static_assert(offsetof(MjGameStartRecord, cbCardData) == 7);
static_assert(offsetof(MjGameStartRecord, bTrustee) == 21);
static_assert(sizeof(MjOutCardRecord) == 4);
static_assert(sizeof(MjSendCardRecord) == 4);
static_assert(sizeof(MjListenCardRecord) == 2);
static_assert(sizeof(MjOperateNotifyRecord) == 4);
static_assert(sizeof(MjTrusteeRecord) == 4);
static_assert(sizeof(MjFreeSceneRecord) == 76);
static_assert(offsetof(MjFreeSceneRecord, cbRule) == 10);
static_assert(sizeof(MjPlaySceneRecord) == 452);
static_assert(offsetof(MjPlaySceneRecord, cbLeftCardCount) == 16);
static_assert(offsetof(MjPlaySceneRecord, wOutCardUser) == 22);
static_assert(offsetof(MjPlaySceneRecord, cbDiscardCount) == 25);
static_assert(offsetof(MjPlaySceneRecord, cbCardCount) == 269);
static_assert(offsetof(MjPlaySceneRecord, cbWeaveCount) == 286);
static_assert(offsetof(MjPlaySceneRecord, WeaveItemArray) == 290);
static_assert(sizeof(MjOperateRequestRecord) == 2);

} // namespace zzmj
