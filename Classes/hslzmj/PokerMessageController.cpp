// The room half of the red-dragon-wild mahjong controller: login, configuration, users and
// private tables, table status and the table frame.
#include "hslzmj/PokerMessageController.h"

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/SendMsg.h"
#include "core/SoundManager.h"
#include "core/TipLayer.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"
#include "table/RoomScores.h"
#include "table/RoomTables.h"
#include "table/RoomTalk.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/SparrowScene.h"
#include "hslzmj/ui/TableScene.h"
#include "hslzmj/ui/Wait.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <cstdio>
#include <string>

namespace hslzmj {

namespace {

constexpr const char* kTag = "hslzmj::PokerMessageController";
constexpr tablekit::RoomTableRules kTables{kTag, false, tablekit::RoomNotice::Tip};
constexpr tablekit::RoomScoreRules kScores{kTag, false};
constexpr const char* kPlayingKey = "GAME_IS_PLAYING";
constexpr std::uint32_t kAnyRule = 0xFFFFFFFF;

void post(const char* name, const void* object = nullptr)
{
    // Observers read the object during the post only and never write it.
    engine::NotificationCenter::getInstance()->postNotification(name, const_cast<void*>(object));
}

void sendGameRule()
{
    SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, kAnyRule, kAnyRule);
}

bool sitStatus(std::uint8_t status)
{
    return status == USER_STATUS_SEATED || status == USER_STATUS_READY || status == USER_STATUS_PLAYING ||
           status == USER_STATUS_OFFLINE;
}

constexpr tablekit::RoomTalkRules kTalk{kTag, "chair", PokerMessageController::kQuickPhraseCount, PokerMessageController::kExpressionCount,
                                        false, tablekit::phraseDigits, PokerData::validChair};

} // namespace

PokerMessageController* PokerMessageController::instance()
{
    static PokerMessageController* s_instance = new PokerMessageController();
    return s_instance;
}

PokerMessageController::PokerMessageController() : m_pData(PokerData::instance())
{
    ZTInfo(kTag, " %s() ", "PokerMessageController");
}

void PokerMessageController::storePlaying(int playing)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kPlayingKey, playing);
    store->flush();
}

bool PokerMessageController::isInRoomPlaying() const
{
    return m_Scene != nullptr || m_pTableScene != nullptr;
}

void PokerMessageController::forgetScene(const SparrowScene* scene)
{
    if (scene != nullptr && m_Scene == scene) {
        m_Scene = nullptr;
    }
}

PokerPlayerInfoPtr PokerMessageController::recordAt(int chair) const
{
    return PokerData::validChair(chair) ? m_pData->getPlayerInfoBySeatId(chair) : nullptr;
}

int PokerMessageController::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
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
        return handleMainStatus(subId, data, length);
    case ROOM_MAIN_IGNORED:
        return 1;
    case MDM_GR_MANAGE:
        ZTInfo(kTag, "管理命令 MDM_GR_MANAGE");
        return 1;
    case ROOM_MAIN_FRAME:
        return handleMainFrameAck(subId, data, length);
    case ROOM_MAIN_GAME:
        return handleSparrowGameAck(subId, data, length);
    default:
        ZTInfo(kTag, "游戏消息处理 default 消息");
        return 1;
    }
}

// ---- main 1: login ----

int PokerMessageController::handleLoginAck(int sub, const void* data, std::uint16_t length)
{
    switch (sub) {
    case ROOM_LOGIN_SUCCESS.subId:
        ZTInfo(kTag, "    ****房间登录成功");
        return 1;
    case ROOM_LOGIN_FAILURE.subId: {
        const auto record = roomCopyRecord<HallResultTextRecord>(data, length);
        const std::string server = Util::getStringWithTChar(record.szText);
        std::string text = server;
        if (record.lResultCode == 113 || record.lResultCode == 114) {
            text = "进入房间需要" + server + "Varnok币，您的Varnok币不足！";
        }
        ZTInfo(kTag, "handleLoginFailure, code=%d, text=%s", static_cast<int>(record.lResultCode), text.c_str());
        post("GAME_LOGON_FAILURE", text.c_str());
        PromptLayer::createObject(text);
        NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
        return 1;
    }
    case ROOM_LOGIN_FINISH.subId:
        return handleLoginFinish(data);
    case ROOM_UPDATE_NOTIFY.subId: {
        const auto record = roomCopyRecord<RoomVersionNoticeRecord>(data, length);
        ZTInfo(kTag, "MustUpdatePlaza = %d cbMustUpdateClient = %d, cbAdviceUpdateClient = %d",
               static_cast<int>(record.MustUpdatePlaza), static_cast<int>(record.cbMustUpdateClient),
               static_cast<int>(record.cbAdviceUpdateClient));
        ZTInfo(kTag, "currentPlazaVersion = %ld, curframe = %ld, curversion = %ld", static_cast<long>(record.currentPlazaVersion),
               static_cast<long>(record.curframe), static_cast<long>(record.curversion));
        return 1;
    }
    default:
        ZTInfo(kTag, "登录异常处理 ");
        return 1;
    }
}

