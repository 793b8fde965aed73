/*
 * Builds the messages a game server sends about a table and plays them to the client in order. The
 * builders each fill a record and wrap it with its command as a StandInReply, and seat, seatAll
 * and leave combine them for m_table. enterSeated and enterWithStatuses prepare the answer to a
 * login, while push sends at once. run walks through a list of steps and relies on settle, which
 * sends a marker and pumps until the client has logged it, to know that earlier messages were
 * handled.
 */
#include "support/TableScript.h"

#include "support/LogCapture.h"

#include "core/Util.h"

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {

// Main command 5 is taken and ignored by every game: a marker whose arrival the main controller
// logs, so that the script knows everything before it was handled.
constexpr RoomCommand kSettleMarker{ROOM_MAIN_IGNORED, 777};
// settle() searches the log for exactly this text, spaces included, so its numbers must change
// together with kSettleMarker and its wording with the client's log line.
constexpr const char* kSettleLine = "系统接受到的消息 main=5   sub=777";
// Bytes of sound in a full piece. It must not exceed the size of cbData in the sound record, since
// voicePiece() copies no more than that.
constexpr std::size_t kVoiceChunk = 10240;

} // namespace

RoomUserHeadRecord TableScript::headOf(const TablePlayer& player, std::uint16_t table, std::uint8_t status)
{
    RoomUserHeadRecord head = GameServerStandIn::head(player.userID, table, player.chair, status);
    head.cbGender = player.gender;
    head.lScore = player.score;
    head.wFaceID = player.faceID;
    return head;
}

StandInReply TableScript::userEnter(const TablePlayer& player, std::uint16_t table, std::uint8_t status)
{
    return GameServerStandIn::reply(ROOM_USER_ENTER,
                                    GameServerStandIn::userEnter(headOf(player, table, status), player.nickname));
}

StandInReply TableScript::userStatus(std::uint32_t userID, std::uint16_t table, std::uint16_t chair,
                                     std::uint8_t status)
{
    return GameServerStandIn::reply(ROOM_USER_STATUS, GameServerStandIn::status(userID, table, chair, status));
}

StandInReply TableScript::userScore(std::uint32_t userID, std::int64_t score)
{
    RoomUserScoreRecord record{};
    record.dwUserID = userID;
    record.UserScore.lScore = score;
    return GameServerStandIn::reply(ROOM_USER_SCORE, record);
}

StandInReply TableScript::newTableInfo(std::uint32_t tableNumber, std::uint32_t opener, std::uint16_t games,
                                       std::uint16_t currentGame, std::uint16_t playType, std::uint8_t zhuangXian,
                                       std::uint8_t boss)
{
    RoomNewTableInfoRecord record{};
    record.dwTableNumber = tableNumber;
    record.dwOpenerUserID = opener;
    record.wGameCount = games;
    record.wCurrentGame = currentGame;
    record.wPlayType = playType;
    record.cbZhuangXian = zhuangXian;
    record.cbFangKaBoss = boss;
    return GameServerStandIn::reply(ROOM_NEW_TABLE_INFO, record);
}

StandInReply TableScript::friendScore(std::uint32_t userID, std::int64_t score)
{
    RoomUpdateScoreRecord record{};
    record.dwUserID = userID;
    record.lFriendScore = score;
    return GameServerStandIn::reply(ROOM_UPDATE_SCORE, record);
}

StandInReply TableScript::dismissAsk(std::uint32_t applicant)
{
    return GameServerStandIn::reply(ROOM_DISMISS_ASK, GameServerStandIn::value(applicant));
}

StandInReply TableScript::dismissVote(std::uint16_t chair, std::uint8_t agree)
{
    RoomDismissVoteRecord record{};
    record.wChairID = chair;
    record.cbAgree = agree;
    return GameServerStandIn::reply(ROOM_DISMISS_ASK_RESPOND, record);
}

