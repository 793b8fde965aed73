#pragma once
// The Zha Jin Hua game's end of the game-server connection (kind 5): the single receiver of the
// game server's messages while this game is current. It writes the game state (GameData), drives
// the table scene and the table list, and answers the room's entry with the requests that seat
// the player. The room half runs in the kit's room session over this game's side of it
// (GameMessageController.cpp); the game's own main-200 messages are in GameMessages.cpp.
//
// Every handler returns 1 for a message it took (also when only logged) and 0 for a body of the
// wrong size or with a chair, index or count out of range; those are logged with the handler's
// name and "ERROR !!!" and change nothing. Main thread only.

#include "core/GameController.h"
#include "wrzjh/GameData.h"
#include "table/RoomTalk.h"

#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

namespace table {
class RoomSession;
}

namespace wrzjh {

class GameScene;
class TableScene;

class GameMessageController : public engine::Ref, public GameController {
public:
    static constexpr std::int32_t kKindID = 5;
    static constexpr const char* kTag = "GameMessageController";
    // Seconds a player has to act.
    static constexpr int kTurnSeconds = 15;
    // Quick phrases and expressions the table knows.
    static constexpr int kQuickPhraseCount = 12;
    static constexpr int kExpressionCount = 18;
    static constexpr float kResultDelay = 2.0f;
    static constexpr float kGameEndInfoDelay = 2.0f;

    // Created on the first call; never fails.
    static GameMessageController* instance();

    int handleMessage(int mainId, int subId, const void* data, std::uint16_t length);
    // True while a table scene or a table list is shown.
    bool isInRoomPlaying() const;

    // Leaving the game: the seat is cleared, the players are forgotten and "GAME_IS_PLAYING" is 0.
    // The caller pops the table scene.
    void onQuitGame();
    // The table list closes.
    void onTableSceneQuit();
    // The final settlement is left.
    void clearMainScene(bool flag);
    // At a private table with a game under way, the player is readied without a tap unless the
    // round result is showing.
    void reConnectedFinish();
    // A player's voice line 0-9 (give up, look, compare, raise, follow, bet, all-in, three of a
    // kind, straight flush, flush), female or male by the player's face.
    void playUserSound(int chair, unsigned char line);

    // A table scene that goes tells the controller, which stops using it.
    void forgetScene(const GameScene* scene);

    GameData* m_pGameData = nullptr;
    GameScene* m_Scene = nullptr;
    // Retained while shown.
    TableScene* m_pTableScene = nullptr;

    // ---- as every game's controller (core/GameController.h); its rounds are not played back ----
    std::int32_t gameKind() const override { return kKindID; }
    int seatCount() const override { return GameData::kChairCount; }
    bool tableOpen() const override { return isInRoomPlaying(); }
    int dispatch(int mainId, int subId, const void* data, std::uint16_t length) override
    {
        return handleMessage(mainId, subId, data, length);
    }
    void openReplay(engine::Node*, const CMD_C_ReplayHead&, const std::vector<CMD_C_ReplayTableInfo*>&) override {}
    int replayStep(std::uint16_t, std::uint16_t, const std::uint8_t*, std::uint16_t) override { return 0; }
    void closeReplay() override {}

private:
    GameMessageController();
    ~GameMessageController() override;

    class RoomSide;

    // ---- room handlers whose rules are the game's own ----
    int handleUserScore(const void* data, std::uint16_t length);
    int handleUserStatus(const void* data, std::uint16_t length);
    int handleInsertTableFailure(const void* data, std::uint16_t length);
    int handleUserChat(const void* data, std::uint16_t length);
    int handleUserExpression(const void* data, std::uint16_t length);
    table::TalkSenderLookup talkSender() const;

    // ---- game scenes (main 100/101) ----
    int handleMainFrameGameScene(const void* data, std::uint16_t length);
    int handleGameSceneFree(const void* data, std::uint16_t length);
    int handleGameScenePlay(const void* data, std::uint16_t length);

    // ---- the game's own messages ----
    int handleGameAck(int sub, const void* data, std::uint16_t length);
    int handleGameStart(const void* data, std::uint16_t length);
    int handleAddScore(const void* data, std::uint16_t length);
    int handleGiveUp(const void* data, std::uint16_t length);
    int handleSendCard(const void* data, std::uint16_t length);
    int handleGameEnd(const void* data, std::uint16_t length);
    int handleOpenCard(const void* data, std::uint16_t length);
    int handleGuZhuYiZhi(const void* data, std::uint16_t length);
    int handleCompareCard(const void* data, std::uint16_t length);
    int handleLookCard(const void* data, std::uint16_t length);
    int handleWaitCompare(const void* data, std::uint16_t length);
    int handleAllIn(const void* data, std::uint16_t length);
    int handleStandUp(const void* data, std::uint16_t length);

    // A new table scene, pushed; the hall's music stops first when asked.
    void createPlayScene(bool stopHallMusic);
    // One bet of `amount` by the record's player: chips, last bet, sums and the pot.
    void bookBet(GamePlayerInfo& record, std::int64_t amount);
    // After a bet: the next player's clock and the own buttons. `countdownForOwn` is false for
    // the stake of a compare, whose own clock the compare itself runs.
    void nextTurn(int bettor, bool countdownForOwn, bool withButtons);
    // The stakes, turn and rounds of a hand from its start or from the table's state in play (the
    // two records name them alike); the pot starts empty.
    template <typename Record>
    void takeStakes(const Record& record);
    // "GAME_IS_PLAYING", written at once.
    static void storePlaying(int playing);
    // Operation state for the player whose turn it is now: 2 own turn, 3 another's.
    int turnState() const;

    // The room half: the kit's session over this game's side of it.
    std::unique_ptr<RoomSide> m_roomSide;
    std::unique_ptr<table::RoomSession> m_room;
};

template <typename Record>
void GameMessageController::takeStakes(const Record& record)
{
    GameData* game = m_pGameData;
    game->m_bGameOver = false;
    game->m_wCurrentUser = record.wCurrentUser;
    game->m_wBankerUser = record.wBankerUser;
    game->m_llCellScore = record.lCellScore;
    game->m_llMaxBet = record.lMaxScore;
    game->m_wTimes = record.wTimes;
    game->m_wLimitTimes = 0;
    game->m_llBlindAllIn = record.lBlindAllIn;
    game->m_llLookedAllIn = record.lLookedAllIn;
    game->m_wMaxRounds = record.wMaxRounds;
    game->m_wRound = record.wRound;
    game->m_wLookRound = record.wLookRound;
    game->m_wCompareRound = record.wCompareRound;
    game->m_llPot = 0;
}

} // namespace wrzjh
