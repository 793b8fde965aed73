#pragma once
// A Pao De Kuai script for the game-server stand-in: the game's main-200 records (deal, base
// score, game start, plays, passes, round end) and its scene records for a table re-entered in
// the middle of a hand, built from card lists, plus a fixed deal of sixteen cards to each chair.

#include "support/GameServerStandIn.h"

#include "zmz/GameRecords.h"

#include <array>
#include <cstdint>
#include <vector>

namespace testsupport::lordscript {

using Hand = std::vector<std::uint8_t>;
using Hands = std::array<Hand, zmz::kGameChairs>;

// Sixteen distinct cards to each chair from one shuffled deck of the game's 48 cards (no jokers,
// one ace and three twos left out); the heart 3 always goes to `heartThreeChair`.
Hands deal(unsigned seed, int heartThreeChair);

StandInReply sendCard(std::uint16_t firstChair, const Hands& hands, bool heartThreeRule);
StandInReply baseScore(std::uint8_t score);
StandInReply gameStart();
StandInReply play(std::uint16_t player, std::uint16_t next, const Hand& cards, std::uint8_t left);
StandInReply pass(std::uint16_t passer, std::uint16_t next, bool newTrick);
StandInReply gameOver(const std::array<std::int32_t, zmz::kGameChairs>& scores, const Hands& left);

// 100/101 records; the game status (100/100) must say which one comes.
StandInReply sceneFree(std::int32_t baseScore);
StandInReply scenePlay(std::int32_t baseScore, std::uint16_t lastChair, std::uint16_t currentChair, const Hands& hands,
                       const Hand& lastPlay, std::uint16_t trustChair, bool heartThreeRule);

// Any main-200 body, for sizes and values no real server sends.
StandInReply raw(std::uint16_t sub, std::vector<std::uint8_t> payload);

} // namespace testsupport::lordscript
