#include "zmz/LordMessageController.h"

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SceneBase.h"
#include "core/SendMsg.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"
#include "table/RoomScores.h"
#include "table/RoomTables.h"
#include "table/RoomTalk.h"
#include "table/LoadingScene.h"
#include "zmz/GameRecords.h"
#include "zmz/SoundManager.h"
#include "zmz/ui/LordScene.h"
#include "zmz/ui/TableScene.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scheduler.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace zmz {
namespace {

constexpr const char* kTag = "zmz::LordMessageController";
constexpr tablekit::RoomTableRules kTables{kTag, true, tablekit::RoomNotice::Prompt};
constexpr tablekit::RoomScoreRules kScores{kTag, true};
constexpr const char* kSeatWaitKey = "waitDistributeOutTime";
constexpr const char* kPlayingKey = "GAME_IS_PLAYING";
constexpr int kPhrases = 12;
constexpr int kExpressions = 18;

constexpr std::uint16_t kNone = 0xFFFF;

void post(const char* name, const void* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}

void postText(const char* name, const std::string& text)
{
    post(name, text.c_str());
}

// Written through at once; an unchanged value costs no write (every deal of a replay sets it).
void storeSetting(const char* key, int value)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->isKeyExist(key) && store->getIntegerForKey(key, 0) == value) {
        return;
    }
    store->setIntegerForKey(key, value);
    store->flush();
}

void setPlaying(int value)
{
    storeSetting(kPlayingKey, value);
}

UserInfo* user()
{
    return UserInfo::instance();
}

bool isChair(int chair)
{
    return LordData::isChair(chair);
}

// A chair of a seated user, or none.
bool isSeatOrNone(std::uint16_t chair)
{
    return chair == kNone || isChair(chair);
}

template <typename Record>
bool exactly(const char* handler, std::uint16_t length)
{
    if (length != sizeof(Record)) {
        ZTErr(kTag, "%s ERROR !!! length=%u, size=%u", handler, static_cast<unsigned>(length),
              static_cast<unsigned>(sizeof(Record)));
        return false;
    }
    return true;
}

int refuse(const char* handler, const char* what, int value)
{
    ZTErr(kTag, "%s ERROR !!! %s=%d", handler, what, value);
    return 0;
}

} // namespace

LordMessageController* LordMessageController::instance()
{
    static LordMessageController* s_instance = new LordMessageController();
    return s_instance;
}

LordMessageController::LordMessageController() : m_pLordData(LordData::instance())
{
    ZTInfo(kTag, " LordMessageController() ");
}

bool LordMessageController::isInRoomPlaying() const
{
    return m_Scene != nullptr || m_pTableScene != nullptr;
}

int LordMessageController::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    m_lastMessageTime = std::time(nullptr);
    ZTInfo(kTag, "handleMessage, main=%d, sub=%d, len=%u", mainId, subId, static_cast<unsigned>(length));
    switch (mainId) {
    case 0:
        ZTInfo(kTag, "内核命令 MDM_KN_COMMAND");
        return 1;
    case ROOM_MAIN_LOGIN:
        return handleLoginAck(subId, data, length);
    case ROOM_MAIN_CONFIG:
        return handleConfigAck(subId, data, length);
    case ROOM_MAIN_USER:
        return handleUserAck(subId, data, length);
    case MDM_GR_STATUS:
        ZTInfo(kTag, "获取用户状态 MDM_GR_STATUS");
        return handleTableAck(subId, data, length);
    case ROOM_MAIN_IGNORED:
        return 1;
    case MDM_GR_MANAGE:
        ZTInfo(kTag, "管理命令 MDM_GR_MANAGE");
        return 1;
    case ROOM_MAIN_FRAME:
        return handleMainFrameAck(subId, data, length);
    case ROOM_MAIN_GAME:
        return handleGameAck(subId, data, length);
    default:
        ZTInfo(kTag, "游戏消息处理 default 消息");
        return 1;
    }
}

// ---- main 1: login ----

int LordMessageController::handleLoginAck(int subId, const void* data, std::uint16_t length)
{
    switch (subId) {
    case 100:
        ZTInfo(kTag, "房间登录成功");
        return 1;
    case 101: {
        const auto record = roomCopyRecord<HallResultTextRecord>(data, length);
        const std::string text = Util::getStringWithTChar(record.szText);
        ZTInfo(kTag, "strerr = %s  , errorno = %d", text.c_str(), static_cast<int>(record.lResultCode));
        postText("GAME_LOGON_FAILURE", text);
        return 1;
    }
    case 102:
        ZTInfo(kTag, "登录房间完成 %lx", static_cast<unsigned long>(m_pLordData->m_dwServerRule));
        post("GAME_LOGIN_FINISH", data);
        return hanleLoginFinish();
    case 200: {
        const auto record = roomCopyRecord<RoomVersionNoticeRecord>(data, length);
        ZTInfo(kTag, "curversion = %ld, curframe = %ld currentPlazaVersion = %ld", static_cast<long>(record.curversion),
               static_cast<long>(record.curframe), static_cast<long>(record.currentPlazaVersion));
        ZTInfo(kTag, "MustUpdatePlaza = %d cbMustUpdateClient = %d, cbAdviceUpdateClient = %d",
               record.MustUpdatePlaza, record.cbMustUpdateClient, record.cbAdviceUpdateClient);
        return 1;
    }
    default:
        ZTInfo(kTag, "登录异常处理 ");
        return 1;
    }
}

void LordMessageController::createPlayScene()
{
    m_Scene = LordScene::create();
    m_Scene->bindData(m_pLordData);
    MainController::getInstance()->closeNetConnectLayout(0);
}

void LordMessageController::showPlayScene(bool querySeat)
{
    LordScene* scene = m_Scene;
    VisibleRect::lazyInit();
    engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
    scene->onPlayerIn(m_pLordData->getPlayerInfo(user()->m_dwUserID));
    // the engine owns the scene from here; it forgets itself here when it goes
    scene->release();
    if (querySeat) {
        SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user()->m_wTableID, user()->m_wChairID);
    }
}

