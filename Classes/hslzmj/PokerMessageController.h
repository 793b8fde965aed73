#pragma once
// The red-dragon-wild mahjong game's end of the game-server connection (kind 801): the single
// receiver of the game server's messages while this game is current, and the entry through
// which the hall's replay player feeds recorded rounds. It writes the game state (PokerData),
// drives the table scene and the table list, and answers the room's entry with the requests that
// seat the player. The room half is the kit's room session over this game's side of it
// (PokerMessageController.cpp); the game's own main-200 messages, the scene records and the
// replay entry are in GameMessages.cpp.
//
// Every handler returns 1 for a message it took (also when only logged) and 0 for a body of the
// wrong size or with a chair, index or count out of range; those are logged with the handler's
// name and "ERROR !!!" and change nothing. Main thread only.

#include "core/GameController.h"
#include "core/RoomRecords.h"
#include "hslzmj/GameRecords.h"
#include "hslzmj/PokerData.h"

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace table {
class RoomSession;
}

namespace hslzmj {

class SparrowScene;
class TableScene;
class Wait;

class PokerMessageController : public engine::Ref, public GameController {
public:
    static constexpr std::int32_t kKindID = 801;
    static constexpr const char* kTag = "hslzmj::PokerMessageController";
    static constexpr int kQuickPhraseCount = 12;
    static constexpr int kExpressionCount = 18;
    // Tiles left in the wall after the deal, with and without the winds.
    static constexpr int kWallWithWinds = 83;
    static constexpr int kWallWithoutWinds = 55;
    static constexpr int kWaitTag = 10000;
    static constexpr float kGameEndInfoDelay = 1.0f;

    // Created on the first call; never fails.
    static PokerMessageController* instance();

    // One game-server message by main command.
    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);
    // True while a table scene or a table list is shown.
    bool isInRoomPlaying() const;

    // The game's main-200 handler, also fed by the replay player one step at a time. Returns 0
    // for a refused body and, while replaying, for the steps after which the replay reads on in
    // the same tick (game start, operation offer).
    int handleSparrowGameAck(int subId, const void* data, std::uint16_t size);

    // Sets up a recorded table under the replay player's parent node. Acts only with a parent,
    // kind 801 and no table scene yet.
    void InitReplayDataByScene(engine::Node* parent, std::uint16_t kind, std::uint32_t tableNumber,
                               std::uint32_t openerUserID, std::uint16_t gameCount, std::uint16_t currentGame,
                               int playerCount, const std::vector<CMD_C_ReplayTableInfo*>& players);

    // Leaving the game: the seat is cleared, the players are forgotten, the table list goes and
    // the game's music starts.
    void onQuitGame();
    // The table list closed itself.
    void onTableSceneQuit();
    // Leaves the table: the scene goes (popped unless `keepStack`, as for a replay whose scene
    // is a child of the replay player), the game connection closes, the state is reset.
    void clearMainScene(bool keepStack);

    // A table scene that goes tells the controller, which stops using it.
    void forgetScene(const SparrowScene* scene);

    PokerData* m_pData = nullptr;
    SparrowScene* m_Scene = nullptr;
    // Retained while shown.
    TableScene* m_pTableScene = nullptr;
    // The last live game start; all zero while no round runs.
    CMD_S_GameStart m_GameStart{};
    // Retained once created.
    Wait* m_pWait = nullptr;
    // Chair of the replay step being fed; the replay player writes it before each step.
    std::uint16_t m_wReplayChair = 0;

    // ---- as every game's controller (core/GameController.h) ----
    std::int32_t gameKind() const override { return kKindID; }
    int seatCount() const override { return kGameChairs; }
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
    PokerMessageController();
    ~PokerMessageController() override;

    class RoomSide;

    // ---- the users, by this game's own rules ----
    int handleUserEnter(const void* data, std::uint16_t length);
    int handleUserScore(const void* data, std::uint16_t length);
    int handleUserStatus(const void* data, std::uint16_t length);

    // ---- game half ----
    int handleMainFrameGameScene(const void* data, std::uint16_t length);
    int handleGameSceneFree(const void* data, std::uint16_t length);
    int handleGameScenePlay(const void* data, std::uint16_t length);
    int handleGameStart(const void* data, std::uint16_t length);
    int handleOutCard(const void* data, std::uint16_t length);
    int handleSendCard(const void* data, std::uint16_t length);
    int handleListenCard(const void* data, std::uint16_t length);
    int handleOperateNotify(const void* data, std::uint16_t length);
    int handleOperateResult(const void* data, std::uint16_t length);
    int handleGameEnd(const void* data, std::uint16_t length);
    int handleTrustee(const void* data, std::uint16_t length);

    // Holds the dispatch, builds the table scene, closes the network overlay and pushes it.
    void createPlayScene();
    // The own record on the table, when both are there.
    void showOwnPlayer();
    // A record's hand dealt for a new round: cleared displays and melds, `count` tiles (the
    // given ones, or placeholders when `tiles` is null).
    void dealTo(const PokerPlayerInfoPtr& record, int chair, const CMD_S_GameStart& start, const std::uint8_t* tiles);
    void showWait();
    void clearGameStart() { m_GameStart = CMD_S_GameStart{}; }
    bool roundRunning() const { return m_GameStart.wSiceCount != 0; }
    // The record at a checked chair of the own table, or null.
    PokerPlayerInfoPtr recordAt(int chair) const;
    // "GAME_IS_PLAYING", written at once.
    static void storePlaying(int playing);

    // The room half: the kit's session over this game's side of it.
    std::unique_ptr<RoomSide> m_roomSide;
    std::unique_ptr<table::RoomSession> m_room;
};

} // namespace hslzmj
