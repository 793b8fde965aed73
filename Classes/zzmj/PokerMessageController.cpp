/*
 * Turns the server's room and table messages into changes of PokerData, UserInfo and the open
 * scenes. handleMessage passes each message to the room session, which calls back through
 * RoomSide; that adapter either answers with small updates or hands user, talk, table-state and
 * game-scene messages to the handlers here. Handlers check size and chair first, then update the
 * record, then the scene, and return 0 for a rejected message and 1 for one that was applied or
 * may be ignored. The table scene and the table list are retained while their pointers are set,
 * and clearMainScene undoes it all on leaving.
 */
#include "zzmj/PokerMessageController.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SceneBase.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"
#include "table/RoomStateSide.h"
#include "table/RoomTalk.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/SparrowScene.h"
#include "zzmj/ui/TableScene.h"
#include "zzmj/ui/Wait.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"

#include <algorithm>
#include <memory>
#include <string>

namespace zzmj {

namespace {

constexpr const char* kTag = PokerMessageController::kLogTag;
constexpr int kGameSlot = SendMsg::kGameSlot;
constexpr std::uint32_t kAllValues = 0xFFFFFFFF;

// The phrase and expression counts are read again by talkRules, so the limits for the session and
// for the talk handlers are set in this one place.
constexpr table::RoomSessionRules kRoom{
    .tag = kTag,
    .className = "PokerMessageController",
    .chairCount = kChairCount,
    .phraseCount = 12,
    .expressionCount = 18,
    .promptLoginFailure = true,
    .cellConfig = true,
    .tables = {kTag, true, table::RoomNotice::Tip},
    .scores = {kTag, true},
    .vote = {kTag, "handleDismissVote", false, true},
    .closeOnLoginFailure = true,
    .promptRequestFailure = true,
    .mobileStatusIgnored = true,
    .insertSuccessWithInfo = true,
    .tableRecordsExact = true,
    .zhuangXianBits = true,
    .mahjongTableOff = true,
    .insertRefusals = {"该房间人数已满，请重新输入房间号", "该房间不存在，请重新输入房间号", "亲！您的房卡不足，无法加入"},
};

// A seated user's status: in a chair of a table.
bool seatedStatus(std::uint8_t status)
{
    // handleUserEnter relies on this to decide when a chair number must be valid: a user outside
    // these four states may carry any chair.
    return status == USER_STATUS_SEATED || status == USER_STATUS_READY || status == USER_STATUS_PLAYING ||
           status == USER_STATUS_OFFLINE;
}

// The cast is not checked at run time. It holds because PokerData stores only PokerPlayerInfo
// records.
PokerPlayerInfoPtr poker(const table::RoomPlayerPtr& record)
{
    return std::static_pointer_cast<PokerPlayerInfo>(record);
}

} // namespace

// The game's side of the room session: the registry and the room state in PokerData, the table
// and the table list in the controller.
class PokerMessageController::RoomSide final : public table::RoomStateSide<PokerData, PokerPlayerInfo> {
public:
    // Runs while the controller is still being constructed, so it may read only controller.data
    // and keep the reference; the other members are not ready yet.
    explicit RoomSide(PokerMessageController& controller) : RoomStateSide(controller.data), c(controller) {}

    // Gives result a value only when it returns true. False leaves the message to the session's
    // common handling.
    bool takesItself(int mainId, int subId, const void* body, std::uint16_t length, int& result) override
    {
        // The mahjong table's own rules for who enters, scores and moves, for what is said at the table (checked against the sender's chair, at any table) and
        // for the table states (checked with or without a list, under their own lines).
        if (mainId == MDM_GR_STATUS) {
            // The whole main ID is claimed here, unknown sub IDs included; handleTableStatus logs
            // those and accepts them.
            result = c.handleTableStatus(subId, body, length);
            return true;
        }
        // Folds both IDs into one switch key, so main 2 with sub 101 would become 2101. The keys
        // stay distinct as long as sub IDs are below 1000.
        switch (mainId * 1000 + subId) {
        case ROOM_MAIN_USER * 1000 + 100:
            result = c.handleUserEnter(body, length);
            return true;
        case ROOM_MAIN_USER * 1000 + 101:
            result = c.handleUserScore(body, length);
            return true;
        case ROOM_MAIN_USER * 1000 + 102:
            result = c.handleUserStatus(body, length);
            return true;
        case ROOM_MAIN_FRAME * 1000 + 10:
            result = c.handleUserChat(body, length);
            return true;
        case ROOM_MAIN_FRAME * 1000 + 11:
            result = c.handleUserExpression(body, length);
            return true;
        default:
            return false;
        }
    }


