#pragma once
// What the Pao De Kuai rules tests share: hands written as text (the Dou Dizhu tests' card text:
// both games use the same card bytes and hand order), a parse of such a text, and a table state
// where the first-lead rule is off unless a test turns it on.

#include "ddz/CardText.h"
#include "zmz/LordData.h"
#include "zmz/LordUtil.h"

#include <gtest/gtest.h>

#include <string>

namespace zmztest {

using ddztest::cards;
using ddztest::sorted;
using ddztest::sortedCards;
using ddztest::text;

inline zmz::CardsInfo info(const std::string& cardText)
{
    zmz::CardList list = sortedCards(cardText);
    return zmz::CardPattern::parseCards(list);
}

// A later round of a table without the heart-3 rule: leads are free.
inline void freeLeads()
{
    zmz::LordData::instance()->m_bHeartThreeRule = false;
    zmz::LordData::instance()->setCurrentGameCount(2);
}

} // namespace zmztest
