#pragma once
// The Dou Dizhu game's end of the game-server connection (kind 200). The main controller hands it
// every data message of slot 1 while 200 is the current kind, and asks it after a loss of the
// game connection whether a table is open. It writes the game state (LordData) and the signed-in
// user's seat from the room and game messages, makes and drives the table and table-list scenes,
// answers with the room's requests, and leaves the table. The hall's replay player sets a
// recorded table up through InitReplayDataByScene and feeds its steps to handleGameAck.
//
// Every handler returns 1 when it took the message and 0 when the message failed its size rule
// or carried a chair, count or index outside the game (then it logged an "ERROR !!!" line and
// changed nothing). Main thread only.

#include "core/GameController.h"
#include "core/RoomRecords.h"
#include "ddz/LordData.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace table {
class RoomSession;
}

namespace ddz {

class LordData;
class LordPlayerInfo;
class LordScene;
class TableScene;

// The multiple of a finished hand: the bid doubled for every bomb, for a spring and for a rocket
// on the table, held at the largest value its 16-bit field can show.
std::uint16_t handMultiple(std::uint8_t callScore, int bombs, bool spring, bool rocket);

class LordMessageController : public engine::Ref, public GameController {
public:
    static constexpr std::int32_t kKindID = 200;
    // Where a replay table goes under the replay player.
    static constexpr int kReplayZOrder = 10000;

    // Created on the first call; never fails.
    static LordMessageController* instance();

    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);
    // Main command 200; also fed the steps of a replay with m_wReplayChair set to the step's chair.
    // While replaying a step answers 0 when the replay player goes on at once, 1 when it waits.
    int handleGameAck(int subId, const void* data, std::uint16_t length);

    // Leaving: the whole room (unless keepLink the game connection closes too), back to the table
    // list of the same room, the table list closing, and the replay player or the final
    // settlement leaving.
    void onQuitGame(bool keepLink);
    void onQuitGameEx();
    void onQuitGameToSelectTable();
    void onTableSceneQuit();
    void clearMainScene(bool keepLink);

    // Sets a recorded table up under the replay player's node: only with a node, kind 200 and no
    // table yet. The viewer sits at chair 2.
    void InitReplayDataByScene(engine::Node* node, std::uint16_t kind, std::uint32_t tableNumber,
                               std::uint32_t openerUserID, std::uint16_t gameCount, std::uint16_t currentGame,
                               int playerCount, const std::vector<CMD_C_ReplayTableInfo*>& players);

    // The table and the table list while they exist (held by the controller), else null.
    LordScene* getPlayScene() const { return m_pLordScene; }
    TableScene* getTableScene() const { return m_pTableList; }

    // Chair of the replay step being fed.
    std::uint16_t m_wReplayChair = 0;

    // The table and the table list while they are shown: a table is open while either is.
    bool isInRoomPlaying() const { return m_pPlayScene != nullptr || m_pTableScene != nullptr; }
    engine::Node* m_pPlayScene = nullptr;
    engine::Node* m_pTableScene = nullptr;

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

    class RoomSide;

    // ---- game scenes of a reconnection (main 100/101) ----
    int handleMainFrameGameScene(const void* data, std::uint16_t length);
    int handleGameSceneFree(const void* data, std::uint16_t length);
    int handleGameSceneCall(const void* data, std::uint16_t length);
    int handleGameScenePlay(const void* data, std::uint16_t length);

    // ---- game half (main 200) ----
    int handleGameStart(const void* data, std::uint16_t length);
    int handleGameCallScore(const void* data, std::uint16_t length);
    int handleGameBankerInfo(const void* data, std::uint16_t length);
    int handleGameTakeOutCard(const void* data, std::uint16_t length);
    int handleGamePassCard(const void* data, std::uint16_t length);
    int handleGameOver(const void* data, std::uint16_t length);
    int handleGameAddMuti(const void* data, std::uint16_t length);
    void afterRocket();

    // ---- scenes ----
    // A new table bound to the game state, held until it is forgotten.
    void makePlayScene();
    void forgetPlayScene();
    void forgetTableScene();
    // Fixes the geometry, pushes the table in a new scene and seats the own player.
    void enterTable();
    // Runs `step` on the table `seconds` from now, so that it dies with the table.
    void later(float seconds, std::function<void()> step);
    // After a room login finds the player seated: the table made (and shown unless the room
    // holds it), as the rule bits say.
    void reenterTable(bool sendRule);

    LordData* m_pData;
    LordScene* m_pLordScene = nullptr;  // retained
    TableScene* m_pTableList = nullptr; // retained
    // The room half: the kit's session over this game's side of it.
    std::unique_ptr<RoomSide> m_roomSide;
    std::unique_ptr<table::RoomSession> m_room;
};

} // namespace ddz
