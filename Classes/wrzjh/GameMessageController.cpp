// The room half of the Zha Jin Hua controller: login, configuration, users and private tables,
// table status and the table frame, with the game's scene records of 100/101.
#include "wrzjh/GameMessageController.h"

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/SoundManager.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"
#include "table/RoomScores.h"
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

#include <cstdlib>
#include <cstring>
#include <string>

namespace wrzjh {

namespace {

constexpr const char* kTag = "GameMessageController";
constexpr tablekit::RoomTableRules kTables{kTag, true, tablekit::RoomNotice::Prompt};
constexpr tablekit::RoomScoreRules kScores{kTag, true};
constexpr const char* kPlayingKey = "GAME_IS_PLAYING";
constexpr std::uint32_t kAnyRule = 0xFFFFFFFF;

void post(const char* name, const void* object = nullptr)
{
    // Observers read the raw record during the post only and never write it.
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}




void sendGameRule()
{
    SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, kAnyRule, kAnyRule);
}

constexpr tablekit::RoomTalkRules kTalk{kTag, "chair", GameMessageController::kQuickPhraseCount, GameMessageController::kExpressionCount,
                                        true, tablekit::phraseDigits, GameData::validChair};

} // namespace

GameMessageController* GameMessageController::instance()
{
    static GameMessageController* s_instance = new GameMessageController();
    return s_instance;
}

GameMessageController::GameMessageController() : m_pGameData(GameData::instance())
{
    ZTInfo(kTag, " GameMessageController() ");
}

void GameMessageController::storePlaying(int playing)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kPlayingKey, playing);
    store->flush();
}

bool GameMessageController::isInRoomPlaying() const
{
    return m_Scene != nullptr || m_pTableScene != nullptr;
}

void GameMessageController::forgetScene(const GameScene* scene)
{
    if (scene != nullptr && m_Scene == scene) {
        m_Scene = nullptr;
    }
}

int GameMessageController::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleMessage, main=%d, sub=%d", mainId, subId);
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
        // The list shows which tables are locked, so that entering one asks for its password.
        if (m_pTableScene == nullptr) {
            return 1;
        }
        return tablekit::roomTableStatus(kTag, subId, data, length, [this](std::uint16_t table, bool playing, bool locked) {
            m_pTableScene->setTableStatus(table, playing, locked);
        });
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

int GameMessageController::handleLoginAck(int sub, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleLoginAck 登录回应消息 %d", sub);
    switch (sub) {
    case ROOM_LOGIN_SUCCESS.subId:
        ZTInfo(kTag, "    ****房间登录成功");
        return 1;
    case ROOM_LOGIN_FAILURE.subId: {
        const auto record = roomCopyRecord<HallResultTextRecord>(data, length);
        const std::string text = Util::getStringWithTChar(record.szText);
        ZTInfo(kTag, "strerr = %s  , errorno = %d", text.c_str(), static_cast<int>(record.lResultCode));
        post("GAME_LOGON_FAILURE", data);
        PromptLayer::createObject(text);
        return 1;
    }
    case ROOM_LOGIN_FINISH.subId:
        return hanleLoginFinish(data);
    case ROOM_UPDATE_NOTIFY.subId: {
        const auto record = roomCopyRecord<RoomVersionNoticeRecord>(data, length);
        ZTInfo(kTag, "curversion = %ld, curframe = %ld currentPlazaVersion = %ld", static_cast<long>(record.curversion),
               static_cast<long>(record.curframe), static_cast<long>(record.currentPlazaVersion));
        ZTInfo(kTag, "MustUpdatePlaza = %d cbMustUpdateClient = %d, cbAdviceUpdateClient = %d",
               static_cast<int>(record.MustUpdatePlaza), static_cast<int>(record.cbMustUpdateClient),
               static_cast<int>(record.cbAdviceUpdateClient));
        return 1;
    }
    default:
        ZTInfo(kTag, "登录异常处理 ");
        return 1;
    }
}

