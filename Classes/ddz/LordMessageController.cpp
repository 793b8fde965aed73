// The room half of the Dou Dizhu controller: what the kit's room session asks of the game (its
// player records, its state, its table and table list), the game scenes of a reconnection,
// leaving, and the replay entry. The hand itself (main 200) is in GameMessages.cpp.

#include "ddz/LordMessageController.h"

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"
#include "table/RoomSession.h"
#include "table/RoomStateSide.h"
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
#include <memory>
#include <string>

namespace ddz {

using namespace controllersteps;

namespace {

// Gap between ownLeftTable taking the own player off the table and the room being quit.
constexpr float kQuitDelay = 0.2f;
// Gap between the own final record arriving and the settlement being shown. Records of other
// players that arrive within these two seconds are already in m_settlement when showGameEndInfo
// runs.
constexpr float kSettlementDelay = 2.0f;
// The fields are filled by position, so the order here must follow the declaration of
// RoomSessionRules. Neighbouring flags have the same type, and swapping two of them would still
// compile.
constexpr table::RoomSessionRules kRoom{
    kTag,
    "LordMessageController",
    kLordChairs,
    12, // quick phrases
    18, // expressions
    true,
    true,
    {kTag, true, table::RoomNotice::Prompt},
    {kTag, true},
    {kTag, "handleDismissRespond", false, false},
};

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

// Unchecked downcast: it holds only while every player the session passes in was made as a
// LordPlayerInfo, as takeOrMake does. An empty pointer gives null. The result is borrowed, so the
// shared pointer must outlive its use.
LordPlayerInfo* lord(const table::RoomPlayerPtr& player)
{
    return static_cast<LordPlayerInfo*>(player.get());
}

// Reuses the record already kept for the user, so whoever holds it goes on seeing the same object.
// A new record is not stored here; the caller has to hand it to setPlayerInfo, or the next lookup
// will not find it.
LordPlayerInfoPtr takeOrMake(LordData* data, std::uint32_t userID)
{
    LordPlayerInfoPtr player = data->getPlayerInfo(userID);
    return player != nullptr ? player : std::make_shared<LordPlayerInfo>();
}

} // namespace

// What the room session reads and shows through the Dou Dizhu state, table and table list.
class LordMessageController::RoomSide final : public table::RoomStateSide<LordData, LordPlayerInfo> {
public:
    // Reads controller.m_pData at once, so that member must be set before this object is built.
    explicit RoomSide(LordMessageController& controller) : RoomStateSide(controller.m_pData), c(controller) {}


    void setCellScore(std::uint32_t cellScore) override { data->m_lCellScore = static_cast<std::int32_t>(cellScore); }
    std::uint8_t ownStatus() const override { return data->m_cbUserStatus; }
    void setOwnStatus(std::uint8_t status) override { data->m_cbUserStatus = status; }

    // Tests the retained pointer, which makePlayScene and forgetPlayScene set and clear together
    // with m_pPlayScene. Overrides such as seatEntered, scoreShown and otherStatus use
    // m_pLordScene without a test of their own, so they need a table to exist.
    bool hasTable() const override { return c.m_pLordScene != nullptr; }
    bool hasTableList() const override { return c.m_pTableList != nullptr; }
    void reenterTable(bool sendRule) override { c.reenterTable(sendRule); }
    void openTableList() override
    {
        // If no list was pushed, both pointers stay as they were. Otherwise the controller takes
        // its own reference, which forgetTableScene gives back, and records the list twice:
        // m_pTableList to drive it and m_pTableScene for isInRoomPlaying.
        if (TableScene* list = pushTableList<TableScene>()) {
            list->retain();
            c.m_pTableList = list;
            c.m_pTableScene = list;
        }
    }
    // The qualifier is needed: inside this class a bare sendGameRule() would find this member
    // first and call itself without end. The same holds for the calls in ownSat.
    void sendGameRule() override { ddz::sendGameRule(); }
    int gameScene(const void* bytes, std::uint16_t length) override { return c.handleMainFrameGameScene(bytes, length); }
    int gameMessage(int subId, const void* bytes, std::uint16_t length) override
    {
        return c.handleGameAck(subId, bytes, length);
    }

