// The table scene's cards: the deal, the own hand and the other seats' counts, the played cards
// with their sounds and speech marks, and the effects of the big plays.

#include "zmz/ui/LordScene.h"

#include "zmz/CardLoader.h"
#include "zmz/LordPlayerInfo.h"
#include "zmz/SoundManager.h"
#include "zmz/ui/CardsCount.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/HandCards.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Takeout.h"
#include "zmz/ui/TakeoutCards.h"
#include "zmz/ui/TopMenu.h"
#include "zmz/ui/LordSceneCommon.h"

#include "table/PrivateTable.h"
#include "table/ReplayBar.h"
#include "table/TableEffects.h"
#include "table/VoiceChat.h"

#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/Renderer.h"
#include "engine/scene/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstring>

namespace zmz {

using namespace lordscene;

// ---- dealing and played cards ----

void LordScene::showDispathCardAnim()
{
    // The flight is only for show: backs fly out while the own hand fills with face-down cards,
    // and the real cards come with the scheduled afterDeal. Without a main layout nothing is
    // scheduled either.
    ZTInfo(kTag, "%s", "showDispathCardAnim Begin");
    if (m_mainLayout == nullptr) {
        return;
    }
    HandCards* hand = getHandCardsWidget();
    if (hand != nullptr) {
        // The hand starts empty because each landing card adds one back to it through
        // displayOneBackCard.
        hand->setCards({});
    }
    m_mainLayout->removeChildByTag(kTagDeal);
    engine::ui::Layout* layer = engine::ui::Layout::create();
    m_mainLayout->addChild(layer, 8, kTagDeal);
    // no trust while the cards fly: the hand it would play is not there yet
    if (TopMenu* menu = getTopMenu()) {
        menu->setRobotEnable(false);
    }
    const engine::Vec2 c = VisibleRect::center();
    const engine::Vec2 lb = VisibleRect::leftBottom();
    const engine::Vec2 rt = VisibleRect::rightTop();
    const engine::Vec2 deck{c.x, c.y + 50};
    const engine::Vec2 rightTarget{rt.x - 60, rt.y - 100};
    const engine::Vec2 leftTarget{lb.x + 60, rt.y - 100};
    // Sixteen slots share the visible width less 50: at a width of 1010 the step is 60, so card 0
    // lands 25 from the left edge and card 15 at 25 + 900 = 925.
    const float step = (VisibleRect::getVisibleRect().size.width - 50) / 16;
    const table::CardPictures& pictures = CardLoader::pictures();
    for (int i = 0; i < 16; ++i) {
        const float start = static_cast<float>(i) * 0.1f;
        engine::ui::ImageView* own = pictures.makeBack(table::CardUse::Deal);
        own->setPosition(deck);
        layer->addChild(own);
        // The order counts: wait, fly, then the sound and one more back in the hand, and only then
        // does the flying picture remove itself.
        own->runAction(engine::Sequence::create(
            engine::DelayTime::create(start), engine::MoveTo::create(0.1f, {lb.x + 25 + step * static_cast<float>(i), lb.y + 100}),
            engine::CallFunc::create([hand] {
                SoundManager::instance()->playGameSound(8);
                if (hand != nullptr) {
                    hand->displayOneBackCard();
                }
            }),
            engine::RemoveSelf::create()));
        const engine::Vec2 targets[] = {rightTarget, leftTarget};
        for (int k = 0; k < 2; ++k) {
            engine::ui::ImageView* other = pictures.makeBack(table::CardUse::Deal);
            other->setPosition(deck);
            layer->addChild(other);
            // The side backs start 1/30 s and 2/30 s after the own card of the same round. They
            // have no removal step and pile up at the seat until afterDeal drops the layer.
            other->runAction(engine::Sequence::create(engine::DelayTime::create(start + static_cast<float>(k + 1) / 30.0f),
                                                      engine::MoveTo::create(0.1f, targets[k])));
        }
    }
    // The last own card lands at 1.6 s: it starts at 15 x 0.1 = 1.5 s and flies for 0.1 s. A new
    // card count, spacing or flight time needs a new delay here.
    scheduleOnce([this](float) { afterDeal(); }, 1.6f, kAfterDealKey);
    ZTInfo(kTag, "%s", "showDispathCardAnim End");
}

void LordScene::afterDeal()
{
    ZTInfo(kTag, "%s", "showDispathCardAnim, anim cb");
    if (m_mainLayout == nullptr || m_LordData == nullptr) {
        return;
    }
    m_mainLayout->removeChildByTag(kTagDeal);
    setHandCards(&m_LordData->getHandCards());
    for (int chair = 0; chair < 3; ++chair) {
        setCardsCount(chair, 16);
    }
    startAlarm(m_LordData->m_wCurUserSeatId, m_LordData->m_cbLeadClock);
    if (m_LordData->m_wCurUserSeatId == ownChair()) {
        // Whoever opens the hand has no play to beat, so passing is switched off before the
        // takeout buttons are shown.
        m_LordData->m_bCanPass = false;
        showTakeout(true);
    }
    if (TopMenu* menu = getTopMenu()) {
        menu->setRobotEnable(true);
    }
}

void LordScene::setHandCards(std::vector<unsigned char>* cards)
{
    ZTInfo(kTag, "%s", "setHandCards");
    if (HandCards* hand = getHandCardsWidget()) {
        hand->setCards(cards != nullptr ? *cards : CardList{});
    }
}

void LordScene::removeAllHandCards()
{
    HandCards* hand = getHandCardsWidget();
    // The remaining cards are copied out first, so takeoutCards works from a list of its own and
    // not from one the widget may change meanwhile.
    const CardList left = hand != nullptr ? hand->getLeftHandCards() : CardList{};
    ZTInfo(kTag, " 游戏结束 剩余的手牌数 %d", static_cast<int>(left.size()));
    if (hand != nullptr) {
        hand->takeoutCards(left);
    }
    if (getReplaying()) {
        for (int tag : kReplayTags) {
            if (engine::Node* replay = widget(tag)) {
                replay->setVisible(false);
            }
        }
    }
    // the hand is over: nobody's turn runs on
    stopAlarm();
    showTakeout(false);
}

void LordScene::setCardsCount(int chair, int count)
{
    ZTInfo(kTag, "setCardsCount, seatId=%d, count=%d", chair, count);
    // A position without a counter is skipped, which lets afterDeal loop over all three chairs,
    // the own one included.
    if (CardsCount* counter = getCardsCountWidget(posOf(chair))) {
        counter->setCount(count);
    }
}

void LordScene::setTakoutCards(int chair, unsigned char* cards, int count, bool noEffects)
{
    TakeoutCards* row = getTakeoutCardsWidget(posOf(chair));
    if (row == nullptr) {
        ZTErr(kTag, "%s", "setTakoutCards, tag == 0");
        return;
    }
    // A null pointer or a count of 0 becomes an empty list. That is how resetView clears the row,
    // and the test below then returns before any effect.
    const CardList list = toList(cards, count);
    row->setCards(list, m_LordData != nullptr && chair == m_LordData->m_wBankerUser);
    if (noEffects || list.empty()) {
        return;
    }
    // The parser gets a sorted copy, while the row keeps the order in which the cards came in.
    CardList parsed = list;
    sortCards(parsed);
    const CardsInfo info = CardPattern::parseCards(parsed);
    const int type = info.getCardsType();
    // The first match wins, so a play gets one effect at most. The chain test further down has no
    // upper limit, which is why kTypeInvalid is ruled out by name.
    if (type == kTypeJokers) {
        SoundManager::instance()->playGameSound(7);
        table::shake(this);
        showRocketAnim();
        Util::vibrate();
    } else if (info.getIsBomb()) {
        SoundManager::instance()->playGameSound(6);
        showBombAnim();
    } else if (type >= kTypeTripleChain && type != kTypeInvalid) {
        showPlaneAnim();
    } else if (type == kTypeDoubleDouble || type == kTypePairChain) {
        showChainPairsAnim();
    } else if (type == kTypeStraight) {
        showStraightAnim();
    }
}

void LordScene::showTakeoutCardsAnim(unsigned char* cards, int count)
{
    ZTInfo(kTag, "%s", "showTakeoutCardsAnim");
    // The cards leave the hand at once, but the played row follows 0.2 s later and is filled from
    // LordData, not from the arguments. The play must be stored there by then; the caller's buffer
    // need not outlive this call.
    if (HandCards* hand = getHandCardsWidget()) {
        hand->takeoutCards(toList(cards, count));
    }
    scheduleOnce(
        [this](float) {
            if (m_LordData != nullptr) {
                setTakoutCards(m_LordData->m_wLastOutUser, m_LordData->m_cbLastCards.data(), m_LordData->m_cbLastCardCount,
                               false);
            }
        },
        0.2f, "zmz_own_play");
}

void LordScene::setLastTakeOutCard(int chair, unsigned char* cards, int count)
{
    const int pos = posOf(chair);
    ZTInfo(kTag, " pos = %d count = %d", pos, count);
    // After an own play there is nothing to beat until a neighbour answers, so the stored info is
    // dropped; a left or right play replaces it. Both cases clear the prompt cards, which belong
    // to the earlier play.
    if (pos == 1) {
        m_LastCardsInfo.reset();
        m_lastPromptCards.clear();
    } else if (pos == 0 || pos == 2) {
        CardList list = toList(cards, count);
        sortCards(list);
        m_LastCardsInfo = CardPattern::parseCards(list);
        ZTInfo(kTag, "type =%d, value = %d count = %d", m_LastCardsInfo->getCardsType(), m_LastCardsInfo->getCardsValue(),
               m_LastCardsInfo->getCardsCount());
        m_lastPromptCards.clear();
    }
}

void LordScene::playCardsSound(int chair, unsigned char* cards, int count)
{
    LordPlayerInfoPtr player = LordData::instance()->getPlayerInfoBySeatId(chair, -1);
    if (player == nullptr) {
        return;
    }
    CardList list = toList(cards, count);
    sortCards(list);
    const CardsInfo info = CardPattern::parseCards(list);
    SoundManager::instance()->playCardSound(player->m_userHead.cbGender != 0, info.getCardsType(), info.getCardsValue());
}

void LordScene::playPassSound(int genderFlag)
{
    SoundManager::instance()->playPassSound(genderFlag);
}

void LordScene::playHandCountSound(int chair, unsigned char count)
{
    LordPlayerInfoPtr player = LordData::instance()->getPlayerInfoBySeatId(chair, -1);
    if (player != nullptr) {
        SoundManager::instance()->playHandCountSound(player->m_userHead.cbGender != 0, count);
    }
}

void LordScene::showSpeak(int chair, int type, bool sound)
{
    ZTInfo(kTag, "showSpeak, seatId=%d, type=%d, sound=%d", chair, type, sound ? 1 : 0);
    auto* icon = dynamic_cast<engine::ui::ImageView*>(getSpeakIcon(posOf(chair)));
    if (icon == nullptr) {
        return;
    }
    // Type 0 hides the mark, 5 loads the pass picture, and another type shows whatever picture the
    // icon already has. The sound argument is only logged.
    if (type == 0) {
        icon->setVisible(false);
        return;
    }
    if (type == 5) {
        icon->loadTexture("zmz/lord/pass_icon.png");
    }
    icon->setVisible(true);
}

void LordScene::initSpeak()
{
    for (int chair = 0; chair < 3; ++chair) {
        showSpeak(chair, 0, true);
    }
}

// ---- effects ----

void LordScene::addEffect(engine::Node* effect)
{
    // Layer 600 puts an effect above the deal at 8 and below the settings at 1490 and the result
    // at 10000. Without a layout or an effect nothing happens.
    if (m_mainLayout != nullptr && effect != nullptr) {
        m_mainLayout->addChild(effect, 600);
    }
}

void LordScene::showBombAnim()
{
    ZTInfo(kTag, "%s", "showBombAnim");
    addEffect(table::bombEffect(kEffects));
}

void LordScene::showPlaneAnim()
{
    ZTInfo(kTag, "%s", "showPlaneAnim");
    addEffect(table::planeEffect(kEffects));
}

void LordScene::showRocketAnim()
{
    ZTInfo(kTag, "%s", "showRocketAnim");
    // This attaches the picture alone; the sound, the shake and the vibration come from
    // setTakoutCards.
    addEffect(table::rocketEffect(kEffects));
}

void LordScene::showChainPairsAnim()
{
    ZTInfo(kTag, "%s", "showChainPairsAnim");
    addEffect(table::chainPairsEffect(kEffects));
}

void LordScene::showStraightAnim()
{
    ZTInfo(kTag, "%s", "showStraightAnim");
    addEffect(table::straightEffect(kEffects));
}

} // namespace zmz
