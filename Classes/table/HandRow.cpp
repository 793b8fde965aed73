/*
 * Keeps a hand as a list of card bytes and draws it as a row of overlapping images that the player
 * raises and lowers by touch. The list is the source: remagin throws the images away and rebuilds
 * them from it, each tagged with its byte, so a change to the list shows only after a remagin.
 * Which cards are raised is held only in the images' heights, and the highlight marks show what a
 * touch covers. A touch moves the marks as it goes; on release one or two cards are toggled, while
 * a wider sweep goes to slide, which asks the game's rules what to raise.
 */
#include "table/HandRow.h"

#include "table/CardMechanics.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"

#include <algorithm>

namespace table {

namespace {

const char* const kRelayoutKey = "hand_relayout";

int visibleWidth()
{
    return static_cast<int>(VisibleRect::getVisibleRect().size.width);
}

bool isIn(const HandRow::CardList& list, HandRow::Card card)
{
    return std::find(list.begin(), list.end(), card) != list.end();
}

} // namespace

// Must succeed before any other method is used, since it creates the card layer and the button
// they reach without a null check. The look is copied, but its pictures, sort and logTag are
// pointers: the first two must be set, and what they point to must outlive the row.
bool HandRow::initWithLook(const Look& look)
{
    if (!Layout::init()) {
        return false;
    }
    m_look = look;
    m_fMargin = static_cast<float>(look.margin);
    const float width = static_cast<float>(visibleWidth());
    setContentSize({width, look.height});
    m_pCardsLayout = engine::ui::Layout::create();
    addChild(m_pCardsLayout, 0);

    m_pCancelTrust = engine::ui::Button::create(look.cancelTrustNormal, look.cancelTrustPressed);
    m_pCancelTrust->setPosition(width / 2, look.cancelTrustY);
    m_pCancelTrust->setVisible(false);
    m_pCancelTrust->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        // Trust is left first, so an onCancelTrust override already finds isTrust() false and the
        // button hidden.
        setTrust(false);
        onCancelTrust();
    });
    addChild(m_pCancelTrust, 10, kCancelTrustTag);
    setTouchEnabled(true);
    setSwallowTouches(true);
    return true;
}

void HandRow::setCards(const CardList& cards)
{
    m_cards = cards;
    m_look.sort(m_cards);
    remagin();
}

void HandRow::addCards(const CardList& cards, bool animate)
{
    m_cards.insert(m_cards.end(), cards.begin(), cards.end());
    m_look.sort(m_cards);
    remagin();
    if (!animate) {
        return;
    }
    // Sorting has scattered the new cards through the hand, so they are found again by value. Each
    // entry is struck off once matched, so a byte named once animates one image even if the hand
    // holds it twice.
    CardList pending = cards;
    for (int i = 0; i < static_cast<int>(m_cards.size()); ++i) {
        engine::ui::ImageView* card = cardAt(i);
        auto it = std::find(pending.begin(), pending.end(), m_cards[static_cast<std::size_t>(i)]);
        if (card == nullptr || it == pending.end()) {
            continue;
        }
        pending.erase(it);
        // Starts high and falls by the same distance: with addedRise 30 the card goes from cardY +
        // 30 to cardY in 0.6 seconds.
        card->setPositionY(m_look.cardY + m_look.addedRise);
        card->runAction(engine::MoveBy::create(0.6f, {0, -m_look.addedRise}));
    }
}

// Lays the row out at once and again 0.2 seconds later, from whatever m_cards holds by then. The
// second rebuild also lowers cards raised in between.
void HandRow::takeoutCards(const CardList& cards)
{
    ZTInfo(m_look.logTag, "takeoutCards, size=%d", static_cast<int>(cards.size()));
    removeCards(cards);
    remagin();
    scheduleOnce([this](float) { remagin(); }, 0.2f, kRelayoutKey);
}

// Changes the list alone; the images stay as they were until the caller runs remagin, as
// takeoutCards does.
void HandRow::removeCards(const CardList& cards)
{
    ZTInfo(m_look.logTag, "removeCards, size=%d", static_cast<int>(cards.size()));
    ZTInfo(m_look.logTag, "removeCards, before m_Cards.size=%d", static_cast<int>(m_cards.size()));
    table::eraseFirstEqual(m_cards, cards);
    ZTInfo(m_look.logTag, "removeCards, after m_Cards.size=%d", static_cast<int>(m_cards.size()));
}

