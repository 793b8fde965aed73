/*
 * Drives the player's betting through one state, m_nState: setState records a change and
 * applyState makes the buttons fit it. On kOwnTurn, switchShowButtons works out which moves the
 * chips and the round allow, and autoFollow may then bet at once. Most button handlers check for
 * kOwnTurn, send their request and move to kActed, which shuts the bar until the next turn;
 * looking is also open outside the turn, and comparing hands control to the scene. The amount of
 * the latest bet stays in m_llBet.
 */
#include "wrzjh/ui/Operate.h"

#include "wrzjh/Amount.h"
#include "wrzjh/GameData.h"
#include "wrzjh/GameUtil.h"
#include "wrzjh/SendGameMsg.h"
#include "wrzjh/ui/GameScene.h"
#include "wrzjh/ui/PlayerInfo.h"

#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <functional>

namespace wrzjh {

namespace {

const char* const kTag = "Operate";
constexpr int kSlot = SendMsg::kGameSlot;

// Builds a button from the normal and pressed pictures that share the given name. The action runs
// on release, not on press, so it fires once per tap.
engine::ui::Button* makeButton(engine::Node* parent, const std::string& name, const engine::Vec2& at, int z,
                               std::function<void()> onEnd, bool visible = true)
{
    auto* button = engine::ui::Button::create("wrzjh/operate/" + name + "_normal.png", "wrzjh/operate/" + name + "_pressed.png");
    button->setPosition(at);
    button->setVisible(visible);
    button->addTouchEventListener([onEnd = std::move(onEnd)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            onEnd();
        }
    });
    parent->addChild(button, z);
    return button;
}

} // namespace

