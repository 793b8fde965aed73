/*
 * Turns room messages into changes of the own user, the player records and the game's scene.
 * handleMessage offers a message to the game first and then routes it by main ID to a handler,
 * which goes on by sub ID. Own table, chair and status live in the UserInfo singleton, the records
 * and the scene behind m_game, and m_rules picks between the games' variants. A result of 0 marks
 * a refused message, 1 one that was handled or may be ignored. The leaving methods at the end undo
 * this state, and their order matters because the game is still asked about its table and list on
 * the way.
 */
#include "table/RoomSession.h"

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"
#include "table/RoomPlayers.h"
#include "table/RoomTalk.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <cstdlib>
#include <optional>

namespace table {

namespace {

UserInfo* user()
{
    return UserInfo::instance();
}

// The object travels as a bare pointer, and callers pass the message body or the characters of a
// local string, so an observer must not keep it after the call.
void post(const char* name, const void* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}

// Flushes at once, so the value does not depend on some later save.
void storeSetting(const char* key, int value)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    store->flush();
}

// The own user's seat goes to "nobody", the seat he had is kept as his last one.
void leaveOwnSeat(UserInfo* self)
{
    // Both copies must come before the seat is emptied below, or the last seat would be "nobody"
    // too.
    self->m_wLastTableID = self->m_wTableID;
    self->m_wLastChairID = self->m_wChairID;
    self->setSeatId(INVALID_CHAIR);
    self->m_wTableID = INVALID_TABLE;
    self->m_cbUserStatus = USER_STATUS_IDLE;
}

// The dismissal vote's view of the game: the kit's vote reader asks a scene.
struct VoteView {
    RoomGame& game;
    // The agree value is not passed on; the game hears of a yes and a no through two separate
    // calls.
    void updateUserDismissInfo(std::uint16_t chair, int /*agree*/) { game.dismissAgreed(chair); }
    void showNoDismissInfo(std::uint16_t chair) { game.dismissRefused(chair); }
};

} // namespace

void RoomPlayerRecord::setUserScoreInfo(const tagMobileUserScore& score)
{
    // The previous score and the change are filled from the header as it was before the update:
    // going from 100 to 70 gives a previous score of 100 and a change of 30, the change having no
    // sign.
    table::applyUserScore(m_userHead, score, m_lPreviousScore, m_lScoreChange);
}

bool RoomSession::seatedHere(const RoomPlayerRecord& player) const
{
    // While the own user has no table, each player passes, whatever his table and chair. Otherwise
    // the same table is not enough: a player of that table without a chair fails.
    const std::uint16_t table = user()->m_wTableID;
    return table == INVALID_TABLE || (player.m_userHead.wTableID == table && isChair(player.m_userHead.wChairID));
}

// ---------------------------------------------------------------------------------------------
// dispatch

int RoomSession::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    ZTInfo(tag, "handleMessage, main=%d, sub=%d, len=%u", mainId, subId, static_cast<unsigned>(length));
    // The result starts at 1, so a game that takes a message without setting it reports it as
    // handled. Taking a message also keeps it from the handlers below.
    if (int result = 1; m_game.takesItself(mainId, subId, data, length, result)) {
        return result;
    }
    switch (mainId) {
    case 0:
        ZTInfo(tag, "%s", "内核命令 MDM_KN_COMMAND");
        return 1;
    case ROOM_MAIN_LOGIN:
        return loginAck(subId, data, length);
    case ROOM_MAIN_CONFIG:
        return configAck(subId, data, length);
    case ROOM_MAIN_USER:
        return userAck(subId, data, length);
    case MDM_GR_STATUS:
        return tableStates(subId, data, length);
    case ROOM_MAIN_IGNORED:
        return 1;
    case MDM_GR_MANAGE:
        ZTInfo(tag, "%s", "管理命令 MDM_GR_MANAGE");
        return 1;
    case ROOM_MAIN_FRAME:
        return frameAck(subId, data, length);
    case ROOM_MAIN_GAME:
        return m_game.gameMessage(subId, data, length);
    default:
        ZTInfo(tag, "%s", "游戏消息处理 default 消息");
        return 1;
    }
}

// ---------------------------------------------------------------------------------------------
// login (main 1)

int RoomSession::loginAck(int subId, const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    switch (subId) {
    case 100:
        ZTInfo(tag, "%s", "房间登录成功");
        return 1;
    case 101: {
        const auto failure = roomCopyRecord<HallResultTextRecord>(data, length);
        const std::string text =
            m_game.loginFailureText(failure.lResultCode, Util::getStringWithTChar(failure.szText));
        ZTInfo(tag, "strerr = %s  , errorno = %d", text.c_str(), static_cast<int>(failure.lResultCode));
        // What observers receive depends on the game's rules: the raw message body or the decoded
        // text. An observer has to be written for the variant its game uses.
        post("GAME_LOGON_FAILURE", m_rules.postsRawRecords ? data : text.c_str());
        if (m_rules.promptLoginFailure) {
            PromptLayer::createObject(text);
        }
        if (m_rules.closeOnLoginFailure) {
            NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
        }
        return 1;
    }
    case 102:
        return loginFinish(data);
    case 200: {
        const auto notice = roomCopyRecord<RoomVersionNoticeRecord>(data, length);
        ZTInfo(tag, "curversion = %ld, curframe = %ld currentPlazaVersion = %ld", static_cast<long>(notice.curversion),
               static_cast<long>(notice.curframe), static_cast<long>(notice.currentPlazaVersion));
        ZTInfo(tag, "MustUpdatePlaza = %d cbMustUpdateClient = %d, cbAdviceUpdateClient = %d",
               static_cast<int>(notice.MustUpdatePlaza), static_cast<int>(notice.cbMustUpdateClient),
               static_cast<int>(notice.cbAdviceUpdateClient));
        return 1;
    }
    default:
        ZTInfo(tag, "%s", "登录异常处理 ");
        return 1;
    }
}

