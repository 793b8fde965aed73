// The table scene as a replay inside the hall's replay player: the replay bar, the prompt before
// closing, and every player's remaining cards shown open.

#include "zmz/ui/LordScene.h"

#include "zmz/ui/TakeoutCards.h"
#include "zmz/ui/LordSceneCommon.h"

#include "table/ReplayBar.h"

#include "core/ZTLog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace zmz {

using namespace lordscene;

namespace {

constexpr int kTagTopMenu = 119;
// Upper bound on the bytes read from one record, whatever count the caller passes.
constexpr int kMaxHand = 16;

table::ReplayBarLook replayLook()
{
    table::ReplayBarLook look;
    look.folder = "zmz/replay/";
    look.barY = 0;
    look.z = 490;
    return look;
}

// The cards of a replay record without the bytes that stand for no card.
CardList shownCards(const unsigned char* cards, int count)
{
    CardList shown;
    if (cards == nullptr) {
        return shown;
    }
    // A count above 16 is cut to 16, and zero or a negative count reads nothing. The bytes 3, 0,
    // 0xFF, 5 with count 4 give 3, 5 in that order.
    for (int i = 0; i < std::min(count, kMaxHand); ++i) {
        if (cards[i] != 0 && cards[i] != 0xFF) {
            shown.push_back(cards[i]);
        }
    }
    return shown;
}

} // namespace

void LordScene::initReplayData(unsigned /*tableNumber*/, unsigned /*openerUserID*/, unsigned short /*gameCount*/,
                               unsigned short /*currentGame*/)
{
    if (m_mainLayout == nullptr) {
        return;
    }
    // The record button can only be hidden once it exists, so addTalkButtons has to run before
    // this. Null entries are skipped.
    for (engine::Node* node : {widget(kTagTopMenu), static_cast<engine::Node*>(m_recordButton), static_cast<engine::Node*>(m_dismissButton)}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    table::ReplayBar::add(m_mainLayout, this, replayLook());
}

void LordScene::ShowCloseReplayTip()
{
    if (m_mainLayout != nullptr) {
        table::ReplayBar::showClosePrompt(m_mainLayout, this, replayLook());
    }
}

void LordScene::CloseReplayDataScene()
{
    // Closing is left to the replay host found from this scene; without a host nothing happens.
    if (table::ReplayHost* player = table::replayHostOf(this)) {
        player->CloseReplayDataScene();
    }
}

void LordScene::drawReplayHand(int chair, const CardList& cards)
{
    // The cast also covers a missing widget: a chair without a card row is skipped silently. The
    // second argument to setCards is true only for the chair held in m_wBankerUser.
    if (auto* row = dynamic_cast<TakeoutCards*>(widget(replayHandTag(chair)))) {
        row->setCards(cards, m_LordData != nullptr && chair == m_LordData->m_wBankerUser);
    }
}

// Draws the cards, and with store set also keeps them as the hand that later add and remove calls
// edit. With store false the kept hand is unchanged, so the next redraw from it replaces what was
// shown.
void LordScene::setTakoutReplayingCards(int chair, unsigned char* cards, int count, bool store)
{
    ZTInfo(kTag, "setTakoutReplayingCards, seatId=%d, count=%d", chair, count);
    const int tag = replayHandTag(chair);
    // Going on with tag 0 would file the hand under a key shared by all chairs that have no row.
    if (tag == 0) {
        ZTErr(kTag, "%s", "setTakoutReplayingCards, tag == 0");
        return;
    }
    const CardList shown = shownCards(cards, count);
    drawReplayHand(chair, shown);
    if (store) {
        m_replayHandCards[tag] = shown;
    }
}

void LordScene::addHandReplayingCards(int chair, unsigned char* cards, int count)
{
    // Cards can only be added to a hand stored earlier; without one the call is dropped.
    auto stored = m_replayHandCards.find(replayHandTag(chair));
    if (stored == m_replayHandCards.end()) {
        return;
    }
    const CardList more = shownCards(cards, count);
    stored->second.insert(stored->second.end(), more.begin(), more.end());
    upDateHandReplayingCards(chair, false);
}

void LordScene::removeHandReplayingCards(int chair, unsigned char* cards, int count)
{
    ZTInfo(kTag, "removeHandReplayingCards, seatId=%d, count=%d", chair, count);
    const int tag = replayHandTag(chair);
    if (tag == 0) {
        ZTErr(kTag, "%s", "removeHandReplayingCards, tag == 0");
        return;
    }
    auto stored = m_replayHandCards.find(tag);
    if (stored == m_replayHandCards.end()) {
        return;
    }
    // One byte takes out one matching card, the first found: removing 5, 5 from 5, 5, 7 leaves 7.
    // A card that is not in the hand is skipped.
    for (Card card : shownCards(cards, count)) {
        auto it = std::find(stored->second.begin(), stored->second.end(), card);
        if (it != stored->second.end()) {
            stored->second.erase(it);
        }
    }
    upDateHandReplayingCards(chair, false);
}

void LordScene::upDateHandReplayingCards(int chair, bool all)
{
    if (all) {
        // The inner calls pass false, so the recursion goes one level deep. The chair argument is
        // ignored on this path.
        for (int c = 0; c < LordData::kChairCount; ++c) {
            upDateHandReplayingCards(c, false);
        }
        return;
    }
    ZTInfo(kTag, "upDateHandReplayingCards, seatId=%d", chair);
    const int tag = replayHandTag(chair);
    if (tag == 0) {
        ZTErr(kTag, "%s", "upDateHandReplayingCards, tag == 0");
        return;
    }
    auto stored = m_replayHandCards.find(tag);
    // A chair with no stored hand is drawn with an empty list, so its row does not keep old cards.
    drawReplayHand(chair, stored != m_replayHandCards.end() ? stored->second : CardList{});
}

} // namespace zmz
