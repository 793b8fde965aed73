#include "zzmj/PokerMessageController.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SceneBase.h"
#include "core/SendMsg.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"
#include "table/RoomScores.h"
#include "table/RoomTables.h"
#include "table/RoomTalk.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/SparrowScene.h"
#include "zzmj/ui/TableScene.h"
#include "zzmj/ui/Wait.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zzmj {

namespace {

constexpr const char* kTag = "zzmj::PokerMessageController";
constexpr tablekit::RoomTableRules kTables{kTag, true, tablekit::RoomNotice::Tip};
constexpr tablekit::RoomScoreRules kScores{kTag, true};
constexpr int kGameSlot = SendMsg::kGameSlot;
constexpr std::uint32_t kAllValues = 0xFFFFFFFF;

void post(const char* name, void* object = nullptr)
{
    engine::NotificationCenter::getInstance()->postNotification(name, object);
}

void post(const char* name, const void* object)
{
    post(name, const_cast<void*>(object));
}

// A seated user's status: in a chair of a table.
bool seatedStatus(std::uint8_t status)
{
    return status == USER_STATUS_SEATED || status == USER_STATUS_READY || status == USER_STATUS_PLAYING ||
           status == USER_STATUS_OFFLINE;
}

bool validChair(int chair)
{
    return chair >= 0 && chair < kChairCount;
}

// The own chair kept for the views: a seat or nobody. A status that is not seated may carry any
// number, which must not become a view position.
std::uint16_t ownChairOf(std::uint16_t chair, const char* where)
{
    if (validChair(chair) || chair == kNoChair) {
        return chair;
    }
    ZTErr(kTag, "%s own chair=%d ERROR !!!", where, static_cast<int>(chair));
    return kNoChair;
}

constexpr tablekit::RoomTalkRules kTalk{kTag, "seatId", 12, 18, true, tablekit::phraseNumber, validChair};

} // namespace

PokerMessageController* PokerMessageController::instance()
{
    static PokerMessageController* s_instance = new PokerMessageController();
    return s_instance;
}

PokerMessageController::PokerMessageController() : data(PokerData::instance())
{
    ZTInfo(kTag, " PokerMessageController() ");
}

bool PokerMessageController::isInRoomPlaying() const
{
    return m_Scene != nullptr || m_pTableScene != nullptr;
}

int PokerMessageController::handleMessage(int mainId, int subId, const void* body, std::uint16_t length)
{
    ZTInfo(kTag, "handleMessage, main=%d, sub=%d", mainId, subId);
    switch (mainId) {
    case ROOM_MAIN_LOGIN:
        return handleLogin(subId, body, length);
    case ROOM_MAIN_CONFIG:
        return handleConfig(subId, body, length);
    case ROOM_MAIN_USER:
        return handleUser(subId, body, length);
    case MDM_GR_STATUS:
        return handleTableStatus(subId, body, length);
    case ROOM_MAIN_FRAME:
        return handleFrame(subId, body, length);
    case ROOM_MAIN_GAME:
        return handleSparrowGameAck(subId, body, length);
    case 0:
        ZTInfo(kTag, "内核命令 MDM_KN_COMMAND");
        return 1;
    case MDM_GR_MANAGE:
        ZTInfo(kTag, "管理命令 MDM_GR_MANAGE");
        return 1;
    case ROOM_MAIN_IGNORED:
        return 1;
    default:
        ZTInfo(kTag, "游戏消息处理 default 消息");
        return 1;
    }
}

// ---- main 1: room login ----

int PokerMessageController::handleLogin(int subId, const void* body, std::uint16_t length)
{
    switch (subId) {
    case ROOM_LOGIN_SUCCESS.subId:
        ZTInfo(kTag, "    ****房间登录成功");
        return 1;
    case ROOM_LOGIN_FAILURE.subId:
        return handleLoginFailure(body, length);
    case ROOM_LOGIN_FINISH.subId:
        return handleLoginFinish(body, length);
    case ROOM_UPDATE_NOTIFY.subId: {
        const auto notice = roomCopyRecord<RoomVersionNoticeRecord>(body, length);
        ZTInfo(kTag, "MustUpdatePlaza=%d, cbMustUpdateClient=%d, cbAdviceUpdateClient=%d, currentPlazaVersion=%u, "
                     "curframe=%u, curversion=%u",
               notice.MustUpdatePlaza, notice.cbMustUpdateClient, notice.cbAdviceUpdateClient,
               static_cast<unsigned>(notice.currentPlazaVersion), static_cast<unsigned>(notice.curframe),
               static_cast<unsigned>(notice.curversion));
        return 1;
    }
    default:
        ZTInfo(kTag, "登录异常处理 ");
        return 1;
    }
}

