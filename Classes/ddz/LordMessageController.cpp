// The room half of the Dou Dizhu controller: room login, configuration, users, table status,
// private tables, chat, expressions, voice pieces, the game scenes of a reconnection, leaving,
// and the replay entry. The hand itself (main 200) is in LordGameMessages.cpp.

#include "ddz/LordMessageController.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"
#include "table/RoomScores.h"
#include "table/RoomTables.h"
#include "table/RoomTalk.h"
#include "ddz/LordControllerSteps.h"
#include "ddz/GameRecords.h"
#include "ddz/LordData.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/LordScene.h"
#include "ddz/ui/TableScene.h"
#include "ddz/ui/WaitDistributeLayer.h"
#include "table/LoadingScene.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace ddz {

using namespace controllersteps;

namespace {

// Quick phrases and expressions the table has pictures and voices for.
constexpr int kPhraseCount = 12;
constexpr int kExpressionCount = 18;
constexpr float kQuitDelay = 0.2f;
constexpr float kSettlementDelay = 2.0f;
constexpr tablekit::RoomTableRules kTables{kTag, true, tablekit::RoomNotice::Prompt};
constexpr tablekit::RoomScoreRules kScores{kTag, true};

void sendGameRule()
{
    SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, 0xFFFFFFFF, 0xFFFFFFFF);
}

void closeNetOverlay()
{
    MainController::getInstance()->closeNetConnectLayout(0);
}

void popRunningScene()
{
    engine::Director::getInstance()->popScene();
}

// A score block's four counters and score move into the header as the room protocol says.
LordPlayerInfoPtr takeOrMake(LordData* data, std::uint32_t userID, bool& made)
{
    LordPlayerInfoPtr player = data->getPlayerInfo(userID);
    made = player == nullptr;
    if (made) {
        player = std::make_shared<LordPlayerInfo>();
    }
    return player;
}

} // namespace

LordMessageController* LordMessageController::instance()
{
    static LordMessageController* s_instance = new LordMessageController();
    return s_instance;
}

LordMessageController::LordMessageController() : m_pData(LordData::instance())
{
    ZTInfo(kTag, " %s() ", "LordMessageController");
}

// ---------------------------------------------------------------------------------------------
// scenes

void LordMessageController::makePlayScene()
{
    forgetPlayScene();
    m_pLordScene = LordScene::create();
    m_pLordScene->retain();
    m_pPlayScene = m_pLordScene;
    m_pLordScene->bindData(m_pData);
}

void LordMessageController::forgetPlayScene()
{
    if (m_pLordScene != nullptr) {
        m_pLordScene->release();
        m_pLordScene = nullptr;
    }
    m_pPlayScene = nullptr;
}

void LordMessageController::forgetTableScene()
{
    if (m_pTableList != nullptr) {
        m_pTableList->release();
        m_pTableList = nullptr;
    }
    m_pTableScene = nullptr;
}

void LordMessageController::enterTable()
{
    VisibleRect::lazyInit_1280();
    engine::Director::getInstance()->pushScene(SceneBase::createScene(m_pLordScene));
    UserInfo* self = user();
    m_pLordScene->onPlayerIn(m_pData->getPlayerInfo(self->m_dwUserID).get());
    SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, self->m_wTableID, self->m_wChairID);
}

void LordMessageController::later(float seconds, std::function<void()> step)
{
    if (m_pLordScene == nullptr) {
        return;
    }
    m_pLordScene->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(step))));
}