bool LordMessageController::reopenTable(bool holdTable)
{
    if (m_Scene != nullptr) {
        return false;
    }
    m_pLordData->setReplaying(false);
    createPlayScene();
    if (holdTable) {
        return false;
    }
    showPlayScene(true);
    return true;
}

int LordMessageController::hanleLoginFinish()
{
    const std::uint32_t rule = m_pLordData->m_dwServerRule;
    const bool holdTable = (rule & ROOM_RULE_HOLD_TABLE) != 0;
    UserInfo* own = user();
    if (rule & ROOM_RULE_AUTO_SEAT) {
        if (own->m_wChairID == INVALID_CHAIR) {
            SendMsg::sendSitDownReq(SendMsg::kGameSlot, INVALID_TABLE, INVALID_CHAIR);
            return 1;
        }
        ZTInfo(kTag, "断线重连");
        m_bReconnect = true;
        if (reopenTable(holdTable)) {
            SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, 0xFFFFFFFF, 0xFFFFFFFF);
        }
        return 1;
    }
    switch (m_pLordData->m_cbUserStatus) {
    case USER_STATUS_NONE:
    case USER_STATUS_IDLE: {
        const enterGameType type = own->getEnterGameType();
        if (type == ENTER_GAME_CREATE_TABLE) {
            SendMsg::sendCreateTable(SendMsg::kGameSlot, static_cast<std::uint16_t>(own->getGameCount()),
                                     static_cast<std::uint16_t>(own->getGamePlayType()), own->getZhuangXian() != 0 ? 1 : 0,
                                     own->getFangKaBoss() ? 1 : 0);
        } else if (type == ENTER_GAME_JOIN_TABLE) {
            SendMsg::sendInsertTable(SendMsg::kGameSlot, own->getNewTableId());
        } else if (type == ENTER_GAME_TABLE_LIST) {
            TableScene* list = TableScene::create();
            list->bindData(m_pLordData);
            m_pTableScene = list;
            engine::Director::getInstance()->pushScene(SceneBase::createScene(list));
        }
        storeSetting(UserInfo::kEnterTypeKey, static_cast<int>(type));
        ZTInfo(kTag, "进入房间 由客户端选择桌子和椅子");
        return 1;
    }
    case USER_STATUS_SEATED:
    case USER_STATUS_READY:
    case USER_STATUS_PLAYING:
    case USER_STATUS_OFFLINE:
        ZTInfo(kTag, "断线重连");
        own->m_cbReconnect = 1;
        m_bReconnect = true;
        reopenTable(holdTable);
        ZTInfo(kTag, "断线重连");
        SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, 0xFFFFFFFF, 0xFFFFFFFF);
        return 1;
    default:
        return 1;
    }
}

// ---- main 2: configuration ----

int LordMessageController::handleConfigAck(int subId, const void* data, std::uint16_t length)
{
    switch (subId) {
    case 100:
        ZTInfo(kTag, "列表配置");
        return 1;
    case 101: {
        if (!roomReplySizeOk(ROOM_CONFIG_SERVER, length)) {
            ZTErr(kTag, "ERROR !!! handleRoomConfig ");
            return 0;
        }
        const auto record = roomCopyRecord<RoomConfigRecord>(data, length);
        m_pLordData->m_wTableCount = record.wTableCount;
        m_pLordData->m_dwServerRule = record.dwServerRule;
        return 1;
    }
    case 102:
        ZTInfo(kTag, "道具配置");
        return 1;
    case 103:
        ZTInfo(kTag, "房间桌子配置完成");
        return 1;
    default:
        ZTInfo(kTag, "房间配置 异常处理 ");
        return 1;
    }
}

// ---- main 3: users and private tables ----

int LordMessageController::handleUserAck(int subId, const void* data, std::uint16_t length)
{
    switch (subId) {
    case 12:
        return handleWaitDistribute();
    case 100:
        return handleUserEnter(data, length);
    case 101:
        return handleUserScore(data, length);
    case 102:
        return handleUserStatus(data, length);
    case 103:
        return handleRequestFailure(data, length);
    case 104:
        return handleMobileUserStatus(data, length);
    case 360:
        return handleCreateTableFailure(data, length);
    case 361:
        return handleInsertTableFailure(data, length);
    case 362:
        return handleUpdateOpenTableCount(data, length);
    case 363:
        return handleUpdateScore(data, length);
    case 364:
        return handleDismissAsk(data, length);
    case 365:
        return handleDismissRespond(data, length);
    case 366:
        return handleNewTableInfo(data, length);
    case 367:
        return handleNewTableOff(data, length);
    default:
        break;
    }
    static const std::pair<int, const char*> kLoggedOnly[] = {
        {1, " 用户规则 "},     {2, " 用户旁观 "},     {3, " 用户坐下 "},     {4, " 用户起立 "},
        {5, " 用户邀请 "},     {6, " 邀请请求 "},     {7, " 拒绝玩家坐下 "}, {201, " 用户聊天信息 "},
        {202, " 表情消息 "},   {203, " 私聊消息 "},   {204, " 私聊表情 "},   {205, " 会话消息 "},
        {206, " 会话表情 "},   {300, " 购买道具 "},   {301, " 道具成功 "},   {302, " 道具失败 "},
    };
    for (const auto& [sub, text] : kLoggedOnly) {
        if (sub == subId) {
            ZTInfo(kTag, "%s", text);
            return 1;
        }
    }
    ZTInfo(kTag, "用户信息 异常处理 ");
    return 1;
}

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
    endSeatWait();
    postText("GAME_LOGON_FAILURE", "系统分配超时，请重新进入！");
}

void LordMessageController::endSeatWait()
{
    engine::Director::getInstance()->getScheduler()->unschedule(kSeatWaitKey, this);
    m_bWaitDistribute = false;
    LoadingScene::hideModal();
}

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
    if (!isSeatOrNone(chair)) {
        return refuse("handleUserEnter", "chair", chair);
    }
    ZTInfo(kTag, "dwUserID = %lu 桌子 = %d 椅子 = %d  状态：%d", static_cast<unsigned long>(userID), table, chair, status);

    LordPlayerInfoPtr record = m_pLordData->getPlayerInfo(userID);
    if (!record) {
        ZTInfo(kTag, "playerInfo is null !!");
        record = std::make_shared<LordPlayerInfo>();
    }
    record->m_UserHead = head;
    record->m_strNickName = enter.nickName;
    record->m_lOldScore = head.lScore;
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
        own->m_wTableID = table;
        post("GAME_USER_ENTER", data);
    }
    if (m_Scene != nullptr && table == own->m_wTableID) {
        m_Scene->onPlayerIn(record);
        if (status == USER_STATUS_READY && isChair(chair)) {
            m_Scene->showReadyIcon(chair, true);
        }
        m_Scene->refreshPlayerInfo(record);
    }
    return 1;
}

