// The room half of the Zha Jin Hua controller: what the kit's room session asks of the game (its
// player records, its state, its table and table list), the room handlers whose rules are the
// game's own, the game scenes of 100/101 and leaving. The hand itself (main 200) is in
// GameMessages.cpp.
#include "wrzjh/GameMessageController.h"

#include "core/MainController.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/SoundManager.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"
#include "table/RoomSession.h"
#include "table/RoomStateSide.h"
#include "table/RoomTables.h"
#include "table/RoomTalk.h"
#include "wrzjh/Amount.h"
#include "wrzjh/GameRecords.h"
#include "wrzjh/SoundManager.h"
#include "wrzjh/ui/GameScene.h"
#include "wrzjh/ui/TableScene.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <algorithm>
#include <memory>
#include <string>

namespace wrzjh {

namespace {

using Controller = GameMessageController;

constexpr const char* kTag = Controller::kTag;
// Stored as 1 once the table info has arrived and as 0 after the final record or on quitting.
constexpr const char* kPlayingKey = "GAME_IS_PLAYING";
constexpr std::uint32_t kAnyRule = 0xFFFFFFFF;

// Designated initialisers have to follow the order in which the struct declares its fields. The
// tables part is used a second time by handleInsertTableFailure, so a change there reaches both
// the session and that handler.
constexpr table::RoomSessionRules kRoom{
    .tag = kTag,
    .className = "GameMessageController",
    .chairCount = kGameChairs,
    .phraseCount = Controller::kQuickPhraseCount,
    .expressionCount = Controller::kExpressionCount,
    .promptLoginFailure = true,
    .cellConfig = false,
    .tables = {kTag, true, table::RoomNotice::Prompt},
    .scores = {kTag, true},
    .vote = {kTag, "handleDismissAskRespond", false, false},
    .postsRawRecords = true,
    .autoSeatAnywhere = true,
    .keepsEveryUser = true,
    .tableInfoKeepsOwnRules = true,
    .dropsStrangerVoice = true,
};

// The quick phrases are read as plain digits and spoken in the voice the face picks.
constexpr table::RoomTalkRules kTalk{kTag, "chair", Controller::kQuickPhraseCount, Controller::kExpressionCount,
                                        true, table::phraseDigits, GameData::validChair};

void post(const char* name, const void* object = nullptr)
{
    // Observers read the raw record during the post only and never write it.
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}

void sendGameRule()
{
    SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, kAnyRule, kAnyRule);
}

UserInfo* user()
{
    return UserInfo::instance();
}

// The cast is not checked at run time. It holds because this game's records are made as
// GamePlayerInfo, the type RoomSide also names to its base; a record of another type in the store
// would be undefined behaviour here.
GamePlayerInfoPtr zjh(const table::RoomPlayerPtr& player)
{
    return std::static_pointer_cast<GamePlayerInfo>(player);
}

} // namespace

// What the room session reads and shows through the Zha Jin Hua state, table and table list.
class GameMessageController::RoomSide final : public table::RoomStateSide<GameData, GamePlayerInfo> {
public:
    // Runs while the controller is still being constructed, so it may read m_pGameData, which is
    // set by then, but not m_room, which does not exist yet.
    explicit RoomSide(GameMessageController& controller) : RoomStateSide(controller.m_pGameData), c(controller) {}

    void setRoomConfig(std::uint32_t serverRule, std::uint16_t tableCount) override
    {
        // Cuts the announced count down to kRoomMaxTableCount; a smaller count is kept as it is.
        data->m_dwServerRule = serverRule;
        // The table list needs the room's size and entry score.
        data->m_wTableCount = std::min<std::uint16_t>(tableCount, kRoomMaxTableCount);
    }

    // The handlers whose rules are the game's own rather than the room's: the score of players
    // only at the own table, the status that seats watchers and keeps strangers of the own table,
    // the table-number refusals in the game's words, chat spoken in the voice the face picks, and
    // no mobile status at all.
    bool takesItself(int mainId, int subId, const void* bytes, std::uint16_t length, int& result) override
    {
        // The return value says whether the message was taken here, and result is written only in
        // that case. On false it stays untouched, so a new case has to set result before it
        // returns true.
        if (mainId == ROOM_MAIN_USER) {
            switch (subId) {
            case ROOM_USER_SCORE.subId:
                result = c.handleUserScore(bytes, length);
                return true;
            case ROOM_USER_STATUS.subId:
                result = c.handleUserStatus(bytes, length);
                return true;
            case ROOM_MOBILE_USER_STATUS.subId:
                ZTInfo(kTag, "%s", "handle User Message Index ERROR!!! ");
                // Answers 1, the value the other handlers give for a message dealt with, so the
                // ignored status does not look like a malformed one.
                result = 1;
                return true;
            case ROOM_INSERT_TABLE_FAILURE.subId:
                result = c.handleInsertTableFailure(bytes, length);
                return true;
            default:
                return false;
            }
        }
        if (mainId == ROOM_MAIN_FRAME && subId == ROOM_USER_CHAT.subId) {
            result = c.handleUserChat(bytes, length);
            return true;
        }
        if (mainId == ROOM_MAIN_FRAME && subId == ROOM_USER_EXPRESSION.subId) {
            result = c.handleUserExpression(bytes, length);
            return true;
        }
        return false;
    }