void LordMessageController::reenterTable(bool sendRule)
{
    if (m_pLordScene != nullptr) {
        return;
    }
    m_pData->setReplaying(false);
    makePlayScene();
    closeNetOverlay();
    if ((m_pData->m_dwServerRule & ROOM_RULE_HOLD_TABLE) == 0) {
        enterTable();
        if (sendRule) {
            sendGameRule();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// dispatch

int LordMessageController::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleMessage, main=%d, sub=%d, len=%u", mainId, subId, static_cast<unsigned>(length));
    switch (mainId) {
    case 0:
        ZTInfo(kTag, "%s", "内核命令 MDM_KN_COMMAND");
        return 1;
    case ROOM_MAIN_LOGIN:
        return handleLoginAck(subId, data, length);
    case ROOM_MAIN_CONFIG:
        return handleConfigAck(subId, data, length);
    case ROOM_MAIN_USER:
        return handleUserAck(subId, data, length);
    case MDM_GR_STATUS:
        return handleMainStatus(subId, data, length);
    case ROOM_MAIN_IGNORED:
        return 1;
    case MDM_GR_MANAGE:
        ZTInfo(kTag, "%s", "管理命令 MDM_GR_MANAGE");
        return 1;
    case ROOM_MAIN_FRAME:
        return handleMainFrameAck(subId, data, length);
    case ROOM_MAIN_GAME:
        return handleGameAck(subId, data, length);
    default:
        ZTInfo(kTag, "%s", "游戏消息处理 default 消息");
        return 1;
    }
}

// ---------------------------------------------------------------------------------------------
// login (main 1)

int LordMessageController::handleLoginAck(int subId, const void* data, std::uint16_t length)
{
    switch (subId) {
    case 100:
        ZTInfo(kTag, "%s", "房间登录成功");
        return 1;
    case 101: {
        const auto failure = roomCopyRecord<HallResultTextRecord>(data, length);
        const std::string text = Util::getStringWithTChar(failure.szText);
        ZTInfo(kTag, "strerr = %s  , errorno = %d", text.c_str(), static_cast<int>(failure.lResultCode));
        post("GAME_LOGON_FAILURE", text.c_str());
        PromptLayer::createObject(text);
        return 1;
    }
    case 102:
        return handleLoginFinish(data, length);
    case 200: {
        const auto notice = roomCopyRecord<RoomVersionNoticeRecord>(data, length);
        ZTInfo(kTag, "curversion = %ld, curframe = %ld currentPlazaVersion = %ld", static_cast<long>(notice.curversion),
               static_cast<long>(notice.curframe), static_cast<long>(notice.currentPlazaVersion));
        ZTInfo(kTag, "MustUpdatePlaza = %d cbMustUpdateClient = %d, cbAdviceUpdateClient = %d",
               static_cast<int>(notice.MustUpdatePlaza), static_cast<int>(notice.cbMustUpdateClient),
               static_cast<int>(notice.cbAdviceUpdateClient));
        return 1;
    }
    default:
        ZTInfo(kTag, "%s", "登录异常处理 ");
        return 1;
    }
}

int LordMessageController::handleLoginFinish(const void* data, std::uint16_t /*length*/)
{
    ZTInfo(kTag, "登录房间完成 %lx", static_cast<unsigned long>(m_pData->m_dwServerRule));
    post("GAME_LOGIN_FINISH", data);
    UserInfo* self = user();
    if ((m_pData->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0) {
        if (self->m_wChairID == INVALID_CHAIR) {
            SendMsg::sendSitDownReq(1, 30, 1);
        } else {
            ZTInfo(kTag, "%s", "断线重连");
            reenterTable(true);
        }
        return 1;
    }
    switch (m_pData->m_cbUserStatus) {
    case USER_STATUS_NONE:
    case USER_STATUS_IDLE: {
        const enterGameType type = self->getEnterGameType();
        if (type == ENTER_GAME_CREATE_TABLE) {
            SendMsg::sendCreateTable(SendMsg::kGameSlot, static_cast<std::uint16_t>(self->getGameCount()),
                                     static_cast<std::uint16_t>(self->getGamePlayType()),
                                     self->getZhuangXian() != 0 ? 1 : 0, self->getFangKaBoss() ? 1 : 0);
        } else if (type == ENTER_GAME_JOIN_TABLE) {
            SendMsg::sendInsertTable(SendMsg::kGameSlot, self->getNewTableId());
        } else if (type == ENTER_GAME_TABLE_LIST && m_pTableList == nullptr) {
            // A room login repeated after a lost connection finds its list still shown.
            m_pTableList = TableScene::create();
            m_pTableList->retain();
            m_pTableScene = m_pTableList;
            m_pTableList->bindData(m_pData);
            engine::Director::getInstance()->pushScene(SceneBase::createScene(m_pTableList));
        }
        storeSetting(UserInfo::kEnterTypeKey, static_cast<int>(type));
        ZTInfo(kTag, "%s", "进入房间 由客户端选择桌子和椅子");
        return 1;
    }
    case USER_STATUS_SEATED:
    case USER_STATUS_READY:
    case USER_STATUS_PLAYING:
    case USER_STATUS_OFFLINE:
        ZTInfo(kTag, "%s", "断线重连");
        reenterTable(false);
        ZTInfo(kTag, "%s", "断线重连");
        sendGameRule();
        return 1;
    default:
        return 1;
    }
}

// ---------------------------------------------------------------------------------------------
// configuration (main 2) and table status (main 4)

int LordMessageController::handleConfigAck(int subId, const void* data, std::uint16_t length)
{
    switch (subId) {
    case 100:
        ZTInfo(kTag, "%s", "列表配置");
        return 1;
    case 101: {
        if (!roomReplySizeOk(ROOM_CONFIG_SERVER, length)) {
            ZTErr(kTag, "%s", "ERROR !!! handleRoomConfig ");
            return 0;
        }
        const auto config = roomCopyRecord<RoomConfigRecord>(data, length);
        m_pData->m_dwServerRule = config.dwServerRule;
        m_pData->m_wTableCount = config.wTableCount;
        return 1;
    }
    case 102:
        ZTInfo(kTag, "%s", "道具配置");
        return 1;
    case 103:
        ZTInfo(kTag, "%s", "房间桌子配置完成");
        return 1;
    case 106: {
        if (!roomReplySizeOk(ROOM_CONFIG_CELL, length)) {
            ZTErr(kTag, "%s", "ERROR !!! handleRoomConfigCell ");
            return 0;
        }
        m_pData->m_lCellScore = static_cast<std::int32_t>(roomCopyRecord<RoomConfigCellRecord>(data, length).dwCellScore);
        return 1;
    }
    default:
        ZTInfo(kTag, "%s", "房间配置 异常处理 ");
        return 1;
    }
}

int LordMessageController::handleMainStatus(int subId, const void* data, std::uint16_t length)
{
    if (m_pTableList == nullptr) {
        return 1;
    }
    return tablekit::roomTableStatus(kTag, subId, data, length, [this](std::uint16_t table, bool playing, bool locked) {
        m_pTableList->setTableStatus(table, playing, locked);
    });
}

// ---------------------------------------------------------------------------------------------
// users (main 3)

int LordMessageController::handleUserAck(int subId, const void* data, std::uint16_t length)
{
    switch (subId) {
    case 12:
        ZTInfo(kTag, "%s", " 等待分配 ");
        WaitDistributeLayer::createObject();
        return 1;
    case 100:
        return handleUserEnter(data, length);
    case 101:
        return handleUserScore(data, length);
    case 102:
        return handleUserStatus(data, length);
    case 103: {
        const auto failure = roomCopyRecord<RoomReqFailureRecord>(data, length);
        const std::string text = Util::getStringWithTChar(failure.szDescribeString);
        ZTInfo(kTag, "请求失败 = %s", text.c_str());
        post("GAME_REQUEST_FAILURE", text.c_str());
        return 1;
    }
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
            ZTInfo(kTag, "%s", entry.line);
            return 1;
        }
    }
    ZTInfo(kTag, "%s", "用户信息 异常处理 ");
    return 1;
}

int LordMessageController::handleUserEnter(const void* data, std::uint16_t length)
{
    RoomUserEnter enter;
    if (!parseRoomUserEnter(data, length, enter)) {
        ZTErr(kTag, "%s", "ERROR !!! handleUserEnter ");
        return 0;
    }
    const RoomUserHeadRecord& head = enter.head;
    if (!isChairOrNone(head.wChairID)) {
        ZTErr(kTag, "handleUserEnter chair=%u ERROR !!!", static_cast<unsigned>(head.wChairID));
        return 0;
    }
    ZTInfo(kTag, "dwUserID = %lu 桌子 = %d 椅子 = %d  状态：%d", static_cast<unsigned long>(head.dwUserID),
           static_cast<int>(head.wTableID), static_cast<int>(head.wChairID), static_cast<int>(head.cbUserStatus));
    if (m_pTableList != nullptr) {
        CMD_GR_UserStatus status{head.dwUserID, head.wTableID, head.wChairID, head.cbUserStatus};
        m_pTableList->onMoblieUserStatusChange(&status, head.wFaceID, enter.nickName);
    }
    UserInfo* self = user();
    const bool isSelf = head.dwUserID == self->m_dwUserID;
    if (!isSelf && head.wTableID == INVALID_TABLE && head.wChairID == INVALID_CHAIR) {
        ZTInfo(kTag, "%s", "handleUserEnter, not self or not sit or not same table");
        return 1;
    }
    bool made = false;
    LordPlayerInfoPtr player = takeOrMake(m_pData, head.dwUserID, made);
    if (made) {
        ZTInfo(kTag, "%s", "playerInfo is null !!");
    }
    player->m_userHead = head;
    player->m_strNickName = enter.nickName;
    player->m_lPreviousScore = head.lScore;
    player->m_wFaceID = head.wFaceID;
    player->m_dwCustomFaceID = head.m_customFaceId;
    m_pData->setPlayerInfo(head.dwUserID, player);

    if (head.cbUserStatus != USER_STATUS_WATCHING) {
        if (m_pLordScene != nullptr && head.wTableID == self->m_wTableID) {
            m_pLordScene->onPlayerIn(player.get());
            if (head.cbUserStatus == USER_STATUS_READY) {
                m_pLordScene->showReadyIcon(head.wChairID, true);
            } else if (head.cbUserStatus == USER_STATUS_PLAYING && m_pData->m_wLandlord != LordData::kNoChair) {
                m_pLordScene->setLord(m_pData->m_wLandlord);
            }
            m_pLordScene->refreshPlayerInfo(player.get());
        }
        if (isSelf) {
            ZTInfo(kTag, "%s", "handleUserEnter, self IN");
            m_pData->m_cbUserStatus = head.cbUserStatus;
            if (m_pLordScene != nullptr && head.cbUserStatus == USER_STATUS_SEATED) {
                m_pLordScene->showReadyButton(true);
            }
            self->setSeatId(head.wChairID);
            self->m_wTableID = head.wTableID;
        }
    }
    return 1;
}

int LordMessageController::handleUserScore(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_SCORE, length)) {
        ZTErr(kTag, "%s", "ERROR !!! handleUserScore ");
        return 0;
    }
    const auto score = roomCopyRecord<RoomUserScoreRecord>(data, length);
    ZTInfo(kTag, "handleUserScore, userId=%d, lScore=%lld", static_cast<int>(score.dwUserID),
           static_cast<long long>(score.UserScore.lScore));
    LordPlayerInfoPtr player = m_pData->getPlayerInfo(score.dwUserID);
    if (player == nullptr) {
        return 1;
    }
    player->setUserScoreInfo(score.UserScore);
    player->m_lPreviousScore = score.UserScore.lScore;
    UserInfo* self = user();
    const bool isSelf = score.dwUserID == self->m_dwUserID;
    if (isSelf) {
        self->m_lScore = score.UserScore.lScore;
    }
    if (m_pLordScene != nullptr && player->m_userHead.wTableID == self->m_wTableID) {
        m_pLordScene->refreshPlayerInfo(player.get());
        if (isSelf) {
            m_pLordScene->updateScore();
        }
    }
    return 1;
}