int PokerMessageController::handleLoginFailure(const void* body, std::uint16_t length)
{
    const auto record = roomCopyRecord<HallResultTextRecord>(body, length);
    const std::string text = Util::getStringWithTChar(record.szText);
    const auto code = static_cast<std::uint32_t>(record.lResultCode);
    ZTInfo(kTag, "strerr = %s  , errorno = %d", text.c_str(), static_cast<int>(code));
    std::string message = text;
    if (code == 113 || code == 114) {
        message = "进入房间需要" + text + "Varnok币，您的Varnok币不足！";
    }
    post("GAME_LOGON_FAILURE", message.c_str());
    PromptLayer::createObject(message);
    NetworkManager::getInstance()->disconnect(kGameSlot);
    return 1;
}

int PokerMessageController::handleLoginFinish(const void* body, std::uint16_t /*length*/)
{
    UserInfo* user = UserInfo::instance();
    ZTInfo(kTag, "登录房间完成 %lx,state=%d", static_cast<unsigned long>(data->m_dwServerRule),
           static_cast<int>(data->m_cbSelfStatus));
    post("GAME_LOGIN_FINISH", body);

    if ((data->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0) {
        if (user->m_wChairID == INVALID_CHAIR) {
            SendMsg::sendSitDownReq(kGameSlot, INVALID_TABLE, INVALID_CHAIR);
            showWait();
            return 1;
        }
        ZTInfo(kTag, "断线重连");
        m_bReconnect = true;
        if (m_Scene == nullptr) {
            if (buildPlayScene()) {
                showOwnPlayer();
            }
            SendMsg::sendGetSeatUserInfoReq(kGameSlot, user->m_wTableID, user->m_wChairID);
            SendMsg::sendGameRuleReq(kGameSlot, 0, kAllValues, kAllValues);
        }
        return 1;
    }

    switch (data->m_cbSelfStatus) {
    case USER_STATUS_SEATED:
    case USER_STATUS_READY:
    case USER_STATUS_PLAYING:
    case USER_STATUS_OFFLINE:
        ZTInfo(kTag, "断线重连");
        if (m_Scene == nullptr && buildPlayScene()) {
            showOwnPlayer();
        }
        SendMsg::sendGameRuleReq(kGameSlot, 0, kAllValues, kAllValues);
        return 1;
    case USER_STATUS_NONE:
    case USER_STATUS_IDLE:
        break;
    default:
        return 1;
    }

    const enterGameType mode = user->getEnterGameType();
    switch (mode) {
    case ENTER_GAME_CREATE_TABLE:
        SendMsg::sendCreateTable(kGameSlot, static_cast<std::uint16_t>(user->getGameCount()),
                                 static_cast<std::uint16_t>(user->getGamePlayType()), user->getZhuangXian(),
                                 user->getFangKaBoss() ? 1 : 0);
        break;
    case ENTER_GAME_JOIN_TABLE:
        SendMsg::sendInsertTable(kGameSlot, user->getNewTableId());
        break;
    case ENTER_GAME_TABLE_LIST:
        if (m_pTableScene == nullptr) {
            TableScene* list = TableScene::create();
            if (list != nullptr) {
                list->bindData(data);
                list->retain();
                m_pTableScene = list;
                engine::Director::getInstance()->pushScene(SceneBase::createScene(list));
            }
        }
        break;
    default:
        break;
    }
    engine::UserDefault::getInstance()->setIntegerForKey(UserInfo::kEnterTypeKey, static_cast<int>(mode));
    engine::UserDefault::getInstance()->flush();
    ZTInfo(kTag, "hanleLoginFinish,进入房间 由客户端选择桌子和椅子");
    return 1;
}

void PokerMessageController::showWait()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (m_pWait == nullptr) {
        m_pWait = Wait::create();
        if (m_pWait == nullptr) {
            return;
        }
        m_pWait->retain();
        m_pWait->setPosition(engine::Vec2(0, 0));
    }
    // The one overlay follows the player to whatever scene now runs.
    if (m_pWait->getParent() != running) {
        m_pWait->removeFromParent();
        if (running != nullptr) {
            running->addChild(m_pWait, 1, kWaitTag);
        }
    }
    m_pWait->setVisible(true);
}

bool PokerMessageController::buildPlayScene(bool showReady)
{
    MainController::getInstance()->pauseMsg(true);
    data->setReplaying(false);
    SparrowScene* scene = SparrowScene::createScene();
    if (scene == nullptr) {
        MainController::getInstance()->pauseMsg(false);
        return false;
    }
    scene->retain();
    m_Scene = scene;
    MainController::getInstance()->closeNetConnectLayout(0);
    if (showReady) {
        scene->showReady(true);
    }
    engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
    return true;
}

void PokerMessageController::showOwnPlayer()
{
    const PokerPlayerInfoPtr own = data->getPlayerInfo(UserInfo::instance()->m_dwUserID);
    if (m_Scene != nullptr && own) {
        m_Scene->showPlayer(own.get(), true);
    }
}

