#pragma once
// One seat of the red-dragon-wild mahjong table, on the table kit's seat panel: the player (head,
// nickname, score, banker, consecutive-banker, trustee and off-line marks, voice indicator), that
// player's tiles (hand, drawn tile, ready-hand row, revealed hand, discards, melds), the turn
// clock, and on the own seat the buttons of the server's offers, the kong chooser and acting for
// the player when the time runs out or the seat is in trustee or ready-hand mode.
//
// Tile widgets are children of the table node (the scene) with z-orders from the kit's mahjong
// tables, so that neighbouring seats overlap the right way; the seat keeps them in lists.

#include "hslzmj/GameRecords.h"
#include "hslzmj/PokerPlayerInfo.h"
#include "hslzmj/ui/SparrowListeners.h"

#include "table/OperationBar.h"
#include "table/SeatPanel.h"
#include "table/TurnClock.h"

#include <cstdint>
#include <vector>

namespace hslzmj {

class SparrowCard;

class PlayerInfo : public table::SeatPanel {
public:
    static constexpr int kHeadButtonTag = 1;
    static constexpr int kBarTag = 200;
    static constexpr int kChooserTag = 201;
    static constexpr int kPengTag = 110;
    static constexpr int kGangTag = 111;
    static constexpr int kHuTag = 113;
    static constexpr int kCancelTag = 114;
    static constexpr int kChooserItemTag = 100;
    static constexpr int kChooserTileTag = 108;
    static constexpr int kClockSeconds = 11;

    // `table` receives the tile widgets (the scene); null keeps them on the seat itself.
    static PlayerInfo* create(PlayerInfoListener* listener, int viewSeat, engine::Node* table);
    ~PlayerInfo() override;

    // The seat shares the record, so a player who left the table stays readable while shown.
    void setPlayerInfo(const PokerPlayerInfoPtr& info);
    void setPlayerInfoEx(const PokerPlayerInfoPtr& info) { m_pInfo = info; }
    PokerPlayerInfo* getPlayerInfo() const { return m_pInfo.get(); }
    int getViewSeat() const { return m_nViewSeat; }
    std::uint32_t getUserID() const { return m_dwUserID; }
    void notifySuccess(void* object);
    void fold(bool shown);
    void showState(int state);
    void setTrustee(bool on);
    bool isTrustee() const { return m_bTrusteeMode; }
    engine::Node* getVoiceIcon() const { return m_pVoice; }
    void setIsBanker(bool banker);
    bool isBanker() const;
    void updateBankerCount(int count, bool banker);
    void showCrown(bool) {}
    void showRecordPlaying(bool on);
    void reset();

    // ---- tiles ----
    void setHandCards(const std::vector<std::uint8_t>& tiles, int viewSeat, bool flag);
    void setSendCard(int viewSeat, std::uint8_t tile, bool replaying);
    void setHuCard(int viewSeat, const std::vector<std::uint8_t>& tiles);
    void setListenCard(int viewSeat, const std::vector<std::uint8_t>& tiles);
    void setWeaveItem(int viewSeat, bool flag);
    void setOutCard(int viewSeat, std::uint8_t tile, int index);
    void removeCardFormHand(int count, std::uint8_t tile, bool replaying);
    void removeHandCards();
    void removeListenCards() { removeHandCards(); }
    void removeAllOutCards();
    void removeWeaveItemCards();
    void removeOutCardAtLast();
    SparrowCard* getLastOutCard() const;
    const std::vector<SparrowCard*>& handCards() const { return m_vecHandSprites; }
    const std::vector<SparrowCard*>& outCards() const { return m_vecOutSprites; }
    const std::vector<SparrowCard*>& weaveCards() const { return m_vecWeaveSprites; }

    // ---- turn clock ----
    void startTime();
    void endTime();
    virtual void hideClock();
    int getClockCount() const;
    bool isClockRunning() const;
    void onClockTick(int secondsLeft);
    void onClockTimeout();

    // ---- offers ----
    void showOperate(int viewSeat, std::uint8_t tile, std::uint8_t mask, bool isMyself, const tagGangCardResult& kongs);
    void sendOperateCard(std::uint8_t code, std::uint8_t tile);
    void buttonSelect(int tag);
    void showOperateDetail(std::uint8_t tile, int kind, bool isMyself);
    void buttonTouch(engine::ui::Button* item);
    void removeOperate();
    virtual void removeAllOperate();
    void autoOutHandCard();
    table::OperationBar* getOperationBar() const;
    bool isOperatePending() const { return m_bOperatePending; }
    int getOperateCount() const { return m_nOperateCount; }
    const std::vector<std::uint8_t>& getGangCards() const { return m_vecGangCards; }

protected:
    PlayerInfo() = default;

private:
    void buildHead();
    void onOperation(int tag);
    void onKong();
    void laterRemoveOperate();
    // Acting for the player: discard, or pass an offer on another's discard.
    void actForPlayer();
    void addTile(SparrowCard* card, const engine::Vec2& at, int z, bool home);
    static void dropTiles(std::vector<SparrowCard*>& list);
    void showDefaultHead();
    engine::Vec2 ownHandX(int n, float step) const;

    PlayerInfoListener* m_pListener = nullptr;
    int m_nViewSeat = 0;
    PokerPlayerInfoPtr m_pInfo;
    std::uint32_t m_dwUserID = 0;
    engine::Size m_headSize;
    engine::Size m_visibleSize;
    engine::Node* m_table = nullptr;
    std::vector<SparrowCard*> m_vecHandSprites;
    std::vector<SparrowCard*> m_vecOutSprites;
    std::vector<SparrowCard*> m_vecWeaveSprites;
    bool m_bTrusteeMode = false;

    bool m_bOperatePending = false;
    bool m_isMySelf = false;
    std::uint8_t m_cbActionMask = 0;
    std::uint8_t m_cbActionCard = 0;
    tagGangCardResult m_GangCardResult{};
    std::vector<std::uint8_t> m_vecGangCards;
    std::vector<std::uint8_t> m_vecOperateCards;
    int m_nOperateCount = 0;

    table::RelayClock* m_pClock = nullptr;
    engine::ui::Layout* m_pHeadBox = nullptr;
    engine::ui::Text* m_pBankerCount = nullptr;
    engine::ui::ImageView* m_pBanker = nullptr;
    engine::ui::ImageView* m_pTrusteeMark = nullptr;
    engine::Sprite* m_pVoice = nullptr;
};

} // namespace hslzmj
