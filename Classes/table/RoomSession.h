#pragma once
// The room half of a table game's controller, once for every game: the room login and its finish,
// the room configuration, the users entering, scoring and changing status, the table states of
// the list, the private-table replies, the table frame (game status, game scene, chat,
// expressions, voice pieces) and the ways out of a room. The session owns no scene and no game
// state: it reads and writes them through the game's `RoomGame` hooks, which is also how a
// game's table and table list show what the room said. The kit never includes a game.
//
// Every handler returns 1 when it took the message and 0 when the message failed its size rule
// or carried a chair or index outside the game (then it logged an "ERROR !!!" line and changed
// nothing). Main thread only.

#include "core/RoomRecords.h"
#include "table/RoomPlayerRecord.h"
#include "table/RoomScores.h"
#include "table/RoomTables.h"
#include "table/RoomTalk.h"

#include <array>
#include <cstdint>
#include <string>

namespace table {

// What a game sets once for its room half.
struct RoomSessionRules {
    const char* tag;         // the log tag of the game's controller
    const char* className;   // names the controller in the leaving lines ("Class::onQuitGame-begin")
    int chairCount;          // chairs of a table; a received chair must be one of them
    int phraseCount;         // quick phrases (a spoken phrase outside them is refused)
    int expressionCount;     // expressions (an index outside them is refused)
    bool promptLoginFailure; // a refused room login also shows its text in a prompt (1/101)
    bool cellConfig;         // the room sends its cell score apart (2/106); else 2/106 is only logged
    table::RoomTableRules tables;
    table::RoomScoreRules scores;
    table::RoomVoteRules vote;

    // ---- a room that passes on its raw records, seats anywhere and keeps every user it hears
    //      of (Zha Jin Hua) ----
    // The login refusal (1/101) and the request failure (3/103) are posted with the raw record,
    // not its text, and the own user's entry is posted as "GAME_USER_ENTER" with the raw record.
    bool postsRawRecords = false;
    // An auto-seat login with no chair lets the server pick both the table and the chair.
    bool autoSeatAnywhere = false;
    // A user off the tables is kept too, so that a later status finds him.
    bool keepsEveryUser = false;
    // The private-table information names the table and its game count only: the play rules the
    // own user chose stay his.
    bool tableInfoKeepsOwnRules = false;
    // A voice piece from a user without a record is refused rather than stored at chair 0.
    bool dropsStrangerVoice = false;
    // ---- a stricter room, and the kit's talk reader (both mahjong games) ----
    bool closeOnLoginFailure = false;   // a refused room login also closes the game connection
    bool openerPays = false;            // a create request always asks the opener to pay the table
    bool requestFailureRecord = false;  // 3/103 posts the received record, not its text
    bool promptRequestFailure = false;  // 3/103 also shows its text in a prompt
    bool mobileStatusIgnored = false;   // 3/104 is only size-checked
    bool insertSuccessWithInfo = false; // 3/366 also tells a joining hall that the table is found
    bool tableRecordsExact = false;     // 3/366 and 3/367 of another size than their record are refused
    bool tableStatusSized = false;      // main 4 is size-checked while no list is shown too
    // When set, chat lines and expressions are read by the kit's talk reader with these rules:
    // every sender is heard, a sender's chair must be one of the table's.
    const table::RoomTalkRules* talk = nullptr;
    // ---- Hua Shui mahjong ----
    // The create request carries the lobby's zhuangXian bits as they are; a final record's line
    // names the mahjong counters; a refused join tells the game's own three reasons (none: the
    // kit's).
    bool zhuangXianBits = false;
    bool mahjongTableOff = false;
    std::array<const char*, 3> insertRefusals{};
    // ---- Pao De Kuai: a score block for the own user leaves the signed-in user's score as it
    //      was, the seat wait (3/12) is not logged, and a short mobile status is refused as
    //      "ERROR !!! handleMobileUserStatus " ----
    bool scoreSetsOwnUser = true;
    bool seatWaitLogged = true;
    bool mobileStatusErrorFirst = false;
};

// The game's side of the session. Hooks without a body here are what every game must give; the
// others default to what a game with nothing to add does.
class RoomGame {
public:
    // A message the game handles as its own because its rule differs from the session's
    // wholesale: true when the game took it, with its answer in `result`. Asked for every message
    // after the session's arrival line and before anything else.
    virtual bool takesItself(int /*mainId*/, int /*subId*/, const void* /*data*/, std::uint16_t /*length*/,
                             int& /*result*/)
    {
        return false;
    }