    void roomConfigured(const RoomConfigRecord& config) override { data->m_llMinTableScore = config.lMinTableScore; }
    std::uint8_t ownStatus() const override { return data->m_cbSelfStatus; }
    void setOwnStatus(std::uint8_t status) override { data->m_cbSelfStatus = status; }

    // The scene pointers double as the state: non-null means that the table or the list is open.
    // They therefore have to be cleared whenever a scene goes away.
    bool hasTable() const override { return c.m_Scene != nullptr; }
    bool hasTableList() const override { return c.m_pTableScene != nullptr; }
    // Only the login of an auto-seat room asks for the rule with the table: it also asks for the
    // seated players, and the hall's music stops.
    void reenterTable(bool autoSeat) override
    {
        // Set before the test for an open table, so a reconnect is noted even when the scene
        // survived it and nothing has to be rebuilt.
        if (!autoSeat) {
            user()->m_cbReconnect = 1;
        }
        if (c.m_Scene != nullptr) {
            return;
        }
        data->setReplaying(false);
        c.createPlayScene(autoSeat);
        if (autoSeat) {
            // Asks with the table and chair held in UserInfo, so both must be set before an
            // auto-seat room gets here. The requests go out even if the scene could not be
            // created.
            SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user()->m_wTableID, user()->m_wChairID);
            wrzjh::sendGameRule();
        }
    }
    void openTableList() override
    {
        if (TableScene* list = pushTableList<TableScene>()) {
            // Takes a reference of the controller's own, which onQuitGame or onTableSceneQuit
            // gives back. Whoever clears m_pTableScene has to release it first, or the list leaks.
            list->retain();
            c.m_pTableScene = list;
        }
    }
    // The namespace has to be spelled out: a plain sendGameRule() would find this member first and
    // call itself without end.
    void sendGameRule() override { wrzjh::sendGameRule(); }
    int gameScene(const void* bytes, std::uint16_t length) override { return c.handleMainFrameGameScene(bytes, length); }
    int gameMessage(int subId, const void* bytes, std::uint16_t length) override
    {
        return c.handleGameAck(subId, bytes, length);
    }

    bool acceptsUser(const RoomUserHeadRecord& head) const override { return saneAmount(head.lScore); }
    void listUserEntered(const RoomUserHeadRecord& head, const std::string& /*nickName*/) override
    {
        // Needs an open table list, as the pointer is used without a test; hasTableList tells
        // whether there is one.
        c.m_pTableScene->onMoblieUserStatusChange({head.dwUserID, head.wTableID, head.wChairID, head.cbUserStatus});
    }
    void seatEntered(const table::RoomPlayerPtr& player) override
    {
        const RoomUserHeadRecord& head = player->m_userHead;
        // Users who are in the room but at no table are not drawn. The chair is checked too,
        // because it goes straight to the scene as a seat index.
        if (head.wTableID == INVALID_TABLE || !c.m_room->isChair(head.wChairID)) {
            return;
        }
        const GamePlayerInfoPtr record = zjh(player);
        c.m_Scene->showPlayer(record);
        c.m_Scene->updatePlayerChip(head.wChairID, record->m_llChip);
    }
    // Two statuses live side by side: this one in UserInfo, which onQuitGame tests, and
    // m_cbSelfStatus in the game data, which tableInfo tests. Setting one leaves the other as it
    // was.
    void ownEntered(const RoomUserHeadRecord& head) override { user()->m_cbUserStatus = head.cbUserStatus; }
    // The list shows which tables are locked, so that entering one asks for its password.
    void tableStatus(std::uint16_t table, bool playing, bool locked) override
    {
        c.m_pTableScene->setTableStatus(table, playing, locked);
    }

    bool acceptsNewScore(std::int64_t score) const override { return saneAmount(score); }
    void privateScoreShown(const table::RoomPlayerPtr& player, bool own) override
    {
        // The player's own private score also changes the table's info display, so that is
        // refreshed as well as the seat.
        if (own) {
            c.m_Scene->updateTableInfo();
        }
        c.m_Scene->showPlayer(zjh(player));
    }
    void dismissAsked(std::uint32_t applicant) override
    {
        // The applicant is stored before the scene is looked at, so the request is on record even
        // while no table is shown.
        data->setDismissUser(applicant);
        if (c.m_Scene != nullptr) {
            c.m_Scene->showDismiss(true);
        }
    }
    void dismissAgreed(std::uint16_t chair) override { c.m_Scene->updateUserDismissInfo(chair, 1); }
    void dismissRefused(std::uint16_t chair) override { c.m_Scene->showNoDismissInfo(chair); }
    void tableInfo(const RoomNewTableInfoRecord& info) override
    {
        data->m_dwOpenerUserID = info.dwOpenerUserID;
        data->setCurrentGameCount(info.wCurrentGame);
        // Empties the settlement of every chair before the new table fills it. Otherwise a chair
        // with no final record of its own would show the previous table's totals.
        data->m_bigSettlement.fill(RoomNewTableOffRecord{});
        data->setIsSameGame(0);
        ZTInfo(kTag, "LordMessageController::handleNewTableInfo-begin-CurrentGameCount=%d",
               static_cast<int>(data->getCurrentGameCount()));
        // With wCurrentGame at 3 the client keeps 4 while its own status is playing and 3
        // otherwise.
        if (data->m_cbSelfStatus == USER_STATUS_PLAYING) {
            // A hand under way is counted already by the server; the client's count is of the next.
            data->setCurrentGameCount(static_cast<std::uint32_t>(info.wCurrentGame) + 1);
        }
        ZTInfo(kTag, "LordMessageController::handleNewTableInfo-end-CurrentGameCount=%d",
               static_cast<int>(data->getCurrentGameCount()));
        if (c.m_Scene != nullptr) {
            c.m_Scene->updateTableInfo();
            c.m_Scene->showInvite(true);
            c.m_Scene->updateGameCount();
        }
        post("DELAY_INSERT_TABLE_SUCCESS");
        storePlaying(1);
        // Comes last because it reads the count set above: with a count of 0 it does nothing, with
        // a higher one it may ready the player automatically.
        c.reConnectedFinish();
    }
    int finalRecord(const RoomNewTableOffRecord& off) override
    {
        // The chair comes from the stored player, not from the record, so the settlement is filed
        // under the seat known here. A user who is no longer stored is passed over with 1, while a
        // stored user without a valid chair is refused with 0.
        const GamePlayerInfoPtr record = data->getPlayerInfo(off.dwUserID);
        if (!record) {
            return 1;
        }
        const std::uint16_t chair = record->m_userHead.wChairID;
        if (!c.m_room->isChair(chair)) {
            ZTErr(kTag, "handleNewTableOff chair=%d ERROR !!!", static_cast<int>(chair));
            return 0;
        }
        // Only the counters of this game: the rest of the record stays zero.
        RoomNewTableOffRecord& kept = data->m_bigSettlement[chair];
        kept = RoomNewTableOffRecord{};
        kept.dwUserID = off.dwUserID;
        kept.dwBombCount = off.dwBombCount;
        kept.dwWinCount = off.dwWinCount;
        kept.dwLinWinCount = off.dwLinWinCount;
        kept.dwWinMax = off.dwWinMax;
        kept.lTotalScore = off.lTotalScore;
        // Only the player's own record ends the game. From then on handleUserStatus keeps players
        // who leave the table without leaving the room, so that the settlement can still show
        // them.
        if (off.dwUserID == user()->m_dwUserID) {
            data->setIsGameEnd(true);
            GameScene* scene = c.m_Scene;
            // The delayed call runs as an action of the scene it captures, so stopping that
            // scene's actions, as onQuitGame does, also cancels it. Scheduling it on another
            // object could leave it with a dead pointer.
            scene->runAction(engine::Sequence::create(engine::DelayTime::create(Controller::kGameEndInfoDelay),
                                                      engine::CallFunc::create([scene] { scene->showGameEndInfo(); })));
            scene->showDismiss(false);
        }
        return 1;
    }
    void finalRecordTaken(const RoomNewTableOffRecord& /*record*/) override { storePlaying(0); }

