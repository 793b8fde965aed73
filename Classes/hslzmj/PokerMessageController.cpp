// The room half of the red-dragon-wild mahjong controller: what the kit's room session asks of
// the game (its player records, its state, its table and table list), the user messages whose
// rules are this game's own, and leaving. The game's main-200 messages, the scene records and the
// replay entry are in GameMessages.cpp.
#include "hslzmj/PokerMessageController.h"

#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/SendMsg.h"
#include "core/SoundManager.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"
#include "table/RoomSession.h"
#include "table/RoomStateSide.h"
#include "table/RoomTalk.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/SparrowScene.h"
#include "hslzmj/ui/TableScene.h"
#include "hslzmj/ui/Wait.h"

#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"

#include <memory>
#include <string>

namespace hslzmj {

namespace {

constexpr const char* kPlayingKey = "GAME_IS_PLAYING";
constexpr std::uint32_t kAnyRule = 0xFFFFFFFF;

// Kept at namespace scope because roomRules() hands out its address, which must stay valid after
// that function returns.
constexpr table::RoomTalkRules kTalk{PokerMessageController::kTag,
                                        "chair",
                                        PokerMessageController::kQuickPhraseCount,
                                        PokerMessageController::kExpressionCount,
                                        false,
                                        table::phraseDigits,
                                        PokerData::validChair};

table::RoomSessionRules roomRules()
{
    constexpr const char* tag = PokerMessageController::kTag;
    // These values are matched by position to the fields of RoomSessionRules, so a change in that
    // struct's field order has to be repeated here. The options set by name further down do not
    // depend on order.
    table::RoomSessionRules rules{
        tag,
        "PokerMessageController",
        kGameChairs,
        PokerMessageController::kQuickPhraseCount,
        PokerMessageController::kExpressionCount,
        true,
        true,
        {tag, false, table::RoomNotice::Tip},
        {tag, false},
        {tag, "handleDismissAskRespond", false, false},
    };
    rules.closeOnLoginFailure = true;
    rules.openerPays = true;
    rules.requestFailureRecord = true;
    rules.promptRequestFailure = true;
    rules.mobileStatusIgnored = true;
    rules.insertSuccessWithInfo = true;
    rules.tableRecordsExact = true;
    rules.tableStatusSized = true;
    rules.talk = &kTalk;
    return rules;
}

void sendGameRule()
{
    SendMsg::sendGameRuleReq(SendMsg::kGameSlot, 0, kAnyRule, kAnyRule);
}

// The statuses under which a user occupies a chair and is drawn on entering. Offline is among
// them, so a player who lost the connection still shows at the table.
bool sitStatus(std::uint8_t status)
{
    return status == USER_STATUS_SEATED || status == USER_STATUS_READY || status == USER_STATUS_PLAYING ||
           status == USER_STATUS_OFFLINE;
}

PokerPlayerInfoPtr poker(const table::RoomPlayerPtr& player)
{
    // The cast is not checked at run time: it holds only while the players passed in are
    // PokerPlayerInfo records, which is what handleUserEnter creates. The result shares ownership
    // with the pointer given.
    return std::static_pointer_cast<PokerPlayerInfo>(player);
}

} // namespace

// What the room session reads and shows through the mahjong state, table and table list.
class PokerMessageController::RoomSide final : public table::RoomStateSide<PokerData, PokerPlayerInfo> {
public:
    explicit RoomSide(PokerMessageController& controller) : RoomStateSide(controller.m_pData), c(controller) {}

    // Where the game's user rules differ from the session's wholesale: who is given a record and
    // who is shown (3/100), the shown score at any table and never the hall's balance (3/101), and
    // a stand-up that clears the table or keeps a player short of money on it (3/102).
    bool takesItself(int mainId, int subId, const void* bytes, std::uint16_t length, int& result) override
    {
        // False leaves the message to the session, and result is then untouched; it is written
        // only on the paths that return true.
        if (mainId != ROOM_MAIN_USER) {
            return false;
        }
        switch (subId) {
        case ROOM_USER_ENTER.subId:
            result = c.handleUserEnter(bytes, length);
            return true;
        case ROOM_USER_SCORE.subId:
            result = c.handleUserScore(bytes, length);
            return true;
        case ROOM_USER_STATUS.subId:
            result = c.handleUserStatus(bytes, length);
            return true;
        default:
            return false;
        }
    }


