// The room half of the Pao De Kuai controller: what the kit's room session asks of the game (its
// player records, its state, its table and table list), the room rules of this game the session
// does not share, leaving, and the replay entry. The game's own messages are in GameMessages.cpp.

#include "zmz/LordMessageController.h"

#include "core/MainController.h"
#include "core/SceneBase.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"
#include "table/LoadingScene.h"
#include "table/RoomSession.h"
#include "table/RoomStateSide.h"
#include "zmz/ControllerSteps.h"
#include "zmz/GameRecords.h"
#include "zmz/ui/LordScene.h"
#include "zmz/ui/TableScene.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace zmz {

using namespace controllersteps;

namespace {

// The same key and target must be passed when the timer is set in handleWaitDistribute() and when
// it is cancelled in endSeatWait(); with a different key the timeout would still fire after the
// user got a seat.
constexpr const char* kSeatWaitKey = "waitDistributeOutTime";
// Phrase numbers run from 0 to 11 and expression numbers from 0 to 17; both limits go to the room
// session through kRoom and are also tested in the chat and expression handlers below.
constexpr int kPhrases = 12;
constexpr int kExpressions = 18;
// C++ wants designated initializers in the order in which RoomSessionRules declares its fields, so
// a new rule has to be inserted at its declared place and not simply appended.
constexpr table::RoomSessionRules kRoom{
    .tag = kTag,
    .className = "LordMessageController",
    .chairCount = LordData::kChairCount,
    .phraseCount = kPhrases,
    .expressionCount = kExpressions,
    .promptLoginFailure = false, // a refused login is only told to the hall
    .cellConfig = false,
    .tables = {kTag, true, table::RoomNotice::Prompt},
    .scores = {kTag, true},
    .vote = {kTag, "handleDismissRespond", true, false},
    .autoSeatAnywhere = true,
    .scoreSetsOwnUser = false, // a score block leaves the signed-in user's score as it was
    .seatWaitLogged = false,   // the seat wait has its own timer and no line of its own
    .mobileStatusErrorFirst = true,
};

// handleUserStatus() sends this request with the same arguments directly, so a change to them has
// to be made there too.
void sendGameRule()
{
    SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, 0xFFFFFFFF, 0xFFFFFFFF);
}

// The cast is unchecked: it relies on the session handing out only records that came from
// LordData, which stores LordPlayerInfo. The result shares ownership with the argument, and null
// stays null.
LordPlayerInfoPtr lord(const table::RoomPlayerPtr& player)
{
    return std::static_pointer_cast<LordPlayerInfo>(player);
}

} // namespace

// What the room session reads and shows through the Pao De Kuai state, table and table list.
class LordMessageController::RoomSide final : public table::RoomStateSide<LordData, LordPlayerInfo> {
public:
    // Reads the controller's m_pLordData while the controller is still being constructed, so that
    // member has to be set before this object is made.
    explicit RoomSide(LordMessageController& controller) : RoomStateSide(controller.m_pLordData), c(controller) {}

    // True means the controller has dealt with the message and result holds its answer; false
    // leaves result untouched.
    bool takesItself(int mainId, int subId, const void* bytes, std::uint16_t length, int& result) override
    {
        return c.takeRoomMessage(mainId, subId, bytes, length, result);
    }


    std::uint8_t ownStatus() const override { return data->m_cbUserStatus; }
    void setOwnStatus(std::uint8_t status) override { data->m_cbUserStatus = status; }

    bool hasTable() const override { return c.m_Scene != nullptr; }
    bool hasTableList() const override { return c.m_pTableScene != nullptr; }
    void reenterTable(bool sendRule) override { c.reenterTable(sendRule); }
    // The controller holds a reference to the list from here on; dropTableList() or onQuitGame()
    // gives it back.
    void openTableList() override
    {
        c.m_pTableScene = pushTableList<TableScene>();
    }
    void sendGameRule() override { zmz::sendGameRule(); }
    int gameScene(const void* bytes, std::uint16_t length) override { return c.handleMainFrameGameScene(bytes, length); }
    int gameMessage(int subId, const void* bytes, std::uint16_t length) override
    {
        return c.handleGameAck(subId, bytes, length);
    }