int LordMessageController::handleUserStatus(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_STATUS, length)) {
        ZTErr(kTag, "%s", "ERROR !!! handleUserStatus ");
        return 0;
    }
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    if (!isChairOrNone(status.wChairID)) {
        ZTErr(kTag, "handleUserStatus chair=%u ERROR !!!", static_cast<unsigned>(status.wChairID));
        return 0;
    }
    ZTInfo(kTag, "userid = %lu seatid = %d tableid = %d 用户状态 = %d", static_cast<unsigned long>(status.dwUserID),
           static_cast<int>(status.wChairID), static_cast<int>(status.wTableID), static_cast<int>(status.cbUserStatus));
    UserInfo* self = user();
    LordPlayerInfoPtr player = m_pData->getPlayerInfo(status.dwUserID);
    if (player == nullptr) {
        ZTInfo(kTag, "playerInfo %d is nil", static_cast<int>(status.dwUserID));
        if (self->m_wTableID != INVALID_TABLE && status.wTableID == self->m_wTableID) {
            SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, status.dwUserID, status.wTableID);
        }
        return 1;
    }
    const std::uint16_t oldTable = player->m_userHead.wTableID;
    const bool isSelf = status.dwUserID == self->m_dwUserID;

    if (status.wTableID == INVALID_TABLE) {
        if (status.cbUserStatus != USER_STATUS_NONE && isSelf) {
            for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
                LordPlayerInfoPtr seated = m_pData->getPlayerInfoBySeatId(chair);
                if (seated == nullptr || seated->m_userHead.dwUserID != self->m_dwUserID || m_pData->getIsGameEnd()) {
                    continue;
                }
                if (m_pLordScene != nullptr) {
                    m_pLordScene->onPlayerOut(seated.get());
                    later(kQuitDelay, [this] { onQuitGameEx(); });
                }
                m_pData->removePlayerInfo(self->m_dwUserID);
            }
            self->m_wLastTableID = self->m_wTableID;
            self->m_wLastChairID = self->m_wChairID;
            player->m_userHead.cbUserStatus = status.cbUserStatus;
            player->m_userHead.wTableID = INVALID_TABLE;
            player->m_userHead.wChairID = status.wChairID;
            self->m_wTableID = INVALID_TABLE;
            self->setSeatId(status.wChairID);
            self->m_cbUserStatus = status.cbUserStatus;
            return 1;
        }
        if (status.cbUserStatus != USER_STATUS_NONE && !isSelf && m_pData->getIsGameEnd()) {
            return 1;
        }
        if (m_pLordScene != nullptr) {
            m_pLordScene->onPlayerOut(player.get());
        }
        m_pData->removePlayerInfo(status.dwUserID);
        return 1;
    }

    player->m_userHead.wTableID = status.wTableID;
    player->m_userHead.cbUserStatus = status.cbUserStatus;
    player->m_userHead.wChairID = status.wChairID;
    if (isSelf) {
        self->m_wTableID = status.wTableID;
        self->setSeatId(status.wChairID);
        self->m_cbUserStatus = status.cbUserStatus;
        m_pData->m_cbUserStatus = status.cbUserStatus;
        if (status.cbUserStatus > USER_STATUS_IDLE) {
            WaitDistributeLayer::hideModal();
        }
        if (status.cbUserStatus == USER_STATUS_NONE || status.cbUserStatus == USER_STATUS_OFFLINE) {
            ZTInfo(kTag, "%s", "离开游戏");
        }
        if (status.cbUserStatus == USER_STATUS_SEATED || status.cbUserStatus == USER_STATUS_READY) {
            if (m_pLordScene == nullptr) {
                makePlayScene();
                closeNetOverlay();
                VisibleRect::lazyInit_1280();
                engine::Director::getInstance()->pushScene(SceneBase::createScene(m_pLordScene));
                m_pLordScene->onPlayerIn(player.get());
                m_pLordScene->showReadyButton(true);
                sendGameRule();
            } else if (oldTable != status.wTableID) {
                m_pLordScene->onPlayerIn(player.get());
                sendGameRule();
            }
            if (status.cbUserStatus == USER_STATUS_READY) {
                m_pLordScene->showReadyIcon(status.wChairID, true);
            }
        }
    } else if (m_pLordScene != nullptr) {
        if (status.cbUserStatus == USER_STATUS_OFFLINE) {
            ZTInfo(kTag, "%s", "其他玩家离开游戏");
        }
        if (status.cbUserStatus != USER_STATUS_NONE) {
            m_pLordScene->showPlayerState(status.wChairID, status.cbUserStatus);
        }
    }
    if (m_pLordScene != nullptr) {
        m_pLordScene->onPlayerIn(player.get());
        m_pLordScene->refreshPlayerInfo(player.get());
        m_pLordScene->showReadyIcon(status.wChairID, status.cbUserStatus == USER_STATUS_READY);
    }
    return 1;
}

