#include "ddz/ui/HandCards.h"

#include "ddz/LordData.h"
#include "ddz/LordUtil.h"
#include "ddz/ui/CardLoader.h"

#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"

#include <algorithm>

namespace ddz {

namespace {

const char* const kTag = "HandCards";
const char* const kRelayoutKey = "hand_relayout";

int visibleWidth()
{
    return static_cast<int>(VisibleRect::getVisibleRect().size.width);
}

bool isIn(const CardList& list, Card card)
{
    return std::find(list.begin(), list.end(), card) != list.end();
}

} // namespace

HandCards* HandCards::create(HandCardsListener* listener)
{
    auto* hand = new HandCards();
    if (!hand->initWithListener(listener)) {
        hand->release();
        return nullptr;
    }
    hand->autorelease();
    return hand;
}

bool HandCards::initWithListener(HandCardsListener* listener)
{
    if (!Layout::init()) {
        return false;
    }
    m_pListener = listener;
    const float width = static_cast<float>(visibleWidth());
    setContentSize({width, 320});
    m_pCardsLayout = engine::ui::Layout::create();
    addChild(m_pCardsLayout, 0);

    m_pCancelTrust = engine::ui::Button::create("ddz/lord/cancel_trust_btn_n.png", "ddz/lord/cancel_trust_btn_d.png");
    m_pCancelTrust->setPosition(width / 2, 80);
    m_pCancelTrust->setVisible(false);
    m_pCancelTrust->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        setTrust(false);
        LordData* data = LordData::instance();
        ZTInfo(kTag, "m_LordData->isTrust() = %d status = %d m_LordData->getGameStatus()= %d", data->m_cbTrust,
               data->m_cbUserStatus, data->m_cbGameStatus);
        if (m_pListener != nullptr) {
            m_pListener->onHandCards(1);
        }
    });
    addChild(m_pCancelTrust, 10, kCancelTrustTag);
    setTouchEnabled(true);
    setSwallowTouches(true);
    return true;
}

void HandCards::setCards(const CardList& cards)
{
    m_cards = cards;
    sortCards(m_cards);
    remagin();
}

void HandCards::addCards(const CardList& cards, bool animate)
{
    m_cards.insert(m_cards.end(), cards.begin(), cards.end());
    sortCards(m_cards);
    remagin();
    if (!animate) {
        return;
    }
    CardList pending = cards;
    for (int i = 0; i < static_cast<int>(m_cards.size()); ++i) {
        engine::ui::ImageView* card = cardAt(i);
        auto it = std::find(pending.begin(), pending.end(), m_cards[static_cast<std::size_t>(i)]);
        if (card == nullptr || it == pending.end()) {
            continue;
        }
        pending.erase(it);
        card->setPositionY(kCardY + 59);
        card->runAction(engine::MoveBy::create(0.6f, {0, -59}));
    }
}

void HandCards::takeoutCards(const CardList& cards)
{
    ZTInfo(kTag, "takeoutCards, size=%d", static_cast<int>(cards.size()));
    removeCards(cards);
    remagin();
    scheduleOnce([this](float) { remagin(); }, 0.2f, kRelayoutKey);
}

void HandCards::removeCards(const CardList& cards)
{
    ZTInfo(kTag, "removeCards, size=%d", static_cast<int>(cards.size()));
    ZTInfo(kTag, "removeCards, before m_Cards.size=%d", static_cast<int>(m_cards.size()));
    LordUtil::removeSomeOfObjectsFromList(m_cards, cards);
    ZTInfo(kTag, "removeCards, after m_Cards.size=%d", static_cast<int>(m_cards.size()));
}

CardList HandCards::getLastestCard() const
{
    CardList out;
    if (m_cards.empty()) {
        return out;
    }
    auto it = m_cards.rbegin();
    const int rank = *it & 0x0F;
    while (it != m_cards.rend() && (*it & 0x0F) == rank) {
        out.push_back(*it);
        ++it;
    }
    if (out.size() == 3 && it != m_cards.rend()) {
        out.push_back(*it);
    }
    return out;
}

