/*
 * Runs one game room in memory: it seats people among bots at tables and relays between clients
 * and the game at each table. A frame enters at onFrame, which demands a room login first, then
 * passes it to a table operation or to the table's TableGame; the game answers through the
 * TableHost side of Table, which sends to people only. A ticker thread drives the games' clocks.
 * One non-recursive mutex covers the tables and the connection map: onFrame, tick, onlineCount,
 * tables and roomUsers take it, while the helpers count on it being held and must not call those
 * five.
 */
#include "demo/DemoGameServer.h"

#include "demo/DemoWire.h"

#include "support/GameServerStandIn.h"
#include "support/LoginServerStandIn.h"

#include "core/DeploymentSettings.h"
#include "core/RoomRecords.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace demo {

namespace {

constexpr const char* kTag = "DemoGameServer";
using testsupport::GameServerStandIn;
using testsupport::PeerFrame;

constexpr std::uint32_t kFirstBotID = 900000;
// A bot's gender is the parity of its chair (odd chairs are men), so its name is chosen to match.
const char* const kBotNames[] = {"阿强", "小红", "老王", "小丽", "大刘"};

// Reads a clock that does not jump when the system time is set, so delays measured by the games
// hold. Its zero point is arbitrary: only the difference between two readings has a meaning.
double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

// The server changes a table directly, the game through the TableHost overrides. m_seats, statuses
// and scores are all indexed by chair and keep the length given at construction; a userID of 0
// marks a free chair.
class DemoGameServer::Table final : public TableHost {
public:
    Table(DemoGameServer& server, std::uint16_t id, std::uint32_t number, int seatCount)
        : m_server(server), id(id), number(number), m_seats(static_cast<std::size_t>(seatCount)),
          statuses(static_cast<std::size_t>(seatCount), USER_STATUS_NONE),
          scores(static_cast<std::size_t>(seatCount), kTableStartScore)
    {
    }

    std::uint32_t tableNumber() const override { return number; }
    const std::vector<SeatView>& seats() const override { return m_seats; }
    // A chair's state is split over m_seats and statuses, so code that writes a seat through this
    // must set the matching statuses entry as well. Only setStatus keeps the ready flag and the
    // status in step by itself.
    std::vector<SeatView>& seatsToChange() { return m_seats; }
    std::uint16_t gameCount() const override { return gameCountValue; }
    std::uint16_t currentGame() const override { return currentGameValue; }

    // The counter starts at 0 and goes up by one per call. The whole table record is sent again
    // because it is the message that carries the count to the clients.
    void finishGame() override
    {
        ++currentGameValue;
        broadcast(ROOM_NEW_TABLE_INFO, bytes(info()));
    }

    // A negative chair means every person at the table; a chair past the end matches nobody and
    // sends nothing. Bots are skipped because they have no connection.
    void send(int chair, const testsupport::StandInReply& message) override
    {
        for (int c = 0; c < static_cast<int>(m_seats.size()); ++c) {
            if ((chair < 0 || c == chair) && m_seats[c].userID != 0 && !m_seats[c].bot) {
                m_server.send(m_server.connectionOf(m_seats[c].userID), RoomCommand{message.mainId, message.subId},
                              message.payload);
            }
        }
    }

    // Stores the status, derives the ready flag from it and tells the people at the table. A bad
    // or free chair is ignored. Setting the last chair ready here does not start a hand: that
    // check is made in setReady, after a person's ready frame.
    void setStatus(int chair, std::uint8_t userStatus) override
    {
        if (chair < 0 || chair >= static_cast<int>(m_seats.size()) || m_seats[chair].userID == 0) {
            return;
        }
        statuses[chair] = userStatus;
        m_seats[chair].ready = userStatus == USER_STATUS_READY;
        broadcast(ROOM_USER_STATUS, bytes(GameServerStandIn::status(m_seats[chair].userID, id,
                                                                    static_cast<std::uint16_t>(chair), userStatus)));
    }

    std::int64_t score(int chair) const override
    {
        return chair >= 0 && chair < static_cast<int>(scores.size()) ? scores[chair] : 0;
    }

