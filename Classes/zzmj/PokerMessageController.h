#pragma once
// The Hua Shui mahjong game's end of the game-server connection (kind 628, slot 1). The main
// controller hands it every data message of the game connection while 628 is the current kind,
// and the hall's replay player hands it recorded game messages. It keeps PokerData current,
// creates and removes the table scene and the table list, and drives the table.
//
// The room half goes through the table kit's room session; PokerMessageController.cpp holds the
// game's side of it and the handlers whose mahjong rules differ, GameMessages.cpp the game's own
// messages (main 200).

#include "core/GameController.h"
#include "core/RoomRecords.h"
#include "zzmj/PokerData.h"
#include "zzmj/GameRecords.h"
#include "table/RoomSession.h"
#include "table/RoomTalk.h"

#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Node;
}

namespace zzmj {

class SparrowScene;
class TableScene;
class Wait;

class PokerMessageController : public engine::Ref, public GameController {
public:
    static constexpr std::int32_t kKindID = 628;
    // The room session's lines and the game messages' go under this one tag.
    static constexpr const char* kLogTag = "zzmj::PokerMessageController";
    static constexpr const char* kIsPlayingKey = "GAME_IS_PLAYING";
    static constexpr int kWaitTag = 10000;

    // Created on the first call; never fails.
    static PokerMessageController* instance();

    // True while a play scene or a table list is held.
    bool isInRoomPlaying() const;

    // One game-server message by main command. 1 when taken (also when only logged), 0 when a
    // handler refused its length or a value in it.
    int handleMessage(int mainId, int subId, const void* body, std::uint16_t length);
    // The game's own messages; also fed step by step by the replay player. 0 as above, and for
    // the steps after which the replay reads on at once (a replayed deal, a replayed offer).
    int handleSparrowGameAck(int subId, const void* body, std::uint16_t length);

    // ---- leaving ----
    void onQuitGame();
    // The table list's back button.
    void onTableSceneQuit();
    // Leaves the table; true when the replay player closes its replay (nothing is popped).
    void clearMainScene(bool flag);

    // Sets up a recorded table under the replay player's parent node; only with a parent, kind
    // 628 and no play scene.
    void InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                               std::uint32_t openerUserID, std::uint16_t gameCount, std::uint16_t currentGame,
                               int playerCount, const std::vector<CMD_C_ReplayTableInfo*>& players);

    // ---- fields ----

    PokerData* data = nullptr;
    SparrowScene* m_Scene = nullptr;       // retained while held
    TableScene* m_pTableScene = nullptr;   // retained while held
    bool m_bReconnect = false;
    // The deal in progress; all zero when none (a non-zero dice count marks one).
    MjGameStartRecord m_lastGameStart{};
    Wait* m_pWait = nullptr;               // created once, retained
    // Chair of the replay step being fed; the replay player writes it before each step.
    std::uint16_t m_wReplayChair = 0;

    // ---- as every game's controller (core/GameController.h) ----
    std::int32_t gameKind() const override { return kKindID; }
    int seatCount() const override { return kChairCount; }
    bool tableOpen() const override { return isInRoomPlaying(); }
    int dispatch(int mainId, int subId, const void* data, std::uint16_t length) override
    {
        return handleMessage(mainId, subId, data, length);
    }
    void openReplay(engine::Node* parent, const CMD_C_ReplayHead& head,
                    const std::vector<CMD_C_ReplayTableInfo*>& players) override
    {
        InitReplayDataByScene(parent, head.wKindID, head.dwTableNumber, head.dwOpenUserID, head.wGameCount,
                              head.wCurrentGame, head.wPlayerCount, players);
    }
    int replayStep(std::uint16_t chair, std::uint16_t subId, const std::uint8_t* data, std::uint16_t size) override
    {
        m_wReplayChair = chair;
        return handleSparrowGameAck(subId, data, size);
    }
    void closeReplay() override { clearMainScene(true); }

private:
    class RoomSide;

    PokerMessageController();
    ~PokerMessageController() override;

    // ---- the room half the session leaves to the mahjong table ----
    int handleUserEnter(const void* body, std::uint16_t length);
    int handleUserScore(const void* body, std::uint16_t length);
    int handleUserStatus(const void* body, std::uint16_t length);
    int handleTableStatus(int subId, const void* body, std::uint16_t length);
    int handleUserChat(const void* body, std::uint16_t length);
    int handleUserExpression(const void* body, std::uint16_t length);
    int handleMainFrameGameScene(const void* body, std::uint16_t length);
    int handleGameSceneFree(const void* body, std::uint16_t length);
    static const table::RoomTalkRules& talkRules();
    table::TalkSenderLookup talkSender() const;

    // Own user left a seat or took another; another user's record follows the status.
    void applyOwnLeave(const PokerPlayerInfoPtr& record);
    void applyOwnMove(const PokerPlayerInfoPtr& record, const CMD_GR_UserStatus& status);
    void applySeatedStatus(const PokerPlayerInfoPtr& record, const CMD_GR_UserStatus& status);
    // The own chair kept for the views: a seat or nobody (logged when it was neither).
    std::uint16_t ownChair(std::uint16_t chair, const char* where) const;

    // Pauses the dispatch, creates the play scene and pushes it; `showReady` first tells it to
    // show the ready button. False when the scene could not be built.
    bool buildPlayScene(bool showReady = false);
    void showWait();
    void showOwnPlayer();

    // ---- game half ----
    int handleGameStart(const void* body, std::uint16_t length);
    int handleSubSparrowOutCard(const void* body, std::uint16_t length);
    int handleSubSparrowSendCard(const void* body, std::uint16_t length);
    int handleSubSparrowListenCard(const void* body, std::uint16_t length);
    int handleSubSparrowOperateNotify(const void* body, std::uint16_t length);
    int handleSubSparrowOperateResult(const void* body, std::uint16_t length);
    int handleSubSparrowGameEnd(const void* body, std::uint16_t length);
    int handleSubSparrowTrustee(const void* body, std::uint16_t length);
    int handleGameScenePlay(const void* body, std::uint16_t length);

    // One chair's deal: the record reset and given its tiles, shown with its trustee state.
    void dealChair(int chair, const MjGameStartRecord& start, bool realTiles);
    void setCurrentSeat(std::uint16_t chair, const char* handler);

    std::unique_ptr<RoomSide> m_roomSide;
    std::unique_ptr<table::RoomSession> m_room;
};

} // namespace zzmj
