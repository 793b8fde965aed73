/*
 * Draws one seat of the table and works out the stakes for it. PlayerInfo::create builds every
 * widget hidden or at a neutral value, setPlayerInfo then binds a player record and shows the
 * panel, and reset clears the seat between hands. Many later calls read that record through
 * m_pInfo and quietly do nothing while it is null. The state number in m_nState picks both the
 * badges and the picture on the card backs, so it has to be stored before either is drawn, which
 * setState does. Positions are relative to the figure background, whose lower left corner is the
 * origin.
 */
#include "wrzjh/ui/PlayerInfo.h"

#include "wrzjh/Amount.h"
#include "wrzjh/GameData.h"
#include "wrzjh/GameLogic.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/GameUtil.h"
#include "wrzjh/SoundManager.h"
#include "wrzjh/ui/CardLoader.h"

#include "table/TextFit.h"

#include "core/HallRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/ZTLog.h"

#include "engine/scene/NotificationCenter.h"

#include "engine/scene/Actions.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <cstdlib>

namespace wrzjh {

namespace {

const char* const kTag = "PlayerInfo";
// Notices under this name carry a HallFaceImageRecord as their object; the observer in
// PlayerInfo::create casts to that type without a check.
const char* const kFaceNotice = "LOGON_CUSTOM_FACE_RESULT";
// Time per picture of the voice indicator; three pictures make one turn of 0.9 seconds.
constexpr float kVoiceFrameSeconds = 0.3f;
constexpr int kRingActionTag = 301;
// The warning sound's action runs on the panel, not on the ring, so it needs a tag of its own to
// be stopped by.
constexpr int kTimeoutActionTag = 302;
// Our card pictures are large; at this scale a seat's cards leave its bet total readable.
constexpr float kCardScale = 0.6f;

// Seats 0 and 1 have their cards, bet and marks to the right of the figure, at x beyond its width;
// other seats have them to the left, at negative x. The own seat has its own layout, so callers
// test for it as well.
bool leftSide(int view) { return view == 0 || view == 1; }

// Negative amounts are written in full with their digits, others in the short form of
// numToShortString. For example, -1500 becomes "-1500". The buffer has room for the sign and the
// 19 digits of the largest long long.
std::string signedText(long long amount)
{
    if (amount < 0) {
        char text[32];
        std::snprintf(text, sizeof text, "-%lld", static_cast<long long>(absAmount(amount)));
        return text;
    }
    return GameUtil::numToShortString(amount);
}

// Pictures start hidden unless asked otherwise. The parent node keeps the picture alive, so the
// returned pointer is only borrowed and is good as long as the picture stays attached.
engine::ui::ImageView* image(engine::Node* parent, const std::string& file, const engine::Vec2& at, int z,
                             bool visible = false, int tag = -1)
{
    auto* view = engine::ui::ImageView::create(file);
    view->setPosition(at);
    view->setVisible(visible);
    parent->addChild(view, z, tag);
    return view;
}

} // namespace

// Returns null when the base panel can't be set up. The result is autoreleased, so the caller must
// add it to a parent to keep it. The listener and the data are held as plain pointers and must
// outlive the panel; either may be null, in which case touches are not reported and the stake
// methods return 0.
PlayerInfo* PlayerInfo::create(PlayerInfoListener* listener, int viewSeat, GameData* data)
{
    auto* panel = new PlayerInfo();
    const bool own = viewSeat == GameData::kOwnViewPosition;
    Look look;
    look.emptyFigure = own ? "wrzjh/player/bg.png" : "wrzjh/player/bg2.png";
    look.headBorder = "head/head_border.png";
    look.offlineMark = "wrzjh/state_off_line.png";
    look.fontSize = 22;
    // This must come first: the figure, the border, the offline mark, the nickname and the content
    // layer used below belong to the base panel.
    if (!panel->initWithLook(look)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    panel->m_pListener = listener;
    panel->m_pData = data;
    panel->m_nViewSeat = viewSeat;
    panel->m_pInfo = nullptr;

    // The figure background is the seat itself, lower left at the widget's origin.
    engine::ui::ImageView* bg = panel->m_figure;
    const engine::Size size = bg->getContentSize();
    panel->m_bgSize = size;
    const float W = size.width;
    const float H = size.height;
    bg->setAnchorPoint({0, 0});
    bg->setPosition(0, 0);
    bg->setTouchEnabled(true);
    // The user ID is read when the touch ends, not when the listener is set, so a panel that has
    // been given another player reports the current one.
    bg->addTouchEventListener([panel](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        ZTInfo(kTag, "PlayerInfo::onTouch, tag=%d", kFigureTag);
        if (panel->m_pListener != nullptr) {
            panel->m_pListener->onClickPlayerInfo(panel->m_nViewSeat, static_cast<int>(panel->m_dwUserID));
        }
    });
    // The own panel is wide, with the head at its left end; on other panels the head is centred.
    // The head, its border, the offline mark and the countdown ring share this point and must move
    // together.
    const engine::Vec2 headCentre = own ? engine::Vec2{62, H / 2} : engine::Vec2{W / 2, H / 2};
    if (engine::Node* head = bg->getChildByTag(kHeadTag)) {
        head->setPosition(headCentre);
    }
    if (panel->m_border != nullptr) {
        panel->m_border->setPosition(headCentre);
    }
    panel->m_offline->setPosition(headCentre);
    panel->m_nickname->setAnchorPoint({0.5f, 0.5f});
    panel->m_nickname->setPosition(own ? engine::Vec2{208, 93} : engine::Vec2{W / 2, H - 27});

    engine::ui::Layout* c = panel->m_content;
    panel->m_pArrows = image(c, "wrzjh/arrows.png", {headCentre.x, headCentre.y + 70}, 90);
    // The arrows bob by 10 units every 0.4 seconds from the start, even while hidden, so
    // setArrowsVisible only has to switch visibility.
    panel->m_pArrows->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.2f, {0, -10}), engine::MoveBy::create(0.2f, {0, 10}))));

    // Kept as a member because the floating score moves away from this point, and ShowWinScore has
    // to put it back.
    panel->m_winScorePos = {W / 4, 0};
    panel->m_pWinScore = engine::ui::TextBMFont::create("00", "wrzjh/font/dz.fnt");
    panel->m_pWinScore->setPosition(panel->m_winScorePos);
    panel->m_pWinScore->setVisible(false);
    c->addChild(panel->m_pWinScore, 70, kWinScoreTag);

    panel->m_pBetLabel = engine::ui::TextBMFont::create("0", "wrzjh/font/2.fnt");
    panel->m_pBetLabel->setPosition(own ? engine::Vec2{W + 96, -10}
                                        : (leftSide(viewSeat) ? engine::Vec2{W + 96, 23} : engine::Vec2{-96, 23}));
    panel->m_pBetLabel->setVisible(false);
    c->addChild(panel->m_pBetLabel, 4, kBetTag);

    panel->m_pBadge = image(c, "wrzjh/player/state_raise.png", {0, 0}, 40, false, kBadgeTag);
    // The width is needed to set the badge beside the figure: half of it is added to the figure's
    // right edge, or taken from its left edge at 0, so that badge and figure don't overlap.
    const float bw = panel->m_pBadge->getContentSize().width;
    // The own badge goes above the own panel: beside it, it would cover the low left seat's cards.
    panel->m_pBadge->setPosition(own ? engine::Vec2{W / 2 + 60, H + 24}
                                     : (leftSide(viewSeat) ? engine::Vec2{W + bw / 2, H / 2 + 60}
                                                           : engine::Vec2{-bw / 2, H / 2 + 60}));
    const engine::Vec2 sideMark = own ? engine::Vec2{W + 76, 40}
                                      : (leftSide(viewSeat) ? engine::Vec2{W + 76, 75} : engine::Vec2{-76, 75});
    panel->m_pCardState = image(c, "wrzjh/player/card_state_look.png", sideMark, 30, false, kCardStateTag);

    const engine::Vec2 scoreAt = own ? engine::Vec2{175, 25} : engine::Vec2{50, 24};
    panel->m_pChipLabel = engine::ui::Text::create("10000000", "微软雅黑", 25);
    panel->m_pChipLabel->setAnchorPoint({0, 0.5f});
    panel->m_pChipLabel->setPosition(scoreAt);
    panel->m_pChipLabel->setVisible(false);
    c->addChild(panel->m_pChipLabel, 12, 10);
    panel->m_pRunningScore = engine::ui::Text::create("0", "微软雅黑", 22);
    panel->m_pRunningScore->setAnchorPoint({0, 0.5f});
    panel->m_pRunningScore->setPosition(scoreAt);
    c->addChild(panel->m_pRunningScore, 12, kRunningScoreTag);
    image(c, "wrzjh/player/gold.png", own ? engine::Vec2{157, 25} : engine::Vec2{27, 24}, 11, true);

    panel->m_pRing = engine::ProgressTimer::create(engine::Sprite::create("wrzjh/daojishi.png"));
    panel->m_pRing->setType(engine::ProgressTimer::Type::RADIAL);
    panel->m_pRing->setMidpoint({0.5f, 0.5f});
    panel->m_pRing->setBarChangeRate({0, 1});
    // The ring's percentage runs down from 100 to 0 in startCoundDownTemp; together with the
    // reversed direction this sets which way the arc empties.
    panel->m_pRing->setReverseDirection(true);
    panel->m_pRing->setPercentage(0);
    panel->m_pRing->setPosition(headCentre);
    c->addChild(panel->m_pRing, 5, kRingTag);

    panel->m_pReadyTag = image(c, "wrzjh/state_ok.png",
                               leftSide(viewSeat) || own ? engine::Vec2{W + 50, H / 2} : engine::Vec2{-50, H / 2}, 80);
    const engine::Vec2 kindAt = own ? engine::Vec2{W + 76, 50}
                                    : (leftSide(viewSeat) ? engine::Vec2{W + 76, 86} : engine::Vec2{-76, 86});
    panel->m_pCardType = image(c, "wrzjh/cardtype/card_type1.png", kindAt, 60);
    panel->m_pVoiceIcon = image(c, "wrzjh/chat/record_playing_0.png", {58, 131}, 2);

    // Left end of the row of three cards, which stand 30 apart. For the own seat they are at x
    // 367, 397 and 427, for a left seat at 208, 238 and 268, for a right seat at -114, -84 and
    // -54. The y value is the cards' top edge, since setHandCards anchors them there.
    const float x0 = own ? 367.0f : (leftSide(viewSeat) ? 208.0f : -114.0f);
    const float y0 = own ? 125.0f : 161.0f;
    for (int i = 0; i < 3; ++i) {
        panel->m_cardPos[static_cast<std::size_t>(i)] = {x0 + 30.0f * static_cast<float>(i), y0};
    }
    // An empty seat shows nothing; setPlayerInfo makes the panel visible.
    panel->setVisible(false);
    // A custom head arrives some time after fillHead has asked for it, and the notice reaches the
    // observers of all seats. Each seat therefore compares the user ID, which also drops a picture
    // for a player who has left this seat meanwhile. The head is placed again only if the picture
    // could be shown, because a new picture can have another size.
    engine::NotificationCenter::getInstance()->addObserver(
        panel,
        [panel](void* object) {
            const auto* face = static_cast<const HallFaceImageRecord*>(object);
            if (face != nullptr && panel->m_pInfo != nullptr && face->dwUserID == panel->m_dwUserID &&
                panel->showHeadImage(face->cbImage, sizeof face->cbImage)) {
                panel->placeHead();
            }
        },
        kFaceNotice);
    return panel;
}