std::uint16_t PokerMessageController::chairOf(std::uint32_t userID, std::uint16_t fallback) const
{
    const PokerPlayerInfoPtr record = data->getPlayerInfo(userID);
    return record ? record->m_userHead.wChairID : fallback;
}

// ---- main 2: configuration ----

int PokerMessageController::handleConfig(int subId, const void* body, std::uint16_t length)
{
    switch (subId) {
    case ROOM_CONFIG_SERVER.subId: {
        if (!roomReplySizeOk(ROOM_CONFIG_SERVER, length)) {
            ZTErr(kTag, "ERROR !!! handleRoomConfig ");
            return 0;
        }
        const auto config = roomCopyRecord<RoomConfigRecord>(body, length);
        data->m_dwServerRule = config.dwServerRule;
        data->m_lMinTableScore = config.lMinTableScore;
        data->m_wTableCount = config.wTableCount;
        return 1;
    }
    case ROOM_CONFIG_CELL.subId:
        if (!roomReplySizeOk(ROOM_CONFIG_CELL, length)) {
            return 0;
        }
        data->m_lCellScore = static_cast<std::int32_t>(roomCopyRecord<RoomConfigCellRecord>(body, length).dwCellScore);
        return 1;
    case ROOM_CONFIG_LIST.subId:
        ZTInfo(kTag, "列表配置");
        return 1;
    case ROOM_CONFIG_PROPERTY.subId:
        ZTInfo(kTag, "道具配置");
        return 1;
    case ROOM_CONFIG_FINISH.subId:
        ZTInfo(kTag, "房间桌子配置完成");
        return 1;
    default:
        ZTInfo(kTag, "房间配置 异常处理 ");
        return 1;
    }
}

// ---- main 3: users and private tables ----

int PokerMessageController::handleUser(int subId, const void* body, std::uint16_t length)
{
    switch (subId) {
    case ROOM_USER_ENTER.subId:
        return handleUserEnter(body, length);
    case ROOM_USER_SCORE.subId:
        return handleUserScore(body, length);
    case ROOM_USER_STATUS.subId:
        return handleUserStatus(body, length);
    case ROOM_USER_REQ_FAILURE.subId: {
        const auto failure = roomCopyRecord<RoomReqFailureRecord>(body, length);
        const std::string text = Util::getStringWithTChar(failure.szDescribeString);
        ZTInfo(kTag, "请求失败 = %s", text.c_str());
        post("GAME_REQUEST_FAILURE", body);
        PromptLayer::createObject(text);
        return 1;
    }
    case ROOM_MOBILE_USER_STATUS.subId:
        return roomReplySizeOk(ROOM_MOBILE_USER_STATUS, length) ? 1 : 0;
    case ROOM_CREATE_TABLE_FAILURE.subId:
        return handleCreateTableFailure(body, length);
    case ROOM_INSERT_TABLE_FAILURE.subId:
        return handleInsertTableFailure(body, length);
    case ROOM_OPEN_TABLE_COUNT.subId:
        return tablekit::roomOpenTableCount(kTag, body, length);
    case ROOM_UPDATE_SCORE.subId:
        return handleUpdateScore(body, length);
    case ROOM_DISMISS_ASK.subId:
        data->setDismissUser(roomCopyRecord<RoomValueRecord>(body, length).dwValue);
        if (m_Scene != nullptr) {
            m_Scene->showDismissTip(true);
        }
        return 1;
    case ROOM_DISMISS_ASK_RESPOND.subId:
        return handleDismissVote(body, length);
    case ROOM_NEW_TABLE_INFO.subId:
        return handleNewTableInfo(body, length);
    case ROOM_NEW_TABLE_OFF.subId:
        return handleNewTableOff(body, length);
    default:
        break;
    }
    const bool logged = (subId >= 1 && subId <= 7) || subId == ROOM_WAIT_DISTRIBUTE.subId ||
                        (subId >= 201 && subId <= 207) || (subId >= 300 && subId <= 302);
    ZTInfo(kTag, logged ? "用户命令 sub=%d" : "房间配置 异常处理 sub=%d", subId);
    return 1;
}