// Decides how the user gets to a table once the login is complete. Under the auto-seat rule he
// asks for a seat, or re-enters when he already holds a chair. Without it his status decides: none
// or idle follows the entry type he chose, while seated, ready, playing or offline leads back to
// his table. Rule and status come from the game, which configAck and userEnter inform through
// setRoomConfig and setOwnStatus.
int RoomSession::loginFinish(const void* data)
{
    const char* tag = m_rules.tag;
    ZTInfo(tag, "登录房间完成 %lx", static_cast<unsigned long>(m_game.serverRule()));
    post("GAME_LOGIN_FINISH", data);
    UserInfo* self = user();
    if ((m_game.serverRule() & ROOM_RULE_AUTO_SEAT) != 0) {
        if (self->m_wChairID == INVALID_CHAIR) {
            // A game that seats itself sends its own request, so none goes out from here.
            if (!m_game.seatsItself()) {
                if (m_rules.autoSeatAnywhere) {
                    SendMsg::sendSitDownReq(SendMsg::kGameSlot, INVALID_TABLE, INVALID_CHAIR);
                } else {
                    SendMsg::sendSitDownReq(1, 30, 1);
                }
            }
        } else {
            ZTInfo(tag, "%s", "断线重连");
            // This re-entry passes true and sends no game rule request; the one chosen by status
            // below passes false and calls sendGameRule afterwards.
            m_game.reenterTable(true);
        }
        return 1;
    }
    switch (m_game.ownStatus()) {
    case USER_STATUS_NONE:
    case USER_STATUS_IDLE: {
        const enterGameType type = self->getEnterGameType();
        if (type == ENTER_GAME_CREATE_TABLE) {
            // With zhuangXianBits the setting goes out whole, otherwise it is reduced to a flag: a
            // setting of 6 is sent as 6 or as 1. In the last argument || binds tighter than ?:, so
            // either the game's rule or the user's own choice makes it 1.
            SendMsg::sendCreateTable(SendMsg::kGameSlot, static_cast<std::uint16_t>(self->getGameCount()),
                                     static_cast<std::uint16_t>(self->getGamePlayType()),
                                     m_rules.zhuangXianBits ? self->getZhuangXian() : (self->getZhuangXian() != 0 ? 1 : 0),
                                     m_rules.openerPays || self->getFangKaBoss() ? 1 : 0);
        } else if (type == ENTER_GAME_JOIN_TABLE) {
            SendMsg::sendInsertTable(SendMsg::kGameSlot, self->getNewTableId());
        } else if (type == ENTER_GAME_TABLE_LIST && !m_game.hasTableList()) {
            // A room login repeated after a lost connection finds its list still shown.
            m_game.openTableList();
        }
        // Stored for each entry type, also when none of the branches above sent or opened
        // anything.
        storeSetting(UserInfo::kEnterTypeKey, static_cast<int>(type));
        ZTInfo(tag, "%s", "进入房间 由客户端选择桌子和椅子");
        return 1;
    }
    case USER_STATUS_SEATED:
    case USER_STATUS_READY:
    case USER_STATUS_PLAYING:
    case USER_STATUS_OFFLINE:
        ZTInfo(tag, "%s", "断线重连");
        m_game.reenterTable(false);
        ZTInfo(tag, "%s", "断线重连");
        m_game.sendGameRule();
        return 1;
    default:
        return 1;
    }
}

// ---------------------------------------------------------------------------------------------
// configuration (main 2) and table status (main 4)

int RoomSession::configAck(int subId, const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    switch (subId) {
    case 100:
        ZTInfo(tag, "%s", "列表配置");
        return 1;
    case 101: {
        if (!roomReplySizeOk(ROOM_CONFIG_SERVER, length)) {
            ZTErr(tag, "%s", "ERROR !!! handleRoomConfig ");
            return 0;
        }
        const auto config = roomCopyRecord<RoomConfigRecord>(data, length);
        // The rule and the table count are handed over before roomConfigured, so a game that needs
        // them there already has the new values.
        m_game.setRoomConfig(config.dwServerRule, config.wTableCount);
        m_game.roomConfigured(config);
        return 1;
    }
    case 102:
        ZTInfo(tag, "%s", "道具配置");
        return 1;
    case 103:
        ZTInfo(tag, "%s", "房间桌子配置完成");
        return 1;
    case 106: {
        // A game without cellConfig treats this sub ID as unknown: the break leads to the fallback
        // line at the end, which still returns 1.
        if (!m_rules.cellConfig) {
            break;
        }
        if (!roomReplySizeOk(ROOM_CONFIG_CELL, length)) {
            ZTErr(tag, "%s", "ERROR !!! handleRoomConfigCell ");
            return 0;
        }
        m_game.setCellScore(roomCopyRecord<RoomConfigCellRecord>(data, length).dwCellScore);
        return 1;
    }
    default:
        break;
    }
    ZTInfo(tag, "%s", "房间配置 异常处理 ");
    return 1;
}

