#pragma once
// The Zha Jin Hua table scene as the message controller drives it. The table's widgets come
// with the scene itself; until then every operation the controller calls is here and does
// nothing, except the automatic ready, which is the table's own request. The operations are
// virtual so that the scene's widgets (and tests) can stand in for them.
//
// Chairs passed in are 0-4: the controller checks every chair it takes from a message.

#include "core/SceneBase.h"
#include "wrzjh/GamePlayerInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wrzjh {

class GameData;

class GameScene : public SceneBase {
public:
    static GameScene* create();

    virtual void bindData(GameData* data);

    // ---- players and seats ----
    virtual void showPlayer(const GamePlayerInfoPtr& record);
    virtual void hidePlayer(int chair);
    virtual void hidePlayer(const GamePlayerInfoPtr& record);
    virtual void showPlayerState(int chair, int status);
    virtual void updateReadyTag(int chair, unsigned char ready);
    virtual void updatePlayerChip(int chair, long long chips);
    virtual void setPlayerState(int chair, int state);
    virtual void setPlayerInitState(int chair);

    // ---- cards ----
    virtual void setHandCards(int chair, const std::vector<std::uint8_t>& cards, bool show);
    virtual void hideHandCards(int chair);
    virtual void showOpenCard();
    virtual void showCompareCard(int challenger, int challenged, int loser);
    virtual void showWaitCompareCard(int chair);

    // ---- turns and bets ----
    virtual void reset();
    virtual void showStartAnimate();
    virtual void startCountdown(int chair, int seconds);
    virtual void stopCountdown(int chair);
    virtual void stopClockCountdown(int chair);
    virtual void setOperateState(int state);
    virtual void setOperateButton(int times, bool flag);
    virtual void updateTurnTip();
    virtual void updateButtonScores();
    virtual void updateScore(long long cellScore, long long maxBet);
    virtual void updateTotalScore();
    virtual void showBetAnim2(int chair, long long amount, bool animate);
    virtual void hideUserBet(int chair);
    virtual void showPotAnim();

    // ---- end of hand and ready ----
    virtual void ShowWinScore(int chair, long long score);
    virtual void showResult(float dt);
    virtual bool isShowResult();
    virtual void gameStartJudge();
    virtual void showReadyButton(bool show);
    // Ready without a tap: the ready button goes and, unless the room takes readiness as a game
    // message, the ready request is sent.
    virtual void autoUserReadyReq();
    virtual void showLoadingLayer(bool show);

    // ---- chat, expressions ----
    virtual void showChatWord(int chair, const std::string& text);
    // sex: 1 for a male voice.
    virtual void playChatSound(int sex, int chair, int index);
    virtual void playBiaoQing(int chair, int index);

    // ---- private table, dismissal, leaving ----
    virtual void updateTableInfo();
    virtual void updateGameCount();
    virtual void showInvite(bool show);
    virtual void showDismiss(bool show);
    virtual void updateUserDismissInfo(int chair, unsigned char agree);
    virtual void showNoDismissInfo(int chair);
    virtual void showGameEndInfo();
    virtual void scheduleBackHall(float delay);
    virtual void exitGame(bool flag);

protected:
    GameScene() = default;
    // The controller forgets a scene that goes.
    ~GameScene() override;

    GameData* m_pGameData = nullptr;
};

} // namespace wrzjh