int LordMessageController::handleUserScore(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_SCORE, length)) {
        ZTErr(kTag, "ERROR !!! handleUserScore ");
        return 0;
    }
    const auto record = roomCopyRecord<RoomUserScoreRecord>(data, length);
    ZTInfo(kTag, "handleUserScore, userId=%d, lScore=%lld", static_cast<int>(record.dwUserID),
           static_cast<long long>(record.UserScore.lScore));
    LordPlayerInfoPtr player = m_pLordData->getPlayerInfo(record.dwUserID);
    if (!player) {
        return 1;
    }
    player->setUserScoreInfo(record.UserScore);
    player->m_lOldScore = record.UserScore.lScore;
    if (m_Scene != nullptr && player->m_UserHead.wTableID == user()->m_wTableID) {
        m_Scene->refreshPlayerInfo(player);
    }
    return 1;
}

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
    if (!isSeatOrNone(chair)) {
        return refuse("handleUserStatus", "chair", chair);
    }
    ZTInfo(kTag, "userid = %lu seatid = %d tableid = %d 用户状态 = %d", static_cast<unsigned long>(userID), chair, table,
           status);
    UserInfo* own = user();
    LordPlayerInfoPtr record = m_pLordData->getPlayerInfo(userID);
    if (!record) {
        ZTInfo(kTag, "playerInfo %d is nil", static_cast<int>(userID));
        if (own->m_wTableID != INVALID_TABLE && own->m_wTableID == table) {
            SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, userID, table);
        }
        return 1;
    }
    if (m_pTableScene != nullptr) {
        m_pTableScene->onMoblieUserStatusChange(&changed, record->m_wFaceID, record->m_strNickName);
    }
    const std::uint16_t previousTable = record->m_UserHead.wTableID;
    const bool self = userID == own->m_dwUserID;
    auto dropPlayer = [this, userID](const LordPlayerInfoPtr& player) {
        if (m_Scene != nullptr) {
            m_Scene->onPlayerOut(player);
        }
        m_pLordData->removePlayerInfo(userID);
    };

    if (table == INVALID_TABLE) {
        if (status == USER_STATUS_NONE || (!self && !m_pLordData->getIsGameEnd())) {
            dropPlayer(record);
        } else if (self) {
            if (!m_pLordData->getIsGameEnd()) {
                for (int seat = 0; seat < LordData::kChairCount; ++seat) {
                    LordPlayerInfoPtr sitting = m_pLordData->getPlayerInfoBySeatId(seat, own->m_wTableID);
                    if (sitting && sitting->m_UserHead.dwUserID == own->m_dwUserID) {
                        dropPlayer(sitting);
                        if (m_Scene != nullptr) {
                            m_Scene->scheduleBackHall(0);
                        }
                    }
                }
            }
            own->m_wLastTableID = own->m_wTableID;
            own->m_wLastChairID = own->m_wChairID;
            if (LordPlayerInfoPtr still = m_pLordData->getPlayerInfo(userID)) {
                still->m_UserHead.cbUserStatus = status;
                still->m_UserHead.wTableID = INVALID_TABLE;
                still->m_UserHead.wChairID = chair;
            }
            own->m_wTableID = INVALID_TABLE;
            own->setSeatId(chair);
            own->m_cbUserStatus = status;
        }
        return 1;
    }

    record->m_UserHead.wTableID = table;
    record->m_UserHead.wChairID = chair;
    record->m_UserHead.cbUserStatus = status;
    if (self) {
        own->m_wTableID = table;
        own->setSeatId(chair);
        own->m_cbUserStatus = status;
        m_pLordData->m_cbUserStatus = status;
        if (status >= USER_STATUS_SEATED) {
            endSeatWait();
        }
        if (status == USER_STATUS_OFFLINE || status == USER_STATUS_NONE) {
            ZTInfo(kTag, "离开游戏");
        }
        if (status == USER_STATUS_SEATED || status == USER_STATUS_READY) {
            post("SIT_DOWN_SUCCESS");
            if (m_Scene == nullptr) {
                m_pLordData->setReplaying(false);
                createPlayScene();
                LordScene* scene = m_Scene;
                showPlayScene(false);
                scene->showReadyButton(true);
                SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, 0xFFFFFFFF, 0xFFFFFFFF);
            } else if (previousTable != table) {
                m_Scene->onPlayerIn(m_pLordData->getPlayerInfo(own->m_dwUserID));
                SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, 0xFFFFFFFF, 0xFFFFFFFF);
            }
            if (status == USER_STATUS_READY && m_Scene != nullptr && isChair(chair)) {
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
        if (isChair(chair)) {
            m_Scene->showReadyIcon(chair, status == USER_STATUS_READY);
        }
    }
    return 1;
}

int LordMessageController::handleRequestFailure(const void* data, std::uint16_t length)
{
    const auto record = roomCopyRecord<RoomReqFailureRecord>(data, length);
    const std::string text = Util::getStringWithTChar(record.szDescribeString);
    ZTInfo(kTag, "请求失败 = %s", text.c_str());
    postText("GAME_REQUEST_FAILURE", text);
    return 1;
}