int RoomSession::tableStates(int subId, const void* data, std::uint16_t length)
{
    // Without a list there is nothing to show, so the message is dropped unread. With
    // tableStatusSized the reader runs all the same, and its result becomes the result of the
    // message.
    if (!m_game.hasTableList() && !m_rules.tableStatusSized) {
        return 1;
    }
    return table::roomTableStatus(m_rules.tag, subId, data, length,
                                     [this](std::uint16_t table, bool playing, bool locked) {
                                         // Has to be asked again here, because with
                                         // tableStatusSized the reader also runs while no list is
                                         // shown.
                                         if (m_game.hasTableList()) {
                                             m_game.tableStatus(table, playing, locked);
                                         }
                                     });
}

// ---------------------------------------------------------------------------------------------
// users (main 3)

int RoomSession::userAck(int subId, const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    switch (subId) {
    case 12:
        if (m_rules.seatWaitLogged) {
            ZTInfo(tag, "%s", " 等待分配 ");
        }
        m_game.waitDistribute();
        return 1;
    case 100:
        return userEnter(data, length);
    case 101:
        return userScore(data, length);
    case 102:
        return userStatus(data, length);
    case 103: {
        const auto failure = roomCopyRecord<RoomReqFailureRecord>(data, length);
        const std::string text = Util::getStringWithTChar(failure.szDescribeString);
        ZTInfo(tag, "请求失败 = %s", text.c_str());
        // Either rule alone is enough to post the raw body; || binds tighter than ?:, so the text
        // is posted only when both are off.
        post("GAME_REQUEST_FAILURE", m_rules.postsRawRecords || m_rules.requestFailureRecord ? data : text.c_str());
        if (m_rules.promptRequestFailure) {
            PromptLayer::createObject(text);
        }
        return 1;
    }
    case 104:
        return mobileUserStatus(data, length);
    case 360:
        return table::roomCreateTableFailure(m_rules.tables, data, length,
                                                m_game.hasTable() || m_game.hasTableList());
    case 361:
        // The first text stands for the whole set: when it is present all three are passed on, so
        // a game that sets one must set the others as well. When it is null the call goes without
        // texts.
        if (const auto& texts = m_rules.insertRefusals; texts[0] != nullptr) {
            return table::roomInsertTableFailure(m_rules.tables, data, length, {texts[0], texts[1], texts[2]});
        }
        return table::roomInsertTableFailure(m_rules.tables, data, length);
    case 362:
        return table::roomOpenTableCount(tag, data, length);
    case 363:
        return updateScore(data, length);
    case 364:
        m_game.dismissAsked(roomCopyRecord<RoomValueRecord>(data, length).dwValue);
        return 1;
    case 365:
        return dismissRespond(data, length);
    case 366:
        return newTableInfo(data, length);
    case 367:
        return newTableOff(data, length);
    default:
        break;
    }
    // Sub IDs that are only logged. The switch above runs first, so an ID that gets a case of its
    // own there no longer reaches this table. An ID missing from both ends at the fallback line,
    // again with result 1.
    static const struct {
        int sub;
        const char* line;
    } kLogOnly[] = {
        {1, " 用户规则 "},     {2, " 用户旁观 "},     {3, " 用户坐下 "},   {4, " 用户起立 "},
        {5, " 用户邀请 "},     {6, " 邀请请求 "},     {7, " 拒绝玩家坐下 "}, {201, " 用户聊天信息 "},
        {202, " 表情消息 "},   {203, " 私聊消息 "},   {204, " 私聊表情 "}, {205, " 会话消息 "},
        {206, " 会话表情 "},   {300, " 购买道具 "},   {301, " 道具成功 "}, {302, " 道具失败 "},
    };
    for (const auto& entry : kLogOnly) {
        if (entry.sub == subId) {
            ZTInfo(tag, "%s", entry.line);
            return 1;
        }
    }
    ZTInfo(tag, "%s", "用户信息 异常处理 ");
    return 1;
}

