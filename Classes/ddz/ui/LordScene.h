#pragma once
// The Dou Dizhu play table. The message controller makes it, binds the game state to it and
// drives it through the operations below as the game server's messages arrive; the scene draws
// the table and turns the player's touches into requests. One class, too large for one file: its
// operations are written in LordScene*.cpp, a file for each stretch of play they serve.

#include "core/SceneBase.h"
#include "ddz/CardPattern.h"
#include "ddz/ui/LordListeners.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Sprite;
namespace ui {
enum class TouchEventType;
class Button;
class ImageView;
class Layout;
class Text;
class TextAtlas;
} // namespace ui
} // namespace engine

namespace table {
struct BubbleLook;
class VoicePlayer;
class VoiceRecorder;
} // namespace table

namespace ddz {

class LordData;
class LordPlayerInfo;

class CallScore;
class CardsCount;
class Clock;
class HandCards;
class PlayerInfo;
class ScoreDisplay;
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
    // Widget tags under the root layout.
    enum Tag {
        kTagPlayerPos1 = 100, kTagPlayerPos2 = 101, kTagPlayerPos0 = 102,
        kTagCallScore = 103, kTagAddMuti = 104, kTagTakeout = 105, kTagReady = 106, kTagHandCards = 107,
        kTagTakeoutPos1 = 108, kTagTakeoutPos2 = 109, kTagTakeoutPos0 = 110,
        kTagBaseScore = 111, kTagMultiScore = 112, kTagClock = 113,
        kTagSpeakPos0 = 114, kTagAddIconPos1 = 117, kTagAddIconPos2 = 118, kTagAddIconPos0 = 119,
        kTagCountPos2 = 120, kTagCountPos0 = 121, kTagResult = 122, kTagTopMenu = 123, kTagSetting = 124,
        kTagDeal = 125, kTagEmotion = 126, kTagReadyIconPos1 = 127, kTagReadyIconPos2 = 128, kTagReadyIconPos0 = 129,
        kTagNotBig = 134, kTagToast = 135, kTagSettingButton = 136, kTagLeaveButton = 137,
        kTagSettingsClose = 138, kTagSettingsOpen = 139, kTagGameEnd = 140, kTagDismissTip = 141, kTagNoDismissTip = 142, kTagNickname = 143, kTagScore = 144, kTagRecordBubble = 145,
        kTagOpenHandPos1 = 146, kTagOpenHandPos2 = 147, kTagOpenHandPos0 = 148,
    };

    // A scene with empty fields. A live table is pushed with SceneBase::createScene (which runs
    // initView); a replay table is run through init() and initView() by hand.
    static LordScene* create();

    // The bound game state's replaying flag.
    static bool getReplaying();

    // ---- construction and binding ----

    void bindData(LordData* data);
    // Only a replay table runs it: the scene then swallows every touch that reaches it.
    bool init() override;
    void initView() override;
    void onEnter() override;
    void onExit() override;
    void onBackPressed() override;
    void initReplayData(unsigned int tableNumber, unsigned int openerUserID, unsigned short gameCount,
                        unsigned short currentGame);

    // ---- seats and panels ----

    void onPlayerIn(LordPlayerInfo* player);
    void onPlayerOut(LordPlayerInfo* player);
    void refreshPlayerInfo(LordPlayerInfo* player);
    void showPlayerState(unsigned short chair, int state);
    void clearPlayerInfo();
    // The archived record of this user, or null.
    LordPlayerInfo* QueryLordPlayerInfo(unsigned int userId);
    void updateScore();
    void showReadyButton(bool show);
    void showReadyIcon(unsigned short chair, bool show);
    void autoUserReadyReq();
    void updateTableInfo();
    void updateGameCount();
    void showGameStart(bool show);
    void setBaseScore(int score);
    void setMutiScore(int multiple);
    void setHandCards(const CardList& cards);
    void addHandCards(const CardList& cards);

    // ---- deal and bidding ----