PlayerInfo::~PlayerInfo()
{
    // The observer's callback holds a plain pointer to this panel, so it must be gone before the
    // panel is; otherwise the next head notice would reach a destroyed object.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

// Binds the seat to a record. With a null record the panel is still made visible, but the name,
// chips, user ID and head stay as they were, and the methods that need m_pInfo stop working.
void PlayerInfo::setPlayerInfo(const GamePlayerInfoPtr& record)
{
    m_pInfo = record;
    setVisible(true);
    if (record == nullptr) {
        return;
    }
    // The cut falls on a character boundary, so a long Chinese name never shows half a character.
    table::setTextWithin(m_nickname, record->m_strNickName, kNicknameWidth);
    m_pBadge->setVisible(false);
    setChip(record->m_llChip);
    // Must be set before fillHead, which looks up the saved head by this ID.
    m_dwUserID = record->m_userHead.dwUserID;
    fillHead();
}

// A saved head is used at once. Without one, a custom face is requested if its ID isn't 0, and a
// default head fills the place until the notice handled in PlayerInfo::create brings the real one.
void PlayerInfo::fillHead()
{
    if (m_pInfo == nullptr) {
        return;
    }
    if (!showSavedHead(m_dwUserID)) {
        // The custom picture comes later from the login server; meanwhile the fallback, by the
        // shown player's gender, not the own user's.
        if (m_pInfo->m_dwCustomFaceID != 0) {
            SendMsg::queryCustomFace(m_pInfo->m_dwCustomFaceID);
        }
        showHeadFile(defaultHeadFile(m_pInfo->m_wFaceID, m_pInfo->m_userHead.cbGender != 0));
    }
    placeHead();
}

// Has to run after each change of the head picture, since the scale depends on the picture's size.
void PlayerInfo::placeHead()
{
    engine::Node* head = getHead();
    if (head == nullptr) {
        return;
    }
    const bool own = m_nViewSeat == GameData::kOwnViewPosition;
    head->setPosition(own ? engine::Vec2{62, m_bgSize.height / 2} : engine::Vec2{m_bgSize.width / 2, m_bgSize.height / 2});
    const engine::Size s = head->getContentSize();
    if (s.width > 0 && s.height > 0) {
        // Width and height are scaled separately, so any picture fills 96 by 96: a 128 by 192
        // picture gets 0.75 and 0.5. The size check above avoids dividing by zero.
        head->setScale(96.0f / s.width, 96.0f / s.height);
    }
}

// Prepares the seat for the next hand and keeps the player. The countdown ring, the chip text and
// a floating score are not touched; they have their own calls.
void PlayerInfo::reset()
{
    m_nState = 0;
    setState(0);
    removeHandCards();
    m_pCardType->setVisible(false);
    m_pReadyTag->setVisible(false);
    m_pBetLabel->setVisible(false);
    if (m_pInfo != nullptr) {
        // The bet is cleared in the record too, not just hidden, so a later updateBet doesn't
        // bring the old total back.
        m_pInfo->m_llTotalBet = 0;
    }
    m_pArrows->setVisible(false);
    m_content->removeChildByTag(kWinnerTag);
}

// Depends on m_nState alone: 5, 6 and 7 have their own back, every other state the plain one. A
// caller that wants the back of a new state must store the state first.
std::string PlayerInfo::backFile() const
{
    switch (m_nState) {
    case 5:
        return "wrzjh/card/card_back_fold.png";
    case 6:
        return "wrzjh/card/card_back_look.png";
    case 7:
        return "wrzjh/card/card_back_lose.png";
    default:
        return CardLoader::kBack;
    }
}

// A value of 0 is a card whose face isn't known; it shows the back for the current state, as does
// a value for which CardLoader gives no picture. Values past the third are not drawn. The values
// are kept in m_handCards so that ShowUserState can tell face-down cards from open ones. With
// visible false the cards are put in place but hidden, and showOneCard reveals them one at a time.
void PlayerInfo::setHandCards(const std::vector<std::uint8_t>& cards, bool visible)
{
    m_handCards = cards;
    removeHandCards();
    for (std::size_t i = 0; i < cards.size() && i < 3; ++i) {
        engine::ui::ImageView* card = nullptr;
        if (cards[i] != 0) {
            card = CardLoader::getCard(CARD_TYPE_HAND, cards[i]);
        }
        if (card == nullptr) {
            card = engine::ui::ImageView::create(backFile());
        }
        card->setScale(kCardScale);
        // Anchored at the middle of the top edge, so m_cardPos holds the top of each card and
        // scaling shrinks towards that edge.
        card->setAnchorPoint({0.5f, 1});
        card->setPosition(m_cardPos[i]);
        card->setVisible(visible);
        m_content->addChild(card, 22, kCardTag + static_cast<int>(i));
    }
}

void PlayerInfo::showOneCard(int index)
{
    if (engine::Node* card = getCard(index)) {
        card->setVisible(true);
    }
}

// Removes the pictures only; the values in m_handCards stay until the next setHandCards.
void PlayerInfo::removeHandCards()
{
    for (int i = 0; i < 3; ++i) {
        m_content->removeChildByTag(kCardTag + i);
    }
}

// Gives null for an index outside 0 to 2 and for a card not dealt, so callers must check. The
// range check also keeps a wrong index from reaching another child by its tag.
engine::Node* PlayerInfo::getCard(int index) const
{
    if (index < 0 || index > 2) {
        return nullptr;
    }
    return m_content->getChildByTag(kCardTag + index);
}

// Turns the cards over without a real rotation. A back lies over each card and narrows to nothing
// between 0.15 and 0.3 seconds, then the card below widens from 0 until 0.45 seconds. The faces
// must already be set by setHandCards.
void PlayerInfo::setHandsCardRotation()
{
    for (int i = 0; i < 3; ++i) {
        engine::Node* card = getCard(i);
        if (card == nullptr) {
            continue;
        }
        // An action still running would go on moving or scaling the card and spoil the turn, so
        // all are stopped and the card is put back in its place first.
        card->stopAllActions();
        card->setRotation(0);
        card->setPosition(m_cardPos[static_cast<std::size_t>(i)]);
        card->setScale(0, kCardScale);
        auto* back = engine::ui::ImageView::create(CardLoader::kBack);
        back->setScale(kCardScale);
        back->setAnchorPoint({0.5f, 1});
        back->setPosition(m_cardPos[static_cast<std::size_t>(i)]);
        // One layer above the cards' 22, so it covers them. It has no tag: getCard and
        // removeHandCards don't find it, and it removes itself at the end of its action.
        m_content->addChild(back, 23);
        back->runAction(engine::Sequence::create(engine::DelayTime::create(0.15f),
                                                 engine::ScaleTo::create(0.15f, 0, kCardScale),
                                                 engine::RemoveSelf::create()));
        card->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                 engine::ScaleTo::create(0.15f, kCardScale, kCardScale)));
    }
}