// Builds the whole bar hidden or idle, and returns null if init fails. The scene and data pointers
// are stored without being retained. The button lambdas hold the bar by raw pointer, which fits
// because the buttons are its own descendants.
Operate* Operate::create(GameScene* scene, GameData* data)
{
    auto* bar = new Operate();
    if (!bar->init()) {
        bar->release();
        return nullptr;
    }
    bar->autorelease();
    bar->m_pScene = scene;
    bar->m_pData = data;
    const engine::Rect visible = VisibleRect::getVisibleRect();
    const float cx = visible.origin.x + visible.size.width / 2;

    bar->m_pButtonLayer = engine::ui::Layout::create();
    bar->addChild(bar->m_pButtonLayer);
    bar->m_pSecondLayer = engine::ui::Layout::create();
    bar->addChild(bar->m_pSecondLayer);

    auto* strip = engine::ui::ImageView::create("wrzjh/toast_frame.png");
    strip->setScale9Enabled(true);
    strip->setContentSize({visible.size.width + 20, 150});
    strip->setPosition({cx, 65});
    bar->m_pButtonLayer->addChild(strip);
    bar->m_pOverlay = engine::ui::ImageView::create("wrzjh/toast_frame.png");
    bar->m_pOverlay->setScale9Enabled(true);
    bar->m_pOverlay->setContentSize({visible.size.width + 20, 150});
    bar->m_pOverlay->setPosition({cx, 65});
    bar->m_pOverlay->setOpacity(120);
    // Order 2 lays the overlay over the buttons at order 0, so one visibility switch in applyState
    // dims them together.
    bar->m_pButtonLayer->addChild(bar->m_pOverlay, 2);

    engine::Node* layer = bar->m_pButtonLayer;
    bar->m_pGiveUpBtn = makeButton(layer, "giveup", {cx - 392, 85}, 0, [bar] { bar->onGiveUp(); });
    bar->m_pFollowBtn = makeButton(layer, "follow", {cx + 418, 85}, 0, [bar] { bar->onFollow(); });
    bar->m_pAddBtn = makeButton(layer, "add", {cx + 210, 85}, 0, [bar] { bar->onAdd(); });
    bar->m_pAllInBtn = makeButton(layer, "all_in", {cx + 10, 85}, 0, [bar] { bar->onAllIn(); }, false);
    bar->m_pGuZhuYiZhiBtn = makeButton(layer, "guzhuyizhi", {cx + 110, 85}, 0, [bar] { bar->onGuZhuYiZhi(); }, false);
    bar->m_pFollowAllBtn = makeButton(layer, "follow_all", {cx + 421, 165}, 0, [bar] {
        bar->m_pFollowAllBtn->setVisible(false);
        bar->m_pFollowAllCancelBtn->setVisible(false);
        // The flag alone covers later turns, since applyState calls autoFollow at the start of
        // each. When the turn is already running that moment has passed, so the follow is made
        // here.
        bar->m_pData->m_bFollowToEnd = true;
        if (bar->m_nState == kOwnTurn) {
            bar->autoFollow();
        }
    }, false);
    bar->m_pFollowAllCancelBtn = makeButton(layer, "follow_all_cancle", {cx + 421, 165}, 0, [bar] {
        bar->m_pFollowAllBtn->setVisible(false);
        bar->m_pFollowAllCancelBtn->setVisible(false);
        bar->m_pData->m_bFollowToEnd = false;
    }, false);
    // makeButton would put an underscore before "normal"; this picture's name has none, and the
    // pressed picture is the one of the follow-all button.
    bar->m_pFollowAllCancelBtn->loadTextures("wrzjh/operate/follow_all_canclenormal.png", "wrzjh/operate/follow_all_pressed.png");
    bar->m_pCompareBtn = makeButton(layer, "compare", {cx + 10, 85}, 0, [bar] { bar->onCompare(); });
    // Looking is allowed while others act, so it sits above the overlay.
    bar->m_pLookBtn = makeButton(layer, "look", {cx - 190, 85}, 3, [bar] { bar->onLook(); });
    bar->enable(bar->m_pLookBtn, false);

    bar->m_pAddPanel = engine::ui::Layout::create();
    bar->m_pAddPanel->setVisible(false);
    bar->addChild(bar->m_pAddPanel, 1);
    bar->m_pAddPanelBg = engine::ui::ImageView::create("wrzjh/operate/bg_addsocre.png");
    bar->m_pAddPanelBg->setAnchorPoint({0.5f, 0});
    bar->m_pAddPanelBg->setPosition({cx, 40});
    bar->m_pAddPanel->addChild(bar->m_pAddPanelBg);
    // Runs parallel to kMultiples, as do m_pTimesBtn and m_pTimesLabel: a sixth multiple needs a
    // sixth place here and larger arrays in the header.
    const std::array<float, 5> xs{196, 385, 572, 762, 952};
    for (std::size_t i = 0; i < kMultiples.size(); ++i) {
        char base[48];
        // The longest name, ending in x10, takes 31 of the 48 bytes with its terminator.
        std::snprintf(base, sizeof base, "wrzjh/operate/btn_addscore_x%d", kMultiples[i]);
        const std::string b = base;
        auto* button = engine::ui::Button::create(b + "_n.png", b + "_d.png", b + "_disable.png");
        button->setPosition({xs[i], 63});
        const int index = static_cast<int>(i);
        button->addTouchEventListener([bar, index](engine::Ref*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::ENDED) {
                bar->onTimes(index);
            }
        });
        bar->m_pAddPanelBg->addChild(button);
        auto* label = engine::ui::TextBMFont::create("0", "wrzjh/font/userbet.fnt");
        label->setAnchorPoint({0.5f, 0});
        label->setPosition({button->getContentSize().width / 2, 0});
        button->addChild(label);
        bar->m_pTimesBtn[i] = button;
        bar->m_pTimesLabel[i] = label;
    }

    // A touch that starts outside the raise panel and ends while it shows closes it.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returning false outside the own turn declines the touch, so its end is not reported. The
    // bounding box is in the coordinates of the picture's parent, which is why the point is
    // converted to m_pAddPanel's space and not to the picture's own.
    listener->onTouchBegan = [bar](engine::Touch* touch, engine::Event*) {
        if (bar->m_nState != kOwnTurn) {
            return false;
        }
        const engine::Vec2 at = bar->m_pAddPanel->convertToNodeSpace(touch->getLocation());
        bar->m_bTouchInPanel = bar->m_pAddPanelBg->getBoundingBox().containsPoint(at);
        return true;
    };
    listener->onTouchEnded = [bar](engine::Touch*, engine::Event*) {
        if (bar->m_pAddPanel->isVisible() && !bar->m_bTouchInPanel) {
            bar->m_pAddPanel->setVisible(false);
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, bar->m_pAddPanelBg);
    // The bar starts idle; the engine's buttons start live, so the idle state is applied, not
    // just recorded, or a tap before the first hand would send a give-up.
    bar->applyState();
    return bar;
}