private:
    GameMessageController& c;
};

GameMessageController* GameMessageController::instance()
{
    // Created on the first call and not deleted, so lambdas that capture the controller stay valid
    // until the process ends.
    static GameMessageController* s_instance = new GameMessageController();
    return s_instance;
}

// Members are initialised in the order of their declaration, whatever this list says. m_pGameData
// must come before m_roomSide, whose constructor reads it, and m_roomSide before m_room, which is
// handed a reference to it.
GameMessageController::GameMessageController()
    : m_pGameData(GameData::instance()), m_roomSide(std::make_unique<RoomSide>(*this)),
      m_room(std::make_unique<table::RoomSession>(kRoom, *m_roomSide))
{
    ZTInfo(kTag, " GameMessageController() ");
}

// Defaulted here rather than in the header because destroying the unique_ptr to RoomSide needs the
// complete class, which is defined in this file.
GameMessageController::~GameMessageController() = default;

void GameMessageController::storePlaying(int playing)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kPlayingKey, playing);
    // Flushed on every change, so the stored flag does not wait for some later save.
    store->flush();
}

bool GameMessageController::isInRoomPlaying() const
{
    return m_Scene != nullptr || m_pTableScene != nullptr;
}

void GameMessageController::forgetScene(const GameScene* scene)
{
    // Clears the pointer only for the scene it still names. An old scene that reports its end
    // after a new one was created must not wipe out the new one.
    if (scene != nullptr && m_Scene == scene) {
        m_Scene = nullptr;
    }
}