int PokerMessageController::handleUserEnter(const void* body, std::uint16_t length)
{
    RoomUserEnter enter;
    if (!parseRoomUserEnter(body, length, enter)) {
        ZTErr(kTag, "ERROR !!! handleUserEnter ");
        return 0;
    }
    const RoomUserHeadRecord& head = enter.head;
    if (head.cbUserStatus == USER_STATUS_WATCHING) {
        return 1;
    }
    UserInfo* user = UserInfo::instance();
    const bool self = head.dwUserID == user->m_dwUserID;
    if (!self && !(user->m_wTableID != INVALID_TABLE && user->m_wTableID == head.wTableID)) {
        ZTInfo(kTag, "handleUserEnter, not self or not sit or not same table");
        return 1;
    }
    if (seatedStatus(head.cbUserStatus) && !validChair(head.wChairID)) {
        ZTErr(kTag, "handleUserEnter chair=%d ERROR !!!", static_cast<int>(head.wChairID));
        return 0;
    }

    PokerPlayerInfoPtr record = data->getPlayerInfo(head.dwUserID);
    if (!record) {
        record = std::make_shared<PokerPlayerInfo>();
    }
    record->m_userHead = head;
    record->m_nickName = enter.nickName;
    record->m_wFaceID = head.wFaceID;
    record->m_customFaceId = head.m_customFaceId;
    record->m_lCurrentScore = head.lScore;
    data->setPlayerInfo(head.dwUserID, record);

    const int chair = head.wChairID;
    if (m_Scene != nullptr && seatedStatus(head.cbUserStatus)) {
        m_Scene->showPlayer(record.get(), true);
        if (head.cbUserStatus == USER_STATUS_READY) {
            m_Scene->showReadyIcon(chair, true);
        }
    }
    if (m_lastGameStart.wSiceCount != 0 && !self && validChair(chair)) {
        ZTInfo(kTag, "其他玩家游戏开始时进入");
        // The table's running score stays: only the tiles and flags of the deal are new.
        record->clearDeal();
        record->m_lCurrentScore = head.lScore;
        record->m_bTrustee = m_lastGameStart.bTrustee[chair] != 0;
        const int tiles = chair == m_lastGameStart.wBankerUser ? kMaxHandTiles : kMaxHandTiles - 1;
        record->m_handCards.assign(static_cast<std::size_t>(tiles), 0);
        if (m_Scene != nullptr) {
            m_Scene->setHandCards(record.get());
            m_Scene->setPlayerTrustee(record.get(), record->m_bTrustee);
            m_Scene->showPlayer(record.get(), true);
        }
    }
    if (self) {
        ZTInfo(kTag, "handleUserEnter, self IN");
        data->m_cbSelfStatus = head.cbUserStatus;
        if (m_Scene != nullptr && head.cbUserStatus == USER_STATUS_SEATED) {
            m_Scene->showReady(true);
        }
        user->setSeatId(ownChairOf(head.wChairID, "handleUserEnter"));
        user->m_wTableID = head.wTableID;
    }
    return 1;
}

int PokerMessageController::handleUserScore(const void* body, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_SCORE, length)) {
        ZTErr(kTag, "ERROR !!! handleUserScore ");
        return 0;
    }
    const auto score = roomCopyRecord<RoomUserScoreRecord>(body, length);
    const PokerPlayerInfoPtr record = data->getPlayerInfo(score.dwUserID);
    if (!record) {
        return 1;
    }
    record->setUserScoreInfo(score.UserScore);
    record->m_lCurrentScore = score.UserScore.lScore;
    if (m_Scene != nullptr) {
        m_Scene->showPlayer(record.get(), true);
        if (score.dwUserID == UserInfo::instance()->m_dwUserID) {
            m_Scene->updateCopperCash(score.UserScore.lScore);
        }
    }
    return 1;
}

int PokerMessageController::handleUserStatus(const void* body, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_STATUS, length)) {
        ZTErr(kTag, "ERROR !!! handleUserStatus ");
        return 0;
    }
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(body, length);
    if (status.wTableID != INVALID_TABLE && !validChair(status.wChairID)) {
        ZTErr(kTag, "handleUserStatus chair=%d ERROR !!!", static_cast<int>(status.wChairID));
        return 0;
    }
    if (m_pTableScene != nullptr) {
        // The list counts who sits where from the statuses it sees.
        CMD_GR_UserStatus seen = status;
        m_pTableScene->onMoblieUserStatusChange(&seen);
    }
    UserInfo* user = UserInfo::instance();
    const PokerPlayerInfoPtr record = data->getPlayerInfo(status.dwUserID);
    if (!record) {
        ZTInfo(kTag, "playerInfo %d is nil", static_cast<int>(status.dwUserID));
        if (user->m_wTableID != INVALID_TABLE && user->m_wTableID == status.wTableID) {
            SendMsg::sendGetUserInfoReq(kGameSlot, status.dwUserID, status.wTableID);
        }
        return 1;
    }
    const bool self = status.dwUserID == user->m_dwUserID;

    if (status.wTableID == INVALID_TABLE) {
        m_lastGameStart = MjGameStartRecord{};
        if (status.cbUserStatus <= USER_STATUS_IDLE) {
            if (m_Scene == nullptr) {
                return 1;
            }
            m_Scene->removePlayer(status.dwUserID);
            if (self) {
                applyOwnLeave(record);
            } else if (!data->getIsGameEnd()) {
                data->removePlayerInfo(status.dwUserID);
            }
        } else if (self) {
            applyOwnMove(record, status);
        }
        return 1;
    }
    applySeatedStatus(record, status);
    return 1;
}