int LordMessageController::handleMobileUserStatus(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_MOBILE_USER_STATUS, length)) {
        ZTErr(kTag, "ERROR !!! handleMobileUserStatus ");
        return 0;
    }
    ZTInfo(kTag, "LordMessageController::handleMobileUserStatus");
    if (m_pTableScene == nullptr) {
        return 1;
    }
    const auto changed = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    if (m_pTableScene->getPlayIsSitDown(changed.dwUserID)) {
        const std::uint8_t status = changed.cbUserStatus;
        const bool standing =
            status == USER_STATUS_NONE || status == USER_STATUS_IDLE || status == USER_STATUS_WATCHING;
        if (standing && changed.dwUserID == user()->m_dwUserID && m_Scene != nullptr) {
            onQuitGameToSelectTable();
            // the table played at 854 x 480; the list beneath it is laid out for the hall's size
            VisibleRect::lazyInit_1280();
            engine::Director::getInstance()->popScene();
        }
    } else {
        SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, changed.dwUserID, changed.wTableID);
    }
    return 1;
}

int LordMessageController::handleCreateTableFailure(const void* data, std::uint16_t length)
{
    return tablekit::roomCreateTableFailure(kTables, data, length, isInRoomPlaying());
}

int LordMessageController::handleInsertTableFailure(const void* data, std::uint16_t length)
{
    return tablekit::roomInsertTableFailure(kTables, data, length);
}

int LordMessageController::handleUpdateOpenTableCount(const void* data, std::uint16_t length)
{
    return tablekit::roomOpenTableCount(kTag, data, length);
}

int LordMessageController::handleUpdateScore(const void* data, std::uint16_t length)
{
    return tablekit::roomUpdateScore(
        kScores, data, length,
        [this](std::uint32_t userID, std::int64_t score) {
            LordPlayerInfoPtr record = m_pLordData->getPlayerInfo(userID);
            if (record) {
                record->setUserNewScore(score);
            }
            return record;
        },
        [this](std::uint32_t userID, std::int64_t score) {
            // the score must not be lost before the user's record arrives
            auto record = std::make_shared<LordPlayerInfo>();
            record->m_UserHead.dwUserID = userID;
            record->m_UserHead.wTableID = INVALID_TABLE;
            record->m_UserHead.wChairID = INVALID_CHAIR;
            record->setUserNewScore(score);
            m_pLordData->setPlayerInfo(userID, record);
        },
        [this](const LordPlayerInfoPtr& record, bool own) {
            auto* scene = m_Scene;
            if (scene == nullptr) {
                return;
            }
            if (own) {
                scene->updateTableInfo();
                scene->updateScore();
            }
            scene->onPlayerIn(record);
        });
}

int LordMessageController::handleDismissAsk(const void* data, std::uint16_t length)
{
    m_pLordData->setDismissUser(roomCopyRecord<RoomValueRecord>(data, length).dwValue);
    if (m_Scene != nullptr) {
        m_Scene->showDismissTip(true);
    }
    return 1;
}

int LordMessageController::handleDismissRespond(const void* data, std::uint16_t length)
{
    static constexpr tablekit::RoomVoteRules kVote{kTag, "handleDismissRespond", true, false};
    return tablekit::showRoomDismissVote(kVote, data, length,
                                         [](std::uint16_t chair) { return isChair(chair); }, m_Scene);
}

int LordMessageController::handleNewTableInfo(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_NEW_TABLE_INFO, length)) {
        ZTErr(kTag, "handleNewTableInfo ERROR !!!");
        return 0;
    }
    const auto info = roomCopyRecord<RoomNewTableInfoRecord>(data, length);
    UserInfo* own = user();
    own->setNewTableId(info.dwTableNumber);
    own->setGameCount(info.wGameCount);
    own->setGamePlayType(info.wPlayType);
    own->setZhuangXian(info.cbZhuangXian);
    own->setFangKaBoss(info.cbFangKaBoss != 0);
    m_pLordData->setOpenUserID(info.dwOpenerUserID);
    m_pLordData->setCurrentGameCount(info.wCurrentGame);
    m_pLordData->setIsSameGame(0);
    ZTInfo(kTag, "LordMessageController::handleNewTableInfo-begin-CurrentGameCount=%d",
           static_cast<int>(m_pLordData->getCurrentGameCount()));
    if (m_pLordData->m_cbUserStatus == USER_STATUS_PLAYING) {
        m_pLordData->setCurrentGameCount(m_pLordData->getCurrentGameCount() + 1);
    }
    ZTInfo(kTag, "LordMessageController::handleNewTableInfo-end-CurrentGameCount=%d",
           static_cast<int>(m_pLordData->getCurrentGameCount()));
    if (m_Scene != nullptr) {
        m_Scene->updateTableInfo();
        m_Scene->showInvite(true);
        m_Scene->updateGameCount();
        if (m_pLordData->getCurrentGameCount() != 0) {
            m_Scene->autoUserReadyReq();
        }
    }
    post("DELAY_CREATE_TABLE_SUCCESS");
    return 1;
}

int LordMessageController::handleNewTableOff(const void* data, std::uint16_t length)
{
    const auto record = roomCopyRecord<RoomNewTableOffRecord>(data, length);
    LordScene* scene = m_Scene;
    LordPlayerInfoPtr player;
    if (scene != nullptr) {
        player = scene->QueryLordPlayerInfo(record.dwUserID);
        if (!player) {
            player = m_pLordData->getPlayerInfo(record.dwUserID);
        }
    }
    if (player) {
        const std::uint16_t chair = player->m_UserHead.wChairID;
        if (!isChair(chair)) {
            return refuse("handleNewTableOff", "chair", chair);
        }
        RoomNewTableOffRecord& entry = m_pLordData->m_TableOffInfo[chair];
        entry = RoomNewTableOffRecord{};
        entry.dwUserID = record.dwUserID;
        entry.dwBombCount = record.dwBombCount;
        entry.dwWinCount = record.dwWinCount;
        entry.dwLinWinCount = record.dwLinWinCount;
        entry.dwWinMax = record.dwWinMax;
        entry.lTotalScore = record.lTotalScore;
        if (record.dwUserID == user()->m_dwUserID) {
            m_pLordData->setIsGameEnd(true);
            scene->scheduleOnce([scene](float) { scene->showGameEndInfo(); }, kResultDelaySeconds, "showGameEndInfo");
            scene->showDismissTip(false);
        }
    }
    ZTInfo(kTag, "id=%d,dwBombCount=%d,dwWinCount=%d,dwLinWinCount=%d,dwWinMax=%d,score=%lld",
           static_cast<int>(record.dwUserID), static_cast<int>(record.dwBombCount), static_cast<int>(record.dwWinCount),
           static_cast<int>(record.dwLinWinCount), static_cast<int>(record.dwWinMax),
           static_cast<long long>(record.lTotalScore));
    return 1;
}