int GameMessageController::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    // Everything goes through the session first; messages with rules of the game's own come back
    // through RoomSide::takesItself or its gameScene and gameMessage calls.
    return m_room->handleMessage(mainId, subId, data, length);
}

void GameMessageController::createPlayScene(bool stopHallMusic)
{
    GameScene* scene = GameScene::create();
    // On failure m_Scene keeps its old value, which is why callers test it again after this call
    // instead of relying on a table being there.
    if (scene == nullptr) {
        return;
    }
    // Stored without a retain, unlike the table list: the pointer is only borrowed, and
    // forgetScene or onQuitGame has to clear it. It is set before the push, so code reached from
    // the push already finds the table.
    m_Scene = scene;
    scene->bindData(m_pGameData);
    // The leading :: picks the global SoundManager, which plays the hall's music. Inside this
    // namespace the bare name means the game's own class, the one playUserSound uses.
    if (stopHallMusic) {
        ::SoundManager::instance()->stopBgMusic();
        ZTInfo(kTag, "----------------------stophallBgMusic-------------");
    }
    MainController::getInstance()->closeNetConnectLayout(0);
    engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
}

// ---- main 3: the handlers the game keeps ----

int GameMessageController::handleUserScore(const void* data, std::uint16_t length)
{
    const auto record = roomCopyRecord<RoomUserScoreRecord>(data, length);
    // The copy above is used only once the length and the amount have passed; a refused message
    // changes nothing.
    if (!roomReplySizeOk(ROOM_USER_SCORE, length) || !saneAmount(record.UserScore.lScore)) {
        ZTErr(kTag, "ERROR !!! handleUserScore ");
        return 0;
    }
    UserInfo* user = UserInfo::instance();
    const GamePlayerInfoPtr player = m_pGameData->getPlayerInfo(record.dwUserID);
    // A score for a player at another table is dropped without an error. The amount becomes the
    // previous score too, so both start the next hand from the same figure.
    if (player && player->m_userHead.wTableID == user->m_wTableID) {
        player->setUserScoreInfo(record.UserScore);
        player->m_lPreviousScore = record.UserScore.lScore;
        if (m_Scene != nullptr) {
            m_Scene->showPlayer(player);
        }
    }
    // Independent of the table test above: the user's own total is kept up to date even when no
    // player record is stored.
    if (record.dwUserID == user->m_dwUserID) {
        user->m_lScore = record.UserScore.lScore;
    }
    return 1;
}