engine::ui::ImageView* HandCards::cardAt(int index) const
{
    const auto& children = m_pCardsLayout->getChildren();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return dynamic_cast<engine::ui::ImageView*>(children[static_cast<std::size_t>(index)]);
}

bool HandCards::isRaised(int index) const
{
    engine::ui::ImageView* card = cardAt(index);
    return card != nullptr && card->getPositionY() > kCardY;
}

void HandCards::raise(int index, bool up)
{
    if (engine::ui::ImageView* card = cardAt(index)) {
        card->stopAllActions();
        card->setPositionY(up ? kRaisedY : kCardY);
    }
}

CardList HandCards::getUpperCards() const
{
    CardList raised;
    for (int i = 0; i < static_cast<int>(m_pCardsLayout->getChildrenCount()); ++i) {
        if (isRaised(i)) {
            raised.push_back(static_cast<Card>(cardAt(i)->getTag()));
        }
    }
    return raised;
}

CardList HandCards::getSelectedCards() const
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

void HandCards::setUpperCards(const CardList& cards)
{
    ZTInfo(kTag, "setUpperCards cards.size() =%d count = %d", static_cast<int>(cards.size()),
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

void HandCards::resetUpperCards()
{
    for (int i = 0; i < static_cast<int>(m_pCardsLayout->getChildrenCount()); ++i) {
        raise(i, false);
    }
}

void HandCards::setAllTouched(bool touched)
{
    ZTInfo(kTag, "HandCards::setAllTouched(bool flag) in flag = %d", touched ? 1 : 0);
    for (engine::Node* card : m_pCardsLayout->getChildren()) {
        if (engine::Node* mark = card->getChildByTag(kSelectedTag)) {
            mark->setVisible(touched);
        }
    }
}

void HandCards::setTrust(bool trust)
{
    ZTInfo(kTag, "setTrust, flag=%d", trust ? 1 : 0);
    m_bTrust = trust;
    setAllTouched(trust);
    m_pCancelTrust->setVisible(trust);
}

void HandCards::remagin()
{
    const int width = visibleWidth();
    const int n = static_cast<int>(m_cards.size());
    m_pCardsLayout->removeAllChildren();
    int margin = 70;
    if (n > 1 && (n - 1) * 70 + 115 >= width) {
        margin = (width - 116) / (n - 1);
    }
    m_fMargin = static_cast<float>(margin);
    m_fStartX = static_cast<float>(width - (116 + (n - 1) * margin)) / 2;
    ZTInfo(kTag, "remagin, m_fMargin=%d, m_fStartX=%f", margin, static_cast<double>(m_fStartX));
    engine::ui::ImageView* last = nullptr;
    for (int i = 0; i < n; ++i) {
        const Card byte = m_cards[static_cast<std::size_t>(i)];
        engine::ui::ImageView* card = CardLoader::getCard(CardLoader::CARD_HAND, byte);
        if (card == nullptr) {
            ZTInfo(kTag, "remagin, card is NULL, card=%d", byte);
            continue;
        }
        card->setTag(byte);
        card->setAnchorPoint({0, 0});
        card->setPosition(m_fStartX + static_cast<float>(i) * m_fMargin, kCardY);
        engine::ui::ImageView* mark = engine::ui::ImageView::create("ddz/lord/card/card_selected.png");
        mark->setAnchorPoint({0, 0});
        mark->setPosition(0, 0);
        mark->setVisible(m_bTrust);
        card->addChild(mark, 1, kSelectedTag);
        m_pCardsLayout->addChild(card, i);
        last = card;
    }
    if (m_bLord && last != nullptr) {
        engine::ui::ImageView* flag = engine::ui::ImageView::create("ddz/lord/card/card_lord_flag.png");
        flag->setAnchorPoint({1, 1});
        flag->setPosition(136, 190);
        last->addChild(flag, 2);
    }
    m_touchRect = engine::Rect(m_fStartX, kCardY, 116 + static_cast<float>(n - 1) * m_fMargin, 243);
}

bool HandCards::containsAll(const CardList* a, const CardList* b)
{
    if (a == nullptr || b == nullptr) {
        return true;
    }
    return !b->empty() && isIn(*a, b->back());
}

void HandCards::playTouchedSound()
{
    ZTInfo(kTag, "%s", "playTouchedSound");
    if (m_touchSound) {
        m_touchSound();
    }
}

int HandCards::getIndex(float x) const
{
    const int n = static_cast<int>(m_pCardsLayout->getChildrenCount());
    int index = m_fMargin > 0 ? static_cast<int>((x - m_fStartX) / m_fMargin) : 0;
    index = std::min(index, n - 1);
    ZTInfo(kTag, "getIndex, index=%d", index);
    return index;
}

engine::Vec2 HandCards::local(const engine::Touch* touch) const
{
    return touch->getLocation() - VisibleRect::leftBottom();
}

std::pair<int, int> HandCards::touchedRange(const engine::Touch* touch) const
{
    int a = std::max(0, getIndex(touch->getStartLocation().x - VisibleRect::leftBottom().x));
    int b = std::max(0, getIndex(local(touch).x));
    if (a > b) {
        std::swap(a, b);
    }
    return {a, b};
}

void HandCards::showTouched(int from, int to)
{
    for (int i = 0; i < static_cast<int>(m_pCardsLayout->getChildrenCount()); ++i) {
        if (engine::Node* mark = cardAt(i)->getChildByTag(kSelectedTag)) {
            mark->setVisible(i >= from && i <= to);
        }
    }
}

bool HandCards::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/)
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

void HandCards::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    if (!m_bTouching) {
        return;
    }
    const auto [a, b] = touchedRange(touch);
    if (b - a + 1 != m_nTouchedCount) {
        m_nTouchedCount = b - a + 1;
        playTouchedSound();
    }
    showTouched(a, b);
}