void PokerMessageController::createPlayScene()
{
    MainController::getInstance()->pauseMsg(true);
    m_pData->setReplaying(false);
    SparrowScene* scene = SparrowScene::createScene();
    if (scene == nullptr) {
        MainController::getInstance()->pauseMsg(false);
        return;
    }
    m_Scene = scene;
    MainController::getInstance()->closeNetConnectLayout(0);
    engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
}

void PokerMessageController::showWait()
{
    if (m_pWait != nullptr) {
        // The overlay may have left with an earlier running scene.
        engine::Node* running = engine::Director::getInstance()->getRunningScene();
        if (m_pWait->getParent() == nullptr && running != nullptr) {
            running->addChild(m_pWait, 1, kWaitTag);
        }
        m_pWait->setVisible(true);
        return;
    }
    m_pWait = Wait::create();
    if (m_pWait == nullptr) {
        return;
    }
    m_pWait->retain();
    m_pWait->setPosition(engine::Vec2(0, 0));
    engine::Node* running = engine::Director::getInstance()->getRunningScene();
    if (running != nullptr) {
        running->addChild(m_pWait, 1, kWaitTag);
    }
}

int PokerMessageController::handleLoginFinish(const void* data)
{
    ZTInfo(kTag, "登录房间完成 %lx", static_cast<unsigned long>(m_pData->m_dwServerRule));
    post("GAME_LOGIN_FINISH", data);
    UserInfo* user = UserInfo::instance();

    if ((m_pData->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0) {
        if (user->m_wChairID == INVALID_CHAIR) {
            SendMsg::sendSitDownReq(SendMsg::kGameSlot, INVALID_TABLE, INVALID_CHAIR);
            showWait();
            return 1;
        }
        ZTInfo(kTag, "断线重连");
        if (m_Scene != nullptr) {
            return 1;
        }
        createPlayScene();
        if (m_Scene != nullptr) {
            if (const PokerPlayerInfoPtr own = m_pData->getPlayerInfo(static_cast<std::int32_t>(user->m_dwUserID))) {
                m_Scene->showPlayer(own, true);
            }
        }
        SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID);
        sendGameRule();
        return 1;
    }

    const std::uint8_t status = m_pData->m_cbUserStatus;
    if (sitStatus(status)) {
        if (m_Scene == nullptr) {
            createPlayScene();
            if (m_Scene != nullptr) {
                if (const PokerPlayerInfoPtr own = m_pData->getPlayerInfo(static_cast<std::int32_t>(user->m_dwUserID))) {
                    m_Scene->showPlayer(own, true);
                }
            }
        }
        sendGameRule();
        return 1;
    }
    if (status != USER_STATUS_NONE && status != USER_STATUS_IDLE) {
        return 1;
    }
    const enterGameType type = user->getEnterGameType();
    if (type == ENTER_GAME_CREATE_TABLE) {
        // This game's tables are always paid by their opener.
        SendMsg::sendCreateTable(SendMsg::kGameSlot, static_cast<std::uint16_t>(user->getGameCount()),
                                 static_cast<std::uint16_t>(user->getGamePlayType()), user->getZhuangXian() != 0 ? 1 : 0, 1);
    } else if (type == ENTER_GAME_JOIN_TABLE) {
        SendMsg::sendInsertTable(SendMsg::kGameSlot, user->getNewTableId());
    } else if (type == ENTER_GAME_TABLE_LIST && m_pTableScene == nullptr) {
        TableScene* list = TableScene::create();
        if (list != nullptr) {
            list->retain();
            list->bindData(m_pData);
            m_pTableScene = list;
            engine::Director::getInstance()->pushScene(SceneBase::createScene(list));
        }
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(UserInfo::kEnterTypeKey, static_cast<int>(type));
    store->flush();
    return 1;
}

// ---- main 2: configuration ----

int PokerMessageController::handleConfigAck(int sub, const void* data, std::uint16_t length)
{
    switch (sub) {
    case ROOM_CONFIG_SERVER.subId: {
        if (!roomReplySizeOk(ROOM_CONFIG_SERVER, length)) {
            ZTErr(kTag, "handleConfigServer ERROR !!!");
            return 0;
        }
        const auto record = roomCopyRecord<RoomConfigRecord>(data, length);
        m_pData->m_dwServerRule = record.dwServerRule;
        m_pData->m_lMinScore = record.lMinTableScore;
        m_pData->m_wTableCount = static_cast<std::uint16_t>(
            record.wTableCount > kRoomMaxTableCount ? kRoomMaxTableCount : record.wTableCount);
        return 1;
    }
    case ROOM_CONFIG_CELL.subId:
        if (!roomReplySizeOk(ROOM_CONFIG_CELL, length)) {
            ZTErr(kTag, "handleConfigCell ERROR !!!");
            return 0;
        }
        m_pData->m_dwCellScore = roomCopyRecord<RoomConfigCellRecord>(data, length).dwCellScore;
        return 1;
    default:
        ZTInfo(kTag, "handleConfigAck 房间配置消息 %d", sub);
        return 1;
    }
}

// ---- main 3: users and private tables ----

int PokerMessageController::handleUserAck(int sub, const void* data, std::uint16_t length)
{
    switch (sub) {
    case ROOM_USER_ENTER.subId:
        return handleUserEnter(data, length);
    case ROOM_USER_SCORE.subId:
        return handleUserScore(data, length);
    case ROOM_USER_STATUS.subId:
        return handleUserStatus(data, length);
    case ROOM_USER_REQ_FAILURE.subId:
        return handleUserReqFailure(data, length);
    case ROOM_MOBILE_USER_STATUS.subId:
        if (!roomReplySizeOk(ROOM_MOBILE_USER_STATUS, length)) {
            ZTErr(kTag, "handleMobileUserStatus ERROR !!!");
            return 0;
        }
        return 1;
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
        ZTInfo(kTag, "handleUserAck 用户消息 %d", sub);
        return 1;
    }
}

int PokerMessageController::handleUserEnter(const void* data, std::uint16_t length)
{
    RoomUserEnter enter;
    if (!parseRoomUserEnter(data, length, enter) || !PokerData::validChairOrNone(enter.head.wChairID)) {
        ZTErr(kTag, "handleUserEnter ERROR !!!");
        return 0;
    }
    const RoomUserHeadRecord& head = enter.head;
    if (head.cbUserStatus == USER_STATUS_WATCHING) {
        return 1;
    }
    UserInfo* user = UserInfo::instance();
    const bool self = head.dwUserID == user->m_dwUserID;
    const bool sameTable = user->m_wTableID != INVALID_TABLE && head.wTableID == user->m_wTableID;
    if (!self && !sameTable) {
        ZTInfo(kTag, "handleUserEnter, not self or not sit or not same table");
        return 1;
    }
    const auto id = static_cast<std::int32_t>(head.dwUserID);
    PokerPlayerInfoPtr record = m_pData->getPlayerInfo(id);
    if (!record) {
        record = std::make_shared<PokerPlayerInfo>();
    }
    record->m_UserHead = head;
    record->m_strNickName = enter.nickName;
    record->m_lShowScore = head.lScore;
    record->m_dwCustomFaceID = head.m_customFaceId;
    m_pData->setPlayerInfo(id, record);

    if (m_Scene != nullptr && sitStatus(head.cbUserStatus) && PokerData::validChair(head.wChairID)) {
        m_Scene->showPlayer(record, true);
        if (head.cbUserStatus == USER_STATUS_READY) {
            m_Scene->showReadyIcon(head.wChairID, true);
        }
        if (roundRunning() && head.wChairID != user->m_wChairID) {
            // A player who comes in during a round gets a hand of placeholders.
            record->init();
            record->m_vecHandCards.clear();
            record->m_lShowScore = head.lScore;
            record->m_bTrustee = m_GameStart.bTrustee[head.wChairID];
            const int count = head.wChairID == m_GameStart.wBankerUser ? kMaxHandTiles : kMaxHandTiles - 1;
            record->m_vecHandCards.assign(static_cast<std::size_t>(count), 0);
            m_Scene->setHandCards(record);
            m_Scene->setPlayerTrustee(record, record->m_bTrustee != 0);
            m_Scene->showPlayer(record, true);
        }
    }
    if (self) {
        m_pData->m_cbUserStatus = head.cbUserStatus;
        if (m_Scene != nullptr && head.cbUserStatus == USER_STATUS_SEATED) {
            m_Scene->showReady(true);
        }
        user->setSeatId(head.wChairID);
        user->m_wTableID = head.wTableID;
    }
    return 1;
}

int PokerMessageController::handleUserScore(const void* data, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_SCORE, length)) {
        ZTErr(kTag, "handleUserScore ERROR !!!");
        return 0;
    }
    const auto record = roomCopyRecord<RoomUserScoreRecord>(data, length);
    const PokerPlayerInfoPtr player = m_pData->getPlayerInfo(static_cast<std::int32_t>(record.dwUserID));
    if (!player) {
        return 1;
    }
    player->setUserScoreInfo(record.UserScore);
    player->m_lShowScore = record.UserScore.lScore;
    if (m_Scene != nullptr) {
        m_Scene->showPlayer(player, true);
        if (player->m_UserHead.wChairID == UserInfo::instance()->m_wChairID) {
            m_Scene->updateCopperCash(player->m_lShowScore);
        }
    }
    return 1;
}