    void roomConfigured(const RoomConfigRecord& config) override { data->m_lMinTableScore = config.lMinTableScore; }
    void setCellScore(std::uint32_t cellScore) override { data->m_lCellScore = static_cast<std::int32_t>(cellScore); }
    std::uint8_t ownStatus() const override { return data->m_cbSelfStatus; }
    void setOwnStatus(std::uint8_t status) override { data->m_cbSelfStatus = status; }

    bool hasTable() const override { return c.m_Scene != nullptr; }
    bool hasTableList() const override { return c.m_pTableScene != nullptr; }

    // Without autoSeated this only makes sure a table scene exists. With it, the reconnect flag is
    // set in every case, but the seat and rule requests go out only when there was no scene
    // before.
    void reenterTable(bool autoSeated) override
    {
        if (!autoSeated) {
            if (c.m_Scene == nullptr && c.buildPlayScene()) {
                c.showOwnPlayer();
            }
            return;
        }
        c.m_bReconnect = true;
        if (c.m_Scene != nullptr) {
            return;
        }
        if (c.buildPlayScene()) {
            c.showOwnPlayer();
        }
        const UserInfo* user = UserInfo::instance();
        SendMsg::sendGetSeatUserInfoReq(kGameSlot, user->m_wTableID, user->m_wChairID);
        sendGameRule();
    }
    void openTableList() override
    {
        if (TableScene* list = pushTableList<TableScene>()) {
            // Our own reference keeps the list alive independently of the scene stack.
            // dropTableList or onQuitGame gives it back.
            list->retain();
            c.m_pTableScene = list;
        }
    }
    void sendGameRule() override { SendMsg::sendGameRuleReq(kGameSlot, 0, kAllValues, kAllValues); }
    int gameScene(const void* body, std::uint16_t length) override { return c.handleMainFrameGameScene(body, length); }
    int gameMessage(int subId, const void* body, std::uint16_t length) override
    {
        return c.handleSparrowGameAck(subId, body, length);
    }

