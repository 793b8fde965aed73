/*
 * Turns the events of a Zha Jin Hua hand into game-server replies. Builders copy the caller's
 * values into a record and pass it to TableScript::gameMessage under its own sub number; the two
 * scenes use GameServerStandIn::reply instead, since they are not main-200 messages. Per-chair
 * arrays have five entries indexed by chair. Nothing is computed or carried over: the next player,
 * amounts and winners must be worked out by the script.
 */
#include "support/wrzjh/ZjhScript.h"

#include "core/Util.h"
#include "support/TableScript.h"

#include <cstring>

namespace testsupport::zjh {

using namespace wrzjh;

StandInReply gameStart(const Start& s)
{
    MSG_S_GameStart r{};
    r.lMaxScore = s.maxBet;
    r.lCellScore = s.cell;
    r.wTimes = s.times;
    // A default Start leaves the play states and limits of all five chairs at zero, so a script
    // has to fill both for the chairs that take part.
    for (std::size_t c = 0; c < 5; ++c) {
        r.lUserMaxScore[c] = s.limits[c];
        r.cbPlayStatus[c] = s.playing[c];
    }
    r.wBankerUser = s.banker;
    r.wCurrentUser = s.current;
    r.wMaxRounds = s.maxRounds;
    r.wRound = s.round;
    r.wLookRound = s.lookRound;
    r.wCompareRound = s.compareRound;
    r.lBlindAllIn = s.blindAllIn;
    r.lLookedAllIn = s.lookedAllIn;
    return TableScript::gameMessage(SUB_S_GAME_START, r);
}

namespace {

// Common part of addScore and allIn. It leaves the round at zero, and only addScore sets it
// afterwards. Its result must stay convertible to MSG_S_AllIn, because allIn starts from it too.
MSG_S_AddScore bet(std::uint16_t current, std::uint16_t chair, std::int64_t amount, std::uint16_t times,
                   std::uint16_t compare)
{
    MSG_S_AddScore r{};
    r.wCurrentUser = current;
    r.wAddScoreUser = chair;
    r.wCompareState = compare;
    r.lAddScoreCount = amount;
    r.wTimes = times;
    return r;
}

} // namespace

StandInReply addScore(std::uint16_t current, std::uint16_t chair, std::int64_t amount, std::uint16_t times,
                      std::uint16_t compare, std::uint16_t round)
{
    MSG_S_AddScore r = bet(current, chair, amount, times, compare);
    r.wRound = round;
    return TableScript::gameMessage(SUB_S_ADD_SCORE, r);
}

StandInReply allIn(std::uint16_t current, std::uint16_t chair, std::int64_t amount, std::uint16_t times,
                   std::uint8_t flag, std::uint16_t compare)
{
    MSG_S_AllIn r = bet(current, chair, amount, times, compare);
    r.cbAllIn = flag;
    return TableScript::gameMessage(SUB_S_ALL_IN, r);
}

// Names only the chair that folds; unlike a bet, it does not say who acts next.
StandInReply giveUp(std::uint16_t chair)
{
    return TableScript::gameMessage(SUB_S_GIVE_UP, MSG_S_GiveUp{chair});
}

StandInReply lookCard(std::uint16_t chair, const Cards& cards)
{
    MSG_S_LookCard r{};
    r.wLookCardUser = chair;
    // Cards is an array of exactly three bytes, so the fixed length matches the source here and in
    // the other card copies.
    std::memcpy(r.cbCardData, cards.data(), 3);
    return TableScript::gameMessage(SUB_S_LOOK_CARD, r);
}

// The loser is what the caller says, as no cards are compared here. With the default arguments
// both all-in amounts are sent as zero.
StandInReply compareCard(std::uint16_t current, std::uint16_t challenger, std::uint16_t challenged,
                         std::uint16_t loser, std::int64_t blindAllIn, std::int64_t lookedAllIn)
{
    MSG_S_CompareCard r{};
    r.wCurrentUser = current;
    r.wCompareUser = challenger;
    r.wComparedUser = challenged;
    r.wLostUser = loser;
    r.lBlindAllIn = blindAllIn;
    r.lLookedAllIn = lookedAllIn;
    return TableScript::gameMessage(SUB_S_COMPARE_CARD, r);
}

StandInReply waitCompare(std::uint16_t chair)
{
    return TableScript::gameMessage(SUB_S_WAIT_COMPARE, MSG_S_WaitCompare{chair});
}

StandInReply guZhuYiZhi(std::uint16_t current, std::uint16_t chair, std::int64_t amount, std::uint8_t won)
{
    MSG_S_GuZhuYiZhi r{};
    r.wCurrentUser = current;
    r.wGuZhuUser = chair;
    r.lScore = amount;
    r.cbWin = won;
    return TableScript::gameMessage(SUB_S_GU_ZHU_YI_ZHI, r);
}

// One record carries the hands of all five chairs; a chair left at its default goes out as three
// zero bytes.
StandInReply sendCard(const std::array<Cards, 5>& hands)
{
    MSG_S_SendCard r{};
    for (std::size_t c = 0; c < 5; ++c) {
        std::memcpy(r.cbCardData[c], hands[c].data(), 3);
    }
    return TableScript::gameMessage(SUB_S_SEND_CARD, r);
}

StandInReply openCard(std::uint16_t chair)
{
    return TableScript::gameMessage(SUB_S_OPEN_CARD, MSG_S_OpenCard{chair});
}

StandInReply standUp(std::uint16_t table, std::uint16_t chair, std::uint8_t flag)
{
    // The braces fill the record by position, so the arguments must follow its field order. Table
    // and chair have the same type, and a swap would compile unnoticed.
    return TableScript::gameMessage(SUB_S_STAND_UP, MSG_S_StandUp{table, chair, flag});
}

StandInReply gameEnd(const End& e)
{
    MSG_S_GameEnd r{};
    // The four arrays of End run in parallel: index 2 is the result, cards, out flag and user ID
    // of chair 2.
    for (std::size_t c = 0; c < 5; ++c) {
        r.lGameScore[c] = e.results[c];
        std::memcpy(r.cbCardData[c], e.cards[c].data(), 3);
        r.cbOut[c] = e.out[c];
        r.dwUserID[c] = e.users[c];
    }
    return TableScript::gameMessage(SUB_S_GAME_END, r);
}

StandInReply sceneFree(const std::string& roomName)
{
    MSG_S_StatusFree r{};
    // The name is converted into the record's TCHAR text rather than copied byte by byte.
    Util::createTCHARWithString(roomName, static_cast<void*>(r.szRoomName), 57);
    return GameServerStandIn::reply(ROOM_GAME_SCENE, r);
}

StandInReply scenePlay(const MSG_S_StatusPlay& record)
{
    return GameServerStandIn::reply(ROOM_GAME_SCENE, record);
}

} // namespace testsupport::zjh