    void setRoomConfig(std::uint32_t serverRule, std::uint16_t tableCount) override
    {
        data->m_dwServerRule = serverRule;
        // The count is limited before it is narrowed to 16 bits, so a large value ends at
        // kRoomMaxTableCount and cannot wrap to a small one.
        data->m_wTableCount = static_cast<std::uint16_t>(tableCount > kRoomMaxTableCount ? kRoomMaxTableCount : tableCount);
    }
    void setCellScore(std::uint32_t cellScore) override { data->m_dwCellScore = cellScore; }
    void roomConfigured(const RoomConfigRecord& config) override { data->m_lMinScore = config.lMinTableScore; }
    std::uint8_t ownStatus() const override { return data->m_cbUserStatus; }
    void setOwnStatus(std::uint8_t status) override { data->m_cbUserStatus = status; }

    // Overrides such as chatWord and tableStatus use the scene pointers without a test of their
    // own, so they may run only while the matching answer here is true.
    bool hasTable() const override { return c.m_Scene != nullptr; }
    bool hasTableList() const override { return c.m_pTableScene != nullptr; }
    // With `sendRule` an auto-seat room's reconnection, which also asks for the table's players.
    void reenterTable(bool sendRule) override
    {
        // A table already on screen needs neither a new scene nor the two requests below. Without
        // sendRule the same case falls through and does nothing, since both remaining blocks are
        // skipped.
        if (sendRule && c.m_Scene != nullptr) {
            return;
        }
        // The own player is drawn at once from the stored record. If no scene could be made,
        // showOwnPlayer() returns quietly, and the requests still go out when sendRule is set.
        if (c.m_Scene == nullptr) {
            c.createPlayScene();
            c.showOwnPlayer();
        }
        if (sendRule) {
            UserInfo* user = UserInfo::instance();
            SendMsg::sendGetSeatUserInfoReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID);
            hslzmj::sendGameRule();
        }
    }
    void openTableList() override
    {
        if (TableScene* list = pushTableList<TableScene>()) {
            // This hold belongs to m_pTableScene and is given back once, either in dropTableList()
            // or in onQuitGame(); both clear the pointer afterwards so that the other cannot
            // release it again.
            list->retain();
            c.m_pTableScene = list;
        }
    }
    void sendGameRule() override { hslzmj::sendGameRule(); }
    int gameScene(const void* bytes, std::uint16_t length) override { return c.handleMainFrameGameScene(bytes, length); }
    int gameMessage(int subId, const void* bytes, std::uint16_t length) override
    {
        return c.handleSparrowGameAck(subId, bytes, length);
    }

    void tableStatus(std::uint16_t table, bool playing, bool locked) override
    {
        c.m_pTableScene->setTableStatus(table, playing, locked);
    }

    void privateScoreShown(const table::RoomPlayerPtr& player, bool own) override
    {
        // The running score of a private table is no coin balance: the coins stay as they are.
        if (own) {
            c.m_Scene->updateTableInfo();
        }
        c.m_Scene->showPlayer(poker(player), true);
    }
    void dismissAsked(std::uint32_t applicant) override
    {
        // The applicant is stored even with no table on screen, so a scene opened later can still
        // read who asked.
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
        std::uint32_t current = info.wCurrentGame;
        if (data->m_cbUserStatus == USER_STATUS_PLAYING) {
            // The server counts the round under way; the client shows the one being played.
            ++current;
        }
        data->setCurrentGameCount(current);
        if (SparrowScene* scene = c.m_Scene) {
            scene->updateTableInfo();
            scene->updateGameCount();
            scene->showOpenUser(info.dwOpenerUserID, true);
            // A count of 0 asks for no automatic ready. A wCurrentGame of 0 stays 0 while the own
            // player is not playing, but becomes 1 during play, and then the request is made.
            if (data->getCurrentGameCount() != 0) {
                scene->autoUserReadyReq();
            }
        }
    }
    int finalRecord(const RoomNewTableOffRecord& off) override
    {
        const PokerPlayerInfoPtr record = data->getPlayerInfo(static_cast<std::int32_t>(off.dwUserID));
        // A settlement for a user with no record is passed over as handled, while a record with an
        // impossible chair is reported as an error by returning 0.
        if (!record) {
            return 1;
        }
        const int chair = record->m_userHead.wChairID;
        // The chair becomes the index into m_TableOffInfo below, so it must be a real one; a
        // record whose user has no seat stops here.
        if (!c.m_room->isChair(record->m_userHead.wChairID)) {
            ZTErr(kTag, "handleNewTableOff chair=%d ERROR !!!", chair);
            return 0;
        }
        // Only the mahjong counters: the card games' ones stay zero.
        RoomNewTableOffRecord kept{};
        kept.dwUserID = off.dwUserID;
        kept.anGang = off.anGang;
        kept.mingGang = off.mingGang;
        kept.zimo = off.zimo;
        kept.jiepao = off.jiepao;
        kept.dianpao = off.dianpao;
        kept.lTotalScore = off.lTotalScore;
        data->m_TableOffInfo[static_cast<std::size_t>(chair)] = kept;
        if (off.dwUserID == UserInfo::instance()->m_dwUserID) {
            // From now on handleUserStatus keeps the scene and the player records when users
            // leave, so the settlement shown after the delay still finds its players. Only the own
            // user's record triggers this; those of the others are just stored.
            data->setIsGameEnd(true);
            SparrowScene* scene = c.m_Scene;
            scene->runAction(engine::Sequence::create(engine::DelayTime::create(kGameEndInfoDelay),
                                                      engine::CallFunc::create([scene] { scene->showGameEndInfo(); })));
            scene->showDismissTip(false);
        }
        return 1;
    }