StandInReply TableScript::finalRecord(std::uint32_t userID, std::uint32_t bombs, std::uint32_t wins,
                                      std::uint32_t streak, std::uint32_t bestWin, std::int64_t total)
{
    RoomNewTableOffRecord record{};
    record.dwUserID = userID;
    record.dwBombCount = bombs;
    record.dwWinCount = wins;
    record.dwLinWinCount = streak;
    record.dwWinMax = bestWin;
    record.lTotalScore = total;
    return GameServerStandIn::reply(ROOM_NEW_TABLE_OFF, record);
}

// Uses the same command and record type as finalRecord() but sets the mahjong counters, which are
// taken by position: anGang, mingGang, zimo, jiepao, dianpao. Swapping two entries still compiles
// and only shows as wrong numbers.
StandInReply TableScript::mahjongFinalRecord(std::uint32_t userID, const std::array<std::uint32_t, 5>& counters,
                                             std::int64_t total)
{
    RoomNewTableOffRecord record{};
    record.dwUserID = userID;
    record.anGang = counters[0];
    record.mingGang = counters[1];
    record.zimo = counters[2];
    record.jiepao = counters[3];
    record.dianpao = counters[4];
    record.lTotalScore = total;
    return GameServerStandIn::reply(ROOM_NEW_TABLE_OFF, record);
}

StandInReply TableScript::gameStatus(std::uint8_t status)
{
    RoomGameStatusRecord record{};
    record.cbGameStatus = status;
    return GameServerStandIn::reply(ROOM_GAME_STATUS, record);
}

// The scene is passed on as raw bytes, so the caller must lay it out as the game under test
// expects.
StandInReply TableScript::gameScene(std::vector<std::uint8_t> record)
{
    return GameServerStandIn::reply(ROOM_GAME_SCENE, std::move(record));
}

// The length is in UTF-16 units, not UTF-8 bytes, and is capped one below the field's size to
// leave room for the terminator. "hi" gives 2, and a character outside the basic plane counts as 2
// by itself.
StandInReply TableScript::chat(std::uint32_t sender, std::uint32_t kind, const std::string& text)
{
    RoomChatRecord record{};
    record.dwKind = kind;
    record.dwSendUserID = sender;
    Util::createTCHARWithString(text, static_cast<void*>(record.szChatMessage), kRoomChatUnits);
    // The units of the text (the call above reports no length); no handler reads it.
    const std::size_t units = std::min(Util::utf8ToUtf16(text).size(), static_cast<std::size_t>(kRoomChatUnits - 1));
    record.wChatLength = static_cast<std::uint16_t>(units);
    return GameServerStandIn::reply(ROOM_USER_CHAT, record);
}

StandInReply TableScript::expression(std::uint32_t sender, std::uint16_t index)
{
    RoomExpressionRecord record{};
    record.wIndex = index;
    record.dwSendUserID = sender;
    return GameServerStandIn::reply(ROOM_USER_EXPRESSION, record);
}

// A declaredLength of zero or more is written as given, even where it disagrees with the data, so
// a piece can announce a length it does not carry. A negative one stands for the number of bytes
// actually copied.
StandInReply TableScript::voicePiece(std::uint32_t sender, std::uint32_t part, const std::vector<std::uint8_t>& data,
                                     std::int64_t declaredLength)
{
    RoomSoundRecord record{};
    record.dwSendUserID = sender;
    record.dwPart = part;
    // Data beyond the record's buffer is cut off, and the default length then reports the
    // shortened size.
    const std::size_t copy = std::min(data.size(), sizeof(record.cbData));
    if (copy > 0) {
        std::memcpy(record.cbData, data.data(), copy);
    }
    record.nFileLen = static_cast<std::uint32_t>(declaredLength >= 0 ? declaredLength : static_cast<std::int64_t>(copy));
    return GameServerStandIn::reply(ROOM_CHAT_OF_SOUND, record);
}