// Creates or refreshes a user's record from an entry message. All refusals come first: the parse,
// the chair range and the game's own check, so a refused entry leaves list, records and scene
// alone. After that the list is told, the record filled and kept, and last the scene and the own
// user are updated. A record that updateScore made before the user was seen is found and completed
// here.
int RoomSession::userEnter(const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    RoomUserEnter enter;
    if (!parseRoomUserEnter(data, length, enter)) {
        ZTErr(tag, "%s", "ERROR !!! handleUserEnter ");
        return 0;
    }
    const RoomUserHeadRecord& head = enter.head;
    // A user without a seat is a normal case, so INVALID_CHAIR passes along with the real chairs.
    // Other values stop here, before they can get into a record that is later used to find a seat.
    if (!isChairOrNone(head.wChairID)) {
        ZTErr(tag, "handleUserEnter chair=%u ERROR !!!", static_cast<unsigned>(head.wChairID));
        return 0;
    }
    if (!m_game.acceptsUser(head)) {
        ZTErr(tag, "%s", "ERROR !!! handleUserEnter ");
        return 0;
    }
    ZTInfo(tag, "dwUserID = %lu 桌子 = %d 椅子 = %d  状态：%d", static_cast<unsigned long>(head.dwUserID),
           static_cast<int>(head.wTableID), static_cast<int>(head.wChairID), static_cast<int>(head.cbUserStatus));
    // The list is told ahead of the filter below, so it also hears of users for whom no record is
    // kept.
    if (m_game.hasTableList()) {
        m_game.listUserEntered(head, enter.nickName);
    }
    UserInfo* self = user();
    const bool isSelf = head.dwUserID == self->m_dwUserID;
    // Skips other users who have neither table nor chair, unless the game keeps everyone. Both
    // must be missing: somebody at table 3 with INVALID_CHAIR still gets a record, and the own
    // user gets one in any case.
    if (!m_rules.keepsEveryUser && !isSelf && head.wTableID == INVALID_TABLE && head.wChairID == INVALID_CHAIR) {
        ZTInfo(tag, "%s", "handleUserEnter, not self or not sit or not same table");
        return 1;
    }
    RoomPlayerPtr player = m_game.findPlayer(head.dwUserID);
    if (player == nullptr) {
        player = m_game.makePlayer();
        ZTInfo(tag, "%s", "playerInfo is null !!");
    }
    player->m_userHead = head;
    player->m_strNickName = enter.nickName;
    // The previous score starts level with the header's score, so an entry by itself shows no
    // difference between the two.
    player->m_lPreviousScore = head.lScore;
    player->m_wFaceID = head.wFaceID;
    player->m_dwCustomFaceID = head.m_customFaceId;
    // Runs for a record that was just found as well as for a new one, so a game's keepPlayer has
    // to cope with an ID it already holds.
    m_game.keepPlayer(head.dwUserID, player);

    // A watcher keeps his record but takes no seat. The return also passes over the own-user steps
    // below, so a watching own user changes neither his seat nor his status here.
    if (head.cbUserStatus == USER_STATUS_WATCHING) {
        return 1;
    }
    // Compares with the own table as it was before this message, since the block below sets it
    // only afterwards. When the own user enters at a new table, the test still sees the old one.
    if (m_game.hasTable() && head.wTableID == self->m_wTableID) {
        m_game.seatEntered(player);
    }
    if (isSelf) {
        ZTInfo(tag, "%s", "handleUserEnter, self IN");
        m_game.setOwnStatus(head.cbUserStatus);
        // ownEntered runs while UserInfo still holds the earlier table and chair. A game that
        // needs the new ones must take them from the header it is given.
        m_game.ownEntered(head);
        self->setSeatId(head.wChairID);
        self->m_wTableID = head.wTableID;
        if (m_rules.postsRawRecords) {
            post("GAME_USER_ENTER", data);
        }
    }
    return 1;
}

int RoomSession::userScore(const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    if (!roomReplySizeOk(ROOM_USER_SCORE, length)) {
        ZTErr(tag, "%s", "ERROR !!! handleUserScore ");
        return 0;
    }
    const auto score = roomCopyRecord<RoomUserScoreRecord>(data, length);
    ZTInfo(tag, "handleUserScore, userId=%d, lScore=%lld", static_cast<int>(score.dwUserID),
           static_cast<long long>(score.UserScore.lScore));
    RoomPlayerPtr player = m_game.findPlayer(score.dwUserID);
    if (player == nullptr) {
        // A score for an unknown user is no error, and unlike updateScore this handler makes no
        // record to hold it.
        return 1;
    }
    player->setUserScoreInfo(score.UserScore);
    // setUserScoreInfo has just put the score before the update here, and this replaces it with
    // the new one. Only m_lScoreChange still tells of the step: from 100 to 70 the record ends
    // with a previous score of 70 and a change of 30.
    player->m_lPreviousScore = score.UserScore.lScore;
    UserInfo* self = user();
    const bool isSelf = score.dwUserID == self->m_dwUserID;
    if (isSelf && m_rules.scoreSetsOwnUser) {
        self->m_lScore = score.UserScore.lScore;
    }
    // The scene is called after the record holds the new score, and only for a player whose header
    // names the own table.
    if (m_game.hasTable() && player->m_userHead.wTableID == self->m_wTableID) {
        m_game.scoreShown(player, isSelf);
    }
    return 1;
}