// ---- main 4: table status ----

int LordMessageController::handleTableAck(int subId, const void* data, std::uint16_t length)
{
    if (subId == 100) {
        if (!roomTableStatusListOk(data, length)) {
            ZTErr(kTag, "handleTableStatusList ERROR !!! length=%u", static_cast<unsigned>(length));
            return 0;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        const std::size_t count = (length - sizeof(RoomTableStatusListHead)) / sizeof(tagTableStatus);
        for (std::size_t i = 0; i < count; ++i) {
            tagTableStatus status{};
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

// ---- main 100: table frame ----

int LordMessageController::handleMainFrameAck(int subId, const void* data, std::uint16_t length)
{
    switch (subId) {
    case 1:
        ZTInfo(kTag, " handleMainFrameAck 游戏配置 ");
        return 1;
    case 2:
        ZTInfo(kTag, " handleMainFrameAck  用户准备 ");
        return 1;
    case 3:
        ZTInfo(kTag, " handleMainFrameAck  旁观配置 ");
        return 1;
    case 10:
        return handleUserChat(data, length);
    case 11:
        return handleUserExpression(data, length);
    case 12:
        return handleGameUserChatOfSound(data, length);
    case 100:
        return handleMainFrameGameStatus(data, length);
    case 101:
        return handleMainFrameGameScene(data, length);
    case 200:
        ZTInfo(kTag, " handleMainFrameAck  系统消息 ");
        return 1;
    default:
        ZTInfo(kTag, " handleMainFrameAck 框架命令 异常处理 ");
        return 1;
    }
}

bool LordMessageController::senderChair(std::uint32_t userID, int fallback, int& chair, int& voiceSet) const
{
    LordPlayerInfoPtr sender = m_pLordData->getPlayerInfo(userID);
    if (!sender) {
        chair = fallback;
        voiceSet = 1;
        return true;
    }
    chair = sender->m_UserHead.wChairID;
    voiceSet = sender->m_UserHead.cbGender != 0 ? 1 : 0;
    return isChair(chair);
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
    int index = 1;
    if (m_pLordData->getPlayerInfo(chat.dwSendUserID)) {
        index = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    }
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

int LordMessageController::handleGameUserChatOfSound(const void* data, std::uint16_t length)
{
    return tablekit::storeRoomVoicePiece(kTag, data, length, [this](std::uint32_t userID) -> std::optional<std::uint16_t> {
        const LordPlayerInfoPtr sender = m_pLordData->getPlayerInfo(userID);
        return sender ? sender->m_UserHead.wChairID : 0;
    });
}

int LordMessageController::handleMainFrameGameStatus(const void* data, std::uint16_t length)
{
    if (length != sizeof(RoomGameStatusRecord)) {
        ZTErr(kTag, "handleMainFrameGameStatus  ERROR !!!");
    }
    const auto status = roomCopyRecord<RoomGameStatusRecord>(data, length);
    ZTInfo(kTag, "游戏状态 ＝ %d 旁观标志 = %d", status.cbGameStatus, status.cbAllowLookon);
    m_pLordData->m_cbGameStatus = status.cbGameStatus;
    return 1;
}

int LordMessageController::handleMainFrameGameScene(const void* data, std::uint16_t length)
{
    switch (m_pLordData->m_cbGameStatus) {
    case LordData::kStatusFree:
        return handleGameSceneFree(data, length);
    case LordData::kStatusCall:
        return handleGameSceneCall(data, length);
    case LordData::kStatusPlay:
        return handleGameScenePlay(data, length);
    default:
        return 1;
    }
}

int LordMessageController::handleGameSceneFree(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleGameSceneFree 长度 = %d  结构体长度=%d", static_cast<int>(length),
           static_cast<int>(sizeof(LordSceneFreeRecord)));
    if (length != sizeof(LordSceneFreeRecord)) {
        ZTErr(kTag, "handleGameSceneFree ERROR !!!");
        return 0;
    }
    const auto record = roomCopyRecord<LordSceneFreeRecord>(data, length);
    m_pLordData->m_nBaseScore = record.lBaseScore;
    if (m_Scene != nullptr) {
        m_Scene->setBaseScore(record.lBaseScore);
    }
    if (user()->m_wTableID != INVALID_TABLE) {
        SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, 0xFFFF, user()->m_wTableID);
    }
    return 1;
}

int LordMessageController::handleGameSceneCall(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordSceneCallRecord)) {
        ZTErr(kTag, "handleGameSceneCall ERROR !!!");
        return 0;
    }
    ZTInfo(kTag, "游戏 叫分处理");
    const auto record = roomCopyRecord<LordSceneCallRecord>(data, length);
    if (!isChair(record.wCurrentUser)) {
        return refuse("handleGameSceneCall", "chair", record.wCurrentUser);
    }
    m_pLordData->m_nBaseScore = record.lBaseScore;
    m_pLordData->m_wCurUserSeatId = record.wCurrentUser;
    m_pLordData->setHandCards(record.cbHandCardData, kHandCards);
    if (m_Scene != nullptr) {
        m_Scene->setBaseScore(record.lBaseScore);
        m_Scene->startAlarm(record.wCurrentUser, m_pLordData->m_cbCallClock);
        if (record.wCurrentUser == user()->m_wChairID) {
            m_Scene->showCallScore(true, record.cbCallScore);
        }
        for (int chair = 0; chair < kGameChairs; ++chair) {
            const std::uint8_t call = record.cbScoreInfo[chair];
            m_Scene->showSpeak(chair, call != 0 ? call + 1 : 0, false);
        }
        m_Scene->setHandCards(&m_pLordData->getHandCards());
    }
    return 1;
}

int LordMessageController::handleGameScenePlay(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordScenePlayRecord)) {
        ZTErr(kTag, "handleGameScenePlay ERROR !!!");
        return 0;
    }
    ZTInfo(kTag, "游戏进行中处理");
    auto record = roomCopyRecord<LordScenePlayRecord>(data, length);
    const std::uint8_t lastCount = record.cbTurnCardCount;
    if (!isSeatOrNone(record.wCurrentUser) || (lastCount > 0 && !isChair(record.wTurnWiner))) {
        return refuse("handleGameScenePlay", "chair", record.wCurrentUser);
    }
    if (lastCount > kHandCards) {
        return refuse("handleGameScenePlay", "count", lastCount);
    }
    for (std::uint8_t count : record.cbHandCardCount) {
        if (count > kHandCards) {
            return refuse("handleGameScenePlay", "count", count);
        }
    }
    const std::uint16_t own = user()->m_wChairID;
    m_pLordData->m_nBaseScore = record.lBaseScore;
    m_pLordData->m_wLastOutUser = record.wTurnWiner;
    m_pLordData->m_wCurUserSeatId = record.wCurrentUser;
    if (isChair(own)) {
        m_pLordData->setHandCards(record.cbHandCardData[own], record.cbHandCardCount[own]);
        m_pLordData->m_bTrust = record.cbUserTrust[own] != 0;
    }
    for (int chair = 0; chair < kGameChairs; ++chair) {
        m_pLordData->m_nCardCount[static_cast<std::size_t>(chair)] = record.cbHandCardCount[chair];
    }
    m_pLordData->m_cbLastCardCount = lastCount;
    m_pLordData->m_cbLastCards.fill(0);
    std::memcpy(m_pLordData->m_cbLastCards.data(), record.cbTurnCardData, lastCount);
    m_pLordData->m_bHeartThreeRule = record.cbHeartThreeRule != 0;

    LordScene* scene = m_Scene;
    if (scene == nullptr) {
        return 1;
    }
    scene->setBaseScore(record.lBaseScore);
    scene->showReadyButton(false);
    scene->initSpeak();
    for (int chair = 0; chair < kGameChairs; ++chair) {
        scene->setTakoutCards(chair, nullptr, 0, false);
    }
    scene->setHandCards(&m_pLordData->getHandCards());
    if (lastCount > 0) {
        scene->setLastTakeOutCard(record.wTurnWiner, record.cbTurnCardData, lastCount);
        scene->setTakoutCards(record.wTurnWiner, record.cbTurnCardData, lastCount, false);
    }
    for (int chair = 0; chair < kGameChairs; ++chair) {
        scene->showReadyIcon(chair, false);
        scene->setCardsCount(chair, record.cbHandCardCount[chair]);
    }
    if (record.wCurrentUser == own) {
        scene->startAlarm(own, m_pLordData->m_cbTurnClock);
        scene->showTakeout(true);
    }
    return 1;
}