int LordMessageController::handleMobileUserStatus(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_MOBILE_USER_STATUS, length)) {
        ZTErr(kTag, "handleMobileUserStatus ERROR !!!,bufLen=%u", static_cast<unsigned>(length));
        return 0;
    }
    ZTInfo(kTag, "%s", "LordMessageController::handleMobileUserStatus");
    if (m_pTableList == nullptr) {
        return 1;
    }
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    if (!m_pTableList->getPlayIsSitDown(status.dwUserID)) {
        SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, status.dwUserID, status.wTableID);
        return 1;
    }
    const bool leftTheTable =
        status.cbUserStatus < USER_STATUS_SEATED || status.cbUserStatus == USER_STATUS_WATCHING;
    if (status.dwUserID == user()->m_dwUserID && leftTheTable && m_pLordScene != nullptr) {
        onQuitGameToSelectTable();
        popRunningScene();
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
            LordPlayerInfoPtr record = m_pData->getPlayerInfo(userID);
            if (record) {
                record->setUserNewScore(score);
            }
            return record;
        },
        [this](std::uint32_t userID, std::int64_t score) {
            // the score must not be lost before the user's record arrives
            auto record = std::make_shared<LordPlayerInfo>();
            record->m_userHead.dwUserID = userID;
            record->m_userHead.wTableID = INVALID_TABLE;
            record->m_userHead.wChairID = INVALID_CHAIR;
            record->setUserNewScore(score);
            m_pData->setPlayerInfo(userID, record);
        },
        [this](const LordPlayerInfoPtr& record, bool own) {
            auto* scene = m_pLordScene;
            if (scene == nullptr) {
                return;
            }
            if (own) {
                scene->updateTableInfo();
                scene->updateScore();
            }
            scene->onPlayerIn(record.get());
        });
}