    // Uses m_Scene directly, so it may be called only while hasTable() is true; the same holds for
    // dismissAgreed and dismissRefused, and tableStatus needs hasTableList() in the same way.
    void privateScoreShown(const table::RoomPlayerPtr& record, bool own) override
    {
        if (own) {
            c.m_Scene->updateTableInfo();
        }
        c.m_Scene->showPlayer(poker(record).get(), true);
    }
    void dismissAsked(std::uint32_t applicant) override
    {
        data->setDismissUser(applicant);
        if (c.m_Scene != nullptr) {
            c.m_Scene->showDismissTip(true);
        }
    }
    void dismissAgreed(std::uint16_t chair) override { c.m_Scene->updateUserDismissInfo(chair, 1); }
    void dismissRefused(std::uint16_t chair) override { c.m_Scene->showNoDismissInfo(chair); }
    void tableInfo(const RoomNewTableInfoRecord& info) override
    {
        data->setOpenUserID(info.dwOpenerUserID);
        // The round being played is counted on top of the reported number: a wCurrentGame of 3
        // becomes 4 while the own status is playing and stays 3 otherwise.
        data->setCurrentGameCount(info.wCurrentGame + (data->m_cbSelfStatus == USER_STATUS_PLAYING ? 1u : 0u));
        if (SparrowScene* scene = c.m_Scene) {
            scene->updateTableInfo();
            scene->updateGameCount();
            scene->showOpenUser(info.dwOpenerUserID, true);
            // A count of 0 means no round has been counted yet, and then the player is not made
            // ready automatically.
            if (data->getCurrentGameCount() != 0) {
                scene->autoUserReadyReq();
            }
        }
    }
    // Called for one player at a time. A user without a record is skipped as accepted, while a
    // known user with an impossible chair is rejected, because the chair indexes m_finalRecords.
    int finalRecord(const RoomNewTableOffRecord& off) override
    {
        const PokerPlayerInfoPtr record = data->getPlayerInfo(off.dwUserID);
        if (!record) {
            return 1;
        }
        const std::uint16_t chair = record->m_userHead.wChairID;
        if (!c.m_room->isChair(chair)) {
            ZTErr(kTag, "handleNewTableOff chair=%d ERROR !!!", static_cast<int>(chair));
            return 0;
        }
        RoomNewTableOffRecord& line = data->m_finalRecords[chair];
        // Cleared first so that no field from an earlier settlement survives beside the seven
        // copied below.
        line = RoomNewTableOffRecord{};
        line.dwUserID = off.dwUserID;
        line.anGang = off.anGang;
        line.mingGang = off.mingGang;
        line.zimo = off.zimo;
        line.jiepao = off.jiepao;
        line.dianpao = off.dianpao;
        line.lTotalScore = off.lTotalScore;
        if (off.dwUserID == UserInfo::instance()->m_dwUserID) {
            // From here on applyOwnLeave keeps the table open and handleUserStatus keeps the
            // records of players who leave, so the settlement can still be shown. clearMainScene
            // resets the flag.
            data->setIsGameEnd(true);
            SparrowScene* scene = c.m_Scene;
            scene->scheduleOnce([scene](float) { scene->showGameEndInfo(); }, 1.0f, "showGameEndInfo");
            scene->showDismissTip(false);
        }
        return 1;
    }
    // A joined table answers with the same information as a created one.
    void tableStatus(std::uint16_t table, bool playing, bool locked) override
    {
        c.m_pTableScene->setTableStatus(table, playing, locked);
    }
    bool dropTableList() override
    {
        if (c.m_pTableScene == nullptr) {
            return false;
        }
        // Pairs with the retain in openTableList. The scene stack is not touched here, unlike in
        // onQuitGame, which also pops the scene.
        c.m_pTableScene->release();
        c.m_pTableScene = nullptr;
        return true;
    }

    std::string loginFailureText(std::int32_t code, const std::string& text) const override
    {
        // These two codes carry only the coins the room asks for.
        if (code == 113 || code == 114) {
            // For these codes text is just an amount, so it is set into a full sentence; a text of
            // 500 reads as needing 500 coins to enter. Other codes already bring a complete
            // message.
            return "进入房间需要" + text + "Varnok币，您的Varnok币不足！";
        }
        return text;
    }
    bool seatsItself() override
    {
        // The request names neither a table nor a chair, and the wait overlay goes up straight
        // away.
        SendMsg::sendSitDownReq(kGameSlot, INVALID_TABLE, INVALID_CHAIR);
        c.showWait();
        return true;
    }

private:
    PokerMessageController& c;
};

PokerMessageController* PokerMessageController::instance()
{
    static PokerMessageController* s_instance = new PokerMessageController();
    return s_instance;
}

// RoomSide copies data from the controller and the session is built on RoomSide, so the members
// must be initialized in the order data, m_roomSide, m_room. That order comes from their
// declaration in the class, not from this list.
PokerMessageController::PokerMessageController()
    : data(PokerData::instance()), m_roomSide(std::make_unique<RoomSide>(*this)),
      m_room(std::make_unique<table::RoomSession>(kRoom, *m_roomSide))
{
    ZTInfo(kTag, " PokerMessageController() ");
}

// Defined here because RoomSide is a complete type only in this file, and a unique_ptr needs the
// complete type to destroy its object.
PokerMessageController::~PokerMessageController() = default;

// Browsing the table list counts as well as sitting at a table.
bool PokerMessageController::isInRoomPlaying() const
{
    return m_Scene != nullptr || m_pTableScene != nullptr;
}

int PokerMessageController::handleMessage(int mainId, int subId, const void* body, std::uint16_t length)
{
    return m_room->handleMessage(mainId, subId, body, length);
}

// ---- the table ----

void PokerMessageController::showWait()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (m_pWait == nullptr) {
        m_pWait = Wait::create();
        if (m_pWait == nullptr) {
            return;
        }
        // The extra reference keeps the overlay alive when it is taken off one scene to be put on
        // another; otherwise removeFromParent could free it.
        m_pWait->retain();
        m_pWait->setPosition(engine::Vec2(0, 0));
    }
    // The one overlay follows the player to whatever scene now runs.
    if (m_pWait->getParent() != running) {
        // A node can have only one parent, so it must leave the old one first. With no running
        // scene it stays detached until the next call.
        m_pWait->removeFromParent();
        if (running != nullptr) {
            running->addChild(m_pWait, 1, kWaitTag);
        }
    }
    m_pWait->setVisible(true);
}