// ---- main 200: the game ----

int LordMessageController::handleGameAck(int subId, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleGameAck 游戏命令 %d", subId);
    switch (subId) {
    case SUB_S_SEND_CARD:
        return handleGameSendCard(data, length);
    case SUB_S_LAND_SCORE:
        if (m_pLordData->getReplaying()) {
            return 0;
        }
        return handleLandScore(data, length);
    case SUB_S_GAME_START:
        return handleGameStart(data, length);
    case SUB_S_OUT_CARD:
        return handleGameTakeOutCard(data, length);
    case SUB_S_PASS_CARD:
        return handleGamePassCard(data, length);
    case SUB_S_GAME_END:
        return handleGameOver(data, length);
    case SUB_S_TRUST:
    case 108:
    case 110:
    case 111:
    case 112:
    case 113:
        return 1;
    default:
        ZTInfo(kTag, "框架命令 异常处理 ");
        return 1;
    }
}

void LordMessageController::countRound()
{
    if (m_pLordData->getIsSameGame() == 0) {
        ZTInfo(kTag, "handleGameStart-gameCount=%d", static_cast<int>(m_pLordData->getCurrentGameCount()));
        m_pLordData->setCurrentGameCount(m_pLordData->getCurrentGameCount() + 1);
        ZTInfo(kTag, "handleGameStart-gameCount=%d", static_cast<int>(m_pLordData->getCurrentGameCount()));
        m_pLordData->setIsSameGame(1);
    }
    m_pLordData->setIsShowGameEnd(false);
}

int LordMessageController::handleGameSendCard(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "LordMessageController::handleGameSendCard begin");
    if (length != sizeof(LordSendCardRecord)) {
        ZTErr(kTag, "LordMessageController::handleGameSendCard error");
        return 0;
    }
    auto record = roomCopyRecord<LordSendCardRecord>(data, length);
    const bool replay = m_pLordData->getReplaying();
    const std::uint16_t replayChair = m_wReplayChair;
    if (!isChair(record.wCurrentUser)) {
        return refuse("handleGameSendCard", "chair", record.wCurrentUser);
    }
    if (replay && !isChair(replayChair)) {
        return refuse("handleGameSendCard", "replay chair", replayChair);
    }
    const std::uint16_t own = user()->m_wChairID;
    LordScene* scene = m_Scene;
    if (replay) {
        setPlaying(0);
        m_pLordData->m_wCurUserSeatId = record.wCurrentUser;
        m_pLordData->m_bHeartThreeRule = record.cbHeartThreeRule != 0;
        if (scene != nullptr) {
            scene->setTakoutReplayingCards(replayChair, record.cbCardData[replayChair], kHandCards, true);
        }
        if (replayChair == own) {
            m_pLordData->setHandCards(record.cbCardData[replayChair], kHandCards);
        }
        m_pLordData->m_nCardCount[replayChair] = kHandCards;
        countRound();
        if (scene != nullptr) {
            scene->hideResult();
            scene->showReadyButton(false);
            scene->initSpeak();
            scene->updateGameCount();
            scene->showReadyIcon(replayChair, false);
            scene->setTakoutCards(replayChair, nullptr, 0, false);
        }
        return 0;
    }
    if (scene != nullptr) {
        scene->initStartInfo();
    }
    m_pLordData->m_wCurUserSeatId = record.wCurrentUser;
    m_pLordData->m_bHeartThreeRule = record.cbHeartThreeRule != 0;
    setPlaying(1);
    countRound();
    for (int chair = 0; chair < kGameChairs; ++chair) {
        if (chair == own) {
            m_pLordData->setHandCards(record.cbCardData[chair], kHandCards);
        }
        m_pLordData->m_nCardCount[static_cast<std::size_t>(chair)] = kHandCards;
    }
    if (scene != nullptr) {
        scene->setResultCanReset(false);
        scene->showInvite(false);
        scene->hideResult();
        scene->showReadyButton(false);
        scene->initSpeak();
        scene->updateGameCount();
        for (int chair = 0; chair < kGameChairs; ++chair) {
            scene->showReadyIcon(chair, false);
            scene->setTakoutCards(chair, nullptr, 0, false);
        }
        scene->showDispathCardAnim();
    }
    ZTInfo(kTag, "LordMessageController::handleGameSendCard end");
    return 1;
}