void GameMessageController::createPlayScene(bool stopHallMusic)
{
    GameScene* scene = GameScene::create();
    if (scene == nullptr) {
        return;
    }
    m_Scene = scene;
    scene->bindData(m_pGameData);
    if (stopHallMusic) {
        ::SoundManager::instance()->stopBgMusic();
        ZTInfo(kTag, "----------------------stophallBgMusic-------------");
    }
    MainController::getInstance()->closeNetConnectLayout(0);
    engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
}

int GameMessageController::hanleLoginFinish(const void* data)
{
    ZTInfo(kTag, "登录房间完成 %lx", static_cast<unsigned long>(m_pGameData->m_dwServerRule));
    post("GAME_LOGIN_FINISH", data);
    UserInfo* user = UserInfo::instance();

    if ((m_pGameData->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0) {
        if (user->m_wChairID == INVALID_CHAIR) {
            SendMsg::sendSitDownReq(SendMsg::kGameSlot, INVALID_TABLE, INVALID_CHAIR);
            return 1;
        }
        ZTInfo(kTag, "断线重连");
        if (m_Scene != nullptr) {
            return 1;
        }
        m_pGameData->setReplaying(false);
        createPlayScene(true);
        SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID);
        sendGameRule();
        return 1;
    }

    switch (m_pGameData->m_cbSelfStatus) {
    case USER_STATUS_NONE:
    case USER_STATUS_IDLE: {
        const enterGameType type = user->getEnterGameType();
        if (type == ENTER_GAME_CREATE_TABLE) {
            SendMsg::sendCreateTable(SendMsg::kGameSlot, static_cast<std::uint16_t>(user->getGameCount()),
                                     static_cast<std::uint16_t>(user->getGamePlayType()),
                                     user->getZhuangXian() != 0 ? 1 : 0, user->getFangKaBoss() ? 1 : 0);
        } else if (type == ENTER_GAME_JOIN_TABLE) {
            SendMsg::sendInsertTable(SendMsg::kGameSlot, user->getNewTableId());
        } else if (type == ENTER_GAME_TABLE_LIST && m_pTableScene == nullptr) {
            TableScene* list = TableScene::create();
            if (list != nullptr) {
                list->retain();
                list->bindData(m_pGameData);
                m_pTableScene = list;
                engine::Director::getInstance()->pushScene(SceneBase::createScene(list));
            }
        }
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setIntegerForKey(UserInfo::kEnterTypeKey, static_cast<int>(type));
        store->flush();
        ZTInfo(kTag, "进入房间 由客户端选择桌子和椅子");
        return 1;
    }
    case USER_STATUS_SEATED:
    case USER_STATUS_READY:
    case USER_STATUS_PLAYING:
    case USER_STATUS_OFFLINE:
        user->m_cbReconnect = 1;
        if (m_Scene == nullptr) {
            m_pGameData->setReplaying(false);
            createPlayScene(false);
        }
        ZTInfo(kTag, "断线重连");
        sendGameRule();
        return 1;
    default:
        return 1;
    }
}

// ---- main 2: configuration ----

int GameMessageController::handleConfigAck(int sub, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleConfigAck 房间配置消息 %d", sub);
    switch (sub) {
    case ROOM_CONFIG_LIST.subId:
        ZTInfo(kTag, "列表配置");
        return 1;
    case ROOM_CONFIG_SERVER.subId: {
        if (!roomReplySizeOk(ROOM_CONFIG_SERVER, length)) {
            ZTErr(kTag, "ERROR !!! handleRoomConfig ");
            return 0;
        }
        ZTInfo(kTag, "  setMatchRule  ------- ");
        const auto record = roomCopyRecord<RoomConfigRecord>(data, length);
        m_pGameData->m_dwServerRule = record.dwServerRule;
        // The table list needs the room's size and entry score.
        m_pGameData->m_wTableCount = static_cast<std::uint16_t>(
            record.wTableCount > kRoomMaxTableCount ? kRoomMaxTableCount : record.wTableCount);
        m_pGameData->m_llMinTableScore = record.lMinTableScore;
        return 1;
    }
    case ROOM_CONFIG_PROPERTY.subId:
        ZTInfo(kTag, "道具配置");
        return 1;
    case ROOM_CONFIG_FINISH.subId:
        ZTInfo(kTag, "房间桌子配置完成");
        return 1;
    default:
        ZTInfo(kTag, "handle Config Message ERROR! ");
        return 1;
    }
}