    void listUserEntered(const RoomUserHeadRecord& head, const std::string& nickName) override
    {
        // An entry is turned into a status record so that the list treats a newcomer through the
        // same call as a change of status. The initializer is positional: user, table, chair,
        // status.
        CMD_GR_UserStatus status{head.dwUserID, head.wTableID, head.wChairID, head.cbUserStatus};
        c.m_pTableList->onMoblieUserStatusChange(&status, head.wFaceID, nickName);
    }
    void seatEntered(const table::RoomPlayerPtr& player) override
    {
        LordScene* scene = c.m_pLordScene;
        const RoomUserHeadRecord& head = player->m_userHead;
        // The player is put on the table before any mark is shown for the chair. For someone
        // already playing, the landlord mark is set again from the stored chair, which may belong
        // to another player; kNoChair means no landlord is known yet, so nothing is marked.
        scene->onPlayerIn(lord(player));
        if (head.cbUserStatus == USER_STATUS_READY) {
            scene->showReadyIcon(head.wChairID, true);
        } else if (head.cbUserStatus == USER_STATUS_PLAYING && data->m_wLandlord != LordData::kNoChair) {
            scene->setLord(data->m_wLandlord);
        }
        scene->refreshPlayerInfo(lord(player));
    }
    void ownEntered(const RoomUserHeadRecord& head) override
    {
        // Only a player who is seated and not yet ready gets the button; with any other status it
        // is left as it is.
        if (c.m_pLordScene != nullptr && head.cbUserStatus == USER_STATUS_SEATED) {
            c.m_pLordScene->showReadyButton(true);
        }
    }
    void scoreShown(const table::RoomPlayerPtr& player, bool own) override
    {
        c.m_pLordScene->refreshPlayerInfo(lord(player));
        if (own) {
            c.m_pLordScene->updateScore();
        }
    }
    void ownLeftTable(const table::RoomPlayerPtr& seated) override
    {
        c.m_pLordScene->onPlayerOut(lord(seated));
        // The quit runs later as an action on the table, not inside this call. The step captures
        // the controller itself, which is never deleted here, instead of this side object. It ends
        // in onQuitGame(false), so the game connection closes too.
        LordMessageController* controller = &c;
        c.later(kQuitDelay, [controller] { controller->onQuitGameEx(); });
    }
    void playerOut(const table::RoomPlayerPtr& player) override { c.m_pLordScene->onPlayerOut(lord(player)); }
    void ownBusy() override { WaitDistributeLayer::hideModal(); }
    void ownSat(const table::RoomPlayerPtr& player, const CMD_GR_UserStatus& status, std::uint16_t oldTable) override
    {
        // Three cases. With no table yet, one is made, shown and filled. With a table open but a
        // new table number, say 4 before and 7 now, the same scene is kept, the player is seated
        // again and the rules are asked for again. With the same number only the ready icon below
        // can change.
        if (c.m_pLordScene == nullptr) {
            // The table must be made first, because createScene wraps m_pLordScene. Unlike
            // enterTable, the player to seat comes with the call, and no request for the users at
            // the table is sent.
            c.makePlayScene();
            closeNetOverlay();
            VisibleRect::lazyInit_1280();
            engine::Director::getInstance()->pushScene(SceneBase::createScene(c.m_pLordScene));
            c.m_pLordScene->onPlayerIn(lord(player));
            c.m_pLordScene->showReadyButton(true);
            ddz::sendGameRule();
        } else if (oldTable != status.wTableID) {
            c.m_pLordScene->onPlayerIn(lord(player));
            ddz::sendGameRule();
        }
        if (status.cbUserStatus == USER_STATUS_READY) {
            c.m_pLordScene->showReadyIcon(status.wChairID, true);
        }
    }
    void otherStatus(std::uint16_t chair, std::uint8_t status) override { c.m_pLordScene->showPlayerState(chair, status); }
    void seatRefreshed(const table::RoomPlayerPtr& player, const CMD_GR_UserStatus& status) override
    {
        c.m_pLordScene->onPlayerIn(lord(player));
        c.m_pLordScene->refreshPlayerInfo(lord(player));
        // The comparison is passed on as the flag, so a player who is no longer ready loses the
        // icon as well.
        c.m_pLordScene->showReadyIcon(status.wChairID, status.cbUserStatus == USER_STATUS_READY);
    }
    bool listHasSitter(std::uint32_t userID) const override { return c.m_pTableList->getPlayIsSitDown(userID); }
    void ownLeftToList() override
    {
        c.onQuitGameToSelectTable();
        // The pop removes whichever scene is on top, so the table has to be the running scene when
        // this is called.
        popRunningScene();
    }
    void waitDistribute() override { WaitDistributeLayer::createObject(); }
    void tableStatus(std::uint16_t table, bool playing, bool locked) override
    {
        c.m_pTableList->setTableStatus(table, playing, locked);
    }