    // Clients receive the new total, not the change: a delta of -4 on a score of 10 goes out as 6.
    // A bad or free chair is ignored, so no score is announced for userID 0.
    void addScore(int chair, std::int64_t delta) override
    {
        if (chair < 0 || chair >= static_cast<int>(scores.size()) || m_seats[chair].userID == 0) {
            return;
        }
        scores[chair] += delta;
        broadcast(ROOM_UPDATE_SCORE, bytes(RoomUpdateScoreRecord{m_seats[chair].userID, scores[chair]}));
    }

    // To every person at the table.
    void broadcast(RoomCommand command, const std::vector<std::uint8_t>& payload)
    {
        for (const SeatView& seat : m_seats) {
            if (seat.userID != 0 && !seat.bot) {
                m_server.send(m_server.connectionOf(seat.userID), command, payload);
            }
        }
    }

    // The lowest free chair wins, or -1 when the table is full. createTable relies on this order:
    // it fills chairs 1 and up with bots, which leaves chair 0 for the opener.
    int freeChair() const
    {
        for (int c = 0; c < static_cast<int>(m_seats.size()); ++c) {
            if (m_seats[c].userID == 0) {
                return c;
            }
        }
        return -1;
    }

    // Bots alone do not keep a table open: leaveTable closes it as soon as this is false.
    bool hasPerson() const
    {
        return std::any_of(m_seats.begin(), m_seats.end(), [](const SeatView& s) { return s.userID != 0 && !s.bot; });
    }

    RoomNewTableInfoRecord info() const
    {
        RoomNewTableInfoRecord record;
        // The record is sent as raw bytes, so it is cleared first; otherwise the fields not set
        // below and the padding would carry leftover stack contents.
        std::memset(&record, 0, sizeof record);
        record.dwTableNumber = number;
        record.dwOpenerUserID = opener;
        record.wGameCount = gameCountValue;
        record.wCurrentGame = currentGameValue;
        record.wPlayType = playType;
        record.cbZhuangXian = zhuangXian;
        record.cbFangKaBoss = payer;
        return record;
    }

    DemoGameServer& m_server;
    std::uint16_t id;
    std::uint32_t number;
    // Stays the same after the opener leaves the table, as long as someone else keeps it open.
    std::uint32_t opener = 0;
    std::uint16_t gameCountValue = 0;
    std::uint16_t currentGameValue = 0;
    // Play type, zhuangXian and payer are copied from the create request and go back to the
    // clients through info(); the table does not act on them.
    std::uint16_t playType = 0;
    std::uint8_t zhuangXian = 0;
    std::uint8_t payer = 0;
    std::vector<SeatView> m_seats;
    std::vector<std::uint8_t> statuses;
    std::vector<std::int64_t> scores;
    // Set in createTable before the mutex is released, and never null for a table in m_tables;
    // tick and onFrame call it without a check.
    std::unique_ptr<TableGame> game;
};

// The server id is mixed into the seed so that servers started at the same moment do not draw the
// same table numbers. The slots in m_tables are created once, all empty, and their number is the
// limit on open tables. The ticker thread starts last, since it uses the tables and the mutex from
// its first round.
DemoGameServer::DemoGameServer(DemoUsers& users, const Setup& setup)
    : m_users(users), m_setup(setup), m_kind(tableKindFor(setup.kind)), m_tables(kTableCount),
      m_numberSeed(static_cast<std::uint32_t>(steadySeconds() * 1000.0) ^ (setup.serverID * 2654435761u))
{
    m_peer.setFrameHandler([this](testsupport::Peer&, const PeerFrame& frame) { onFrame(frame); });
    m_ticker = std::thread([this] {
        while (!m_stopping.load()) {
            tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
}

// The thread must be joined before the members it reads are destroyed. It looks at the flag
// between rounds, so this waits for a running tick and up to about 100 ms of sleep.
DemoGameServer::~DemoGameServer()
{
    m_stopping.store(true);
    m_ticker.join();
}

// Holding the mutex for the whole round keeps a game from being ticked while onFrame is giving it
// a message. Games therefore need no lock of their own, but a slow onTick holds up all frames.
void DemoGameServer::tick()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const double now = steadySeconds();
    for (const std::unique_ptr<Table>& table : m_tables) {
        if (table) {
            table->game->onTick(*table, now);
        }
    }
}

// Counts taken chairs, bots included; people who are in the room but not at a table are left out.
std::uint32_t DemoGameServer::onlineCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::uint32_t n = 0;
    for (const std::unique_ptr<Table>& table : m_tables) {
        if (table) {
            n += static_cast<std::uint32_t>(
                std::count_if(table->seats().begin(), table->seats().end(), [](const SeatView& s) { return s.userID != 0; }));
        }
    }
    return n;
}

// Returns copies, seats included, so the caller can read them after the mutex is released and the
// tables have moved on.
std::vector<DemoGameServer::TableInfo> DemoGameServer::tables() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<TableInfo> out;
    for (const std::unique_ptr<Table>& table : m_tables) {
        if (table) {
            out.push_back(TableInfo{table->id, table->number, table->opener, table->gameCountValue, table->seats()});
        }
    }
    return out;
}

// Gives one entry per logged-in connection, so a user who logged in again on a new connection can
// appear more than once.
std::vector<std::uint32_t> DemoGameServer::roomUsers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint32_t> out;
    for (const auto& [connection, user] : m_userOfConnection) {
        out.push_back(user);
    }
    return out;
}

