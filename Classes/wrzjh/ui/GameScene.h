#pragma once
// The Zha Jin Hua table scene as the message controller drives it. The operations are virtual
// so that tests can stand in for the scene and record what the controller asks of it.
//
// Chairs passed in are 0-4: the controller checks every chair it takes from a message.
//
// The scene builds the table itself in initView: five seats placed by view position (the own
// chair at the bottom), the betting bar, the turn clock, the pot and stake labels, the chips on
// the table, the compare and end-of-hand effects, the ready button and the round result.

#include "core/SceneBase.h"
#include "engine/scene/Sprite.h"
#include "table/VoiceChat.h"
#include "wrzjh/GamePlayerInfo.h"
#include "wrzjh/ui/Clock.h"
#include "wrzjh/ui/UserBet.h"
#include "wrzjh/ui/Listeners.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
namespace ui {
class Button;
class ImageView;
class ScrollView;
class Text;
} // namespace ui
} // namespace engine

namespace wrzjh {

class GameData;
class Operate;
class PlayerInfo;

class GameScene : public SceneBase,
                  public LeaveListener,
                  public EmotionListener,
                  public SettingListener,
                  public PlayerInfoListener,
                  public ClockListener,
                  public ResultListener {
public:
    static constexpr int kPotTag = 6;
    static constexpr int kOperateTag = 7;
    static constexpr int kReadyTag = 10;
    static constexpr int kSeatTag = 23;
    static constexpr int kBetLabelTag = 32;
    static constexpr int kClockTag = 65;
    static constexpr int kResultTag = 72;
    static constexpr int kChipTag = 77;
    static constexpr int kEmotionTag = 9;
    static constexpr int kToastTag = 14;
    static constexpr int kSignalTag = 66;
    static constexpr int kBatteryTag = 67;
    static constexpr int kSettingButtonTag = 70;
    static constexpr int kSettingTag = 71;
    static constexpr int kRecordTag = 73;
    static constexpr int kDismissTipTag = 74;
    static constexpr int kNoDismissTipTag = 75;
    static constexpr int kGameEndTag = 76;
    static constexpr int kDismissCooldown = 20;
    // Ticks of the voice queue a received message holds before the next may start.
    static constexpr int kPlayWindow = 11;
    // Chat bubble and expression offsets from a seat, by view position.
    static const engine::Vec2 kBubbleOffsets[5];
    static const engine::Vec2 kExpressionOffsets[5];
    // Seat and bet-label offsets from the table's centre, by view position.
    static const engine::Vec2 kSeatOffsets[5];
    static const engine::Vec2 kBetOffsets[5];

    static GameScene* create();

    virtual void bindData(GameData* data);
    void initView() override;
    void onBackPressed() override {}
    void onEnter() override;
    void onExit() override;

    PlayerInfo* getPlayerByViewSeat(int viewSeat) const;
    Operate* getOperate() const { return m_pOperate; }
    engine::Node* getBg() const { return m_pBg; }
    engine::ui::Button* getReadyButton() const { return m_pReadyBtn; }
    const std::vector<engine::Node*>& getTableChips() const { return m_vecTableChips; }
    engine::ui::Text* getPotLabel() const { return m_pPotLabel; }
    engine::ui::Text* getRoundLabel() const { return m_pRoundLabel; }
    engine::ui::Text* getCellLabel() const { return m_pCellScoreLabel; }
    Clock* getClock() const { return m_pClock; }
    engine::ui::Button* getDismissButton() const { return m_pDismissBtn; }
    engine::ui::Button* getInviteButton() const { return m_pInviteBtn; }
    engine::ui::Button* getRecordButton() const { return m_pRecordBtn; }
    engine::ui::Button* getChatButton() const { return m_pChatBtn; }
    engine::ui::Button* getSettingButton() const;
    engine::ui::Text* getRoomNumLabel() const { return m_pRoomNumLabel; }
    engine::ui::Text* getGameCountLabel() const { return m_pGameCountLabel; }
    engine::ui::ImageView* getNoticeBar() const { return m_pNoticeBar; }
    engine::ui::Text* getNoticeLabel() const { return m_pNoticeLabel; }
    int getDismissCooldown() const { return m_nDismissCooldown; }
    bool isRecording() const { return m_voiceRecorder.isRecording(); }
    bool isSelectingCompare() const { return m_bSelectCompare; }
    engine::Node* getCompareAnim() const { return m_pKanPai; }

    // ---- the table's own widgets report here ----
    void onClickPlayerInfo(int viewSeat, int userId) override;
    void onResultEvent(int event) override;
    void handleCompareCard();
    void onClickReadyButton();
    void showCompareCardAnmi(bool show);
    void playerStart();
    void showPot(long long amount);
    void potAnimCB();
    void showResultAnim();
    void showPlayerWin(int chair);
    void updatePlayerCardType(int chair, const std::vector<std::uint8_t>& cards);
    void showPlayerOneCard(int viewSeat, int index);
    void startClockCountdown(int chair, int seconds);

    // ---- players and seats ----
    virtual void showPlayer(const GamePlayerInfoPtr& record);
    virtual void hidePlayer(int chair);
    // The seat of the chair back to its empty look.
    void resetPlayer(int chair);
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
    void updateTotalScore() override;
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

    // ---- voice, chat, expressions and notices ----
    virtual void showChatWord(int chair, const std::string& text);
    // sex: 1 for a male voice.
    virtual void playChatSound(int sex, int chair, int index);
    virtual void playBiaoQing(int chair, int index);
    // The phrase's sound: "zmz/audio/speak/m1-6" for phrases 0-5, "w1-6" for 6-11.
    void playChatSound(int sex, int index);
    void showEmotion();
    void onEmotionEvent(int event, int index, std::string text) override;
    void onRecordTouch(int phase);
    void stopAndsendSoundChatFile(float) { m_voiceRecorder.tick(); }
    void soundRecordFinish() { m_voiceRecorder.finish(); }
    void recordCallback(const std::string& path) { m_voiceRecorder.fileReady(path); }
    void playRecordList(float) { m_voicePlayer.tick(); }
    void showRecordPlaying(unsigned short chair, bool show);
    void scheduleNotice(float dt);
    void updateDeviceStatus();
    void showSetting();
    void showToast(const std::string& text);
    void showPlayerInfoDetail(const engine::Vec2& at, std::uint32_t userId);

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
    void gameDisconnect(void* object);
    void autoExit();
    void onDismissTouch(int phase);
    void onInviteTouch();
    void onLeaveEvent(int event) override;
    void notifyForeground();

protected:
    GameScene();
    // The controller forgets a scene that goes.
    ~GameScene() override;

    GameData* m_pGameData = nullptr;

private:
    table::VoiceRecorder::Hooks voiceHooks();
    PlayerInfo* seatOf(int chair) const;
    int ownChair() const;
    bool ownPlaying() const;
    void forEachSeat(const std::function<void(PlayerInfo*)>& step) const;
    void buildTopMenu();
    void buildSocial();
    void startTimers();
    void subscribe();
    // The point at a chair's seat plus an offset by view position; false for no seat.
    bool seatPoint(int chair, const engine::Vec2 (&offsets)[5], engine::Vec2& at) const;
    // Stands up, leaves the game server and returns to the hall.
    void leaveTable();

    engine::Sprite* m_pBg = nullptr;
    std::array<PlayerInfo*, 5> m_pPlayerInfo{};
    std::array<UserBet*, 5> m_pUserBet{};
    UserBet* m_pPot = nullptr;
    Clock* m_pClock = nullptr;
    Operate* m_pOperate = nullptr;
    engine::ui::Button* m_pReadyBtn = nullptr;
    std::vector<engine::Node*> m_vecTableChips;
    engine::ui::Text* m_pCellScoreLabel = nullptr;
    engine::ui::Text* m_pPotLabel = nullptr;
    engine::ui::Text* m_pRoundLabel = nullptr;
    bool m_bSelectCompare = false;
    engine::ui::ImageView* m_pVsImage = nullptr;
    engine::ui::ImageView* m_pDeckImage = nullptr;
    engine::ui::ImageView* m_pCompareTip = nullptr;
    engine::ui::ImageView* m_pOpenCardTip = nullptr;
    engine::ui::ImageView* m_pWinImage = nullptr;
    engine::ui::ImageView* m_pTurnArrow = nullptr;
    engine::Node* m_pKanPai = nullptr;
    std::array<std::array<engine::ui::ImageView*, 3>, 5> m_pDealCards{};
    engine::Vec2 m_dealOrigin;
    int m_nChipCount = 0;
    unsigned m_nRandom = 20161;

    engine::ui::Button* m_pDismissBtn = nullptr;
    int m_nDismissCooldown = 0;
    engine::ui::Button* m_pInviteBtn = nullptr;
    engine::ui::Text* m_pRoomNumLabel = nullptr;
    engine::ui::Text* m_pGameCountLabel = nullptr;
    engine::ui::Button* m_pRecordBtn = nullptr;
    engine::ui::Button* m_pChatBtn = nullptr;
    table::VoiceRecorder m_voiceRecorder{voiceHooks()};
    table::VoicePlayer m_voicePlayer{{[this] { return isRecording(); },
                                      [this](std::uint16_t chair) { showRecordPlaying(chair, true); }}, kPlayWindow};
    engine::ui::ImageView* m_pNoticeBar = nullptr;
    engine::ui::ScrollView* m_pNoticeWindow = nullptr;
    engine::ui::Text* m_pNoticeLabel = nullptr;
    std::string m_strNotice;
    int m_nNoticeTicks = 0;
};

} // namespace wrzjh