    void chatWord(std::uint16_t chair, const std::string& text) override { c.m_Scene->showChatWord(chair, text); }
    void chatPhrase(int voice, std::uint16_t chair, int phrase) override { c.m_Scene->playChatSound(voice, chair, phrase); }
    void expression(std::uint16_t chair, int index) override { c.m_Scene->playBiaoQing(chair, index); }

    bool dropTableList() override
    {
        // Only gives up the hold and the pointer; the scene stack is left alone, unlike in
        // onQuitGame(), which also pops. A second call finds null and returns false.
        if (c.m_pTableScene == nullptr) {
            return false;
        }
        c.m_pTableScene->release();
        c.m_pTableScene = nullptr;
        return true;
    }

    std::string loginFailureText(std::int32_t code, const std::string& text) const override
    {
        // For codes 113 and 114 the text is just the amount needed, and it is set into a sentence
        // saying that the player's coins fall short. With any other code the text is shown as it
        // came.
        const std::string shown = code == 113 || code == 114 ? "进入房间需要" + text + "Varnok币，您的Varnok币不足！" : text;
        ZTInfo(kTag, "handleLoginFailure, code=%d, text=%s", static_cast<int>(code), shown.c_str());
        return shown;
    }
    bool seatsItself() override
    {
        // The request names neither a table nor a chair, and the wait overlay goes up as soon as
        // it has been sent.
        SendMsg::sendSitDownReq(SendMsg::kGameSlot, INVALID_TABLE, INVALID_CHAIR);
        c.showWait();
        return true;
    }

private:
    PokerMessageController& c;
};

PokerMessageController* PokerMessageController::instance()
{
    // Created on first use and never deleted, so the references that RoomSide and the session hold
    // to it stay valid until the process ends.
    static PokerMessageController* s_instance = new PokerMessageController();
    return s_instance;
}

// Members are initialised in the order the header declares them, not in the order of this list.
// m_pData has to come first because RoomSide's constructor reads it, and m_roomSide before m_room
// because the session is given a reference to it.
PokerMessageController::PokerMessageController()
    : m_pData(PokerData::instance()), m_roomSide(std::make_unique<RoomSide>(*this)),
      m_room(std::make_unique<table::RoomSession>(roomRules(), *m_roomSide))
{
    ZTInfo(kTag, " %s() ", "PokerMessageController");
}

// Defined here and not in the header because unique_ptr needs the complete RoomSide type to delete
// it, and that class exists only in this source file.
PokerMessageController::~PokerMessageController() = default;

void PokerMessageController::storePlaying(int playing)
{
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(kPlayingKey, playing);
    // Written through at once, so the flag is not lost if the app ends before the next regular
    // save.
    store->flush();
}

bool PokerMessageController::isInRoomPlaying() const
{
    // An open table list is enough; no round has to be running and no seat taken.
    return m_Scene != nullptr || m_pTableScene != nullptr;
}