// Sends the hand to the compare point and back in 3 seconds. The target is in the coordinates of
// the panel's parent, so the panel's position is subtracted to get the cards' own coordinates:
// with the panel at x 200 and a target at x 500, the cards go to x 300, 330 and 360.
void PlayerInfo::moveCompareCards(const engine::Vec2& target, bool lost)
{
    const engine::Vec2 origin = getPosition();
    for (int i = 0; i < 3; ++i) {
        engine::Node* card = getCard(i);
        if (card == nullptr) {
            continue;
        }
        card->stopAllActions();
        const engine::Vec2 home = m_cardPos[static_cast<std::size_t>(i)];
        card->setPosition(home);
        // Cards are anchored at their top edge, so half a height is added to the target's y.
        const float half = card->getContentSize().height / 2;
        const engine::Vec2 to{target.x - origin.x + 30.0f * static_cast<float>(i), target.y - origin.y + half};
        // The first card alone carries the change to state 7, so it happens once for the hand, 1.5
        // seconds in, while the cards are at the compare point. Its two waits of 1 second equal
        // the single 2 seconds of the others, so all three return together. If this card is
        // removed earlier, the change never comes.
        if (lost && i == 0) {
            card->runAction(engine::Sequence::create(
                engine::MoveTo::create(0.5f, to), engine::DelayTime::create(1.0f),
                engine::CallFunc::create([this] { setState(7); }), engine::DelayTime::create(1.0f),
                engine::MoveTo::create(0.5f, home)));
        } else {
            card->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, to), engine::DelayTime::create(2.0f),
                                                     engine::MoveTo::create(0.5f, home)));
        }
    }
}

