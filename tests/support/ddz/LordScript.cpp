/*
 * Builds the messages of a three-player Dou Dizhu hand and strings them into scripts. The builders
 * each fill a zeroed record and turn it into a message or scene payload. The step helpers append
 * such a message to a list, putting a wait for the client's request before it when the acting
 * chair is m_viewer. The two hand scripts call these in playing order: deal, bids, landlord, plays
 * and passes, result.
 */
#include "support/ddz/LordScript.h"

#include "ddz/CardText.h"

#include "ddz/CardPattern.h"
#include "ddz/GameRecords.h"
#include "ddz/LordData.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace testsupport {

namespace {

template <typename Record>
std::vector<std::uint8_t> recordBytes(const Record& record)
{
    return ScriptedPeer::bytesOf(record);
}

// Copies no more cards than the field holds. With fewer cards the rest of the field stays zero,
// because every caller starts from a value-initialised record.
template <std::size_t N>
void put(std::uint8_t (&field)[N], const LordScript::Cards& cards)
{
    std::copy_n(cards.begin(), std::min(cards.size(), N), field);
}

// Chairs act in rising order and wrap round: 0, 1, 2, then 0 again.
std::uint16_t nextChair(std::uint16_t chair)
{
    return static_cast<std::uint16_t>((chair + 1) % 3);
}

LordScript::Cards sortedHand(LordScript::Cards hand)
{
    ddz::sortCards(hand);
    return hand;
}

// Works on a copy and removes one matching card for each one played. A played card that is not in
// the hand is passed over, and the remaining cards keep their order.
LordScript::Cards minus(LordScript::Cards hand, const LordScript::Cards& played)
{
    for (std::uint8_t card : played) {
        const auto it = std::find(hand.begin(), hand.end(), card);
        if (it != hand.end()) {
            hand.erase(it);
        }
    }
    return hand;
}

} // namespace

LordScript::Cards LordScript::cards(const std::string& text)
{
    return ddztest::cards(text);
}

// A card's code is suit * 16 + rank, with suits 0 to 3 and ranks 1 to 13, so suit 2 with rank 5 is
// 37. The two jokers bring the 52 codes to 54. An empty argument gives the full deck in this fixed
// order.
LordScript::Cards LordScript::deckWithout(const Cards& taken)
{
    Cards deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13; ++rank) {
            deck.push_back(static_cast<std::uint8_t>(suit * 16 + rank));
        }
    }
    deck.push_back(ddz::kSmallJoker);
    deck.push_back(ddz::kBigJoker);
    deck.erase(std::remove_if(deck.begin(), deck.end(),
                              [&](std::uint8_t c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); }),
               deck.end());
    return deck;
}

LordScript::Deal LordScript::springDeal(std::uint16_t landlordChair)
{
    // The order of this text decides the deal: the first 17 cards, up to the second Q, are the
    // landlord's hand and the three 8s are the bottom. The 34 cards left over are split 17 and 17.
    const Cards landlordCards = cards("x X 2 2 2 2 3 4 5 6 7 T T J J Q Q 8 8 8");
    const Cards rest = deckWithout(landlordCards);
    Deal deal;
    deal.hands[landlordChair].assign(landlordCards.begin(), landlordCards.begin() + 17);
    deal.bottom.assign(landlordCards.begin() + 17, landlordCards.end());
    deal.hands[nextChair(landlordChair)].assign(rest.begin(), rest.begin() + 17);
    deal.hands[nextChair(nextChair(landlordChair))].assign(rest.begin() + 17, rest.end());
    return deal;
}

// The seed fixes the generator's sequence, so a test can repeat its deal within one build. The
// three hands take deck places 0 to 50 and the bottom takes the last three; the hands are left
// unsorted.
LordScript::Deal LordScript::shuffledDeal(unsigned seed)
{
    Cards deck = deckWithout({});
    std::mt19937 random(seed);
    std::shuffle(deck.begin(), deck.end(), random);
    Deal deal;
    for (int chair = 0; chair < 3; ++chair) {
        deal.hands[chair].assign(deck.begin() + chair * 17, deck.begin() + (chair + 1) * 17);
    }
    deal.bottom.assign(deck.begin() + 51, deck.end());
    return deal;
}

