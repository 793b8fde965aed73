#pragma once
// The Hua Shui mahjong play table. The message controller creates it, keeps it as its live play
// scene and drives it through the operations below; the scene draws the table from PokerData,
// gives each seat to its seat panel and turns the player's touches into requests. Every offer
// comes from the server's action masks; the table keeps no rules of its own.

#include "core/SceneBase.h"
#include "table/VoiceChat.h"
#include "zzmj/PokerPlayerInfo.h"
#include "zzmj/GameRecords.h"
#include "zzmj/ui/SparrowListeners.h"

#include "engine/anim/Animation.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace zzmj {

class PlayerInfo;

class SparrowScene : public SceneBase,
                     public EmotionListener,
                     public SettingListener,
                     public PlayerInfoListener,
                     public BuyMoneyTipListener {
public:
    static constexpr int kSettingTag = 1;
    static constexpr int kChatTag = 2;
    static constexpr int kAccountTag = 5;
    static constexpr int kDismissTag = 7;
    static constexpr int kNoDismissTag = 8;
    static constexpr int kGameEndTag = 9;
    static constexpr int kOutShowTag = 10;
    static constexpr int kPanelTag = 1000;
    static constexpr int kDetailTag = 1100;
    static constexpr int kReadyMarkTag = 1200;
    static constexpr int kRecordTimeTag = 11;
    static constexpr int kEffectCount = 7;
    // The chi and gang armatures stand over every panel but the room settlement's.
    static constexpr int kArmatureEffectZ = 1201;

    // Builds a table and records it as the current one; null when the build fails.
    static SparrowScene* createScene();
    // The table recorded last; valid while that table exists.
    static SparrowScene* getInstance();
    // Tests replace the table they are given (null restores the real one).
    using Creator = std::function<SparrowScene*()>;
    static void setCreator(Creator creator);

    ~SparrowScene() override;

    void onEnter() override;
    void onExit() override;
    void initView() override {}
    void onBackPressed() override;
    bool getReplaying() const;
    // The wild tile: none in this game.
    int getWildCard() const { return m_cbWildCard; }

    void showPlayerInfoDetail(int view, unsigned int userId, const engine::Size& headSize) override;
    void onEmotionEvent(int event, int index, std::string text) override;

    // ---- leaving ----
    void exitGame();
    void autoExit();
    void notifyDisconnect();

    // ---- seats ----
    virtual void showPlayer(PokerPlayerInfo* record, bool flag);
    virtual void removePlayer(std::uint32_t userId);
    virtual void clearPlayerInfo();
    virtual void showPlayerState(std::uint16_t chair, int status);
    virtual void showReadyIcon(int chair, bool show);
    virtual void showReady(bool show);
    virtual void autoUserReadyReq();
    virtual void setBanker(std::uint16_t chair, bool banker);
    virtual void updateBankerCount(int count);
    virtual void showOpenUser(std::uint32_t userId, bool show);

    // ---- counters and labels ----
    virtual void updateLeftCardCount();
    virtual void updateGameCount();
    void updateWaitTimeTf(const std::string& text);
    virtual void setCellScore(std::int64_t score);
    virtual void setCopperCash(std::int64_t amount);
    virtual void updateCopperCash(std::int64_t amount);
    virtual void showSparrows(bool show);
    virtual void showGameStart(bool show);
    virtual void showInvite(bool show);
    virtual void updateTableInfo();
    void updateTime();

    // ---- tiles ----
    virtual void setHandCards(PokerPlayerInfo* record);
    virtual void setHuCard(PokerPlayerInfo* record);
    virtual void setSendCard(PokerPlayerInfo* record, Tile tile);
    virtual void setOutCard(PokerPlayerInfo* record, Tile tile);
    virtual void setAllOutCards(PokerPlayerInfo* record, int count, const Tile* tiles);
    void setWeaveItemCard(PokerPlayerInfo* record, CMD_WeaveItem meld, bool flag);
    virtual void setAllWeaveItemCard(PokerPlayerInfo* record, bool flag);
    virtual void setListenCard(PokerPlayerInfo* record);
    virtual void removeHandCards(PokerPlayerInfo* record);
    virtual void removeWeaveItemCards(PokerPlayerInfo* record);
    virtual void removeAllOutCards(PokerPlayerInfo* record);
    virtual void showOutCard(int view, int tile);

    // ---- turn, trustee, operations ----
    virtual void updateDirectionMark(std::uint16_t chair);
    virtual void setPlayerTrustee(PokerPlayerInfo* record, bool on);
    virtual void showPlayerOperate(PokerPlayerInfo* record, Tile tile, std::uint8_t mask, tagGangCardResult gang);
    virtual void showPlayeroperateResault(CMD_S_OperateResult& result, bool atRoundEnd);
    void showChiPengGangHu(std::uint16_t code);
    virtual void showLouHu(bool show, int count);

    // ---- round end, new deal ----
    virtual void gameEnd(CMD_S_GameEnd result);
    void showAccount(const CMD_S_GameEnd& result);
    virtual void showGameEndInfo();
    void reset();
    virtual void reconnectedReset();

    // ---- private table, chat ----
    virtual void showDismissTip(bool show);
    virtual void updateUserDismissInfo(std::uint16_t chair, std::uint8_t answer);
    virtual void showNoDismissInfo(std::uint16_t chair);
    virtual void playChatSound(int gender, int chair, int index);
    virtual void showChatWord(int chair, const std::string& text);
    virtual void playBiaoQing(int chair, int index);

    // ---- settings, chat, invitation, voice ----
    void showSetting();
    void showEmotion();
    void invite();
    void afterCapture(bool success, const std::string& path);
    // The invitation's title and description, from the room's options.
    static std::pair<std::string, std::string> invitationTexts();
    void onVoiceTouch(engine::ui::TouchEventType type);
    void recordCallback(const std::string& path);
    void playRecordList(float);
    void showRecordPlaying(std::uint16_t chair, bool show);
    bool isRecording() const { return m_voiceRecorder && m_voiceRecorder->isRecording(); }

    // ---- replay ----
    virtual void initReplayData(std::uint32_t table, std::uint32_t opener, std::uint16_t gameCount,
                                std::uint16_t currentGame);
    void ShowCloseReplayTip();
    void CloseReplayDataScene();

    // ---- what is on the table (for the table's own widgets and tests) ----
    PlayerInfo* panelAt(int view) const { return view >= 0 && view < kChairCount ? m_pPlayerInfo[view] : nullptr; }
    engine::ui::Text* getLeftCardLabel() const { return m_pLeftCardLabel; }
    engine::ui::Text* getGameCountLabel() const { return m_pGameCountLabel; }
    engine::ui::Text* getLouHuLabel() const { return m_pLouHuLabel; }
    engine::ui::TextAtlas* getClockDigits() const { return m_pClockDigits; }
    engine::ui::ImageView* getCompass() const { return m_pCompass; }
    engine::ui::ImageView* getDirectionLight(int chair) const { return m_pDirection[chair]; }
    engine::ui::ImageView* getListenMark(int view) const { return m_pListenFlag[view]; }
    engine::ui::Button* getReadyButton() const { return m_pReadyButton; }
    engine::ui::Button* getTrusteeButton() const { return m_pTrusteeButton; }
    engine::ui::Layout* getCancelTrustee() const { return m_pCancelTrustee; }
    engine::ui::ImageView* getOutCardTip() const { return m_pOutCardTip; }
    engine::ui::ImageView* getWaitTip() const { return m_pWaitTip; }
    engine::Sprite* getEffect(int index) const { return m_pEffect[index]; }
    int getGenzhuangCount() const { return m_nGenzhuangCount; }
    int getLouHuCount() const { return m_nLouHuCount; }
    engine::ui::Button* getSettingButton() const { return m_pSettingButton; }
    engine::ui::Button* getChatButton() const { return m_pChatButton; }
    engine::ui::Button* getVoiceButton() const { return m_pVoiceButton; }
    engine::ui::Button* getInviteButton() const { return m_pInviteButton; }
    engine::ui::ImageView* getSignalImage() const { return m_pSignal; }
    engine::ui::ImageView* getBatteryImage() const { return m_pBattery; }
    // 0 "房间号", 1 the room number, 2 the fish text, 3 the winds text.
    engine::ui::Text* getRoomLabel(int index) const { return index >= 0 && index < 4 ? m_pRoomLabels[index] : nullptr; }
    engine::ui::Layout* getReplayLayer() const { return m_pReplayLayer; }
    int getDetailTag() const { return m_nDetailTag; }

    // Tiles left in the wall, written by the controller at each deal and draw.
    std::int32_t m_nLeftCardCount = 0;
    // Seat panels by view position 0-3; null where none is built.
    PlayerInfo* m_pPlayerInfo[kChairCount] = {};

protected:
    SparrowScene();
    // Builds the table; false when the layer could not be initialised.
    bool init() override;

private:
    void buildTable();
    // The room's buttons and labels around the play: settings, chat, voice, invitation, signal,
    // battery and the private-table texts.
    void buildRoomWidgets();
    void updateSignle();
    void updateBattery();
    // The recording's countdown in the middle of the table: shown at the first call, then counted.
    void showRecordCountdown(int seconds);
    // Where a bubble or an expression of the chair goes; false for a chair without a seat.
    bool chatPoint(int chair, bool expression, engine::Vec2& at) const;
    void addAllAnimations();
    int viewOf(const PokerPlayerInfo* record) const;
    PlayerInfo* panelOf(const PokerPlayerInfo* record) const;
    PlayerInfo* tilesPanelOf(PokerPlayerInfo* record) const;
    void takeDiscard(PokerPlayerInfo* provider, std::uint16_t operateChair, std::uint16_t provideChair, Tile tile);
    void playEffect(int index, int view);

    engine::Vec2 m_origin;
    engine::Size m_visibleSize;
    engine::Size m_tableSize;
    int m_cbWildCard = 0xFF;
    engine::ui::ImageView* m_pWaitTip = nullptr;
    Tile m_cbGenzhuangCard = 0;
    std::int32_t m_nGenzhuangCount = 0;
    engine::ui::Text* m_pLouHuLabel = nullptr;
    std::int32_t m_nLouHuCount = 0;
    engine::ui::ImageView* m_pBackground = nullptr;
    engine::ui::ImageView* m_pTable = nullptr;
    engine::Vec2 m_panelPos[kChairCount];
    engine::ui::Text* m_pCoinLabel = nullptr;
    engine::ui::Text* m_pCellScoreLabel = nullptr;
    std::int64_t m_lCoin = 0;
    engine::ui::ImageView* m_pCompass = nullptr;
    engine::ui::ImageView* m_pDirection[kChairCount] = {};
    engine::ui::ImageView* m_pListenFlag[kChairCount] = {};
    engine::Sprite* m_pEffect[kEffectCount] = {};
    engine::RefPtr<engine::Animation> m_effectFrames[kEffectCount];
    engine::ui::Button* m_pReadyButton = nullptr;
    int m_nDetailTag = 0;
    engine::ui::Button* m_pTrusteeButton = nullptr;
    engine::ui::Layout* m_pCancelTrustee = nullptr;
    engine::ui::ImageView* m_pTimeBg = nullptr;
    engine::ui::Text* m_pTimeLabel = nullptr;
    engine::ui::Text* m_pGameCountLabel = nullptr;
    engine::ui::Text* m_pLeftCardLabel = nullptr;
    engine::ui::TextAtlas* m_pClockDigits = nullptr;
    engine::ui::ImageView* m_pOutCardTip = nullptr;
    engine::ui::ImageView* m_pGameStart = nullptr;

    engine::ui::Button* m_pSettingButton = nullptr;
    engine::ui::Button* m_pChatButton = nullptr;
    engine::ui::ImageView* m_pSignal = nullptr;
    engine::ui::ImageView* m_pBattery = nullptr;
    engine::ui::Button* m_pVoiceButton = nullptr;
    engine::ui::Button* m_pInviteButton = nullptr;
    engine::ui::Text* m_pRoomLabels[4] = {};
    engine::ui::Layout* m_pReplayLayer = nullptr;
    std::unique_ptr<table::VoiceRecorder> m_voiceRecorder;
    std::unique_ptr<table::VoicePlayer> m_voicePlayer;
};

} // namespace zzmj