// Follows a user's moves between tables and states. Without a record, his data is requested if he
// is at the own table. Without a table, he is removed, or the own seat is emptied. With a table,
// the header and, for the own user, UserInfo are written first, and then the scene is called, so
// its callbacks find the new state; the table he came from survives only in oldTable.
int RoomSession::userStatus(const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    if (!roomReplySizeOk(ROOM_USER_STATUS, length)) {
        ZTErr(tag, "%s", "ERROR !!! handleUserStatus ");
        return 0;
    }
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    if (!isChairOrNone(status.wChairID)) {
        ZTErr(tag, "handleUserStatus chair=%u ERROR !!!", static_cast<unsigned>(status.wChairID));
        return 0;
    }
    ZTInfo(tag, "userid = %lu seatid = %d tableid = %d 用户状态 = %d", static_cast<unsigned long>(status.dwUserID),
           static_cast<int>(status.wChairID), static_cast<int>(status.wTableID), static_cast<int>(status.cbUserStatus));
    UserInfo* self = user();
    RoomPlayerPtr player = m_game.findPlayer(status.dwUserID);
    if (player == nullptr) {
        ZTInfo(tag, "playerInfo %d is nil", static_cast<int>(status.dwUserID));
        // The first test keeps two INVALID_TABLE values from counting as the same table, which
        // would request data on each unseated stranger while the own user has no table himself.
        if (self->m_wTableID != INVALID_TABLE && status.wTableID == self->m_wTableID) {
            SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, status.dwUserID, status.wTableID);
        }
        return 1;
    }
    // Must be read before the header is overwritten further down, as ownSat gets it to compare the
    // old table with the new.
    const std::uint16_t oldTable = player->m_userHead.wTableID;
    const bool isSelf = status.dwUserID == self->m_dwUserID;

    if (status.wTableID == INVALID_TABLE) {
        // The own user stood up but is still in the room. With USER_STATUS_NONE he is gone and
        // takes the common way out below, like other users.
        if (status.cbUserStatus != USER_STATUS_NONE && isSelf) {
            for (std::uint16_t chair = 0; chair < m_rules.chairCount; ++chair) {
                RoomPlayerPtr seated = m_game.playerAtChair(chair);
                // Only a chair that holds the own user is cleared. Once the game has ended no
                // chair is, so scene and record stay as they are and only the seat data after the
                // loop changes.
                if (seated == nullptr || seated->m_userHead.dwUserID != self->m_dwUserID || m_game.isGameEnd()) {
                    continue;
                }
                if (m_game.hasTable()) {
                    m_game.ownLeftTable(seated);
                }
                m_game.dropPlayer(self->m_dwUserID);
            }
            // Keeps the last seat as leaveOwnSeat does, but chair and status are then taken from
            // the message instead of being set to nobody and idle.
            self->m_wLastTableID = self->m_wTableID;
            self->m_wLastChairID = self->m_wChairID;
            // The loop may have dropped this record from the game; the pointer's own share keeps
            // it alive for these writes and for a scene that still shows it.
            player->m_userHead.cbUserStatus = status.cbUserStatus;
            player->m_userHead.wTableID = INVALID_TABLE;
            player->m_userHead.wChairID = status.wChairID;
            self->m_wTableID = INVALID_TABLE;
            self->setSeatId(status.wChairID);
            self->m_cbUserStatus = status.cbUserStatus;
            return 1;
        }
        // After the end of a game, another user who merely stands up keeps his record and his seat
        // on the scene. USER_STATUS_NONE is let through, so somebody who really leaves is still
        // removed.
        if (status.cbUserStatus != USER_STATUS_NONE && !isSelf && m_game.isGameEnd()) {
            return 1;
        }
        // The scene is told before the record is dropped, so it can still look the player up while
        // it clears the seat.
        if (m_game.hasTable()) {
            m_game.playerOut(player);
        }
        m_game.dropPlayer(status.dwUserID);
        return 1;
    }

    player->m_userHead.wTableID = status.wTableID;
    player->m_userHead.cbUserStatus = status.cbUserStatus;
    player->m_userHead.wChairID = status.wChairID;
    if (isSelf) {
        self->m_wTableID = status.wTableID;
        self->setSeatId(status.wChairID);
        self->m_cbUserStatus = status.cbUserStatus;
        m_game.setOwnStatus(status.cbUserStatus);
        // Depends on the numeric order of the status constants: those above idle count as busy. A
        // new constant has to be placed with this in mind.
        if (status.cbUserStatus > USER_STATUS_IDLE) {
            m_game.ownBusy();
        }
        if (status.cbUserStatus == USER_STATUS_NONE || status.cbUserStatus == USER_STATUS_OFFLINE) {
            ZTInfo(tag, "%s", "离开游戏");
        }
        // Runs both on sitting down and on getting ready, so the game may be called twice for one
        // seat. oldTable tells the two apart: on getting ready at the same table it equals the
        // table in the status.
        if (status.cbUserStatus == USER_STATUS_SEATED || status.cbUserStatus == USER_STATUS_READY) {
            m_game.ownSat(player, status, oldTable);
        }
    } else if (m_game.hasTable()) {
        if (status.cbUserStatus == USER_STATUS_OFFLINE) {
            ZTInfo(tag, "%s", "其他玩家离开游戏");
        }
        if (status.cbUserStatus != USER_STATUS_NONE) {
            m_game.otherStatus(status.wChairID, status.cbUserStatus);
        }
    }
    // Comes last for the own user and for others alike, when header and UserInfo have their new
    // values.
    if (m_game.hasTable()) {
        m_game.seatRefreshed(player, status);
    }
    return 1;
}

