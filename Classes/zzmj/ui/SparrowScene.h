#pragma once
// The Hua Shui mahjong play table. The message controller creates it, keeps it as its live play
// scene and drives it through the operations below; the scene draws the table from PokerData and
// turns the player's touches into requests.
//
// This is the table's outline: the operations the controller calls, with no drawing behind them
// yet. Entering the screen already resumes the message dispatch the controller holds while it
// pushes the scene.

#include "core/SceneBase.h"
#include "zzmj/PokerPlayerInfo.h"
#include "zzmj/SparrowRecords.h"

#include <cstdint>
#include <functional>
#include <string>

namespace zzmj {

class PlayerInfo;

class SparrowScene : public SceneBase {
public:
    // Builds a table and records it as the current one; null when the build fails.
    static SparrowScene* createScene();
    // The table recorded last; valid while that table exists.
    static SparrowScene* getInstance();
    // Tests replace the table they are given (null restores the real one).
    using Creator = std::function<SparrowScene*()>;
    static void setCreator(Creator creator);

    ~SparrowScene() override;

    void onEnter() override;
    bool getReplaying() const;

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
    virtual void setCellScore(std::int64_t score);
    virtual void setCopperCash(std::int64_t amount);
    virtual void updateCopperCash(std::int64_t amount);
    virtual void showSparrows(bool show);
    virtual void showGameStart(bool show);
    virtual void showInvite(bool show);
    virtual void updateTableInfo();

    // ---- tiles ----
    virtual void setHandCards(PokerPlayerInfo* record);
    virtual void setHuCard(PokerPlayerInfo* record);
    virtual void setSendCard(PokerPlayerInfo* record, Tile tile);
    virtual void setOutCard(PokerPlayerInfo* record, Tile tile);
    virtual void setAllOutCards(PokerPlayerInfo* record, int count, const Tile* tiles);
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
    virtual void showLouHu(bool show, int count);

    // ---- round end, new deal ----
    virtual void gameEnd(CMD_S_GameEnd result);
    virtual void showGameEndInfo();
    virtual void reconnectedReset();

    // ---- private table, chat ----
    virtual void showDismissTip(bool show);
    virtual void updateUserDismissInfo(std::uint16_t chair, std::uint8_t answer);
    virtual void showNoDismissInfo(std::uint16_t chair);
    virtual void playChatSound(int gender, int chair, int index);
    virtual void showChatWord(int chair, const std::string& text);
    virtual void playBiaoQing(int chair, int index);

    // ---- replay ----
    virtual void initReplayData(std::uint32_t table, std::uint32_t opener, std::uint16_t gameCount,
                                std::uint16_t currentGame);

    // Tiles left in the wall, written by the controller at each deal and draw.
    std::int32_t m_nLeftCardCount = 0;
    // Seat panels by view position 0-3; null where none is built.
    PlayerInfo* m_pPlayerInfo[kChairCount] = {};

protected:
    SparrowScene() = default;
    // Builds the table; false when the layer could not be initialised.
    bool init() override;
};

// One seat panel of the table: what the controller asks of it.
class PlayerInfo {
public:
    virtual ~PlayerInfo() = default;
    // Hides the turn clock and stops its countdown.
    virtual void hideClock();
};

} // namespace zzmj