    void privateScoreShown(const table::RoomPlayerPtr& player, bool own) override
    {
        if (own) {
            c.m_pLordScene->updateTableInfo();
            c.m_pLordScene->updateScore();
        }
        c.m_pLordScene->onPlayerIn(lord(player));
    }
    void dismissAsked(std::uint32_t applicant) override
    {
        // Stored before the table is tested, so the applicant is known even when there is no table
        // to show the tip on.
        data->setDismissUser(applicant);
        if (c.m_pLordScene != nullptr) {
            c.m_pLordScene->showDismissTip(true);
        }
    }
    void dismissAgreed(std::uint16_t chair) override { c.m_pLordScene->updateUserDismissInfo(chair, 1); }
    void dismissRefused(std::uint16_t chair) override { c.m_pLordScene->showNoDismissInfo(chair); }
    void tableInfo(const RoomNewTableInfoRecord& info) override
    {
        data->setOpenUserID(info.dwOpenerUserID);
        ZTInfo(kTag, "LordMessageController::handleNewTableInfo-begin-CurrentGameCount=%d",
               static_cast<int>(data->getCurrentGameCount()));
        data->setCurrentGameCount(info.wCurrentGame);
        data->setIsSameGame(0);
        // The count from the record is raised by one while the own player is in a hand:
        // wCurrentGame 3 is stored as 4 when playing and as 3 otherwise. This must precede the
        // table calls below, which rely on the final count.
        if (data->m_cbUserStatus == USER_STATUS_PLAYING) {
            data->setCurrentGameCount(static_cast<std::uint32_t>(info.wCurrentGame) + 1);
        }
        ZTInfo(kTag, "LordMessageController::handleNewTableInfo-end-CurrentGameCount=%d",
               static_cast<int>(data->getCurrentGameCount()));
        if (c.m_pLordScene != nullptr) {
            c.m_pLordScene->updateTableInfo();
            c.m_pLordScene->showInvite(true);
            c.m_pLordScene->updateGameCount();
            // A count of zero means no hand has begun, and the player is left to press ready. From
            // then on ready is sent for them.
            if (data->getCurrentGameCount() != 0) {
                c.m_pLordScene->autoUserReadyReq();
            }
        }
    }
    int finalRecord(const RoomNewTableOffRecord& off) override
    {
        // The archive of the table outlives a player who already left; the map does not.
        const LordPlayerInfo* player = c.m_pLordScene->QueryLordPlayerInfo(off.dwUserID);
        // Declared outside the block because player only borrows from it; a shared pointer local
        // to the block could let the record go while it is still being read.
        LordPlayerInfoPtr mapped;
        if (player == nullptr) {
            mapped = data->getPlayerInfo(off.dwUserID);
            player = mapped.get();
        }
        // A user known to neither the table nor the map is not an error: the record is dropped and
        // the message counts as handled.
        if (player == nullptr) {
            return 1;
        }
        const std::uint16_t chair = player->m_userHead.wChairID;
        // The chair indexes m_settlement below, so it is checked before the slot is taken.
        if (!c.m_room->isChair(chair)) {
            ZTErr(kTag, "handleNewTableOff chair=%u ERROR !!!", static_cast<unsigned>(chair));
            return 0;
        }
        // Only the Dou Dizhu counters: the mahjong ones stay as they were.
        RoomNewTableOffRecord& slot = data->m_settlement[chair];
        slot.dwUserID = off.dwUserID;
        slot.dwBombCount = off.dwBombCount;
        slot.dwWinCount = off.dwWinCount;
        slot.dwLinWinCount = off.dwLinWinCount;
        slot.dwWinMax = off.dwWinMax;
        slot.lTotalScore = off.lTotalScore;
        // The own record is what ends the game on screen: the end flag is set and the dismiss tip
        // closed at once, while the settlement waits.
        if (off.dwUserID == user()->m_dwUserID) {
            data->setIsGameEnd(true);
            LordScene* scene = c.m_pLordScene;
            // Capturing the bare scene pointer works because later() runs the step on that same
            // scene, so the step cannot outlive it.
            c.later(kSettlementDelay, [scene] { scene->showGameEndInfo(); });
            scene->showDismissTip(false);
        }
        return 1;
    }