void PlayerInfo::setState(int state)
{
    // Stored before drawing, because ShowUserState gets the card backs from backFile, which reads
    // m_nState.
    m_nState = state;
    ShowUserState(state);
}

void PlayerInfo::showBriefly(engine::Node* badge)
{
    badge->stopAllActions();
    badge->runAction(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(2.0f),
                                              engine::Hide::create()));
}

// Draws a state without storing it; go through setState when the card backs must match. The action
// badge fades from the table by itself through showBriefly, while the mark on the cards stays
// until state 0, 2 or 3 hides it or another replaces it. States with no case here leave everything
// as it is.
void PlayerInfo::ShowUserState(int state)
{
    const char* badge = nullptr;
    const char* cardState = nullptr;
    switch (state) {
    case 0:
        if (m_pInfo != nullptr) {
            m_pBadge->setVisible(false);
        }
        m_pCardState->setVisible(false);
        return;
    case 2:
        badge = "wrzjh/player/state_call.png";
        break;
    case 3:
        badge = "wrzjh/player/state_raise.png";
        break;
    case 5:
        badge = "wrzjh/player/state_fold.png";
        cardState = "wrzjh/player/card_state_fold.png";
        break;
    case 6:
        badge = "wrzjh/player/state_look.png";
        cardState = "wrzjh/player/card_state_look.png";
        break;
    case 7:
        cardState = "wrzjh/player/card_state_lose.png";
        break;
    default:
        return;
    }
    if (badge != nullptr) {
        m_pBadge->loadTexture(badge);
        showBriefly(m_pBadge);
    }
    // These two actions have no mark for the cards, so one left from an earlier state is taken
    // away.
    if (state == 2 || state == 3) {
        m_pCardState->setVisible(false);
    }
    if (cardState != nullptr) {
        m_pCardState->loadTexture(cardState);
        m_pCardState->setVisible(true);
        const std::string back = backFile();
        for (int i = 0; i < 3; ++i) {
            // Only a face-down card takes the state's back; a looked own hand stays face up.
            if (auto* card = dynamic_cast<engine::ui::ImageView*>(getCard(i));
                card != nullptr && (static_cast<std::size_t>(i) >= m_handCards.size() || m_handCards[static_cast<std::size_t>(i)] == 0)) {
                card->loadTexture(back);
            }
        }
    }
}