    // Uses the scene without a test, so it may be called only while hasTable() is true. The same
    // holds for privateScoreShown(), dismissAgreed(), dismissRefused() and finalRecord().
    void scoreShown(const table::RoomPlayerPtr& player, bool /*own*/) override
    {
        c.m_Scene->refreshPlayerInfo(lord(player));
    }
    void waitDistribute() override { c.handleWaitDistribute(); }
    // Needs an open list; hasTableList() tells whether there is one.
    bool listHasSitter(std::uint32_t userID) const override { return c.m_pTableScene->getPlayIsSitDown(userID); }
    void ownLeftToList() override
    {
        c.onQuitGameToSelectTable();
        // the table played at 854 x 480; the list beneath it is laid out for the hall's size
        VisibleRect::lazyInit_1280();
        engine::Director::getInstance()->popScene();
    }

    // The own user's score also refreshes the table information and the score display;
    // onPlayerIn() then runs for the own user and for others alike.
    void privateScoreShown(const table::RoomPlayerPtr& player, bool own) override
    {
        if (own) {
            c.m_Scene->updateTableInfo();
            c.m_Scene->updateScore();
        }
        c.m_Scene->onPlayerIn(lord(player));
    }
    // The applicant is stored even with no scene up, so the state has the user ID whether or not
    // the tip could be shown.
    void dismissAsked(std::uint32_t applicant) override
    {
        data->setDismissUser(applicant);
        if (c.m_Scene != nullptr) {
            c.m_Scene->showDismissTip(true);
        }
    }
    void dismissAgreed(std::uint16_t chair) override { c.m_Scene->updateUserDismissInfo(chair, 1); }
    void dismissRefused(std::uint16_t chair) override { c.m_Scene->showNoDismissInfo(chair); }
    // Takes over the private table's opener and game count. The count is raised by one while the
    // own user is playing: a wCurrentGame of 3 is stored as 4 during play and as 3 between hands.
    // The scene is updated last, so it reads the corrected numbers.
    void tableInfo(const RoomNewTableInfoRecord& info) override
    {
        data->setOpenUserID(info.dwOpenerUserID);
        data->setCurrentGameCount(info.wCurrentGame);
        data->setIsSameGame(0);
        ZTInfo(kTag, "LordMessageController::handleNewTableInfo-begin-CurrentGameCount=%d",
               static_cast<int>(data->getCurrentGameCount()));
        if (data->m_cbUserStatus == USER_STATUS_PLAYING) {
            data->setCurrentGameCount(data->getCurrentGameCount() + 1);
        }
        ZTInfo(kTag, "LordMessageController::handleNewTableInfo-end-CurrentGameCount=%d",
               static_cast<int>(data->getCurrentGameCount()));
        if (LordScene* scene = c.m_Scene) {
            scene->updateTableInfo();
            scene->showInvite(true);
            scene->updateGameCount();
            // The automatic ready request is left out while the count is 0, that is, when
            // wCurrentGame is 0 and the user is not playing.
            if (data->getCurrentGameCount() != 0) {
                scene->autoUserReadyReq();
            }
        }
    }
    int finalRecord(const RoomNewTableOffRecord& off) override
    {
        // The table's archive outlives a player who already left; the map does not.
        LordScene* scene = c.m_Scene;
        LordPlayerInfoPtr player = scene->QueryLordPlayerInfo(off.dwUserID);
        if (!player) {
            player = data->getPlayerInfo(off.dwUserID);
        }
        if (!player) {
            return 1;
        }
        // The chair becomes an index into the three entries of m_TableOffInfo, so the no-chair
        // value has to be refused here as well.
        const std::uint16_t chair = player->m_userHead.wChairID;
        if (!c.m_room->isChair(chair)) {
            return refuse("handleNewTableOff", "chair", chair);
        }
        RoomNewTableOffRecord& entry = data->m_TableOffInfo[chair];
        // Clearing the entry first keeps values of an earlier table from surviving in fields that
        // are not copied below.
        entry = RoomNewTableOffRecord{};
        entry.dwUserID = off.dwUserID;
        entry.dwBombCount = off.dwBombCount;
        entry.dwWinCount = off.dwWinCount;
        entry.dwLinWinCount = off.dwLinWinCount;
        entry.dwWinMax = off.dwWinMax;
        entry.lTotalScore = off.lTotalScore;
        // The own user's record marks the table as finished. From then on handleUserStatus() no
        // longer drops other players who leave, so their records remain available. The result is
        // shown after a delay, scheduled on the very scene whose pointer the callback holds.
        if (off.dwUserID == user()->m_dwUserID) {
            data->setIsGameEnd(true);
            scene->scheduleOnce([scene](float) { scene->showGameEndInfo(); }, kResultDelaySeconds, "showGameEndInfo");
            scene->showDismissTip(false);
        }
        return 1;
    }

