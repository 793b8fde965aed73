/*
 * Judges and suggests plays for a three-seat card table. isValidTakeOutCards sorts a selection,
 * parses it into a type, value and count, then applies the first-lead rule and the play rules.
 * prompt gives table::pressHint a search step that picks a finder by the reference's type, plus an
 * acceptance check that runs the same rule code. When the finders used by that step see no play of
 * the wanted type, they turn to findBomb. The pair search keeps its stage in the per-thread
 * g_refind, which a call to isValidTakeOutCards clears. The finders need a hand sorted highest
 * first.
 */
#include "zmz/LordUtil.h"

#include "core/ZTLog.h"
#include "table/Seats.h"

#include <algorithm>

namespace zmz {
namespace {

constexpr const char* kTag = "LordUtil";

// Ranks compare as plain numbers, so the ace and the two stand above the king as 14 and 15 rather
// than below the three.
constexpr int kKing = 13;
constexpr int kAce = 14;
constexpr int kTwo = 15;

// While false the pair hint offers pure pairs; once they are used up it splits triples.
// Per thread: the client's hint button runs on the main thread, and a table's bots may run the
// same hint on a server's thread without moving the player's place in the hint cycle.
thread_local bool g_refind = false;

inline int val(Card card)
{
    return getCardValue(card);
}

inline int val(const CardList& cards, std::size_t i)
{
    return getCardValue(cards[i]);
}

bool hasValue(const CardList& cards, int value)
{
    return std::any_of(cards.begin(), cards.end(), [value](Card c) { return val(c) == value; });
}

bool holds(const CardList& cards, Card card)
{
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

void append(CardList& to, const CardList& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// Kickers for a triple are drawn from this copy, because passesPlayRules refuses a triple with
// kickers that contains a two. The order is kept, so the result is still sorted for the finders.
CardList withoutTwos(const CardList& hand)
{
    CardList out;
    out.reserve(hand.size());
    std::copy_if(hand.begin(), hand.end(), std::back_inserter(out), [](Card c) { return val(c) != kTwo; });
    return out;
}

// A higher four would win on value alone, so this one needs its own test: beats uses it to turn
// away other plays.
bool isFourOfThrees(const CardsInfo& info)
{
    return info.getCardsType() == kTypeFour && info.getCardsValue() == 3;
}

// This game's order of plays on the table: two jokers over everything; nothing over three aces
// or four threes; three aces over every other four; a four over every other play and lower
// fours; else the same type and count with a higher value.
bool beats(const CardsInfo& play, const CardsInfo& last)
{
    const std::uint16_t type = play.getCardsType();
    const std::uint16_t lastType = last.getCardsType();
    // This must come first: the two jokers win even over three aces and four threes, which the
    // next test closes to everything else.
    if (type == kTypeJokers) {
        return true;
    }
    if (lastType == kTypeThreeAces || lastType == kTypeJokers || isFourOfThrees(last)) {
        return false;
    }
    if (type == kTypeThreeAces) {
        return true;
    }
    // A four on a four skips this and is settled by value below: four nines beat four sevens, not
    // the other way round.
    if (type == kTypeFour && lastType != kTypeFour) {
        return true;
    }
    // Counts must be equal, so a five-card straight up to ten does not answer a six-card straight
    // up to nine.
    return type == lastType && play.getCardsCount() == last.getCardsCount() &&
           play.getCardsValue() > last.getCardsValue();
}

// Every rule but the heart-3 one, on a parsed selection.
bool passesPlayRules(const CardList& sorted, const CardsInfo& info, const CardsInfo* last, const CardList& hand,
                     int nextCount)
{
    // A bare chain of triples counts as no play, although findThreeDragonCard can return one, so a
    // found chain must not be taken as playable without this check.
    const std::uint16_t type = info.getCardsType();
    if (type == kTypeNone || type == kTypeInvalid || type == kTypeTripleChain) {
        return false;
    }
    // The whole selection is searched, so a two is refused both as the triple and as a kicker. A
    // plain triple and a four with kickers are not covered.
    if ((type == kTypeThreeWithOne || type == kTypeThreeWithTwo || type == kTypeTriplesWithSingles ||
         type == kTypeTriplesWithPairs) &&
        hasValue(sorted, kTwo)) {
        return false;
    }
    // with one card left next door, a single must be the own highest
    if (nextCount == 1 && type == kTypeSingle) {
        const Card chosen = sorted.front();
        // Only a strictly higher rank refuses the single: from K K 9 either king passes and the 9
        // does not. This holds for leads and answers alike.
        for (Card c : hand) {
            if (c != chosen && val(c) > val(chosen)) {
                return false;
            }
        }
    }
    return last == nullptr || beats(info, *last);
}

// The first lead must take the heart 3, or all four threes when the hand holds them.
bool takesTheThrees(const CardList& sorted, const CardList& hand)
{
    // Exactly those four cards pass, so a four with kickers built on the threes fails here.
    if (LordUtil::findCardNum(hand, 3) == 4) {
        return sorted.size() == 4 && LordUtil::findCardNum(sorted, 3) == 4;
    }
    // A hand without the heart 3 may lead anything as far as this rule goes.
    return !holds(hand, kHeartThree) || holds(sorted, kHeartThree);
}

} // namespace

void LeadRule::setHeartThreeFirst(bool on)
{
    // The remembered search needs no reset, since its answer depends on the hand and nextCount and
    // not on this flag.
    m_heartThreeFirst = on;
}

// Asked only when a lead without the heart 3 was tried, so one answer per hand is kept.
bool LeadRule::hasLeadWithHeartThree(const CardList& hand, int nextCount) const
{
    // The key covers both inputs of the search. The same cards in another order count as a
    // different hand and are searched again.
    if (m_searchedNextCount == nextCount && m_searchedHand == hand) {
        return m_searchAnswer;
    }
    CardList others = hand;
    // The heart 3 is put into each tried play by hand, so it must not also be among the optional
    // cards.
    table::eraseFirstEqual(others, CardList{kHeartThree});
    bool found = false;
    // Each of these cards gets one bit of the mask, so the limit of 20 bounds the loop at
    // 1,048,576 subsets and keeps the shift inside 32 bits.
    const std::size_t n = std::min<std::size_t>(others.size(), 20);
    CardList play;
    play.reserve(n + 1);
    // Mask 0 is the heart 3 alone, which already passes unless nextCount is 1 and the hand has a
    // higher card. Only then does the search go on to larger sets, stopping at the first that
    // passes.
    for (std::uint32_t mask = 0; mask < (1u << n) && !found; ++mask) {
        play.assign(1, kHeartThree);
        for (std::size_t i = 0; i < n; ++i) {
            if (mask & (1u << i)) {
                play.push_back(others[i]);
            }
        }
        sortCards(play);
        CardList parsed = play;
        const CardsInfo info = CardPattern::parseCards(parsed);
        found = passesPlayRules(parsed, info, nullptr, hand, nextCount);
    }
    m_searchedHand = hand;
    m_searchedNextCount = nextCount;
    m_searchAnswer = found;
    return found;
}

namespace {

// The whole check of isValidTakeOutCards on a sorted selection, without touching the pair
// hint's state.
bool acceptable(const CardList& sorted, const CardsInfo* last, const CardList& hand, int nextCount, bool logIt,
                const LeadRule& rule)
{
    // The parse works on a copy, so the first-lead test below still reads the selection as it was
    // handed in.
    CardList parsed = sorted;
    const CardsInfo info = CardPattern::parseCards(parsed);
    if (last == nullptr && rule.heartThreeFirst() && !takesTheThrees(sorted, hand)) {
        // the rule gives way only when it would leave no lead at all
        if (holds(hand, kHeartThree) && LordUtil::findCardNum(hand, 3) < 4 &&
            !rule.hasLeadWithHeartThree(hand, nextCount)) {
            // Example: nextCount is 1 and the hand is K, 9 and the heart 3. The single 3 is not
            // the highest card, and no larger set with it forms a pattern, so the king may lead.
            ZTInfo(kTag, "heart three rule leaves no lead, other rules decide");
        } else {
            // Holding all four threes keeps the rule in force without a search, since those four
            // are themselves a lead that passes.
            return false;
        }
    }
    if (logIt) {
        if (last != nullptr) {
            ZTInfo(kTag, "lastgciValue = %d cardType = %d cardCount = %d", last->getCardsValue(), last->getCardsType(),
                   last->getCardsCount());
        }
        ZTInfo(kTag, "gciValue = %d cardType = %d, cardCount = %d", info.getCardsValue(), info.getCardsType(),
               info.getCardsCount());
    }
    const bool valid = passesPlayRules(parsed, info, last, hand, nextCount);
    if (!valid && logIt && last != nullptr) {
        ZTInfo(kTag, "isValidTakeOutCards is false");
    }
    return valid;
}

// A four of the given value, as findBomb takes its reference.
CardsInfo fourOf(int value)
{
    return CardsInfo::create(kTypeFour, static_cast<std::uint16_t>(value), 4, true);
}

// The triple a triple-with reference asks for: held exactly three times, above the value, at
// most an ace.
FoundCards findTripleForKickers(const CardList& hand, int above)
{
    // The ace limit keeps a triple of twos out, which passesPlayRules would refuse once kickers
    // are added.
    return table::findExactGroup(hand, 3, [above](int value, std::size_t) { return value > above && value <= kAce; });
}

// The triples a chain-type reference asks for, without the bomb fallback.
FoundCards findTripleChainAbove(const CardList& hand, const CardsInfo& reference)
{
    // The count is reduced to the cards of the triples alone. Eight cards with single kickers give
    // 8 / 4 * 3 = 6, and ten cards with pairs give 10 / 5 * 3 = 6: two triples each time.
    std::size_t wanted = reference.getCardsCount();
    if (reference.getCardsType() == kTypeTriplesWithSingles) {
        wanted = wanted / 4 * 3;
    } else if (reference.getCardsType() == kTypeTriplesWithPairs) {
        wanted = wanted / 5 * 3;
    }
    if (wanted < 3) {
        return std::nullopt;
    }
    return table::findChainAbove(hand, reference.getCardsValue(), 3, wanted, kKing);
}

// The single hint with one card left to the next player: a card of the hand's highest rank.
FoundCards findHighestSingle(const CardList& hand, const CardsInfo& last, const CardList& previous)
{
    // This reads the first card, so the hand must not be empty; prompt returns early for an empty
    // one.
    const int top = val(hand, 0);
    // Lower ranks are not offered because passesPlayRules would refuse them. With K K against a 9,
    // the king shown before is skipped in favour of the other one.
    for (std::size_t i = 0; i < hand.size() && val(hand, i) == top; ++i) {
        if (top > last.getCardsValue() && !holds(previous, hand[i])) {
            return CardList{hand[i]};
        }
    }
    return LordUtil::findBomb(hand, last);
}

// One step of the hint search against `reference`; `previous` is the hint shown before.
FoundCards searchOnce(const CardList& hand, const CardsInfo& last, const CardsInfo& reference, const CardList& previous,
                      int nextCount)
{
    switch (reference.getCardsType()) {
    case kTypeSingle: {
        if (nextCount == 1) {
            return findHighestSingle(hand, last, previous);
        }
        // The floor stays at the play on the table and the previous hint is passed as cards to
        // leave out, whereas the triple and chain finders take their floor from the reference.
        FoundCards single = LordUtil::findMiniSingleCard(hand, last.getCardsValue(), previous);
        return single ? single : LordUtil::findBomb(hand, last);
    }
    case kTypePair:
        return LordUtil::findDoubleCard(hand, last, reference);
    case kTypeTriple:
        return LordUtil::findThreeCard(hand, reference, false);
    case kTypeFour:
        if (isFourOfThrees(last)) {
            return std::nullopt;
        }
        return LordUtil::findFourCard(hand, reference);
    case kTypeThreeWithOne:
        return LordUtil::findThreeWithOneCard(hand, reference);
    case kTypeThreeWithTwo:
        return LordUtil::findThreeWithTwoCard(hand, reference);
    case kTypeDoubleDouble:
        return LordUtil::findDoubleDoubleCard(hand, reference);
    case kTypeFourWithTwo:
        return LordUtil::findFourWithTwoCard(hand, reference);
    case kTypeFourWithTwoTwo:
        return LordUtil::findFourWithTwoTwoCard(hand, reference);
    case kTypeStraight:
        return LordUtil::findSingleDragonCard(hand, reference);
    case kTypePairChain:
        return LordUtil::findDoubleDragonCard(hand, reference);
    case kTypeTripleChain:
        return LordUtil::findThreeDragonCard(hand, reference);
    case kTypeTriplesWithSingles:
        return LordUtil::findThreeOneDragonCard(hand, reference);
    case kTypeTriplesWithPairs:
        return LordUtil::findThreeTwoDragonCard(hand, reference);
    default:
        return std::nullopt;
    }
}

// Lowers `canPass` where the player must answer `last`.
void applyMustAnswer(const CardList& hand, const CardsInfo& last, bool found, int nextCount, bool& canPass)
{
    // Nothing below raises canPass, so it must be true on entry for a pass to remain possible.
    const int aces = LordUtil::findCardNum(hand, kAce);
    const bool twos = hasValue(hand, kTwo);
    switch (last.getCardsType()) {
    case kTypeSingle:
        // One or two aces force an answer to a king. With any other number, only a next player
        // down to one card forces it: through a two here, or through any hint in the test after
        // this chain.
        if (last.getCardsValue() == kKing) {
            if (aces == 1 || aces == 2) {
                canPass = false;
            } else if (nextCount == 1 && twos) {
                canPass = false;
            }
        } else if (last.getCardsValue() == kAce) {
            // Whether a hint was found is not asked: holding a two is enough to be bound to answer
            // an ace.
            if (twos) {
                canPass = false;
            }
        } else if (last.getCardsValue() == kTwo && found) {
            canPass = false;
        }
        // This applies to singles of every rank, on top of the cases above: with one card left
        // next door, any hint found must be played.
        if (nextCount == 1 && found) {
            canPass = false;
        }
        break;
    case kTypePair:
        // Only a pair of kings against exactly two aces is forced; other pairs may be passed even
        // when a hint exists.
        if (last.getCardsValue() == kKing && aces == 2) {
            canPass = false;
        }
        break;
    case kTypeFour:
        if (found) {
            canPass = false;
        }
        break;
    default:
        break;
    }
}

} // namespace

int LordUtil::getPosBySeat(int ownChair, int chair)
{
    const int pos = table::threeSeatPosition(ownChair, chair);
    ZTInfo(kTag, "getPosBySeat, selfSeatId=%d, seatId=%d, pos=%d", ownChair, chair, pos);
    return pos;
}

int LordUtil::getSeatByPos(int ownChair, int pos)
{
    const int chair = table::threeSeatChair(ownChair, pos);
    ZTInfo(kTag, "getSeatByPos, selfSeatId=%d, seatId=%d, pos=%d", ownChair, chair, pos);
    return chair;
}

bool LordUtil::isJoker(Card card)
{
    return table::isJokerByte(card);
}

bool LordUtil::isBomb(const CardList& cards)
{
    // A copy is sorted, because the pattern is read in hand order and the caller's list must keep
    // its own.
    CardList sorted = cards;
    sortCards(sorted);
    return CardPattern::parseCards(sorted).getIsBomb();
}

int LordUtil::findCardNum(const CardList& cards, int value)
{
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), [value](Card c) { return val(c) == value; }));
}