void PokerMessageController::applyOwnLeave(const PokerPlayerInfoPtr& record)
{
    UserInfo* user = UserInfo::instance();
    const std::int64_t score = record->m_lCurrentScore;
    if (user->getEnterGameType() == ENTER_GAME_TABLE_LIST && (score <= 0 || score < data->m_lMinTableScore)) {
        ZTInfo(kTag, "PokerMessageController::handleUserStatus--游戏币不足,暂不退出");
        return;
    }
    if (data->getIsGameEnd()) {
        return;
    }
    const std::uint32_t ownID = record->m_userHead.dwUserID;
    clearMainScene(false);
    data->removePlayerInfo(ownID);
}

void PokerMessageController::applyOwnMove(const PokerPlayerInfoPtr& record, const CMD_GR_UserStatus& status)
{
    UserInfo* user = UserInfo::instance();
    const std::uint16_t oldTable = record->m_userHead.wTableID;
    record->m_userHead.wChairID = status.wChairID;
    record->m_userHead.wTableID = status.wTableID;
    record->m_userHead.cbUserStatus = status.cbUserStatus;
    user->setSeatId(ownChairOf(status.wChairID, "handleUserStatus"));
    user->m_wTableID = status.wTableID;
    user->m_cbUserStatus = status.cbUserStatus;
    std::vector<std::uint32_t> others;
    for (const auto& [userID, other] : data->getPlayers()) {
        if (userID != status.dwUserID && other->m_userHead.wTableID == oldTable) {
            others.push_back(userID);
        }
    }
    for (const std::uint32_t userID : others) {
        if (m_Scene != nullptr) {
            m_Scene->removePlayer(userID);
        }
        data->removePlayerInfo(userID);
    }
}

void PokerMessageController::applySeatedStatus(const PokerPlayerInfoPtr& record, const CMD_GR_UserStatus& status)
{
    UserInfo* user = UserInfo::instance();
    const bool self = status.dwUserID == user->m_dwUserID;
    const std::uint16_t oldTable = record->m_userHead.wTableID;
    record->m_userHead.wChairID = status.wChairID;
    record->m_userHead.wTableID = status.wTableID;
    record->m_userHead.cbUserStatus = status.cbUserStatus;
    const std::uint8_t state = status.cbUserStatus;

    if (self) {
        user->m_wTableID = status.wTableID;
        user->setSeatId(ownChairOf(status.wChairID, "handleUserStatus"));
        user->m_cbUserStatus = state;
        data->m_cbSelfStatus = state;
        if (state == USER_STATUS_NONE || state == USER_STATUS_OFFLINE) {
            ZTInfo(kTag, "离开游戏");
        }
        if (state == USER_STATUS_SEATED || state == USER_STATUS_READY) {
            if (m_Scene == nullptr) {
                buildPlayScene(true);
                SendMsg::sendGameRuleReq(kGameSlot, 0, kAllValues, kAllValues);
                showOwnPlayer();
            } else if (oldTable != status.wTableID) {
                showOwnPlayer();
                SendMsg::sendGameRuleReq(kGameSlot, 0, kAllValues, kAllValues);
            }
        }
    } else {
        if (state == USER_STATUS_OFFLINE) {
            m_lastGameStart = MjGameStartRecord{};
        }
        if (m_Scene != nullptr && state != USER_STATUS_NONE) {
            if (state == USER_STATUS_OFFLINE) {
                ZTInfo(kTag, "其他玩家离开游戏");
            }
            m_Scene->showPlayerState(status.wChairID, state);
        }
    }
    if (m_Scene != nullptr) {
        m_Scene->showPlayer(record.get(), true);
        m_Scene->showReadyIcon(status.wChairID, state == USER_STATUS_READY);
    }
}

int PokerMessageController::handleCreateTableFailure(const void* body, std::uint16_t length)
{
    return tablekit::roomCreateTableFailure(kTables, body, length, isInRoomPlaying());
}

int PokerMessageController::handleInsertTableFailure(const void* body, std::uint16_t length)
{
    return tablekit::roomInsertTableFailure(kTables, body, length,
                                            {"该房间人数已满，请重新输入房间号", "该房间不存在，请重新输入房间号", "亲！您的房卡不足，无法加入"});
}