int PokerMessageController::handleUserStatus(const void* data, std::uint16_t length)
{
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    if (!roomReplySizeOk(ROOM_USER_STATUS, length) || !PokerData::validChairOrNone(status.wChairID) ||
        (status.wTableID != INVALID_TABLE && !PokerData::validChair(status.wChairID))) {
        ZTErr(kTag, "handleUserStatus ERROR !!!");
        return 0;
    }
    UserInfo* user = UserInfo::instance();
    const auto id = static_cast<std::int32_t>(status.dwUserID);
    const PokerPlayerInfoPtr record = m_pData->getPlayerInfo(id);
    if (!record) {
        if (user->m_wTableID != INVALID_TABLE && user->m_wTableID == status.wTableID) {
            SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, status.dwUserID, status.wTableID);
        }
        return 1;
    }
    const bool self = status.dwUserID == user->m_dwUserID;

    if (status.wTableID == INVALID_TABLE) {
        clearGameStart();
        if (status.cbUserStatus > USER_STATUS_IDLE) {
            if (self) {
                record->m_UserHead.wChairID = status.wChairID;
                record->m_UserHead.wTableID = INVALID_TABLE;
                record->m_UserHead.cbUserStatus = status.cbUserStatus;
                for (int chair = 0; chair < kGameChairs; ++chair) {
                    const PokerPlayerInfoPtr other = m_pData->getPlayerInfoBySeatId(chair);
                    if (other && other != record) {
                        if (m_Scene != nullptr) {
                            m_Scene->removePlayer(other->m_UserHead.dwUserID);
                        }
                        m_pData->removePlayerInfo(static_cast<std::int32_t>(other->m_UserHead.dwUserID));
                    }
                }
                user->m_wTableID = INVALID_TABLE;
                user->setSeatId(status.wChairID);
                user->m_cbUserStatus = status.cbUserStatus;
            }
            return 1;
        }
        if (m_Scene == nullptr) {
            return 1;
        }
        m_Scene->removePlayer(status.dwUserID);
        if (self) {
            const bool tableList = user->getEnterGameType() == ENTER_GAME_TABLE_LIST;
            const bool shortOfMoney = (tableList && record->m_lShowScore <= 0) || record->m_lShowScore < m_pData->m_lMinScore;
            if (shortOfMoney && tableList) {
                ZTInfo(kTag, "PokerMessageController::handleUserStatus--游戏币不足,暂不退出");
                return 1;
            }
            if (!m_pData->getIsGameEnd()) {
                clearMainScene(false);
                m_pData->removePlayerInfo(id);
            }
        } else if (!m_pData->getIsGameEnd()) {
            // A table that is over keeps its players for the final settlement.
            m_pData->removePlayerInfo(id);
        }
        return 1;
    }

    const std::uint16_t previousTable = record->m_UserHead.wTableID;
    record->m_UserHead.wChairID = status.wChairID;
    record->m_UserHead.wTableID = status.wTableID;
    record->m_UserHead.cbUserStatus = status.cbUserStatus;
    if (self) {
        user->m_wTableID = status.wTableID;
        user->setSeatId(status.wChairID);
        user->m_cbUserStatus = status.cbUserStatus;
        m_pData->m_cbUserStatus = status.cbUserStatus;
        if (status.cbUserStatus == USER_STATUS_SEATED || status.cbUserStatus == USER_STATUS_READY) {
            if (m_Scene == nullptr) {
                createPlayScene();
                if (m_Scene != nullptr) {
                    m_Scene->showReady(true);
                }
                sendGameRule();
                if (m_Scene != nullptr) {
                    m_Scene->showPlayer(record, true);
                }
            } else if (status.wTableID != previousTable) {
                m_Scene->showPlayer(record, true);
                sendGameRule();
            }
        }
    } else {
        if (status.cbUserStatus == USER_STATUS_OFFLINE) {
            clearGameStart();
        }
        if (m_Scene != nullptr && status.cbUserStatus != USER_STATUS_NONE) {
            m_Scene->showPlayerState(status.wChairID, status.cbUserStatus);
        }
    }
    if (m_Scene != nullptr) {
        m_Scene->showPlayer(record, true);
        m_Scene->showReadyIcon(status.wChairID, status.cbUserStatus == USER_STATUS_READY);
    }
    return 1;
}

