/*
 * Fits the table kit's hand row to this game. create() fills the row's look with this game's
 * pictures, sizes and sort order; the overrides then answer the row's questions about slides and
 * raised cards, mostly by parsing the cards as a pattern. Beside that it picks the cards of an
 * automatic lead and lays out face-down cards while dealing.
 */
#include "zmz/ui/HandCards.h"

#include "zmz/CardLoader.h"
#include "zmz/LordData.h"
#include "zmz/LordUtil.h"
#include "zmz/SoundManager.h"

#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zmz {

namespace {

constexpr float kCardWidth = 116;

float visibleWidth() { return VisibleRect::getVisibleRect().size.width; }

bool parsesAs(const CardList& cards, std::initializer_list<int> types)
{
    // The parser works on a copy, so the caller's list keeps its cards and order.
    CardList parsed = cards;
    const int type = CardPattern::parseCards(parsed).getCardsType();
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

HandCards* HandCards::create(HandCardsListener* listener)
{
    auto* hand = new HandCards();
    Look look;
    look.pictures = &CardLoader::pictures();
    look.sort = &sortCards;
    look.cardY = kLoweredY;
    look.raisedY = kRaisedY;
    look.addedRise = 30;
    look.margin = 50;
    look.cardWidth = kCardWidth;
    look.touchHeight = 185;
    look.height = 200;
    look.selectedMark = "zmz/lord/card/card_selected.png";
    look.cancelTrustNormal = "zmz/lord/cancel_trust_btn_n.png";
    look.cancelTrustPressed = "zmz/lord/cancel_trust_btn_d.png";
    look.lordFlag = "zmz/lord/card/card_lord_flag.png";
    look.lordFlagAt = {116, 155};
    // Until autorelease() the new row is held only by its creation reference, so a failed setup
    // has to release it here. The listener is kept as a plain pointer and must outlive the row.
    if (!hand->initWithLook(look)) {
        hand->release();
        return nullptr;
    }
    hand->m_pListener = listener;
    hand->setTouchSound([] { SoundManager::instance()->playGameSound(8); });
    hand->autorelease();
    return hand;
}

void HandCards::onCancelTrust()
{
    LordData* data = LordData::instance();
    ZTInfo("HandCards", "m_LordData->isTrust() = %d status = %d m_LordData->getGameStatus()= %d", data->isTrust() ? 1 : 0,
           data->getStatus(), data->getGameStatus());
    // Trust is not changed here; the press is only passed on as event 1.
    if (m_pListener != nullptr) {
        m_pListener->onHandCards(1);
    }
}

int HandCards::getLastestCard(unsigned char* buf, int nextCount) const
{
    const CardList& hand = getLeftHandCards();
    if (hand.empty()) {
        return 1;
    }
    // the hand runs from the highest card down: the lowest group is at the back
    const std::size_t n = hand.size();
    std::size_t i = 0;
    const int value = table::cardValue(hand[n - 1]);
    // Collects up to four cards of the lowest value: a hand ending 6 4 4 gives 4 4 and i = 2.
    while (i < n && i < 4 && table::cardValue(hand[n - 1 - i]) == value) {
        buf[i] = hand[n - 1 - i];
        ++i;
    }
    // Three of a kind takes the next card up: 7 5 3 3 3 leads 3 3 3 5. With nothing else in hand
    // the triple goes alone.
    if (i == 3 && n > 3) {
        buf[3] = hand[n - 4];
        i = 4;
        if (nextCount == 1) {
            return 4;
        }
    }
    if (nextCount == 1) {
        // Against a next player with one card, a lone lowest card is swapped for the highest, the
        // hardest to beat: K 9 4 leads K.
        if (i == 1) {
            buf[0] = hand.front();
        }
        return static_cast<int>(i);
    }
    // Against two cards a low pair is split, since a higher pair would let that player go out. A
    // pair that is the whole hand is still led.
    if (nextCount == 2 && i == 2 && n > 2) {
        buf[1] = 0;
        return 1;
    }
    return static_cast<int>(i);
}

void HandCards::displayOneBackCard()
{
    const float w = visibleWidth();
    // Seventeen overlapped cards span one width plus 16 steps, and 116 + 16 * 50 = 916. On a width
    // of 800 the step is 684 / 16 = 42 in whole numbers.
    const float margin = w < 916 ? static_cast<float>(static_cast<int>(w - kCardWidth) / 16) : 50.0f;
    const float startX = (w - (kCardWidth + 16 * margin)) / 2;
    engine::ui::ImageView* back = CardLoader::pictures().makeBack(table::CardUse::Hand);
    if (back == nullptr) {
        return;
    }
    back->setAnchorPoint({0, 0});
    // The child count serves as the card's index, so each call lands one step further right.
    back->setPosition(startX + static_cast<float>(getCardsLayout()->getChildrenCount()) * margin, kLoweredY);
    getCardsLayout()->addChild(back);
}

bool HandCards::containsAll(const CardList* a, const CardList* b)
{
    if (a == nullptr || b == nullptr) {
        return true;
    }
    if (b->empty()) {
        return false;
    }
    // a slide over raised cards takes back all of them; one raised card under a wider slide is
    // no reason to lower the rest
    return std::all_of(b->begin(), b->end(), [a](Card card) { return std::find(a->begin(), a->end(), card) != a->end(); });
}

bool HandCards::sweptOverRaised(const CardList& raised, const CardList& swiped) const
{
    // With 5 6 7 raised, a slide over 6 7 counts; with only 6 raised, a slide over 5 6 7 does not.
    return containsAll(&raised, &swiped);
}

bool HandCards::isPlayable(const CardList& cards) const
{
    // Judges the shape alone, not whether it beats the last play.
    return !parsesAs(cards, {kTypeInvalid, kTypeNone});
}

bool HandCards::takesKickers(const CardList& raised) const
{
    return parsesAs(raised, {kTypeTriple, kTypeTriplesWithSingles, kTypeTriplesWithPairs});
}

std::optional<CardList> HandCards::longestChainIn(const CardList& swiped) const
{
    return longestOf(swiped, &LordUtil::findSingleDragonCard, &LordUtil::findDoubleDragonCard, &LordUtil::findThreeDragonCard);
}

} // namespace zmz
