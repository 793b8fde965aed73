#pragma once
// The Dou Dizhu play table. The message controller makes it, binds the game state to it and
// drives it through the operations below as the game server's messages arrive; the scene draws
// the table and turns the player's touches into requests.

#include "core/SceneBase.h"
#include "ddz/CardPattern.h"

#include <cstdint>
#include <string>

namespace ddz {

class LordData;
class LordPlayerInfo;

class LordScene : public SceneBase {
public:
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
    void cleanBottomCards();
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
    // True while the seat to move leads a new trick after two passes.
    void setNewTrick(bool newTrick);
    bool isNewTrick() const;
    void onTrust(unsigned short chair, bool on);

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

    // ---- chat, invitation and dismissal ----

    void showChatWord(unsigned short chair, const std::string& text);
    void playChatSound(int gender, unsigned short chair, int index);
    void playBiaoQing(unsigned short chair, int index);
    void showInvite(bool show);
    void showDismissTip(bool show);
    void updateUserDismissInfo(unsigned short chair, unsigned char agree);
    void showNoDismissInfo(unsigned short chair);

protected:
    LordScene() = default;
    ~LordScene() override = default;

private:
    LordData* m_pLordData = nullptr;
    bool m_bNewTrick = false;
};

} // namespace ddz