int GameMessageController::handleUserStatus(const void* data, std::uint16_t length)
{
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    // The chair rule depends on the table: with a table it must be a real chair, without one it
    // may also be the no-chair value. A status that names a table but no chair is refused, so the
    // code below can use the chair as a seat index.
    if (!roomReplySizeOk(ROOM_USER_STATUS, length) ||
        (status.wTableID != INVALID_TABLE && !m_room->isChair(status.wChairID)) || !m_room->isChairOrNone(status.wChairID)) {
        ZTErr(kTag, "ERROR !!! handleUserStatus ");
        return 0;
    }
    // The list follows players who sit down, stand up or leave, so that a freed chair is free.
    if (m_pTableScene != nullptr) {
        m_pTableScene->onMoblieUserStatusChange(status);
    }
    UserInfo* user = UserInfo::instance();
    GamePlayerInfoPtr record = m_pGameData->getPlayerInfo(status.dwUserID);
    if (!record) {
        ZTInfo(kTag, "playerInfo is nil");
        // The first test keeps two INVALID_TABLE values from passing as the same table. A stranger
        // elsewhere is of no interest beyond the table list, which has been updated already.
        if (user->m_wTableID == INVALID_TABLE || user->m_wTableID != status.wTableID) {
            return 1;
        }
        // Asks for the full details and meanwhile stores a record holding just the IDs and the
        // status, so that the seat is occupied at once and later messages find the player.
        SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, status.dwUserID, user->m_wTableID);
        record = std::make_shared<GamePlayerInfo>();
        record->m_userHead.dwUserID = status.dwUserID;
        record->m_userHead.wTableID = status.wTableID;
        record->m_userHead.wChairID = status.wChairID;
        record->m_userHead.cbUserStatus = status.cbUserStatus;
        m_pGameData->setPlayerInfo(status.dwUserID, record);
        if (m_Scene != nullptr) {
            m_Scene->showPlayer(record);
        }
    }
    const bool self = status.dwUserID == user->m_dwUserID;

    if (status.wTableID == INVALID_TABLE) {
        // Hides the player before removing the record. The lambda captures by reference and must
        // not outlive this call.
        const auto leave = [&] {
            if (m_Scene != nullptr) {
                m_Scene->hidePlayer(record);
            }
            m_pGameData->removePlayerInfo(status.dwUserID);
        };
        // Without a table there are three outcomes: a user with no status left is removed, the
        // player's own record is moved off the table, and others are removed only while the game
        // has not ended.
        if (status.cbUserStatus == USER_STATUS_NONE) {
            leave();
        } else if (self) {
            for (int chair = 0; chair < GameData::kChairCount; ++chair) {
                const GamePlayerInfoPtr seated = m_pGameData->getPlayerInfoBySeatId(chair);
                // Once the game has ended, the own seat stays and no return to the hall is
                // scheduled, which leaves the final settlement on screen.
                if (seated && seated->m_userHead.dwUserID == user->m_dwUserID && !m_pGameData->getIsGameEnd()) {
                    if (m_Scene != nullptr) {
                        m_Scene->hidePlayer(seated);
                    }
                    m_pGameData->removePlayerInfo(user->m_dwUserID);
                    if (m_Scene != nullptr) {
                        m_Scene->scheduleBackHall(0);
                    }
                }
            }
            // Leaving the table scene has remembered the seat already and cleared it.
            if (user->m_wTableID != INVALID_TABLE) {
                user->m_wLastTableID = user->m_wTableID;
                user->m_wLastChairID = user->m_wChairID;
            }
            // The record may just have been taken out of the store, but the shared pointer held
            // here keeps it alive, so writing to it is still valid.
            record->m_userHead.wTableID = INVALID_TABLE;
            record->m_userHead.cbUserStatus = status.cbUserStatus;
            record->m_userHead.wChairID = status.wChairID;
            user->m_wTableID = INVALID_TABLE;
            user->setSeatId(status.wChairID);
            user->m_cbUserStatus = status.cbUserStatus;
        } else if (!m_pGameData->getIsGameEnd()) {
            // A table that is over keeps its players on screen for the final settlement.
            leave();
        }
        return 1;
    }

    // Read before the next line overwrites it; the test further down needs the old table to notice
    // a move to another one.
    const std::uint16_t previousTable = record->m_userHead.wTableID;
    record->m_userHead.wTableID = status.wTableID;
    record->m_userHead.cbUserStatus = status.cbUserStatus;
    record->m_userHead.wChairID = status.wChairID;
    if (self) {
        ZTInfo(kTag, " user is self");
        user->m_wTableID = status.wTableID;
        user->setSeatId(status.wChairID);
        user->m_cbUserStatus = status.cbUserStatus;
        // Kept in step with UserInfo, because tableInfo decides from this copy whether a hand is
        // under way.
        m_pGameData->m_cbSelfStatus = status.cbUserStatus;
        if (status.cbUserStatus == USER_STATUS_NONE || status.cbUserStatus == USER_STATUS_OFFLINE) {
            ZTInfo(kTag, "离开游戏");
        }
        if (status.cbUserStatus == USER_STATUS_SEATED || status.cbUserStatus == USER_STATUS_READY) {
            if (m_Scene == nullptr) {
                // Cleared before the scene is created, so that the new table does not start out as
                // a replay.
                m_pGameData->setReplaying(false);
                createPlayScene(true);
                if (m_Scene != nullptr) {
                    m_Scene->showPlayer(record);
                    m_Scene->setOperateState(0);
                }
                // Sent whenever a table is opened or changed. A repeated seated or ready status
                // for the same table skips it and only refreshes the ready tag below.
                sendGameRule();
            } else if (status.wTableID != previousTable) {
                m_Scene->showPlayer(record);
                sendGameRule();
            }
        } else if (status.cbUserStatus == USER_STATUS_WATCHING && m_Scene == nullptr) {
            // A watcher with no table open gets one and then asks to sit on the very chair the
            // status named. With the scene already there, the request is not repeated.
            createPlayScene(true);
            if (m_Scene != nullptr) {
                m_Scene->setOperateState(0);
            }
            sendGameRule();
            SendMsg::sendSitDownReq(SendMsg::kGameSlot, status.wTableID, status.wChairID);
        }
    } else if (m_Scene != nullptr && status.cbUserStatus != USER_STATUS_NONE) {
        m_Scene->showPlayerState(status.wChairID, status.cbUserStatus);
    }
    if (m_Scene != nullptr) {
        // Runs for the player's own seat as well as for others, and any status other than ready
        // takes the tag away.
        m_Scene->updateReadyTag(status.wChairID, status.cbUserStatus == USER_STATUS_READY ? 1 : 0);
    }
    return 1;
}