// User status 6 alone puts the offline mark on the head; any other status removes it.
void PlayerInfo::showState(int userStatus) { showOffline(userStatus == 6); }

void PlayerInfo::showReadyTag(unsigned char ready) { m_pReadyTag->setVisible(ready != 0); }

// A request to show is ignored for an empty seat or a player not in this hand, so a caller may ask
// for all seats alike.
void PlayerInfo::setArrowsVisible(bool show) { m_pArrows->setVisible(show && m_pInfo != nullptr && m_pInfo->m_cbPlaying != 0); }

bool PlayerInfo::arrowsShown() const { return m_pArrows->isVisible(); }

// Starts the ring afresh, replacing a countdown still running. The warning sound comes 2 seconds
// before the end: for 15 seconds it plays after 13. A countdown of 2 seconds or less has no
// warning.
void PlayerInfo::startCoundDownTemp(int seconds)
{
    stopCountDownTemp();
    m_pRing->setOpacity(255);
    m_pRing->runAction(engine::ProgressFromTo::create(static_cast<float>(seconds), 100, 0))->setTag(kRingActionTag);
    if (seconds > 2) {
        auto* warn = engine::Sequence::create(engine::DelayTime::create(static_cast<float>(seconds - 2)),
                                              engine::CallFunc::create([] { SoundManager::instance()->playGameSound(6); }));
        warn->setTag(kTimeoutActionTag);
        runAction(warn);
    }
}

