// A recorded hand on the table: the replay bar and its close prompt, and the open hands of the
// three seats drawn as the steps arrive.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/ui/TakeoutCards.h"

#include "table/ReplayBar.h"

#include "core/ZTLog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

#include <algorithm>

namespace ddz {

using namespace scenesteps;

// Keeps one card list per seat in m_replayHands, keyed by the tag of the seat's open-hand row, and
// redraws that row when the list changes. setTakoutReplayingCards with store set lays the list
// down; the add and remove steps edit it and find nothing to edit until that has happened. Each
// redraw passes through drawReplayRow, which also works out the landlord mark. Around this, the
// live table's controls are hidden, the replay bar is added, and closing is handed to the replay
// host.
void LordScene::initReplayData(unsigned int, unsigned int, unsigned short, unsigned short)
{
    if (m_pRoot == nullptr) {
        return;
    }
    // The null test below covers both kinds of entry: members that may be unset and widgets looked
    // up by tag.
    for (engine::Node* node : std::initializer_list<engine::Node*>{m_pInvite, m_pDismiss, m_pChat, m_pSettingsPanel, m_pVoice,
                                                                   widget(kTagSettingsOpen), widget(kTagSettingsClose)}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    table::ReplayBar::add(m_pRoot, this, {});
}

void LordScene::ShowCloseReplayTip()
{
    if (m_pRoot != nullptr) {
        table::ReplayBar::showClosePrompt(m_pRoot, this, {});
    }
}

void LordScene::CloseReplayDataScene()
{
    if (table::ReplayHost* player = table::replayHostOf(this)) {
        player->CloseReplayDataScene();
    }
}

// Goes from chair to table position through posOf, then to the row's tag. The tag is also the key
// into m_replayHands, so drawing and storing must both take it from here; 0 means the chair has no
// row.
int LordScene::openHandTag(unsigned short chair) const
{
    switch (posOf(chair)) {
    case 1: return kTagOpenHandPos1;
    case 2: return kTagOpenHandPos2;
    case 0: return kTagOpenHandPos0;
    default: return 0;
    }
}

// The cast gives null when the tag finds no widget or one of another type, and the draw is then
// skipped. The landlord mark is worked out at each draw, so a row drawn before m_wLandlord is set
// shows it only after a redraw.
void LordScene::drawReplayRow(unsigned short chair, const CardList& cards)
{
    auto* row = dynamic_cast<TakeoutCards*>(widget(openHandTag(chair)));
    if (row != nullptr) {
        row->setCards(cards, m_pLordData != nullptr && chair == m_pLordData->m_wLandlord);
    }
}

// With store false the cards are drawn but the remembered list stays as it was, so the next add,
// remove or redraw starts from the old list.
void LordScene::setTakoutReplayingCards(unsigned short chair, const unsigned char* cards, int count, bool store)
{
    const int tag = openHandTag(chair);
    if (tag == 0) {
        ZTInfo(kTag, "%s", "setTakoutReplayingCards, tag == 0");
        return;
    }
    CardList shown;
    // toList cuts the input at kMaxOutCards before this filter runs, so skipped bytes count
    // towards the limit. The bytes 0x03, 0x00, 0xFF, 0x04 leave two cards.
    for (Card card : toList(cards, count)) {
        if (card != 0 && card != 0xFF) {
            shown.push_back(card);
        }
    }
    drawReplayRow(chair, shown);
    if (store) {
        // Creates the entry if the seat has none; an empty list is stored too, and later adds then
        // work on it.
        m_replayHands[tag] = shown;
    }
}

// Appends in the order given, without sorting or looking for duplicates. A seat with no stored
// list gains none here, and the redraw at the end then empties its row.
void LordScene::addHandReplayingCards(unsigned short chair, const unsigned char* cards, int count)
{
    const int tag = openHandTag(chair);
    auto stored = m_replayHands.find(tag);
    if (stored != m_replayHands.end()) {
        for (Card card : toList(cards, count)) {
            if (card != 0 && card != 0xFF) {
                stored->second.push_back(card);
            }
        }
    }
    upDateHandReplayingCards(chair, false);
}

void LordScene::removeHandReplayingCards(unsigned short chair, const unsigned char* cards, int count)
{
    ZTInfo(kTag, "removeHandReplayingCards, seatId=%d, count=%d", chair, count);
    auto stored = m_replayHands.find(openHandTag(chair));
    if (stored == m_replayHands.end()) {
        return;
    }
    for (Card card : toList(cards, count)) {
        if (card == 0 || card == 0xFF) {
            continue;
        }
        // Takes out one equal card per card listed: removing 5 and 9 from 5, 5, 7 leaves 5, 7, and
        // the 9 is passed over.
        auto it = std::find(stored->second.begin(), stored->second.end(), card);
        if (it != stored->second.end()) {
            stored->second.erase(it);
        }
    }
    drawReplayRow(chair, stored->second);
}

// With all set, chair is ignored and the method calls itself once per chair with all false, so it
// goes one level deep. A seat without a stored list is drawn empty, which also wipes cards drawn
// there without store.
void LordScene::upDateHandReplayingCards(unsigned short chair, bool all)
{
    if (all) {
        for (unsigned short c = 0; c < LordData::kChairCount; ++c) {
            upDateHandReplayingCards(c, false);
        }
        return;
    }
    auto stored = m_replayHands.find(openHandTag(chair));
    drawReplayRow(chair, stored != m_replayHands.end() ? stored->second : CardList{});
}

} // namespace ddz
