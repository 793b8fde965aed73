// The deal, the bids and the multiples: the deal animation, the bid panel and its rule, the
// speech icons, the landlord and the bottom cards, the base score, the multiple and the
// add-multiple choices.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/LordUtil.h"
#include "ddz/SendGameMsg.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/AddMuti.h"
#include "ddz/ui/CallScore.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/HandCards.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/ScoreDisplay.h"
#include "ddz/ui/TopMenu.h"

#include "core/Util.h"
#include "core/ZTLog.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace ddz {

using namespace scenesteps;

void LordScene::setBaseScore(int score)
{
    if (auto* display = dynamic_cast<ScoreDisplay*>(widget(kTagBaseScore))) {
        display->setValue(score);
    }
}

void LordScene::setMutiScore(int multiple)
{
    if (auto* display = dynamic_cast<ScoreDisplay*>(widget(kTagMultiScore))) {
        display->setValue(multiple);
    }
}

// Forgets the last play and resets the hint search flag, so a new hand does not start against
// cards from the previous one.
void LordScene::initStartInfo()
{
    setLastCards(std::nullopt);
    LordUtil::setrefind(false);
}

// Empties the hand and puts a blank layout under the deal tag for a tenth of a second; afterDeal
// then removes it and fills the hand from the game state.
void LordScene::showDispathCardAnim()
{
    ZTInfo(kTag, "%s", "showDispathCardAnim");
    if (m_pRoot == nullptr) {
        return;
    }
    if (HandCards* hand = getHandCardsWidget()) {
        hand->setCards({});
    }
    // Removing any earlier deal layer first keeps a repeated deal from leaving two children under
    // the same tag.
    m_pRoot->removeChildByTag(kTagDeal);
    m_pRoot->addChild(engine::ui::Layout::create(), 1, kTagDeal);
    scheduleOnce([this](float) { afterDeal(); }, 0.1f, "lord_after_deal");
}

void LordScene::afterDeal()
{
    ZTInfo(kTag, "%s", "showDispathCardAnim, anim cb");
    // Dispatch is released before the null checks, so messages flow again even when the table has
    // already been taken down.
    pauseDispatch(false);
    if (m_pRoot == nullptr || m_pLordData == nullptr) {
        return;
    }
    m_pRoot->removeChildByTag(kTagDeal);
    setHandCards(m_pLordData->getHandCards());
    // Bids, even the landlord, may have been handled while the deal was on screen: the step shows
    // the bidding as it stands now, not as it stood at the deal.
    if (m_pLordData->isBidding()) {
        startAlarm(m_pLordData->m_wCurrentSeat, m_pLordData->m_cbCallTime);
        // The bid panel opens only for the player's own turn at a live table, and not once the bid
        // stands at 3, since no higher bid exists.
        if (m_pLordData->m_wCurrentSeat == ownChair() && !getReplaying() && m_pLordData->m_cbCallScore < 3) {
            showCallScore(true, m_pLordData->m_cbCallScore, false);
        }
    }
    for (unsigned short chair = 0; chair < LordData::kChairCount; ++chair) {
        setCardsCount(chair, m_pLordData->m_nCardCount[chair]);
    }
}

void LordScene::setCardsCount(unsigned short chair, int count)
{
    // A chair off the table becomes position -1 and finds no counter, so the count is silently
    // dropped.
    if (CardsCount* counter = getCardsCount(posOf(chair))) {
        counter->setCount(count);
    }
}

// Hiding needs no bid rule and returns early. Showing hands the panel the highest bid so far and
// whether declining is allowed.
void LordScene::showCallScore(bool show, int maxScore, bool /*unused*/)
{
    CallScore* call = getCallScoreWidget();
    if (call == nullptr) {
        return;
    }
    if (!show) {
        call->setVisible(false);
        return;
    }
    bool mayDecline = true;
    int maximum = maxScore;
    HandCards* hand = getHandCardsWidget();
    // A hand that must bid three is shown as if 2 had already been bid and cannot decline. With no
    // bid yet, maxScore 0 becomes 2, which leaves 3 as the one bid above it.
    if (maxScore <= 2 && hand != nullptr && mustBidThree(hand->getLeftHandCards())) {
        maximum = 2;
        mayDecline = false;
    }
    call->setLastScore(maximum, mayDecline);
}

void LordScene::onCallScore(int score)
{
    ZTInfo(kTag, "onCallScore, score=%d", score);
    SendGameMsg::sendCallScoreReq(1, static_cast<std::uint8_t>(score));
}