// Gives null for an index outside the row, which lets isRaised and raise take any index.
engine::ui::ImageView* HandRow::cardAt(int index) const
{
    const auto& children = m_pCardsLayout->getChildren();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return dynamic_cast<engine::ui::ImageView*>(children[static_cast<std::size_t>(index)]);
}

// Height alone decides: anything strictly above cardY counts, including a card still falling into
// place after addCards.
bool HandRow::isRaised(int index) const
{
    engine::ui::ImageView* card = cardAt(index);
    return card != nullptr && card->getPositionY() > m_look.cardY;
}

void HandRow::raise(int index, bool up)
{
    if (engine::ui::ImageView* card = cardAt(index)) {
        // A card may still be falling from addCards; without the stop, that move would go on
        // shifting it away from the height set here.
        card->stopAllActions();
        card->setPositionY(up ? m_look.raisedY : m_look.cardY);
    }
}

// Lists the raised cards from left to right, reading each byte back from the tag that remagin put
// on the image.
HandRow::CardList HandRow::getUpperCards() const
{
    CardList raised;
    for (int i = 0; i < static_cast<int>(m_pCardsLayout->getChildrenCount()); ++i) {
        if (isRaised(i)) {
            raised.push_back(static_cast<Card>(cardAt(i)->getTag()));
        }
    }
    return raised;
}

HandRow::CardList HandRow::getSelectedCards() const
{
    CardList selected;
    for (engine::Node* card : m_pCardsLayout->getChildren()) {
        engine::Node* mark = card->getChildByTag(kSelectedTag);
        if (mark != nullptr && mark->isVisible()) {
            selected.push_back(static_cast<Card>(card->getTag()));
        }
    }
    return selected;
}

// Sets the whole row, not just the named cards: a card that is not in the list is lowered.
void HandRow::setUpperCards(const CardList& cards)
{
    ZTInfo(m_look.logTag, "setUpperCards cards.size() =%d count = %d", static_cast<int>(cards.size()),
           static_cast<int>(m_pCardsLayout->getChildrenCount()));
    // Equal bytes cannot occur in one deck, but a list may name a card twice: each entry raises
    // one card at most.
    CardList pending = cards;
    for (int i = 0; i < static_cast<int>(m_pCardsLayout->getChildrenCount()); ++i) {
        const Card card = static_cast<Card>(cardAt(i)->getTag());
        auto it = std::find(pending.begin(), pending.end(), card);
        const bool up = it != pending.end();
        if (up) {
            pending.erase(it);
        }
        raise(i, up);
    }
}

void HandRow::resetUpperCards()
{
    for (int i = 0; i < static_cast<int>(m_pCardsLayout->getChildrenCount()); ++i) {
        raise(i, false);
    }
}

// Switches the highlights without moving a card. While they are on, getSelectedCards returns the
// whole row.
void HandRow::setAllTouched(bool touched)
{
    ZTInfo(m_look.logTag, "HandCards::setAllTouched(bool flag) in flag = %d", touched ? 1 : 0);
    for (engine::Node* card : m_pCardsLayout->getChildren()) {
        if (engine::Node* mark = card->getChildByTag(kSelectedTag)) {
            mark->setVisible(touched);
        }
    }
}

// The flag makes onTouchBegan refuse new touches and makes remagin build its images already
// highlighted, so the locked look survives a new layout.
void HandRow::setTrust(bool trust)
{
    ZTInfo(m_look.logTag, "setTrust, flag=%d", trust ? 1 : 0);
    m_bTrust = trust;
    setAllTouched(trust);
    m_pCancelTrust->setVisible(trust);
}