// ---- main 3: users and private tables ----

int GameMessageController::handleUserAck(int sub, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleUserAck 用户消息 %d", sub);
    switch (sub) {
    case ROOM_USER_ENTER.subId:
        return handleUserEnter(data, length);
    case ROOM_USER_SCORE.subId:
        return handleUserScore(data, length);
    case ROOM_USER_STATUS.subId:
        return handleUserStatus(data, length);
    case ROOM_USER_REQ_FAILURE.subId:
        return handleUserReqFailure(data, length);
    case ROOM_CREATE_TABLE_FAILURE.subId:
        return handleCreateTableFailure(data, length);
    case ROOM_INSERT_TABLE_FAILURE.subId:
        return handleInsertTableFailure(data, length);
    case ROOM_OPEN_TABLE_COUNT.subId:
        return handleUpdateOpenTableCount(data, length);
    case ROOM_UPDATE_SCORE.subId:
        return handleUpdateScore(data, length);
    case ROOM_DISMISS_ASK.subId:
        return handleDismissAsk(data, length);
    case ROOM_DISMISS_ASK_RESPOND.subId:
        return handleDismissAskRespond(data, length);
    case ROOM_NEW_TABLE_INFO.subId:
        return handleNewTableInfo(data, length);
    case ROOM_NEW_TABLE_OFF.subId:
        return handleNewTableOff(data, length);
    default:
        break;
    }
    static const struct {
        int sub;
        const char* text;
    } kLoggedOnly[] = {
        {1, " 用户规则 "},     {2, " 用户旁观 "},     {3, " 用户坐下 "},     {4, " 用户起立 "},     {5, " 用户邀请 "},
        {6, " 邀请请求 "},     {7, " 拒绝玩家坐下 "}, {12, " 等待分配 "},    {201, " 用户聊天信息 "}, {202, " 表情消息 "},
        {203, " 私聊消息 "},   {204, " 私聊表情 "},   {205, " 会话消息 "},   {206, " 会话表情 "},   {300, " 购买道具 "},
        {301, " 道具成功 "},   {302, " 道具失败 "},
    };
    for (const auto& entry : kLoggedOnly) {
        if (entry.sub == sub) {
            ZTInfo(kTag, "%s", entry.text);
            return 1;
        }
    }
    ZTInfo(kTag, "handle User Message Index ERROR!!! ");
    return 1;
}

int GameMessageController::handleUserEnter(const void* data, std::uint16_t length)
{
    RoomUserEnter enter;
    if (!parseRoomUserEnter(data, length, enter) || !GameData::validChairOrNone(enter.head.wChairID) || !saneAmount(enter.head.lScore)) {
        ZTErr(kTag, "ERROR !!! handleUserEnter ");
        return 0;
    }
    const RoomUserHeadRecord& head = enter.head;
    const auto item = roomCopyRecord<RoomUserDataItem>(static_cast<const std::uint8_t*>(data) + sizeof(RoomUserHeadRecord),
                                                       length - sizeof(RoomUserHeadRecord));
    ZTInfo(kTag, "wDataSize = %d wDataDescribe = %d", static_cast<int>(item.wDataSize), static_cast<int>(item.wDataDescribe));
    if (item.wDataDescribe == ROOM_DATA_NICKNAME) {
        ZTInfo(kTag, " nickName = %s", enter.nickName.c_str());
    }

    GamePlayerInfoPtr record = m_pGameData->getPlayerInfo(head.dwUserID);
    if (!record) {
        ZTInfo(kTag, "playerInfo is null !!");
        record = std::make_shared<GamePlayerInfo>();
    }
    record->m_head = head;
    record->m_strNickName = enter.nickName;
    record->m_wFaceID = head.wFaceID;
    record->m_llScoreLimit = head.lScore;
    record->m_dwCustomFaceID = head.m_customFaceId;
    ZTInfo(kTag, "dataBuf.lScore  = %lld, dataBuf.wChairID  = %d", static_cast<long long>(head.lScore),
           static_cast<int>(head.wChairID));
    m_pGameData->setPlayerInfo(head.dwUserID, record);

    if (m_pTableScene != nullptr) {
        const CMD_GR_UserStatus status{head.dwUserID, head.wTableID, head.wChairID, head.cbUserStatus};
        m_pTableScene->onMoblieUserStatusChange(status);
    }
    if (head.cbUserStatus == USER_STATUS_WATCHING) {
        return 1;
    }
    UserInfo* user = UserInfo::instance();
    ZTInfo(kTag, "dataBuf.dwUserID = %lu", static_cast<unsigned long>(head.dwUserID));
    const bool self = head.dwUserID == user->m_dwUserID;
    const bool sameTable = head.wTableID == user->m_wTableID && head.wTableID != INVALID_TABLE;
    if (!self && !sameTable) {
        ZTInfo(kTag, "handleUserEnter, not self or not sit or not same table");
        return 1;
    }
    if (m_Scene != nullptr && sameTable && GameData::validChair(head.wChairID)) {
        m_Scene->showPlayer(record);
        m_Scene->updatePlayerChip(head.wChairID, record->m_llChip);
    }
    if (self) {
        ZTInfo(kTag, "handleUserEnter, self IN");
        m_pGameData->m_cbSelfStatus = head.cbUserStatus;
        user->setSeatId(head.wChairID);
        user->m_wTableID = head.wTableID;
        user->m_cbUserStatus = head.cbUserStatus;
        post("GAME_USER_ENTER", data);
    }
    return 1;
}