void DemoGameServer::send(int connection, RoomCommand command, const std::vector<std::uint8_t>& payload)
{
    sendTo(m_peer, connection, command, payload);
}

// Relies on connection numbers growing with time: a user known on connections 4 and 9 is reached
// on 9. Gives -1 for a user who has not logged in.
int DemoGameServer::connectionOf(std::uint32_t userID) const
{
    // The latest connection of the player is the live one.
    int found = -1;
    for (const auto& [connection, user] : m_userOfConnection) {
        if (user == userID) {
            found = std::max(found, connection);
        }
    }
    return found;
}

void DemoGameServer::onFrame(const PeerFrame& frame)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (isCommand(frame, ROOM_LOGIN_REQUEST)) {
        roomLogin(frame);
        return;
    }
    const auto who = m_userOfConnection.find(frame.connection);
    if (who == m_userOfConnection.end()) {
        // Nothing but the login is taken before it.
        return;
    }
    // From here on the user is taken from the connection's login, not from the frame, so a request
    // acts for the player who sent it.
    const std::uint32_t userID = who->second;
    if (isCommand(frame, ROOM_USER_HEARTBEAT)) {
        send(frame.connection, ROOM_USER_HEARTBEAT_ACK);
    } else if (isCommand(frame, ROOM_CREATE_TABLE)) {
        createTable(frame.connection, userID, frame);
    } else if (isCommand(frame, ROOM_INSERT_TABLE)) {
        joinTable(frame.connection, userID, frame);
    } else if (isCommand(frame, ROOM_STAND_UP) || isCommand(frame, ROOM_DISMISS_TABLE)) {
        leaveTable(userID);
    } else if (isCommand(frame, ROOM_USER_READY)) {
        setReady(userID);
    } else if (isCommand(frame, ROOM_GAME_RULE)) {
        // A player back at the table after a reconnection asks for the table's state.
        int chair = -1;
        // The seats, statuses and scores go first and the game's own state second. A player
        // without a seat gets no answer.
        if (Table* table = tableOf(userID, &chair)) {
            sendTableTo(frame.connection, *table);
            table->game->onRejoin(*table, chair);
        }
    } else if (isCommand(frame, ROOM_USER_INFO_QUERY) || isCommand(frame, ROOM_SEAT_USER_INFO_QUERY)) {
        sendUserQuery(frame.connection, frame);
    } else if (frame.mainId == ROOM_MAIN_GAME) {
        int chair = -1;
        // The chair passed to the game is the sender's own seat; game messages from someone
        // without a seat are dropped.
        if (Table* table = tableOf(userID, &chair)) {
            table->game->onGameMessage(*table, chair, frame.subId, frame.payload);
        }
    }
}