void PokerMessageController::forgetScene(const SparrowScene* scene)
{
    // The pointer is cleared only if it still names the scene that calls. A late call from an
    // older scene therefore cannot make the controller forget a newer one.
    if (scene != nullptr && m_Scene == scene) {
        m_Scene = nullptr;
    }
}

PokerPlayerInfoPtr PokerMessageController::recordAt(int chair) const
{
    // The sign is tested before the cast, which would turn -1 into 4294967295. A chair out of
    // range gives null, the same answer as an empty chair.
    return chair >= 0 && m_room->isChair(static_cast<std::uint32_t>(chair)) ? m_pData->getPlayerInfoBySeatId(chair)
                                                                          : nullptr;
}

int PokerMessageController::handleMessage(int mainId, int subId, const void* data, std::uint16_t length)
{
    return m_room->handleMessage(mainId, subId, data, length);
}

// ---- scenes ----

void PokerMessageController::createPlayScene()
{
    // Messages are held back before the scene is built, so none is handled against a half-made
    // table. This method itself resumes them only when no scene could be created.
    MainController::getInstance()->pauseMsg(true);
    m_pData->setReplaying(false);
    SparrowScene* scene = SparrowScene::createScene();
    if (scene == nullptr) {
        MainController::getInstance()->pauseMsg(false);
        return;
    }
    // Set before the push, so code that runs while the scene is entering already finds the table.
    // m_Scene is the inner node, and what goes on the stack is the scene wrapped around it, which
    // is why clearMainScene() both detaches the node and pops.
    m_Scene = scene;
    MainController::getInstance()->closeNetConnectLayout(0);
    engine::Director::getInstance()->pushScene(SceneBase::createScene(scene));
}

// One overlay serves for the whole run: it is created at the first call, and later calls only
// attach it again if needed and make it visible.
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
    // This hold keeps the overlay alive after the scene it was attached to is gone, which the
    // reuse branch above depends on.
    m_pWait->retain();
    m_pWait->setPosition(engine::Vec2(0, 0));
    engine::Node* running = engine::Director::getInstance()->getRunningScene();
    if (running != nullptr) {
        running->addChild(m_pWait, 1, kWaitTag);
    }
}

void PokerMessageController::showOwnPlayer()
{
    if (m_Scene == nullptr) {
        return;
    }
    // The own record may not have arrived yet; then nothing is drawn here, and handleUserEnter
    // shows the player when it comes.
    if (const PokerPlayerInfoPtr own = m_pData->getPlayerInfo(static_cast<std::int32_t>(UserInfo::instance()->m_dwUserID))) {
        m_Scene->showPlayer(own, true);
    }
}

// ---- main 3: the users ----