int PokerMessageController::handleUserReqFailure(const void* data, std::uint16_t length)
{
    const auto record = roomCopyRecord<RoomReqFailureRecord>(data, length);
    const std::string text = Util::getStringWithTChar(record.szDescribeString);
    ZTInfo(kTag, "请求失败 = %s", text.c_str());
    post("GAME_REQUEST_FAILURE", data);
    PromptLayer::createObject(text);
    return 1;
}

int PokerMessageController::handleCreateTableFailure(const void* data, std::uint16_t length)
{
    return tablekit::roomCreateTableFailure(kTables, data, length, isInRoomPlaying());
}

int PokerMessageController::handleInsertTableFailure(const void* data, std::uint16_t length)
{
    return tablekit::roomInsertTableFailure(kTables, data, length);
}

int PokerMessageController::handleUpdateOpenTableCount(const void* data, std::uint16_t length)
{
    return tablekit::roomOpenTableCount(kTag, data, length);
}

int PokerMessageController::handleUpdateScore(const void* data, std::uint16_t length)
{
    return tablekit::roomUpdateScore(
        kScores, data, length,
        [this](std::uint32_t userID, std::int64_t score) {
            PokerPlayerInfoPtr record = m_pData->getPlayerInfo(static_cast<std::int32_t>(userID));
            if (record) {
                record->setUserNewScore(score);
            }
            return record;
        },
        [this](std::uint32_t userID, std::int64_t score) {
            // the score must not be lost before the user's record arrives
            auto record = std::make_shared<PokerPlayerInfo>();
            record->m_UserHead.dwUserID = userID;
            record->m_UserHead.wTableID = INVALID_TABLE;
            record->m_UserHead.wChairID = INVALID_CHAIR;
            record->setUserNewScore(score);
            m_pData->setPlayerInfo(static_cast<std::int32_t>(userID), record);
        },
        [this](const PokerPlayerInfoPtr& record, bool own) {
            auto* scene = m_Scene;
            if (scene == nullptr) {
                return;
            }
            // The running score of a private table is no coin balance: the coins stay as they are.
            if (own) {
                scene->updateTableInfo();
            }
            scene->showPlayer(record, true);
        });
}