void HandCards::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/)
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
    showTouched(0, -1);
}

void HandCards::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    onTouchEnded(touch, event);
}

void HandCards::slide()
{
    CardList touched = getSelectedCards();
    CardList raised = getUpperCards();
    sortCards(raised);
    CardList both = touched;
    for (Card card : raised) {
        if (!isIn(touched, card)) {
            both.push_back(card);
        }
    }
    sortCards(both);

    CardList next;
    if (containsAll(&raised, &touched)) {
        next = raised;
        LordUtil::removeSomeOfObjectsFromList(next, touched);
    } else {
        CardList parsedBoth = both;
        CardList parsedRaised = raised;
        const int bothType = CardPattern::parseCards(parsedBoth).getCardsType();
        const int raisedType = CardPattern::parseCards(parsedRaised).getCardsType();
        const bool raisedTakesKickers = raisedType == kTypeTriple || raisedType == kTypePlaneWithSingles ||
                                        raisedType == kTypePlaneWithPairs;
        if (bothType != kTypeInvalid || raisedTakesKickers) {
            next = both;
        } else {
            next = touched;
            CardList parsedTouched = touched;
            if (touched.size() >= 4 && CardPattern::parseCards(parsedTouched).getCardsType() == kTypeInvalid) {
                if (FoundCards chain = LordUtil::findSingleDragonCard(touched); chain && chain->size() >= 5) {
                    next = *chain;
                } else if (FoundCards pairs = LordUtil::findDoubleDragonCard(touched); pairs && pairs->size() >= 6) {
                    next = *pairs;
                } else if (FoundCards plane = LordUtil::findThreeDragonCard(touched); plane && plane->size() >= 6) {
                    next = *plane;
                }
            }
        }
    }
    setUpperCards(next);
}

} // namespace ddz