StandInReply LordScript::gameStart(std::uint16_t current, const Cards& hand)
{
    ddz::CMD_S_GameStart record{};
    record.wCurrentUser = current;
    put(record.cbCardData, hand);
    return gameMessage(ddz::SUB_S_GAME_START, recordBytes(record));
}

// The highest bid already takes this caller's bid into account: after a bid of 1, a caller who
// bids 0 is sent with highest 1 and bid 0.
StandInReply LordScript::callScore(std::uint16_t next, std::uint16_t caller, std::uint8_t highest, std::uint8_t bid)
{
    ddz::CMD_S_CallScore record{};
    record.wCurrentUser = next;
    record.wCallScoreUser = caller;
    record.cbCurrentScore = highest;
    record.cbUserCallScore = bid;
    return gameMessage(ddz::SUB_S_CALL_SCORE, recordBytes(record));
}

StandInReply LordScript::landlord(std::uint16_t landlordChair, std::uint16_t current, std::uint8_t score,
                                  const Cards& bottom)
{
    ddz::CMD_S_BankerInfo record{};
    record.wBankerUser = landlordChair;
    record.wCurrentUser = current;
    record.cbBankerScore = score;
    put(record.cbBankerCard, bottom);
    return gameMessage(ddz::SUB_S_BANKER_INFO, recordBytes(record));
}

StandInReply LordScript::outCard(std::uint16_t next, std::uint16_t player, const Cards& played)
{
    ddz::CMD_S_OutCard record{};
    record.cbCardCount = static_cast<std::uint8_t>(played.size());
    record.wCurrentUser = next;
    record.wOutCardUser = player;
    put(record.cbCardData, played);
    std::vector<std::uint8_t> bytes = recordBytes(record);
    // The message ends after the last card played instead of carrying the whole card array: a
    // five-card run takes the fields before the cards plus 5 bytes.
    bytes.resize(offsetof(ddz::CMD_S_OutCard, cbCardData) + std::min<std::size_t>(played.size(), ddz::kLordMaxCards));
    return gameMessage(ddz::SUB_S_OUT_CARD, std::move(bytes));
}

StandInReply LordScript::pass(bool newTrick, std::uint16_t next, std::uint16_t passer)
{
    ddz::CMD_S_PassCard record{};
    record.cbTurnOver = newTrick ? 1 : 0;
    record.wCurrentUser = next;
    record.wPassCardUser = passer;
    return gameMessage(ddz::SUB_S_PASS_CARD, recordBytes(record));
}

StandInReply LordScript::gameEnd(const End& end)
{
    ddz::CMD_S_GameConclude record{};
    record.lCellScore = end.cell;
    std::copy(end.scores.begin(), end.scores.end(), record.lGameScore);
    record.bChunTian = end.spring;
    record.bFanChunTian = end.antiSpring;
    record.cbBombCount = end.bombs;
    // The remaining cards of all chairs lie end to end in one array, and the counts tell where
    // each chair's begin. With counts 0, 17 and 17, chair 1 has places 0 to 16 and chair 2 has 17
    // to 33.
    std::size_t at = 0;
    for (int chair = 0; chair < 3; ++chair) {
        record.cbCardCount[chair] = static_cast<std::uint8_t>(end.left[chair].size());
        for (std::uint8_t card : end.left[chair]) {
            if (at < sizeof(record.cbHandCardData)) {
                record.cbHandCardData[at++] = card;
            }
        }
    }
    return gameMessage(ddz::SUB_S_GAME_END, recordBytes(record));
}

StandInReply LordScript::addMuti(std::uint16_t chair, std::uint8_t choice)
{
    ddz::CMD_S_AddMuti record{};
    record.wChairID = chair;
    record.cbAddMuti = choice;
    return gameMessage(ddz::SUB_S_ADD_MUTI, recordBytes(record));
}