// Both parts must be stopped: the ring's own action, and the sound's action on the panel, which
// would otherwise still play after the turn has ended.
void PlayerInfo::stopCountDownTemp()
{
    m_pRing->stopAllActions();
    m_pRing->setPercentage(0);
    stopActionByTag(kTimeoutActionTag);
}

// Looks at the ring's actions only, so it turns false when the ring has run out or has been
// stopped.
bool PlayerInfo::ringRunning() const { return m_pRing->getNumberOfRunningActions() > 0; }

void PlayerInfo::setChip(long long chips)
{
    ZTInfo(kTag, "setChip, chip=%lld", chips);
    // The text is the difference from the initial score, not the chips themselves, so it can be
    // negative: 300 chips under the initial score read "-300".
    m_pChipLabel->setString(signedText(subAmount(chips, GamePlayerInfo::kInitialNewScore)));
}

// Writes the score as given, with no initial score subtracted, and into a different label from the
// one setChip uses.
void PlayerInfo::setGameEndChip(long long score) { m_pRunningScore->setString(signedText(score)); }

// A total of 0 hides the label, so nothing stands beside a player who hasn't bet.
void PlayerInfo::updateBet()
{
    if (m_pInfo == nullptr) {
        return;
    }
    m_pBetLabel->setString(GameUtil::numToShortString(m_pInfo->m_llTotalBet));
    m_pBetLabel->setVisible(m_pInfo->m_llTotalBet != 0);
}