// Splits a recording into pieces of kVoiceChunk bytes. 25,000 bytes become a first piece of
// 10,240, a middle one of 10,240 and a last one of 4,520. Under 10,240 bytes, even none at all, a
// single piece marked as the only one is sent.
std::vector<StandInReply> TableScript::voice(std::uint32_t sender, const std::vector<std::uint8_t>& recording)
{
    if (recording.size() < kVoiceChunk) {
        return {voicePiece(sender, ROOM_SOUND_PART_ONLY, recording)};
    }
    std::vector<StandInReply> pieces;
    std::size_t at = 0;
    // The loop ends only through a piece shorter than a full chunk, which must come because each
    // turn moves on by what it took.
    for (;;) {
        const std::size_t take = std::min(kVoiceChunk, recording.size() - at);
        const std::vector<std::uint8_t> chunk(recording.begin() + static_cast<std::ptrdiff_t>(at),
                                              recording.begin() + static_cast<std::ptrdiff_t>(at + take));
        // The first piece is always full here, as shorter recordings returned above.
        if (at == 0) {
            pieces.push_back(voicePiece(sender, ROOM_SOUND_PART_FIRST, chunk));
        } else if (take == kVoiceChunk) {
            // A full piece is never marked last, even when nothing remains after it.
            pieces.push_back(voicePiece(sender, ROOM_SOUND_PART_MIDDLE, chunk));
        } else {
            // This piece may be empty: exactly 10,240 bytes give a full first piece and then a
            // last one with no data.
            pieces.push_back(voicePiece(sender, ROOM_SOUND_PART_LAST, chunk));
            return pieces;
        }
        at += take;
    }
}

std::vector<StandInReply> TableScript::seat(const TablePlayer& player, std::uint8_t status) const
{
    return {userEnter(player, m_table, status), userStatus(player.userID, m_table, player.chair, status)};
}

// Each player's status directly follows that player's entry, so for A and B the order is enter A,
// status A, enter B, status B.
std::vector<StandInReply> TableScript::seat(const std::vector<TablePlayer>& players, std::uint8_t status) const
{
    std::vector<StandInReply> out;
    for (const TablePlayer& player : players) {
        for (StandInReply& message : seat(player, status)) {
            out.push_back(std::move(message));
        }
    }
    return out;
}

// All entries come before the first status: enter A, enter B, status A, status B. Every player is
// thus announced by the time any status arrives, which is the difference from seat() with a list.
std::vector<StandInReply> TableScript::seatAll(const std::vector<TablePlayer>& players, std::uint8_t status) const
{
    std::vector<StandInReply> out;
    for (const TablePlayer& player : players) {
        out.push_back(userEnter(player, m_table, status));
    }
    for (const TablePlayer& player : players) {
        out.push_back(userStatus(player.userID, m_table, player.chair, status));
    }
    return out;
}

// Leaving is expressed as a status alone: idle, with neither table nor chair. No separate message
// is sent.
std::vector<StandInReply> TableScript::leave(const TablePlayer& player) const
{
    return {userStatus(player.userID, INVALID_TABLE, INVALID_CHAIR, USER_STATUS_IDLE)};
}

// Sets the login answer without sending anything yet. The users stand between the configuration
// and the login's finish, and the scene comes after the finish. With an empty scene both the game
// status and the scene are left out, so gameStatusValue has no effect.
void TableScript::enterSeated(const RoomConfigRecord& config, const std::vector<TablePlayer>& players,
                              std::uint8_t status, std::uint8_t gameStatusValue,
                              const std::vector<std::uint8_t>& scene)
{
    std::vector<StandInReply> replies;
    replies.push_back(GameServerStandIn::reply(ROOM_LOGIN_SUCCESS));
    replies.push_back(GameServerStandIn::reply(ROOM_CONFIG_SERVER, config));
    for (const TablePlayer& player : players) {
        replies.push_back(userEnter(player, m_table, status));
    }
    replies.push_back(GameServerStandIn::reply(ROOM_LOGIN_FINISH));
    if (!scene.empty()) {
        // The status goes ahead of the scene it belongs to.
        replies.push_back(gameStatus(gameStatusValue));
        replies.push_back(gameScene(scene));
    }
    m_server.on(ROOM_LOGIN_REQUEST, std::move(replies));
}

