/*
 * Fixes the byte layout of the messages the table exchanges, as plain records without behaviour.
 * The sub command number says which record a payload holds: requests run from 1 to 13 and replies
 * from 100 to 162. The one-byte packing and the asserts at the end work as a pair: the first
 * removes padding, and the second stops the build when an edit moves a checked field or changes a
 * record's size.
 */
#pragma once
// The Zha Jin Hua game's own records on main command 200 of the game connection, both ways.
// Packed little-endian; replies are copied into a zero-filled record before any field is read.

#include "core/RoomRecords.h"

#include <cstddef>
#include <cstdint>

namespace wrzjh {

// ---- server to client (sub commands) ----

inline constexpr std::uint16_t SUB_S_GAME_START = 100;
inline constexpr std::uint16_t SUB_S_ADD_SCORE = 101;
inline constexpr std::uint16_t SUB_S_GIVE_UP = 102;
inline constexpr std::uint16_t SUB_S_SEND_CARD = 103;
inline constexpr std::uint16_t SUB_S_GAME_END = 104;
inline constexpr std::uint16_t SUB_S_SIT_DOWN = 105;
inline constexpr std::uint16_t SUB_S_OPEN_CARD = 106;
inline constexpr std::uint16_t SUB_S_GU_ZHU_YI_ZHI = 107;
inline constexpr std::uint16_t SUB_S_COMPARE_CARD = 109;
inline constexpr std::uint16_t SUB_S_LOOK_CARD = 110;
inline constexpr std::uint16_t SUB_S_WAIT_COMPARE = 111;
inline constexpr std::uint16_t SUB_S_ALL_IN = 112;
inline constexpr std::uint16_t SUB_S_ANDROID_GET_CARD = 113;
inline constexpr std::uint16_t SUB_S_PRESENT_EFFECT = 119;
inline constexpr std::uint16_t SUB_S_TASK = 122;
inline constexpr std::uint16_t SUB_S_USER_CHAT = 160;
inline constexpr std::uint16_t SUB_S_USER_EXPRESSION = 161;
inline constexpr std::uint16_t SUB_S_STAND_UP = 162;

// ---- client to server ----

inline constexpr std::uint16_t SUB_C_ADD_SCORE = 1;
// Goes out with no record, as do SUB_C_LOOK_CARD and SUB_C_WAIT_COMPARE: the number alone is the
// request.
inline constexpr std::uint16_t SUB_C_GIVE_UP = 2;
inline constexpr std::uint16_t SUB_C_COMPARE_CARD = 3;
inline constexpr std::uint16_t SUB_C_LOOK_CARD = 4;
inline constexpr std::uint16_t SUB_C_WAIT_COMPARE = 6;
// Carries MSG_C_AddScore with wState 1, so only the sub command tells it from the stake of a
// compare.
inline constexpr std::uint16_t SUB_C_ALL_IN = 9;
inline constexpr std::uint16_t SUB_C_GU_ZHU_YI_ZHI = 13;

// Part of the wire format, since it sizes the per-chair arrays. Raising it to 6 would add 8 bytes
// to lUserMaxScore and 1 to cbPlayStatus, taking MSG_S_GameStart from 140 to 149 bytes and failing
// its assert.
inline constexpr int kGameChairs = 5;
inline constexpr int kCardsPerHand = 3;

#pragma pack(push, 1)

// Depends on the packing: two 8-byte scores and a 2-byte field put lUserMaxScore at byte 18, where
// 8-byte alignment would push it to 24 and shift everything after it.
struct MSG_S_GameStart {
    std::int64_t lMaxScore;
    std::int64_t lCellScore;
    std::uint16_t wTimes;
    std::int64_t lUserMaxScore[kGameChairs];
    std::uint16_t wBankerUser;
    std::uint16_t wCurrentUser;
    std::uint16_t wMaxRounds;
    std::uint16_t wRound;
    std::uint16_t wLookRound;
    std::uint16_t wCompareRound;
    // The number in a cbUnread name is the field's byte offset. The field holds the place of bytes
    // that are not interpreted: 70 + 8 = 78, where lBlindAllIn must start.
    std::uint8_t cbUnread70[8];
    std::int64_t lBlindAllIn;
    std::int64_t lLookedAllIn;
    std::uint8_t cbPlayStatus[kGameChairs];
    std::uint8_t cbUnread99[3];
    std::uint8_t cbKnockout;
    std::uint8_t cbUnread103[37];
};

// SUB_S_ADD_SCORE and SUB_S_ALL_IN.
struct MSG_S_AddScore {
    std::uint16_t wCurrentUser;
    std::uint16_t wAddScoreUser;
    std::uint16_t wCompareState;
    // Starts at byte 6, which is not a multiple of 8. Copy the value out instead of keeping a
    // pointer or reference to it, because ordinary 64-bit access expects alignment.
    std::int64_t lAddScoreCount;
    std::uint16_t wTimes;
    std::uint8_t cbAllIn;
    std::int64_t lBlindAllIn;
    std::int64_t lLookedAllIn;
    std::uint16_t wRound;
    std::uint16_t wLimitTimes;
};
using MSG_S_AllIn = MSG_S_AddScore;

struct MSG_S_GiveUp {
    std::uint16_t wGiveUpUser;
};

struct MSG_S_SendCard {
    // Indexed by chair first, then card: 5 x 3 = 15 bytes, so chair 2's cards begin at byte 6. The
    // five uninterpreted bytes after it complete the 20.
    std::uint8_t cbCardData[kGameChairs][kCardsPerHand];
    std::uint8_t cbUnread15[5];
};

struct MSG_S_GameEnd {
    std::uint8_t cbUnread0[8];
    std::int64_t lGameScore[kGameChairs];
    std::uint8_t cbCardData[kGameChairs][kCardsPerHand];
    // Bridges the cards, which end at 48 + 15 = 63, and cbOut at 160.
    std::uint8_t cbUnread63[97];
    std::uint8_t cbOut[kGameChairs];
    std::uint32_t dwUserID[kGameChairs];
};

struct MSG_S_OpenCard {
    std::uint16_t wOpenUser;
};

struct MSG_S_GuZhuYiZhi {
    // This single byte puts both chair fields on odd offsets, 1 and 3, and lScore at 5.
    std::uint8_t cbUnread0;
    std::uint16_t wCurrentUser;
    std::uint16_t wGuZhuUser;
    std::int64_t lScore;
    std::uint8_t cbWin; // 0: the chair lost
};

struct MSG_S_CompareCard {
    std::uint16_t wCurrentUser;
    std::uint16_t wCompareUser;
    std::uint16_t wComparedUser;
    std::uint16_t wLostUser;
    std::int64_t lBlindAllIn;
    std::int64_t lLookedAllIn;
};

struct MSG_S_LookCard {
    std::uint16_t wLookCardUser;
    std::uint8_t cbCardData[kCardsPerHand];
};

struct MSG_S_WaitCompare {
    std::uint16_t wCompareUser;
};

// Has the same 5-byte size as MSG_S_LookCard, so a payload's length cannot identify its record;
// the sub command has to.
struct MSG_S_StandUp {
    std::uint16_t wTableID;
    std::uint16_t wChairID;
    std::uint8_t cbFlag;
};

// The table's state when it is joined or re-entered in the middle of a hand (100/101 while the
// game status is "playing"), and while it waits for a hand (status "free").
struct MSG_S_StatusPlay {
    // The first 18 bytes match MSG_S_GameStart field for field, but the layouts part after wTimes,
    // so one record cannot be read through the other.
    std::int64_t lMaxScore;
    std::int64_t lCellScore;
    std::uint16_t wTimes;
    std::uint8_t cbUnread18[40];
    std::uint16_t wMaxRounds;
    std::uint16_t wRound;
    std::uint16_t wLookRound;
    std::uint16_t wCompareRound;
    std::uint8_t cbUnread66[8];
    std::int64_t lBlindAllIn;
    std::int64_t lLookedAllIn;
    std::uint8_t cbUnread90[8];
    std::uint16_t wBankerUser;
    std::uint16_t wCurrentUser;
    std::uint8_t cbPlayStatus[kGameChairs];
    std::uint8_t cbLooked[kGameChairs];
    std::uint8_t cbAllIn[kGameChairs];
    std::int64_t lTableScore[kGameChairs];
    std::uint8_t cbUnread157[40];
    // A single hand of three bytes, unlike the row per chair in MSG_S_SendCard and MSG_S_GameEnd.
    std::uint8_t cbHandCardData[kCardsPerHand];
    std::uint8_t cbUnread200;
    std::uint8_t cbOut[kGameChairs];
    std::uint8_t cbUnread206[88];
    std::uint32_t dwUserID[kGameChairs];
    std::uint16_t wTableID;
};

struct MSG_S_StatusFree {
    std::int64_t lUnread0;
    std::uint8_t cbUnread8[40];
    // 57 two-byte units make 114 bytes, and 48 + 114 = 162. A name that fills the array leaves no
    // room for a terminator, so reading has to be bounded by the array's length.
    char16_t szRoomName[57];
};

struct MSG_C_AddScore {
    std::int64_t lScore;
    std::uint16_t wState; // 1: the stake of a compare
};

struct MSG_C_CompareCard {
    std::uint16_t wCompareUser;
};

struct MSG_C_GuZhuYiZhi {
    std::int64_t lScore;
};

#pragma pack(pop)

// These numbers are the wire contract: change them only together with the server's format. They
// pin sizes and selected offsets, so swapping two neighbours of one type can still compile, such
// as wMaxRounds and wRound in MSG_S_GameStart.
static_assert(sizeof(MSG_S_GameStart) == 140);
static_assert(offsetof(MSG_S_GameStart, lUserMaxScore) == 18);
static_assert(offsetof(MSG_S_GameStart, wBankerUser) == 58);
static_assert(offsetof(MSG_S_GameStart, wCompareRound) == 68);
static_assert(offsetof(MSG_S_GameStart, lBlindAllIn) == 78);
static_assert(offsetof(MSG_S_GameStart, lLookedAllIn) == 86);
static_assert(offsetof(MSG_S_GameStart, cbPlayStatus) == 94);
static_assert(offsetof(MSG_S_GameStart, cbKnockout) == 102);
static_assert(sizeof(MSG_S_AddScore) == 37);
static_assert(offsetof(MSG_S_AddScore, lAddScoreCount) == 6);
static_assert(offsetof(MSG_S_AddScore, wTimes) == 14);
static_assert(offsetof(MSG_S_AddScore, cbAllIn) == 16);
static_assert(offsetof(MSG_S_AddScore, lBlindAllIn) == 17);
static_assert(offsetof(MSG_S_AddScore, lLookedAllIn) == 25);
static_assert(offsetof(MSG_S_AddScore, wRound) == 33);
static_assert(offsetof(MSG_S_AddScore, wLimitTimes) == 35);
static_assert(sizeof(MSG_S_GiveUp) == 2);
static_assert(sizeof(MSG_S_SendCard) == 20);
static_assert(sizeof(MSG_S_GameEnd) == 185);
static_assert(offsetof(MSG_S_GameEnd, lGameScore) == 8);
static_assert(offsetof(MSG_S_GameEnd, cbCardData) == 48);
static_assert(offsetof(MSG_S_GameEnd, cbOut) == 160);
static_assert(offsetof(MSG_S_GameEnd, dwUserID) == 165);
static_assert(sizeof(MSG_S_OpenCard) == 2);
static_assert(sizeof(MSG_S_GuZhuYiZhi) == 14);
static_assert(offsetof(MSG_S_GuZhuYiZhi, lScore) == 5);
static_assert(sizeof(MSG_S_CompareCard) == 24);
static_assert(offsetof(MSG_S_CompareCard, lBlindAllIn) == 8);
static_assert(sizeof(MSG_S_LookCard) == 5);
static_assert(sizeof(MSG_S_WaitCompare) == 2);
static_assert(sizeof(MSG_S_StandUp) == 5);
static_assert(sizeof(MSG_S_StatusPlay) == 316);
static_assert(offsetof(MSG_S_StatusPlay, wMaxRounds) == 58);
static_assert(offsetof(MSG_S_StatusPlay, lBlindAllIn) == 74);
static_assert(offsetof(MSG_S_StatusPlay, wBankerUser) == 98);
static_assert(offsetof(MSG_S_StatusPlay, cbPlayStatus) == 102);
static_assert(offsetof(MSG_S_StatusPlay, cbLooked) == 107);
static_assert(offsetof(MSG_S_StatusPlay, lTableScore) == 117);
static_assert(offsetof(MSG_S_StatusPlay, cbHandCardData) == 197);
static_assert(offsetof(MSG_S_StatusPlay, cbOut) == 201);
static_assert(offsetof(MSG_S_StatusPlay, dwUserID) == 294);
static_assert(offsetof(MSG_S_StatusPlay, wTableID) == 314);
static_assert(sizeof(MSG_S_StatusFree) == 162);
static_assert(offsetof(MSG_S_StatusFree, szRoomName) == 48);
static_assert(sizeof(MSG_C_AddScore) == 10);
static_assert(sizeof(MSG_C_CompareCard) == 2);
static_assert(sizeof(MSG_C_GuZhuYiZhi) == 8);

} // namespace wrzjh