int LordMessageController::handleLandScore(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordBaseScoreRecord)) {
        ZTErr(kTag, "handleLandScore ERROR !!!");
        return 0;
    }
    m_pLordData->m_nBaseScore = roomCopyRecord<LordBaseScoreRecord>(data, length).cbBaseScore;
    return 1;
}

int LordMessageController::handleGameStart(const void* /*data*/, std::uint16_t length)
{
    ZTInfo(kTag, " handleGameStart 游戏开始 ");
    if (length != sizeof(LordGameStartRecord)) {
        ZTErr(kTag, "handleGameStart ERROR !!!");
        return 0;
    }
    LordScene* scene = m_Scene;
    const std::uint16_t chair = m_wReplayChair;
    if (m_pLordData->getReplaying()) {
        if (!isChair(chair)) {
            return refuse("handleGameStart", "replay chair", chair);
        }
        if (chair == 0) {
            SoundManager::instance()->stopBgMusic();
            SoundManager::instance()->playBgMusic(1);
        }
        countRound();
        if (scene != nullptr) {
            scene->hideResult();
            scene->showReadyButton(false);
            scene->initSpeak();
            scene->updateGameCount();
            scene->showReadyIcon(chair, false);
        }
        m_pLordData->m_nCardCount[chair] = kHandCards;
        if (scene != nullptr) {
            scene->setTakoutCards(chair, nullptr, 0, false);
            scene->showDispathCardAnim();
        }
        return 0;
    }
    if (scene != nullptr) {
        scene->initStartInfo();
    }
    SoundManager::instance()->stopBgMusic();
    SoundManager::instance()->playBgMusic(1);
    countRound();
    if (scene != nullptr) {
        scene->setResultCanReset(false);
        scene->showInvite(false);
        scene->hideResult();
        scene->showReadyButton(false);
        scene->initSpeak();
        scene->updateGameCount();
        for (int seat = 0; seat < kGameChairs; ++seat) {
            scene->showReadyIcon(seat, false);
            scene->setTakoutCards(seat, nullptr, 0, false);
        }
        scene->showDispathCardAnim();
    }
    return 1;
}

int LordMessageController::handleGameTakeOutCard(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordOutCardRecord)) {
        ZTErr(kTag, "handleGameTakeOutCard ERROR !!!");
        return 0;
    }
    auto record = roomCopyRecord<LordOutCardRecord>(data, length);
    const int count = record.cbCardCount;
    const std::uint16_t player = record.wOutCardUser;
    const std::uint16_t next = record.wCurrentUser;
    if (count > kHandCards) {
        return refuse("handleGameTakeOutCard", "count", count);
    }
    if (record.cbLeftCount > kHandCards) {
        return refuse("handleGameTakeOutCard", "left", record.cbLeftCount);
    }
    if (!isChair(player) || !isSeatOrNone(next)) {
        return refuse("handleGameTakeOutCard", "chair", isChair(player) ? next : player);
    }
    const std::uint16_t own = user()->m_wChairID;
    const bool self = player == own;
    if (self) {
        ZTInfo(kTag, "自己出牌");
    }
    m_pLordData->m_bCanPass = true;
    m_pLordData->m_wCurUserSeatId = next;
    m_pLordData->m_nCardCount[player] = record.cbLeftCount;
    m_pLordData->m_wLastOutUser = player;
    // the played cards only, the rest of the row zero
    m_pLordData->m_cbLastCards.fill(0);
    std::memcpy(m_pLordData->m_cbLastCards.data(), record.cbCardData, static_cast<std::size_t>(count));
    m_pLordData->m_cbLastCardCount = static_cast<std::uint8_t>(count);
    m_pLordData->m_cbGameStatus = LordData::kStatusPlay;
    if (self) {
        m_pLordData->removeHandCards(record.cbCardData, count);
    }

    LordScene* scene = m_Scene;
    if (scene == nullptr) {
        return 1;
    }
    if (LordScene::getReplaying()) {
        scene->removeHandReplayingCards(player, record.cbCardData, count);
    }
    scene->stopAlarm();
    scene->setLastTakeOutCard(player, record.cbCardData, count);
    scene->setCardsCount(player, record.cbLeftCount);
    scene->playCardsSound(player, record.cbCardData, count);
    scene->playHandCountSound(player, record.cbLeftCount);
    if (self) {
        scene->showTakeoutCardsAnim(record.cbCardData, count);
        scene->showTakeout(false);
    } else {
        scene->setTakoutCards(player, record.cbCardData, count, false);
    }
    CardList played(record.cbCardData, record.cbCardData + count);
    sortCards(played);
    const std::uint8_t turnClock = m_pLordData->m_cbTurnClock;
    if (CardPattern::parseCards(played).getCardsType() == kTypeJokers) {
        // nobody answers two jokers: the table clears after a moment and the next player leads
        if (next == own) {
            m_pLordData->m_bCanPass = false;
        }
        LordData* state = m_pLordData;
        scene->scheduleOnce(
            [scene, state, next, own, turnClock](float) {
                if (next != kNoNextChair) {
                    scene->startAlarm(next, turnClock);
                }
                if (next == own) {
                    scene->showTakeout(true);
                }
                for (int chair = 0; chair < kGameChairs; ++chair) {
                    scene->showSpeak(chair, 0, true);
                    if (!state->getIsShowGameEnd()) {
                        scene->setTakoutCards(chair, nullptr, 0, false);
                    }
                }
            },
            kResultDelaySeconds, "clearJokersTrick");
    } else if (next != kNoNextChair) {
        scene->startAlarm(next, turnClock);
        scene->setTakoutCards(next, nullptr, 0, false);
        scene->showSpeak(next, 0, true);
        if (next == own) {
            scene->showTakeout(true);
        }
    }
    return 1;
}