int PokerMessageController::handleUpdateScore(const void* body, std::uint16_t length)
{
    return tablekit::roomUpdateScore(
        kScores, body, length,
        [this](std::uint32_t userID, std::int64_t score) {
            PokerPlayerInfoPtr record = data->getPlayerInfo(userID);
            if (record) {
                record->setUserNewScore(score);
            }
            return record;
        },
        [this](std::uint32_t userID, std::int64_t score) {
            // the score must not be lost before the user's record arrives
            auto record = std::make_shared<PokerPlayerInfo>();
            record->m_userHead.dwUserID = userID;
            record->m_userHead.wTableID = INVALID_TABLE;
            record->m_userHead.wChairID = INVALID_CHAIR;
            record->setUserNewScore(score);
            data->setPlayerInfo(userID, record);
        },
        [this](const PokerPlayerInfoPtr& record, bool own) {
            auto* scene = m_Scene;
            if (scene == nullptr) {
                return;
            }
            if (own) {
                scene->updateTableInfo();
            }
            scene->showPlayer(record.get(), true);
        });
}

int PokerMessageController::handleDismissVote(const void* body, std::uint16_t length)
{
    static constexpr tablekit::RoomVoteRules kVote{kTag, "handleDismissVote", false, true};
    return tablekit::showRoomDismissVote(kVote, body, length,
                                         [](std::uint16_t chair) { return validChair(chair); }, m_Scene);
}

int PokerMessageController::handleNewTableInfo(const void* body, std::uint16_t length)
{
    if (length != sizeof(RoomNewTableInfoRecord)) {
        ZTErr(kTag, "handleNewTableInfo ERROR !!!");
        return 0;
    }
    const auto info = roomCopyRecord<RoomNewTableInfoRecord>(body, length);
    UserInfo* user = UserInfo::instance();
    user->setNewTableId(info.dwTableNumber);
    user->setGameCount(info.wGameCount);
    user->setGamePlayType(info.wPlayType);
    user->setZhuangXian(info.cbZhuangXian);
    user->setFangKaBoss(info.cbFangKaBoss != 0);
    data->setOpenUserID(info.dwOpenerUserID);
    data->setCurrentGameCount(info.wCurrentGame + (data->m_cbSelfStatus == USER_STATUS_PLAYING ? 1u : 0u));
    if (m_Scene != nullptr) {
        m_Scene->updateTableInfo();
        m_Scene->updateGameCount();
        m_Scene->showOpenUser(info.dwOpenerUserID, true);
        if (data->getCurrentGameCount() != 0) {
            m_Scene->autoUserReadyReq();
        }
    }
    post("DELAY_CREATE_TABLE_SUCCESS");
    post("DELAY_INSERT_TABLE_SUCCESS");
    return 1;
}

int PokerMessageController::handleNewTableOff(const void* body, std::uint16_t length)
{
    if (length != sizeof(RoomNewTableOffRecord)) {
        ZTErr(kTag, "handleNewTableOff ERROR !!!");
        return 0;
    }
    const auto off = roomCopyRecord<RoomNewTableOffRecord>(body, length);
    const PokerPlayerInfoPtr record = data->getPlayerInfo(off.dwUserID);
    if (m_Scene != nullptr && record) {
        const std::uint16_t chair = record->m_userHead.wChairID;
        if (!validChair(chair)) {
            ZTErr(kTag, "handleNewTableOff chair=%d ERROR !!!", static_cast<int>(chair));
            return 0;
        }
        RoomNewTableOffRecord& line = data->m_finalRecords[chair];
        line = RoomNewTableOffRecord{};
        line.dwUserID = off.dwUserID;
        line.anGang = off.anGang;
        line.mingGang = off.mingGang;
        line.zimo = off.zimo;
        line.jiepao = off.jiepao;
        line.dianpao = off.dianpao;
        line.lTotalScore = off.lTotalScore;
        if (off.dwUserID == UserInfo::instance()->m_dwUserID) {
            data->setIsGameEnd(true);
            SparrowScene* scene = m_Scene;
            scene->scheduleOnce([scene](float) { scene->showGameEndInfo(); }, 1.0f, "showGameEndInfo");
            scene->showDismissTip(false);
        }
    }
    ZTInfo(kTag, "id=%d,anGang=%d,mingGang=%d,zimo=%d,jiepao=%d,dianpao=%d,score=%lld", static_cast<int>(off.dwUserID),
           static_cast<int>(off.anGang), static_cast<int>(off.mingGang), static_cast<int>(off.zimo),
           static_cast<int>(off.jiepao), static_cast<int>(off.dianpao), static_cast<long long>(off.lTotalScore));
    return 1;
}

// ---- main 4: table status ----