int RoomSession::mobileUserStatus(const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    if (!roomReplySizeOk(ROOM_MOBILE_USER_STATUS, length)) {
        if (m_rules.mobileStatusErrorFirst) {
            ZTErr(tag, "%s", "ERROR !!! handleMobileUserStatus ");
        } else {
            ZTErr(tag, "handleMobileUserStatus ERROR !!!,bufLen=%u", static_cast<unsigned>(length));
        }
        return 0;
    }
    ZTInfo(tag, "%s::handleMobileUserStatus", m_rules.className);
    // Asked only after the size check, so a body of the wrong size gives 0 even in games that
    // ignore the message.
    if (!m_game.hasTableList() || m_rules.mobileStatusIgnored) {
        return 1;
    }
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    // The list can't move a user it does not know. His data is requested and this status is not
    // used any further.
    if (!m_game.listHasSitter(status.dwUserID)) {
        SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, status.dwUserID, status.wTableID);
        return 1;
    }
    // Again depends on the order of the constants: everything below seated is away from the table.
    // Watching is named separately, as the comparison alone does not cover it.
    const bool leftTheTable = status.cbUserStatus < USER_STATUS_SEATED || status.cbUserStatus == USER_STATUS_WATCHING;
    if (status.dwUserID == user()->m_dwUserID && leftTheTable && m_game.hasTable()) {
        m_game.ownLeftToList();
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// private tables (main 3, 360-367)

int RoomSession::updateScore(const void* data, std::uint16_t length)
{
    // The game can refuse the score before the shared update starts, so a refused one touches no
    // record and posts no notice.
    if (!m_game.acceptsNewScore(roomCopyRecord<RoomUpdateScoreRecord>(data, length).lFriendScore)) {
        ZTErr(m_rules.tag, "%s", "handleUpdateScore score ERROR !!!");
        return 0;
    }
    // A user with a record goes through the first and the third callback, a user without one only
    // through the second, so the scene is not called for a record made here.
    return table::roomUpdateScore(
        m_rules.scores, data, length,
        [this](std::uint32_t userID, std::int64_t score) {
            RoomPlayerPtr record = m_game.findPlayer(userID);
            if (record) {
                record->setUserNewScore(score);
            }
            return record;
        },
        [this](std::uint32_t userID, std::int64_t score) {
            // the score must not be lost before the user's record arrives
            RoomPlayerPtr record = m_game.makePlayer();
            record->m_userHead.dwUserID = userID;
            // Marked as being at no table, so a search for a real seat passes the record over
            // until userEnter fills in the header.
            record->m_userHead.wTableID = INVALID_TABLE;
            record->m_userHead.wChairID = INVALID_CHAIR;
            record->setUserNewScore(score);
            m_game.keepPlayer(userID, record);
        },
        [this](const RoomPlayerPtr& record, bool own) {
            if (m_game.hasTable()) {
                m_game.privateScoreShown(record, own);
            }
        });
}

int RoomSession::dismissRespond(const void* data, std::uint16_t length)
{
    // The view lives only for this call. Without a table a null pointer goes in its place, so the
    // vote is still read but there is no scene to show it.
    VoteView view{m_game};
    return table::showRoomDismissVote(m_rules.vote, data, length,
                                         [this](std::uint16_t chair) { return isChair(chair); },
                                         m_game.hasTable() ? &view : nullptr);
}

int RoomSession::newTableInfo(const void* data, std::uint16_t length)
{
    // tableRecordsExact demands the exact size of the record on top of the common check; the other
    // games accept what the common check accepts.
    if (!roomReplySizeOk(ROOM_NEW_TABLE_INFO, length) ||
        (m_rules.tableRecordsExact && length != sizeof(RoomNewTableInfoRecord))) {
        ZTErr(m_rules.tag, "%s", "handleNewTableInfo ERROR !!!");
        return 0;
    }
    const auto info = roomCopyRecord<RoomNewTableInfoRecord>(data, length);
    UserInfo* self = user();
    self->setNewTableId(info.dwTableNumber);
    self->setGameCount(info.wGameCount);
    // With tableInfoKeepsOwnRules the play type and the two settings below stay as they are in
    // UserInfo; table number and game count are taken over in either case.
    if (!m_rules.tableInfoKeepsOwnRules) {
        self->setGamePlayType(info.wPlayType);
        self->setZhuangXian(info.cbZhuangXian);
        self->setFangKaBoss(info.cbFangKaBoss != 0);
    }
    m_game.tableInfo(info);
    // Posted after UserInfo and the game have the new table, so an observer reads its number and
    // game count and not those of the table before.
    post("DELAY_CREATE_TABLE_SUCCESS");
    if (m_rules.insertSuccessWithInfo) {
        post("DELAY_INSERT_TABLE_SUCCESS");
    }
    return 1;
}

int RoomSession::newTableOff(const void* data, std::uint16_t length)
{
    if (m_rules.tableRecordsExact && length != sizeof(RoomNewTableOffRecord)) {
        ZTErr(m_rules.tag, "%s", "handleNewTableOff ERROR !!!");
        return 0;
    }
    const auto off = roomCopyRecord<RoomNewTableOffRecord>(data, length);
    // A table can turn the record down by returning 0, and finalRecordTaken is then not reached.
    // Without a table nobody is asked and the record counts as taken.
    if (m_game.hasTable() && m_game.finalRecord(off) == 0) {
        return 0;
    }
    m_game.finalRecordTaken(off);
    // By now the game has the record; this rule only chooses which of its counters are logged.
    if (m_rules.mahjongTableOff) {
        ZTInfo(m_rules.tag, "id=%d,anGang=%d,mingGang=%d,zimo=%d,jiepao=%d,dianpao=%d,score=%lld",
               static_cast<int>(off.dwUserID), static_cast<int>(off.anGang), static_cast<int>(off.mingGang),
               static_cast<int>(off.zimo), static_cast<int>(off.jiepao), static_cast<int>(off.dianpao),
               static_cast<long long>(off.lTotalScore));
        return 1;
    }
    ZTInfo(m_rules.tag, "id=%d,dwBombCount=%d,dwWinCount=%d,dwLinWinCount=%d,dwWinMax=%d,score=%lld",
           static_cast<int>(off.dwUserID), static_cast<int>(off.dwBombCount), static_cast<int>(off.dwWinCount),
           static_cast<int>(off.dwLinWinCount), static_cast<int>(off.dwWinMax), static_cast<long long>(off.lTotalScore));
    return 1;
}

// ---------------------------------------------------------------------------------------------
// table frame (main 100)

int RoomSession::frameAck(int subId, const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    switch (subId) {
    case 1:
        ZTInfo(tag, "%s", " handleMainFrameAck 游戏配置 ");
        return 1;
    case 2:
        ZTInfo(tag, "%s", " handleMainFrameAck  用户准备 ");
        return 1;
    case 3:
        ZTInfo(tag, "%s", " handleMainFrameAck  旁观配置 ");
        return 1;
    case 200:
        ZTInfo(tag, "%s", " handleMainFrameAck  系统消息 ");
        return 1;
    case 10:
        return userChat(data, length);
    case 11:
        return userExpression(data, length);
    case 12:
        return voicePiece(data, length);
    case 100:
        return gameStatus(data, length);
    case 101:
        return m_game.gameScene(data, length);
    default:
        ZTInfo(tag, "%s", " handleMainFrameAck 框架命令 异常处理 ");
        return 1;
    }
}

// Reads a chat message in one of two ways: through the shared reader when the game has talk rules,
// otherwise by itself. Both end in chatWord for typed text or chatPhrase for a numbered phrase,
// and both check the message even when there is no table to show it.
int RoomSession::userChat(const void* data, std::uint16_t length)
{
    if (m_rules.talk != nullptr) {
        table::RoomChatLine line;
        if (!table::readRoomChat(*m_rules.talk, data, length, talkSender(), line)) {
            return 0;
        }
        if (m_game.hasTable()) {
            if (line.typed) {
                m_game.chatWord(static_cast<std::uint16_t>(line.chair), line.text);
            } else {
                m_game.chatPhrase(line.voice, static_cast<std::uint16_t>(line.chair), line.index);
            }
        }
        return 1;
    }
    const char* tag = m_rules.tag;
    if (length < sizeof(RoomChatRecord)) {
        ZTErr(tag, "%s", "handleUserChat ERROR !!!");
    }
    const auto chat = roomCopyRecord<RoomChatRecord>(data, length);
    // Chair 1 and gender 1 stand in for a sender who has no record.
    std::uint16_t chair = 1;
    int gender = 1;
    if (RoomPlayerPtr sender = m_game.findPlayer(chat.dwSendUserID)) {
        // A sender known to be at another table is not shown. The result is still 1, since nothing
        // is wrong with the message itself.
        if (!seatedHere(*sender)) {
            ZTInfo(tag, "handleUserChat user=%u at table %u, not this one", static_cast<unsigned>(chat.dwSendUserID),
                   static_cast<unsigned>(sender->m_userHead.wTableID));
            return 1;
        }
        chair = sender->m_userHead.wChairID;
        // Reduced to 0 or 1, so a header value of 2 counts as 1.
        gender = sender->m_userHead.cbGender != 0 ? 1 : 0;
    }
    const std::string text = Util::getStringWithTChar(chat.szChatMessage);
    if (chat.dwKind == 1) {
        if (m_game.hasTable()) {
            m_game.chatWord(chair, text);
        }
        return 1;
    }
    // In kinds other than 1 the text holds the number of a phrase in decimal digits: "12" gives
    // 12, and text without leading digits gives 0, the first phrase. With a phraseCount of 10, 9
    // passes and 10 is refused.
    const long phrase = std::strtol(text.c_str(), nullptr, 10);
    if (phrase < 0 || phrase >= m_rules.phraseCount) {
        ZTErr(tag, "handleUserChat phrase=%ld ERROR !!!", phrase);
        return 0;
    }
    if (m_game.hasTable()) {
        m_game.chatPhrase(gender, chair, static_cast<int>(phrase));
    }
    return 1;
}

int RoomSession::userExpression(const void* data, std::uint16_t length)
{
    if (m_rules.talk != nullptr) {
        int chair = 1;
        int index = 0;
        if (!table::readRoomExpression(*m_rules.talk, data, length, talkSender(), chair, index)) {
            return 0;
        }
        if (m_game.hasTable()) {
            m_game.expression(static_cast<std::uint16_t>(chair), index);
        }
        return 1;
    }
    const char* tag = m_rules.tag;
    if (!roomReplySizeOk(ROOM_USER_EXPRESSION, length)) {
        ZTErr(tag, "%s", "handleUserExpression ERROR !!!");
        return 0;
    }
    const auto expression = roomCopyRecord<RoomExpressionRecord>(data, length);
    // The index counts from 0, so with an expressionCount of 20 the last one accepted is 19. It is
    // checked before the sender is looked up, hence a bad index gives 0 whoever sent it.
    if (expression.wIndex >= m_rules.expressionCount) {
        ZTErr(tag, "handleUserExpression index=%u ERROR !!!", static_cast<unsigned>(expression.wIndex));
        return 0;
    }
    std::uint16_t chair = 1;
    if (RoomPlayerPtr sender = m_game.findPlayer(expression.dwSendUserID)) {
        if (!seatedHere(*sender)) {
            ZTInfo(tag, "handleUserExpression user=%u at table %u, not this one",
                   static_cast<unsigned>(expression.dwSendUserID), static_cast<unsigned>(sender->m_userHead.wTableID));
            return 1;
        }
        chair = sender->m_userHead.wChairID;
    }
    if (m_game.hasTable()) {
        m_game.expression(chair, expression.wIndex);
    }
    return 1;
}

// Makes the lookup the talk readers use to find a sender's chair and gender. It captures this
// session and asks for the record at the time of the call, so it must not outlive the session. For
// a user without a record it returns a default TalkSender.
table::TalkSenderLookup RoomSession::talkSender() const
{
    return [this](std::uint32_t userID) {
        table::TalkSender who;
        if (const RoomPlayerPtr sender = m_game.findPlayer(userID)) {
            who = {true, sender->m_userHead.wChairID, sender->m_userHead.cbGender != 0 ? 1 : 0};
        }
        return who;
    };
}

int RoomSession::voicePiece(const void* data, std::uint16_t length)
{
    return table::storeRoomVoicePiece(m_rules.tag, data, length,
                                         [this](std::uint32_t userID) -> std::optional<std::uint16_t> {
                                             const RoomPlayerPtr player = m_game.findPlayer(userID);
                                             if (player) {
                                                 return player->m_userHead.wChairID;
                                             }
                                             // For a speaker without a record the rules choose
                                             // between no chair at all and chair 0. The second
                                             // value needs its full type, because a plain 0 and
                                             // nullopt have no common type.
                                             return m_rules.dropsStrangerVoice ? std::nullopt
                                                                               : std::optional<std::uint16_t>(0);
                                         });
}

int RoomSession::gameStatus(const void* data, std::uint16_t length)
{
    const char* tag = m_rules.tag;
    if (length != sizeof(RoomGameStatusRecord)) {
        ZTErr(tag, "%s", "handleMainFrameGameStatus  ERROR !!!");
    }
    const auto status = roomCopyRecord<RoomGameStatusRecord>(data, length);
    m_game.setGameStatus(status.cbGameStatus);
    ZTInfo(tag, "游戏状态 ＝ %d 旁观标志 = %d", static_cast<int>(status.cbGameStatus),
           static_cast<int>(status.cbAllowLookon));
    return 1;
}

// ---------------------------------------------------------------------------------------------
// leaving

void RoomSession::quitGame(bool keepLink)
{
    const char* tag = m_rules.tag;
    ZTInfo(tag, "%s::onQuitGame-begin", m_rules.className);
    // closeTable stands first so that it runs in either case; with the operands swapped, a kept
    // link would leave the table open. The scene is popped only if a table was closed and the link
    // goes too, and that waits until the records are dropped.
    const bool popTable = m_game.closeTable() && !keepLink;
    m_game.setOwnStatus(USER_STATUS_NONE);
    m_game.setGameEnd(false);
    UserInfo* self = user();
    // A user who leaves in the middle of a game keeps his table and chair in UserInfo, only his
    // status goes to idle. In the other cases he gives up the seat through leaveOwnSeat.
    if (self->m_cbUserStatus == USER_STATUS_PLAYING) {
        self->m_cbUserStatus = USER_STATUS_IDLE;
        self->setCurrentServerID(0);
        // This pop is separate from the one for the table further down, so a quit can take two
        // scenes off the stack.
        if (m_game.dropTableList()) {
            engine::Director::getInstance()->popScene();
        }
    } else {
        leaveOwnSeat(self);
        self->setCurrentServerID(0);
        if (!m_game.isReplaying() && m_game.hasTableList()) {
            m_game.standUpOnList();
        }
    }
    // Waits until the table and list calls above are done, as they may still look up players. The
    // link is closed after that as well.
    m_game.dropAllPlayers();
    if (!keepLink) {
        NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    }
    m_game.hallLayout();
    if (popTable) {
        engine::Director::getInstance()->popScene();
    }
    m_game.stopMusic();
    if (!keepLink) {
        SendMsg::refreshUserScore();
    }
    ZTInfo(tag, "%s::onQuitGame-end", m_rules.className);
    storeSetting("GAME_IS_PLAYING", 0);
    // Comes last because the steps above still ask the game whether it is replaying or has a list.
    m_game.resetState();
}

// Gives up the table but stays in the room: unlike quitGame it does not close the link, drop the
// player records or pop a scene itself. The own seat is emptied before the game resets its state
// and drops the table.
void RoomSession::quitToTableList()
{
    ZTInfo(m_rules.tag, "%s::onQuitGameToSelectTable", m_rules.className);
    m_game.hideLoading();
    leaveOwnSeat(user());
    m_game.resetState();
    m_game.dropTable();
}

void RoomSession::tableListClosed()
{
    // The records go before the list that was showing their users.
    m_game.dropAllPlayers();
    m_game.dropTableList();
}

// Leaves the room altogether. leavingRoom is called ahead of quitGame, while the table, the list
// and the player records are still there for the game to use. keepLink is passed on and decides
// whether quitGame closes the connection.
void RoomSession::clearRoom(bool keepLink)
{
    user()->setCurrentServerID(0);
    m_game.leavingRoom();
    MainController::getInstance()->m_bEnteringRoom = false;
    quitGame(keepLink);
}

} // namespace table