// The first check that fails decides the refusal, and a refused connection is not entered in the
// map. On success the answers run from the success notice through the room's configuration, the
// player's own record and his table mates to his status and the finish mark. A player who still
// holds a chair is given that table and chair, which is how a reconnection finds its way back.
void DemoGameServer::roomLogin(const PeerFrame& frame)
{
    const auto record = recordOf<RoomLoginRecord>(frame);
    const std::optional<DemoUser> user = m_users.find(record.dwUserID);
    const std::string digest = Util::getStringWithTChar(record.szPassword, kPasswordUnits);
    std::string refusal;
    // A payload shorter than the record is refused together with an unknown user, so user can be
    // dereferenced once refusal is empty.
    if (frame.payload.size() < sizeof record || !user) {
        refusal = "请先登录大厅";
    } else if (digest != Util::strToMd5Str(DeploymentSettings::kWeChatLoginPassword)) {
        refusal = "登录密码错误";
    } else if (record.wKindID != m_setup.kind) {
        refusal = "游戏类型与房间不符";
    }
    if (!refusal.empty()) {
        ZTErr(kTag, "room login of user %u refused: %s", static_cast<unsigned>(record.dwUserID), refusal.c_str());
        send(frame.connection, ROOM_LOGIN_FAILURE, bytes(GameServerStandIn::loginFailure(1, refusal)));
        return;
    }
    m_userOfConnection[frame.connection] = user->userID;

    int chair = -1;
    const Table* table = tableOf(user->userID, &chair);
    send(frame.connection, ROOM_LOGIN_SUCCESS);
    send(frame.connection, ROOM_CONFIG_SERVER, bytes(GameServerStandIn::config(kTableCount, ROOM_RULE_HOLD_TABLE)));
    send(frame.connection, ROOM_USER_ENTER, userEnterOf(table, chair, user->userID));
    if (table != nullptr) {
        for (int c = 0; c < static_cast<int>(table->seats().size()); ++c) {
            const std::uint32_t other = table->seats()[c].userID;
            if (other != 0 && other != user->userID) {
                send(frame.connection, ROOM_USER_ENTER, userEnterOf(table, c, other));
            }
        }
    }
    const std::uint16_t tableID = table != nullptr ? table->id : INVALID_TABLE;
    const std::uint16_t chairID = table != nullptr ? static_cast<std::uint16_t>(chair) : INVALID_CHAIR;
    const std::uint8_t status = table != nullptr ? table->statuses[chair] : USER_STATUS_IDLE;
    send(frame.connection, ROOM_USER_STATUS, bytes(GameServerStandIn::status(user->userID, tableID, chairID, status)));
    send(frame.connection, ROOM_LOGIN_FINISH);
}

// A person's details come from m_users; an id not found there is taken for a bot and described
// from its seat. Chair 1 gives gender 1 and face 0, chair 2 gender 0 and face 50. The score in
// this record is not the table's score, which travels separately as ROOM_UPDATE_SCORE. With a
// table, chair must be a valid index; without one it is unused.
std::vector<std::uint8_t> DemoGameServer::userEnterOf(const Table* table, int chair, std::uint32_t userID) const
{
    const std::uint16_t tableID = table != nullptr ? table->id : INVALID_TABLE;
    const std::uint16_t chairID = table != nullptr ? static_cast<std::uint16_t>(chair) : INVALID_CHAIR;
    const std::uint8_t status = table != nullptr ? table->statuses[chair] : USER_STATUS_IDLE;
    RoomUserHeadRecord head = GameServerStandIn::head(userID, tableID, chairID, status);
    std::string nickname;
    if (const std::optional<DemoUser> user = m_users.find(userID)) {
        head.gameID = user->gameID;
        head.wFaceID = user->faceID;
        head.cbGender = user->gender;
        head.lScore = user->score;
        nickname = user->nickname;
    } else if (table != nullptr) {
        const SeatView& seat = table->seats()[chair];
        head.cbGender = static_cast<std::uint8_t>(chair % 2);
        head.wFaceID = head.cbGender != 0 ? 0 : 50;
        head.lScore = DemoUsers::kStartScore;
        nickname = seat.nickname;
    }
    return GameServerStandIn::userEnter(head, nickname);
}

