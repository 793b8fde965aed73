#pragma once
// The red-dragon-wild mahjong table as the message controller drives it: the table picture, the
// four seat views, the centre clock with its direction marks, the wall and round counters, the
// room labels, the status bar and the table buttons; the round display (deals, draws, discards,
// melds, offers, effects and voices, the missed-win label, the round end and the per-hand
// settlement panel). Every offer comes from the server's action masks; the table keeps no rules.
//
// Chairs passed in are 0-3 and view positions 0-3: the controller checks every chair it takes
// from a message, and the scene checks them again before it maps one to a seat. The operations
// the controller calls are virtual so that tests can stand in for them.

#include "core/RoomRecords.h"
#include "core/SceneBase.h"
#include "hslzmj/GameRecords.h"
#include "hslzmj/PokerPlayerInfo.h"
#include "hslzmj/ui/SparrowListeners.h"
#include "table/VoiceChat.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Animate;
}

namespace hslzmj {

class PlayerInfo;

class SparrowScene : public SceneBase,
                     public EmotionListener,
                     public LeaveListener,
                     public SettingListener,
                     public PlayerInfoListener,
                     public BuyMoneyTipListener {
public:
    static constexpr int kSettingTag = 1;
    static constexpr int kEmotionTag = 2;
    static constexpr int kDismissTipTag = 7;
    static constexpr int kNoDismissTag = 8;
    static constexpr int kRecordTimeTag = 11;
    static constexpr int kDismissRest = 20;
    static constexpr int kAccountTag = 5;
    static constexpr int kGameEndTag = 9;
    static constexpr int kOutShowTag = 10;
    static constexpr int kFollowTag = 11;
    static constexpr int kSeatTag = 1000;
    static constexpr int kDetailTag = 1100;
    static constexpr int kReadyIconTag = 1200;
    static constexpr int kEffectCount = 7;
    static constexpr int kViews = 4;

    // A new scene, recorded as the current one, or null when it cannot be built.
    static SparrowScene* createScene();
    // The table recorded last; null once it is gone.
    static SparrowScene* getInstance();

    void onEnter() override;
    void onExit() override;
    void initView() override {}

    // ---- players and seats ----
    virtual void showPlayer(const PokerPlayerInfoPtr& record, bool check);
    virtual void removePlayer(std::uint32_t userID);
    virtual void clearPlayerInfo();
    virtual void showPlayerState(int chair, int status);
    virtual void showReady(bool show);
    virtual void showReadyIcon(int chair, bool show);
    virtual void updateCopperCash(long long score);
    virtual void setCopperCash(long long score);
    virtual void setCellScore(int score);
    virtual void showOpenUser(std::uint32_t userID, bool show);
    // The seat view at a view position, or null.
    virtual PlayerInfo* getPlayerInfo(int position);

    // ---- round ----
    virtual void reconnectedReset();
    void reset();
    virtual void showGameStart(bool show);
    virtual void showInvite(bool show);
    virtual void showSparrows(bool show);
    virtual void updateGameCount();
    virtual void updateTableInfo();
    virtual void updateLeftCardCount();
    void updateWaitTimeTf(const std::string& text);
    virtual void updateDirectionMark(int chair);
    virtual void setAccountViewCanReset(bool canReset);
    virtual void setBanker(int chair, bool banker);
    virtual void updateBankerCount(int count);
    void updateTime();
    void updateSignle();
    void updateBattery();
    void initAudioInfo();

    // ---- tiles ----
    virtual void removeHandCards(const PokerPlayerInfoPtr& record);
    virtual void removeWeaveItemCards(const PokerPlayerInfoPtr& record);
    virtual void removeAllOutCards(const PokerPlayerInfoPtr& record);
    virtual void removeAllOperate(const PokerPlayerInfoPtr& record);
    virtual void setHandCards(const PokerPlayerInfoPtr& record);
    virtual void setPlayerTrustee(const PokerPlayerInfoPtr& record, bool trustee);
    virtual void showPlayerOperate(const PokerPlayerInfoPtr& record, std::uint8_t tile, std::uint8_t mask,
                                   const tagGangCardResult& kongs);
    virtual void setOutCard(const PokerPlayerInfoPtr& record, std::uint8_t tile);
    virtual void setSendCard(const PokerPlayerInfoPtr& record, std::uint8_t tile);
    virtual void showLouHu(bool show, int value);
    virtual void setListenCard(const PokerPlayerInfoPtr& record);
    virtual void showPlayeroperateResault(const CMD_S_OperateResult& result, bool flag);
    virtual void gameEnd(const CMD_S_GameEnd& record);
    virtual void setHuCard(const PokerPlayerInfoPtr& record);
    virtual void showOutCard(int position, std::uint8_t tile);
    virtual void setAllOutCards(const PokerPlayerInfoPtr& record, int count, const std::uint8_t* tiles);
    void setWeaveItemCard(const PokerPlayerInfoPtr& record, const CMD_WeaveItem& weave, bool flag);
    virtual void setAllWeaveItemCard(const PokerPlayerInfoPtr& record, bool flag);
    void showAccount(const CMD_S_GameEnd& record);
    bool isShowAccount() const;
    void showBaoPei(int position, bool show);

    // ---- chat, expressions, voice, invitation, player detail ----
    virtual void showChatWord(int chair, const std::string& text);
    // gender: 1 for a male voice.
    virtual void playChatSound(int gender, int chair, int index);
    virtual void playBiaoQing(int chair, int index);
    virtual void showRecordPlaying(int chair, bool on);
    void showEmotion();
    void onEmotionEvent(int event, int index, std::string text) override;
    void showPlayerInfoDetail(int viewSeat, unsigned int userID, const engine::Size& headSize) override;
    void compareIP();
    void afterCapture(bool ok, const std::string& path);
    void playRecordList(float) { m_voicePlayer.tick(); }
    // The voice button: press records, release (or the 10 s countdown) sends.
    void onVoiceTouch(engine::ui::TouchEventType type);
    void stopAndsendSoundChatFile(float) { m_voiceRecorder.tick(); }
    void soundRecordFinish() { m_voiceRecorder.finish(); }
    void recordCallback(const std::string& path);
    bool isRecording() const { return m_voiceRecorder.isRecording(); }
    // The room's fish rule as the table names it.
    static const char* fishText();
    // The invitation's title and text for the private table.
    static std::pair<std::string, std::string> inviteText();
    engine::ui::Button* getVoiceButton() const { return m_pVoiceButton; }

    // ---- leaving, dismissal, settings, replay ----
    // Ready without a tap: the room's ready request for the own seat.
    virtual void autoUserReadyReq();
    virtual void showDismissTip(bool show);
    virtual void updateUserDismissInfo(int chair, int agree);
    virtual void showNoDismissInfo(int chair);
    virtual void showGameEndInfo();
    virtual void initReplayData(std::uint32_t tableNumber, std::uint32_t opener, int gameCount, int currentGame);
    virtual bool getReplaying() const;
    void onBackPressed() override;
    void exitGame();
    void autoExit();
    void notifyDisconnect(void* object);
    void showSetting();
    void ShowCloseReplayTip();
    void CloseReplayDataScene();
    // The scene's own dismiss button (the layout keeps it hidden).
    void onDismissButton();
    int getDismissCoolDown() const { return m_nDismissCoolDown; }
    engine::Node* getReplayTip() const { return m_pReplayTip; }
    engine::ui::Layout* getReplayBar() const { return m_pReplayBar; }

    // ---- what is on the table (for the table's own widgets and tests) ----
    engine::ui::Text* getLeftCardLabel() const { return m_pLeftCardLabel; }
    engine::ui::Text* getGameCountLabel() const { return m_pGameCountLabel; }
    engine::ui::Text* getLouHuLabel() const { return m_pLouHuLabel; }
    int getLouHuCount() const { return m_nLouHuCount; }
    int getFollowCount() const { return m_nFollowCount; }
    engine::ui::ImageView* getClock() const { return m_pClockBack; }
    engine::ui::TextAtlas* getClockNumber() const { return m_pClockNumber; }
    engine::ui::ImageView* getDirection(int i) const { return i >= 0 && i < kViews ? m_pDirection[i] : nullptr; }
    engine::ui::Button* getReadyButton() const { return m_pReadyButton; }
    engine::ui::Button* getTrusteeButton() const { return m_pTrusteeButton; }
    engine::ui::Button* getInviteButton() const { return m_pInviteButton; }
    engine::ui::ImageView* getCancelTrust() const { return m_pCancelTrust; }
    engine::ui::ImageView* getOutCardTip() const { return m_pOutCardTip; }
    engine::ui::ImageView* getWaitTip() const { return m_pWaitTip; }
    engine::ui::ImageView* getSignal() const { return m_pSignal; }
    engine::ui::Text* getTimeLabel() const { return m_pTimeLabel; }
    engine::ui::Text* getRoomLabel(int i) const { return i >= 0 && i < 5 ? m_pRoomLabels[i] : nullptr; }
    engine::Sprite* getEffect(int index) const { return index >= 0 && index < kEffectCount ? m_pEffect[index] : nullptr; }

    // Tiles left in the wall; the controller writes it directly.
    int m_nLeftCardCount = 0;
    // The table's replacement wild, kept in hand like the red dragon; 0 for none.
    std::uint8_t m_cbReplaceCard = 0;
    // The wild-tile code of the table: no tile has it.
    std::uint8_t m_cbLaiziCard = 0xFF;
    // Seat views by view position 0-3.
    PlayerInfo* m_pPlayerInfo[kViews] = {};
    // The open player detail popup's tag, 0 when none.
    int m_nDetailTag = 0;
    bool m_bIsStart = true;

protected:
    SparrowScene();
    // The controller and the scene's own pointer forget a scene that goes.
    ~SparrowScene() override;
    bool init() override;

private:
    table::VoiceRecorder::Hooks voiceHooks();
    void buildTable();
    void buildButtons();
    void addAllAnimations();
    // The view position of a record's chair, or -1 for no record or a chair outside the table.
    int viewOf(const PokerPlayerInfo* record) const;
    PlayerInfo* seatOf(const PokerPlayerInfo* record) const;
    // Runs a seat view's operation on the record's seat, when it has one.
    void withSeat(const PokerPlayerInfoPtr& record, void (PlayerInfo::*operation)());
    void playEffect(int effect, int view);
    void playOperateVoice(const PokerPlayerInfo* record, int voice, bool selfDrawn);
    void rotateClock();
    void hideCentre();

    engine::Size m_visibleSize;
    engine::Vec2 m_visibleOrigin;
    engine::Size m_tableSize;
    engine::Vec2 m_ptSeat[kViews];
    long long m_lCopperCash = 0;
    std::uint8_t m_cbFirstOutCard = 0;
    int m_nFollowCount = 0;
    engine::ui::Text* m_pLouHuLabel = nullptr;
    int m_nLouHuCount = 0;
    int m_nMenuState = 0;
    engine::Sprite* m_pEffect[kEffectCount] = {};
    engine::Animate* m_pEffectAnimate[kEffectCount] = {};

    engine::ui::ImageView* m_pBackground = nullptr;
    engine::ui::Button* m_pMenuButton = nullptr;
    engine::ui::ImageView* m_pMenuDrop = nullptr;
    engine::ui::Button* m_pInviteButton = nullptr;
    engine::ui::Text* m_pLeftCardLabel = nullptr;
    engine::ui::Text* m_pGameCountLabel = nullptr;
    engine::ui::Button* m_pTrusteeButton = nullptr;
    engine::ui::ImageView* m_pCancelTrust = nullptr;
    engine::ui::Button* m_pSettingButton = nullptr;
    engine::ui::Button* m_pChatButton = nullptr;
    engine::ui::ImageView* m_pSignal = nullptr;
    engine::ui::Button* m_pDismissButton = nullptr;
    engine::ui::Button* m_pVoiceButton = nullptr;
    engine::ui::Text* m_pCoinLabel = nullptr;
    engine::ui::Text* m_pCellScoreLabel = nullptr;
    engine::ui::ImageView* m_pBattery = nullptr;
    engine::ui::Text* m_pTimeLabel = nullptr;
    engine::ui::Text* m_pRoomLabels[5] = {};
    engine::ui::ImageView* m_pClockBack = nullptr;
    engine::ui::ImageView* m_pDirection[kViews] = {};
    engine::ui::TextAtlas* m_pClockNumber = nullptr;
    engine::ui::TextAtlas* m_pScoreNumber = nullptr;
    engine::ui::ImageView* m_pWaitTip = nullptr;
    engine::ui::ImageView* m_pListenFlag[kViews] = {};
    engine::ui::ImageView* m_pWarning[kViews] = {};
    engine::ui::Button* m_pReadyButton = nullptr;
    engine::ui::ImageView* m_pGameStart = nullptr;
    engine::ui::ImageView* m_pOutCardTip = nullptr;

    // Voice messages, the dismissal rest and the replay controls.
    table::VoiceRecorder m_voiceRecorder{voiceHooks()};
    table::VoicePlayer m_voicePlayer{{[this] { return isRecording(); },
                                      [this](std::uint16_t chair) { showRecordPlaying(chair, true); }}};
    int m_nDismissCoolDown = 0;
    engine::Node* m_pReplayTip = nullptr;
    engine::ui::Layout* m_pReplayBar = nullptr;
};

} // namespace hslzmj