void LordUtil::setrefind(bool flag)
{
    // Only the calling thread's flag changes, so to restart the pair hint this must be called on
    // the thread that runs prompt.
    g_refind = flag;
}

bool LordUtil::getrefind()
{
    return g_refind;
}

bool LordUtil::isValidTakeOutCards(const CardList& cards, const CardsInfo* last, const CardList& hand, int nextCount,
                                   const LeadRule& rule)
{
    // Cleared before the empty check, so even an empty selection sends the pair hint back to pure
    // pairs. For the same reason prompt checks its candidates with acceptable and not with this
    // method, which would lose the stage between presses.
    g_refind = false;
    if (cards.empty()) {
        ZTInfo(kTag, "cards is null");
        return false;
    }
    // A selection arrives in the order it was touched; the pattern is read in hand order.
    CardList sorted = cards;
    sortCards(sorted);
    return acceptable(sorted, last, hand, nextCount, true, rule);
}

FoundCards LordUtil::prompt(const CardList& hand, const CardsInfo* last, const CardList& lastPrompt, bool& canPass,
                            int nextCount)
{
    // A single card can answer nothing but a single. On this path canPass keeps the caller's
    // value.
    if (last == nullptr || hand.empty() || (hand.size() == 1 && last->getCardsType() != kTypeSingle)) {
        return std::nullopt;
    }
    ZTInfo(kTag, " prompt cardscount = %d gci cardstype = %d gci_cardsValue = %d gci_cardscount = %d",
           static_cast<int>(hand.size()), last->getCardsType(), last->getCardsValue(), last->getCardsCount());
    // The finders take the first card as the highest and walk up from the back, so both the search
    // and the acceptance check use this sorted copy.
    CardList sorted = hand;
    sortCards(sorted);

    FoundCards hint = table::pressHint(
        kTag, *last, last->getCardsType() == kTypeSingle, lastPrompt,
        [](CardList& cards) { return CardPattern::parseCards(cards); },
        [&](const CardsInfo& reference, const CardList& previous) {
            return searchOnce(sorted, *last, reference, previous, nextCount);
        },
        [&](const CardList& candidate) {
            // an answer to a play: the lead rule has no say
            return acceptable(candidate, last, sorted, nextCount, false, LeadRule{});
        });
    // Called even without a hint, because some of its cases look only at the aces and twos in the
    // hand.
    applyMustAnswer(sorted, *last, hint.has_value(), nextCount, canPass);
    if (!hint) {
        ZTInfo(kTag, "prompt cards is null!!! ");
        return std::nullopt;
    }
    for (Card card : *hint) {
        ZTInfo(kTag, "prompt cardValue = %d getCardColor = %d", getCardValue(card), getCardColor(card));
    }
    return hint;
}