// After 1 second the score appears, rises by 100 for 1 second, stands for 2 and is hidden. An
// amount of 0 shows nothing and leaves a score already floating alone.
void PlayerInfo::ShowWinScore(long long amount)
{
    if (amount == 0) {
        return;
    }
    const std::string text = (amount > 0 ? "+" : "-") + GameUtil::numToShortString(amount);
    m_pWinScore->setString(text);
    // The rise is relative, so without this each new score would start where the last one ended,
    // 100 higher.
    m_pWinScore->setPosition(m_winScorePos);
    m_pWinScore->stopAllActions();
    m_pWinScore->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f), engine::Show::create(),
        engine::Spawn::create(engine::MoveBy::create(1.0f, {0, 100}), engine::ScaleTo::create(1.0f, 1.0f)),
        engine::DelayTime::create(2.0f), engine::Hide::create()));
}

// The flag is shown in all cases, for 4 seconds; only the voice line depends on withSound and on a
// record with exactly three cards.
void PlayerInfo::win(const GamePlayerInfoPtr& record, bool withSound)
{
    // A flag from an earlier call may still be waiting to remove itself; taking it away keeps one
    // flag at a time.
    m_content->removeChildByTag(kWinnerTag);
    const bool own = m_nViewSeat == GameData::kOwnViewPosition;
    auto* flag = image(m_content, "wrzjh/player/winner_flag.png", own ? engine::Vec2{63, 65} : engine::Vec2{78, 105}, 70,
                       true, kWinnerTag);
    flag->runAction(engine::Sequence::create(engine::DelayTime::create(4.0f), engine::RemoveSelf::create()));
    if (!withSound || record == nullptr || record->m_handCards.size() != 3) {
        return;
    }
    // The cards are sorted in a copy, as GetCardType is given a sorted hand and the record must
    // keep its own order.
    std::array<unsigned char, 3> hand{record->m_handCards[0], record->m_handCards[1], record->m_handCards[2]};
    CGameLogic logic;
    logic.SortCardList(hand.data(), 3);
    const int kind = logic.GetCardType(hand.data(), 3);
    // Only the three kinds named here have a voice line; 0 stands for none, and the hand is then
    // won in silence.
    const int line = kind == CT_BAO_ZI ? 7 : kind == CT_SHUN_JIN ? 8 : kind == CT_JIN_HUA ? 9 : 0;
    if (line != 0) {
        GameMessageController::instance()->playUserSound(record->m_userHead.wChairID, static_cast<unsigned char>(line));
    }
}

