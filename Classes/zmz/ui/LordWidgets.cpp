/*
 * Builds the table's widgets from shared base classes: each create fills a Look with positions,
 * sizes and pictures, lets initWithLook accept or refuse it, and returns an autoreleased widget or
 * null. CardsCount has no such base and assembles its own children. The methods after that hold
 * this game's rules, with CardPattern and LordUtil judging the cards for the hand and the played
 * rows. User actions and timeouts leave through raw listener pointers that the widgets do not own.
 * In PlayerInfo most display methods read m_nSide and m_pPlayer, so the player has to be set
 * before the panel is told to show him.
 */
#include "zmz/ui/LordWidgets.h"

#include "zmz/CardLoader.h"
#include "zmz/LordData.h"
#include "zmz/LordPlayerInfo.h"
#include "zmz/LordUtil.h"
#include "zmz/SoundManager.h"

#include "core/HallRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zmz {

namespace {

constexpr float kCardWidth = 116;

// The widgets keep their constructors protected, so a local subclass is used to reach them; a type
// with a private constructor would not compile here. The new object starts with one reference,
// which is dropped when init fails and handed to the autorelease pool otherwise. The caller must
// add the widget to a parent or retain it to keep it.
template <class T> T* makeWidget()
{
    struct Made : T {};
    auto* widget = new Made();
    if (!widget->init()) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

float visibleWidth() { return VisibleRect::getVisibleRect().size.width; }

// Parses a copy, because parseCards works on the list it is given and the caller's cards must keep
// their order. The answer is true when the resulting type is one of those listed.
bool parsesAs(const CardList& cards, std::initializer_list<int> types)
{
    CardList parsed = cards;
    const int type = CardPattern::parseCards(parsed).getCardsType();
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

// ---- HandCards ----

HandCards* HandCards::create(HandCardsListener* listener)
{
    auto* hand = new HandCards();
    Look look;
    look.pictures = &CardLoader::pictures();
    look.sort = &sortCards;
    look.cardY = kLoweredY;
    look.raisedY = kRaisedY;
    look.addedRise = 30;
    look.margin = 50;
    look.cardWidth = kCardWidth;
    look.touchHeight = 185;
    look.height = 200;
    look.selectedMark = "zmz/lord/card/card_selected.png";
    look.cancelTrustNormal = "zmz/lord/cancel_trust_btn_n.png";
    look.cancelTrustPressed = "zmz/lord/cancel_trust_btn_d.png";
    look.lordFlag = "zmz/lord/card/card_lord_flag.png";
    look.lordFlagAt = {116, 155};
    // A refused look leaves the single reference from new in our hands, so it has to be released
    // before null is returned. The listener and the touch sound are attached only to a hand that
    // did initialise.
    if (!hand->initWithLook(look)) {
        hand->release();
        return nullptr;
    }
    hand->m_pListener = listener;
    hand->setTouchSound([] { SoundManager::instance()->playGameSound(8); });
    hand->autorelease();
    return hand;
}

void HandCards::onCancelTrust()
{
    LordData* data = LordData::instance();
    ZTInfo("HandCards", "m_LordData->isTrust() = %d status = %d m_LordData->getGameStatus()= %d", data->isTrust() ? 1 : 0,
           data->getStatus(), data->getGameStatus());
    if (m_pListener != nullptr) {
        m_pListener->onHandCards(1);
    }
}

// Counts the group of equal values at the back of the hand, then bends the lead to the next
// player's card count. buf needs room for four cards. With K 9 5 5 5 the group is three fives, the
// 9 joins it and 4 is returned; with K 9 4 the lead is the 4, or the K if the next player holds
// one card.
int HandCards::getLastestCard(unsigned char* buf, int nextCount) const
{
    const CardList& hand = getLeftHandCards();
    if (hand.empty()) {
        return 1;
    }
    // the hand runs from the highest card down: the lowest group is at the back
    const std::size_t n = hand.size();
    std::size_t i = 0;
    const int value = cardkit::cardValue(hand[n - 1]);
    // The cap of four keeps the writes within the four cards a group can have, and i < n stops the
    // walk when the whole hand is one group.
    while (i < n && i < 4 && cardkit::cardValue(hand[n - 1 - i]) == value) {
        buf[i] = hand[n - 1 - i];
        ++i;
    }
    // A triple takes the card just above it, which is the fourth from the back. If the hand is
    // exactly the triple there is no such card, and the three go out alone.
    if (i == 3 && n > 3) {
        buf[3] = hand[n - 4];
        i = 4;
        if (nextCount == 1) {
            return 4;
        }
    }
    // A next player with one card left could beat a low single, so a lone lowest card is swapped
    // for the highest in the hand. Pairs and larger groups stay as they are, since one card cannot
    // answer them.
    if (nextCount == 1) {
        if (i == 1) {
            buf[0] = hand.front();
        }
        return static_cast<int>(i);
    }
    // Against a next player with two cards a pair is split and only one card of it is led: K 5 5
    // gives a single 5. When the pair is the whole hand, n is 2 and both cards go out together.
    if (nextCount == 2 && i == 2 && n > 2) {
        buf[1] = 0;
        return 1;
    }
    return static_cast<int>(i);
}

void HandCards::displayOneBackCard()
{
    const float w = visibleWidth();
    // Spacing is chosen so that 17 cards fit: 116 + 16 * 50 = 916 is the narrowest width that
    // takes the full step of 50. Below that the step shrinks in whole units; at a width of 800 it
    // is 684 / 16 = 42, and the row starts at (800 - 788) / 2 = 6.
    const float margin = w < 916 ? static_cast<float>(static_cast<int>(w - kCardWidth) / 16) : 50.0f;
    const float startX = (w - (kCardWidth + 16 * margin)) / 2;
    engine::ui::ImageView* back = CardLoader::pictures().makeBack(table::CardUse::Hand);
    if (back == nullptr) {
        return;
    }
    back->setAnchorPoint({0, 0});
    // The children already in the layout give the index of the new card, so each call lands one
    // step further right. Other nodes added to this layout would shift the deal.
    back->setPosition(startX + static_cast<float>(getCardsLayout()->getChildrenCount()) * margin, kLoweredY);
    getCardsLayout()->addChild(back);
}

// Tests membership only, not how often a card occurs. An absent list counts as no objection, while
// an empty b is refused up front because all_of would answer true for it.
bool HandCards::containsAll(const CardList* a, const CardList* b)
{
    if (a == nullptr || b == nullptr) {
        return true;
    }
    if (b->empty()) {
        return false;
    }
    // a slide over raised cards takes back all of them; one raised card under a wider slide is
    // no reason to lower the rest
    return std::all_of(b->begin(), b->end(), [a](Card card) { return std::find(a->begin(), a->end(), card) != a->end(); });
}

bool HandCards::sweptOverRaised(const CardList& raised, const CardList& swiped) const
{
    // The order of the arguments matters: the swiped cards must all be raised, not the other way
    // round. With 5 6 7 raised, a slide over 5 6 is true; with only 5 raised it is false.
    return containsAll(&raised, &swiped);
}

bool HandCards::isPlayable(const CardList& cards) const
{
    return !parsesAs(cards, {kTypeInvalid, kTypeNone});
}

bool HandCards::takesKickers(const CardList& raised) const
{
    return parsesAs(raised, {kTypeTriple, kTypeTriplesWithSingles, kTypeTriplesWithPairs});
}

// The three finders decide what counts as a chain: runs of singles, of pairs and of triples.
std::optional<CardList> HandCards::longestChainIn(const CardList& swiped) const
{
    return longestOf(swiped, &LordUtil::findSingleDragonCard, &LordUtil::findDoubleDragonCard, &LordUtil::findThreeDragonCard);
}

// ---- Takeout ----

Takeout* Takeout::create(TakeoutListener* listener)
{
    auto* bar = new Takeout();
    Look look;
    look.folder = "zmz/lord/";
    look.x = {54, 174, 294, 414, 234};
    if (!bar->initWithLook(look, listener)) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

// Bits 1, 2, 4 and 8 enable pass, reselect, hint and play, and 0x10 replaces all four with the
// single not-big button. A mask of 0x0A enables reselect and play and leaves pass and hint visible
// but disabled.
void Takeout::setTakeout(int mask, bool keepVisibility)
{
    ZTInfo("Takeout", "setTakeout, event=0x%0x", static_cast<unsigned>(mask));
    if (!keepVisibility) {
        setVisible(true);
    }
    // With keepVisibility only the enabled and bright state changes, so a button hidden by an
    // earlier 0x10 mask stays hidden until a call without it.
    auto set = [this, keepVisibility](int tag, bool enabled) {
        engine::ui::Button* b = button(tag);
        if (!keepVisibility) {
            b->setVisible(true);
        }
        b->setEnabled(enabled);
        b->setBright(enabled);
    };
    // This bit wins over the lower ones: 0x1F has the same effect as 0x10, because the method
    // returns before they are read.
    if ((mask & 0x10) != 0) {
        set(kNotBigTag, true);
        for (int tag : {kPassTag, kReselectTag, kHintTag, kPlayTag}) {
            button(tag)->setVisible(false);
        }
        return;
    }
    set(kPassTag, (mask & 1) != 0);
    set(kReselectTag, (mask & 2) != 0);
    set(kHintTag, (mask & 4) != 0);
    set(kPlayTag, (mask & 8) != 0);
    button(kPassTag)->setHighlighted((mask & 1) == 0);
    button(kNotBigTag)->setVisible(false);
}

// ---- TakeoutCards ----

TakeoutCards* TakeoutCards::create(int pos)
{
    auto* row = new TakeoutCards();
    Look look;
    look.pictures = &CardLoader::pictures();
    look.step = 20;
    look.rowStep = 30;
    look.cardExtra = 38;
    look.fanAt = {engine::Vec2{0, -78}, engine::Vec2{-50, 0}, engine::Vec2{-158, -78}};
    look.fourthSlide = 100;
    look.fifthSlide = 120;
    look.bankerFlag = "zmz/lord/card/card_lord_flag.png";
    look.bankerFlagAt = {116, 155};
    if (!row->initWithLook(look, pos)) {
        row->release();
        return nullptr;
    }
    row->autorelease();
    return row;
}

// Two orders of the same cards are needed: sorted for the row, and the list as parseCards leaves
// it for the fan. Parsing the sorted list itself would lose the first. For types that do not fan,
// null tells showPlay there is no second order.
void TakeoutCards::setCards(const CardList& cards, bool bankerMark)
{
    CardList sorted = cards;
    sortCards(sorted);
    CardList parsed = sorted;
    const int type = CardPattern::parseCards(parsed).getCardsType();
    // the triple with one or with a pair fans out from one spot
    const bool fan = type == kTypeThreeWithOne || type == kTypeThreeWithTwo;
    showPlay(sorted, fan ? &parsed : nullptr, bankerMark);
}

// ---- Clock ----

Clock* Clock::create(ClockListener* listener)
{
    auto* clock = new Clock();
    Look look;
    look.face = "zmz/lord/alarm_btn.png";
    look.digits = "zmz/lord/alarm_num.png";
    look.glyphWidth = 11;
    look.glyphHeight = 14;
    look.digitsAt = {0, 4};
    look.warnAt = {10, 2};
    look.warnPosition = 1;
    if (!clock->initWithLook(look)) {
        clock->release();
        return nullptr;
    }
    clock->autorelease();
    clock->m_pListener = listener;
    return clock;
}

// Offsets are taken from the visible corners, so the clock follows the screen size. With corners
// at (0, 0) and (1136, 640), position 2 gives (1016, 520). An unknown position leaves the clock
// where it stands.
void Clock::setPos(int pos)
{
    const engine::Vec2 lb = VisibleRect::leftBottom();
    const engine::Vec2 rt = VisibleRect::rightTop();
    switch (pos) {
    case 1: setPosition(lb.x + 120, lb.y + 200); break;
    case 2: setPosition(rt.x - 120, rt.y - 120); break;
    case 0: setPosition(lb.x + 120, rt.y - 120); break;
    default: break;
    }
}

void Clock::onWarning(int pos, int secondsLeft)
{
    if (m_pListener != nullptr) {
        m_pListener->onClockTimeAlert(pos, secondsLeft);
    }
}

// The listener hears of the timeout first and the clock hides last, whatever the listener did to
// it. The clock must therefore still exist when the callback returns.
void Clock::onTimeout()
{
    if (m_pListener != nullptr) {
        m_pListener->onClockTimeout();
    }
    setVisible(false);
}

// ---- CardsCount ----

CardsCount* CardsCount::create(int side)
{
    CardsCount* counter = makeWidget<CardsCount>();
    engine::ui::ImageView* card = CardLoader::pictures().makeBack(table::CardUse::Counter);
    // The card back and the number are set 25 apart in mirrored order: on side 0 the number is
    // right of the card, on side 2 left of it.
    const float cardX = side == 2 ? 25 : 0;
    const float textX = side == 0 ? 25 : 0;
    if (card != nullptr) {
        card->setPosition(cardX, 0);
        counter->addChild(card);
    }
    auto* digits = engine::ui::TextAtlas::create("00", "zmz/lord/leave_card_num.png", 13, 16, "0");
    digits->setPosition(textX, 0);
    counter->addChild(digits, 1, kDigitsTag);
    auto* alert = engine::ui::ImageView::create("zmz/lord/leave_card_num_alert_1.png");
    // The alert shares the number's spot and lies one layer above it; setCount decides what is
    // shown there.
    alert->setPosition(textX, 0);
    alert->setVisible(false);
    counter->addChild(alert, 2, kAlertTag);
    return counter;
}

void CardsCount::setCount(int count)
{
    ZTInfo("CardsCount", "setCount, count=%d", count);
    m_nCount = count;
    setVisible(true);
    auto* digits = getChildByTag<engine::ui::TextAtlas*>(kDigitsTag);
    auto* alert = getChildByTag<engine::ui::ImageView*>(kAlertTag);
    // A pulse from an earlier count may still be running, perhaps at double size. Stopping it and
    // restoring the scale keeps pulses from piling up and the next picture from starting enlarged.
    alert->stopAllActions();
    alert->setScale(1);
    if (count < 3) {
        digits->setVisible(false);
        char file[64];
        // Negative counts use the picture for 0, so the number in the file name stays between 0
        // and 2 and the path fits the buffer.
        std::snprintf(file, sizeof file, "zmz/lord/leave_card_num_alert_%d.png", std::max(count, 0));
        alert->loadTexture(file);
        alert->setVisible(true);
        // One or two cards left pulse to double size and back once a second without end; a zero
        // stands still.
        if (count > 0) {
            alert->runAction(engine::RepeatForever::create(
                engine::Sequence::create(engine::ScaleTo::create(0.5f, 2.0f), engine::ScaleTo::create(0.5f, 1.0f))));
        }
    } else {
        digits->setString(std::to_string(count));
        digits->setVisible(false);
        alert->setVisible(false);
    }
}

// ---- PlayerInfo ----

namespace {
const char* const kFaceNotice = "LOGON_CUSTOM_FACE_RESULT";
// Used for the own seat by default and, through setLord, for whichever seat is the lord.
const char* const kOwnFigure = "zmz/lord/figure_bg_lord.png";
const char* const kSeatedFigure = "zmz/lord/figure_bg.png";
const char* const kEmptyFigure = "zmz/lord/figure_bg_nobody.png";
const char* const kFarmerIcon = "zmz/lord/farmer_icon.png";
constexpr int kRoleTag = 6;
} // namespace

PlayerInfo* PlayerInfo::create(PlayerInfoListener* listener, int side)
{
    auto* panel = new PlayerInfo();
    Look look;
    look.emptyFigure = side == 1 ? kOwnFigure : kEmptyFigure;
    look.headBorder = "head_border.png";
    look.headBorderScale = 0.5f;
    look.offlineMark = "zmz/lord/state_off_line.png";
    look.fontSize = 18;
    look.figureAt = {36, 36};
    look.headAt = {36, 36};
    look.nicknameAt = {36, 76};
    look.scoreAt = {36, -12};
    look.chatAnchor = {80, 80};
    look.expressionAnchor = {36, 36};
    look.voiceAnchor = {36, 96};
    if (!panel->initWithLook(look)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    // Listener and side must be in place before reset below, which picks the figure, head and role
    // position by side.
    panel->m_pListener = listener;
    panel->m_nSide = side;
    panel->m_figure->setTouchEnabled(true);
    panel->m_figure->addTouchEventListener([panel](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            ZTInfo("PlayerInfo", "PlayerInfo::onTouch, tag=%d", kFigureTag);
            panel->onEvent(0);
        }
    });
    if (side == 1) {
        auto* gold = engine::ui::ImageView::create("zmz/lord/gold_bg_other.png");
        gold->setPosition(36, -12);
        panel->m_content->addChild(gold, -1, 4);
    }
    // The score label exists only after initWithLook. It gets a smaller font than the look's 18
    // and is centred on its point, which for the own seat is also the centre of the gold plate
    // behind it.
    if (auto* score = dynamic_cast<engine::ui::Text*>(panel->m_content->getChildByTag(kScoreTag))) {
        score->setFontSize(16);
        score->setAnchorPoint({0.5f, 0.5f});
    }
    panel->showScore(true);
    auto* role = engine::ui::ImageView::create(kFarmerIcon);
    role->setVisible(false);
    panel->m_content->addChild(role, 10, kRoleTag);
    panel->addSpeakingIcon("zmz/chat/", 0.7f);
    panel->reset();
    engine::NotificationCenter::getInstance()->addObserver(
        panel,
        [panel](void* object) {
            const auto* record = static_cast<const HallFaceImageRecord*>(object);
            // The record must belong to this seat's user, and a player must still be seated. Only
            // then does showHeadImage run, and its false result means the picture could not be
            // shown.
            if (record != nullptr && panel->m_pPlayer != nullptr && record->dwUserID == panel->m_dwUserId &&
                !panel->showHeadImage(record->cbImage, sizeof record->cbImage)) {
                // asking again would bring the same broken picture back, without end
                panel->showDefaultHead();
            }
        },
        kFaceNotice);
    return panel;
}

// Returns the seat to its empty look but keeps m_pPlayer, the user id and the face number. Name,
// score and role have to be set after it.
void PlayerInfo::reset()
{
    setFigure(m_nSide == 1 ? kOwnFigure : kEmptyFigure);
    if (m_nSide == 1) {
        showHeadFile(UserInfo::instance()->m_cbGender == 1 ? "zmz/genggaitouxiang/head/0.png" : "zmz/genggaitouxiang/head/50.png");
    } else {
        hideHead();
    }
    setNickname("");
    setScoreText("0");
    if (engine::Node* role = m_content->getChildByTag(kRoleTag)) {
        role->setVisible(false);
        role->setPosition(m_nSide == 2 ? engine::Vec2{73, 20} : engine::Vec2{0, 20});
    }
    m_bTrust = false;
}

void PlayerInfo::turnFigure()
{
    // the seat changes hands at once (a seat read straight after shows who sits there); the
    // figure's turn away and back is the look of it
    m_figure->stopAllActions();
    // The first half turns the figure from 0 to 90 degrees, edge on; the second starts at 270 and
    // ends at 360, so the mirrored back is never seen. Together they take 0.4 seconds.
    m_figure->runAction(engine::Sequence::create(engine::OrbitCamera::create(0.2f, 1, 0, 0, 90, 0, 0),
                                                 engine::OrbitCamera::create(0.2f, 1, 0, 270, 90, 0, 0), nullptr));
}

// setPlayerInfo has to come first, since the head is read from m_pPlayer. Nickname and gold belong
// after this call, because reset blanks them.
void PlayerInfo::showIn(int faceNumber)
{
    ZTInfo("PlayerInfo", "%s", "showIn-begin");
    reset();
    m_nFaceNumber = faceNumber;
    setFigureId(faceNumber);
    turnFigure();
    ZTInfo("PlayerInfo", "%s", "PlayerInfo::showIn-end");
}

void PlayerInfo::showOut()
{
    ZTInfo("PlayerInfo", "%s", "showOut");
    // Cleared before reset so that a face picture arriving late finds no player and is ignored,
    // although the user id stays.
    m_pPlayer = nullptr;
    reset();
    turnFigure();
}

void PlayerInfo::setLord(bool lord)
{
    setFigure(lord ? kOwnFigure : kSeatedFigure);
    if (auto* role = dynamic_cast<engine::ui::ImageView*>(m_content->getChildByTag(kRoleTag))) {
        role->loadTexture(lord ? "zmz/lord/lord_icon.png" : kFarmerIcon);
        role->setVisible(true);
    }
}

engine::Node* PlayerInfo::getRoleMark() const
{
    return m_content->getChildByTag(kRoleTag);
}

void PlayerInfo::hideLord()
{
    ZTInfo("PlayerInfo", "%s", "hideLord");
    if (engine::Node* role = m_content->getChildByTag(kRoleTag)) {
        role->setVisible(false);
    }
}

void PlayerInfo::showState(int state)
{
    showOffline(state == 6);
}

void PlayerInfo::setGold(long long gold)
{
    ZTInfo("PlayerInfo", "setGold, gold=%lld", gold);
    setScoreText(numToShortStringWithUnit(gold));
}

void PlayerInfo::setFigureId(int faceNumber)
{
    ZTInfo("PlayerInfo", "setFigureId, figureId=%d", faceNumber);
    setFigure(m_nSide == 1 ? kOwnFigure : kSeatedFigure);
    setHeadImage();
}

// Tries the saved picture first. Failing that, it asks for the custom face if the player has one
// and shows the default head meanwhile; the face notice observer swaps in the real one when it
// comes.
void PlayerInfo::setHeadImage()
{
    ZTInfo("PlayerInfo", "%s", "PlayerInfo::setHeadImage");
    if (m_pPlayer == nullptr) {
        return;
    }
    const RoomUserHeadRecord& head = m_pPlayer->m_userHead;
    if (showSavedHead(head.dwUserID)) {
        return;
    }
    if (m_pPlayer->m_dwCustomFaceID != 0) {
        SendMsg::queryCustomFace(m_pPlayer->m_dwCustomFaceID);
    }
    showDefaultHead();
}

void PlayerInfo::showDefaultHead()
{
    if (m_pPlayer == nullptr) {
        return;
    }
    const RoomUserHeadRecord& head = m_pPlayer->m_userHead;
    // the fallback follows the shown player's gender
    showHeadFile(defaultHeadFile(head.wFaceID, head.cbGender != 0));
}

// The trust picture takes the place of the head, so switching trust off rebuilds figure and head
// from the seated player.
void PlayerInfo::setTrust(bool on)
{
    ZTInfo("PlayerInfo", "setTrust, flag=%d", on ? 1 : 0);
    m_bTrust = on;
    if (on) {
        showHeadFile("zmz/lord/figure_trust.png");
    } else {
        setFigureId(m_nFaceNumber);
    }
}

void PlayerInfo::onEvent(int event)
{
    if (m_pListener != nullptr) {
        m_pListener->onClickPlayerInfo(m_nSide, static_cast<int>(m_dwUserId), event);
    }
}

} // namespace zmz