int GameMessageController::handleUserScore(const void* data, std::uint16_t length)
{
    const auto record = roomCopyRecord<RoomUserScoreRecord>(data, length);
    if (!roomReplySizeOk(ROOM_USER_SCORE, length) || !saneAmount(record.UserScore.lScore)) {
        ZTErr(kTag, "ERROR !!! handleUserScore ");
        return 0;
    }
    UserInfo* user = UserInfo::instance();
    const GamePlayerInfoPtr player = m_pGameData->getPlayerInfo(record.dwUserID);
    if (player && player->m_head.wTableID == user->m_wTableID) {
        player->setUserScoreInfo(record.UserScore);
        player->m_llScoreLimit = record.UserScore.lScore;
        if (m_Scene != nullptr) {
            m_Scene->showPlayer(player);
        }
    }
    if (record.dwUserID == user->m_dwUserID) {
        user->m_lScore = record.UserScore.lScore;
    }
    return 1;
}

int GameMessageController::handleUserStatus(const void* data, std::uint16_t length)
{
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    if (!roomReplySizeOk(ROOM_USER_STATUS, length) ||
        (status.wTableID != INVALID_TABLE && !GameData::validChair(status.wChairID)) || !GameData::validChairOrNone(status.wChairID)) {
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
        if (user->m_wTableID == INVALID_TABLE || user->m_wTableID != status.wTableID) {
            return 1;
        }
        SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, status.dwUserID, user->m_wTableID);
        record = std::make_shared<GamePlayerInfo>();
        record->m_head.dwUserID = status.dwUserID;
        record->m_head.wTableID = status.wTableID;
        record->m_head.wChairID = status.wChairID;
        record->m_head.cbUserStatus = status.cbUserStatus;
        m_pGameData->setPlayerInfo(status.dwUserID, record);
        if (m_Scene != nullptr) {
            m_Scene->showPlayer(record);
        }
    }
    const bool self = status.dwUserID == user->m_dwUserID;

    if (status.wTableID == INVALID_TABLE) {
        const auto leave = [&] {
            if (m_Scene != nullptr) {
                m_Scene->hidePlayer(record);
            }
            m_pGameData->removePlayerInfo(status.dwUserID);
        };
        if (status.cbUserStatus == USER_STATUS_NONE) {
            leave();
        } else if (self) {
            for (int chair = 0; chair < GameData::kChairCount; ++chair) {
                const GamePlayerInfoPtr seated = m_pGameData->getPlayerInfoBySeatId(chair);
                if (seated && seated->m_head.dwUserID == user->m_dwUserID && !m_pGameData->getIsGameEnd()) {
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
            record->m_head.wTableID = INVALID_TABLE;
            record->m_head.cbUserStatus = status.cbUserStatus;
            record->m_head.wChairID = status.wChairID;
            user->m_wTableID = INVALID_TABLE;
            user->setSeatId(status.wChairID);
            user->m_cbUserStatus = status.cbUserStatus;
        } else if (!m_pGameData->getIsGameEnd()) {
            // A table that is over keeps its players on screen for the final settlement.
            leave();
        }
        return 1;
    }

    const std::uint16_t previousTable = record->m_head.wTableID;
    record->m_head.wTableID = status.wTableID;
    record->m_head.cbUserStatus = status.cbUserStatus;
    record->m_head.wChairID = status.wChairID;
    if (self) {
        ZTInfo(kTag, " user is self");
        user->m_wTableID = status.wTableID;
        user->setSeatId(status.wChairID);
        user->m_cbUserStatus = status.cbUserStatus;
        m_pGameData->m_cbSelfStatus = status.cbUserStatus;
        if (status.cbUserStatus == USER_STATUS_NONE || status.cbUserStatus == USER_STATUS_OFFLINE) {
            ZTInfo(kTag, "离开游戏");
        }
        if (status.cbUserStatus == USER_STATUS_SEATED || status.cbUserStatus == USER_STATUS_READY) {
            if (m_Scene == nullptr) {
                m_pGameData->setReplaying(false);
                createPlayScene(true);
                if (m_Scene != nullptr) {
                    m_Scene->showPlayer(record);
                    m_Scene->setOperateState(0);
                }
                sendGameRule();
            } else if (status.wTableID != previousTable) {
                m_Scene->showPlayer(record);
                sendGameRule();
            }
        } else if (status.cbUserStatus == USER_STATUS_WATCHING && m_Scene == nullptr) {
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
        m_Scene->updateReadyTag(status.wChairID, status.cbUserStatus == USER_STATUS_READY ? 1 : 0);
    }
    return 1;
}

int GameMessageController::handleUserReqFailure(const void* data, std::uint16_t length)
{
    const auto record = roomCopyRecord<RoomReqFailureRecord>(data, length);
    const std::string text = Util::getStringWithTChar(record.szDescribeString);
    ZTInfo(kTag, "请求失败 = %s", text.c_str());
    post("GAME_REQUEST_FAILURE", data);
    return 1;
}

int GameMessageController::handleCreateTableFailure(const void* data, std::uint16_t length)
{
    return tablekit::roomCreateTableFailure(kTables, data, length, isInRoomPlaying());
}

int GameMessageController::handleInsertTableFailure(const void* data, std::uint16_t length)
{
    return tablekit::roomInsertTableFailure(kTables, data, length,
                                            {"该房间人数已满，请重新输入桌子号", "该房间不存在，请重新输入桌子号", nullptr,
                                              "该房间开启了IP限制,您的IP和房间内玩家相同不能进入",
                                              "该房间开启了地理限制,您的位置和房间内玩家接近不能进入"}, "加入房间失败");
}

int GameMessageController::handleUpdateOpenTableCount(const void* data, std::uint16_t length)
{
    return tablekit::roomOpenTableCount(kTag, data, length);
}

int GameMessageController::handleUpdateScore(const void* data, std::uint16_t length)
{
    if (!saneAmount(roomCopyRecord<RoomUpdateScoreRecord>(data, length).lFriendScore)) {
        ZTErr(kTag, "handleUpdateScore score ERROR !!!");
        return 0;
    }
    return tablekit::roomUpdateScore(
        kScores, data, length,
        [this](std::uint32_t userID, std::int64_t score) {
            GamePlayerInfoPtr record = m_pGameData->getPlayerInfo(userID);
            if (record) {
                record->setUserNewScore(score);
                record->m_llChip = score;
            }
            return record;
        },
        [this](std::uint32_t userID, std::int64_t score) {
            // the score must not be lost before the user's record arrives
            auto record = std::make_shared<GamePlayerInfo>();
            record->m_head.dwUserID = userID;
            record->m_head.wTableID = INVALID_TABLE;
            record->m_head.wChairID = INVALID_CHAIR;
            record->setUserNewScore(score);
            record->m_llChip = score;
            m_pGameData->setPlayerInfo(userID, record);
        },
        [this](const GamePlayerInfoPtr& record, bool own) {
            auto* scene = m_Scene;
            if (scene == nullptr) {
                return;
            }
            if (own) {
                scene->updateTableInfo();
            }
            scene->showPlayer(record);
        });
}

int GameMessageController::handleDismissAsk(const void* data, std::uint16_t length)
{
    m_pGameData->setDismissUser(roomCopyRecord<RoomValueRecord>(data, length).dwValue);
    if (m_Scene != nullptr) {
        m_Scene->showDismiss(true);
    }
    return 1;
}

int GameMessageController::handleDismissAskRespond(const void* data, std::uint16_t length)
{
    static constexpr tablekit::RoomVoteRules kVote{kTag, "handleDismissAskRespond", false, false};
    return tablekit::showRoomDismissVote(kVote, data, length,
                                         [](std::uint16_t chair) { return GameData::validChair(chair); }, m_Scene);
}

int GameMessageController::handleNewTableInfo(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_NEW_TABLE_INFO, length)) {
        ZTErr(kTag, "handleNewTableInfo ERROR !!!");
        return 0;
    }
    const auto info = roomCopyRecord<RoomNewTableInfoRecord>(data, length);
    UserInfo* user = UserInfo::instance();
    user->setNewTableId(info.dwTableNumber);
    user->setGameCount(info.wGameCount);
    m_pGameData->m_dwOpenerUserID = info.dwOpenerUserID;
    m_pGameData->setCurrentGameCount(info.wCurrentGame);
    m_pGameData->m_bigSettlement.fill(RoomNewTableOffRecord{});
    m_pGameData->setIsSameGame(0);
    ZTInfo(kTag, "LordMessageController::handleNewTableInfo-begin-CurrentGameCount=%d",
           static_cast<int>(m_pGameData->getCurrentGameCount()));
    if (m_pGameData->m_cbSelfStatus == USER_STATUS_PLAYING) {
        // A hand under way is counted already by the server; the client's count is of the next.
        m_pGameData->setCurrentGameCount(static_cast<std::uint32_t>(info.wCurrentGame) + 1);
    }
    ZTInfo(kTag, "LordMessageController::handleNewTableInfo-end-CurrentGameCount=%d",
           static_cast<int>(m_pGameData->getCurrentGameCount()));
    if (m_Scene != nullptr) {
        m_Scene->updateTableInfo();
        m_Scene->showInvite(true);
        m_Scene->updateGameCount();
    }
    post("DELAY_CREATE_TABLE_SUCCESS");
    post("DELAY_INSERT_TABLE_SUCCESS");
    storePlaying(1);
    reConnectedFinish();
    return 1;
}