    // ---- player records (the game's registry) ----
    virtual RoomPlayerPtr findPlayer(std::uint32_t userID) const = 0;
    // The first record seated at this chair of the own table.
    virtual RoomPlayerPtr playerAtChair(std::uint16_t chair) const = 0;
    virtual RoomPlayerPtr makePlayer() const = 0;
    // Stored unless the user already has a record.
    virtual void keepPlayer(std::uint32_t userID, RoomPlayerPtr record) = 0;
    virtual void dropPlayer(std::uint32_t userID) = 0;
    virtual void dropAllPlayers() = 0;

    // ---- room state the session keeps in the game's state ----
    virtual std::uint32_t serverRule() const = 0;
    virtual void setRoomConfig(std::uint32_t serverRule, std::uint16_t tableCount) = 0;
    virtual void setCellScore(std::uint32_t /*cellScore*/) {}
    virtual std::uint8_t ownStatus() const = 0;
    virtual void setOwnStatus(std::uint8_t status) = 0;
    virtual void setGameStatus(std::uint8_t status) = 0;
    virtual bool isGameEnd() const = 0;
    virtual void setGameEnd(bool end) = 0;
    virtual bool isReplaying() const = 0;
    // The table's state back to a fresh room (the game state's init).
    virtual void resetState() = 0;

    // ---- the table and the table list ----
    virtual bool hasTable() const = 0;
    virtual bool hasTableList() const = 0;
    // A login that finds the player seated: the table made (and shown unless the room holds it);
    // `sendRule` asks for the game rule once shown.
    virtual void reenterTable(bool sendRule) = 0;
    // A login into a room whose tables the client chooses, with no list shown yet.
    virtual void openTableList() = 0;
    virtual void sendGameRule() = 0;
    // Main 100/101: the game's scene record by its game status.
    virtual int gameScene(const void* data, std::uint16_t length) = 0;
    // Main 200.
    virtual int gameMessage(int subId, const void* data, std::uint16_t length) = 0;

    // A user entered (main 3/100), shown on the list before anything else is checked.
    virtual void listUserEntered(const RoomUserHeadRecord& /*head*/, const std::string& /*nickName*/) {}
    // A non-watching user entered at the own table (a table is shown).
    virtual void seatEntered(const RoomPlayerPtr& /*player*/) {}
    // The own user entered, before the own seat moves to the header's.
    virtual void ownEntered(const RoomUserHeadRecord& /*head*/) {}
    // A score block arrived for a player of the own table (a table is shown).
    virtual void scoreShown(const RoomPlayerPtr& /*player*/, bool /*own*/) {}
    // The own player left his table while the game had not ended (a table is shown).
    virtual void ownLeftTable(const RoomPlayerPtr& /*seated*/) {}
    // A player stood up or left the room (a table is shown): `status` is the received status.
    virtual void playerOut(const RoomPlayerPtr& /*player*/) {}
    // The own status rose past idle: the hall's waiting dialog goes.
    virtual void ownBusy() {}
    // The own user sat down or became ready at `table`, coming from `oldTable`.
    virtual void ownSat(const RoomPlayerPtr& /*player*/, const CMD_GR_UserStatus& /*status*/, std::uint16_t /*oldTable*/) {}
    // Another user's status at the own table (a table is shown; never USER_STATUS_NONE).
    virtual void otherStatus(std::uint16_t /*chair*/, std::uint8_t /*status*/) {}
    // The seat shown again after a status (a table is shown).
    virtual void seatRefreshed(const RoomPlayerPtr& /*player*/, const CMD_GR_UserStatus& /*status*/) {}
    // Main 3/104 with a list: whether the list has the user seated.
    virtual bool listHasSitter(std::uint32_t /*userID*/) const { return false; }
    // The own user left his table by a mobile status while a table is shown.
    virtual void ownLeftToList() {}
    // Main 3/12.
    virtual void waitDistribute() {}
    // Main 4: a table's state on the list (a list is shown).
    virtual void tableStatus(std::uint16_t /*table*/, bool /*playing*/, bool /*locked*/) {}

    // ---- private tables ----
    virtual void privateScoreShown(const RoomPlayerPtr& /*player*/, bool /*own*/) {}
    virtual void dismissAsked(std::uint32_t /*applicant*/) {}
    virtual void dismissAgreed(std::uint16_t /*chair*/) {}
    virtual void dismissRefused(std::uint16_t /*chair*/) {}
    // The table's numbers are on the user already; the game keeps the rest and shows it.
    virtual void tableInfo(const RoomNewTableInfoRecord& /*info*/) {}
    // A player's final record; 0 refuses it (a chair outside the game).
    virtual int finalRecord(const RoomNewTableOffRecord& /*record*/) { return 1; }