int LordMessageController::handleDismissAsk(const void* data, std::uint16_t length)
{
    m_pData->setDismissUser(roomCopyRecord<RoomValueRecord>(data, length).dwValue);
    if (m_pLordScene != nullptr) {
        m_pLordScene->showDismissTip(true);
    }
    return 1;
}

int LordMessageController::handleDismissRespond(const void* data, std::uint16_t length)
{
    static constexpr tablekit::RoomVoteRules kVote{kTag, "handleDismissRespond", false, false};
    return tablekit::showRoomDismissVote(kVote, data, length,
                                         [](std::uint16_t chair) { return isChair(chair); }, m_pLordScene);
}

int LordMessageController::handleNewTableInfo(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_NEW_TABLE_INFO, length)) {
        ZTErr(kTag, "%s", "handleNewTableInfo ERROR !!!");
        return 0;
    }
    const auto info = roomCopyRecord<RoomNewTableInfoRecord>(data, length);
    UserInfo* self = user();
    self->setNewTableId(info.dwTableNumber);
    self->setGameCount(info.wGameCount);
    self->setGamePlayType(info.wPlayType);
    self->setZhuangXian(info.cbZhuangXian);
    self->setFangKaBoss(info.cbFangKaBoss != 0);
    m_pData->setOpenUserID(info.dwOpenerUserID);
    ZTInfo(kTag, "LordMessageController::handleNewTableInfo-begin-CurrentGameCount=%d",
           static_cast<int>(m_pData->getCurrentGameCount()));
    m_pData->setCurrentGameCount(info.wCurrentGame);
    m_pData->setIsSameGame(0);
    if (m_pData->m_cbUserStatus == USER_STATUS_PLAYING) {
        m_pData->setCurrentGameCount(static_cast<std::uint32_t>(info.wCurrentGame) + 1);
    }
    ZTInfo(kTag, "LordMessageController::handleNewTableInfo-end-CurrentGameCount=%d",
           static_cast<int>(m_pData->getCurrentGameCount()));
    if (m_pLordScene != nullptr) {
        m_pLordScene->updateTableInfo();
        m_pLordScene->showInvite(true);
        m_pLordScene->updateGameCount();
        if (m_pData->getCurrentGameCount() != 0) {
            m_pLordScene->autoUserReadyReq();
        }
    }
    post("DELAY_CREATE_TABLE_SUCCESS");
    return 1;
}

int LordMessageController::handleNewTableOff(const void* data, std::uint16_t length)
{
    const auto off = roomCopyRecord<RoomNewTableOffRecord>(data, length);
    if (m_pLordScene != nullptr) {
        // The archive of the table outlives a player who already left; the map does not.
        const LordPlayerInfo* player = m_pLordScene->QueryLordPlayerInfo(off.dwUserID);
        LordPlayerInfoPtr mapped;
        if (player == nullptr) {
            mapped = m_pData->getPlayerInfo(off.dwUserID);
            player = mapped.get();
        }
        if (player != nullptr) {
            const std::uint16_t chair = player->m_userHead.wChairID;
            if (!isChair(chair)) {
                ZTErr(kTag, "handleNewTableOff chair=%u ERROR !!!", static_cast<unsigned>(chair));
                return 0;
            }
            RoomNewTableOffRecord& slot = m_pData->m_settlement[chair];
            slot.dwUserID = off.dwUserID;
            slot.dwBombCount = off.dwBombCount;
            slot.dwWinCount = off.dwWinCount;
            slot.dwLinWinCount = off.dwLinWinCount;
            slot.dwWinMax = off.dwWinMax;
            slot.lTotalScore = off.lTotalScore;
            if (off.dwUserID == user()->m_dwUserID) {
                m_pData->setIsGameEnd(true);
                LordScene* scene = m_pLordScene;
                later(kSettlementDelay, [scene] { scene->showGameEndInfo(); });
                m_pLordScene->showDismissTip(false);
            }
        }
    }
    ZTInfo(kTag, "id=%d,dwBombCount=%d,dwWinCount=%d,dwLinWinCount=%d,dwWinMax=%d,score=%lld",
           static_cast<int>(off.dwUserID), static_cast<int>(off.dwBombCount), static_cast<int>(off.dwWinCount),
           static_cast<int>(off.dwLinWinCount), static_cast<int>(off.dwWinMax), static_cast<long long>(off.lTotalScore));
    return 1;
}

// ---------------------------------------------------------------------------------------------
// table frame (main 100)

int LordMessageController::handleMainFrameAck(int subId, const void* data, std::uint16_t length)
{
    switch (subId) {
    case 1:
        ZTInfo(kTag, "%s", " handleMainFrameAck 游戏配置 ");
        return 1;
    case 2:
        ZTInfo(kTag, "%s", " handleMainFrameAck  用户准备 ");
        return 1;
    case 3:
        ZTInfo(kTag, "%s", " handleMainFrameAck  旁观配置 ");
        return 1;
    case 200:
        ZTInfo(kTag, "%s", " handleMainFrameAck  系统消息 ");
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
    default:
        ZTInfo(kTag, "%s", " handleMainFrameAck 框架命令 异常处理 ");
        return 1;
    }
}

// The room passes on what is said at every table; only the own table's players speak at its seats.
bool LordMessageController::seatedHere(const LordPlayerInfo& player) const
{
    const std::uint16_t table = user()->m_wTableID;
    return table == INVALID_TABLE || (player.m_userHead.wTableID == table && isChair(player.m_userHead.wChairID));
}