int GameMessageController::handleNewTableOff(const void* data, std::uint16_t length)
{
    const auto off = roomCopyRecord<RoomNewTableOffRecord>(data, length);
    const GamePlayerInfoPtr record = m_pGameData->getPlayerInfo(off.dwUserID);
    if (m_Scene != nullptr && record) {
        const int chair = record->m_head.wChairID;
        if (!GameData::validChair(chair)) {
            ZTErr(kTag, "handleNewTableOff chair=%d ERROR !!!", chair);
            return 0;
        }
        RoomNewTableOffRecord kept{};
        kept.dwUserID = off.dwUserID;
        kept.dwBombCount = off.dwBombCount;
        kept.dwWinCount = off.dwWinCount;
        kept.dwLinWinCount = off.dwLinWinCount;
        kept.dwWinMax = off.dwWinMax;
        kept.lTotalScore = off.lTotalScore;
        m_pGameData->m_bigSettlement[static_cast<std::size_t>(chair)] = kept;
        if (off.dwUserID == UserInfo::instance()->m_dwUserID) {
            m_pGameData->setIsGameEnd(true);
            GameScene* scene = m_Scene;
            scene->runAction(engine::Sequence::create(engine::DelayTime::create(kGameEndInfoDelay),
                                                      engine::CallFunc::create([scene] { scene->showGameEndInfo(); })));
            scene->showDismiss(false);
        }
    }
    storePlaying(0);
    ZTInfo(kTag, "id=%d,dwBombCount=%d,dwWinCount=%d,dwLinWinCount=%d,dwWinMax=%d,score=%lld", static_cast<int>(off.dwUserID),
           static_cast<int>(off.dwBombCount), static_cast<int>(off.dwWinCount), static_cast<int>(off.dwLinWinCount),
           static_cast<int>(off.dwWinMax), static_cast<long long>(off.lTotalScore));
    return 1;
}