CardList& LordUtil::removeSomeOfObjectsFromList(CardList& list, const CardList& remove)
{
    ZTInfo(kTag, "removeSomeOfObjectsFromList in");
    table::eraseFirstEqual(list, remove);
    return list;
}

FoundCards LordUtil::findSingleDragonCard(const CardList& cards)
{
    return table::findLongestChain(cards, 1, 5, kAce);
}

FoundCards LordUtil::findDoubleDragonCard(const CardList& cards)
{
    return table::findLongestChain(cards, 2, 6, kAce);
}

FoundCards LordUtil::findThreeDragonCard(const CardList& cards)
{
    // The limit is the king, while straights and pair chains go up to the ace; three aces are a
    // play of their own type here.
    return table::findLongestChain(cards, 3, 6, kKing);
}

FoundCards LordUtil::findMiniSingleCard(const CardList& hand, int minValue, const CardList& exclude)
{
    ZTInfo(kTag, "findMiniSingleCard nWithOutSize =%d", static_cast<int>(exclude.size()));
    // When the hand is exactly the two jokers, both are returned whatever minValue and exclude
    // say, so a caller that needs one card must check the size.
    if (findMiniSingleCardJoker(hand)) {
        ZTInfo(kTag, "findMiniSingleCard arrCards is jokerbomb");
        return hand;
    }
    return table::findLowestSingle(hand, minValue, exclude);
}