// Shows the picture for the kind of a full hand. Anything but three cards, or a kind outside
// CT_SINGLE to CT_SPECIAL, leaves the picture as it was; reset is what hides it.
void PlayerInfo::updateCardType(const std::vector<std::uint8_t>& cards)
{
    if (m_pInfo == nullptr) {
        ZTErr(kTag, "updateCardType, m_pInfo is NULL!!!");
        return;
    }
    if (cards.size() != 3) {
        return;
    }
    std::array<unsigned char, 3> hand{cards[0], cards[1], cards[2]};
    CGameLogic logic;
    logic.SortCardList(hand.data(), 3);
    // A hand with a card not known has no kind, so no picture.
    const int kind = logic.GetCardType(hand.data(), 3);
    if (kind < CT_SINGLE || kind > CT_SPECIAL) {
        return;
    }
    char file[48];
    std::snprintf(file, sizeof file, "wrzjh/cardtype/card_type%d.png", kind);
    m_pCardType->loadTexture(file);
    m_pCardType->setVisible(true);
}

// Each call first drops the actions of the last one, so a second clip starts its own 5 seconds.
// That also drops the step that resumes the sounds: it runs only if 5 seconds pass with no further
// call.
void PlayerInfo::showRecordPlaying(bool on)
{
    m_pVoiceIcon->stopAllActions();
    m_pVoiceIcon->setVisible(false);
    if (on) {
        // The indicator turns through its three pictures while the clip plays.
        engine::ui::ImageView* icon = m_pVoiceIcon;
        const auto frame = [icon](int n) {
            return engine::CallFunc::create([icon, n] { icon->loadTexture("wrzjh/chat/record_playing_" + std::to_string(n) + ".png"); });
        };
        m_pVoiceIcon->runAction(engine::RepeatForever::create(
            engine::Sequence::create(frame(0), engine::DelayTime::create(kVoiceFrameSeconds), frame(1),
                                     engine::DelayTime::create(kVoiceFrameSeconds), frame(2),
                                     engine::DelayTime::create(kVoiceFrameSeconds), nullptr)));
        // Runs beside the endless turning of pictures and decides how long the icon is seen. The
        // sounds are resumed here, once the icon is hidden.
        m_pVoiceIcon->runAction(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(5.0f),
                                                         engine::Hide::create(), engine::CallFunc::create([] {
                                                             SoundManager::instance()->resumeAllEffect();
                                                             SoundManager::instance()->resumeBackgroundMusic();
                                                         })));
    }
}

// The stake for going along: cell score times the table's multiple, doubled once the player has
// looked. With a cell score of 10 and a multiple of 3 that is 30 blind and 60 after looking. It
// also refreshes the chip text, which is why it isn't const.
long long PlayerInfo::getAddScore()
{
    if (m_pInfo == nullptr || m_pData == nullptr) {
        return 0;
    }
    const long long factor = looked() ? 2 : 1;
    // Rounds up to and including m_wMaxRounds use m_wTimes; later rounds use m_wLimitTimes.
    const long long multiple = m_pData->m_wRound <= m_pData->m_wMaxRounds ? m_pData->m_wTimes : m_pData->m_wLimitTimes;
    setChip(m_pInfo->m_llChip);
    return mulAmount(mulAmount(m_pData->m_llCellScore, multiple), factor);
}

long long PlayerInfo::getAddScoreX2() const
{
    if (m_pInfo == nullptr || m_pData == nullptr) {
        return 0;
    }
    ZTInfo(kTag, "cellScore=%lld,", static_cast<long long>(m_pData->m_llCellScore));
    // Twice the plain stake at m_wTimes: with a cell score of 10 and a multiple of 3, 60 blind and
    // 120 after looking. The round number plays no part here.
    return mulAmount(mulAmount(m_pData->m_llCellScore, m_pData->m_wTimes), looked() ? 4 : 2);
}

long long PlayerInfo::getAllInScore() const
{
    if (m_pInfo == nullptr || m_pData == nullptr) {
        return 0;
    }
    // Both amounts are ready in the game data; the choice depends only on whether this player has
    // looked.
    const long long amount = looked() ? m_pData->m_llLookedAllIn : m_pData->m_llBlindAllIn;
    ZTInfo(kTag, "PlayerInfo::getAllInScore=%lld", amount);
    return amount;
}

} // namespace wrzjh

namespace wrzjh {

engine::Node* PlayerInfo::getVoiceIcon() const
{
    return m_pVoiceIcon;
}

} // namespace wrzjh
