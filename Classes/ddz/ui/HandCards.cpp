/*
 * Fits the shared hand row to Dou Dizhu by giving it this table's pictures and measures and
 * answering the questions it asks through virtual calls. Those answers come from the pattern
 * parser and the chain finders, so no rule is written out here. The listener hears of a cancelled
 * trust as event 1.
 */
#include "ddz/ui/HandCards.h"

#include "ddz/LordData.h"
#include "ddz/LordUtil.h"
#include "ddz/ui/CardLoader.h"

#include "core/ZTLog.h"

#include <algorithm>

namespace ddz {

HandCards* HandCards::create(HandCardsListener* listener)
{
    // The new hand is owned here until autorelease, so a failed initWithLook has to release it by
    // hand before returning null.
    auto* hand = new HandCards();
    Look look;
    look.pictures = &CardLoader::pictures();
    look.sort = &sortCards;
    look.cardY = kCardY;
    look.raisedY = kRaisedY;
    look.addedRise = 59;
    look.margin = 70;
    look.cardWidth = kCardWidth;
    look.touchHeight = 243;
    look.selectedMark = "ddz/lord/card/card_selected.png";
    look.cancelTrustNormal = "ddz/lord/cancel_trust_btn_n.png";
    look.cancelTrustPressed = "ddz/lord/cancel_trust_btn_d.png";
    look.lordFlag = "ddz/lord/card/card_lord_flag.png";
    look.lordFlagAt = {136, 190};
    if (!hand->initWithLook(look)) {
        hand->release();
        return nullptr;
    }
    hand->m_pListener = listener;
    hand->autorelease();
    return hand;
}

void HandCards::onCancelTrust()
{
    LordData* data = LordData::instance();
    ZTInfo("HandCards", "m_LordData->isTrust() = %d status = %d m_LordData->getGameStatus()= %d", data->m_cbTrust,
           data->m_cbUserStatus, data->m_cbGameStatus);
    if (m_pListener != nullptr) {
        m_pListener->onHandCards(1);
    }
}

CardList HandCards::getLastestCard() const
{
    const CardList& cards = getLeftHandCards();
    CardList out;
    if (cards.empty()) {
        return out;
    }
    // The walk starts at the back, where the lowest cards lie, and compares the low four bits as
    // rank. A hand ending 0x14, 0x23, 0x13, 0x03 yields the three cards of rank 3 and then 0x14; a
    // hand of just those three yields the bare triple.
    auto it = cards.rbegin();
    const int rank = *it & 0x0F;
    while (it != cards.rend() && (*it & 0x0F) == rank) {
        out.push_back(*it);
        ++it;
    }
    if (out.size() == 3 && it != cards.rend()) {
        out.push_back(*it);
    }
    return out;
}

bool HandCards::containsAll(const CardList* a, const CardList* b)
{
    if (a == nullptr || b == nullptr) {
        return true;
    }
    return !b->empty() && std::find(a->begin(), a->end(), b->back()) != a->end();
}

bool HandCards::sweptOverRaised(const CardList& raised, const CardList& swiped) const
{
    return containsAll(&raised, &swiped);
}

bool HandCards::isPlayable(const CardList& cards) const
{
    // The parser gets a copy, so whatever it does to its argument cannot reach the caller's list.
    CardList parsed = cards;
    return CardPattern::parseCards(parsed).getCardsType() != kTypeInvalid;
}

bool HandCards::takesKickers(const CardList& raised) const
{
    CardList parsed = raised;
    const int type = CardPattern::parseCards(parsed).getCardsType();
    return type == kTypeTriple || type == kTypePlaneWithSingles || type == kTypePlaneWithPairs;
}

std::optional<CardList> HandCards::longestChainIn(const CardList& swiped) const
{
    return longestOf(swiped, &LordUtil::findSingleDragonCard, &LordUtil::findDoubleDragonCard, &LordUtil::findThreeDragonCard);
}

} // namespace ddz