std::vector<std::uint8_t> LordScript::sceneFree(std::int32_t cell, std::uint8_t outTime, std::uint8_t callTime,
                                                std::uint8_t leadTime)
{
    ddz::CMD_S_StatusFree record{};
    record.lCellScore = cell;
    record.cbTimeOutCard = outTime;
    record.cbTimeCallScore = callTime;
    record.cbTimeHeadOutCard = leadTime;
    return recordBytes(record);
}

std::vector<std::uint8_t> LordScript::sceneCall(std::int32_t cell, std::uint16_t current, std::uint8_t highest,
                                                const std::array<std::uint8_t, 3>& bids, const Cards& hand)
{
    ddz::CMD_S_StatusCall record{};
    record.lCellScore = cell;
    record.wCurrentUser = current;
    record.cbBankerScore = highest;
    std::copy(bids.begin(), bids.end(), record.cbScoreInfo);
    put(record.cbHandCardData, hand);
    return recordBytes(record);
}

// Only one hand is sent as cards; the other players are known just by their counts. The last play
// and its chair tell what the current player has to answer.
std::vector<std::uint8_t> LordScript::scenePlay(const PlayScene& scene)
{
    ddz::CMD_S_StatusPlay record{};
    record.cbTimeOutCard = scene.outTime;
    record.cbTimeCallScore = scene.callTime;
    record.cbTimeHeadOutCard = scene.leadTime;
    record.lCellScore = scene.cell;
    record.cbBombCount = scene.bombs;
    record.wBankerUser = scene.landlord;
    record.wCurrentUser = scene.current;
    record.cbBankerScore = scene.callScore;
    record.wTurnWiner = scene.lastChair;
    record.cbTurnCardCount = static_cast<std::uint8_t>(scene.last.size());
    put(record.cbTurnCardData, scene.last);
    put(record.cbBankerCard, scene.bottom);
    put(record.cbHandCardData, scene.hand);
    std::copy(scene.counts.begin(), scene.counts.end(), record.cbHandCardCount);
    return recordBytes(record);
}

void LordScript::bid(std::vector<TableStep>& steps, std::uint16_t next, std::uint16_t caller, std::uint8_t highest,
                     std::uint8_t bidValue) const
{
    // The wait must come before the push, or the script would announce the viewer's bid before the
    // client made it.
    if (caller == m_viewer) {
        steps.push_back(awaitStep(ddz::SUB_C_CALL_SCORE, {bidValue}, "the player bids " + std::to_string(bidValue)));
    }
    steps.push_back(pushStep(callScore(next, caller, highest, bidValue), "chair " + std::to_string(caller) + " bids"));
}

void LordScript::play(std::vector<TableStep>& steps, std::uint16_t next, std::uint16_t player,
                      const Cards& played) const
{
    if (player == m_viewer) {
        // The request is expected as a count byte and then the cards in the order played, so a
        // pair is 3 bytes.
        std::vector<std::uint8_t> request{static_cast<std::uint8_t>(played.size())};
        request.insert(request.end(), played.begin(), played.end());
        steps.push_back(awaitStep(ddz::SUB_C_OUT_CARD, std::move(request), "the player plays"));
    }
    steps.push_back(pushStep(outCard(next, player, played), "chair " + std::to_string(player) + " plays"));
}

void LordScript::passTurn(std::vector<TableStep>& steps, bool newTrick, std::uint16_t next,
                          std::uint16_t passer) const
{
    if (passer == m_viewer) {
        steps.push_back(awaitStep(ddz::SUB_C_PASS_CARD, {}, "the player passes"));
    }
    steps.push_back(pushStep(pass(newTrick, next, passer), "chair " + std::to_string(passer) + " passes"));
}