    void initStartInfo();
    void showDispathCardAnim();
    void setCardsCount(unsigned short chair, int count);
    void showCallScore(bool show, int maxScore, bool unused);
    void showSpeak(unsigned short chair, int type, bool sound);
    void initSpeak();

    // ---- landlord and bottom cards ----

    void setLord(unsigned short chair);
    void showLordAnim(unsigned short chair);
    void setBottomCards(const unsigned char* cards, int count);
    void showBottomCards(bool show);
    void cleanBottomCards();
    void showBottomCardsAnim();
    void showAddMuti(bool show, unsigned short chair);
    void showAddMutiState(unsigned short chair, unsigned char choice, bool visible);

    // ---- turn clock ----

    void startAlarm(unsigned short chair, int seconds);
    void stopAlarm();

    // ---- play ----

    void showTakeout(bool show);
    void setLastTakeOutCard(unsigned short chair, const unsigned char* cards, int count);
    void showTakeoutCardsAnim(const unsigned char* cards, int count);
    // No cards (the defaults) empties the seat's played-cards row.
    void setTakoutCards(unsigned short chair, const unsigned char* cards = nullptr, int count = 0,
                        bool quiet = false);
    void removeAllHandCards();
    void removeHandCards(const unsigned char* cards, int count);
    void showNotBigPro(bool show);
    void showNotRightCardsPro();
    void showToast(const std::string& text);
    void exitGame(bool allowed);
    void resetView();
    // True while the seat to move leads a new trick after two passes.
    void setNewTrick(bool newTrick);
    bool isNewTrick() const;
    void onTrust(unsigned short chair, bool on);

    // ---- effects ----

    void showBombAnim();
    void showPlaneAnim();
    void showRocketAnim();
    void showChainPairsAnim();
    void showStraightAnim();

    // ---- sounds of the seats ----

    void playCardsSound(unsigned short chair, const unsigned char* cards, int count);
    void playHandCountSound(unsigned short chair, unsigned char count);
    void playPassSound(int gender);
    void playaddSound(unsigned short chair);
    void playnoaddSound(unsigned short chair);

    // ---- result and room settlement ----

    void showResult(float delta);
    void hideResult();
    bool isShowResult();
    void setResultCanReset(bool canReset);
    void showGameEndInfo();
    void showSpringAnim();

    // ---- replay ----

    void setTakoutReplayingCards(unsigned short chair, const unsigned char* cards, int count, bool store);
    void addHandReplayingCards(unsigned short chair, const unsigned char* cards, int count);
    void removeHandReplayingCards(unsigned short chair, const unsigned char* cards, int count);
    void upDateHandReplayingCards(unsigned short chair, bool all);
    void ShowCloseReplayTip();
    // Asks the replay player holding the table to close it; nothing when none holds it.
    void CloseReplayDataScene();
    const std::map<int, CardList>& getReplayHands() const { return m_replayHands; }

    // ---- chat, invitation and dismissal ----

    void showEmotion();
    void showSetting();
    void showPlayerInfoDetail(int pos, int userId);
    void showChatWord(unsigned short chair, const std::string& text);
    void playChatSound(int gender, unsigned short chair, int index);
    void playBiaoQing(unsigned short chair, int index);
    void showInvite(bool show);
    // The invitation button: a screenshot, then the WeChat invitation; the button rests 5 s.
    void invite();
    void afterInviteCapture(bool success, const std::string& path);
    engine::ui::Button* getInviteButton() const { return m_pInvite; }
    // The dismissal button and the leave button: between hands at once, during play at most
    // once in 20 s.
    void requestDismiss();
    // ---- voice ----
    void onVoiceTouch(engine::ui::TouchEventType type);
    void recordCallback(const std::string& path);
    void playRecordList(float);
    void showRecordPlaying(unsigned short chair, bool on);
    void stopPlayRecord();
    bool isRecording() const;
    engine::ui::Button* getVoiceButton() const { return m_pVoice; }
    int getDismissCoolDown() const { return m_nDismissCoolDown; }
    void showDismissTip(bool show);
    void updateUserDismissInfo(unsigned short chair, unsigned char agree);
    void showNoDismissInfo(unsigned short chair);