    // Only forgets the scene and does not release it: showPlayScene() and InitReplayDataByScene()
    // already gave up the controller's reference once the engine held its own.
    void dropTable() override
    {
        if (c.m_Scene != nullptr) {
            c.m_Scene->stopAlarm();
            c.m_Scene = nullptr;
        }
    }
    bool dropTableList() override
    {
        TableScene* list = c.m_pTableScene;
        if (list == nullptr) {
            return false;
        }
        // The pointer is cleared before the release, so code that runs during the release finds no
        // list, and a second call returns false without releasing again.
        c.m_pTableScene = nullptr;
        list->release();
        return true;
    }
    void hideLoading() override { LoadingScene::hideModal(); }

private:
    LordMessageController& c;
};

// Created on the first call and never deleted, so the destructor does not run at process exit.
LordMessageController* LordMessageController::instance()
{
    static LordMessageController* s_instance = new LordMessageController();
    return s_instance;
}

// Members are built in the order the class declares them, whatever the order written here. That
// order must be m_pLordData, m_roomSide, m_room: the side reads the state pointer, and the session
// is given a reference to the side.
LordMessageController::LordMessageController()
    : m_pLordData(LordData::instance()), m_roomSide(std::make_unique<RoomSide>(*this)),
      m_room(std::make_unique<table::RoomSession>(kRoom, *m_roomSide))
{
    ZTInfo(kTag, " LordMessageController() ");
}

// Defined here because RoomSide is complete only in this file, and unique_ptr needs the complete
// type to delete it.
LordMessageController::~LordMessageController() = default;

// An open table list counts as being in the room too, even with no table on show.
bool LordMessageController::isInRoomPlaying() const
{
    return m_Scene != nullptr || m_pTableScene != nullptr;
}

int LordMessageController::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    // Stamped before dispatch, so a message that is later refused still counts as the latest one.
    m_lastMessageTime = std::time(nullptr);
    return m_room->handleMessage(mainId, subId, data, length);
}

// The room rules of this game that differ from the session's wholesale: the table states kept in
// the game state whether or not a list is shown; a user entering or changing status updates the
// list before anything else and leaves his own table by the scene's way back to the hall; chat
// and expressions take a sender at any table and refuse one at a chair outside the table.
bool LordMessageController::takeRoomMessage(int mainId, int subId, const void* data, std::uint16_t length, int& result)
{
    // Takes the whole status group: handleTableAck() answers 1 for a sub ID it does not know, and
    // the session is not asked.
    if (mainId == MDM_GR_STATUS) {
        ZTInfo(kTag, "获取用户状态 MDM_GR_STATUS");
        result = handleTableAck(subId, data, length);
        return true;
    }
    if (mainId == ROOM_MAIN_USER) {
        switch (subId) {
        case 100:
            result = handleUserEnter(data, length);
            return true;
        case 102:
            result = handleUserStatus(data, length);
            return true;
        default:
            // Other user messages go back to the session with result unchanged.
            return false;
        }
    }
    if (mainId == ROOM_MAIN_FRAME && subId == 10) {
        result = handleUserChat(data, length);
        return true;
    }
    if (mainId == ROOM_MAIN_FRAME && subId == 11) {
        result = handleUserExpression(data, length);
        return true;
    }
    return false;
}

// Brings the own user back to his table. With sendRule false the user is marked as reconnecting
// and no rule request is sent. If a scene is already up only the flags change, so a repeated call
// does not build a second one.
void LordMessageController::reenterTable(bool sendRule)
{
    if (!sendRule) {
        user()->m_cbReconnect = 1;
    }
    m_bReconnect = true;
    if (m_Scene != nullptr) {
        return;
    }
    // Cleared before the scene is created and given the state, because an earlier replay leaves
    // the flag true.
    m_pLordData->setReplaying(false);
    createPlayScene();
    // Under this rule the scene is created and bound but not pushed, and neither the seat query
    // nor the rule request goes out.
    if ((m_pLordData->m_dwServerRule & ROOM_RULE_HOLD_TABLE) != 0) {
        return;
    }
    showPlayScene(true);
    if (sendRule) {
        sendGameRule();
    }
}