    void chatWord(std::uint16_t chair, const std::string& text) override { c.m_pLordScene->showChatWord(chair, text); }
    void chatPhrase(int voice, std::uint16_t chair, int phrase) override
    {
        c.m_pLordScene->playChatSound(voice, chair, phrase);
    }
    void expression(std::uint16_t chair, int index) override { c.m_pLordScene->playBiaoQing(chair, index); }

    // The result tells the session whether there was a table to close. The node leaves its parent
    // while the controller still holds a reference, so it stays valid until forgetPlayScene
    // releases it.
    bool closeTable() override
    {
        if (c.m_pLordScene == nullptr) {
            return false;
        }
        c.m_pLordScene->stopAlarm();
        c.m_pLordScene->clearPlayerInfo();
        c.m_pLordScene->removeFromParent();
        c.forgetPlayScene();
        return true;
    }
    // Lighter than closeTable: the alarm stops and the reference is given back, but the node is
    // not detached and its players are not cleared. Whatever scene holds the node keeps it alive.
    void dropTable() override
    {
        if (c.m_pLordScene != nullptr) {
            c.m_pLordScene->stopAlarm();
        }
        c.forgetPlayScene();
    }
    bool dropTableList() override
    {
        // Read first, since forgetTableScene clears the pointer the answer depends on.
        const bool had = c.m_pTableList != nullptr;
        c.forgetTableScene();
        return had;
    }
    void standUpOnList() override { c.m_pTableList->removeSelfFromTable(); }
    void hallLayout() override { VisibleRect::lazyInit_1280(); }
    void stopMusic() override { SoundManager::instance()->stopBgMusic(); }
    void hideLoading() override { LoadingScene::hideModal(); }
    void leavingRoom() override { data->setIsSameGame(0); }

private:
    LordMessageController& c;
};

// The object is never deleted here, so steps that captured its address, such as the delayed quit,
// stay valid.
LordMessageController* LordMessageController::instance()
{
    static LordMessageController* s_instance = new LordMessageController();
    return s_instance;
}

// Members are built in the order the header declares them, and that order matters: RoomSide reads
// m_pData, and the session is given a reference to the finished RoomSide. Destruction runs in
// reverse, so the session goes before the side it uses. Keep the three declarations in this order.
LordMessageController::LordMessageController()
    : m_pData(LordData::instance()), m_roomSide(std::make_unique<RoomSide>(*this)),
      m_room(std::make_unique<table::RoomSession>(kRoom, *m_roomSide))
{
    ZTInfo(kTag, " %s() ", "LordMessageController");
}

// Defined here and not in the header because the unique_ptr members need the full types of
// RoomSide and RoomSession to delete them, and the header only declares those classes.
LordMessageController::~LordMessageController() = default;

// ---------------------------------------------------------------------------------------------
// scenes

void LordMessageController::makePlayScene()
{
    // Gives back the reference to any earlier table first; overwriting the pointer without this
    // would leak it.
    forgetPlayScene();
    m_pLordScene = LordScene::create();
    // Keeps the table alive before any scene or parent node holds it, which matters for a table
    // that is made but not yet shown. forgetPlayScene does the matching release.
    m_pLordScene->retain();
    m_pPlayScene = m_pLordScene;
    m_pLordScene->bindData(m_pData);
}

// Harmless when no table exists or when called twice. The release may destroy the table, so
// nothing may use a copied pointer afterwards unless another owner holds it.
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

// Needs a table from makePlayScene and the own player's record in the map. The own player is
// seated straight from that record; the request then asks the server about the seats, using the
// table and chair stored in the user info.
void LordMessageController::enterTable()
{
    VisibleRect::lazyInit_1280();
    engine::Director::getInstance()->pushScene(SceneBase::createScene(m_pLordScene));
    UserInfo* self = user();
    m_pLordScene->onPlayerIn(m_pData->getPlayerInfo(self->m_dwUserID).get());
    SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, self->m_wTableID, self->m_wChairID);
}