// Searches all tables for the seat; chair is written only when one is found and may be null. The
// id must not be 0, which would match the first free chair.
DemoGameServer::Table* DemoGameServer::tableOf(std::uint32_t userID, int* chair) const
{
    for (const std::unique_ptr<Table>& table : m_tables) {
        if (!table) {
            continue;
        }
        for (int c = 0; c < static_cast<int>(table->seats().size()); ++c) {
            if (table->seats()[c].userID == userID) {
                if (chair != nullptr) {
                    *chair = c;
                }
                return table.get();
            }
        }
    }
    return nullptr;
}

DemoGameServer::Table* DemoGameServer::tableByNumber(std::uint32_t number) const
{
    for (const std::unique_ptr<Table>& table : m_tables) {
        if (table && table->number == number) {
            return table.get();
        }
    }
    return nullptr;
}

std::uint32_t DemoGameServer::newTableNumber()
{
    // Six digits, the first naming this server; no two open tables share one.
    for (;;) {
        // The low bits of such a generator repeat after short cycles, so they are shifted out
        // before the remainder is taken. With numberDigit 3 and a remainder of 4271 the number is
        // 304271. A number in use is skipped by stepping the seed again.
        m_numberSeed = m_numberSeed * 1664525u + 1013904223u;
        const std::uint32_t number = m_setup.numberDigit * 100000u + (m_numberSeed >> 8) % 100000u;
        if (tableByNumber(number) == nullptr) {
            return number;
        }
    }
}

void DemoGameServer::createTable(int connection, std::uint32_t userID, const PeerFrame& frame)
{
    const auto request = recordOf<RoomCreateTableRecord>(frame);
    // A player makes one table at a time: an earlier one is left first.
    if (tableOf(userID) != nullptr) {
        leaveTable(userID);
    }
    const auto freeSlot = std::find(m_tables.begin(), m_tables.end(), nullptr);
    // 0xFFFFFFFF stands for no refusal. Reason 1 means that no slot is free, 0 that no room card
    // could be taken; the card is asked for only once a slot is found, so a full room costs the
    // player nothing.
    std::uint32_t reason = 0xFFFFFFFF;
    if (freeSlot == m_tables.end()) {
        reason = 1;
    } else if (!m_users.takeRoomCard(userID)) {
        reason = 0;
    }
    if (reason != 0xFFFFFFFF) {
        send(connection, ROOM_CREATE_TABLE_FAILURE, bytes(GameServerStandIn::value(reason)));
        return;
    }
    // The slot's index becomes the table's id, and leaveTable and sendUserQuery use the id to
    // index m_tables again. A table must therefore stay in its slot.
    const auto id = static_cast<std::uint16_t>(freeSlot - m_tables.begin());
    auto table = std::make_unique<Table>(*this, id, newTableNumber(), m_kind.seatCount);
    table->opener = userID;
    table->gameCountValue = request.wGameCount;
    table->playType = request.wPlayType;
    table->zhuangXian = request.cbZhuangXian;
    table->payer = request.cbFangKaBoss;
    table->game = m_kind.makeGame();
    // The reference is taken before the move and stays valid after it, because only the pointer
    // changes hands.
    Table& made = *table;
    *freeSlot = std::move(table);
    ZTInfo(kTag, "kind %d: table %u made by user %u", m_setup.kind, static_cast<unsigned>(made.number),
           static_cast<unsigned>(userID));

    const std::optional<DemoUser> user = m_users.find(userID);
    send(connection, ROOM_OPEN_TABLE_COUNT, bytes(GameServerStandIn::value(user ? user->roomCards : 0)));
    // The bots take the other chairs and are ready at once.
    for (int c = 1; c < m_kind.seatCount; ++c) {
        SeatView& seat = made.seatsToChange()[c];
        // Ten ids are set aside per table: chair 2 of table 3 gets 900032. They stay distinct as
        // long as a table has no more than ten chairs.
        seat.userID = kFirstBotID + id * 10u + static_cast<std::uint32_t>(c);
        seat.bot = true;
        seat.ready = true;
        seat.nickname = kBotNames[(c - 1) % std::size(kBotNames)];
        made.statuses[c] = USER_STATUS_READY;
    }
    // Comes after the bots are seated, so the opener gets chair 0 and his client is told about a
    // full table at once.
    seatPerson(made, userID);
}