int GameMessageController::handleInsertTableFailure(const void* data, std::uint16_t length)
{
    // Works with the same table rules as the session, so only the wording differs. The texts go by
    // position, and the empty third place has to stay for the later two to keep theirs.
    return table::roomInsertTableFailure(kRoom.tables, data, length,
                                            {"该房间人数已满，请重新输入桌子号", "该房间不存在，请重新输入桌子号", nullptr,
                                              "该房间开启了IP限制,您的IP和房间内玩家相同不能进入",
                                              "该房间开启了地理限制,您的位置和房间内玩家接近不能进入"}, "加入房间失败");
}

// ---- main 100: chat and expressions ----

int GameMessageController::handleUserChat(const void* data, std::uint16_t length)
{
    // The scene is passed as it is, null when no table is open.
    return table::showRoomChat(kTalk, data, length, talkSender(), m_Scene);
}

int GameMessageController::handleUserExpression(const void* data, std::uint16_t length)
{
    return table::showRoomExpression(kTalk, data, length, talkSender(), m_Scene);
}

table::TalkSenderLookup GameMessageController::talkSender() const
{
    return [this](std::uint32_t userID) {
        table::TalkSender who;
        if (const GamePlayerInfoPtr sender = m_pGameData->getPlayerInfo(userID)) {
            // Face 49 gives 1 and face 50 gives 0. playUserSound splits at the same number, so
            // both have to change together or a player would chat in one voice and act in another.
            who = {true, sender->m_userHead.wChairID, sender->m_wFaceID < 50 ? 1 : 0};
        }
        return who;
    };
}

// ---- main 100/101: the game scenes ----

int GameMessageController::handleMainFrameGameScene(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleMainFrameGameScene 游戏场景 gameStatus = %d", static_cast<int>(m_pGameData->m_cbGameStatus));
    // The stored status alone picks the struct the bytes are read as, so it has to be updated
    // before the scene message is handled. Waiting and unknown statuses answer 1 and leave the
    // bytes unread.
    switch (m_pGameData->m_cbGameStatus) {
    case GameData::kStatusFree:
        ZTInfo(kTag, "空闲等待开始 ");
        return handleGameSceneFree(data, length);
    case GameData::kStatusPlaying:
        ZTInfo(kTag, "游戏进行中");
        return handleGameScenePlay(data, length);
    case GameData::kStatusWaiting:
        ZTInfo(kTag, "等待状态");
        return 1;
    default:
        return 1;
    }
}

int GameMessageController::handleGameSceneFree(const void* data, std::uint16_t length)
{
    if (length != sizeof(MSG_S_StatusFree)) {
        ZTErr(kTag, "handleGameSceneFree ERROR !!!");
        return 0;
    }
    const auto record = roomCopyRecord<MSG_S_StatusFree>(data, length);
    ZTInfo(kTag, "房间名称 = %s", Util::getStringWithTChar(record.szRoomName).c_str());
    m_pGameData->m_cbSelfStatus = USER_STATUS_SEATED;
    if (m_Scene != nullptr) {
        // The reset comes first, so that it cannot undo the score and the button set after it.
        m_Scene->reset();
        m_Scene->updateTotalScore();
        m_Scene->showLoadingLayer(false);
        // A player who is already ready is not offered the button again.
        if (UserInfo::instance()->m_cbUserStatus != USER_STATUS_READY) {
            m_Scene->showReadyButton(true);
        }
    }
    ZTInfo(kTag, "游戏空闲处理 结束");
    return 1;
}