int LordMessageController::handleUserChat(const void* data, std::uint16_t length)
{
    if (length < sizeof(RoomChatRecord)) {
        ZTErr(kTag, "%s", "handleUserChat ERROR !!!");
    }
    const auto chat = roomCopyRecord<RoomChatRecord>(data, length);
    std::uint16_t chair = 1;
    int gender = 1;
    if (LordPlayerInfoPtr sender = m_pData->getPlayerInfo(chat.dwSendUserID)) {
        if (!seatedHere(*sender)) {
            ZTInfo(kTag, "handleUserChat user=%u at table %u, not this one", static_cast<unsigned>(chat.dwSendUserID),
                   static_cast<unsigned>(sender->m_userHead.wTableID));
            return 1;
        }
        chair = sender->m_userHead.wChairID;
        gender = sender->m_userHead.cbGender != 0 ? 1 : 0;
    }
    const std::string text = Util::getStringWithTChar(chat.szChatMessage);
    if (chat.dwKind == 1) {
        if (m_pLordScene != nullptr) {
            m_pLordScene->showChatWord(chair, text);
        }
        return 1;
    }
    const long phrase = std::strtol(text.c_str(), nullptr, 10);
    if (phrase < 0 || phrase >= kPhraseCount) {
        ZTErr(kTag, "handleUserChat phrase=%ld ERROR !!!", phrase);
        return 0;
    }
    if (m_pLordScene != nullptr) {
        m_pLordScene->playChatSound(gender, chair, static_cast<int>(phrase));
    }
    return 1;
}

int LordMessageController::handleUserExpression(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_EXPRESSION, length)) {
        ZTErr(kTag, "%s", "handleUserExpression ERROR !!!");
        return 0;
    }
    const auto expression = roomCopyRecord<RoomExpressionRecord>(data, length);
    if (expression.wIndex >= kExpressionCount) {
        ZTErr(kTag, "handleUserExpression index=%u ERROR !!!", static_cast<unsigned>(expression.wIndex));
        return 0;
    }
    std::uint16_t chair = 1;
    if (LordPlayerInfoPtr sender = m_pData->getPlayerInfo(expression.dwSendUserID)) {
        if (!seatedHere(*sender)) {
            ZTInfo(kTag, "handleUserExpression user=%u at table %u, not this one",
                   static_cast<unsigned>(expression.dwSendUserID), static_cast<unsigned>(sender->m_userHead.wTableID));
            return 1;
        }
        chair = sender->m_userHead.wChairID;
    }
    if (m_pLordScene != nullptr) {
        m_pLordScene->playBiaoQing(chair, expression.wIndex);
    }
    return 1;
}

int LordMessageController::handleGameUserChatOfSound(const void* data, std::uint16_t length)
{
    return tablekit::storeRoomVoicePiece(kTag, data, length, [this](std::uint32_t userID) -> std::optional<std::uint16_t> {
        const LordPlayerInfoPtr player = m_pData->getPlayerInfo(userID);
        return player ? player->m_userHead.wChairID : 0;
    });
}

int LordMessageController::handleMainFrameGameStatus(const void* data, std::uint16_t length)
{
    if (length != sizeof(RoomGameStatusRecord)) {
        ZTErr(kTag, "%s", "handleMainFrameGameStatus  ERROR !!!");
    }
    const auto status = roomCopyRecord<RoomGameStatusRecord>(data, length);
    m_pData->m_cbGameStatus = status.cbGameStatus;
    ZTInfo(kTag, "游戏状态 ＝ %d 旁观标志 = %d", static_cast<int>(status.cbGameStatus),
           static_cast<int>(status.cbAllowLookon));
    return 1;
}

int LordMessageController::handleMainFrameGameScene(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleMainFrameGameScene 游戏场景 gameStatus = %d", static_cast<int>(m_pData->m_cbGameStatus));
    switch (m_pData->m_cbGameStatus) {
    case LordData::kStatusFree:
        return handleGameSceneFree(data, length);
    case LordData::kStatusCall:
    case LordData::kStatusCallAgain:
        return handleGameSceneCall(data, length);
    case LordData::kStatusPlay:
        return handleGameScenePlay(data, length);
    default:
        return 1;
    }
}

int LordMessageController::handleGameSceneFree(const void* data, std::uint16_t length)
{
    if (length != sizeof(CMD_S_StatusFree)) {
        ZTErr(kTag, "%s", "handleGameSceneFree ERROR !!!");
        return 0;
    }
    ZTInfo(kTag, "handleGameSceneFree 长度 = %d  结构体长度=%d", static_cast<int>(length),
           static_cast<int>(sizeof(CMD_S_StatusFree)));
    const auto scene = roomCopyRecord<CMD_S_StatusFree>(data, length);
    m_pData->m_lCellScore = scene.lCellScore;
    m_pData->m_cbOutTime = scene.cbTimeOutCard;
    m_pData->m_cbCallTime = scene.cbTimeCallScore;
    m_pData->m_cbLeadTime = scene.cbTimeHeadOutCard;
    m_pData->m_cbBombCount = 0;
    if (m_pLordScene != nullptr) {
        m_pLordScene->setBaseScore(scene.lCellScore);
        m_pLordScene->setMutiScore(0);
    }
    askForTableUsers();
    return 1;
}