// All refusals are settled before the old seat is given up, so a failed join leaves the player
// where he was. Reason 1 means no table has this number, 0 that people hold all its chairs.
void DemoGameServer::joinTable(int connection, std::uint32_t userID, const PeerFrame& frame)
{
    const auto request = recordOf<RoomInsertTableRecord>(frame);
    int chair = -1;
    Table* own = tableOf(userID, &chair);
    if (own != nullptr && own->number == request.dwTableNumber) {
        // Already seated there (a second join after a reconnection): the table again.
        sendTableTo(connection, *own);
        return;
    }
    Table* table = tableByNumber(request.dwTableNumber);
    std::uint32_t reason = 0xFFFFFFFF;
    if (table == nullptr) {
        reason = 1;
    } else if (table->freeChair() < 0) {
        // A bot gives its chair to a person.
        const auto bot = std::find_if(table->seats().rbegin(), table->seats().rend(), [](const SeatView& s) { return s.bot; });
        if (bot == table->seats().rend()) {
            reason = 0;
        } else {
            // Turns the reverse iterator into a chair: with three chairs and a bot in the last,
            // rend() - bot is 3 and the chair is 2.
            const int botChair = static_cast<int>(table->seats().rend() - bot) - 1;
            const std::uint32_t botID = bot->userID;
            table->broadcast(ROOM_USER_STATUS, bytes(GameServerStandIn::status(botID, INVALID_TABLE,
                                                                               static_cast<std::uint16_t>(botChair),
                                                                               USER_STATUS_NONE)));
            // The bot's departure is announced before its seat is wiped. The table was full, so
            // this is now its only free chair and seatPerson will pick it; the newcomer starts
            // from the table's start score, not from the bot's.
            table->seatsToChange()[botChair] = SeatView{};
            table->statuses[botChair] = USER_STATUS_NONE;
            table->scores[botChair] = kTableStartScore;
        }
    }
    if (reason != 0xFFFFFFFF) {
        send(connection, ROOM_INSERT_TABLE_FAILURE, bytes(GameServerStandIn::value(reason)));
        return;
    }
    // This may destroy the old table, so own must not be used afterwards. The target is a
    // different table, since a join to the player's own table has returned above.
    if (own != nullptr) {
        leaveTable(userID);
    }
    seatPerson(*table, userID);
}

// Needs a free chair, because the result of freeChair is used as an index unchecked, and a player
// who no longer sits elsewhere, because tableOf stops at the first seat it finds.
void DemoGameServer::seatPerson(Table& table, std::uint32_t userID)
{
    const int chair = table.freeChair();
    SeatView& seat = table.seatsToChange()[chair];
    seat.userID = userID;
    seat.bot = false;
    seat.ready = false;
    if (const std::optional<DemoUser> user = m_users.find(userID)) {
        seat.nickname = user->nickname;
    }
    // Set before the record is built below, which reads the status from here.
    table.statuses[chair] = USER_STATUS_SEATED;
    const int connection = connectionOf(userID);
    // The player's own seat first, to him as to everyone at the table: a client that has
    // forgotten its own record (the idle status at the room login drops it) learns its table
    // and chair from it. Then the others already there.
    const std::vector<std::uint8_t> entered = userEnterOf(&table, chair, userID);
    send(connection, ROOM_USER_ENTER, entered);
    for (int c = 0; c < static_cast<int>(table.seats().size()); ++c) {
        if (c != chair && table.seats()[c].userID != 0) {
            send(connection, ROOM_USER_ENTER, userEnterOf(&table, c, table.seats()[c].userID));
        }
    }
    for (int c = 0; c < static_cast<int>(table.seats().size()); ++c) {
        if (c != chair && table.seats()[c].userID != 0 && !table.seats()[c].bot) {
            send(connectionOf(table.seats()[c].userID), ROOM_USER_ENTER, entered);
        }
    }
    // Goes to everyone, the newcomer included, only after the enter records, so each client
    // already knows the user whose status it receives.
    table.setStatus(chair, USER_STATUS_SEATED);
    sendTableTo(connection, table);
}