// Rebuilds every image from m_cards, so all cards come back lowered and earlier pointers from
// cardAt must not be kept. The start, margin and touch area are renewed together, because getIndex
// turns a position into a card with the same numbers.
void HandRow::remagin()
{
    const int width = visibleWidth();
    const int n = static_cast<int>(m_cards.size());
    const int cardWidth = static_cast<int>(m_look.cardWidth);
    m_pCardsLayout->removeAllChildren();
    int margin = m_look.margin;
    // Cards are squeezed only when the row would fill the width. With 20 cards of width 116,
    // margin 50 and a width of 1000, 19 * 50 + 115 = 1065 is too wide, so the margin becomes 884 /
    // 19 = 46 and the row starts at (1000 - 990) / 2 = 5. The n > 1 test also keeps the division
    // from a zero divisor.
    if (n > 1 && (n - 1) * margin + cardWidth - 1 >= width) {
        margin = (width - cardWidth) / (n - 1);
    }
    m_fMargin = static_cast<float>(margin);
    m_fStartX = static_cast<float>(width - (cardWidth + (n - 1) * margin)) / 2;
    ZTInfo(m_look.logTag, "remagin, m_fMargin=%d, m_fStartX=%f", margin, static_cast<double>(m_fStartX));
    engine::ui::ImageView* last = nullptr;
    for (int i = 0; i < n; ++i) {
        const Card byte = m_cards[static_cast<std::size_t>(i)];
        engine::ui::ImageView* card = m_look.pictures->make(CardUse::Hand, byte);
        if (card == nullptr) {
            ZTErr(m_look.logTag, "remagin, card is NULL, card=%d", byte);
            continue;
        }
        card->setTag(byte);
        card->setAnchorPoint({0, 0});
        card->setPosition(m_fStartX + static_cast<float>(i) * m_fMargin, m_look.cardY);
        engine::ui::ImageView* mark = engine::ui::ImageView::create(m_look.selectedMark);
        mark->setAnchorPoint({0, 0});
        mark->setPosition(0, 0);
        mark->setVisible(m_bTrust);
        card->addChild(mark, 1, kSelectedTag);
        m_pCardsLayout->addChild(card, i);
        last = card;
    }
    // The flag hangs on the last image built, so setLord takes effect at the next remagin.
    if (m_bLord && last != nullptr) {
        engine::ui::ImageView* flag = engine::ui::ImageView::create(m_look.lordFlag);
        flag->setAnchorPoint({1, 1});
        flag->setPosition(m_look.lordFlagAt);
        last->addChild(flag, 2);
    }
    m_touchRect = engine::Rect(m_fStartX, m_look.cardY, m_look.cardWidth + static_cast<float>(n - 1) * m_fMargin,
                               m_look.touchHeight);
}

void HandRow::playTouchedSound()
{
    ZTInfo(m_look.logTag, "%s", "playTouchedSound");
    if (m_touchSound) {
        m_touchSound();
    }
}

// Each card shows one margin's width except the last, which shows in full, so positions past its
// first strip are clamped to it: with start 0, margin 50 and 3 cards, x = 120 gives 2 and x = 210
// gives 4, clamped to 2. The low end is left open: the result is -1 for an empty row and can be
// negative left of the start, which callers must handle.
int HandRow::getIndex(float x) const
{
    const int n = static_cast<int>(m_pCardsLayout->getChildrenCount());
    int index = m_fMargin > 0 ? static_cast<int>((x - m_fStartX) / m_fMargin) : 0;
    index = std::min(index, n - 1);
    ZTInfo(m_look.logTag, "getIndex, index=%d", index);
    return index;
}

engine::Vec2 HandRow::local(const engine::Touch* touch) const
{
    return touch->getLocation() - VisibleRect::leftBottom();
}

// Recomputed from the touch's start point each time, so sweeping back narrows the range. A sweep
// from card 7 to card 3 gives {3, 7}; positions left of the row count as card 0.
std::pair<int, int> HandRow::touchedRange(const engine::Touch* touch) const
{
    int a = std::max(0, getIndex(touch->getStartLocation().x - VisibleRect::leftBottom().x));
    int b = std::max(0, getIndex(local(touch).x));
    if (a > b) {
        std::swap(a, b);
    }
    return {a, b};
}

void HandRow::showTouched(int from, int to)
{
    for (int i = 0; i < static_cast<int>(m_pCardsLayout->getChildrenCount()); ++i) {
        if (engine::Node* mark = cardAt(i)->getChildByTag(kSelectedTag)) {
            mark->setVisible(i >= from && i <= to);
        }
    }
}