int PokerMessageController::handleDismissAsk(const void* data, std::uint16_t length)
{
    m_pData->setDismissUser(roomCopyRecord<RoomValueRecord>(data, length).dwValue);
    if (m_Scene != nullptr) {
        m_Scene->showDismissTip(true);
    }
    return 1;
}

int PokerMessageController::handleDismissAskRespond(const void* data, std::uint16_t length)
{
    static constexpr tablekit::RoomVoteRules kVote{kTag, "handleDismissAskRespond", false, false};
    return tablekit::showRoomDismissVote(kVote, data, length,
                                         [](std::uint16_t chair) { return PokerData::validChair(chair); }, m_Scene);
}

int PokerMessageController::handleNewTableInfo(const void* data, std::uint16_t length)
{
    if (length != sizeof(RoomNewTableInfoRecord)) {
        ZTErr(kTag, "handleNewTableInfo ERROR !!!");
        return 0;
    }
    const auto info = roomCopyRecord<RoomNewTableInfoRecord>(data, length);
    UserInfo* user = UserInfo::instance();
    user->setNewTableId(info.dwTableNumber);
    user->setGameCount(info.wGameCount);
    user->setGamePlayType(info.wPlayType);
    user->setZhuangXian(info.cbZhuangXian);
    user->setFangKaBoss(info.cbFangKaBoss != 0);
    m_pData->setOpenUserID(info.dwOpenerUserID);
    std::uint32_t current = info.wCurrentGame;
    if (m_pData->m_cbUserStatus == USER_STATUS_PLAYING) {
        // The server counts the round under way; the client shows the one being played.
        ++current;
    }
    m_pData->setCurrentGameCount(current);
    if (m_Scene != nullptr) {
        m_Scene->updateTableInfo();
        m_Scene->updateGameCount();
        m_Scene->showOpenUser(info.dwOpenerUserID, true);
        if (m_pData->getCurrentGameCount() != 0) {
            m_Scene->autoUserReadyReq();
        }
    }
    post("DELAY_CREATE_TABLE_SUCCESS");
    post("DELAY_INSERT_TABLE_SUCCESS");
    return 1;
}