FoundCards LordUtil::findMiniSingleCardJoker(const CardList& hand)
{
    if (hand.size() == 2 && isJoker(hand[0]) && isJoker(hand[1])) {
        return hand;
    }
    return std::nullopt;
}

FoundCards LordUtil::findDoubleCard(const CardList& hand, const CardsInfo& last, const CardsInfo& reference)
{
    CardsInfo ref = reference;
    // The first stage offers pairs held exactly twice. When none is left above the reference, the
    // floor drops back to the play on the table and triples are split. Against a pair of fives
    // with 9 9 7 7 7 in hand, the nines come first; once the reference has risen to 9, the search
    // restarts above 5 and finds two sevens.
    if (!g_refind) {
        FoundCards pair = findDoubleCardRefind(hand, ref.getCardsValue(), -1, false);
        if (pair) {
            return pair;
        }
        g_refind = true;
        ref = last;
    }
    FoundCards split = findThreeCard(hand, ref, true);
    if (split) {
        return split;
    }
    // Both stages are used up, so the flag is cleared to let a later press begin with pure pairs
    // again.
    g_refind = false;
    return findBomb(hand, last);
}

FoundCards LordUtil::findDoubleCardRefind(const CardList& hand, int minValue, int excludedValue, bool split)
{
    ZTInfo(kTag, "findDoubleCardRefind  v = %d", minValue);
    // The split form accepts two equal neighbours out of a larger group; the search below wants
    // exactly two of a rank.
    if (split) {
        return findMiniDoubleCard(hand, minValue, excludedValue, false);
    }
    return table::findExactGroup(hand, 2, [&](int value, std::size_t start) {
        if (value <= minValue || value == excludedValue || isJoker(hand[start])) {
            return false;
        }
        ZTInfo(kTag, "findDoubleCardRefind  i-1 = %d i=%d", static_cast<int>(start), static_cast<int>(start + 1));
        return true;
    });
}