// Starts the wait for a seat given by the server. The flag lets only the first call open the
// loading layer and set the timer; further calls answer 1 until endSeatWait() clears it.
int LordMessageController::handleWaitDistribute()
{
    if (m_bWaitDistribute) {
        return 1;
    }
    m_bWaitDistribute = true;
    LoadingScene::createObject();
    engine::Director::getInstance()->getScheduler()->scheduleOnce([this](float dt) { waitDistributeOutTime(dt); },
                                                                  this, kSeatWaitSeconds, kSeatWaitKey);
    return 1;
}

void LordMessageController::waitDistributeOutTime(float /*dt*/)
{
    // The wait is ended before the message is posted, so the flag is already clear and a new wait
    // can start in response to it.
    endSeatWait();
    postText("GAME_LOGON_FAILURE", "系统分配超时，请重新进入！");
}

// Shared by the timeout and by handleUserStatus(), which calls it once the own user is seated.
// Cancelling the timer, clearing the flag and hiding the layer belong together: a flag left set
// would block the next wait.
void LordMessageController::endSeatWait()
{
    engine::Director::getInstance()->getScheduler()->unschedule(kSeatWaitKey, this);
    m_bWaitDistribute = false;
    LoadingScene::hideModal();
}

// Stores or refreshes the user's record, then tells the list, then the table. The record and the
// list are updated for users at other tables too; only a user at the own table reaches the scene.
int LordMessageController::handleUserEnter(const void* data, std::uint16_t length)
{
    RoomUserEnter enter;
    if (!parseRoomUserEnter(data, length, enter)) {
        ZTErr(kTag, "ERROR !!! handleUserEnter ");
        return 0;
    }
    const RoomUserHeadRecord& head = enter.head;
    const std::uint32_t userID = head.dwUserID;
    const std::uint16_t table = head.wTableID;
    const std::uint16_t chair = head.wChairID;
    const std::uint8_t status = head.cbUserStatus;
    if (!m_room->isChairOrNone(chair)) {
        return refuse("handleUserEnter", "chair", chair);
    }
    ZTInfo(kTag, "dwUserID = %lu 桌子 = %d 椅子 = %d  状态：%d", static_cast<unsigned long>(userID), table, chair, status);

    // A known user's record is changed in place, so whoever holds the shared pointer sees the new
    // values. setPlayerInfo() below then has no effect for him, as it keeps an existing record.
    LordPlayerInfoPtr record = m_pLordData->getPlayerInfo(userID);
    if (!record) {
        ZTInfo(kTag, "playerInfo is null !!");
        record = std::make_shared<LordPlayerInfo>();
    }
    record->m_userHead = head;
    record->m_strNickName = enter.nickName;
    record->m_lPreviousScore = head.lScore;
    record->m_wFaceID = head.wFaceID;
    record->m_dwCustomFaceID = head.m_customFaceId;
    m_pLordData->setPlayerInfo(userID, record);

    if (m_pTableScene != nullptr) {
        CMD_GR_UserStatus changed{userID, table, chair, status};
        ZTInfo(kTag, " nickName = %s", enter.nickName.c_str());
        m_pTableScene->onMoblieUserStatusChange(&changed, head.wFaceID, enter.nickName);
    }
    UserInfo* own = user();
    const bool self = userID == own->m_dwUserID;
    if (!self && table == INVALID_TABLE && chair == INVALID_CHAIR) {
        ZTInfo(kTag, "handleUserEnter, not self or not sit or not same table");
        return 1;
    }
    // Watchers are recorded and passed to the list, but get no seat, no place on the table scene
    // and no change to the own user's data.
    if (status == USER_STATUS_WATCHING) {
        return 1;
    }
    if (self) {
        ZTInfo(kTag, "handleUserEnter, self IN");
        m_pLordData->m_cbUserStatus = status;
        if (m_Scene != nullptr && status == USER_STATUS_SEATED) {
            m_Scene->showReadyButton(true);
        }
        own->setSeatId(chair);
        // Has to come before the table comparison below. If the own user enters table 7, his table
        // becomes 7 here, the comparison holds, and he is shown in the scene.
        own->m_wTableID = table;
        post("GAME_USER_ENTER", data);
    }
    if (m_Scene != nullptr && table == own->m_wTableID) {
        m_Scene->onPlayerIn(record);
        if (status == USER_STATUS_READY && m_room->isChair(chair)) {
            m_Scene->showReadyIcon(chair, true);
        }
        m_Scene->refreshPlayerInfo(record);
    }
    return 1;
}