int PokerMessageController::handleNewTableOff(const void* data, std::uint16_t length)
{
    if (length != sizeof(RoomNewTableOffRecord)) {
        ZTErr(kTag, "handleNewTableOff ERROR !!!");
        return 0;
    }
    const auto off = roomCopyRecord<RoomNewTableOffRecord>(data, length);
    const PokerPlayerInfoPtr record = m_pData->getPlayerInfo(static_cast<std::int32_t>(off.dwUserID));
    if (m_Scene == nullptr || !record) {
        return 1;
    }
    const int chair = record->m_UserHead.wChairID;
    if (!PokerData::validChair(chair)) {
        ZTErr(kTag, "handleNewTableOff chair=%d ERROR !!!", chair);
        return 0;
    }
    RoomNewTableOffRecord kept{};
    kept.dwUserID = off.dwUserID;
    kept.anGang = off.anGang;
    kept.mingGang = off.mingGang;
    kept.zimo = off.zimo;
    kept.jiepao = off.jiepao;
    kept.dianpao = off.dianpao;
    kept.lTotalScore = off.lTotalScore;
    m_pData->m_TableOffInfo[static_cast<std::size_t>(chair)] = kept;
    if (off.dwUserID == UserInfo::instance()->m_dwUserID) {
        m_pData->setIsGameEnd(true);
        SparrowScene* scene = m_Scene;
        scene->runAction(engine::Sequence::create(engine::DelayTime::create(kGameEndInfoDelay),
                                                  engine::CallFunc::create([scene] { scene->showGameEndInfo(); })));
        scene->showDismissTip(false);
    }
    return 1;
}

// ---- main 4: table status ----

