#pragma once
// The player's own hand along the bottom of the table. Cards are picked by tapping one or two of
// them (which raises or lowers them) or by sliding over three or more (which raises the useful
// combination under the slide); nothing is sent from here, the table reads the raised cards when
// the player presses "play". While the client plays for the player the hand is locked.

#include "ddz/CardPattern.h"
#include "ddz/ui/LordListeners.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <functional>

namespace ddz {

class HandCards : public engine::ui::Layout {
public:
    static constexpr float kCardY = 58;
    static constexpr float kRaisedY = 88;
    static constexpr float kCardWidth = 116;
    static constexpr int kSelectedTag = 1;
    static constexpr int kCancelTrustTag = 2;

    static HandCards* create(HandCardsListener* listener);

    void setCards(const CardList& cards);
    void addCards(const CardList& cards, bool animate);
    void takeoutCards(const CardList& cards);
    void removeCards(const CardList& cards);
    CardList& getLeftHandCards() { return m_cards; }
    Card getFirstCard() const { return m_cards.empty() ? 0 : m_cards.front(); }
    // The lowest group: the lowest rank with all its cards, and a triple takes the next lowest
    // card as its single. Empty for an empty hand.
    CardList getLastestCard() const;

    CardList getUpperCards() const;
    CardList getSelectedCards() const;
    void setUpperCards(const CardList& cards);
    void resetUpperCards();
    void setAllTouched(bool touched);
    void setTrust(bool trust);
    bool isTrust() const { return m_bTrust; }
    void setLord(bool lord) { m_bLord = lord; }
    void remagin();

    // Whether the last card of b is in a (true when a or b is absent).
    static bool containsAll(const CardList* a, const CardList* b);

    void playTouchedSound();
    void setTouchSound(std::function<void()> sound) { m_touchSound = std::move(sound); }

    // The card images, in hand order.
    engine::ui::Layout* getCardsLayout() const { return m_pCardsLayout; }
    engine::ui::Button* getCancelTrustButton() const { return m_pCancelTrust; }
    engine::ui::ImageView* cardAt(int index) const;
    bool isRaised(int index) const;
    float getStartX() const { return m_fStartX; }
    float getMargin() const { return m_fMargin; }
    const engine::Rect& getTouchRect() const { return m_touchRect; }
    // Index of the card under x (from the visible area's left edge), before clamping.
    int getIndex(float x) const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    HandCards() = default;
    bool initWithListener(HandCardsListener* listener);

private:
    void slide();
    void showTouched(int from, int to);
    void raise(int index, bool up);
    engine::Vec2 local(const engine::Touch* touch) const;
    // Start and current card of the running touch, ordered.
    std::pair<int, int> touchedRange(const engine::Touch* touch) const;

    HandCardsListener* m_pListener = nullptr;
    engine::ui::Layout* m_pCardsLayout = nullptr;
    engine::ui::Button* m_pCancelTrust = nullptr;
    CardList m_cards;
    float m_fStartX = 0;
    float m_fMargin = 70;
    engine::Rect m_touchRect;
    bool m_bTrust = false;
    int m_nTouchedCount = 0;
    bool m_bLord = false;
    bool m_bTouching = false;
    std::function<void()> m_touchSound;
};

} // namespace ddz
