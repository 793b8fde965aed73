#pragma once
// The own hand of a poker-style table along the bottom of the screen. Cards are picked by tapping
// one or two of them (which raises or lowers them) or by sliding over three or more (which raises
// the useful combination under the slide); nothing is sent from here, the table reads the raised
// cards when the player presses "play". While the client plays for the player the hand is locked
// and a cancel button shows. A game gives the numbers and the pictures, and answers the few rule
// questions the slide asks.

#include "table/CardPictures.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace table {

class HandRow : public engine::ui::Layout {
public:
    using Card = std::uint8_t;
    using CardList = std::vector<Card>;

    static constexpr int kSelectedTag = 1;
    static constexpr int kCancelTrustTag = 2;

    struct Look {
        const CardPictures* pictures = nullptr;
        void (*sort)(CardList&) = nullptr;  // the game's hand order
        float cardY = 0;                     // a lowered card
        float raisedY = 30;                  // a raised card
        float addedRise = 30;                // how far added cards fall into place
        int margin = 50;                     // between card origins while the hand fits
        float cardWidth = 116;
        float touchHeight = 185;             // of the touch area, from cardY
        float height = 320;
        std::string selectedMark;            // the highlight over a touched card
        std::string cancelTrustNormal;
        std::string cancelTrustPressed;
        float cancelTrustY = 80;
        std::string lordFlag;                // marks the last card of the banker's hand
        engine::Vec2 lordFlagAt{116, 155};
        const char* logTag = "HandCards";
    };

    void setCards(const CardList& cards);
    void addCards(const CardList& cards, bool animate);
    void takeoutCards(const CardList& cards);
    void removeCards(const CardList& cards);
    CardList& getLeftHandCards() { return m_cards; }
    const CardList& getLeftHandCards() const { return m_cards; }
    Card getFirstCard() const { return m_cards.empty() ? 0 : m_cards.front(); }

    CardList getUpperCards() const;
    CardList getSelectedCards() const;
    void setUpperCards(const CardList& cards);
    void resetUpperCards();
    void setAllTouched(bool touched);
    void setTrust(bool trust);
    bool isTrust() const { return m_bTrust; }
    void setLord(bool lord) { m_bLord = lord; }
    void remagin();

    void playTouchedSound();
    void setTouchSound(std::function<void()> sound) { m_touchSound = std::move(sound); }

    // The card images, in hand order.
    engine::ui::Layout* getCardsLayout() const { return m_pCardsLayout; }
    engine::ui::Button* getCancelTrustButton() const { return m_pCancelTrust; }
    engine::ui::ImageView* cardAt(int index) const;
    bool isRaised(int index) const;
    float getStartX() const { return m_fStartX; }
    float getMargin() const { return m_fMargin; }
    float getCardY() const { return m_look.cardY; }
    const engine::Rect& getTouchRect() const { return m_touchRect; }
    // Index of the card under x (from the visible area's left edge), before clamping.
    int getIndex(float x) const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    HandRow() = default;
    bool initWithLook(const Look& look);

    // The slide's rule questions. Whether the slide went over cards already raised (they are
    // lowered then).
    virtual bool sweptOverRaised(const CardList& raised, const CardList& swiped) const = 0;
    // Whether the cards form a playable combination.
    virtual bool isPlayable(const CardList& cards) const = 0;
    // Whether the raised cards wait for kickers (a triple, a plane): a slide adds to them.
    virtual bool takesKickers(const CardList& raised) const = 0;
    // The longest chain worth raising within swiped cards that form no combination.
    virtual std::optional<CardList> longestChainIn(const CardList& swiped) const = 0;
    // The slide's chain: the longest straight of five or more, else the longest pair chain of six
    // or more, else the longest triple chain of six or more, by the game's finders.
    using ChainFinder = std::optional<CardList> (*)(const CardList&);
    static std::optional<CardList> longestOf(const CardList& swiped, ChainFinder straight, ChainFinder pairs,
                                             ChainFinder triples);
    // The cancel-auto-play button was released (after the hand left trust mode).
    virtual void onCancelTrust() {}

    Look m_look;

private:
    void slide();
    void showTouched(int from, int to);
    void raise(int index, bool up);
    engine::Vec2 local(const engine::Touch* touch) const;
    // Start and current card of the running touch, ordered.
    std::pair<int, int> touchedRange(const engine::Touch* touch) const;

    engine::ui::Layout* m_pCardsLayout = nullptr;
    engine::ui::Button* m_pCancelTrust = nullptr;
    CardList m_cards;
    float m_fStartX = 0;
    float m_fMargin = 0;
    engine::Rect m_touchRect;
    bool m_bTrust = false;
    int m_nTouchedCount = 0;
    bool m_bLord = false;
    bool m_bTouching = false;
    std::function<void()> m_touchSound;
};

} // namespace table