bool PokerMessageController::buildPlayScene(bool showReady)
{
    // Messages are held back while the scene is built. Only the failure path resumes them here;
    // after a success they are still paused when this returns.
    MainController::getInstance()->pauseMsg(true);
    data->setReplaying(false);
    SparrowScene* scene = SparrowScene::createScene();
    if (scene == nullptr) {
        MainController::getInstance()->pauseMsg(false);
        return false;
    }
    // This reference belongs to m_Scene and is given back in clearMainScene.
    scene->retain();
    // Set before the push, so that code run by the scene change already finds the table.
    m_Scene = scene;
    MainController::getInstance()->closeNetConnectLayout(0);
    if (showReady) {
        scene->showReady(true);
    }
    engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
    return true;
}

// Needed after buildPlayScene because the own record may have arrived before there was a scene to
// draw it. Does nothing while either is missing.
void PokerMessageController::showOwnPlayer()
{
    const PokerPlayerInfoPtr own = data->getPlayerInfo(UserInfo::instance()->m_dwUserID);
    if (m_Scene != nullptr && own) {
        m_Scene->showPlayer(own.get(), true);
    }
}

// A status that is not seated may carry any number, which must not become a view position.
std::uint16_t PokerMessageController::ownChair(std::uint16_t chair, const char* where) const
{
    // A chair of 7, for example, is logged and becomes kNoChair. getPosBySeat then lets each chair
    // stand for its own position instead of reporting an own chair that is no seat.
    if (m_room->isChairOrNone(chair)) {
        return chair;
    }
    ZTErr(kTag, "%s own chair=%d ERROR !!!", where, static_cast<int>(chair));
    return kNoChair;
}

// ---- users and final records ----

