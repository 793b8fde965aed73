/*
 * Gives the scene's source files one set of names and limits, so that a widget added under a tag
 * in one file can be found or removed in another. Seats are handled by view position, and the tag
 * arrays turn a position into the widget's tag. Raw card buffers pass through toList, which bounds
 * them before they reach the parser or the widgets. Nothing here holds state.
 */
#pragma once
// What the files of the Pao De Kuai table scene share: the log tag, the keys of its scheduled
// steps and notices, the tags its widgets are found by, and the small builders of its tree.

#include "zmz/CardPattern.h"
#include "zmz/LordData.h"

#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace zmz::lordscene {

inline constexpr const char* kTag = "LordScene";
inline constexpr const char* kFont = "微软雅黑";
inline constexpr const char* kEffects = "zmz/lord/anim/";
inline constexpr const char* kPassCardKey = "zmz_pass_card";
inline constexpr const char* kAfterDealKey = "zmz_after_deal";
// exitGame and notifyDisconnect schedule under this key and leaveTable unschedules by it, so all
// three must use the same one.
inline constexpr const char* kBackHallKey = "zmz_back_hall";
inline constexpr const char* kAutoExitKey = "zmz_auto_exit";
inline constexpr const char* kInviteRestKey = "zmz_invite_rest";
inline constexpr const char* kDismissRestKey = "zmz_dismiss_rest";
inline constexpr const char* kDisconnect = "GAME_DISCONNECT";
inline constexpr const char* kDisconnectServer = "GAME_DISCONNECT_SERVER";
inline constexpr const char* kBackground = "GAME_ENTER_BACKGROUND";
inline constexpr const char* kForegroundNotices[] = {"GAME_ENTER_FROEGROUND", "DELAY_REMUSE_MUSIC"};
inline constexpr const char* kForegroundKey = "zmz_foreground";
inline constexpr const char* kClick = "zmz/audio/button/audio_button_click.mp3";
inline constexpr int kDismissRestSeconds = 20;

inline constexpr std::uint8_t kStatusPlaying = 5;
// The most cards toList copies; it equals the 16 cards each seat is dealt.
inline constexpr int kMaxPlay = 16;

// Lookup and removal go by number, so children of one parent need distinct values. The list is not
// in numeric order: check all of it before adding one.
enum Tags {
    kTagPanelOwn = 100,
    kTagPanelRight = 101,
    kTagPanelLeft = 102,
    kTagTakeout = 104,
    kTagReadyButton = 105,
    kTagHand = 106,
    kTagPlayedOwn = 107,
    kTagPlayedRight = 108,
    kTagPlayedLeft = 109,
    kTagClock = 112,
    kTagSpeakOwn = 113,
    kTagSpeakRight = 114,
    kTagSpeakLeft = 115,
    kTagCountRight = 116,
    kTagCountLeft = 117,
    kTagReadyOwn = 123,
    kTagReadyRight = 124,
    kTagReadyLeft = 125,
    kTagDeal = 121,
    kTagNoBigPrompt = 130,
    kTagReplayOwn = 136,
    kTagReplayRight = 137,
    kTagReplayLeft = 138,
};

// Tags by view position 0 (left), 1 (own), 2 (right); 0 where the position has none.
inline constexpr int kPanelTags[] = {kTagPanelLeft, kTagPanelOwn, kTagPanelRight};
inline constexpr int kPlayedTags[] = {kTagPlayedLeft, kTagPlayedOwn, kTagPlayedRight};
inline constexpr int kSpeakTags[] = {kTagSpeakLeft, kTagSpeakOwn, kTagSpeakRight};
// The 0 stands for the own position, which has no counter.
inline constexpr int kCountTags[] = {kTagCountLeft, 0, kTagCountRight};
inline constexpr int kReadyTags[] = {kTagReadyLeft, kTagReadyOwn, kTagReadyRight};
inline constexpr int kReplayTags[] = {kTagReplayLeft, kTagReplayOwn, kTagReplayRight};

// The range that is valid as an index into the arrays above.
inline bool isPos(int pos) { return pos >= 0 && pos <= 2; }

// Copies the buffer, so the result outlives it. A count of 20 gives the first 16 cards, without
// notice; the buffer must hold as many cards as are copied.
inline CardList toList(const unsigned char* cards, int count)
{
    if (cards == nullptr || count <= 0) {
        return {};
    }
    return CardList(cards, cards + std::min(count, kMaxPlay));
}

inline engine::ui::ImageView* addImage(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                                const engine::Vec2& anchor, int z, int tag, bool visible)
{
    engine::ui::ImageView* image = engine::ui::ImageView::create(file);
    image->setAnchorPoint(anchor);
    image->setPosition(at);
    image->setVisible(visible);
    parent->addChild(image, z, tag);
    return image;
}

inline engine::ui::Text* addLabel(engine::Node* parent, const std::string& text, const engine::Color3B& colour, float x, float y)
{
    engine::ui::Text* label = engine::ui::Text::create(text, kFont, 18);
    // With this anchor x is the text's left edge and y its middle, so longer text grows to the
    // right.
    label->setAnchorPoint({0, 0.5f});
    label->setColor(colour);
    label->setPosition({x, y});
    parent->addChild(label, 1000);
    return label;
}

inline bool isOwnTurnOf(const LordData* data, int ownChair)
{
    return data != nullptr && data->m_wCurUserSeatId == ownChair;
}

} // namespace zmz::lordscene