// Returning false declines the touch and leaves m_bTouching unset, so the later handlers ignore
// it. An empty hand still has a touch area, and the negative index is what turns it away.
bool HandRow::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
{
    if (m_bTrust || !isVisible()) {
        return false;
    }
    const engine::Vec2 at = local(touch);
    if (!m_touchRect.containsPoint(at)) {
        return false;
    }
    const int index = getIndex(at.x);
    if (index < 0 || cardAt(index) == nullptr) {
        return false;
    }
    showTouched(index, index);
    playTouchedSound();
    m_nTouchedCount = 1;
    m_bTouching = true;
    return true;
}

void HandRow::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    if (!m_bTouching) {
        return;
    }
    const auto [a, b] = touchedRange(touch);
    // The sound follows the number of cards covered, not each move event: going from card 3 to
    // card 5 raises the count to 3 and plays it, while moving within card 5 stays silent.
    if (b - a + 1 != m_nTouchedCount) {
        m_nTouchedCount = b - a + 1;
        playTouchedSound();
    }
    showTouched(a, b);
}

void HandRow::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/)
{
    if (!m_bTouching) {
        return;
    }
    m_bTouching = false;
    m_nTouchedCount = 0;
    if (m_pCardsLayout->getChildrenCount() == 0) {
        return;
    }
    const auto [a, b] = touchedRange(touch);
    // A difference of 2 already means three cards, which is a slide. One or two cards move
    // together: if either is down both go up, and only when all are up do they go down.
    if (b - a > 1) {
        slide();
    } else {
        bool allRaised = true;
        for (int i = a; i <= b; ++i) {
            allRaised = allRaised && isRaised(i);
        }
        for (int i = a; i <= b; ++i) {
            raise(i, !allRaised);
        }
    }
    // An empty range clears every highlight. It has to come last, because slide reads the swept
    // cards from those marks.
    showTouched(0, -1);
}

// A cancelled touch is applied like a finished one, which also clears the marks and the touching
// state.
void HandRow::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    onTouchEnded(touch, event);
}

// The order of the finders outranks length: a straight of 5 is returned even if a pair chain of 8
// exists. A chain below its minimum is passed over and the next finder is tried.
std::optional<HandRow::CardList> HandRow::longestOf(const CardList& swiped, ChainFinder straight, ChainFinder pairs,
                                                    ChainFinder triples)
{
    const std::pair<ChainFinder, std::size_t> finders[] = {{straight, 5}, {pairs, 6}, {triples, 6}};
    for (const auto& [find, minimum] : finders) {
        if (std::optional<CardList> chain = find(swiped); chain && chain->size() >= minimum) {
            return chain;
        }
    }
    return std::nullopt;
}

// Decides from the marked and the raised cards which ones end up raised, then sets the whole row
// at once through setUpperCards.
void HandRow::slide()
{
    CardList touched = getSelectedCards();
    CardList raised = getUpperCards();
    m_look.sort(raised);
    CardList both = touched;
    // A card both raised and swept must enter the union once, or the combination checked below
    // would hold it twice.
    for (Card card : raised) {
        if (!isIn(touched, card)) {
            both.push_back(card);
        }
    }
    m_look.sort(both);

    CardList next;
    // Order matters: lowering is tested before extending. With 5, 6, 7 raised and a sweep the game
    // counts as going over them, the swept cards are taken out of the raised ones and the rest
    // stay up.
    if (sweptOverRaised(raised, touched)) {
        next = raised;
        table::eraseFirstEqual(next, touched);
    } else if (isPlayable(both) || takesKickers(raised)) {
        next = both;
    } else {
        next = touched;
        // Fewer than four swept cards, or a playable set, are raised as they are. Otherwise they
        // are cut down to a chain if the game finds one, and stay whole if it does not.
        if (touched.size() >= 4 && !isPlayable(touched)) {
            if (std::optional<CardList> chain = longestChainIn(touched)) {
                next = *chain;
            }
        }
    }
    setUpperCards(next);
}

} // namespace table