int LordMessageController::handleGameSceneCall(const void* data, std::uint16_t length)
{
    if (length != sizeof(CMD_S_StatusCall)) {
        ZTErr(kTag, "%s", "handleGameSceneCall ERROR !!!");
        return 0;
    }
    const auto scene = roomCopyRecord<CMD_S_StatusCall>(data, length);
    if (!isChair(scene.wCurrentUser)) {
        ZTErr(kTag, "handleGameSceneCall chair=%u ERROR !!!", static_cast<unsigned>(scene.wCurrentUser));
        return 0;
    }
    ZTInfo(kTag, "%s", "游戏 叫分处理");
    m_pData->m_lCellScore = scene.lCellScore;
    m_pData->m_wCurrentSeat = scene.wCurrentUser;
    m_pData->setHandCards(std::span<const Card, LordData::kDealCount>(scene.cbHandCardData));
    if (m_pLordScene != nullptr) {
        m_pLordScene->setBaseScore(scene.lCellScore);
        m_pLordScene->setHandCards(m_pData->getHandCards());
        m_pLordScene->startAlarm(scene.wCurrentUser, m_pData->m_cbCallTime);
        const bool someoneBidThree = std::find(std::begin(scene.cbScoreInfo), std::end(scene.cbScoreInfo), 3) !=
                                     std::end(scene.cbScoreInfo);
        if (!someoneBidThree && scene.wCurrentUser == user()->m_wChairID) {
            m_pLordScene->showCallScore(true, scene.cbBankerScore, false);
        }
        for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
            const std::uint8_t bid = scene.cbScoreInfo[chair];
            m_pLordScene->showSpeak(chair, bid != 0 ? bid + 1 : 0, false);
        }
    }
    askForTableUsers();
    return 1;
}

int LordMessageController::handleGameScenePlay(const void* data, std::uint16_t length)
{
    if (length != sizeof(CMD_S_StatusPlay)) {
        ZTErr(kTag, "%s", "handleGameScenePlay ERROR !!!");
        return 0;
    }
    const auto scene = roomCopyRecord<CMD_S_StatusPlay>(data, length);
    const std::uint16_t ownChair = user()->m_wChairID;
    const bool countsOk = scene.cbTurnCardCount <= kLordMaxCards &&
                          std::all_of(std::begin(scene.cbHandCardCount), std::end(scene.cbHandCardCount),
                                      [](std::uint8_t n) { return n <= kLordMaxCards; });
    // A trick with no cards on it has no player to beat; only a real play names its chair.
    const bool lastPlayOk = scene.cbTurnCardCount == 0 || isChair(scene.wTurnWiner);
    if (!isChair(scene.wBankerUser) || !isChair(scene.wCurrentUser) || !countsOk || !lastPlayOk) {
        ZTErr(kTag, "%s", "handleGameScenePlay ERROR !!!");
        return 0;
    }
    ZTInfo(kTag, "%s", "游戏进行中处理");
    m_pData->m_cbOutTime = scene.cbTimeOutCard;
    m_pData->m_cbCallTime = scene.cbTimeCallScore;
    m_pData->m_cbLeadTime = scene.cbTimeHeadOutCard;
    m_pData->m_lCellScore = scene.lCellScore;
    m_pData->m_cbBombCount = scene.cbBombCount;
    m_pData->m_wLandlord = scene.wBankerUser;
    m_pData->m_wCurrentSeat = scene.wCurrentUser;
    m_pData->m_cbCallScore = scene.cbBankerScore;
    m_pData->m_wLastOutSeat = scene.wTurnWiner;
    m_pData->m_cbLastOutCount = scene.cbTurnCardCount;
    std::copy(std::begin(scene.cbTurnCardData), std::end(scene.cbTurnCardData), m_pData->m_cbLastOutCards.begin());
    m_pData->setBottomCards(std::span<const Card, LordData::kBottomCount>(scene.cbBankerCard));
    m_pData->setHandCards(std::span<const Card, LordData::kDealCount>(scene.cbHandCardData, LordData::kDealCount));
    if (isChair(ownChair)) {
        m_pData->setHandCards(scene.cbHandCardData, scene.cbHandCardCount[ownChair]);
    }
    for (int chair = 0; chair < LordData::kChairCount; ++chair) {
        m_pData->m_nCardCount[chair] = scene.cbHandCardCount[chair];
    }
    const bool ownTurn = scene.wCurrentUser == ownChair;
    if (ownTurn) {
        m_pData->m_cbCanPass = 1;
        if (scene.cbTurnCardCount == 0) {
            m_pData->m_cbCanPass = 0;
        }
    }
    if (m_pLordScene != nullptr) {
        LordScene* table = m_pLordScene;
        table->showInvite(false);
        table->setBaseScore(scene.lCellScore);
        table->setLord(scene.wBankerUser);
        for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
            table->setTakoutCards(chair);
        }
        table->setMutiScore(scene.cbBombCount);
        table->setBottomCards(scene.cbBankerCard, kLordBottomCards);
        table->setHandCards(m_pData->getHandCards());
        for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
            table->setCardsCount(chair, scene.cbHandCardCount[chair]);
        }
        if (scene.cbTurnCardCount == 0) {
            // Nothing lies on the table: the player to move leads, with nothing to beat.
            table->setLastTakeOutCard(ownChair, nullptr, 0);
        } else {
            table->setLastTakeOutCard(scene.wTurnWiner, scene.cbTurnCardData, scene.cbTurnCardCount);
            table->setTakoutCards(scene.wTurnWiner, scene.cbTurnCardData, scene.cbTurnCardCount, false);
        }
        if (ownTurn) {
            table->startAlarm(ownChair, m_pData->m_cbOutTime);
            table->showTakeout(true);
        }
    }
    askForTableUsers();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// leaving

