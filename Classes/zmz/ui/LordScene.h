#pragma once
// The Pao De Kuai table scene, as far as the message controller reaches it: every operation the
// controller calls, with the arguments it passes. The table itself (widgets, layout, dealing,
// turns, dialogs) is built on top of these; until then they do nothing, so the controller's
// bookkeeping runs the same with a scene as without one.

#include "core/SceneBase.h"
#include "zmz/LordData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zmz {

class LordScene : public SceneBase {
public:
    // A scene for live play: constructed, then built by SceneBase::createScene.
    static LordScene* create();

    bool init() override;
    void initView() override;
    // The device Back key does nothing at the table.
    void onBackPressed() override;

    virtual void bindData(LordData* data) { m_LordData = data; }
    static bool getReplaying() { return LordData::instance()->getReplaying(); }

    // ---- players ----
    virtual void onPlayerIn(const LordPlayerInfoPtr& /*player*/) {}
    virtual void onPlayerOut(const LordPlayerInfoPtr& /*player*/) {}
    virtual void refreshPlayerInfo(const LordPlayerInfoPtr& /*player*/) {}
    virtual LordPlayerInfoPtr QueryLordPlayerInfo(unsigned int userId);
    virtual void clearPlayerInfo() {}
    virtual void showPlayerState(unsigned short /*chair*/, int /*state*/) {}
    virtual void showReadyButton(bool /*show*/) {}
    virtual void showReadyIcon(int /*chair*/, bool /*show*/) {}
    virtual void scheduleBackHall(float /*delay*/) {}

    // ---- private table ----
    virtual void updateTableInfo() {}
    virtual void updateScore() {}
    virtual void updateGameCount() {}
    virtual void showInvite(bool /*show*/) {}
    virtual void autoUserReadyReq() {}
    virtual void showDismissTip(bool /*show*/) {}
    virtual void updateUserDismissInfo(unsigned short /*chair*/, unsigned char /*agree*/) {}
    virtual void showNoDismissInfo(unsigned short /*chair*/) {}
    virtual void showGameEndInfo() {}
    virtual void setMutiScore(long /*score*/) {}

    // ---- chat ----
    virtual void showChatWord(int /*chair*/, std::string /*text*/) {}
    virtual void playChatSound(int /*gender*/, int /*chair*/, int /*index*/) {}
    virtual void playBiaoQing(int /*chair*/, int /*index*/) {}

    // ---- the hand ----
    virtual void initStartInfo() {}
    virtual void setResultCanReset(bool /*reset*/) {}
    virtual void hideResult() {}
    virtual void showResult(float /*delay*/) {}
    virtual void initSpeak() {}
    virtual void showSpeak(int /*chair*/, int /*type*/, bool /*sound*/) {}
    virtual void setBaseScore(int /*score*/) {}
    virtual void showCallScore(bool /*show*/, int /*score*/) {}
    virtual void startAlarm(int /*chair*/, int /*seconds*/) {}
    virtual void stopAlarm() {}
    virtual void setHandCards(std::vector<unsigned char>* /*cards*/) {}
    virtual void removeAllHandCards() {}
    virtual void showDispathCardAnim() {}
    virtual void setTakoutCards(int /*chair*/, unsigned char* /*cards*/, int /*count*/, bool /*noEffects*/) {}
    virtual void setLastTakeOutCard(int /*chair*/, unsigned char* /*cards*/, int /*count*/) {}
    virtual void setCardsCount(int /*chair*/, int /*count*/) {}
    virtual void showTakeout(bool /*show*/) {}
    virtual void showTakeoutCardsAnim(unsigned char* /*cards*/, int /*count*/) {}
    virtual void playCardsSound(int /*chair*/, unsigned char* /*cards*/, int /*count*/) {}
    virtual void playHandCountSound(int /*chair*/, unsigned char /*count*/) {}
    virtual void onTrust(int /*chair*/, bool /*on*/) {}

    // ---- replay ----
    virtual void initReplayData(unsigned /*tableNumber*/, unsigned /*openerUserID*/, unsigned short /*gameCount*/,
                                unsigned short /*currentGame*/) {}
    virtual void setTakoutReplayingCards(int /*chair*/, unsigned char* /*cards*/, int /*count*/, bool /*store*/) {}
    virtual void removeHandReplayingCards(int /*chair*/, unsigned char* /*cards*/, int /*count*/) {}

    // Leaves the table: `removeOnly` takes the scene out of its replay parent.
    virtual void exitGame(bool /*removeOnly*/) {}

protected:
    LordScene() = default;
    ~LordScene() override;

    LordData* m_LordData = nullptr;
};

} // namespace zmz