FoundCards LordUtil::findMiniDoubleCard(const CardList& hand, int minValue, int excludedValue, bool /*unused*/)
{
    // The loop ends at index 1, so the card before it exists, and a hand of zero or one card runs
    // no step. Larger groups are cut: 9 7 7 7 gives the last two sevens.
    for (std::size_t i = hand.size(); i-- > 1;) {
        const int value = val(hand, i);
        if (val(hand, i - 1) == value && value > minValue && value != excludedValue && !isJoker(hand[i])) {
            return CardList{hand[i - 1], hand[i]};
        }
    }
    return std::nullopt;
}

FoundCards LordUtil::findThreeCard(const CardList& hand, const CardsInfo& reference, bool pairOnly)
{
    FoundCards triple = table::findLowestTriple(hand, reference.getCardsValue(), pairOnly);
    // With pairOnly a miss is returned as it is, because findDoubleCard must reset its stage
    // before it looks for a bomb itself.
    if (triple || pairOnly) {
        return triple;
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findFourCard(const CardList& hand, const CardsInfo& reference)
{
    return findBomb(hand, reference);
}

FoundCards LordUtil::findBomb(const CardList& hand, const CardsInfo& last)
{
    if (last.getCardsType() == kTypeJokers) {
        return std::nullopt;
    }
    // A play that is not a bomb sets the floor to -1, so any four will do; against four nines only
    // a higher four counts.
    FoundCards four = table::findFourAbove(hand, last.getIsBomb() ? last.getCardsValue() : -1);
    if (four) {
        return four;
    }
    // Jokers sort to the front, so the first two cards are enough to check.
    if (hand.size() >= 2 && isJoker(hand[0]) && isJoker(hand[1])) {
        return CardList{hand[0], hand[1]};
    }
    // Three aces come last, so they are offered only when no four fits and the two jokers are not
    // both held.
    return findThreeA(hand);
}

FoundCards LordUtil::findThreeA(const CardList& hand)
{
    CardList aces;
    for (Card c : hand) {
        if (val(c) == kAce && aces.size() < 3) {
            aces.push_back(c);
        }
    }
    if (aces.size() == 3) {
        return aces;
    }
    return std::nullopt;
}

FoundCards LordUtil::findThreeWithOneCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards triple = findTripleForKickers(hand, reference.getCardsValue());
    if (triple) {
        // A minimum of 0 admits any rank, and the triple is excluded so it cannot supply its own
        // kicker. From 2 8 8 8 6 the kicker is the 6, since the two was left out.
        FoundCards kicker = findMiniSingleCard(withoutTwos(hand), 0, *triple);
        if (kicker && kicker->size() == 1) {
            append(*triple, *kicker);
            return triple;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findThreeWithTwoCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards triple = findTripleForKickers(hand, reference.getCardsValue());
    if (triple) {
        // The triple's value is excluded, because findMiniDoubleCard would otherwise take two of
        // its three cards as the pair.
        FoundCards pair = findMiniDoubleCard(withoutTwos(hand), 0, val(triple->front()), false);
        if (pair) {
            append(*triple, *pair);
            return triple;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findDoubleDoubleCard(const CardList& hand, const CardsInfo& reference)
{
    return findDoubleDragonCard(hand, reference);
}

FoundCards LordUtil::findFourWithTwoCard(const CardList& hand, const CardsInfo& reference)
{
    // Passing the reference as a four makes findBomb search above its value; a reference not
    // marked as a bomb would be searched from -1.
    FoundCards four = findBomb(hand, fourOf(reference.getCardsValue()));
    // findBomb may also answer with two jokers or three aces, which cannot carry these kickers.
    if (four && four->size() == 4) {
        // Twos are allowed as kickers here, in line with passesPlayRules, which bars them only
        // beside triples.
        FoundCards kickers = findSingleCards(2, hand, *four, false);
        if (kickers) {
            append(*four, *kickers);
            return four;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findFourWithTwoTwoCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards four = findBomb(hand, fourOf(reference.getCardsValue()));
    if (four && four->size() == 4) {
        const int fourValue = val(four->front());
        FoundCards first = findMiniDoubleCard(hand, 0, fourValue, false);
        if (first) {
            // The first pair's value becomes the floor, so the second pair has a different, higher
            // rank: K K K K 6 6 4 4 gives the fours, then the sixes.
            FoundCards second = findMiniDoubleCard(hand, val(first->front()), fourValue, false);
            if (second) {
                append(*four, *first);
                append(*four, *second);
                return four;
            }
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findSingleDragonCard(const CardList& hand, const CardsInfo& reference)
{
    const int count = reference.getCardsCount();
    // A straight's value is its top card, so the log derives the lowest: top 9 with five cards
    // gives 9 - 5 + 1 = 5.
    ZTInfo(kTag, "findSingleDragonCard ,cards->size() = %d  miniCard= %d", static_cast<int>(hand.size()),
           reference.getCardsValue() - count + 1);
    FoundCards run = table::findRunAbove(hand, reference.getCardsValue(), count, 1, kAce);
    return run ? run : findBomb(hand, reference);
}

FoundCards LordUtil::findDoubleDragonCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards run = table::findRunAbove(hand, reference.getCardsValue(), reference.getCardsCount(), 2, kAce);
    return run ? run : findBomb(hand, reference);
}

FoundCards LordUtil::findThreeDragonCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards chain = findTripleChainAbove(hand, reference);
    return chain ? chain : findBomb(hand, reference);
}

FoundCards LordUtil::findThreeOneDragonCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards chain = findTripleChainAbove(hand, reference);
    if (chain) {
        // One kicker per triple: eight cards in the reference make 8 / 4 = 2.
        FoundCards wings = findSingleCards(reference.getCardsCount() / 4, hand, *chain, true);
        if (wings && !hasValue(*wings, kTwo)) {
            append(*chain, *wings);
            return chain;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findThreeTwoDragonCard(const CardList& hand, const CardsInfo& reference)
{
    FoundCards chain = findTripleChainAbove(hand, reference);
    if (chain) {
        // The chain is taken out first and each pair as it is found, so no card is used twice.
        CardList rest = hand;
        table::eraseFirstEqual(rest, *chain);
        CardList pairs;
        const int wanted = reference.getCardsCount() / 5;
        bool complete = true;
        for (int k = 0; k < wanted && complete; ++k) {
            FoundCards pair = findMiniDoubleCard(rest, -1, -1, false);
            // Pairs come lowest first, so reaching the twos means no other pair is left, and a two
            // would be refused beside triples. The play is then given up for a bomb.
            complete = pair && val(pair->front()) != kTwo;
            if (complete) {
                table::eraseFirstEqual(rest, *pair);
                append(pairs, *pair);
            }
        }
        if (complete) {
            // The pairs were gathered from the lowest up; sorting turns 4 4 6 6 into 6 6 4 4, the
            // highest-first order of the other lists.
            sortCards(pairs);
            append(*chain, pairs);
            return chain;
        }
    }
    return findBomb(hand, reference);
}

FoundCards LordUtil::findSingleCards(int n, const CardList& hand, const CardList& exclude, bool noTwos)
{
    return table::pickKickers(n, hand, exclude, noTwos);
}

} // namespace zmz