// ---- main 100: table frame ----

int GameMessageController::handleMainFrameAck(int sub, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleMainFrameAck 框架命令 %d", sub);
    switch (sub) {
    case 1:
        ZTInfo(kTag, " 游戏配置 ");
        return 1;
    case 2:
        ZTInfo(kTag, " 用户准备 ");
        return 1;
    case 3:
        ZTInfo(kTag, " 旁观配置 ");
        return 1;
    case ROOM_USER_CHAT.subId:
        return handleUserChat(data, length);
    case ROOM_USER_EXPRESSION.subId:
        return handleUserExpression(data, length);
    case ROOM_CHAT_OF_SOUND.subId:
        return handleGameUserChatOfSound(data, length);
    case ROOM_GAME_STATUS.subId:
        return handleMainFrameGameStatus(data, length);
    case ROOM_GAME_SCENE.subId:
        return handleMainFrameGameScene(data, length);
    case ROOM_SYSTEM_MESSAGE.subId:
        return 1;
    default:
        ZTInfo(kTag, "框架命令 异常处理 ");
        return 1;
    }
}

int GameMessageController::handleUserChat(const void* data, std::uint16_t length)
{
    return tablekit::showRoomChat(kTalk, data, length, talkSender(), m_Scene);
}

int GameMessageController::handleUserExpression(const void* data, std::uint16_t length)
{
    return tablekit::showRoomExpression(kTalk, data, length, talkSender(), m_Scene);
}