int LordMessageController::voiceSetOfChair(int chair) const
{
    LordPlayerInfoPtr player = m_pLordData->getPlayerInfoBySeatId(chair);
    if (!player) {
        return -1;
    }
    return player->m_UserHead.cbGender != 0 ? 1 : 0;
}

int LordMessageController::handleGamePassCard(const void* data, std::uint16_t length)
{
    if (length != sizeof(LordPassCardRecord)) {
        ZTErr(kTag, "handleGamePassCard ERROR !!!");
        return 0;
    }
    const auto record = roomCopyRecord<LordPassCardRecord>(data, length);
    const std::uint16_t passer = record.wPassUser;
    const std::uint16_t next = record.wCurrentUser;
    if (!isChair(passer) || !isChair(next)) {
        return refuse("handleGamePassCard", "chair", isChair(passer) ? next : passer);
    }
    const std::uint16_t own = user()->m_wChairID;
    const std::uint8_t turnClock = m_pLordData->m_cbTurnClock;
    m_pLordData->m_wCurUserSeatId = next;
    m_pLordData->m_cbGameStatus = LordData::kStatusPlay;
    LordScene* scene = m_Scene;
    if (scene != nullptr) {
        scene->stopAlarm();
        scene->showSpeak(passer, 5, true);
        scene->startAlarm(next, turnClock);
        scene->setTakoutCards(next, nullptr, 0, false);
        scene->showSpeak(next, 0, true);
    }
    if (next == own) {
        // a new trick is led, not answered
        m_pLordData->m_bCanPass = record.cbNewTurn == 0;
        if (scene != nullptr) {
            scene->showTakeout(true);
        }
    }
    if (passer == own && scene != nullptr) {
        scene->showTakeout(false);
    }
    const int voiceSet = voiceSetOfChair(passer);
    if (voiceSet >= 0) {
        SoundManager::instance()->playPassSound(voiceSet);
    }
    return 1;
}

int LordMessageController::handleGameOver(const void* data, std::uint16_t length)
{
    LordScene* scene = m_Scene;
    if (length != sizeof(LordGameOverRecord) || scene == nullptr) {
        ZTErr(kTag, "handleGameOver ERROR !!! length=%u", static_cast<unsigned>(length));
        return 0;
    }
    const auto record = roomCopyRecord<LordGameOverRecord>(data, length);
    int total = 0;
    for (std::uint8_t left : record.cbCardCount) {
        if (left > kHandCards) {
            return refuse("handleGameOver", "count", left);
        }
        total += left;
    }
    if (total > kGameChairs * kHandCards) {
        return refuse("handleGameOver", "total", total);
    }
    SoundManager::instance()->stopBgMusic();
    const std::uint16_t own = user()->m_wChairID;
    m_pLordData->m_bSelfWin = isChair(own) && record.lGameScore[own] > 0;
    m_pLordData->setIsSameGame(0);
    m_pLordData->setIsShowGameEnd(true);
    Card cards[kGameChairs * kHandCards];
    std::memcpy(cards, record.cbCardData, sizeof(cards));
    int offset = 0;
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const int left = record.cbCardCount[chair];
        m_pLordData->m_lGameScore[static_cast<std::size_t>(chair)] = record.lGameScore[chair];
        m_pLordData->m_nCardCount[static_cast<std::size_t>(chair)] = left;
        if (left > 0) {
            scene->setTakoutCards(chair, cards + offset, left, true);
        }
        offset += left;
        scene->showSpeak(chair, 0, true);
        if (chair == own) {
            scene->removeAllHandCards();
        }
    }
    m_pLordData->m_cbGameStatus = LordData::kStatusFree;
    scene->onTrust(own, false);
    scene->scheduleOnce([scene](float dt) { scene->showResult(dt); }, kResultDelaySeconds, "showResult");
    return 1;
}

// ---- replays ----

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
    scene->release();

    const std::size_t count = playerCount < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(playerCount), players.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CMD_C_ReplayTableInfo* seat = players[i];
        if (seat == nullptr) {
            continue;
        }
        if (!isChair(seat->wChairID)) {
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
            m_pLordData->setPlayerInfo(seat->dwUserID, record);
        }
        record->m_UserHead = head;
        record->m_strNickName = Util::getStringWithTChar(seat->szNickName);
        record->m_lOldScore = 0;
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

void LordMessageController::clearMainScene(bool removeOnly)
{
    user()->setCurrentServerID(0);
    m_pLordData->setIsSameGame(0);
    MainController::getInstance()->m_bEnteringRoom = false;
    if (m_Scene != nullptr) {
        m_Scene->exitGame(removeOnly);
    }
}

// ---- leaving ----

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
    if (own->m_cbUserStatus == USER_STATUS_PLAYING) {
        own->m_cbUserStatus = USER_STATUS_IDLE;
        own->setCurrentServerID(0);
        if (TableScene* list = m_pTableScene) {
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
    m_pLordData->resetPlayerInfo();
}

void LordMessageController::onQuitGameToSelectTable()
{
    ZTInfo(kTag, "LordMessageController::onQuitGameToSelectTable");
    LoadingScene::hideModal();
    UserInfo* own = user();
    own->m_wLastChairID = own->m_wChairID;
    own->m_wLastTableID = own->m_wTableID;
    own->m_wTableID = INVALID_TABLE;
    own->setSeatId(INVALID_CHAIR);
    own->m_cbUserStatus = USER_STATUS_IDLE;
    m_pLordData->init();
    if (m_Scene != nullptr) {
        m_Scene->stopAlarm();
        m_Scene = nullptr;
    }
}

void LordMessageController::onTableSceneQuit()
{
    m_pLordData->resetPlayerInfo();
    if (TableScene* list = m_pTableScene) {
        m_pTableScene = nullptr;
        list->release();
    }
}

} // namespace zmz
