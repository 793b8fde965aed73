#pragma once
// One seat of the Hua Shui mahjong table, on the table kit's seat panel: the player (head,
// nickname, score, banker, trustee and off-line marks, voice indicator), that player's tiles on
// the table (hand, drawn tile, listening hand, face-up hand, discards, melds), the turn clock, and
// on the own seat the operation buttons of the server's offers and acting for the player.
//
// Tile widgets are children of the table node (the scene) with z-orders from the seat's tables,
// so that the tiles of neighbouring seats overlap the right way; the panel keeps them in lists.

#include "zzmj/GameRecords.h"
#include "zzmj/ui/SparrowListeners.h"

#include "table/OperationBar.h"
#include "table/SeatPanel.h"
#include "table/TurnClock.h"

#include "engine/scene/Sprite.h"

#include <cstdint>
#include <vector>

namespace zzmj {

class PokerPlayerInfo;
class SparrowCard;

class PlayerInfo : public table::SeatPanel {
public:
    static constexpr int kHeadButtonTag = 1;
    static constexpr int kBarTag = 200;
    static constexpr int kBarZ = 10;
    static constexpr int kPengTag = 110;
    static constexpr int kGangTag = 111;
    static constexpr int kChiTag = 112;
    static constexpr int kHuTag = 113;
    static constexpr int kCancelTag = 114;
    static constexpr int kClockSeconds = 10;

    // `table` receives the tile widgets (the scene); null keeps them on the panel itself.
    static PlayerInfo* create(PlayerInfoListener* listener, int view, engine::Node* table);
    ~PlayerInfo() override;

    void setPlayerInfo(PokerPlayerInfo* record);
    void setPlayerInfoEx(PokerPlayerInfo* record) { m_pInfo = record; }
    PokerPlayerInfo* getPlayerInfo() const { return m_pInfo; }
    int getViewSeat() const { return m_nViewSeat; }
    void reset();
    void setTrustee(bool on);
    bool isTrustee() const { return m_bTrustee; }
    void setIsBanker(bool banker);
    bool isBanker() const;
    void showState(int status);
    void updateBankerCount(int count, bool show);
    void showRecordPlaying(bool on);
    engine::Sprite* getVoiceMark() const { return m_pVoice; }
    void notifySuccess(void* record);

    // ---- tiles ----
    void setHandCards(const std::vector<Tile>& tiles, int view, bool flag);
    void setSendCard(int view, Tile tile, bool replaying);
    void setHuCard(int view, const std::vector<Tile>& tiles);
    void setListenCard(int view, const std::vector<Tile>& tiles);
    void setOutCard(int view, Tile tile, int number);
    void setWeaveItem(int view, bool flag);
    void removeCardFormHand(int count, Tile tile, bool replaying);
    void removeOutCardAtLast();
    SparrowCard* getLastOutCard() const;
    void removeHandCards();
    void removeListenCards() { removeHandCards(); }
    void removeAllOutCards();
    void removeWeaveItemCards();
    const std::vector<SparrowCard*>& handCards() const { return m_handCards; }
    const std::vector<SparrowCard*>& outCards() const { return m_outCards; }
    const std::vector<SparrowCard*>& weaveCards() const { return m_weaveCards; }

    // ---- turn clock ----
    void startTime();
    virtual void endTime();
    virtual void hideClock();
    int getClockValue() const;
    bool isClockRunning() const;
    // The clock's step: what a second does to the clock (the scheduler calls it).
    void onClockTick(int secondsLeft);
    void onClockTimeout();

    // ---- operations ----
    void showOperate(int view, Tile tile, std::uint8_t mask, bool ownTurn, tagGangCardResult gang);
    void sendOperateCard(std::uint8_t code, Tile tile);
    void removeOperate();
    void removeAllOperate();
    void autoOutHandCard();
    // Passes or discards for the player (the clock ran out, or trustee or listen mode).
    void actForPlayer();
    table::OperationBar* getOperationBar() const;
    bool isOperateShown() const { return m_bOperateShown; }
    std::uint8_t getActionMask() const { return m_cbActionMask; }

protected:
    PlayerInfo() = default;

private:
    void onOperation(int tag);
    void gangRequest();
    void laterRemoveOperate();
    void addTile(SparrowCard* card, const engine::Vec2& at, int z, bool home);
    void dropTiles(std::vector<SparrowCard*>& list);
    engine::Vec2 handStep(const SparrowCard* card) const;
    engine::Vec2 handAt(int view, int slot, int k, int n, const engine::Vec2& step) const;
    void showDefaultHead();

    PlayerInfoListener* m_pListener = nullptr;
    PokerPlayerInfo* m_pInfo = nullptr;
    std::uint32_t m_dwUserId = 0;
    int m_nViewSeat = 0;
    int m_nViewSeatCopy = 0;
    engine::Node* m_table = nullptr;
    std::vector<SparrowCard*> m_handCards;
    std::vector<SparrowCard*> m_outCards;
    std::vector<SparrowCard*> m_weaveCards;
    engine::Size m_visibleSize;
    engine::Size m_headSize;
    int m_nOptionRows = 0;
    std::vector<Tile> m_optionTiles;
    std::uint8_t m_cbActionMask = 0;
    Tile m_cbOperateCard = 0;
    bool m_bOperateShown = false;
    bool m_bOwnTurn = false;
    tagGangCardResult m_gangResult{};
    bool m_bTrustee = false;
    table::RelayClock* m_pClock = nullptr;
    engine::ui::Button* m_pHeadButton = nullptr;
    engine::ui::Text* m_pBankerCount = nullptr;
    engine::ui::ImageView* m_pBanker = nullptr;
    engine::ui::ImageView* m_pTrusteeMark = nullptr;
    engine::Sprite* m_pVoice = nullptr;
};

} // namespace zzmj
