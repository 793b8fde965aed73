#pragma once
// What the parts of the Dou Dizhu table scene share: its log tag, font and keys, and the small
// steps more than one of them takes.

#include "ddz/CardPattern.h"
#include "ddz/LordData.h"

#include "core/MainController.h"

#include <algorithm>
#include <cstdint>

namespace ddz::scenesteps {

inline constexpr const char* kTag = "LordScene";
inline constexpr const char* kFont = "微软雅黑";
inline constexpr const char* kVoiceKey = "lord_voice_playback";
inline constexpr std::uint8_t kUserStatusPlaying = 5;

inline void pauseDispatch(bool pause) { MainController::getInstance()->pauseMsg(pause); }

inline CardList toList(const unsigned char* cards, int count)
{
    if (cards == nullptr || count <= 0) {
        return {};
    }
    return CardList(cards, cards + std::min<int>(count, static_cast<int>(LordData::kMaxOutCards)));
}

// Both jokers or four twos: the hand may only bid three.
inline bool mustBidThree(const CardList& hand)
{
    int jokers = 0;
    int twos = 0;
    for (Card card : hand) {
        const int value = getCardValue(card);
        jokers += value == 16 || value == 17 ? 1 : 0;
        twos += value == 15 ? 1 : 0;
    }
    return jokers == 2 || twos == 4;
}

} // namespace ddz::scenesteps