int GameMessageController::handleGameScenePlay(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "游戏进行中处理");
    const auto record = roomCopyRecord<MSG_S_StatusPlay>(data, length);
    // Everything is checked before any state changes, so a bad record leaves the running table as
    // it was. The current player and the banker may be absent; the table scores are checked as a
    // row of kGameChairs amounts.
    if (length != sizeof(MSG_S_StatusPlay) || !m_room->isChairOrNone(record.wCurrentUser) || !m_room->isChairOrNone(record.wBankerUser) ||
        !saneAmounts({record.lMaxScore, record.lCellScore, record.lBlindAllIn, record.lLookedAllIn}) || !saneAmountsIn(record, offsetof(MSG_S_StatusPlay, lTableScore), kGameChairs)) {
        ZTErr(kTag, "handleGameScenePlay ERROR !!!,bufLen=%d,sizeof=%d", static_cast<int>(length),
              static_cast<int>(sizeof(MSG_S_StatusPlay)));
        return 0;
    }
    GameData* game = m_pGameData;
    UserInfo* user = UserInfo::instance();
    const std::uint16_t own = user->m_wChairID;

    takeStakes(record);
    game->m_wSelfChair = own;
    game->m_bFollowToEnd = false;

    // Brings the local seats into line with the record, chair by chair, and rebuilds the money and
    // cards of each player who stays. This pass also runs without a scene, so a table opened later
    // finds the data in place.
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        const std::uint32_t id = record.dwUserID[c];
        GamePlayerInfoPtr player = game->getPlayerInfoBySeatId(chair);
        if (player) {
            if (id == 0 || id != player->m_userHead.dwUserID) {
                if (m_Scene != nullptr) {
                    m_Scene->hidePlayer(chair);
                }
                game->removePlayerInfo(player->m_userHead.dwUserID);
                continue;
            }
        } else {
            if (id == 0) {
                continue;
            }
            // The record gives only an ID for the seat, so the rest is requested and a fresh,
            // initialised player stands in until the answer arrives.
            SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, id, record.wTableID);
            player = std::make_shared<GamePlayerInfo>();
            player->init();
            player->m_userHead.dwUserID = id;
            player->m_userHead.wTableID = record.wTableID;
            player->m_userHead.wChairID = static_cast<std::uint16_t>(chair);
            game->setPlayerInfo(id, player);
        }
        // A player still in the hand has the bet taken off the score: 1000 with a bet of 200 shows
        // 800 chips. With cbOut set the score is used unchanged, so 1000 stays 1000.
        const std::int64_t bet = record.lTableScore[c];
        const std::int64_t chips =
            record.cbOut[c] != 0 ? player->getUserNewScore() : subAmount(player->getUserNewScore(), bet);
        player->m_llChip = chips;
        player->m_lPreviousScore = chips;
        player->m_llBetSum = bet;
        player->m_llTotalBet = bet;
        player->m_cbPlaying = record.cbPlayStatus[c];
        player->m_cbLooked = record.cbLooked[c];
        player->m_cbOut = record.cbOut[c];
        // Adds to whatever m_llPot holds when the loop starts, so the starting value counts as
        // much as the bets.
        game->m_llPot = addAmount(game->m_llPot, bet);
        // The record has no last bet for each chair, so every seat starts again from the cell
        // score.
        player->m_llLastBet = record.lCellScore;
        // Cleared before the cards are added below; a second scene message after a reconnect would
        // otherwise leave six cards in a hand.
        player->m_handCards.clear();
        if (m_Scene != nullptr) {
            m_Scene->showPlayer(player);
            m_Scene->updatePlayerChip(chair, chips);
        }
        // A bet marks the seat as dealt in. The record carries a single hand, the player's own, so
        // faces are filled in only for the own chair after looking; all other cards get 0, which
        // is face down.
        if (bet != 0) {
            const bool ownLooked = chair == own && record.cbLooked[c] != 0;
            for (int i = 0; i < kCardsPerHand; ++i) {
                player->m_handCards.push_back(ownLooked ? record.cbHandCardData[i] : 0);
            }
            if (m_Scene != nullptr) {
                m_Scene->setHandCards(chair, player->m_handCards, false);
            }
        }
    }

    game->m_wSelfChair = own;
    // The data is complete at this point and the rest only draws, so a missing scene is no
    // failure.
    if (m_Scene == nullptr) {
        return 1;
    }
    // A second pass, after every player has been drawn, restores the table look of those in the
    // hand. Seats whose play status is not 1 keep what the first pass gave them.
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        const GamePlayerInfoPtr player = game->getPlayerInfoBySeatId(chair);
        if (!player || record.cbPlayStatus[c] != 1) {
            continue;
        }
        // State 6 needs both a bet and a look at the cards; every other seat in the hand gets 0.
        const int state = record.lTableScore[c] > 0 && record.cbLooked[c] != 0 ? 6 : 0;
        m_Scene->setPlayerState(chair, state);
        m_Scene->hideHandCards(chair);
        m_Scene->setHandCards(chair, player->m_handCards, true);
        m_Scene->setPlayerInitState(chair);
        m_Scene->updatePlayerChip(chair, player->m_llChip);
        m_Scene->showBetAnim2(chair, record.lTableScore[c], false);
    }
    // The stake shown is the cell score times the multiplier: a cell score of 10 at 4 times gives
    // 40.
    m_Scene->updateScore(mulAmount(game->m_llCellScore, game->m_wTimes), game->m_llMaxBet);
    m_Scene->updateTotalScore();
    m_Scene->updateButtonScores();
    m_Scene->showLoadingLayer(false);
    m_Scene->showReadyButton(false);
    // The order of the tests matters: own may be no valid chair, and isChair has to rule that out
    // before it is used as an index. Someone who is not in the hand gets neither the countdown nor
    // the buttons.
    if (record.wCurrentUser != INVALID_CHAIR && m_room->isChair(own) && record.cbPlayStatus[own] == 1) {
        m_Scene->startCountdown(record.wCurrentUser, kTurnSeconds);
        // State 2 is the player's own turn, state 3 someone else's.
        m_Scene->setOperateState(record.wCurrentUser == own ? 2 : 3);
    }
    return 1;
}