// Sends one connection the table's record, then the status and score of each taken chair. The
// game's own state is not part of it; that comes from onRejoin.
void DemoGameServer::sendTableTo(int connection, const Table& table)
{
    send(connection, ROOM_NEW_TABLE_INFO, bytes(table.info()));
    for (int c = 0; c < static_cast<int>(table.seats().size()); ++c) {
        const SeatView& seat = table.seats()[c];
        if (seat.userID == 0) {
            continue;
        }
        send(connection, ROOM_USER_STATUS, bytes(GameServerStandIn::status(seat.userID, table.id, static_cast<std::uint16_t>(c), table.statuses[c])));
        RoomUpdateScoreRecord score{seat.userID, table.scores[c]};
        send(connection, ROOM_UPDATE_SCORE, bytes(score));
    }
}

void DemoGameServer::leaveTable(std::uint32_t userID)
{
    int chair = -1;
    Table* table = tableOf(userID, &chair);
    if (table == nullptr) {
        return;
    }
    // Sent while the player is still in his seat, so that he receives the notice too.
    table->broadcast(ROOM_USER_STATUS, bytes(GameServerStandIn::status(userID, INVALID_TABLE,
                                                                       static_cast<std::uint16_t>(chair),
                                                                       USER_STATUS_IDLE)));
    table->seatsToChange()[chair] = SeatView{};
    table->statuses[chair] = USER_STATUS_NONE;
    if (!table->hasPerson()) {
        ZTInfo(kTag, "kind %d: table %u closed", m_setup.kind, static_cast<unsigned>(table->number));
        // Destroys the table and its game, so nothing may touch table after this line, and callers
        // must drop their own pointers to it.
        m_tables[table->id].reset();
    }
}

void DemoGameServer::setReady(std::uint32_t userID)
{
    int chair = -1;
    Table* table = tableOf(userID, &chair);
    if (table == nullptr) {
        return;
    }
    table->setStatus(chair, USER_STATUS_READY);
    // A free chair blocks the start, and inHand keeps a running hand from being dealt over. At a
    // new table with two bots, which are ready from the start, the opener's ready frame alone
    // begins the first hand.
    const bool allReady = table->freeChair() < 0 &&
                          std::all_of(table->seats().begin(), table->seats().end(), [](const SeatView& s) { return s.ready; });
    if (allReady && !table->game->inHand()) {
        table->game->onAllReady(*table);
    }
}

void DemoGameServer::sendUserQuery(int connection, const PeerFrame& frame)
{
    // 0xFFFF asks for everyone at the table.
    std::uint32_t wanted = 0xFFFF;
    std::uint16_t tableID = INVALID_TABLE;
    int chairWanted = -1;
    if (isCommand(frame, ROOM_USER_INFO_QUERY)) {
        const auto request = recordOf<RoomUserInfoQueryRecord>(frame);
        wanted = request.dwUserID;
        tableID = request.wTableID;
    } else {
        const auto request = recordOf<RoomSeatUserInfoQueryRecord>(frame);
        tableID = request.wTableID;
        chairWanted = request.wChairID;
    }
    if (tableID >= m_tables.size() || !m_tables[tableID]) {
        return;
    }
    const Table& table = *m_tables[tableID];
    for (int c = 0; c < static_cast<int>(table.seats().size()); ++c) {
        const std::uint32_t id = table.seats()[c].userID;
        // chairWanted is -1 only for a query by user, so its sign tells the two queries apart. A
        // seat query for chair 1 matches that chair alone; a free chair or an unknown user gets no
        // answer.
        const bool match = chairWanted >= 0 ? c == chairWanted : (wanted == 0xFFFF || wanted == id);
        if (id != 0 && match) {
            send(connection, ROOM_USER_ENTER, userEnterOf(&table, c, id));
        }
    }
}

} // namespace demo