// Applies a change of table, chair or status. An unknown user is at most asked about, a user
// without a table goes through the leaving branch, and the rest have their record updated before
// the scene is drawn from it.
int LordMessageController::handleUserStatus(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_STATUS, length)) {
        ZTErr(kTag, "ERROR !!! handleUserStatus ");
        return 0;
    }
    auto changed = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    const std::uint32_t userID = changed.dwUserID;
    const std::uint16_t table = changed.wTableID;
    const std::uint16_t chair = changed.wChairID;
    const std::uint8_t status = changed.cbUserStatus;
    // The no-chair value is let through because a user who has left his seat carries it; the ready
    // icon calls below therefore test isChair() again.
    if (!m_room->isChairOrNone(chair)) {
        return refuse("handleUserStatus", "chair", chair);
    }
    ZTInfo(kTag, "userid = %lu seatid = %d tableid = %d 用户状态 = %d", static_cast<unsigned long>(userID), chair, table,
           status);
    UserInfo* own = user();
    LordPlayerInfoPtr record = m_pLordData->getPlayerInfo(userID);
    if (!record) {
        ZTInfo(kTag, "playerInfo %d is nil", static_cast<int>(userID));
        // This message carries no name or face, so the full record is requested, but only for
        // someone at the own table. Without the INVALID_TABLE test, two users who both have no
        // table would count as sitting together.
        if (own->m_wTableID != INVALID_TABLE && own->m_wTableID == table) {
            SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, userID, table);
        }
        return 1;
    }
    if (m_pTableScene != nullptr) {
        m_pTableScene->onMoblieUserStatusChange(&changed, record->m_wFaceID, record->m_strNickName);
    }
    // Read before the record is overwritten below; it is what later tells a move to another table
    // from a mere change of status.
    const std::uint16_t previousTable = record->m_userHead.wTableID;
    const bool self = userID == own->m_dwUserID;
    // The scene is told while the record is still in the map. The caller's shared pointer keeps
    // the record alive through the removal.
    auto dropPlayer = [this, userID](const LordPlayerInfoPtr& player) {
        if (m_Scene != nullptr) {
            m_Scene->onPlayerOut(player);
        }
        m_pLordData->removePlayerInfo(userID);
    };

    if (table == INVALID_TABLE) {
        // A status of NONE drops the record of anyone, and so does another player's leaving before
        // the table has finished. Once it has finished, another player who leaves falls through
        // both branches: his record stays, with its last table and chair.
        if (status == USER_STATUS_NONE || (!self && !m_pLordData->getIsGameEnd())) {
            dropPlayer(record);
        } else if (self) {
            if (!m_pLordData->getIsGameEnd()) {
                // Looks for the own user at the table he is leaving. This works only because
                // neither his record nor own->m_wTableID has been changed yet; both are
                // overwritten below.
                for (int seat = 0; seat < LordData::kChairCount; ++seat) {
                    LordPlayerInfoPtr sitting = m_pLordData->getPlayerInfoBySeatId(seat, own->m_wTableID);
                    if (sitting && sitting->m_userHead.dwUserID == own->m_dwUserID) {
                        dropPlayer(sitting);
                        if (m_Scene != nullptr) {
                            m_Scene->scheduleBackHall(0);
                        }
                    }
                }
            }
            // The last table and chair are saved before the current ones are overwritten.
            own->m_wLastTableID = own->m_wTableID;
            own->m_wLastChairID = own->m_wChairID;
            // Null if the loop above has just dropped the record; after a finished table the
            // record is still there and is only marked as being without a table.
            if (LordPlayerInfoPtr still = m_pLordData->getPlayerInfo(userID)) {
                still->m_userHead.cbUserStatus = status;
                still->m_userHead.wTableID = INVALID_TABLE;
                still->m_userHead.wChairID = chair;
            }
            own->m_wTableID = INVALID_TABLE;
            own->setSeatId(chair);
            own->m_cbUserStatus = status;
        }
        return 1;
    }

    record->m_userHead.wTableID = table;
    record->m_userHead.wChairID = chair;
    record->m_userHead.cbUserStatus = status;
    if (self) {
        own->m_wTableID = table;
        own->setSeatId(chair);
        own->m_cbUserStatus = status;
        m_pLordData->m_cbUserStatus = status;
        // Compares status numbers, so it also covers statuses numbered above SEATED, not just the
        // moment of sitting down.
        if (status >= USER_STATUS_SEATED) {
            endSeatWait();
        }
        if (status == USER_STATUS_OFFLINE || status == USER_STATUS_NONE) {
            ZTInfo(kTag, "离开游戏");
        }
        if (status == USER_STATUS_SEATED || status == USER_STATUS_READY) {
            post("SIT_DOWN_SUCCESS");
            // No table on show yet: build one, push it and ask for the rules. The scene pointer is
            // copied first, and it stays valid after showPlayScene() drops the creation reference
            // because the pushed scene holds the table.
            if (m_Scene == nullptr) {
                m_pLordData->setReplaying(false);
                createPlayScene();
                LordScene* scene = m_Scene;
                showPlayScene(false);
                scene->showReadyButton(true);
                SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, 0xFFFFFFFF, 0xFFFFFFFF);
            } else if (previousTable != table) {
                // The scene stayed up while the user moved, so the rules are requested again.
                // Going from seated to ready at table 4 leaves previousTable equal to table, and
                // nothing is sent.
                m_Scene->onPlayerIn(m_pLordData->getPlayerInfo(own->m_dwUserID));
                SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, 0xFFFFFFFF, 0xFFFFFFFF);
            }
            if (status == USER_STATUS_READY && m_Scene != nullptr && m_room->isChair(chair)) {
                m_Scene->showReadyIcon(chair, true);
            }
        }
    } else if (m_Scene != nullptr) {
        if (status == USER_STATUS_OFFLINE) {
            ZTInfo(kTag, "其他玩家离开游戏");
        }
        if (status != USER_STATUS_NONE) {
            m_Scene->showPlayerState(chair, status);
        }
    }
    if (m_Scene != nullptr) {
        m_Scene->onPlayerIn(record);
        m_Scene->refreshPlayerInfo(record);
        if (m_room->isChair(chair)) {
            // Sets the icon for READY and clears it for other statuses, so it goes away when the
            // player starts to play.
            m_Scene->showReadyIcon(chair, status == USER_STATUS_READY);
        }
    }
    return 1;
}