// Goes from the user's chair to a view position and from there to the seat widget. It gives null
// while the user has no chair or there is no data, so callers check the result, and then getPlayer
// as well.
PlayerInfo* Operate::ownSeat() const
{
    const int chair = UserInfo::instance()->m_wChairID;
    if (chair == GameData::kNoChair || m_pData == nullptr) {
        return nullptr;
    }
    return m_pScene->getPlayerByViewSeat(m_pData->getPosBySeat(chair));
}

// A player who has looked at the cards pays double: a raise of 300 costs 600 after looking.
// Without a known seat or player the factor is 1.
long long Operate::lookFactor() const
{
    PlayerInfo* own = ownSeat();
    return own != nullptr && own->getPlayer() != nullptr && own->getPlayer()->m_cbLooked != 0 ? 2 : 1;
}

// The opacity is also the record of whether a button is allowed: applyState reads 255 as allowed
// and anything else as barred. Dimming a button in some other way would therefore also keep it
// from being touched on the next turn.
void Operate::enable(engine::ui::Button* button, bool on)
{
    button->setTouchEnabled(on);
    button->setOpacity(on ? 255 : 125);
}

// Repeating the current state does nothing, so a second kOwnTurn cannot trigger a second automatic
// follow. From kLocked the only way out is kIdle; a turn arriving while locked is dropped. Values
// above kActed are recorded but leave the buttons as they were.
void Operate::setState(int state)
{
    if (state == m_nState || (m_nState == kLocked && state != kIdle)) {
        return;
    }
    // A turn for a player who is not in the hand (seated after its start) opens nothing.
    if (state == kOwnTurn) {
        PlayerInfo* own = ownSeat();
        if (own == nullptr || own->getPlayer() == nullptr || own->getPlayer()->m_cbPlaying == 0) {
            return;
        }
    }
    m_nState = state;
    if (state > kActed) {
        return;
    }
    applyState();
}

// Applies m_nState to the layers and buttons, and closes the raise panel on every change. Outside
// the turn it takes away touch but not opacity, so what enable decided earlier survives.
void Operate::applyState()
{
    const bool own = m_nState == kOwnTurn;
    m_pButtonLayer->setTouchEnabled(own);
    m_pSecondLayer->setTouchEnabled(m_nState == kActed);
    m_pOverlay->setVisible(!own);
    m_pAddPanel->setVisible(false);
    // Every button but look follows the turn; look has its own rule.
    for (engine::ui::Button* b : {m_pGiveUpBtn, m_pFollowBtn, m_pAddBtn, m_pCompareBtn, m_pAllInBtn, m_pGuZhuYiZhiBtn,
                                  m_pFollowAllBtn, m_pFollowAllCancelBtn}) {
        // For the all-in button this is the line that opens it on a turn, as switchShowButtons
        // does not handle it.
        b->setTouchEnabled(own && b->getOpacity() == 255);
    }
    if (own) {
        switchShowButtons();
        // Must stay last: a successful follow calls setState(kActed), which runs applyState again
        // inside this call. Anything placed after it would undo the closed bar.
        autoFollow();
    }
}

// Places the follow bet without a tap when following to the end is on. If the chips fall short,
// say 150 against a follow of 200, nothing is sent and the turn stays with the player.
void Operate::autoFollow()
{
    PlayerInfo* own = ownSeat();
    if (!m_pData->m_bFollowToEnd || own == nullptr || own->getPlayer() == nullptr) {
        return;
    }
    const long long follow = own->getAddScore();
    if (own->getPlayer()->m_llChip < follow) {
        return;
    }
    m_llBet = follow;
    SendGameMsg::sendBetReq(kSlot, follow, 0);
    setState(kActed);
}