int PokerMessageController::handleUserEnter(const void* body, std::uint16_t length)
{
    RoomUserEnter enter;
    if (!parseRoomUserEnter(body, length, enter)) {
        ZTErr(kTag, "ERROR !!! handleUserEnter ");
        return 0;
    }
    const RoomUserHeadRecord& head = enter.head;
    // Watchers take no chair and get no record, but their message is still accepted.
    if (head.cbUserStatus == USER_STATUS_WATCHING) {
        return 1;
    }
    UserInfo* user = UserInfo::instance();
    const bool self = head.dwUserID == user->m_dwUserID;
    // Strangers matter only at the own table. The first test is needed because two users without a
    // table would otherwise compare as sharing one.
    if (!self && !(user->m_wTableID != INVALID_TABLE && user->m_wTableID == head.wTableID)) {
        ZTInfo(kTag, "handleUserEnter, not self or not sit or not same table");
        return 1;
    }
    if (seatedStatus(head.cbUserStatus) && !m_room->isChair(head.wChairID)) {
        ZTErr(kTag, "handleUserEnter chair=%d ERROR !!!", static_cast<int>(head.wChairID));
        return 0;
    }

    // setPlayerInfo never replaces an entry, so a returning user's record is edited in place
    // through the shared pointer, and the store further down takes effect only for a new user.
    PokerPlayerInfoPtr record = data->getPlayerInfo(head.dwUserID);
    if (!record) {
        record = std::make_shared<PokerPlayerInfo>();
    }
    record->m_userHead = head;
    record->m_strNickName = enter.nickName;
    record->m_wFaceID = head.wFaceID;
    record->m_dwCustomFaceID = head.m_customFaceId;
    record->m_lCurrentScore = head.lScore;
    data->setPlayerInfo(head.dwUserID, record);

    const int chair = head.wChairID;
    if (m_Scene != nullptr && seatedStatus(head.cbUserStatus)) {
        m_Scene->showPlayer(record.get(), true);
        if (head.cbUserStatus == USER_STATUS_READY) {
            m_Scene->showReadyIcon(chair, true);
        }
    }
    // A saved deal start with a non-zero wSiceCount means the tiles were dealt before this
    // player's record came in. The handler then rebuilds what that deal would have given the
    // player.
    if (m_lastGameStart.wSiceCount != 0 && !self && m_room->isChair(chair)) {
        ZTInfo(kTag, "其他玩家游戏开始时进入");
        // The table's running score stays: only the tiles and flags of the deal are new.
        record->clearDeal();
        record->m_lCurrentScore = head.lScore;
        record->m_bTrustee = m_lastGameStart.bTrustee[chair] != 0;
        // The banker starts with 14 tiles and the others with 13. Another player's tiles are not
        // known, so the hand is filled with 0, the hidden tile.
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
        // Only a seated player who is not yet ready gets the ready prompt.
        if (m_Scene != nullptr && head.cbUserStatus == USER_STATUS_SEATED) {
            m_Scene->showReady(true);
        }
        user->setSeatId(ownChair(head.wChairID, "handleUserEnter"));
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
    // A score for a user without a record is dropped but counts as handled.
    if (!record) {
        return 1;
    }
    record->setUserScoreInfo(score.UserScore);
    // The running score is kept apart from the score block in the record and is what applyOwnLeave
    // later compares with the table minimum, so both must be updated.
    record->m_lCurrentScore = score.UserScore.lScore;
    if (m_Scene != nullptr) {
        m_Scene->showPlayer(record.get(), true);
        if (score.dwUserID == UserInfo::instance()->m_dwUserID) {
            m_Scene->updateCopperCash(score.UserScore.lScore);
        }
    }
    return 1;
}

// Sorts a status change into one of four cases: unknown user, user who left the table, own move
// away from the table, or user seated at a table. The first three end here or in the own-leave and
// own-move helpers; the last goes to applySeatedStatus.
int PokerMessageController::handleUserStatus(const void* body, std::uint16_t length)
{
    if (!roomReplySizeOk(ROOM_USER_STATUS, length)) {
        ZTErr(kTag, "ERROR !!! handleUserStatus ");
        return 0;
    }
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(body, length);
    // A chair is checked only when a table is named, since a user without a table may carry any
    // chair number.
    if (status.wTableID != INVALID_TABLE && !m_room->isChair(status.wChairID)) {
        ZTErr(kTag, "handleUserStatus chair=%d ERROR !!!", static_cast<int>(status.wChairID));
        return 0;
    }
    // Comes before the record lookup, so that users without a record are passed on too. The list
    // gets its own copy and cannot change the status used below.
    if (m_pTableScene != nullptr) {
        // The list counts who sits where from the statuses it sees.
        CMD_GR_UserStatus seen = status;
        m_pTableScene->onMoblieUserStatusChange(&seen);
    }
    UserInfo* user = UserInfo::instance();
    const PokerPlayerInfoPtr record = data->getPlayerInfo(status.dwUserID);
    if (!record) {
        ZTInfo(kTag, "playerInfo %d is nil", static_cast<int>(status.dwUserID));
        // A status lacks the name, face and score a record needs, so for a stranger at the own
        // table the full information is requested instead of making a half-filled record.
        if (user->m_wTableID != INVALID_TABLE && user->m_wTableID == status.wTableID) {
            SendMsg::sendGetUserInfoReq(kGameSlot, status.dwUserID, status.wTableID);
        }
        return 1;
    }
    const bool self = status.dwUserID == user->m_dwUserID;

    if (status.wTableID == INVALID_TABLE) {
        // A known user left the table, so the saved deal no longer holds. Kept, it would make
        // handleUserEnter give hidden tiles to the next player who comes in.
        m_lastGameStart = MjGameStartRecord{};
        if (status.cbUserStatus <= USER_STATUS_IDLE) {
            // Without a table scene nothing is removed, and the record stays in the map.
            if (m_Scene == nullptr) {
                return 1;
            }
            m_Scene->removePlayer(status.dwUserID);
            if (self) {
                applyOwnLeave(record);
            } else if (!data->getIsGameEnd()) {
                // Once the settlement has begun the record is kept, because finalRecord and the
                // scene may still look the player up.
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
    // A player who came through the table list and is short of coins stays on the table screen.
    // With a minimum of 1000 a score of 800 is held back, and a score of 0 or less is held back
    // even when the minimum is 0.
    if (user->getEnterGameType() == ENTER_GAME_TABLE_LIST && (score <= 0 || score < data->m_lMinTableScore)) {
        ZTInfo(kTag, "PokerMessageController::handleUserStatus--游戏币不足,暂不退出");
        return;
    }
    // The settlement is being shown, so the scene must not be torn down by this message.
    if (data->getIsGameEnd()) {
        return;
    }
    // Read before clearMainScene, which resets the whole player state.
    const std::uint32_t ownID = record->m_userHead.dwUserID;
    clearMainScene(false);
    data->removePlayerInfo(ownID);
}

void PokerMessageController::applyOwnMove(const PokerPlayerInfoPtr& record, const CMD_GR_UserStatus& status)
{
    UserInfo* user = UserInfo::instance();
    // Must be read before the record is overwritten, since it tells which players are being left
    // behind.
    const std::uint16_t oldTable = record->m_userHead.wTableID;
    record->m_userHead.wChairID = status.wChairID;
    record->m_userHead.wTableID = status.wTableID;
    record->m_userHead.cbUserStatus = status.cbUserStatus;
    user->setSeatId(ownChair(status.wChairID, "handleUserStatus"));
    user->m_wTableID = status.wTableID;
    user->m_cbUserStatus = status.cbUserStatus;
    // The IDs are collected first because removePlayerInfo erases from the map, which would
    // invalidate the iterator of a loop still running over it.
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
    // Saved before the overwrite so that a change of table can be told from a new status at the
    // same one.
    const std::uint16_t oldTable = record->m_userHead.wTableID;
    record->m_userHead.wChairID = status.wChairID;
    record->m_userHead.wTableID = status.wTableID;
    record->m_userHead.cbUserStatus = status.cbUserStatus;
    const std::uint8_t state = status.cbUserStatus;

    if (self) {
        user->m_wTableID = status.wTableID;
        // The own chair is updated before anything is drawn below, because every screen position
        // is worked out relative to it.
        user->setSeatId(ownChair(status.wChairID, "handleUserStatus"));
        user->m_cbUserStatus = state;
        data->m_cbSelfStatus = state;
        if (state == USER_STATUS_NONE || state == USER_STATUS_OFFLINE) {
            ZTInfo(kTag, "离开游戏");
        }
        // Without a scene the table is built with the ready prompt; with one, the rules are
        // requested again only if the table changed. A plain step from seated to ready at the same
        // table causes no request.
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
            // One other player going offline is enough to drop the saved deal, just as when a
            // player leaves the table.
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
        // Any status other than ready takes the icon away, so it also disappears when play starts.
        m_Scene->showReadyIcon(status.wChairID, state == USER_STATUS_READY);
    }
}

// ---- what is said at the table, the table states and the game scene ----

int PokerMessageController::handleTableStatus(int subId, const void* body, std::uint16_t length)
{
    switch (subId) {
    case ROOM_TABLE_STATUS_ALL.subId: {
        if (!roomTableStatusListOk(body, length)) {
            ZTErr(kTag, "handleTableStatusAll ERROR !!!");
            return 0;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(body);
        // What remains after the head is an array of two-byte entries, so 120 remaining bytes
        // describe 60 tables. The size check above has to come first, or the unsigned subtraction
        // could wrap.
        const std::size_t count = (length - sizeof(RoomTableStatusListHead)) / sizeof(tagTableStatus);
        if (m_pTableScene != nullptr) {
            for (std::size_t i = 0; i < count; ++i) {
                // An entry carries no table number; its index is the number. Copying it out also
                // avoids reading a record at an unaligned address.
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

const table::RoomTalkRules& PokerMessageController::talkRules()
{
    // Built once, on the first talk message. The lambda captures nothing and reaches the session
    // through instance(), so the shared rules hold no pointer to the controller.
    static const table::RoomTalkRules rules{kTag, "seatId", kRoom.phraseCount, kRoom.expressionCount, true,
                                               table::phraseNumber,
                                               [](int chair) { return instance()->m_room->isChair(chair); }};
    return rules;
}

int PokerMessageController::handleUserChat(const void* body, std::uint16_t length)
{
    return table::showRoomChat(talkRules(), body, length, talkSender(), m_Scene);
}

int PokerMessageController::handleUserExpression(const void* body, std::uint16_t length)
{
    return table::showRoomExpression(talkRules(), body, length, talkSender(), m_Scene);
}

table::TalkSenderLookup PokerMessageController::talkSender() const
{
    // The lookup captures this and reads the map at the moment it is called. An unknown user gives
    // back the default TalkSender, and any non-zero gender is reported as 1.
    return [this](std::uint32_t userID) {
        table::TalkSender who;
        if (const PokerPlayerInfoPtr sender = data->getPlayerInfo(userID)) {
            who = {true, sender->m_userHead.wChairID, sender->m_userHead.cbGender != 0 ? 1 : 0};
        }
        return who;
    };
}

int PokerMessageController::handleMainFrameGameScene(const void* body, std::uint16_t length)
{
    ZTInfo(kTag, "handleMainFrameGameScene 游戏场景 gameStatus = %d", static_cast<int>(data->m_cbGameStatus));
    // The body's layout depends on the game status, which the message itself does not tell. The
    // status must therefore have been stored before the scene arrives; in the wait state the body
    // is accepted unread.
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
    // Only the exact size of 76 bytes is taken, so a scene of another layout is never read as a
    // free one.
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
    // Carries no chair, whereas reenterTable asks with the own chair.
    SendMsg::sendGetSeatUserInfoReq(kGameSlot, user->m_wTableID, INVALID_CHAIR);
    ZTInfo(kTag, "游戏空闲处理 结束");
    return 1;
}

// ---- leaving ----

void PokerMessageController::onQuitGame()
{
    UserInfo* user = UserInfo::instance();
    // The last table and chair are saved before the current ones are reset; in the other order
    // only the invalid values would be kept.
    user->m_wLastTableID = user->m_wTableID;
    user->m_wLastChairID = user->m_wChairID;
    user->m_wTableID = INVALID_TABLE;
    user->setSeatId(INVALID_CHAIR);
    user->m_cbUserStatus = USER_STATUS_NONE;
    data->resetPlayerInfo();
    if (m_pTableScene != nullptr) {
        m_pTableScene->release();
        m_pTableScene = nullptr;
        // Takes the list's scene off the stack. When a table scene was pushed over the list,
        // clearMainScene does a second pop, so the two pops match the two pushes.
        engine::Director::getInstance()->popScene();
    }
    SoundManager::instance()->stopBgMusic();
    SoundManager::instance()->playBgMusic(0);
}

void PokerMessageController::onTableSceneQuit()
{
    m_room->tableListClosed();
}

void PokerMessageController::clearMainScene(bool flag)
{
    onQuitGame();
    if (m_Scene != nullptr) {
        SparrowScene* scene = m_Scene;
        // Cleared before the teardown, so that anything called back meanwhile finds no table. The
        // local pointer stays valid through removeFromParent because the reference is released
        // last.
        m_Scene = nullptr;
        scene->clearPlayerInfo();
        scene->removeFromParent();
        scene->release();
        // With flag true the scene stack is left alone. A replay scene, for example, hangs under a
        // parent node and was never pushed.
        if (!flag) {
            engine::Director::getInstance()->popScene();
        }
    }
    SoundManager* sound = SoundManager::instance();
    sound->stopBgMusic();
    sound->stopAllEffect();
    // Otherwise the next table's first arrivals would be taken for players joining a running deal.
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
    // Does not touch the player map, which onQuitGame above has already emptied.
    data->init();
    engine::UserDefault::getInstance()->setIntegerForKey(kIsPlayingKey, 0);
    // Written out at once, so the cleared flag is on disk even if the process ends soon after.
    engine::UserDefault::getInstance()->flush();
}

// ---- replay entry ----

void PokerMessageController::InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                                                   std::uint32_t openerUserID, std::uint16_t gameCount,
                                                   std::uint16_t currentGame, int playerCount,
                                                   const std::vector<CMD_C_ReplayTableInfo*>& players)
{
    // A replay needs a parent to hang under and this game's kind, and it never replaces a table
    // that is already open.
    if (parent == nullptr || kind != kKindID || m_Scene != nullptr) {
        return;
    }
    UserInfo* user = UserInfo::instance();
    data->m_cbSelfStatus = USER_STATUS_PLAYING;
    user->setNewTableId(tableNumber);
    user->setGameCount(gameCount);
    // The flag and the counters are set before the scene is created, so that it can read them
    // while it builds itself. buildPlayScene sets the same flag to false for a live table.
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

    // Bounded by both numbers: four entries with a playerCount of 3 give 3. The sign is tested
    // first because a negative count cast to size_t would become huge.
    const std::size_t count = playerCount > 0 ? std::min(players.size(), static_cast<std::size_t>(playerCount)) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const CMD_C_ReplayTableInfo* entry = players[i];
        if (entry == nullptr) {
            continue;
        }
        // One bad entry is skipped and the others are still shown.
        if (!m_room->isChair(entry->wChairID)) {
            ZTErr(kTag, "InitReplayDataByScene chair=%d ERROR !!!", static_cast<int>(entry->wChairID));
            continue;
        }
        // getPlayerInfoBySeatId compares with the own table, so without this the replayed players
        // could not be found by chair.
        user->m_wTableID = entry->wTableID;
        PokerPlayerInfoPtr record = data->getPlayerInfo(entry->dwUserID);
        if (!record) {
            record = std::make_shared<PokerPlayerInfo>();
            // Stored before it is filled; the map shares the object, so the assignments below
            // reach the stored record too.
            data->setPlayerInfo(entry->dwUserID, record);
        }
        // Starts from zero, so the fields a replay entry does not supply have a defined value.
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
        record->m_strNickName = Util::getStringWithTChar(entry->szNickName);
        record->m_wFaceID = entry->wFaceID;
        record->m_dwCustomFaceID = entry->dwCustomFaceID;
        // A replay entry's score is not taken over; each player starts at 0.
        record->m_lCurrentScore = 0;
        data->m_cbSelfStatus = entry->cbUserStatus;
        scene->showPlayer(record.get(), true);
        scene->showReadyIcon(entry->wChairID, true);
    }
}

} // namespace zzmj