// Sub ID 100 carries the states of all tables, 101 that of one. Both are stored in the game state
// even with no list open; only the single update is also passed on to the list.
int LordMessageController::handleTableAck(int subId, const void* data, std::uint16_t length)
{
    if (subId == 100) {
        if (!roomTableStatusListOk(data, length)) {
            ZTErr(kTag, "handleTableStatusList ERROR !!! length=%u", static_cast<unsigned>(length));
            return 0;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // Relies on the length check above: with a length below the header size the unsigned
        // subtraction would wrap to a huge count.
        const std::size_t count = (length - sizeof(RoomTableStatusListHead)) / sizeof(tagTableStatus);
        for (std::size_t i = 0; i < count; ++i) {
            tagTableStatus status{};
            // Copied out byte by byte because an entry in the message buffer need not be aligned
            // for the struct. The position is the table number: the third entry, i = 2, is stored
            // for table 2.
            std::memcpy(&status, bytes + sizeof(RoomTableStatusListHead) + i * sizeof(tagTableStatus), sizeof(status));
            m_pLordData->setTableStatus(static_cast<std::uint16_t>(i), status);
        }
        return 1;
    }
    if (subId == 101) {
        if (!roomReplySizeOk(ROOM_TABLE_STATUS_ONE, length)) {
            ZTErr(kTag, "handleTableStatus ERROR !!! length=%u", static_cast<unsigned>(length));
            return 0;
        }
        const auto one = roomCopyRecord<RoomTableStatusOneRecord>(data, length);
        m_pLordData->setTableStatus(one.wTableID, one.TableStatus);
        if (m_pTableScene != nullptr) {
            m_pTableScene->setTableStatus(one.wTableID, one.TableStatus.cbPlayStatus == 1,
                                          one.TableStatus.cbTableLock == 1, 0);
        }
        if (m_Scene != nullptr && one.wTableID == user()->m_wTableID) {
            m_Scene->setMutiScore(0);
        }
    }
    return 1;
}

// Finds the chair and voice for a message's sender. An unknown sender gets the fallback chair and
// voice set 1 and is accepted. A known one is accepted only at a real chair; on refusal chair
// still holds the bad value, which the callers pass to refuse().
bool LordMessageController::senderChair(std::uint32_t userID, int fallback, int& chair, int& voiceSet) const
{
    LordPlayerInfoPtr sender = m_pLordData->getPlayerInfo(userID);
    if (!sender) {
        chair = fallback;
        voiceSet = 1;
        return true;
    }
    chair = sender->m_userHead.wChairID;
    voiceSet = sender->m_userHead.cbGender != 0 ? 1 : 0;
    return m_room->isChair(chair);
}

int LordMessageController::handleUserChat(const void* data, std::uint16_t length)
{
    if (length < sizeof(RoomChatRecord)) {
        ZTErr(kTag, "handleUserChat ERROR !!!");
    }
    const auto chat = roomCopyRecord<RoomChatRecord>(data, length);
    const std::string text = Util::getStringWithTChar(chat.szChatMessage);
    int chair = 1;
    int voiceSet = 1;
    if (!senderChair(chat.dwSendUserID, 1, chair, voiceSet)) {
        return refuse("handleUserChat", "chair", chair);
    }
    // An unknown sender gets phrase 1. For a known one the text is read as a decimal number: "5"
    // gives phrase 5, "12" is refused below, and text that does not start with a number gives 0.
    int index = 1;
    if (m_pLordData->getPlayerInfo(chat.dwSendUserID)) {
        index = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    }
    // Kind 1 is free text shown as it stands, so the phrase number does not matter for it.
    if (chat.dwKind != 1 && (index < 0 || index >= kPhrases)) {
        return refuse("handleUserChat", "index", index);
    }
    if (m_Scene != nullptr) {
        if (chat.dwKind == 1) {
            m_Scene->showChatWord(chair, text);
        } else {
            m_Scene->playChatSound(voiceSet, chair, index);
        }
    }
    return 1;
}

int LordMessageController::handleUserExpression(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_EXPRESSION, length)) {
        ZTErr(kTag, "handleUserExpression ERROR !!!");
        return 0;
    }
    const auto expression = roomCopyRecord<RoomExpressionRecord>(data, length);
    int chair = 1;
    int voiceSet = 1;
    if (!senderChair(expression.dwSendUserID, 1, chair, voiceSet)) {
        return refuse("handleUserExpression", "chair", chair);
    }
    if (expression.wIndex >= kExpressions) {
        return refuse("handleUserExpression", "index", expression.wIndex);
    }
    if (m_Scene != nullptr) {
        m_Scene->playBiaoQing(chair, expression.wIndex);
    }
    return 1;
}

