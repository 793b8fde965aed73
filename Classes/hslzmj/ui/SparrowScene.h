#pragma once
// The red-dragon-wild mahjong table scene as the message controller drives it. The table's
// widgets come with the scene itself; until then every operation the controller calls is here
// and does nothing, except that entering releases the message dispatch the controller held
// while creating it, and the automatic ready sends the room's ready request. The operations are
// virtual so that the scene's widgets (and tests) can stand in for them.
//
// Chairs passed in are 0-3 and view positions 0-3: the controller checks every chair it takes
// from a message.

#include "core/RoomRecords.h"
#include "core/SceneBase.h"
#include "hslzmj/GameRecords.h"
#include "hslzmj/PokerPlayerInfo.h"

#include <cstdint>
#include <string>

namespace hslzmj {

class PlayerInfo;

class SparrowScene : public SceneBase {
public:
    // A new scene, or null when it cannot be built.
    static SparrowScene* createScene();

    void onEnter() override;

    // ---- players and seats ----
    virtual void showPlayer(const PokerPlayerInfoPtr& record, bool show);
    virtual void removePlayer(std::uint32_t userID);
    virtual void clearPlayerInfo();
    virtual void showPlayerState(int chair, int status);
    virtual void showReady(bool show);
    virtual void showReadyIcon(int chair, bool show);
    virtual void updateCopperCash(long long score);
    virtual void setCopperCash(long long score);
    virtual void setCellScore(int score);
    virtual void showOpenUser(std::uint32_t userID, bool show);
    // The seat view at a view position, or null while the table has none.
    virtual PlayerInfo* getPlayerInfo(int position);

    // ---- round ----
    virtual void reconnectedReset();
    virtual void showGameStart(bool show);
    virtual void showInvite(bool show);
    virtual void showSparrows(bool show);
    virtual void updateGameCount();
    virtual void updateTableInfo();
    virtual void updateLeftCardCount();
    virtual void updateDirectionMark(int chair);
    virtual void setAccountViewCanReset(bool canReset);
    virtual void setBanker(int chair, bool banker);
    virtual void updateBankerCount(int count);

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
    virtual void showLouHu(bool show, int tile);
    virtual void setListenCard(const PokerPlayerInfoPtr& record);
    virtual void showPlayeroperateResault(const CMD_S_OperateResult& result, bool atGameEnd);
    virtual void gameEnd(const CMD_S_GameEnd& record);
    virtual void setHuCard(const PokerPlayerInfoPtr& record);
    virtual void showOutCard(int position, std::uint8_t tile);
    virtual void setAllOutCards(const PokerPlayerInfoPtr& record, int count, const std::uint8_t* tiles);
    virtual void setAllWeaveItemCard(const PokerPlayerInfoPtr& record, bool animate);

    // ---- chat, expressions ----
    virtual void showChatWord(int chair, const std::string& text);
    // sex: 1 for a male voice.
    virtual void playChatSound(int sex, int chair, int index);
    virtual void playBiaoQing(int chair, int index);

    // ---- private table, dismissal, replay ----
    // Ready without a tap: the room's ready request for the own seat.
    virtual void autoUserReadyReq();
    virtual void showDismissTip(bool show);
    virtual void updateUserDismissInfo(int chair, int agree);
    virtual void showNoDismissInfo(int chair);
    virtual void showGameEndInfo();
    virtual void initReplayData(std::uint32_t tableNumber, std::uint32_t opener, int gameCount, int currentGame);
    virtual bool getReplaying() const;

    // Tiles left in the wall; the controller writes it directly.
    int m_nLeftCardCount = 0;
    // The table's replacement wild, kept in hand like the red dragon; 0 for none.
    std::uint8_t m_cbReplaceCard = 0;

protected:
    SparrowScene() = default;
    // The controller forgets a scene that goes.
    ~SparrowScene() override;
};

} // namespace hslzmj