int PokerMessageController::handleMainStatus(int sub, const void* data, std::uint16_t length)
{
    if (sub == ROOM_TABLE_STATUS_ALL.subId) {
        if (!roomTableStatusListOk(data, length)) {
            ZTErr(kTag, "handleTableStatusAll ERROR !!!");
            return 0;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        const int count = bytes[0] | (bytes[1] << 8);
        if (m_pTableScene != nullptr) {
            for (int i = 0; i < count; ++i) {
                const auto entry = roomCopyRecord<tagTableStatus>(bytes + 2 + 2 * i, sizeof(tagTableStatus));
                m_pTableScene->setTableStatus(i, entry.cbPlayStatus == 1, entry.cbTableLock == 1);
            }
        }
        return 1;
    }
    if (sub == ROOM_TABLE_STATUS_ONE.subId) {
        if (!roomReplySizeOk(ROOM_TABLE_STATUS_ONE, length)) {
            ZTErr(kTag, "handleTableStatusOne ERROR !!!");
            return 0;
        }
        const auto one = roomCopyRecord<RoomTableStatusOneRecord>(data, length);
        if (m_pTableScene != nullptr) {
            m_pTableScene->setTableStatus(one.wTableID, one.TableStatus.cbPlayStatus == 1, one.TableStatus.cbTableLock == 1);
        }
        return 1;
    }
    ZTInfo(kTag, "获取用户状态 MDM_GR_STATUS %d", sub);
    return 1;
}

// ---- main 100: table frame ----

int PokerMessageController::handleMainFrameAck(int sub, const void* data, std::uint16_t length)
{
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

int PokerMessageController::handleUserChat(const void* data, std::uint16_t length)
{
    return tablekit::showRoomChat(kTalk, data, length, talkSender(), m_Scene);
}

int PokerMessageController::handleUserExpression(const void* data, std::uint16_t length)
{
    return tablekit::showRoomExpression(kTalk, data, length, talkSender(), m_Scene);
}

int PokerMessageController::handleGameUserChatOfSound(const void* data, std::uint16_t length)
{
    return tablekit::storeRoomVoicePiece(kTag, data, length, [this](std::uint32_t userID) -> std::optional<std::uint16_t> {
        const PokerPlayerInfoPtr sender = m_pData->getPlayerInfo(static_cast<std::int32_t>(userID));
        return sender ? sender->m_UserHead.wChairID : 0;
    });
}

tablekit::TalkSenderLookup PokerMessageController::talkSender() const
{
    return [this](std::uint32_t userID) {
        tablekit::TalkSender who;
        if (const PokerPlayerInfoPtr sender = m_pData->getPlayerInfo(static_cast<std::int32_t>(userID))) {
            who = {true, sender->m_UserHead.wChairID, sender->m_UserHead.cbGender != 0 ? 1 : 0};
        }
        return who;
    };
}

int PokerMessageController::handleMainFrameGameStatus(const void* data, std::uint16_t length)
{
    if (length != sizeof(RoomGameStatusRecord)) {
        ZTErr(kTag, "handleMainFrameGameStatus ERROR !!!");
    }
    m_pData->m_cbGameStatus = roomCopyRecord<RoomGameStatusRecord>(data, length).cbGameStatus;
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
    m_pData->resetPlayerInfo();
    if (m_pTableScene != nullptr) {
        m_pTableScene->release();
        m_pTableScene = nullptr;
        engine::Director::getInstance()->popScene();
    }
    ::SoundManager::instance()->stopBgMusic();
    SoundManager::instance()->playBgMusic(0);
}

void PokerMessageController::onTableSceneQuit()
{
    m_pData->resetPlayerInfo();
    if (m_pTableScene != nullptr) {
        m_pTableScene->release();
        m_pTableScene = nullptr;
    }
}

void PokerMessageController::clearMainScene(bool keepStack)
{
    ZTInfo(kTag, "clearMainScene, flag=%d", keepStack ? 1 : 0);
    onQuitGame();
    if (m_Scene != nullptr) {
        SparrowScene* scene = m_Scene;
        scene->clearPlayerInfo();
        m_Scene = nullptr;
        scene->retain();
        scene->removeFromParent();
        if (!keepStack) {
            engine::Director::getInstance()->popScene();
        }
        scene->release();
    }
    SoundManager* sound = SoundManager::instance();
    sound->stopBgMusic();
    sound->stopAllEffect();
    clearGameStart();
    m_pData->setIsGameEnd(false);
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    if (m_pWait != nullptr) {
        m_pWait->setVisible(false);
    }
    sound->stopBgMusic();
    sound->playBgMusic(0);
    m_pData->init();
    storePlaying(0);
}

} // namespace hslzmj