int PokerMessageController::handleUserEnter(const void* data, std::uint16_t length)
{
    // Decides whether the user matters to this table, fills the record, draws it if a table is
    // open and last takes over the own seat. Users passed over return 1, since only a malformed
    // message counts as a failure.
    RoomUserEnter enter;
    if (!parseRoomUserEnter(data, length, enter) || !m_room->isChairOrNone(enter.head.wChairID)) {
        ZTErr(kTag, "handleUserEnter ERROR !!!");
        return 0;
    }
    const RoomUserHeadRecord& head = enter.head;
    if (head.cbUserStatus == USER_STATUS_WATCHING) {
        return 1;
    }
    UserInfo* user = UserInfo::instance();
    const bool self = head.dwUserID == user->m_dwUserID;
    // Without an own table this is false for everybody, so only the own record is accepted until a
    // seat is known.
    const bool sameTable = user->m_wTableID != INVALID_TABLE && head.wTableID == user->m_wTableID;
    if (!self && !sameTable) {
        ZTInfo(kTag, "handleUserEnter, not self or not sit or not same table");
        return 1;
    }
    const auto id = static_cast<std::int32_t>(head.dwUserID);
    // A known user's record is filled in place, so whoever already holds it sees the new values.
    // setPlayerInfo() below then changes nothing, because it keeps an existing entry.
    PokerPlayerInfoPtr record = m_pData->getPlayerInfo(id);
    if (!record) {
        record = std::make_shared<PokerPlayerInfo>();
    }
    record->m_userHead = head;
    record->m_strNickName = enter.nickName;
    record->m_lPreviousScore = head.lScore;
    record->m_dwCustomFaceID = head.m_customFaceId;
    m_pData->setPlayerInfo(id, record);

    // The message may carry no chair, which the first check allows. A real one is demanded here
    // because the chair is used below as an index into bTrustee.
    if (m_Scene != nullptr && sitStatus(head.cbUserStatus) && m_room->isChair(head.wChairID)) {
        m_Scene->showPlayer(record, true);
        if (head.cbUserStatus == USER_STATUS_READY) {
            m_Scene->showReadyIcon(head.wChairID, true);
        }
        if (roundRunning() && head.wChairID != user->m_wChairID) {
            // A player who comes in during a round gets a hand of placeholders.
            record->init();
            record->m_vecHandCards.clear();
            // Assigned a second time because init() has run on the record since the first
            // assignment.
            record->m_lPreviousScore = head.lScore;
            record->m_bTrustee = m_GameStart.bTrustee[head.wChairID];
            // The banker starts with one tile more than the others. With the banker at chair 2, a
            // player entering at chair 2 gets 14 zeros and one entering at chair 3 gets 13.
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
        // The own seat is written last, so the comparisons above still work with the table and
        // chair held before this message.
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
    // A score for a user without a record is ignored; records are created only when the user
    // enters.
    if (!player) {
        return 1;
    }
    player->setUserScoreInfo(record.UserScore);
    player->m_lPreviousScore = record.UserScore.lScore;
    if (m_Scene != nullptr) {
        m_Scene->showPlayer(player, true);
        // The own coin display follows only the own chair's score, while the player's picture is
        // refreshed for whoever the message concerns.
        if (player->m_userHead.wChairID == UserInfo::instance()->m_wChairID) {
            m_Scene->updateCopperCash(player->m_lPreviousScore);
        }
    }
    return 1;
}

int PokerMessageController::handleUserStatus(const void* data, std::uint16_t length)
{
    // Copied before the size is checked, because the same condition also tests the chair and
    // table. Nothing else uses the copy until that check has passed.
    const auto status = roomCopyRecord<CMD_GR_UserStatus>(data, length);
    if (!roomReplySizeOk(ROOM_USER_STATUS, length) || !m_room->isChairOrNone(status.wChairID) ||
        (status.wTableID != INVALID_TABLE && !m_room->isChair(status.wChairID))) {
        ZTErr(kTag, "handleUserStatus ERROR !!!");
        return 0;
    }
    UserInfo* user = UserInfo::instance();
    const auto id = static_cast<std::int32_t>(status.dwUserID);
    const PokerPlayerInfoPtr record = m_pData->getPlayerInfo(id);
    if (!record) {
        // Somebody unknown has appeared at the own table, so the details are requested. This
        // status itself is not kept; strangers at other tables are ignored.
        if (user->m_wTableID != INVALID_TABLE && user->m_wTableID == status.wTableID) {
            SendMsg::sendGetUserInfoReq(SendMsg::kGameSlot, status.dwUserID, status.wTableID);
        }
        return 1;
    }
    const bool self = status.dwUserID == user->m_dwUserID;

    if (status.wTableID == INVALID_TABLE) {
        clearGameStart();
        // A status above idle without a table means the user stays in the room but has no seat.
        // For the own user this empties the table and leaves the scene open; an idle or lower
        // status goes on to the leaving code below.
        if (status.cbUserStatus > USER_STATUS_IDLE) {
            if (self) {
                record->m_userHead.wChairID = status.wChairID;
                record->m_userHead.wTableID = INVALID_TABLE;
                record->m_userHead.cbUserStatus = status.cbUserStatus;
                // The search by chair compares with the own table ID in UserInfo, which must
                // therefore still be the old one. Clearing it before this loop would hide the
                // other players, and their records would remain.
                for (int chair = 0; chair < kGameChairs; ++chair) {
                    const PokerPlayerInfoPtr other = m_pData->getPlayerInfoBySeatId(chair);
                    if (other && other != record) {
                        if (m_Scene != nullptr) {
                            m_Scene->removePlayer(other->m_userHead.dwUserID);
                        }
                        // The local pointer still holds the record, so reading its user ID while
                        // the map entry goes is fine.
                        m_pData->removePlayerInfo(static_cast<std::int32_t>(other->m_userHead.dwUserID));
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
            // With a minimum of 1000, a score of 800 is short in either mode. With a minimum of 0,
            // a score of 0 is short only for a player who came through the table list.
            const bool shortOfMoney = (tableList && record->m_lPreviousScore <= 0) || record->m_lPreviousScore < m_pData->m_lMinScore;
            // A player short of coins who came through the table list keeps the scene and the
            // record, and the method ends before anything is torn down. Players who entered
            // another way leave as usual.
            if (shortOfMoney && tableList) {
                ZTInfo(kTag, "PokerMessageController::handleUserStatus--游戏币不足,暂不退出");
                return 1;
            }
            if (!m_pData->getIsGameEnd()) {
                // This already empties the player map through onQuitGame(), so the removal after
                // it finds no entry left.
                clearMainScene(false);
                m_pData->removePlayerInfo(id);
            }
        } else if (!m_pData->getIsGameEnd()) {
            // A table that is over keeps its players for the final settlement.
            m_pData->removePlayerInfo(id);
        }
        return 1;
    }

    // Read before the record is overwritten, since the comparison further down needs it to tell a
    // move to another table from a mere change of status.
    const std::uint16_t previousTable = record->m_userHead.wTableID;
    record->m_userHead.wChairID = status.wChairID;
    record->m_userHead.wTableID = status.wTableID;
    record->m_userHead.cbUserStatus = status.cbUserStatus;
    if (self) {
        user->m_wTableID = status.wTableID;
        user->setSeatId(status.wChairID);
        user->m_cbUserStatus = status.cbUserStatus;
        m_pData->m_cbUserStatus = status.cbUserStatus;
        if (status.cbUserStatus == USER_STATUS_SEATED || status.cbUserStatus == USER_STATUS_READY) {
            // The first seating opens the table and requests its rules; a move to another table
            // reuses the scene and requests them again. A change from seated to ready at the same
            // table does neither.
            if (m_Scene == nullptr) {
                createPlayScene();
                // Tested again because createPlayScene() leaves the pointer null when it fails.
                // The rule request is sent in either case.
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
        // Any status but ready passes false, so the icon disappears when the player starts
        // playing, goes offline or takes back the ready state.
        m_Scene->showReadyIcon(status.wChairID, status.cbUserStatus == USER_STATUS_READY);
    }
    return 1;
}

// ---- leaving ----

void PokerMessageController::onQuitGame()
{
    UserInfo* user = UserInfo::instance();
    // The seat is saved as the last one before it is overwritten; in the opposite order only the
    // invalid values would be remembered.
    user->m_wLastTableID = user->m_wTableID;
    user->m_wLastChairID = user->m_wChairID;
    user->m_wTableID = INVALID_TABLE;
    user->setSeatId(INVALID_CHAIR);
    user->m_cbUserStatus = USER_STATUS_NONE;
    m_pData->resetPlayerInfo();
    if (m_pTableScene != nullptr) {
        // Gives back the hold taken when the list was opened and then takes the list off the scene
        // stack.
        m_pTableScene->release();
        m_pTableScene = nullptr;
        engine::Director::getInstance()->popScene();
    }
    ::SoundManager::instance()->stopBgMusic();
    // Inside this namespace the plain name means the game's own SoundManager, while the call
    // before it reaches the global one through the leading colons.
    SoundManager::instance()->playBgMusic(0);
}

void PokerMessageController::onTableSceneQuit()
{
    m_room->tableListClosed();
}

// Leaves the table completely: seat and players first, then the scene, sound, connection and
// stored state. With keepStack the scene node is still detached, but the scene stack is not
// popped.
void PokerMessageController::clearMainScene(bool keepStack)
{
    ZTInfo(kTag, "clearMainScene, flag=%d", keepStack ? 1 : 0);
    onQuitGame();
    if (m_Scene != nullptr) {
        SparrowScene* scene = m_Scene;
        scene->clearPlayerInfo();
        // Cleared before the node is taken apart, so anything that runs during removal sees no
        // table and does not call into a scene on its way out.
        m_Scene = nullptr;
        // The temporary hold keeps the node alive while its parent and the stack let go of it; the
        // release at the end may then destroy it.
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
        // Only hidden: the overlay stays allocated, and showWait() brings it back.
        m_pWait->setVisible(false);
    }
    sound->stopBgMusic();
    sound->playBgMusic(0);
    // Resets the per-game values only. The players went with onQuitGame(), while the opener and
    // the room's limits stay for the next table.
    m_pData->init();
    // Written last, after everything else has been torn down, so the stored flag no longer reports
    // a game under way.
    storePlaying(0);
}

} // namespace hslzmj