// Expects the deal springDeal makes for the same landlord, since the groups played are fixed. The
// landlord bids 3 at once, which ends the bidding, and then empties his 20 cards in five plays
// while the other two pass.
std::vector<TableStep> LordScript::springHand(const Deal& deal, std::uint16_t landlordChair) const
{
    const std::uint16_t first = nextChair(landlordChair);
    const std::uint16_t second = nextChair(first);
    std::vector<TableStep> steps;
    steps.push_back(pushStep(gameStart(landlordChair, deal.hands[m_viewer]), "the deal"));
    bid(steps, kNobody, landlordChair, 3, 3);
    steps.push_back(pushStep(landlord(landlordChair, landlordChair, 3, deal.bottom), "the landlord"));
    const Cards groups[] = {cards("3 4 5 6 7"), cards("T T J J Q Q"), cards("8 8 8"), cards("2 2 2 2"),
                            cards("x X")};
    for (const Cards& group : groups) {
        // The last group is recognised by its address, so the loop has to go by reference; a copy
        // would never match. After that play nobody is next and no passes follow.
        const bool last = &group == &groups[std::size(groups) - 1];
        play(steps, last ? kNobody : first, landlordChair, group);
        if (!last) {
            passTurn(steps, false, second, first);
            // The second pass closes the trick and gives the lead back to the landlord.
            passTurn(steps, true, landlordChair, second);
        }
    }
    End end;
    // Bid 3, one bomb, the rocket and the spring: 3 x 2 x 2 x 2.
    end.scores[landlordChair] = 48;
    // Each opponent loses the full 24, which makes the landlord's 48 and a sum of zero. His entry
    // in left stays empty and is sent as count 0.
    end.scores[first] = -24;
    end.scores[second] = -24;
    end.spring = 1;
    end.bombs = 1;
    end.left[first] = deal.hands[first];
    end.left[second] = deal.hands[second];
    steps.push_back(pushStep(gameEnd(end), "the spring"));
    return steps;
}

// The chairs bid 1, 0 and 2, so the third becomes landlord at 2. The script plays a single trick
// and then sends the result, with cards left in all three hands.
std::vector<TableStep> LordScript::ordinaryHand(const Deal& deal, std::uint16_t first) const
{
    const std::uint16_t second = nextChair(first);
    const std::uint16_t third = nextChair(second);
    std::vector<TableStep> steps;
    steps.push_back(pushStep(gameStart(first, deal.hands[m_viewer]), "the deal"));
    bid(steps, second, first, 1, 1);
    bid(steps, third, second, 1, 0);
    bid(steps, kNobody, third, 2, 2);
    steps.push_back(pushStep(landlord(third, third, 2, deal.bottom), "the landlord"));

    Cards landlordHand = deal.hands[third];
    landlordHand.insert(landlordHand.end(), deal.bottom.begin(), deal.bottom.end());
    landlordHand = sortedHand(landlordHand);
    // The lead is the last card in the order sortCards gives and the answer is the first card of
    // the other hand, so the cards played depend on the deal.
    const Cards lead{landlordHand.back()};
    play(steps, first, third, lead);
    const Cards firstHand = sortedHand(deal.hands[first]);
    const Cards answer{firstHand.front()};
    play(steps, second, first, answer);
    passTurn(steps, false, third, second);
    passTurn(steps, true, first, third);

    End end;
    // The landlord loses the bid of 2 to each opponent, hence -4 against 2 and 2. From a full deal
    // the hands left are 19 cards for him, 16 for the first chair and 17 for the second.
    end.scores[third] = -4;
    end.scores[first] = 2;
    end.scores[second] = 2;
    end.left[first] = minus(deal.hands[first], answer);
    end.left[second] = deal.hands[second];
    end.left[third] = minus(landlordHand, lead);
    steps.push_back(pushStep(gameEnd(end), "the end of the hand"));
    return steps;
}

// The status sent with the login and the scene have to describe the same phase, so kStatusPlay
// goes with the record scenePlay builds.
void LordScript::reconnectMidHand(const RoomConfigRecord& config, const std::vector<TablePlayer>& players,
                                  const PlayScene& scene)
{
    enterSeated(config, players, USER_STATUS_PLAYING, ddz::LordData::kStatusPlay, scenePlay(scene));
}

} // namespace testsupport