// Recomputes the allowed moves from chips, round and players still in the hand. It changes nothing
// when the own seat is unknown.
void Operate::switchShowButtons()
{
    PlayerInfo* own = ownSeat();
    if (own == nullptr || own->getPlayer() == nullptr) {
        return;
    }
    int playing = 0;
    for (int chair = 0; chair < GameData::kChairCount; ++chair) {
        if (auto p = m_pData->getPlayerInfoBySeatId(chair); p != nullptr && p->m_cbPlaying != 0) {
            ++playing;
        }
    }
    const long long chips = own->getPlayer()->m_llChip;
    const long long follow = own->getAddScore();
    enable(m_pGiveUpBtn, true);
    enable(m_pFollowBtn, chips >= follow);
    // This bar on comparing lasts beyond the turn: m_bCompareEnable stays false until reInit or
    // setButtonCompareEnable sets it again.
    if (chips < own->getAddScoreX2()) {
        m_bCompareEnable = false;
    }
    // The highest multiple is 10 and onAdd opens only multiples above m_wTimes, so at 9 the x10
    // button is still left and at 10 there is nothing to raise to.
    enable(m_pAddBtn, m_pData->m_wTimes <= 9);
    // Comparing waits for m_wCompareRound, except that two remaining players may compare from
    // round 3. With a compare round of 5, round 3 bars it for three players but not for two.
    if (m_pData->m_wRound < m_pData->m_wCompareRound && !(playing == 2 && m_pData->m_wRound > 2)) {
        enable(m_pCompareBtn, false);
    } else {
        enable(m_pCompareBtn, m_bCompareEnable);
    }
    if (m_pData->m_wRound < m_pData->m_wLookRound) {
        // Once the round is reached and m_bLookEnable is false, neither branch runs and the button
        // stays as onLook left it, dimmed.
        enable(m_pLookBtn, false);
    } else if (m_bLookEnable) {
        enable(m_pLookBtn, true);
    }
}

// Settles the look button independently of whose turn it is: lit only for a player in a running
// hand who has not looked yet, dimmed for someone seated outside the hand.
void Operate::updateLookButtonState()
{
    PlayerInfo* own = ownSeat();
    if (own == nullptr || own->getPlayer() == nullptr) {
        return;
    }
    const GamePlayerInfoPtr& me = own->getPlayer();
    if (me->m_cbPlaying != 0) {
        enable(m_pLookBtn, !m_pData->m_bGameOver && me->m_cbLooked == 0 && m_bLookEnable);
    } else {
        enable(m_pLookBtn, false);
    }
}

// Resets the bar for a new hand, including the lasting bars on looking and comparing. A turn that
// has already begun is kept, so its buttons stay touchable.
void Operate::reInit()
{
    enable(m_pGiveUpBtn, true);
    enable(m_pFollowBtn, true);
    enable(m_pAddBtn, true);
    enable(m_pCompareBtn, true);
    m_pFollowAllBtn->setVisible(false);
    m_pFollowAllCancelBtn->setVisible(false);
    m_pAllInBtn->setVisible(false);
    m_pAllInBtn->setOpacity(255);
    m_pGuZhuYiZhiBtn->setVisible(false);
    m_bLookEnable = true;
    m_bCompareEnable = true;
    if (m_nState != kOwnTurn) {
        setState(kIdle);
        // The enable calls above turned touch on, and setState does nothing if the bar is already
        // idle. This loop takes touch away again while leaving the opacity at 255, so the next
        // turn can open the buttons.
        for (engine::ui::Button* b : {m_pGiveUpBtn, m_pFollowBtn, m_pAddBtn, m_pCompareBtn}) {
            b->setTouchEnabled(false);
        }
    }
}

void Operate::setButtonCallEnable(bool on) { enable(m_pFollowBtn, on); }

// Unlike the follow setting, this one is remembered, because switchShowButtons falls back on
// m_bCompareEnable; the follow button is recomputed from the chips on each turn.
void Operate::setButtonCompareEnable(bool on)
{
    enable(m_pCompareBtn, on);
    m_bCompareEnable = on;
}

// The two buttons replace each other: hiding this one shows all-in. reInit is where both are
// hidden.
void Operate::setGuZhuYiZhiVisible(bool visible)
{
    m_pGuZhuYiZhiBtn->setVisible(visible);
    m_pAllInBtn->setVisible(!visible);
    if (visible) {
        enable(m_pFollowBtn, false);
    }
}

// Writes the base stake to the log, with 0 when there is no data. The labels of the raise panel
// are filled in onAdd.
void Operate::updateButtonScores()
{
    ZTInfo(kTag, "updateButtonScores");
    ZTInfo(kTag, "cellScore=%lld", static_cast<long long>(m_pData != nullptr ? m_pData->m_llCellScore : 0));
}

void Operate::onGiveUp()
{
    // Touch state alone is not relied on: after the first tap moves the bar to kActed, a second
    // one ends here and sends nothing.
    if (m_nState != kOwnTurn) {
        return;
    }
    SendGameMsg::sendGiveUpReq(kSlot);
    setState(kActed);
}