int GameMessageController::handleGameUserChatOfSound(const void* data, std::uint16_t length)
{
    // A piece from someone not at the table is dropped.
    return tablekit::storeRoomVoicePiece(kTag, data, length, [this](std::uint32_t userID) -> std::optional<std::uint16_t> {
        if (const GamePlayerInfoPtr sender = m_pGameData->getPlayerInfo(userID)) {
            return sender->m_head.wChairID;
        }
        return std::nullopt;
    });
}

tablekit::TalkSenderLookup GameMessageController::talkSender() const
{
    return [this](std::uint32_t userID) {
        tablekit::TalkSender who;
        if (const GamePlayerInfoPtr sender = m_pGameData->getPlayerInfo(userID)) {
            who = {true, sender->m_head.wChairID, sender->m_wFaceID < 50 ? 1 : 0};
        }
        return who;
    };
}

int GameMessageController::handleMainFrameGameStatus(const void* data, std::uint16_t length)
{
    if (length != sizeof(RoomGameStatusRecord)) {
        ZTErr(kTag, "handleMainFrameGameStatus  ERROR !!!");
    }
    const auto status = roomCopyRecord<RoomGameStatusRecord>(data, length);
    m_pGameData->m_cbGameStatus = status.cbGameStatus;
    ZTInfo(kTag, "游戏状态 ＝ %d 旁观标志 = %d", static_cast<int>(status.cbGameStatus), static_cast<int>(status.cbAllowLookon));
    return 1;
}