    // ---- the table frame ----
    virtual void chatWord(std::uint16_t /*chair*/, const std::string& /*text*/) {}
    virtual void chatPhrase(int /*voice*/, std::uint16_t /*chair*/, int /*phrase*/) {}
    virtual void expression(std::uint16_t /*chair*/, int /*index*/) {}

    // ---- leaving ----
    // The table goes (its clock stopped, its seats emptied, off its parent, forgotten); true
    // when there was one.
    virtual bool closeTable() { return false; }
    // Only the table's clock stops and the table is forgotten: its scene is popped by the caller.
    virtual void dropTable() {}
    // The list is forgotten; true when there was one.
    virtual bool dropTableList() { return false; }
    // The own player stands up from the list's table.
    virtual void standUpOnList() {}
    // The layout goes back to the hall's before the hall is shown.
    virtual void hallLayout() {}
    virtual void stopMusic() {}
    // The hall's loading dialog goes (the kit does not include the hall).
    virtual void hideLoading() {}
    // The room is being left for good: what the game keeps of the room's sameness goes.
    virtual void leavingRoom() {}

    // ---- a room whose amounts are bounded and whose configuration holds an entry score
    //      (Zha Jin Hua) ----
    // A user's header the game refuses (3/100): 0 with the entry's error line.
    virtual bool acceptsUser(const RoomUserHeadRecord& /*head*/) const { return true; }
    // The whole configuration record, after its server rule and table count are kept (2/101).
    virtual void roomConfigured(const RoomConfigRecord& /*config*/) {}
    // A private-table score the game refuses (3/363): 0 with the update's error line.
    virtual bool acceptsNewScore(std::int64_t /*score*/) const { return true; }
    // A final record was taken (3/367), whether a table showed it or not.
    virtual void finalRecordTaken(const RoomNewTableOffRecord& /*record*/) {}
    // ---- a stricter room (both mahjong games) ----
    // The text a refused room login shows and posts, from the server's code and text.
    virtual std::string loginFailureText(std::int32_t /*code*/, const std::string& text) const { return text; }
    // An unseated login into an auto-seat room: true when the game asked for a seat itself (and
    // shows the wait for it); otherwise the session asks for its usual seat.
    virtual bool seatsItself() { return false; }

protected:
    ~RoomGame() = default;
};

class RoomSession {
public:
    RoomSession(const RoomSessionRules& rules, RoomGame& game) : m_rules(rules), m_game(game) {}

    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);

    // Leaving: the whole room (unless keepLink the game connection closes too), back to the table
    // list of the same room, the table list closing, and the room left for good.
    void quitGame(bool keepLink);
    void quitToTableList();
    void tableListClosed();
    void clearRoom(bool keepLink);

    bool isChair(std::uint32_t chair) const { return chair < static_cast<std::uint32_t>(m_rules.chairCount); }
    // A chair, or the "nobody" value of a player off the tables.
    bool isChairOrNone(std::uint16_t chair) const { return isChair(chair) || chair == INVALID_CHAIR; }
    // The room passes on what is said at every table; only the own table's players speak at its
    // seats (every player, before the own user has a table).
    bool seatedHere(const RoomPlayerRecord& player) const;

    const RoomSessionRules& rules() const { return m_rules; }

private:
    int loginAck(int subId, const void* data, std::uint16_t length);
    int loginFinish(const void* data);
    int configAck(int subId, const void* data, std::uint16_t length);
    int tableStates(int subId, const void* data, std::uint16_t length);
    int userAck(int subId, const void* data, std::uint16_t length);
    int userEnter(const void* data, std::uint16_t length);
    int userScore(const void* data, std::uint16_t length);
    int userStatus(const void* data, std::uint16_t length);
    int mobileUserStatus(const void* data, std::uint16_t length);
    int updateScore(const void* data, std::uint16_t length);
    int dismissRespond(const void* data, std::uint16_t length);
    int newTableInfo(const void* data, std::uint16_t length);
    int newTableOff(const void* data, std::uint16_t length);
    int frameAck(int subId, const void* data, std::uint16_t length);
    int userChat(const void* data, std::uint16_t length);
    int userExpression(const void* data, std::uint16_t length);
    int voicePiece(const void* data, std::uint16_t length);
    table::TalkSenderLookup talkSender() const;
    int gameStatus(const void* data, std::uint16_t length);

    RoomSessionRules m_rules;
    RoomGame& m_game;
};

} // namespace table