// With no table open the step is dropped, not run at once. Nothing that must happen in every case
// should therefore depend on this call.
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
    // A table that is already open is kept, so a repeated login result does not build a second
    // one.
    if (m_pLordScene != nullptr) {
        return;
    }
    // Clears the flag that InitReplayDataByScene sets, so the live table is not treated as a
    // recorded one.
    m_pData->setReplaying(false);
    makePlayScene();
    closeNetOverlay();
    // With the hold bit set, the table exists and counts as open but is not pushed, and neither
    // the seat request nor the rule request goes out.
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
    // The session sorts every message and comes back through RoomSide: gameScene leads to
    // handleMainFrameGameScene and gameMessage to handleGameAck.
    return m_room->handleMessage(mainId, subId, data, length);
}

// ---------------------------------------------------------------------------------------------
// game scenes (main 100/101)

int LordMessageController::handleMainFrameGameScene(const void* data, std::uint16_t length)
{
    ZTInfo(kTag, "handleMainFrameGameScene 游戏场景 gameStatus = %d", static_cast<int>(m_pData->m_cbGameStatus));
    // The layout of the message follows from the status already stored, not from anything in the
    // message, so the status has to be set before the scene arrives. Both calling states share one
    // layout. An unknown status is accepted and ignored.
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
    // The length must match exactly; a shorter or longer message is refused before anything is
    // stored. The call and play scenes follow the same rule.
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
    // The state above is stored with or without a table; only the display depends on one.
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
    // Checked before the first write, so a refused message leaves the game state as it was.
    if (!m_room->isChair(scene.wCurrentUser)) {
        ZTErr(kTag, "handleGameSceneCall chair=%u ERROR !!!", static_cast<unsigned>(scene.wCurrentUser));
        return 0;
    }
    ZTInfo(kTag, "%s", "游戏 叫分处理");
    m_pData->m_lCellScore = scene.lCellScore;
    m_pData->m_wCurrentSeat = scene.wCurrentUser;
    // The fixed-size span compiles only if the record's array holds exactly kDealCount cards, so a
    // change in either one shows up at build time.
    m_pData->setHandCards(std::span<const Card, LordData::kDealCount>(scene.cbHandCardData));
    if (m_pLordScene != nullptr) {
        m_pLordScene->setBaseScore(scene.lCellScore);
        m_pLordScene->setHandCards(m_pData->getHandCards());
        // This scene does not store a calling time, so the clock runs on the m_cbCallTime kept
        // from earlier.
        m_pLordScene->startAlarm(scene.wCurrentUser, m_pData->m_cbCallTime);
        // Three is the highest bid in Dou Dizhu and closes the calling. With bids of 1, 3 and 0
        // the buttons stay hidden even if the own chair is named as the current one.
        const bool someoneBidThree = std::find(std::begin(scene.cbScoreInfo), std::end(scene.cbScoreInfo), 3) !=
                                     std::end(scene.cbScoreInfo);
        if (!someoneBidThree && scene.wCurrentUser == user()->m_wChairID) {
            m_pLordScene->showCallScore(true, scene.cbBankerScore, false);
        }
        for (std::uint16_t chair = 0; chair < LordData::kChairCount; ++chair) {
            const std::uint8_t bid = scene.cbScoreInfo[chair];
            // Bids are shifted by one for display while zero stays zero: 0 gives 0, 1 gives 2, 2
            // gives 3 and 3 gives 4. The value 1 is thus not produced by any bid.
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
    // The counts later serve as lengths into the card arrays of the record, so one above
    // kLordMaxCards would read past their end. All checks come before the first write.
    const bool countsOk = scene.cbTurnCardCount <= kLordMaxCards &&
                          std::all_of(std::begin(scene.cbHandCardCount), std::end(scene.cbHandCardCount),
                                      [](std::uint8_t n) { return n <= kLordMaxCards; });
    // A trick with no cards on it has no player to beat; only a real play names its chair.
    const bool lastPlayOk = scene.cbTurnCardCount == 0 || m_room->isChair(scene.wTurnWiner);
    if (!m_room->isChair(scene.wBankerUser) || !m_room->isChair(scene.wCurrentUser) || !countsOk || !lastPlayOk) {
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
    // May be no real chair when the trick is empty, since the check above lets that through. Look
    // at m_cbLastOutCount before using it as an index.
    m_pData->m_wLastOutSeat = scene.wTurnWiner;
    m_pData->m_cbLastOutCount = scene.cbTurnCardCount;
    // The whole array is copied whatever the count; only the first m_cbLastOutCount cards belong
    // to the play.
    std::copy(std::begin(scene.cbTurnCardData), std::end(scene.cbTurnCardData), m_pData->m_cbLastOutCards.begin());
    m_pData->setBottomCards(std::span<const Card, LordData::kBottomCount>(scene.cbBankerCard));
    // A hand of the dealt length is set first and stands only if the own chair is not valid.
    // Otherwise the next step replaces it using the real count, which can be smaller after some
    // plays or larger for the landlord: 17 dealt cards plus 3 bottom cards make 20.
    m_pData->setHandCards(std::span<const Card, LordData::kDealCount>(scene.cbHandCardData, LordData::kDealCount));
    if (m_room->isChair(ownChair)) {
        m_pData->setHandCards(scene.cbHandCardData, scene.cbHandCardCount[ownChair]);
    }
    for (int chair = 0; chair < LordData::kChairCount; ++chair) {
        m_pData->m_nCardCount[chair] = scene.cbHandCardCount[chair];
    }
    const bool ownTurn = scene.wCurrentUser == ownChair;
    // Passing is allowed only when there is a play to beat: on the own turn an empty trick gives 0
    // and any other gives 1. On another player's turn the flag keeps its old value.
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
        // Runs for every chair before the current trick is put back further down; the other way
        // round, it would come after the winner's cards and act on them too.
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
        // The clock and the play buttons start only on the own turn; for another player's turn
        // this scene starts no clock, unlike the call scene.
        if (ownTurn) {
            table->startAlarm(ownChair, m_pData->m_cbOutTime);
            table->showTakeout(true);
        }
    }
    // Comes last, with m_wLandlord already stored, because seatEntered reads that chair to mark
    // the landlord when a playing user enters.
    askForTableUsers();
    return 1;
}

// ---------------------------------------------------------------------------------------------
// leaving

void LordMessageController::onQuitGame(bool keepLink)
{
    m_room->quitGame(keepLink);
}

// The form without an argument, used by the delayed quit; it always closes the game connection as
// well.
void LordMessageController::onQuitGameEx()
{
    onQuitGame(false);
}

void LordMessageController::onQuitGameToSelectTable()
{
    m_room->quitToTableList();
}

void LordMessageController::onTableSceneQuit()
{
    m_room->tableListClosed();
}

// closeReplay passes true here, so ending a replay leaves the game connection open.
void LordMessageController::clearMainScene(bool keepLink)
{
    m_room->clearRoom(keepLink);
}

// ---------------------------------------------------------------------------------------------
// replay entry

void LordMessageController::InitReplayDataByScene(engine::Node* node, std::uint16_t kind, std::uint32_t tableNumber,
                                                  std::uint32_t openerUserID, std::uint16_t gameCount,
                                                  std::uint16_t currentGame, int playerCount,
                                                  const std::vector<CMD_C_ReplayTableInfo*>& players)
{
    // A replay is never laid over an open table, live or recorded; the call then returns without
    // touching any state.
    if (node == nullptr || kind != kKindID || m_pLordScene != nullptr) {
        return;
    }
    UserInfo* self = user();
    self->setNewTableId(tableNumber);
    self->setGameCount(gameCount);
    // The replay flag, counts and viewer chair are written before the table is made, so the table
    // is bound to state that already describes the recording.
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
    // The table goes under the replay player's node instead of into a scene of its own. The parent
    // and the controller now both hold it, which is why closeTable detaches it as well as
    // releasing it.
    node->addChild(m_pLordScene, kReplayZOrder);

    // The smaller of the announced count and the real list is used: 3 announced with 2 entries
    // gives 2. A negative count becomes 0 first; converted directly, -1 would turn into a huge
    // number and the whole list would be read.
    const std::size_t count = std::min<std::size_t>(playerCount < 0 ? 0 : static_cast<std::size_t>(playerCount),
                                                    players.size());
    for (std::size_t i = 0; i < count; ++i) {
        const CMD_C_ReplayTableInfo* seat = players[i];
        if (seat == nullptr) {
            continue;
        }
        // A bad seat is skipped on its own, and the remaining players are still set up.
        if (!m_room->isChair(seat->wChairID)) {
            ZTErr(kTag, "InitReplayDataByScene chair=%u ERROR !!!", static_cast<unsigned>(seat->wChairID));
            continue;
        }
        self->m_wTableID = seat->wTableID;
        // Starts zeroed and later replaces the whole head, so a reused player record keeps nothing
        // from an earlier table.
        RoomUserHeadRecord head{};
        head.gameID = seat->dwGameID;
        head.dwUserID = seat->dwUserID;
        head.wFaceID = seat->wFaceID;
        head.m_customFaceId = seat->dwCustomFaceID;
        head.cbGender = seat->cbGender;
        head.wTableID = seat->wTableID;
        head.wChairID = seat->wChairID;
        head.cbUserStatus = USER_STATUS_PLAYING;
        LordPlayerInfoPtr player = takeOrMake(m_pData, seat->dwUserID);
        // Stores the record for the user, which takeOrMake leaves to its caller. Later edits reach
        // the map as well if it holds this same shared object.
        m_pData->setPlayerInfo(seat->dwUserID, player);
        player->m_userHead = head;
        player->m_strNickName = Util::getStringWithTChar(seat->szNickName);
        player->m_lPreviousScore = 0;
        player->m_wFaceID = seat->wFaceID;
        player->m_dwCustomFaceID = seat->dwCustomFaceID;
        // Replaces the playing status set before the loop. Each accepted seat overwrites it, so
        // the last one decides the value that remains; m_wTableID above works the same way.
        m_pData->m_cbUserStatus = seat->cbUserStatus;
        // Called only once the head, name and face are filled in, so the table is given a complete
        // player.
        m_pLordScene->onPlayerIn(player.get());
        m_pLordScene->showReadyIcon(seat->wChairID, true);
    }
}

} // namespace ddz
