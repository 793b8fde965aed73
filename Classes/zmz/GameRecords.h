/*
 * Gives the game's messages as structs whose memory layout equals their bytes on the wire, so a
 * handler can compare the length with sizeof and copy the payload whole. The command numbers
 * select the struct, and the chair and hand sizes set its rows, so changing either size changes
 * the wire format. Fields named cbUnread carry their byte offset as a number and keep the fields
 * behind them in place.
 */
#pragma once
// The Pao De Kuai game's own records on the game connection (main command 200) and its scene
// records of 100/101: packed, little-endian, each field directly behind the one before it.

#include "zmz/CardPattern.h"

#include <cstddef>
#include <cstdint>

namespace zmz {

inline constexpr std::uint16_t SUB_S_SEND_CARD = 100;
inline constexpr std::uint16_t SUB_S_LAND_SCORE = 101;
inline constexpr std::uint16_t SUB_S_GAME_START = 102;
inline constexpr std::uint16_t SUB_S_OUT_CARD = 103;
inline constexpr std::uint16_t SUB_S_PASS_CARD = 104;
inline constexpr std::uint16_t SUB_S_GAME_END = 105;
inline constexpr std::uint16_t SUB_S_TRUST = 106;

inline constexpr std::uint16_t SUB_C_OUT_CARD = 2;
inline constexpr std::uint16_t SUB_C_PASS_CARD = 3;
inline constexpr std::uint16_t SUB_C_TRUST = 4;
inline constexpr std::uint16_t ROOM_GAME_USER_READY = 12;

inline constexpr int kGameChairs = 3;
inline constexpr int kHandCards = 16;
// Lies outside the chairs 0 to 2 and must be tested for before a chair is used as an index.
inline constexpr std::uint16_t kNoNextChair = 0xFFFF;

#pragma pack(push, 1)

// The rule byte is the last one: 2 bytes of chair, 3 rows of 16 cards and 3 unread bytes put it at
// 53.
struct LordSendCardRecord {
    std::uint16_t wCurrentUser;
    Card cbCardData[kGameChairs][kHandCards];
    std::uint8_t cbUnread50[3];
    std::uint8_t cbHeartThreeRule;
};

struct LordBaseScoreRecord {
    std::uint8_t cbUnread0[5];
    std::uint8_t cbBaseScore;
};

struct LordGameStartRecord {
    std::uint8_t cbUnread0[8];
};

// The row has a fixed 16 slots; only the first cbCardCount of them belong to the play.
struct LordOutCardRecord {
    std::uint8_t cbCardCount;
    std::uint8_t cbLeftCount;
    std::uint16_t wCurrentUser;
    std::uint16_t wOutCardUser;
    Card cbCardData[kHandCards];
    std::uint8_t cbUnread22[16];
};

struct LordPassCardRecord {
    std::uint8_t cbNewTurn;
    std::uint16_t wPassUser;
    std::uint16_t wCurrentUser;
};

// Cards are not kept in rows per chair: cbCardCount tells how many of the 48 slots belong to each
// chair in turn.
struct LordGameOverRecord {
    std::uint8_t cbUnread0[4];
    std::int32_t lGameScore[kGameChairs];
    std::uint8_t cbCardCount[kGameChairs];
    Card cbCardData[kGameChairs * kHandCards];
};

struct LordOutCardRequest {
    std::uint8_t cbCardCount;
    Card cbCardData[kHandCards];
};

struct LordTrustRequest {
    std::uint16_t wChairID;
    std::uint8_t cbTrust;
};

struct LordSceneFreeRecord {
    std::int32_t lBaseScore;
    std::uint8_t cbUnread4[48];
};

struct LordSceneCallRecord {
    std::int32_t lBaseScore;
    std::uint16_t wCurrentUser;
    std::uint8_t cbUnread6[2];
    std::uint8_t cbCallScore;
    std::uint8_t cbScoreInfo[kGameChairs];
    Card cbHandCardData[kHandCards];
    std::uint8_t cbUnread28[210];
};

// Packing matters here, as wTurnWiner sits at the odd offset 9 where normal alignment would insert
// a byte. Unlike the end record, the hands have a full row for each chair: 16 + 3 * 16 = 64 is
// where the counts begin.
struct LordScenePlayRecord {
    std::uint8_t cbUnread0[4];
    std::int32_t lBaseScore;
    std::uint8_t cbUnread8;
    std::uint16_t wTurnWiner;
    std::uint16_t wCurrentUser;
    std::uint8_t cbUnread13[3];
    Card cbHandCardData[kGameChairs][kHandCards];
    std::uint8_t cbHandCardCount[kGameChairs];
    std::uint8_t cbTurnCardCount;
    Card cbTurnCardData[kHandCards];
    std::uint8_t cbUserTrust[kGameChairs];
    std::uint8_t cbUnread87[48];
    std::uint8_t cbHeartThreeRule;
};

#pragma pack(pop)

// These checks stop the build when an edit moves a field or changes a size. Without them a shifted
// struct would either refuse each message or read the wrong bytes.
static_assert(sizeof(LordSendCardRecord) == 54);
static_assert(offsetof(LordSendCardRecord, cbHeartThreeRule) == 53);
static_assert(sizeof(LordBaseScoreRecord) == 6);
static_assert(sizeof(LordGameStartRecord) == 8);
static_assert(sizeof(LordOutCardRecord) == 38);
static_assert(offsetof(LordOutCardRecord, cbCardData) == 6);
static_assert(sizeof(LordPassCardRecord) == 5);
static_assert(sizeof(LordGameOverRecord) == 67);
static_assert(offsetof(LordGameOverRecord, cbCardCount) == 16);
static_assert(offsetof(LordGameOverRecord, cbCardData) == 19);
static_assert(sizeof(LordOutCardRequest) == 17);
static_assert(sizeof(LordTrustRequest) == 3);
static_assert(sizeof(LordSceneFreeRecord) == 52);
static_assert(sizeof(LordSceneCallRecord) == 238);
static_assert(offsetof(LordSceneCallRecord, cbHandCardData) == 12);
static_assert(sizeof(LordScenePlayRecord) == 136);
static_assert(offsetof(LordScenePlayRecord, wTurnWiner) == 9);
static_assert(offsetof(LordScenePlayRecord, cbHandCardData) == 16);
static_assert(offsetof(LordScenePlayRecord, cbHandCardCount) == 64);
static_assert(offsetof(LordScenePlayRecord, cbTurnCardData) == 68);
static_assert(offsetof(LordScenePlayRecord, cbUserTrust) == 84);
static_assert(offsetof(LordScenePlayRecord, cbHeartThreeRule) == 135);

} // namespace zmz