void TableScript::enterWithStatuses(const RoomConfigRecord& config, const std::vector<TablePlayer>& players,
                                    std::uint8_t status)
{
    std::vector<std::vector<std::uint8_t>> users;
    std::vector<CMD_GR_UserStatus> statuses;
    for (const TablePlayer& player : players) {
        // Only the payload is kept, because setEntry() takes the user records without their
        // commands. Users and statuses are filled in the same player order.
        users.push_back(userEnter(player, m_table, status).payload);
        statuses.push_back(GameServerStandIn::status(player.userID, m_table, player.chair, status));
    }
    m_server.setEntry(config, std::move(users), std::move(statuses));
}

// Stops at the first message that cannot be sent; those before it have already gone out. An empty
// list succeeds.
bool TableScript::push(const std::vector<StandInReply>& messages)
{
    for (const StandInReply& message : messages) {
        if (!m_server.push(RoomCommand{message.mainId, message.subId}, message.payload)) {
            return false;
        }
    }
    return true;
}

TableStep TableScript::pushStep(StandInReply message, std::string description)
{
    TableStep step;
    step.kind = TableStep::Push;
    step.message = std::move(message);
    step.description = std::move(description);
    return step;
}

// run() only waits for a new request with this command. It does not compare the expected bytes
// itself, but act receives the whole step and can read them.
TableStep TableScript::awaitStep(RoomCommand request, std::vector<std::uint8_t> expected, std::string description)
{
    TableStep step;
    step.kind = TableStep::Await;
    step.request = request;
    step.expected = std::move(expected);
    step.description = std::move(description);
    return step;
}

// Returns once the client has logged the marker, which it reaches only after the messages sent
// ahead of it. False means that the answers were not finished in time, the marker could not be
// sent, or the pump gave up.
bool TableScript::settle(const Pump& pump)
{
    // Must exist before the marker is sent, or the line could be logged before anything captures
    // it.
    LogCapture log;
    // Scripted replies leave from the peer thread, so they are waited for first; otherwise the
    // marker could overtake them.
    if (!m_server.waitForAnswers() || !push(GameServerStandIn::reply(kSettleMarker))) {
        return false;
    }
    return pump([&] { return log.count(kSettleLine) > 0; });
}

// Pushes go out back to back without waiting, and the table is settled only before an awaited
// request and at the end. The run stops at the first step that fails and describes it in failure,
// which may be null.
bool TableScript::run(const std::vector<TableStep>& steps, const Pump& pump, const Act& act, std::string* failure)
{
    for (const TableStep& step : steps) {
        if (step.kind == TableStep::Push) {
            if (!push(step.message)) {
                if (failure != nullptr) {
                    *failure = "no connection to send: " + step.description;
                }
                return false;
            }
            continue;
        }
        // What came before is handled first, so the player acts on the table as it now stands.
        settle(pump);
        // Counted after settling and before act, so requests already sent do not satisfy the step.
        // If two of this command were seen earlier, only a third one will do.
        const std::size_t before = m_server.requests(step.request).size();
        // Without an act the request has to come from the client on its own while the pump runs.
        if (act) {
            act(step);
        }
        if (!pump([&] { return m_server.requests(step.request).size() > before; })) {
            if (failure != nullptr) {
                *failure = "the client never sent " + std::to_string(step.request.mainId) + "/" +
                           std::to_string(step.request.subId) + ": " + step.description;
            }
            return false;
        }
    }
    // Lets the client handle trailing pushes before the caller looks at the table. A false result
    // from here leaves failure untouched.
    return settle(pump);
}

} // namespace testsupport