int GameMessageController::handleMainFrameGameScene(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleMainFrameGameScene 游戏场景 gameStatus = %d", static_cast<int>(m_pGameData->m_cbGameStatus));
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
        m_Scene->reset();
        m_Scene->updateTotalScore();
        m_Scene->showLoadingLayer(false);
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
    if (length != sizeof(MSG_S_StatusPlay) || !GameData::validChairOrNone(record.wCurrentUser) || !GameData::validChairOrNone(record.wBankerUser) ||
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

    for (int chair = 0; chair < kGameChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        const std::uint32_t id = record.dwUserID[c];
        GamePlayerInfoPtr player = game->getPlayerInfoBySeatId(chair);
        if (player) {
            if (id == 0 || id != player->m_head.dwUserID) {
                if (m_Scene != nullptr) {
                    m_Scene->hidePlayer(chair);
                }
                game->removePlayerInfo(player->m_head.dwUserID);
                continue;
            }
        } else {
            if (id == 0) {
                continue;
            }
            SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, id, record.wTableID);
            player = std::make_shared<GamePlayerInfo>();
            player->init();
            player->m_head.dwUserID = id;
            player->m_head.wTableID = record.wTableID;
            player->m_head.wChairID = static_cast<std::uint16_t>(chair);
            game->setPlayerInfo(id, player);
        }
        const std::int64_t bet = record.lTableScore[c];
        const std::int64_t chips =
            record.cbOut[c] != 0 ? player->getUserNewScore() : subAmount(player->getUserNewScore(), bet);
        player->m_llChip = chips;
        player->m_llScoreLimit = chips;
        player->m_llBetSum = bet;
        player->m_llTotalBet = bet;
        player->m_cbPlaying = record.cbPlayStatus[c];
        player->m_cbLooked = record.cbLooked[c];
        player->m_cbOut = record.cbOut[c];
        game->m_llPot = addAmount(game->m_llPot, bet);
        player->m_llLastBet = record.lCellScore;
        player->m_handCards.clear();
        if (m_Scene != nullptr) {
            m_Scene->showPlayer(player);
            m_Scene->updatePlayerChip(chair, chips);
        }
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
    if (m_Scene == nullptr) {
        return 1;
    }
    for (int chair = 0; chair < kGameChairs; ++chair) {
        const auto c = static_cast<std::size_t>(chair);
        const GamePlayerInfoPtr player = game->getPlayerInfoBySeatId(chair);
        if (!player || record.cbPlayStatus[c] != 1) {
            continue;
        }
        const int state = record.lTableScore[c] > 0 && record.cbLooked[c] != 0 ? 6 : 0;
        m_Scene->setPlayerState(chair, state);
        m_Scene->hideHandCards(chair);
        m_Scene->setHandCards(chair, player->m_handCards, true);
        m_Scene->setPlayerInitState(chair);
        m_Scene->updatePlayerChip(chair, player->m_llChip);
        m_Scene->showBetAnim2(chair, record.lTableScore[c], false);
    }
    m_Scene->updateScore(mulAmount(game->m_llCellScore, game->m_wTimes), game->m_llMaxBet);
    m_Scene->updateTotalScore();
    m_Scene->updateButtonScores();
    m_Scene->showLoadingLayer(false);
    m_Scene->showReadyButton(false);
    if (record.wCurrentUser != INVALID_CHAIR && GameData::validChair(own) && record.cbPlayStatus[own] == 1) {
        m_Scene->startCountdown(record.wCurrentUser, kTurnSeconds);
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
    const auto dropScene = [this] {
        if (m_Scene != nullptr) {
            m_Scene->unscheduleAllCallbacks();
            m_Scene->stopAllActions();
            m_Scene = nullptr;
        }
    };
    if (user->m_cbUserStatus == USER_STATUS_PLAYING) {
        m_pGameData->resetPlayerInfo();
        dropScene();
        user->m_cbUserStatus = USER_STATUS_IDLE;
        user->setCurrentServerID(0);
        if (m_pTableScene != nullptr) {
            m_pTableScene->release();
            m_pTableScene = nullptr;
            engine::Director::getInstance()->popScene();
        }
    } else {
        dropScene();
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
    user->m_wLastTableID = user->m_wTableID;
    user->m_wLastChairID = user->m_wChairID;
    if (m_Scene != nullptr) {
        m_Scene->exitGame(flag);
    }
}

void GameMessageController::reConnectedFinish()
{
    if (m_Scene == nullptr || UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST ||
        m_pGameData->getCurrentGameCount() == 0) {
        return;
    }
    if (!m_Scene->isShowResult()) {
        m_Scene->autoUserReadyReq();
    }
}

void GameMessageController::playUserSound(int chair, unsigned char line)
{
    if (line > SoundManager::kVoiceLineCount - 1 || !GameData::validChair(chair)) {
        return;
    }
    const GamePlayerInfoPtr player = m_pGameData->getPlayerInfoBySeatId(chair);
    if (!player) {
        return;
    }
    SoundManager::instance()->playEffect(SoundManager::voiceLineFile(line, player->m_wFaceID < 50));
}

} // namespace wrzjh