    // ---- listeners ----

    void onMenuEvent(int event) override;
    void onClickPlayerInfo(int pos, int userId, int event) override;
    void onCallScore(int score) override;
    int onTakeout(int event) override;
    void onHandCards(int event) override;
    void onClockTimeout() override;
    void onClockTimeAlert(int pos, int time) override;
    void onClockTimeInfo(int pos, int time) override;
    void onResultEvent(int event, bool reset) override;
    void onEmotionEvent(int event, int index, std::string text) override;

    // ---- what is on the table (for the tests and the replay) ----

    engine::ui::Layout* getRoot() const { return m_pRoot; }
    PlayerInfo* getPlayerPanel(int pos) const;
    TakeoutCards* getTakeoutRow(int pos) const;
    HandCards* getHandCardsWidget() const;
    Takeout* getTakeoutWidget() const;
    CallScore* getCallScoreWidget() const;
    Clock* getClock() const;
    CardsCount* getCardsCount(int pos) const;
    TopMenu* getTopMenu() const;
    engine::Node* getSpeakIcon(int pos) const;
    const CardsInfo* getLastCardsInfo() const { return m_lastCardsInfo ? &*m_lastCardsInfo : nullptr; }
    const CardList& getPromptMemory() const { return m_promptCards; }
    int ownChair() const;
    int posOf(unsigned short chair) const;

protected:
    LordScene();
    ~LordScene() override;

private:
    engine::Node* widget(int tag) const;
    // The bubble of the seat's position; false for a chair that has none.
    bool chatBubbleLook(unsigned short chair, table::BubbleLook& look) const;
    // The open-hand row of the chair in a replay, 0 for none.
    int openHandTag(unsigned short chair) const;
    void drawReplayRow(unsigned short chair, const CardList& cards);
    void buildSeats();
    void buildRows();
    void buildBars();
    void sendReady();
    void afterDeal();
    void afterBottomCards();
    void passCard();
    void handleSelfTrust();
    // Plays the hint against the last play, or passes: the trust follow.
    void followByHint();
    void playLowestGroup();
    void updateTime();
    void playEffect(engine::Node* effect);
    int genderOf(unsigned short chair) const;
    void setLastCards(std::optional<CardsInfo> info);

    LordData* m_pLordData = nullptr;
    bool m_bNewTrick = false;
    engine::ui::Layout* m_pSettingsPanel = nullptr;
    engine::Sprite* m_pBg = nullptr;
    engine::ui::Layout* m_pRoot = nullptr;
    std::optional<CardsInfo> m_lastCardsInfo;
    CardList m_promptCards;
    float m_width = 0;
    float m_height = 0;
    engine::ui::Text* m_pRoomNumber = nullptr;
    engine::ui::Text* m_pTotalGames = nullptr;
    engine::ui::Button* m_pInvite = nullptr;
    engine::ui::Button* m_pDismiss = nullptr;
    engine::ui::Text* m_pTime = nullptr;
    engine::ui::Text* m_pScore = nullptr;
    engine::ui::ImageView* m_pBattery = nullptr;
    engine::ui::Button* m_pChat = nullptr;
    engine::ui::Button* m_pVoice = nullptr;
    engine::ui::TextAtlas* m_pGameCount = nullptr;
    engine::Sprite* m_pGameCountCaption = nullptr;
    engine::Sprite* m_pGameStart = nullptr;
    int m_nDismissCoolDown = 0;
    std::map<int, CardList> m_replayHands;
    std::unique_ptr<table::VoiceRecorder> m_voiceRecorder;
    std::unique_ptr<table::VoicePlayer> m_voicePlayer;
    std::map<std::uint16_t, std::unique_ptr<LordPlayerInfo>> m_players;
};

} // namespace ddz