void Operate::onFollow()
{
    if (m_nState != kOwnTurn) {
        return;
    }
    PlayerInfo* own = ownSeat();
    m_llBet = own != nullptr ? own->getAddScore() : 0;
    SendGameMsg::sendBetReq(kSlot, m_llBet, 0);
    setState(kActed);
}

// Prices the panel at the moment it opens, because the look factor may have changed since the last
// time. No request is sent until a multiple is chosen.
void Operate::onAdd()
{
    if (m_nState != kOwnTurn) {
        return;
    }
    if (m_pData->m_llCellScore != 0) {
        const long long factor = lookFactor();
        for (std::size_t i = 0; i < kMultiples.size(); ++i) {
            // With a base stake of 100, the x5 button shows 500, or 1000 after looking. If
            // m_wTimes is 3, then x1, x2 and x3 are closed and x5 and x10 are open.
            const long long amount = mulAmount(mulAmount(m_pData->m_llCellScore, kMultiples[i]), factor);
            m_pTimesLabel[i]->setString(GameUtil::numToShortString(amount));
            const bool on = m_pData->m_wTimes < kMultiples[i];
            m_pTimesBtn[i]->setEnabled(on);
            m_pTimesBtn[i]->setBright(on);
        }
    }
    m_pAddPanel->setVisible(true);
}

void Operate::onTimes(int index)
{
    if (m_nState != kOwnTurn || ownSeat() == nullptr || ownSeat()->getPlayer() == nullptr) {
        return;
    }
    // Uses the same formula as the labels in onAdd, so the amount sent matches the one shown; the
    // two must change together.
    m_llBet = mulAmount(mulAmount(m_pData->m_llCellScore, kMultiples[static_cast<std::size_t>(index)]), lookFactor());
    SendGameMsg::sendBetReq(kSlot, m_llBet, 0);
    setState(kActed);
}

// Comparing costs twice the follow amount, so a follow of 200 sends 400, and the last argument 1
// sets the request apart from a plain bet. The state is not moved to kActed here; the scene takes
// over with handleCompareCard.
void Operate::onCompare()
{
    if (m_nState != kOwnTurn) {
        return;
    }
    PlayerInfo* own = ownSeat();
    m_llBet = own != nullptr ? mulAmount(own->getAddScore(), 2) : 0;
    SendGameMsg::sendBetReq(kSlot, m_llBet, 1);
    m_pScene->handleCompareCard();
}

void Operate::onLook()
{
    PlayerInfo* own = ownSeat();
    // Only a player in the running hand has cards to look at.
    if (own == nullptr || own->getPlayer() == nullptr || own->getPlayer()->m_cbPlaying == 0 || m_pData->m_bGameOver) {
        return;
    }
    // Marked before the request goes out and without waiting for an answer, so lookFactor doubles
    // raises from here on.
    own->getPlayer()->m_cbLooked = 1;
    SendGameMsg::sendLookCardReq(kSlot);
    m_pScene->setHandCards(UserInfo::instance()->m_wChairID, own->getPlayer()->m_handCards, false);
    enable(m_pLookBtn, false);
    // Keeps switchShowButtons and updateLookButtonState from lighting the button again in this
    // hand; reInit lifts it.
    m_bLookEnable = false;
    if (m_nState == kOwnTurn) {
        switchShowButtons();
    }
}

void Operate::onAllIn()
{
    if (m_nState != kOwnTurn) {
        return;
    }
    PlayerInfo* own = ownSeat();
    m_llBet = own != nullptr ? own->getAllInScore() : 0;
    SendGameMsg::sendAddAllInReq(kSlot, m_llBet);
    setState(kActed);
    // setState never changes opacity, so this dimming lasts: applyState sees less than 255 and
    // keeps all-in closed on later turns until reInit restores it.
    m_pAllInBtn->setOpacity(125);
}

void Operate::onGuZhuYiZhi()
{
    if (m_nState != kOwnTurn) {
        return;
    }
    PlayerInfo* own = ownSeat();
    // Stakes all the chips the player holds, whereas onAllIn sends the amount given by
    // getAllInScore.
    m_llBet = own != nullptr && own->getPlayer() != nullptr ? own->getPlayer()->m_llChip : 0;
    SendGameMsg::sendGuZhuYiZhiReq(kSlot, m_llBet);
    setState(kActed);
    setGuZhuYiZhiVisible(false);
}

} // namespace wrzjh