void LordMessageController::onQuitGame(bool keepLink)
{
    ZTInfo(kTag, "%s", "LordMessageController::onQuitGame-begin");
    bool popTable = false;
    if (m_pLordScene != nullptr) {
        m_pLordScene->stopAlarm();
        m_pLordScene->clearPlayerInfo();
        m_pLordScene->removeFromParent();
        forgetPlayScene();
        popTable = !keepLink;
    }
    m_pData->m_cbUserStatus = USER_STATUS_NONE;
    m_pData->setIsGameEnd(false);
    UserInfo* self = user();
    if (self->m_cbUserStatus == USER_STATUS_PLAYING) {
        self->m_cbUserStatus = USER_STATUS_IDLE;
        self->setCurrentServerID(0);
        if (m_pTableList != nullptr) {
            forgetTableScene();
            popRunningScene();
        }
    } else {
        self->m_wLastTableID = self->m_wTableID;
        self->m_wLastChairID = self->m_wChairID;
        self->setSeatId(INVALID_CHAIR);
        self->m_wTableID = INVALID_TABLE;
        self->m_cbUserStatus = USER_STATUS_IDLE;
        self->setCurrentServerID(0);
        if (!m_pData->getReplaying() && m_pTableList != nullptr) {
            m_pTableList->removeSelfFromTable();
        }
    }
    m_pData->resetPlayerInfo();
    if (!keepLink) {
        NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    }
    VisibleRect::lazyInit_1280();
    if (popTable) {
        popRunningScene();
    }
    SoundManager::instance()->stopBgMusic();
    if (!keepLink) {
        SendMsg::refreshUserScore();
    }
    ZTInfo(kTag, "%s", "LordMessageController::onQuitGame-end");
    storeSetting("GAME_IS_PLAYING", 0);
    m_pData->init();
}

void LordMessageController::onQuitGameEx()
{
    onQuitGame(false);
}

void LordMessageController::onQuitGameToSelectTable()
{
    ZTInfo(kTag, "%s", "LordMessageController::onQuitGameToSelectTable");
    LoadingScene::hideModal();
    UserInfo* self = user();
    self->m_wLastTableID = self->m_wTableID;
    self->m_wLastChairID = self->m_wChairID;
    self->m_wTableID = INVALID_TABLE;
    self->setSeatId(INVALID_CHAIR);
    self->m_cbUserStatus = USER_STATUS_IDLE;
    m_pData->init();
    if (m_pLordScene != nullptr) {
        m_pLordScene->stopAlarm();
    }
    forgetPlayScene();
}

void LordMessageController::onTableSceneQuit()
{
    m_pData->resetPlayerInfo();
    forgetTableScene();
}

void LordMessageController::clearMainScene(bool keepLink)
{
    user()->setCurrentServerID(0);
    m_pData->setIsSameGame(0);
    MainController::getInstance()->m_bEnteringRoom = false;
    onQuitGame(keepLink);
}

// ---------------------------------------------------------------------------------------------
// replay entry

void LordMessageController::InitReplayDataByScene(engine::Node* node, std::uint16_t kind, std::uint32_t tableNumber,
                                                  std::uint32_t openerUserID, std::uint16_t gameCount,
                                                  std::uint16_t currentGame, int playerCount,
                                                  const std::vector<CMD_C_ReplayTableInfo*>& players)
{
    if (node == nullptr || kind != kKindID || m_pLordScene != nullptr) {
        return;
    }
    UserInfo* self = user();
    self->setNewTableId(tableNumber);
    self->setGameCount(gameCount);
    m_pData->setReplaying(true);
    m_pData->setOpenUserID(openerUserID);
    m_pData->setCurrentGameCount(currentGame);
    m_pData->m_cbUserStatus = USER_STATUS_PLAYING;
    self->setSeatId(kReplayViewerChair);

    makePlayScene();
    closeNetOverlay();
    m_pLordScene->init();
    m_pLordScene->initView();
    m_pLordScene->initReplayData(tableNumber, openerUserID, gameCount, currentGame);
    node->addChild(m_pLordScene, kReplayZOrder);

    const std::size_t count = std::min<std::size_t>(playerCount < 0 ? 0 : static_cast<std::size_t>(playerCount),
                                                    players.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CMD_C_ReplayTableInfo* seat = players[i];
        if (seat == nullptr) {
            continue;
        }
        if (!isChair(seat->wChairID)) {
            ZTErr(kTag, "InitReplayDataByScene chair=%u ERROR !!!", static_cast<unsigned>(seat->wChairID));
            continue;
        }
        self->m_wTableID = seat->wTableID;
        RoomUserHeadRecord head{};
        head.gameID = seat->dwGameID;
        head.dwUserID = seat->dwUserID;
        head.wFaceID = seat->wFaceID;
        head.m_customFaceId = seat->dwCustomFaceID;
        head.cbGender = seat->cbGender;
        head.wTableID = seat->wTableID;
        head.wChairID = seat->wChairID;
        head.cbUserStatus = USER_STATUS_PLAYING;
        bool made = false;
        LordPlayerInfoPtr player = takeOrMake(m_pData, seat->dwUserID, made);
        m_pData->setPlayerInfo(seat->dwUserID, player);
        player->m_userHead = head;
        player->m_strNickName = Util::getStringWithTChar(seat->szNickName);
        player->m_lPreviousScore = 0;
        player->m_wFaceID = seat->wFaceID;
        player->m_dwCustomFaceID = seat->dwCustomFaceID;
        m_pData->m_cbUserStatus = seat->cbUserStatus;
        m_pLordScene->onPlayerIn(player.get());
        m_pLordScene->showReadyIcon(seat->wChairID, true);
    }
}

} // namespace ddz