// ---- leaving ----

void GameMessageController::onQuitGame()
{
    ZTInfo(kTag, "LordMessageController::onQuitGame");
    m_pGameData->m_cbSelfStatus = 0;
    UserInfo* user = UserInfo::instance();
    // Stops timers and actions before dropping the pointer, so that no delayed call fires on a
    // table the controller has let go of. It neither pops nor releases the scene.
    const auto dropScene = [this] {
        if (m_Scene != nullptr) {
            m_Scene->unscheduleAllCallbacks();
            m_Scene->stopAllActions();
            m_Scene = nullptr;
        }
    };
    // Quitting in the middle of a hand leaves the table and chair in UserInfo as they are and
    // closes the table list too. The other branch gives up the seat and leaves the list open.
    if (user->m_cbUserStatus == USER_STATUS_PLAYING) {
        m_pGameData->resetPlayerInfo();
        dropScene();
        user->m_cbUserStatus = USER_STATUS_IDLE;
        user->setCurrentServerID(0);
        if (m_pTableScene != nullptr) {
            m_pTableScene->release();
            // Cleared before the pop: if popping leads to onTableSceneQuit, that finds null and
            // does not release the list a second time.
            m_pTableScene = nullptr;
            engine::Director::getInstance()->popScene();
        }
    } else {
        dropScene();
        // The seat is remembered first, because the lines after it overwrite both values.
        user->m_wLastChairID = user->m_wChairID;
        user->m_wLastTableID = user->m_wTableID;
        user->setSeatId(INVALID_CHAIR);
        user->m_wTableID = INVALID_TABLE;
        user->m_cbUserStatus = USER_STATUS_IDLE;
        user->setCurrentServerID(0);
    }
    m_pGameData->resetPlayerInfo();
    storePlaying(0);
}

void GameMessageController::onTableSceneQuit()
{
    // Gives back the reference openTableList took; the null test makes a repeated call harmless.
    if (m_pTableScene != nullptr) {
        m_pTableScene->release();
        m_pTableScene = nullptr;
    }
}

void GameMessageController::clearMainScene(bool flag)
{
    UserInfo* user = UserInfo::instance();
    user->setCurrentServerID(0);
    m_pGameData->setIsSameGame(0);
    MainController::getInstance()->m_bEnteringRoom = false;
    m_pGameData->resetPlayerInfo();
    // Copies the seat without clearing it, and m_Scene is kept as well, since exitGame still has
    // to run on it.
    user->m_wLastTableID = user->m_wTableID;
    user->m_wLastChairID = user->m_wChairID;
    if (m_Scene != nullptr) {
        m_Scene->exitGame(flag);
    }
}

void GameMessageController::reConnectedFinish()
{
    // Readies the player only at an open table that was not entered through the table list and
    // whose count is above 0. A table at count 0 thus waits for the player to press the button.
    if (m_Scene == nullptr || UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST ||
        m_pGameData->getCurrentGameCount() == 0) {
        return;
    }
    // While a result is on screen the player is left to finish with it.
    if (!m_Scene->isShowResult()) {
        m_Scene->autoUserReadyReq();
    }
}

void GameMessageController::playUserSound(int chair, unsigned char line)
{
    // The last valid line is kVoiceLineCount - 1. The cast turns a negative chair into a huge
    // number, -1 into 4294967295, which is no chair, so it is dropped silently like an empty seat.
    if (line > SoundManager::kVoiceLineCount - 1 || !m_room->isChair(static_cast<std::uint32_t>(chair))) {
        return;
    }
    const GamePlayerInfoPtr player = m_pGameData->getPlayerInfoBySeatId(chair);
    if (!player) {
        return;
    }
    SoundManager::instance()->playEffect(SoundManager::voiceLineFile(line, player->m_wFaceID < 50));
}

} // namespace wrzjh