// Leaves the controller holding the creation reference, which showPlayScene() releases. Callers
// test that m_Scene is null first, as the old pointer is simply overwritten.
void LordMessageController::createPlayScene()
{
    m_Scene = LordScene::create();
    m_Scene->bindData(m_pLordData);
    MainController::getInstance()->closeNetConnectLayout(0);
}

void LordMessageController::showPlayScene(bool querySeat)
{
    LordScene* scene = m_Scene;
    // The table's screen size has to be in force before the scene is wrapped and pushed;
    // ownLeftToList() switches back to the hall's size.
    VisibleRect::lazyInit();
    engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
    scene->onPlayerIn(m_pLordData->getPlayerInfo(user()->m_dwUserID));
    // the engine owns the scene from here; it forgets itself here when it goes
    scene->release();
    // Asked for on re-entry, when others may already be sitting at the table; the path for a newly
    // taken seat passes false.
    if (querySeat) {
        SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user()->m_wTableID, user()->m_wChairID);
    }
}

// Builds a table for a replay under the given parent instead of pushing a scene. It does nothing
// without a parent, for another game's kind, or while a table is already up. The state is marked
// as replaying before the scene is bound to it.
void LordMessageController::InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                                                  std::uint32_t openerUserID, std::uint16_t gameCount,
                                                  std::uint16_t currentGame, int playerCount,
                                                  const std::vector<CMD_C_ReplayTableInfo*>& players)
{
    if (parent == nullptr || kind != kKindID || m_Scene != nullptr) {
        return;
    }
    ZTInfo(kTag, "LordMessageController::InitReplayDataByScene begin");
    UserInfo* own = user();
    own->setNewTableId(tableNumber);
    own->setGameCount(gameCount);
    m_pLordData->setReplaying(true);
    m_pLordData->setOpenUserID(openerUserID);
    m_pLordData->setCurrentGameCount(currentGame);
    m_pLordData->m_cbUserStatus = USER_STATUS_PLAYING;
    // the viewer always sits in chair 2
    own->setSeatId(2);

    LordScene* scene = LordScene::create();
    m_Scene = scene;
    scene->bindData(m_pLordData);
    MainController::getInstance()->closeNetConnectLayout(0);
    scene->init();
    scene->initView();
    scene->initReplayData(tableNumber, openerUserID, gameCount, currentGame);
    parent->addChild(scene, 10000);
    // The parent holds the scene by now, so the creation reference can go; released before
    // addChild(), the scene could be destroyed.
    scene->release();

    // The smaller of the stated and the actual number is used: 3 players with 2 entries gives 2. A
    // negative count is caught before the cast, which would turn it into a huge number.
    const std::size_t count = playerCount < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(playerCount), players.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CMD_C_ReplayTableInfo* seat = players[i];
        if (seat == nullptr) {
            continue;
        }
        if (!m_room->isChair(seat->wChairID)) {
            refuse("InitReplayDataByScene", "chair", seat->wChairID);
            continue;
        }
        own->m_wTableID = seat->wTableID;
        RoomUserHeadRecord head{};
        head.gameID = seat->dwGameID;
        head.dwUserID = seat->dwUserID;
        head.wFaceID = seat->wFaceID;
        head.m_customFaceId = seat->dwCustomFaceID;
        head.cbGender = seat->cbGender;
        head.wTableID = seat->wTableID;
        head.wChairID = seat->wChairID;
        head.cbUserStatus = USER_STATUS_PLAYING;
        LordPlayerInfoPtr record = m_pLordData->getPlayerInfo(seat->dwUserID);
        if (!record) {
            record = std::make_shared<LordPlayerInfo>();
            // Stored while still empty; the map and this function share the same object, so the
            // fields filled in below reach the map as well.
            m_pLordData->setPlayerInfo(seat->dwUserID, record);
        }
        record->m_userHead = head;
        record->m_strNickName = Util::getStringWithTChar(seat->szNickName);
        record->m_lPreviousScore = 0;
        record->m_wFaceID = seat->wFaceID;
        record->m_dwCustomFaceID = seat->dwCustomFaceID;
        m_pLordData->m_cbUserStatus = seat->cbUserStatus;
        if (m_Scene != nullptr) {
            m_Scene->onPlayerIn(record);
            m_Scene->showReadyIcon(seat->wChairID, true);
        }
    }
    ZTInfo(kTag, "LordMessageController::InitReplayDataByScene end");
}

