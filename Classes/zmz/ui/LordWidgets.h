#pragma once
// The widgets of the Pao De Kuai table: the own hand (the table kit's hand row with this game's
// numbers and slide rules), the turn bar, the played-cards rows, the turn clock, the other seats'
// card counters and the seat panels. The table scene places them and decides what they show.

#include "zmz/CardPattern.h"
#include "zmz/ui/LordListeners.h"

#include "table/HandRow.h"
#include "table/SeatPlayedCards.h"
#include "table/TurnBar.h"
#include "table/SeatPanel.h"
#include "table/TurnClock.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <cstdint>

namespace zmz {

class LordPlayerInfo;

class HandCards : public table::HandRow {
public:
    // A card flush with the screen's bottom edge loses its border and corners to it once the
    // table is stretched into the window, and reads as cut off: the hand stands just above it.
    static constexpr float kLoweredY = 4;
    static constexpr float kRaisedY = kLoweredY + 30;
    static HandCards* create(HandCardsListener* listener);

    // The cards the client leads with for the player: the lowest group (a triple takes the next
    // card up), shaped by the next player's count; written to buf (16 bytes), count returned.
    int getLastestCard(unsigned char* buf, int nextCount) const;
    // One face-down card more of the hand being dealt.
    void displayOneBackCard();

    // Whether every card of b is among a (true when a or b is absent, false for an empty b).
    static bool containsAll(const CardList* a, const CardList* b);

protected:
    HandCards() = default;
    bool sweptOverRaised(const CardList& raised, const CardList& swiped) const override;
    bool isPlayable(const CardList& cards) const override;
    bool takesKickers(const CardList& raised) const override;
    std::optional<CardList> longestChainIn(const CardList& swiped) const override;
    void onCancelTrust() override;

private:
    HandCardsListener* m_pListener = nullptr;
};

class Takeout : public table::TurnBar {
public:
    static Takeout* create(TakeoutListener* listener);
    void setTakeout(int mask, bool keepVisibility);

protected:
    Takeout() = default;
};

class TakeoutCards : public table::SeatPlayedCards {
public:
    // 0 previous seat (left), 1 own seat, 2 next seat (right).
    static TakeoutCards* create(int pos);
    void setCards(const CardList& cards, bool bankerMark);

private:
    TakeoutCards() = default;
};

class Clock : public table::TurnClock {
public:
    static Clock* create(ClockListener* listener);
    void setPos(int pos);

protected:
    Clock() = default;
    void placeFor(int pos) override { setPos(pos); }
    void onWarning(int pos, int secondsLeft) override;
    void onTimeout() override;

private:
    ClockListener* m_pListener = nullptr;
};

class CardsCount : public engine::ui::Layout {
public:
    static constexpr int kDigitsTag = 1;
    static constexpr int kAlertTag = 2;
    // 0 the left seat, 2 the right one.
    static CardsCount* create(int side);
    void setCount(int count);
    int getCount() const { return m_nCount; }

protected:
    CardsCount() = default;

private:
    int m_nCount = 0;
};

class PlayerInfo : public table::SeatPanel {
public:
    static PlayerInfo* create(PlayerInfoListener* listener, int side);

    void reset();
    void setPlayerInfo(LordPlayerInfo* player) { m_pPlayer = player; }
    LordPlayerInfo* getPlayerInfo() const { return m_pPlayer; }
    void showIn(int faceNumber);
    void showOut();
    void showState(int state);
    void setGold(long long gold);
    void setFigureId(int faceNumber);
    void setHeadImage();
    void setTrust(bool on);
    bool isTrustShown() const { return m_bTrust; }
    void setLord(bool lord);
    void hideLord();
    engine::Node* getRoleMark() const;
    void setUserId(std::uint32_t userId) { m_dwUserId = userId; }
    std::uint32_t getUserId() const { return m_dwUserId; }
    void onEvent(int event);

protected:
    PlayerInfo() = default;

private:
    // The figure turns away and back.
    void turnFigure();
    // The head a seated player shows when his own picture is missing or broken.
    void showDefaultHead();

    PlayerInfoListener* m_pListener = nullptr;
    int m_nSide = 1;
    std::uint32_t m_dwUserId = 0;
    int m_nFaceNumber = 0;
    LordPlayerInfo* m_pPlayer = nullptr;
    bool m_bTrust = false;
};

} // namespace zmz
