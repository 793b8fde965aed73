/*
 * Builds the server's side of a Pao De Kuai hand as ready replies. The record builders each
 * zero-initialise one record, fill it from plain values and card lists, and wrap it in a command:
 * game() supplies the in-play ones, while the two scene builders use ROOM_GAME_SCENE. Apart from
 * the packed round-end cards, card fields go through copyHand, so unused slots stay zero. No state
 * is kept between calls, so turn order, remaining counts and matching hands are up to the caller.
 */
#include "support/zmz/LordScript.h"

#include <algorithm>
#include <cstring>
#include <random>

namespace testsupport::lordscript {
namespace {

constexpr RoomCommand game(std::uint16_t sub)
{
    return RoomCommand{ROOM_MAIN_GAME, sub};
}

// Writes at most kHandCards bytes, so `to` needs room for that many. A shorter hand leaves the
// rest of the field untouched, which is why the callers zero their records first.
void copyHand(std::uint8_t* to, const Hand& hand)
{
    // data() of an empty vector may be null, and memcpy must not get a null pointer even for zero
    // bytes.
    if (!hand.empty()) {
        std::memcpy(to, hand.data(), std::min<std::size_t>(hand.size(), zmz::kHandCards));
    }
}

} // namespace

Hands deal(unsigned seed, int heartThreeChair)
{
    std::vector<std::uint8_t> deck;
    for (int suit = 0; suit < 4; ++suit) {
        for (int face = 1; face <= 13; ++face) {
            // Three twos and the ace of suit 3 are left out, which takes 52 cards to 48. The heart
            // 3 (2 * 16 + 3 = 35) is also held back because it is dealt by hand below, so the deck
            // has 47.
            const bool leftOut = (face == 2 && suit != 3) || (face == 1 && suit == 3);
            if (!leftOut && !(suit == 2 && face == 3)) {
                deck.push_back(static_cast<std::uint8_t>(suit * 16 + face));
            }
        }
    }
    std::mt19937 rng(seed);
    // A seed repeats its deal with the same standard library, but the standard does not fix how
    // std::shuffle uses the generator, so other libraries may deal other hands.
    std::shuffle(deck.begin(), deck.end(), rng);
    Hands hands;
    hands[static_cast<std::size_t>(heartThreeChair)].push_back(zmz::kHeartThree);
    std::size_t next = 0;
    for (Hand& hand : hands) {
        // The chair with the heart 3 draws fifteen cards and the other two sixteen, which uses up
        // the 47 exactly.
        while (hand.size() < zmz::kHandCards) {
            hand.push_back(deck[next++]);
        }
    }
    return hands;
}

StandInReply sendCard(std::uint16_t firstChair, const Hands& hands, bool heartThreeRule)
{
    zmz::LordSendCardRecord record{};
    record.wCurrentUser = firstChair;
    for (int chair = 0; chair < zmz::kGameChairs; ++chair) {
        copyHand(record.cbCardData[chair], hands[static_cast<std::size_t>(chair)]);
    }
    record.cbHeartThreeRule = heartThreeRule ? 1 : 0;
    return GameServerStandIn::reply(game(zmz::SUB_S_SEND_CARD), record);
}

StandInReply baseScore(std::uint8_t score)
{
    zmz::LordBaseScoreRecord record{};
    record.cbBaseScore = score;
    return GameServerStandIn::reply(game(zmz::SUB_S_LAND_SCORE), record);
}

StandInReply gameStart()
{
    return GameServerStandIn::reply(game(zmz::SUB_S_GAME_START), zmz::LordGameStartRecord{});
}

// `left` is sent as given and is not worked out from `cards`, so a script must keep its own count
// of each hand.
StandInReply play(std::uint16_t player, std::uint16_t next, const Hand& cards, std::uint8_t left)
{
    zmz::LordOutCardRecord record{};
    record.cbCardCount = static_cast<std::uint8_t>(cards.size());
    record.cbLeftCount = left;
    record.wCurrentUser = next;
    record.wOutCardUser = player;
    copyHand(record.cbCardData, cards);
    return GameServerStandIn::reply(game(zmz::SUB_S_OUT_CARD), record);
}

StandInReply pass(std::uint16_t passer, std::uint16_t next, bool newTrick)
{
    zmz::LordPassCardRecord record{};
    record.cbNewTurn = newTrick ? 1 : 0;
    record.wPassUser = passer;
    record.wCurrentUser = next;
    return GameServerStandIn::reply(game(zmz::SUB_S_PASS_CARD), record);
}

StandInReply gameOver(const std::array<std::int32_t, zmz::kGameChairs>& scores, const Hands& left)
{
    zmz::LordGameOverRecord record{};
    std::size_t at = 0;
    for (int chair = 0; chair < zmz::kGameChairs; ++chair) {
        const Hand& cards = left[static_cast<std::size_t>(chair)];
        record.lGameScore[chair] = scores[static_cast<std::size_t>(chair)];
        record.cbCardCount[chair] = static_cast<std::uint8_t>(cards.size());
        // The hands are packed back to back without gaps, and only the counts tell where each
        // begins: with 2, 0 and 3 cards left, chair 2's cards are at indexes 2 to 4.
        for (std::uint8_t card : cards) {
            if (at < sizeof(record.cbCardData)) {
                record.cbCardData[at++] = card;
            }
        }
    }
    return GameServerStandIn::reply(game(zmz::SUB_S_GAME_END), record);
}

StandInReply sceneFree(std::int32_t baseScore)
{
    zmz::LordSceneFreeRecord record{};
    record.lBaseScore = baseScore;
    return GameServerStandIn::reply(ROOM_GAME_SCENE, record);
}

StandInReply scenePlay(std::int32_t baseScore, std::uint16_t lastChair, std::uint16_t currentChair, const Hands& hands,
                       const Hand& lastPlay, std::uint16_t trustChair, bool heartThreeRule)
{
    zmz::LordScenePlayRecord record{};
    record.lBaseScore = baseScore;
    record.wTurnWiner = lastChair;
    record.wCurrentUser = currentChair;
    for (int chair = 0; chair < zmz::kGameChairs; ++chair) {
        const Hand& hand = hands[static_cast<std::size_t>(chair)];
        copyHand(record.cbHandCardData[chair], hand);
        record.cbHandCardCount[chair] = static_cast<std::uint8_t>(hand.size());
        // At most one chair is marked; a `trustChair` that is no chair, such as 0xFFFF, marks
        // nobody.
        record.cbUserTrust[chair] = chair == trustChair ? 1 : 0;
    }
    record.cbTurnCardCount = static_cast<std::uint8_t>(lastPlay.size());
    copyHand(record.cbTurnCardData, lastPlay);
    record.cbHeartThreeRule = heartThreeRule ? 1 : 0;
    return GameServerStandIn::reply(ROOM_GAME_SCENE, record);
}

StandInReply raw(std::uint16_t sub, std::vector<std::uint8_t> payload)
{
    return GameServerStandIn::reply(game(sub), std::move(payload));
}

} // namespace testsupport::lordscript
