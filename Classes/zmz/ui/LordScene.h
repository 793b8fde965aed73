#pragma once
// The Pao De Kuai table scene: the seats, the own hand, the turn bar, the played cards, the clock
// and the counters, driven by the message controller through the operations below. The player's
// touches come back through the widgets' listener interfaces; what the player decides is sent
// from here. Chat, voice and replays are in LordSceneTalk.cpp and LordSceneReplay.cpp.

#include "core/SceneBase.h"
#include "zmz/LordData.h"
#include "zmz/LordUtil.h"
#include "zmz/ui/LordListeners.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class ImageView;
class Layout;
class Text;
enum class TouchEventType;
} // namespace engine::ui

namespace table {
struct BubbleLook;
class VoicePlayer;
class VoiceRecorder;
} // namespace table

namespace zmz {

class CardsCount;
class Clock;
class HandCards;
class PlayerInfo;
class Takeout;
class TakeoutCards;
class TopMenu;

class LordScene : public SceneBase,
                  public TopMenuListener,
                  public PlayerInfoListener,
                  public CallScoreListener,
                  public TakeoutListener,
                  public HandCardsListener,
                  public ClockListener,
                  public ResultListener,
                  public EmotionListener {
public:
    // Tags of the dialogs in the main layout.
    static constexpr int kTagResult = 118;
    static constexpr int kTagTopMenu = 119;
    static constexpr int kTagSetting = 120;
    static constexpr int kTagGameEnd = 132;
    static constexpr int kTagDismissTip = 133;
    static constexpr int kTagNoDismissTip = 134;

    // A scene for live play: constructed, then built by SceneBase::createScene.
    static LordScene* create();

    bool init() override;
    void initView() override;
    // The device Back key does nothing at the table.
    void onBackPressed() override;

    virtual void bindData(LordData* data) { m_LordData = data; }
    static bool getReplaying() { return LordData::instance()->getReplaying(); }

    // ---- players ----
    virtual void onPlayerIn(const LordPlayerInfoPtr& player);
    virtual void onPlayerOut(const LordPlayerInfoPtr& player);
    virtual void refreshPlayerInfo(const LordPlayerInfoPtr& player);
    virtual LordPlayerInfoPtr QueryLordPlayerInfo(unsigned int userId);
    virtual void clearPlayerInfo();
    virtual void showPlayerState(unsigned short chair, int state);
    virtual void showReadyButton(bool show);
    virtual void showReadyIcon(int chair, bool show);
    // Back to the hall after a lost connection or when the own user was put off the table.
    virtual void scheduleBackHall(float delay);
    void showPlayerInfoDetail(int pos, int userId);
    void notifyDisconnect();

    // ---- private table ----
    virtual void updateTableInfo();
    virtual void updateScore() {}
    virtual void updateGameCount();
    virtual void showInvite(bool show);
    virtual void autoUserReadyReq();
    virtual void showDismissTip(bool show);
    virtual void updateUserDismissInfo(unsigned short chair, unsigned char agree);
    virtual void showNoDismissInfo(unsigned short chair);
    virtual void showGameEndInfo();
    // The multiple badge (tag 111), which no live table adds: nothing happens without it.
    virtual void setMutiScore(long score);
    // The invitation button's press and the capture it waits for.
    void invite();
    void afterCapture(bool ok, const std::string& path);
    // The dismissal button of the table (built hidden).
    void requestDismiss();

    // ---- chat ----
    virtual void showChatWord(int chair, std::string text);
    virtual void playChatSound(int gender, int chair, int index);
    virtual void playBiaoQing(int chair, int index);
    // Opens the chat panel (tag 122), made on the first press of the chat button.
    void showEmotion();
    void onEmotionEvent(int event, int index, std::string text) override;
    // A toast over the table (tag 131); a new one replaces the last.
    void showToast(const std::string& text);
    // The task banner (tag 126), which no live table adds.
    void setTaskPrompt(const std::string& task, const std::string& reward);

    // ---- voice ----
    // The record button; the table kit's recorder runs the countdown and asks for the file.
    void onRecordTouch(engine::ui::TouchEventType type);
    void recordCallback(const std::string& path);
    void playRecordList(float dt);
    void showRecordPlaying(unsigned short chair, bool show);
    bool isRecording() const;
    engine::ui::Button* getTalkButton() const { return m_talkButton; }
    engine::ui::Button* getRecordButton() const { return m_recordButton; }

    // ---- the hand ----
    virtual void initStartInfo();
    virtual void setResultCanReset(bool reset);
    virtual void hideResult();
    virtual void showResult(float delay);
    // Clears the table for the next hand.
    void resetView();
    void showSetting();
    virtual void initSpeak();
    virtual void showSpeak(int chair, int type, bool sound);
    // The base-score display (tag 110), which no live table adds.
    virtual void setBaseScore(int score);
    virtual void showCallScore(bool /*show*/, int /*score*/) {}
    virtual void startAlarm(int chair, int seconds);
    virtual void stopAlarm();
    virtual void setHandCards(std::vector<unsigned char>* cards);
    virtual void removeAllHandCards();
    virtual void showDispathCardAnim();
    virtual void setTakoutCards(int chair, unsigned char* cards, int count, bool noEffects);
    virtual void setLastTakeOutCard(int chair, unsigned char* cards, int count);
    virtual void setCardsCount(int chair, int count);
    virtual void showTakeout(bool show);
    virtual void showTakeoutCardsAnim(unsigned char* cards, int count);
    virtual void playCardsSound(int chair, unsigned char* cards, int count);
    virtual void playHandCountSound(int chair, unsigned char count);
    virtual void onTrust(int chair, bool on);

    // ---- replay ----
    // The replay bar in place of the menu, the dismiss and the record buttons.
    virtual void initReplayData(unsigned tableNumber, unsigned openerUserID, unsigned short gameCount,
                                unsigned short currentGame);
    virtual void setTakoutReplayingCards(int chair, unsigned char* cards, int count, bool store);
    virtual void removeHandReplayingCards(int chair, unsigned char* cards, int count);
    void addHandReplayingCards(int chair, unsigned char* cards, int count);
    void upDateHandReplayingCards(int chair, bool all);
    void ShowCloseReplayTip();
    // Asks the replay player holding the table to close it; nothing when none holds it.
    void CloseReplayDataScene();
    const std::map<int, CardList>& getReplayHandCards() const { return m_replayHandCards; }
    TakeoutCards* getReplayHandWidget(int pos) const;

    // Leaves the table: `removeOnly` takes the scene out of its replay parent.
    virtual void exitGame(bool removeOnly);

    virtual void playPassSound(int genderFlag);

    // ---- the own turn (listener operations) ----
    int onTakeout(int event) override;
    void onHandCards(int event) override;
    void onMenuEvent(int event) override;
    void onClockTimeout() override;
    void onClockTimeAlert(int pos, int time) override;
    void onCallScore(int score) override;
    void onClickPlayerInfo(int pos, int userId, int event) override;
    void onResultEvent(int event, bool reset) override;

    void showNotBigPro(bool show);
    void showNotRightCardsPro();
    // One play for the player while the client plays for him.
    void handleSelfTrust(float dt);
    // The delayed play of the client for the player when he may pass.
    void passCard(float dt);

    // ---- effects ----
    void showBombAnim();
    void showPlaneAnim();
    void showRocketAnim();
    void showChainPairsAnim();
    void showStraightAnim();

    // ---- widgets, by view position (0 left, 1 own, 2 right) ----
    engine::ui::Layout* getMainLayout() const { return m_mainLayout; }
    engine::ui::ImageView* getNoticeBar() const { return m_noticeImage; }
    HandCards* getHandCardsWidget() const;
    Takeout* getTakeoutWidget() const;
    TakeoutCards* getTakeoutCardsWidget(int pos) const;
    PlayerInfo* getPlayerPanel(int pos) const;
    CardsCount* getCardsCountWidget(int pos) const;
    Clock* getClockWidget() const;
    TopMenu* getTopMenu() const;
    engine::ui::Button* getInviteButton() const { return m_inviteButton; }
    engine::ui::Button* getReadyButton() const;
    engine::Node* getDialog(int tag) const { return widget(tag); }
    int getDismissCountdown() const { return m_dismissCountdown; }
    engine::Node* getSpeakIcon(int pos) const;
    const CardsInfo* getLastCardsInfo() const { return m_LastCardsInfo ? &*m_LastCardsInfo : nullptr; }
    const CardList& getLastPromptCards() const { return m_lastPromptCards; }

    void onEnter() override;
    void onExit() override;

protected:
    LordScene();
    ~LordScene() override;

    int ownChair() const;
    int posOf(int chair) const;
    int nextCount() const;
    // This table's first-lead rule, as the round now stands.
    const LeadRule& leadRule() const;
    engine::Node* widget(int tag) const;
    // Sends the cards (at most 16) as a play.
    void sendCards(const CardList& cards);
    // The client's answer for the player to the last play: the hint when the rules take it, else
    // a pass.
    void answerForThePlayer();
    // The lead the client makes for the player, checked against the rules.
    CardList automaticLead() const;
    void afterDeal();
    // The ready request, as a game message when the room's rule says so.
    void sendReady();
    // Takes the player back to 1280 x 800 and the hall.
    void leaveTable(bool closeLink, bool refreshScore, bool removeOnly);
    void addEffect(engine::Node* effect);

    // The open hand of the chair in a replay, or 0 for a chair without a view position.
    int replayHandTag(int chair) const;
    void drawReplayHand(int chair, const CardList& cards);
    // Where a chair's chat bubble goes; false for a chair without a view position.
    bool chatBubbleLook(int chair, table::BubbleLook& look) const;
    void addTalkButtons();
    void showRecordCountdown(int seconds);
    void startVoicePlayer();

    LordData* m_LordData = nullptr;
    engine::ui::Layout* m_mainLayout = nullptr;
    engine::ui::Button* m_talkButton = nullptr;
    engine::ui::Button* m_recordButton = nullptr;
    std::unique_ptr<table::VoiceRecorder> m_recorder;
    std::unique_ptr<table::VoicePlayer> m_voicePlayer;
    std::map<int, CardList> m_replayHandCards;
    std::optional<CardsInfo> m_LastCardsInfo;
    CardList m_lastPromptCards;
    // The records of the players shown at each view position, held while they are shown.
    std::map<int, LordPlayerInfoPtr> m_shownPlayers;
    // A copy of every player seen at the table, by chair, kept after he leaves (the final
    // settlement still names him).
    std::map<std::uint16_t, LordPlayerInfoPtr> m_playerSnapshots;
    engine::ui::Text* m_roomNumLabel = nullptr;
    engine::ui::Text* m_totalCountLabel = nullptr;
    engine::ui::Text* m_curCountLabel = nullptr;
    mutable LeadRule m_leadRule;
    // The server's notices would scroll here; nothing starts the bar, so it stays hidden.
    engine::ui::ImageView* m_noticeImage = nullptr;
    engine::ui::Text* m_noticeLabel = nullptr;
    engine::ui::Button* m_inviteButton = nullptr;
    engine::ui::Button* m_dismissButton = nullptr;
    int m_dismissCountdown = 0;
    bool m_bLeaving = false;

};

} // namespace zmz