// Type 0 hides this seat's icon and leaves the others alone. Any other type shows this icon and
// hides the other two, so one speech is visible at a time.
void LordScene::showSpeak(unsigned short chair, int type, bool sound)
{
    const int pos = posOf(chair);
    auto* icon = dynamic_cast<engine::ui::ImageView*>(getSpeakIcon(pos));
    if (icon == nullptr) {
        return;
    }
    if (type == 0) {
        icon->setVisible(false);
        return;
    }
    for (int other = 0; other < 3; ++other) {
        if (other != pos) {
            getSpeakIcon(other)->setVisible(false);
        }
    }
    icon->setVisible(true);
    switch (type) {
    case 1: icon->loadTexture("ddz/lord/score_1_icon.png"); break;
    case 2: icon->loadTexture("ddz/lord/score_2_icon.png"); break;
    case 3: icon->loadTexture("ddz/lord/score_3_icon.png"); break;
    case 4: icon->loadTexture("ddz/lord/pass_icon.png"); break;
    case 255: icon->loadTexture("ddz/lord/nocall_icon.png"); break;
    // An unlisted type keeps the picture the icon had before, though the icon is still made
    // visible.
    default: break;
    }
    const int gender = genderOf(chair);
    // Type 4, the pass, has a picture but makes no sound here, and a negative gender silences the
    // bid too.
    if (sound && gender >= 0 && (type == 1 || type == 2 || type == 3 || type == 255)) {
        SoundManager::instance()->playCallScoreSound(gender, type);
    }
}

void LordScene::initSpeak()
{
    for (int pos = 0; pos < 3; ++pos) {
        if (engine::Node* icon = getSpeakIcon(pos)) {
            icon->setVisible(false);
        }
    }
}

void LordScene::setLord(unsigned short chair)
{
    ZTInfo(kTag, "setLord, lordSeatId=%d", chair);
    const int lordPos = posOf(chair);
    // Each panel is set, not just the landlord's, so a flag from an earlier hand is cleared. A
    // chair off the table gives -1, matches no position and clears all three.
    for (int pos = 0; pos < 3; ++pos) {
        if (PlayerInfo* panel = getPlayerPanel(pos)) {
            panel->setLord(pos == lordPos);
        }
    }
    if (HandCards* hand = getHandCardsWidget()) {
        hand->setLord(chair == ownChair());
    }
}

// The landlord marks change at once, while the first lead waits a second for afterBottomCards.
void LordScene::showLordAnim(unsigned short chair)
{
    setLord(chair);
    showBottomCardsAnim();
}

void LordScene::showBottomCardsAnim()
{
    scheduleOnce([this](float) { afterBottomCards(); }, 1.0f, "lord_after_bottom");
}

void LordScene::afterBottomCards()
{
    ZTInfo(kTag, "%s", "showBottomCardsAnimCB");
    // As after the deal, dispatch resumes before the game state is checked, so an early return
    // cannot leave messages held.
    pauseDispatch(false);
    if (m_pLordData == nullptr) {
        return;
    }
    initSpeak();
    // The seat is read now, not when the step was scheduled, and the clock runs on the lead time
    // where bidding used the call time.
    startAlarm(m_pLordData->m_wCurrentSeat, m_pLordData->m_cbLeadTime);
    if (m_pLordData->m_wCurrentSeat == ownChair()) {
        showTakeout(true);
    }
}

void LordScene::setBottomCards(const unsigned char* cards, int count)
{
    if (TopMenu* menu = getTopMenu()) {
        // The count is capped at the size of the bottom, so a larger one cannot make the list read
        // further. The cast gives std::min two arguments of the same type.
        menu->setBottomCards(toList(cards, std::min(count, static_cast<int>(LordData::kBottomCount))));
    }
}

void LordScene::showBottomCards(bool show)
{
    if (TopMenu* menu = getTopMenu()) {
        menu->showCards(show);
    }
}

void LordScene::cleanBottomCards()
{
    if (TopMenu* menu = getTopMenu()) {
        menu->clearCardsFlag();
        menu->showCards(false);
    }
}

void LordScene::showAddMuti(bool show, unsigned short chair)
{
    // A false show returns without touching the panel, so this call cannot be used to hide it.
    if (!show || m_pLordData == nullptr) {
        return;
    }
    // The clock goes to the seat after the given chair, wrapping round the table: chair 2 hands it
    // to chair 0.
    startAlarm(static_cast<unsigned short>((chair + 1) % 3), m_pLordData->m_cbCallTime);
    if (auto* add = dynamic_cast<AddMuti*>(widget(kTagAddMuti))) {
        add->show(m_pLordData->m_cbCallTime);
    }
}

void LordScene::showAddMutiState(unsigned short chair, unsigned char choice, bool visible)
{
    // Choices 0 and 1 have no icon to switch, so the seat's icon keeps its present state, even
    // when visible is false.
    if (choice < 2) {
        return;
    }
    static const int tags[] = {kTagAddIconPos0, kTagAddIconPos1, kTagAddIconPos2};
    const int pos = posOf(chair);
    // The position is tested before it indexes the tags, because posOf may return -1.
    if (engine::Node* icon = pos >= 0 ? widget(tags[pos]) : nullptr) {
        icon->setVisible(visible);
    }
}

} // namespace ddz
