#pragma once
// The Pao De Kuai game's end of the game-server connection (kind 151): the single receiver of the
// game connection's messages while 151 is the current kind (room login, configuration, users and
// private tables, table status, the table frame and the game's own main-200 messages), the only
// writer of the game state from the network, and the entry of the hall's replay player.
//
// Every handler returns 1 when a message was taken (also when only logged) and 0 when its body
// had the wrong size or a chair, count or index out of range: then an "ERROR !!!" line names the
// handler and nothing changes. During a replay 0 also marks the steps that must not end a tick.

#include "core/GameController.h"
#include "core/RoomRecords.h"
#include "zmz/LordData.h"

#include "engine/base/Ref.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace engine {
class Node;
}

namespace table {
class RoomSession;
}

namespace zmz {

class LordScene;
class TableScene;

class LordMessageController : public engine::Ref, public GameController {
public:
    static constexpr std::int32_t kKindID = 151;
    static constexpr float kSeatWaitSeconds = 30.0f;
    static constexpr float kResultDelaySeconds = 2.0f;

    // Created on the first call; lives for the whole process.
    static LordMessageController* instance();

    // True while a play scene or the table list is shown: a lost game connection is then
    // re-entered automatically.
    bool isInRoomPlaying() const;

    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);
    // When the game server last said anything, in seconds since the epoch (0 before that).
    std::time_t getLastMessageTime() const { return m_lastMessageTime; }
    // The game's main-200 handler, also fed by the replay player one step at a time.
    int handleGameAck(int subId, const void* data, std::uint16_t length);

    // Sets up a recorded table under the replay player's parent node. Acts only with a parent,
    // kind 151 and no play scene yet.
    void InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                               std::uint32_t openerUserID, std::uint16_t gameCount, std::uint16_t currentGame,
                               int playerCount, const std::vector<CMD_C_ReplayTableInfo*>& players);
    // Leaves the table scene; true when the replay player closes its replay.
    void clearMainScene(bool removeOnly);

    void onQuitGame();
    void onQuitGameToSelectTable();
    void onTableSceneQuit();
    void waitDistributeOutTime(float dt);

    LordData* m_pLordData = nullptr;
    // The play scene while the player is at a table (the engine owns it; it forgets itself here
    // when it goes), else null.
    LordScene* m_Scene = nullptr;
    bool m_bReconnect = false;
    // The table list while it is shown (one reference held here), else null.
    TableScene* m_pTableScene = nullptr;
    bool m_bWaitDistribute = false;
    // Chair of the replay step being fed; the replay player writes it before each step.
    std::uint16_t m_wReplayChair = 0;

    // ---- as every game's controller (core/GameController.h) ----
    std::int32_t gameKind() const override { return kKindID; }
    int seatCount() const override { return LordData::kChairCount; }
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
        return handleGameAck(subId, data, size);
    }
    void closeReplay() override { clearMainScene(true); }

private:
    LordMessageController();
    ~LordMessageController() override;

    std::time_t m_lastMessageTime = 0;

    class RoomSide;

    // ---- the room rules of this game the session does not share (see takesItself) ----
    bool takeRoomMessage(int mainId, int subId, const void* data, std::uint16_t length, int& result);
    int handleTableAck(int subId, const void* data, std::uint16_t length);
    int handleWaitDistribute();
    int handleUserEnter(const void* data, std::uint16_t length);
    int handleUserStatus(const void* data, std::uint16_t length);
    int handleUserChat(const void* data, std::uint16_t length);
    int handleUserExpression(const void* data, std::uint16_t length);

    // ---- game scenes of a reconnection (main 100/101) ----
    int handleMainFrameGameScene(const void* data, std::uint16_t length);
    int handleGameSceneFree(const void* data, std::uint16_t length);
    int handleGameSceneCall(const void* data, std::uint16_t length);
    int handleGameScenePlay(const void* data, std::uint16_t length);

    int handleGameSendCard(const void* data, std::uint16_t length);
    int handleLandScore(const void* data, std::uint16_t length);
    int handleGameStart(const void* data, std::uint16_t length);
    int handleGameTakeOutCard(const void* data, std::uint16_t length);
    int handleGamePassCard(const void* data, std::uint16_t length);
    int handleGameOver(const void* data, std::uint16_t length);

    // Entering a table: the play scene is made bound to the game state, then pushed with the own
    // player seated (and the seat's users asked for when `querySeat`).
    void createPlayScene();
    void showPlayScene(bool querySeat);
    // A seated player's table after a room login: created when there is none, and shown unless
    // the room holds its tables; `sendRule` asks for the game rule once shown, else the login
    // found the player's status seated and the user is marked as reconnecting.
    void reenterTable(bool sendRule);
    // The deal's and game start's round bookkeeping.
    void countRound();
    // The chair of a user for chat and expressions; `fallback` for an unknown sender. False when
    // a known sender's chair is out of range.
    bool senderChair(std::uint32_t userID, int fallback, int& chair, int& voiceSet) const;
    // The voice set of a chair's player: 1 male, 0 female; -1 when the chair has no player.
    int voiceSetOfChair(int chair) const;
    void endSeatWait();

    // The room half: the kit's session over this game's side of it.
    std::unique_ptr<RoomSide> m_roomSide;
    std::unique_ptr<table::RoomSession> m_room;
};

} // namespace zmz