int PokerMessageController::handleTableStatus(int subId, const void* body, std::uint16_t length)
{
    switch (subId) {
    case ROOM_TABLE_STATUS_ALL.subId: {
        if (!roomTableStatusListOk(body, length)) {
            ZTErr(kTag, "handleTableStatusAll ERROR !!!");
            return 0;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(body);
        const std::size_t count = (length - sizeof(RoomTableStatusListHead)) / sizeof(tagTableStatus);
        if (m_pTableScene != nullptr) {
            for (std::size_t i = 0; i < count; ++i) {
                const auto status = roomCopyRecord<tagTableStatus>(bytes + sizeof(RoomTableStatusListHead) + 2 * i, 2);
                m_pTableScene->setTableStatus(static_cast<std::uint16_t>(i), status.cbPlayStatus == 1,
                                              status.cbTableLock == 1);
            }
        }
        return 1;
    }
    case ROOM_TABLE_STATUS_ONE.subId: {
        if (!roomReplySizeOk(ROOM_TABLE_STATUS_ONE, length)) {
            ZTErr(kTag, "handleTableStatusOne ERROR !!!");
            return 0;
        }
        const auto one = roomCopyRecord<RoomTableStatusOneRecord>(body, length);
        if (m_pTableScene != nullptr) {
            m_pTableScene->setTableStatus(one.wTableID, one.TableStatus.cbPlayStatus == 1,
                                          one.TableStatus.cbTableLock == 1);
        }
        return 1;
    }
    default:
        ZTInfo(kTag, "桌子状态 异常处理 ");
        return 1;
    }
}

// ---- main 100: table frame ----

int PokerMessageController::handleFrame(int subId, const void* body, std::uint16_t length)
{
    switch (subId) {
    case ROOM_USER_CHAT.subId:
        return handleUserChat(body, length);
    case ROOM_USER_EXPRESSION.subId:
        return handleUserExpression(body, length);
    case ROOM_CHAT_OF_SOUND.subId:
        return handleGameUserChatOfSound(body, length);
    case ROOM_GAME_STATUS.subId: {
        if (length != sizeof(RoomGameStatusRecord)) {
            ZTErr(kTag, "handleMainFrameGameStatus  ERROR !!!");
        }
        const auto status = roomCopyRecord<RoomGameStatusRecord>(body, length);
        data->m_cbGameStatus = status.cbGameStatus;
        ZTInfo(kTag, "游戏状态 ＝ %d 旁观标志 = %d", status.cbGameStatus, status.cbAllowLookon);
        return 1;
    }
    case ROOM_GAME_SCENE.subId:
        return handleMainFrameGameScene(body, length);
    case 1:
    case 2:
    case 3:
        ZTInfo(kTag, "框架命令 sub=%d", subId);
        return 1;
    case ROOM_SYSTEM_MESSAGE.subId:
        return 1;
    default:
        ZTInfo(kTag, "框架命令 异常处理 ");
        return 1;
    }
}

int PokerMessageController::handleUserChat(const void* body, std::uint16_t length)
{
    return tablekit::showRoomChat(kTalk, body, length, talkSender(), m_Scene);
}

int PokerMessageController::handleUserExpression(const void* body, std::uint16_t length)
{
    return tablekit::showRoomExpression(kTalk, body, length, talkSender(), m_Scene);
}

int PokerMessageController::handleGameUserChatOfSound(const void* body, std::uint16_t length)
{
    return tablekit::storeRoomVoicePiece(kTag, body, length, [this](std::uint32_t userID) -> std::optional<std::uint16_t> {
        return chairOf(userID, 0);
    });
}

tablekit::TalkSenderLookup PokerMessageController::talkSender() const
{
    return [this](std::uint32_t userID) {
        tablekit::TalkSender who;
        if (const PokerPlayerInfoPtr sender = data->getPlayerInfo(userID)) {
            who = {true, sender->m_userHead.wChairID, sender->m_userHead.cbGender != 0 ? 1 : 0};
        }
        return who;
    };
}

int PokerMessageController::handleMainFrameGameScene(const void* body, std::uint16_t length)
{
    ZTInfo(kTag, "handleMainFrameGameScene 游戏场景 gameStatus = %d", static_cast<int>(data->m_cbGameStatus));
    switch (data->m_cbGameStatus) {
    case MJ_STATUS_PLAY:
        return handleGameScenePlay(body, length);
    case MJ_STATUS_WAIT:
        ZTInfo(kTag, "等待状态");
        return 1;
    case MJ_STATUS_FREE:
        return handleGameSceneFree(body, length);
    default:
        return 1;
    }
}

int PokerMessageController::handleGameSceneFree(const void* body, std::uint16_t length)
{
    if (length != sizeof(MjFreeSceneRecord)) {
        ZTErr(kTag, "handleGameSceneFree ERROR !!!");
        return 0;
    }
    const auto freeScene = roomCopyRecord<MjFreeSceneRecord>(body, length);
    UserInfo* user = UserInfo::instance();
    data->m_bForbidOutCard = false;
    if (m_Scene != nullptr) {
        m_Scene->setCellScore(freeScene.lCellScore);
        m_Scene->setCopperCash(user->m_lScore);
    }
    data->m_cbSelfStatus = USER_STATUS_SEATED;
    user->setZhuangXian(freeScene.cbRule);
    SendMsg::sendGetSeatUserInfoReq(kGameSlot, user->m_wTableID, INVALID_CHAIR);
    ZTInfo(kTag, "游戏空闲处理 结束");
    return 1;
}

// ---- leaving ----

void PokerMessageController::onQuitGame()
{
    UserInfo* user = UserInfo::instance();
    user->m_wLastTableID = user->m_wTableID;
    user->m_wLastChairID = user->m_wChairID;
    user->m_wTableID = INVALID_TABLE;
    user->setSeatId(INVALID_CHAIR);
    user->m_cbUserStatus = USER_STATUS_NONE;
    data->resetPlayerInfo();
    if (m_pTableScene != nullptr) {
        m_pTableScene->release();
        m_pTableScene = nullptr;
        engine::Director::getInstance()->popScene();
    }
    SoundManager::instance()->stopBgMusic();
    SoundManager::instance()->playBgMusic(0);
}

void PokerMessageController::onTableSceneQuit()
{
    data->resetPlayerInfo();
    if (m_pTableScene != nullptr) {
        m_pTableScene->release();
        m_pTableScene = nullptr;
    }
}

void PokerMessageController::clearMainScene(bool flag)
{
    onQuitGame();
    if (m_Scene != nullptr) {
        SparrowScene* scene = m_Scene;
        m_Scene = nullptr;
        scene->clearPlayerInfo();
        scene->removeFromParent();
        scene->release();
        if (!flag) {
            engine::Director::getInstance()->popScene();
        }
    }
    SoundManager* sound = SoundManager::instance();
    sound->stopBgMusic();
    sound->stopAllEffect();
    m_lastGameStart = MjGameStartRecord{};
    data->m_bForbidOutCard = false;
    data->setIsGameEnd(false);
    NetworkManager::getInstance()->disconnect(kGameSlot);
    if (m_pWait != nullptr) {
        m_pWait->hideView();
    }
    // Clips received at this table go with it.
    DataManager::getInstance()->clearVoiceRecords();
    sound->playBgMusic(0);
    data->init();
    engine::UserDefault::getInstance()->setIntegerForKey(kIsPlayingKey, 0);
    engine::UserDefault::getInstance()->flush();
}

// ---- replay entry ----

void PokerMessageController::InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                                                   std::uint32_t openerUserID, std::uint16_t gameCount,
                                                   std::uint16_t currentGame, int playerCount,
                                                   const std::vector<CMD_C_ReplayTableInfo*>& players)
{
    if (parent == nullptr || kind != kKindID || m_Scene != nullptr) {
        return;
    }
    UserInfo* user = UserInfo::instance();
    data->m_cbSelfStatus = USER_STATUS_PLAYING;
    user->setNewTableId(tableNumber);
    user->setGameCount(gameCount);
    data->setReplaying(true);
    data->setOpenUserID(openerUserID);
    data->setCurrentGameCount(currentGame);
    SparrowScene* scene = SparrowScene::createScene();
    if (scene == nullptr) {
        return;
    }
    scene->retain();
    m_Scene = scene;
    MainController::getInstance()->closeNetConnectLayout(0);
    scene->initReplayData(tableNumber, openerUserID, gameCount, currentGame);
    parent->addChild(scene, 10000);

    const std::size_t count = playerCount > 0 ? std::min(players.size(), static_cast<std::size_t>(playerCount)) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const CMD_C_ReplayTableInfo* entry = players[i];
        if (entry == nullptr) {
            continue;
        }
        if (!validChair(entry->wChairID)) {
            ZTErr(kTag, "InitReplayDataByScene chair=%d ERROR !!!", static_cast<int>(entry->wChairID));
            continue;
        }
        user->m_wTableID = entry->wTableID;
        PokerPlayerInfoPtr record = data->getPlayerInfo(entry->dwUserID);
        if (!record) {
            record = std::make_shared<PokerPlayerInfo>();
            data->setPlayerInfo(entry->dwUserID, record);
        }
        RoomUserHeadRecord head{};
        head.gameID = entry->dwGameID;
        head.dwUserID = entry->dwUserID;
        head.wFaceID = entry->wFaceID;
        head.m_customFaceId = entry->dwCustomFaceID;
        head.cbGender = entry->cbGender;
        head.wTableID = entry->wTableID;
        head.wChairID = entry->wChairID;
        head.cbUserStatus = USER_STATUS_PLAYING;
        record->m_userHead = head;
        record->m_nickName = Util::getStringWithTChar(entry->szNickName);
        record->m_wFaceID = entry->wFaceID;
        record->m_customFaceId = entry->dwCustomFaceID;
        record->m_lCurrentScore = 0;
        data->m_cbSelfStatus = entry->cbUserStatus;
        scene->showPlayer(record.get(), true);
        scene->showReadyIcon(entry->wChairID, true);
    }
}

} // namespace zzmj