// Resets the room data and asks the scene to leave. m_Scene is not cleared here; dropTable() and
// onQuitGame() do that.
void LordMessageController::clearMainScene(bool removeOnly)
{
    user()->setCurrentServerID(0);
    m_pLordData->setIsSameGame(0);
    MainController::getInstance()->m_bEnteringRoom = false;
    if (m_Scene != nullptr) {
        m_Scene->exitGame(removeOnly);
    }
}

void LordMessageController::onQuitGame()
{
    ZTInfo(kTag, "LordMessageController::onQuitGame");
    m_pLordData->m_cbUserStatus = USER_STATUS_NONE;
    if (m_Scene != nullptr) {
        m_Scene->clearPlayerInfo();
        m_Scene->stopAlarm();
        m_Scene = nullptr;
    }
    UserInfo* own = user();
    // Leaving during play keeps the table and chair numbers in the user data and closes the list.
    // Otherwise they are saved as the last ones and cleared, and an open list stays, with the user
    // taken off his table.
    if (own->m_cbUserStatus == USER_STATUS_PLAYING) {
        own->m_cbUserStatus = USER_STATUS_IDLE;
        own->setCurrentServerID(0);
        if (TableScene* list = m_pTableScene) {
            // Cleared before the release and the pop, so code they set off no longer sees a list.
            m_pTableScene = nullptr;
            list->release();
            engine::Director::getInstance()->popScene();
        }
    } else {
        own->m_wLastChairID = own->m_wChairID;
        own->m_wLastTableID = own->m_wTableID;
        own->setSeatId(INVALID_CHAIR);
        own->m_wTableID = INVALID_TABLE;
        own->m_cbUserStatus = USER_STATUS_IDLE;
        own->setCurrentServerID(0);
        if (m_pTableScene != nullptr) {
            m_pTableScene->removeSelfFromTable();
        }
    }
    // Done on both paths: the game state outlives the scene, and init() keeps the players, so
    // these would otherwise still be there at the next table.
    m_pLordData->resetPlayerInfo();
}

// The session carries out the leaving; RoomSide::ownLeftToList() goes through here before it
// restores the screen size and pops the table.
void LordMessageController::onQuitGameToSelectTable()
{
    m_room->quitToTableList();
}

void LordMessageController::onTableSceneQuit()
{
    m_room->tableListClosed();
}

} // namespace zmz
