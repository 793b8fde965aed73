/*
 * Drives the view of a card table: five seats, bets, chips, pot, clock, buttons and the timed
 * effects among them. bindData has to come before initView, which builds the nodes once and starts
 * the timers. Most methods take a chair, which GameData maps to one of the five view seats on this
 * screen. Dealing and the end of a hand run as chains of scheduled callbacks, and the compare, pot
 * and result effects call pauseMsg(false) when they finish. reset clears the table between hands.
 */
#include "wrzjh/ui/GameScene.h"

#include "core/DataManager.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "wrzjh/Amount.h"
#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/GameUtil.h"
#include "wrzjh/SendGameMsg.h"
#include "wrzjh/SoundManager.h"
#include "wrzjh/ui/CardLoader.h"
#include "wrzjh/ui/Operate.h"
#include "wrzjh/ui/PlayerInfo.h"
#include "wrzjh/ui/Result.h"

#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace wrzjh {

// Two-step creation: a scene whose init fails is released here and null is returned. A good one is
// autoreleased, so the caller has to hand it to an owner that retains it.
GameScene* GameScene::create()
{
    auto* scene = new GameScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// A hand's turns can outlast the screen's sleep timer: the screen stays on while the table lives.
GameScene::GameScene() { Util::keepScreenOn(true); }

GameScene::~GameScene()
{
    ZTInfo("GameScene", "  ~GameScene()  ");
    Util::keepScreenOn(false);
    GameMessageController::instance()->forgetScene(this);
}

// Must be called before initView, which passes this pointer on to the seats and the operate bar
// and reads the game count through it. The scene keeps the plain pointer.
void GameScene::bindData(GameData* data)
{
    m_pGameData = data;
}

// Reports the user ready without a tap, unless the server rule has ROOM_RULE_GAME_READY set; then
// nothing is sent. With no data bound the rule counts as 0 and the request goes out.
void GameScene::autoUserReadyReq()
{
    showReadyButton(false);
    const std::uint32_t rule = m_pGameData != nullptr ? m_pGameData->m_dwServerRule : 0;
    if ((rule & ROOM_RULE_GAME_READY) != 0) {
        return;
    }
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, user->m_dwUserID, user->m_wTableID, user->m_wChairID,
                                 USER_STATUS_READY);
}

// Indexed by view seat and counted from kCentre. View seat 2 has (-260, -210), so with the 2 added
// in initView it stands at (380, 192).
const engine::Vec2 GameScene::kSeatOffsets[5] = {{-590, 89}, {-590, -158}, {-260, -210}, {440, -158}, {440, 89}};
// Also by view seat and from kCentre: the bet of view seat 2 lies at (515, 367), between the seat
// and the middle of the table.
const engine::Vec2 GameScene::kBetOffsets[5] = {{-370, 245}, {-270, 75}, {-125, -35}, {65, -35}, {190, 65}};

namespace {

const char* const kTag = "GameScene";
// Middle of a layout 1280 wide and 800 high. It is used both for the background in the scene and
// for children inside the background, so the two spaces are taken to coincide.
constexpr engine::Vec2 kCentre{640, 400};
constexpr int kTurnSeconds = 15;

// Images start hidden unless the caller asks otherwise, because many of them are effects that an
// action shows later.
engine::ui::ImageView* tableImage(engine::Node* parent, const std::string& file, const engine::Vec2& at, int z,
                                  bool visible = false, const engine::Vec2& anchor = {0.5f, 0.5f})
{
    auto* view = engine::ui::ImageView::create(file);
    view->setAnchorPoint(anchor);
    view->setPosition(at);
    view->setVisible(visible);
    parent->addChild(view, z);
    return view;
}

engine::ui::Text* tableText(engine::Node* parent, const std::string& text, const engine::Vec2& at,
                            const engine::Vec2& anchor = {0.5f, 0.5f}, float size = 25)
{
    auto* label = engine::ui::Text::create(text, "微软雅黑", size);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    parent->addChild(label, 1);
    return label;
}

// Passes every touch phase on to onTouch, not just the release. Handlers that want a plain click
// have to test for ENDED themselves. Without a disabled picture the pressed one stands in.
engine::ui::Button* tableButton(engine::Node* parent, const std::string& normal, const std::string& pressed,
                               const engine::Vec2& at, const engine::Vec2& anchor, int z,
                               std::function<void(engine::ui::TouchEventType)> onTouch, const std::string& disabled = "")
{
    auto* button = engine::ui::Button::create(normal, pressed, disabled.empty() ? pressed : disabled);
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    button->addTouchEventListener(
        [onTouch = std::move(onTouch)](engine::Ref*, engine::ui::TouchEventType type) { onTouch(type); });
    parent->addChild(button, z);
    return button;
}

} // namespace

int GameScene::ownChair() const { return UserInfo::instance()->m_wChairID; }

// Takes a position on the screen, not a chair. The result is also null for a valid position while
// initView has not yet made the seats.
PlayerInfo* GameScene::getPlayerByViewSeat(int viewSeat) const
{
    if (viewSeat < 0 || viewSeat > 4) {
        return nullptr;
    }
    return m_pPlayerInfo[static_cast<std::size_t>(viewSeat)];
}

// The usual way from a chair to its widget. It gives null without data, for an invalid chair or
// before the seats exist, and callers rely on that to do nothing in those cases.
PlayerInfo* GameScene::seatOf(int chair) const
{
    if (m_pGameData == nullptr || !GameData::validChair(chair)) {
        return nullptr;
    }
    return getPlayerByViewSeat(m_pGameData->getPosBySeat(chair));
}

void GameScene::forEachSeat(const std::function<void(PlayerInfo*)>& step) const
{
    for (PlayerInfo* seat : m_pPlayerInfo) {
        if (seat != nullptr) {
            step(seat);
        }
    }
}

// Builds the whole view once; a further call returns at the first test, so nodes and timers are
// not doubled.
void GameScene::initView()
{
    if (m_pBg != nullptr) {
        return;
    }
    m_pBg = engine::Sprite::create("wrzjh/bg.jpg");
    m_pBg->setPosition(kCentre);
    addChild(m_pBg);
    tableImage(m_pBg, "wrzjh/windows_left.png", {0, 0}, 0, true, {0, 0});
    tableImage(m_pBg, "wrzjh/windows_right.png", {1280, 0}, 0, true, {1, 0});
    // Layers inside the background, from low to high: chips 20, bets 40, the compare mark 79,
    // seats 80, pot 101, turn arrow 2998, clock 2999, operate bar 3000 and the result panel 4000.
    for (int v = 0; v < 5; ++v) {
        const engine::Vec2 seatAt = kCentre + kSeatOffsets[v] + engine::Vec2{0, 2};
        PlayerInfo* seat = PlayerInfo::create(this, v, m_pGameData);
        seat->setPosition(seatAt);
        m_pBg->addChild(seat, 80, kSeatTag + v);
        m_pPlayerInfo[static_cast<std::size_t>(v)] = seat;
        UserBet* bet = UserBet::create();
        bet->setPosition(kCentre + kBetOffsets[v] + engine::Vec2{0, 2});
        bet->setVisible(false);
        m_pBg->addChild(bet, 40, kBetLabelTag + v);
        m_pUserBet[static_cast<std::size_t>(v)] = bet;
    }
    m_pPot = UserBet::create();
    m_pPot->setPosition({600, 470});
    m_pPot->setVisible(false);
    m_pBg->addChild(m_pPot, 101, kPotTag);
    m_pClock = Clock::create(this);
    m_pClock->setPosition({640, 470});
    m_pClock->setVisible(false);
    m_pBg->addChild(m_pClock, 2999, kClockTag);
    m_pOperate = Operate::create(this, m_pGameData);
    m_pBg->addChild(m_pOperate, 3000, kOperateTag);

    m_pReadyBtn = engine::ui::Button::create("wrzjh/btn_ready_n.png", "wrzjh/btn_ready_d.png");
    m_pReadyBtn->setAnchorPoint({0.5f, 1});
    m_pReadyBtn->setPosition({940, 415});
    m_pReadyBtn->setVisible(false);
    m_pReadyBtn->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            onClickReadyButton();
        }
    });
    m_pBg->addChild(m_pReadyBtn, 400, kReadyTag);

    auto* cellPlate = tableImage(m_pBg, "wrzjh/bg_cellscore.png", {724, 600}, 0, true, {0, 0});
    m_pCellScoreLabel = tableText(cellPlate, "0", {cellPlate->getContentSize().width / 2, 25});
    auto* potPlate = tableImage(m_pBg, "wrzjh/bg_totalscore.png", {384, 600}, 0, true, {0, 0});
    m_pPotLabel = tableText(potPlate, "0", {cellPlate->getContentSize().width / 2, 25});
    m_pRoundLabel = tableText(m_pBg, "轮数：0/0", {775, 765}, {0, 0.5f});

    // These images belong to the scene and not to the background. With a z order above the
    // background's 0 they draw over everything inside it, whatever z its children have.
    m_pVsImage = tableImage(this, "wrzjh/vs.png", {640, 405}, 1);
    m_pDeckImage = tableImage(this, "wrzjh/all_cards.png", {1140, 0}, 12);
    // The anchor is the middle, so half the height is taken off to keep the top edge at 790.
    m_pDeckImage->setPositionY(790 - m_pDeckImage->getContentSize().height / 2);
    m_pCompareTip = tableImage(this, "wrzjh/compareTip.png", {640, 600}, 10);
    m_pOpenCardTip = tableImage(this, "wrzjh/autoOpen.png", {640, 600}, 100);
    m_pWinImage = tableImage(this, "wrzjh/win.png", {640, 500}, 200);
    m_pTurnArrow = tableImage(m_pBg, "wrzjh/tip.png", {640, 435}, 2998);
    const float arrowHeight = m_pTurnArrow->getContentSize().height;
    // Moves the pivot to 35 units above the picture's lower edge, so that updateTurnTip turns the
    // arrow about that point. A picture 140 high gets the anchor 0.25, and one without height
    // falls back to the middle.
    m_pTurnArrow->setAnchorPoint({0.5f, arrowHeight > 0 ? 35 / arrowHeight : 0.5f});
    // One hidden card back for each view seat and card, made once and flown again by
    // showStartAnimate at each deal.
    for (auto& row : m_pDealCards) {
        for (auto& card : row) {
            card = tableImage(this, CardLoader::kBack, {}, 11, false, {0.5f, 1});
            card->setScale(CardLoader::kDispatchScale);
            // The start point of the deal, kept for later because playerStart sends the backs
            // there again. The content size ignores the scale set just before.
            m_dealOrigin = {1140, 833 - card->getContentSize().height / 2};
            card->setPosition(m_dealOrigin);
        }
    }
    // The compare effect: the versus mark over the table while two hands meet.
    auto* kanPai = engine::ui::ImageView::create("wrzjh/vs.png");
    kanPai->setPosition({640, 430});
    kanPai->setVisible(false);
    m_pBg->addChild(kanPai, 79, 45);
    m_pKanPai = kanPai;

    buildTopMenu();
    buildSocial();
    startTimers();
}

void GameScene::buildTopMenu()
{
    auto* top = tableImage(m_pBg, "wrzjh/top_menu_bg.png", {0, 800}, 0, true, {0.5f, 1});
    const float w = top->getContentSize().width;
    const float h = top->getContentSize().height;
    top->setPositionX(w / 2);
    auto* signal = tableImage(m_pBg, "wrzjh/wifi_2.png", {w + 20, 780}, 100, true, {0, 1});
    signal->setTag(kSignalTag);
    auto* battery = tableImage(m_pBg, "wrzjh/battery_2.png", {w + 40 + signal->getContentSize().width, 780}, 100, true, {0, 1});
    battery->setTag(kBatteryTag);
    // The plate's lower edge is at 800 - h and the button is anchored at its own foot, so it
    // stands 10 above that edge.
    auto* setting = tableButton(m_pBg, "wrzjh/setting_btn_n.png", "wrzjh/setting_btn_d.png", {20, 810 - h}, {0, 0}, 100,
                                [this](engine::ui::TouchEventType type) {
                                    if (type == engine::ui::TouchEventType::ENDED) {
                                        showSetting();
                                    }
                                });
    setting->setTag(kSettingButtonTag);
    m_pDismissBtn = tableButton(m_pBg, "wrzjh/btn_dismiss_normal.png", "wrzjh/btn_dismiss_pressed.png", {w - 20, 810 - h},
                                {1, 0}, 400, [this](engine::ui::TouchEventType type) { onDismissTouch(static_cast<int>(type)); });
    m_pDismissBtn->setVisible(UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST);
    m_pRoomNumLabel = tableText(m_pBg, "000000", {w / 2, 780}, {0.5f, 1}, 26);
    // The six zeros reserve the width of a room number. The caption to the left and the hand count
    // to the right are placed from this half width once, and do not move when the number is set.
    const float half = m_pRoomNumLabel->getContentSize().width / 2;
    tableText(m_pBg, "房间号:", {w / 2 - half - 5, 780}, {1, 1}, 26);
    char count[48];
    // Reads the bound data without a null test, one of the reasons why bindData has to come first.
    std::snprintf(count, sizeof count, "第%d/%d局", static_cast<int>(m_pGameData->getCurrentGameCount()),
                  static_cast<int>(UserInfo::instance()->getGameCount()));
    m_pGameCountLabel = tableText(m_pBg, count, {w / 2 + half + 10, 780}, {0, 1}, 26);
}

void GameScene::buildSocial()
{
    m_pInviteBtn = tableButton(m_pBg, "wrzjh/button/btn_weixin_normal.png", "wrzjh/button/btn_weixin_pressed.png", {640, 0},
                               {0.5f, 0.5f}, 400, [this](engine::ui::TouchEventType type) {
                                   if (type == engine::ui::TouchEventType::ENDED) {
                                       onInviteTouch();
                                   }
                               });
    m_pInviteBtn->setScale(0.8f);
    // The content size leaves out the 0.8 scale. For a picture 100 high the centre is at 370 and
    // the drawn top edge at 410, not 420.
    m_pInviteBtn->setPositionY(420 - m_pInviteBtn->getContentSize().height / 2);
    m_pRecordBtn = tableButton(m_pBg, "wrzjh/button/btn_sound_record_normal.png", "wrzjh/button/btn_sound_record_pressed.png",
                               {1220, 200}, {0.5f, 0.5f}, 400,
                               [this](engine::ui::TouchEventType type) { onRecordTouch(static_cast<int>(type)); });
    // Placed below the record button: with two pictures of equal height, 20 units stay free
    // between them.
    m_pChatBtn = tableButton(
        m_pBg, "wrzjh/button/btn_talk_normal.png", "wrzjh/button/btn_talk_pressed.png",
        {1220, 180 - m_pRecordBtn->getContentSize().height}, {0.5f, 0.5f}, 3100,
        [this](engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::ENDED) {
                showEmotion();
            }
        },
        "wrzjh/button/btn_talk_disable.png");

    m_pNoticeBar = tableImage(m_pBg, "wrzjh/notice/notice.png", {640, 680}, 2999);
    m_pNoticeBar->setTouchEnabled(false);
    const engine::Size frame = m_pNoticeBar->getContentSize();
    m_pNoticeWindow = engine::ui::ScrollView::create();
    m_pNoticeWindow->setAnchorPoint({0, 0});
    m_pNoticeWindow->setPosition(56, 0);
    // The window starts at 56 and is 85 narrower than the bar, which leaves 29 free at the right
    // end. The scroll view cuts off what lies outside it.
    m_pNoticeWindow->setContentSize({frame.width - 85, 50});
    m_pNoticeWindow->setTouchEnabled(false);
    m_pNoticeBar->addChild(m_pNoticeWindow, 2999);
    m_pNoticeLabel = engine::ui::Text::create("0", "Arial", 30);
    m_pNoticeLabel->setTextColor({255, 244, 142, 255});
    m_pNoticeLabel->setAnchorPoint({0, 0.5f});
    // This x equals the window's width, so the text begins just beyond its right edge, out of
    // sight.
    m_pNoticeLabel->setPosition(frame.width - 85, frame.height / 2);
    m_pNoticeLabel->setString("");
    m_pNoticeWindow->addChild(m_pNoticeLabel, 8);
}

void GameScene::startTimers()
{
    // Clips left from an earlier table are not this table's.
    DataManager::getInstance()->clearVoiceRecords();
    // The notice timer ticks every 0.01 seconds after a wait of 3, the device status every 10, and
    // the voice list every second after a wait of 5. Each has its own key, since a timer is
    // identified by it.
    schedule([this](float dt) { scheduleNotice(dt); }, 0.01f, engine::Scheduler::kRepeatForever, 3.0f, "wrzjh_notice");
    schedule([this](float) { updateDeviceStatus(); }, 10.0f, "wrzjh_device");
    schedule([this](float dt) { playRecordList(dt); }, 1.0f, engine::Scheduler::kRepeatForever, 5.0f, "wrzjh_voice");
}

void GameScene::onEnter()
{
    subscribe();
    SceneBase::onEnter();
    SoundManager* sound = SoundManager::instance();
    // On first use the flag is cleared and the sound setting is written; on later runs the stored
    // setting is applied again. Both paths then start the music.
    if (sound->getFirstUse()) {
        sound->setFirstUse(false);
        sound->setSoundConfig(false);
    } else {
        sound->setAudioInfo(sound->getSoundConfig());
    }
    sound->playBgMusic();
}

// ---- players ----

void GameScene::showPlayer(const GamePlayerInfoPtr& record)
{
    if (record == nullptr) {
        return;
    }
    const int chair = record->m_userHead.wChairID;
    ZTInfo(kTag, "showPlayer, seat=%d", chair);
    PlayerInfo* seat = seatOf(chair);
    if (seat == nullptr) {
        return;
    }
    seat->setPlayerInfo(record);
    // The starting amount is the player's new score at a private table and the account score at
    // one entered from the table list.
    const long long base = UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST ? record->getUserNewScore()
                                                                                             : record->m_userHead.lScore;
    // The difference is also written back to the shared record, so other readers of m_llChip see
    // the same amount as the seat.
    record->m_llChip = subAmount(base, record->m_llTotalBet);
    seat->setChip(record->m_llChip);
    seat->setGameEndChip(m_pGameData->getEndScoreIn(chair));
}

// While an opponent is being chosen the seat may carry an arrow, which has to go together with the
// player.
void GameScene::hidePlayer(int chair)
{
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->setVisible(false);
        if (m_bSelectCompare) {
            seat->setArrowsVisible(false);
        }
    }
}

void GameScene::resetPlayer(int chair)
{
    ZTInfo(kTag, "resetPlayer, seatId=%d", chair);
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->reset();
    }
}

void GameScene::hidePlayer(const GamePlayerInfoPtr& record)
{
    if (record != nullptr) {
        hidePlayer(record->m_userHead.wChairID);
    }
}

void GameScene::showPlayerState(int chair, int status)
{
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->showState(status);
    }
}

void GameScene::updateReadyTag(int chair, unsigned char ready)
{
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->showReadyTag(ready);
    }
}

void GameScene::updatePlayerChip(int chair, long long chips)
{
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->setChip(chips);
        seat->updateBet();
        seat->setGameEndChip(m_pGameData->getEndScoreIn(chair));
    }
}

void GameScene::setPlayerState(int chair, int state)
{
    ZTInfo(kTag, "foldPlayer, seatId=%d", chair);
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->setState(state);
    }
}

// ---- cards ----

void GameScene::setHandCards(int chair, const std::vector<std::uint8_t>& cards, bool show)
{
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->setHandCards(cards, show);
    }
}

void GameScene::hideHandCards(int chair)
{
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->removeHandCards();
    }
}

void GameScene::updatePlayerCardType(int chair, const std::vector<std::uint8_t>& cards)
{
    if (PlayerInfo* seat = seatOf(chair)) {
        seat->updateCardType(cards);
    }
}

// Called as each dealt card lands. It takes a view seat, unlike its neighbours, and accepts card
// indexes 0 to 2 only.
void GameScene::showPlayerOneCard(int viewSeat, int index)
{
    ZTInfo(kTag, "showPlayerOneCard,viewSeat=%d,index=%d", viewSeat, index);
    if (PlayerInfo* seat = getPlayerByViewSeat(viewSeat); seat != nullptr && index >= 0 && index <= 2) {
        seat->showOneCard(index);
    }
}

void GameScene::showOpenCard()
{
    // Stopping the earlier run first keeps its pending Hide from cutting the new two seconds
    // short. The other timed hints do the same.
    m_pOpenCardTip->stopAllActions();
    m_pOpenCardTip->runAction(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(2.0f),
                                                       engine::Hide::create()));
}

// ---- compare ----

void GameScene::handleCompareCard()
{
    // Starts a comparison for the user. With exactly two players in the hand there is nothing to
    // choose, so the request goes straight to the other chair; with three or more the user has to
    // pick a seat.
    const int own = ownChair();
    int playing = 0;
    int other = -1;
    for (int chair = 0; chair < GameData::kChairCount; ++chair) {
        GamePlayerInfoPtr p = m_pGameData->getPlayerInfoBySeatId(chair);
        if (p != nullptr && p->m_cbPlaying != 0) {
            ++playing;
            // Any nonzero m_cbPlaying counts as playing, but only the value 1 makes a possible
            // opponent. If the sole opponent has another value, other stays -1 and the code goes
            // on to the choosing step.
            if (chair != own && p->m_cbPlaying == 1) {
                other = chair;
            }
        }
    }
    if (playing == 2 && other >= 0) {
        SendGameMsg::sendCompareCardReq(SendMsg::kGameSlot, static_cast<unsigned short>(other));
        return;
    }
    SendGameMsg::sendWaitCompareReq(SendMsg::kGameSlot);
    // From here until it is cleared, a tap on a seat reaches the request in onClickPlayerInfo.
    m_bSelectCompare = true;
    startCountdown(own, kTurnSeconds);
}

// For the user's own chair it shows the hint for 1.5 seconds and puts arrows on the other visible
// seats. For any other chair it leaves the choosing state, so that taps have no effect.
void GameScene::showWaitCompareCard(int chair)
{
    const int own = ownChair();
    if (chair == own) {
        m_pCompareTip->stopAllActions();
        m_pCompareTip->runAction(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(1.5f),
                                                          engine::Hide::create()));
        m_bSelectCompare = true;
        PlayerInfo* mine = seatOf(own);
        forEachSeat([mine](PlayerInfo* seat) {
            if (seat != mine && seat->isVisible()) {
                seat->setArrowsVisible(true);
            }
        });
        return;
    }
    PromptLayer::createObject("等待其他玩家选择比牌");
    m_bSelectCompare = false;
}

void GameScene::onClickPlayerInfo(int /*viewSeat*/, int userId)
{
    // A tap counts only while an opponent is being chosen, and never on the user's own seat.
    if (!m_bSelectCompare || static_cast<std::uint32_t>(userId) == UserInfo::instance()->m_dwUserID) {
        return;
    }
    GamePlayerInfoPtr target = m_pGameData->getPlayerInfo(static_cast<std::uint32_t>(userId));
    if (target == nullptr || target->m_cbPlaying == 0) {
        return;
    }
    SendGameMsg::sendCompareCardReq(SendMsg::kGameSlot, target->m_userHead.wChairID);
    // Cleared along with the request, so a second tap cannot send another one.
    m_bSelectCompare = false;
    // The hint asks for a choice that has been made.
    m_pCompareTip->stopAllActions();
    m_pCompareTip->setVisible(false);
    stopCountdown(ownChair());
    forEachSeat([](PlayerInfo* seat) {
        if (seat->isVisible()) {
            seat->setArrowsVisible(false);
        }
    });
}

// Moves the two hands to the middle and holds them there. The lower chair goes to the left: with
// challenger 3 and challenged 1, the challenger's cards move right. Whenever the loser is not the
// challenger, the challenged player is taken as the loser.
void GameScene::showCompareCard(int challenger, int challenged, int loser)
{
    PlayerInfo* first = seatOf(challenger);
    PlayerInfo* second = seatOf(challenged);
    if (first == nullptr || second == nullptr || seatOf(loser) == nullptr) {
        return;
    }
    const engine::Vec2 vs = m_pVsImage->getPosition();
    // With the versus image at (640, 405), the hands meet at x 425 and x 792.
    const engine::Vec2 left{vs.x - 215, vs.y};
    const engine::Vec2 right{vs.x + 152, vs.y};
    stopCountdown(challenger);
    first->moveCompareCards(challenger < challenged ? left : right, challenger == loser);
    stopCountdown(challenged);
    second->moveCompareCards(challenger < challenged ? right : left, challenger != loser);
    showCompareCardAnmi(true);
    m_pVsImage->stopAllActions();
    // The image serves as the carrier of a 5.5 second delay. Only then do messages resume and the
    // countdown start, for whoever is the current user at that moment. Stopping earlier actions
    // leaves a single pending callback.
    m_pVsImage->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.5f), engine::DelayTime::create(5.0f), engine::CallFunc::create([this] {
            MainController::getInstance()->pauseMsg(false);
            showCompareCardAnmi(false);
            if (GameData::validChair(m_pGameData->m_wCurrentUser)) {
                startCountdown(m_pGameData->m_wCurrentUser, kTurnSeconds);
            }
        })));
}

void GameScene::showCompareCardAnmi(bool show)
{
    m_pKanPai->stopAllActions();
    m_pKanPai->setVisible(show);
    // A pulse may have been stopped halfway, so the scale is set back before the mark is hidden or
    // the next pulse starts. One pulse takes 0.8 seconds.
    m_pKanPai->setScale(1);
    if (show) {
        m_pKanPai->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.4f, 1.25f), engine::ScaleTo::create(0.4f, 1.0f))));
        SoundManager::instance()->playGameSound(9);
    }
}

// ---- turns and bets ----

void GameScene::reset()
{
    // Prepares the table for the next hand. Besides the view it changes the model: round and pot
    // in GameData are set to 0 at the end, so anything still needing them has to read them before.
    m_bSelectCompare = false;
    m_pPot->setVisible(false);
    m_pReadyBtn->setVisible(false);
    m_pOperate->setState(Operate::kIdle);
    m_pOperate->reInit();
    for (int chair = 0; chair < GameData::kChairCount; ++chair) {
        hideUserBet(chair);
        if (PlayerInfo* seat = seatOf(chair)) {
            seat->reset();
        }
    }
    for (engine::Node* chip : m_vecTableChips) {
        chip->removeFromParent();
    }
    // The nodes were just removed from their parent, so the stored pointers must not outlive them.
    m_vecTableChips.clear();
    m_pGameData->m_wRound = 0;
    m_pGameData->m_llPot = 0;
}

// Deals in rounds, a first card to each player in the hand, then the second, then the third. The
// backs fly one after another, and each shows the real card at its seat when it lands.
void GameScene::showStartAnimate()
{
    m_pDeckImage->setVisible(true);
    int k = 0;
    for (int j = 0; j < 3; ++j) {
        for (int chair = 0; chair < GameData::kChairCount; ++chair) {
            GamePlayerInfoPtr p = m_pGameData->getPlayerInfoBySeatId(chair);
            if (p == nullptr || p->m_cbPlaying == 0) {
                // Skipped chairs do not advance k, so the deal has no pauses for empty places.
                continue;
            }
            const int v = m_pGameData->getPosBySeat(chair);
            PlayerInfo* seat = getPlayerByViewSeat(v);
            if (seat == nullptr || seat->getCard(j) == nullptr) {
                continue;
            }
            // Seat positions are in the background's space while the flying back belongs to the
            // scene; the sum is a valid target as long as both spaces coincide.
            const engine::Vec2 target = seat->cardHome(j) + seat->getPosition();
            ++k;
            engine::ui::ImageView* card = m_pDealCards[static_cast<std::size_t>(v)][static_cast<std::size_t>(j)];
            card->stopAllActions();
            card->setPosition(m_dealOrigin);
            card->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.1f * static_cast<float>(k)), engine::Show::create(),
                engine::MoveTo::create(0.5f, target), engine::Hide::create(),
                engine::CallFunc::create([this, v, j] { showPlayerOneCard(v, j); })));
        }
    }
    // The last card lands at 0.1 * k + 0.5 seconds, so play starts 0.7 seconds later. With three
    // players k is 9: the last landing is at 1.4 and the start at 2.1 seconds.
    scheduleOnce([this](float) { playerStart(); }, 1.2f + 0.1f * static_cast<float>(k), "wrzjh_player_start");
}

// Ends the deal: the deck disappears, the backs return to their origin and the first turn begins.
// Without a valid current chair no countdown starts, and the operate bar gets the same state as on
// another player's turn.
void GameScene::playerStart()
{
    m_pDeckImage->setVisible(false);
    for (auto& row : m_pDealCards) {
        for (engine::ui::ImageView* card : row) {
            card->setPosition(m_dealOrigin);
        }
    }
    const int current = m_pGameData->m_wCurrentUser;
    if (GameData::validChair(current)) {
        startCountdown(current, kTurnSeconds);
    }
    setOperateState(current == ownChair() ? Operate::kOwnTurn : Operate::kActed);
}

// The user's own turn runs on the shared clock, other turns on the seat's own countdown.
// stopCountdown makes the same distinction, so both have to be changed together.
void GameScene::startCountdown(int chair, int seconds)
{
    ZTInfo(kTag, "startCountdown, seatId=%d, time=%d", chair, seconds);
    if (chair == GameData::kNoChair) {
        return;
    }
    if (chair == ownChair()) {
        startClockCountdown(chair, seconds);
    } else if (PlayerInfo* seat = seatOf(chair)) {
        seat->startCoundDownTemp(seconds);
    }
}

void GameScene::startClockCountdown(int chair, int seconds)
{
    if (chair == GameData::kNoChair) {
        return;
    }
    m_pClock->start(m_pGameData->getPosBySeat(chair), seconds);
}

void GameScene::stopCountdown(int chair)
{
    if (chair == ownChair()) {
        stopClockCountdown(chair);
    } else if (PlayerInfo* seat = seatOf(chair)) {
        seat->stopCountDownTemp();
    }
}

// The turn sound is tied to kOwnTurn and plays on each call with that state, even if the bar was
// already in it.
void GameScene::setOperateState(int state)
{
    ZTInfo(kTag, "setOperateState, state=%d", state);
    m_pOperate->setState(state);
    m_pOperate->updateLookButtonState();
    if (state == Operate::kOwnTurn) {
        SoundManager::instance()->playGameSound(5);
    }
}

void GameScene::updateTurnTip()
{
    // Shown before the checks, so without a valid current chair the arrow keeps its last angle.
    m_pTurnArrow->setVisible(true);
    const int current = m_pGameData->m_wCurrentUser;
    if (!GameData::validChair(current)) {
        return;
    }
    PlayerInfo* seat = seatOf(current);
    if (seat == nullptr) {
        return;
    }
    // The arrow ends pointing at the seat widget's origin.
    const engine::Vec2 start = m_pTurnArrow->getPosition();
    const engine::Vec2 end = seat->getPosition();
    // For view seat 3 at (1080, 244) and the arrow at (640, 435), d is (440, -191) and the angle
    // about 113.5 degrees: to the right and a little down. Giving x before y to atan2 makes up the
    // zero direction.
    const engine::Vec2 d = end - start;
    // Clockwise from straight up, as the engine turns a node.
    const float angle = std::atan2(d.x, d.y) * 57.29578f;
    ZTInfo(kTag, "GameScene::updateTurnTip,VecStart=(%f,%f)", static_cast<double>(start.x), static_cast<double>(start.y));
    ZTInfo(kTag, "GameScene::updateTurnTip,VecEnd=(%f,%f)", static_cast<double>(end.x), static_cast<double>(end.y));
    ZTInfo(kTag, "GameScene::updateTurnTip,angle=%f", static_cast<double>(angle));
    m_pTurnArrow->stopAllActions();
    m_pTurnArrow->runAction(engine::RotateTo::create(0.2f, angle));
}

void GameScene::updateButtonScores() { m_pOperate->updateButtonScores(); }

// Only the cell score reaches the screen; maxBet goes to the log line.
void GameScene::updateScore(long long cellScore, long long maxBet)
{
    ZTInfo(kTag, "updateScore,cellScore=%lld,,maxScore=%lld", cellScore, maxBet);
    m_pCellScoreLabel->setString(std::to_string(cellScore));
}

void GameScene::updateTotalScore()
{
    ZTInfo(kTag, "updateTotalScore");
    m_pPotLabel->setString(std::to_string(static_cast<long long>(m_pGameData->m_llPot)));
    char text[64];
    // The round is capped for display: a count of 11 with a maximum of 10 reads 10/10.
    std::snprintf(text, sizeof text, "轮数：%d/%d", std::min<int>(m_pGameData->m_wRound, m_pGameData->m_wMaxRounds),
                  static_cast<int>(m_pGameData->m_wMaxRounds));
    m_pRoundLabel->setString(text);
}

// Puts a bet on the table as chips. GameUtil::getChipNum2 splits the amount into picture indexes,
// and each gives one chip at a random place. Amounts of 0 or less and chairs without a view seat
// add nothing.
void GameScene::showBetAnim2(int chair, long long amount, bool animate)
{
    ZTInfo(kTag, "showBetAnim, seatId=%d, bet=%lld", chair, amount);
    if (amount <= 0) {
        return;
    }
    const int v = m_pGameData->getPosBySeat(chair);
    if (v < 0 || v > 4) {
        return;
    }
    for (int index : GameUtil::getChipNum2(amount)) {
        char file[40];
        std::snprintf(file, sizeof file, "wrzjh/chip/chip_%d.png", index);
        auto* chip = engine::ui::ImageView::create(file);
        chip->setAnchorPoint({0, 0});
        m_pBg->addChild(chip, 20, kChipTag + m_nChipCount);
        ++m_nChipCount;
        // This list is what showPlayerWin moves and reset removes, so a chip left out of it would
        // stay on the table.
        m_vecTableChips.push_back(chip);
        const engine::Size s = chip->getContentSize();
        // A small linear congruential generator whose state lives in the scene. The shift drops
        // the lowest bit, which merely alternates in such a generator, and the division gives a
        // value from 0 to 1.
        auto random = [this] {
            m_nRandom = m_nRandom * 1103515245u + 12345u;
            return static_cast<float>((m_nRandom >> 1) & 0x7FFFFFFF) / 2147483648.0f;
        };
        const float r1 = random();
        const float r2 = random();
        // The chip is anchored at its lower left corner, so its size is taken off the range to
        // keep it inside x 450 to 830 and y 320 to 560. A chip 40 wide starts between 450 and 790.
        const engine::Vec2 to{450 + r1 * (380 - s.width), 320 + r2 * (240 - s.height)};
        if (animate) {
            // Throws the chip from beside the bettor's seat, for view seat 2 from (440, 270).
            // Without animation it lies at its target at once.
            chip->setPosition(kCentre + kSeatOffsets[v] + engine::Vec2{60, 80});
            chip->runAction(engine::MoveTo::create(0.5f, to));
        } else {
            chip->setPosition(to);
        }
    }
    // The label is read from m_llPot, not raised by amount, so the caller has to update the pot in
    // GameData before this call.
    updateTotalScore();
}

void GameScene::hideUserBet(int chair)
{
    if (m_pGameData == nullptr || !GameData::validChair(chair)) {
        return;
    }
    if (UserBet* bet = m_pUserBet[static_cast<std::size_t>(m_pGameData->getPosBySeat(chair))]) {
        bet->setVisible(false);
    }
}

void GameScene::showPot(long long amount)
{
    if (amount <= 0) {
        m_pPot->setVisible(false);
        return;
    }
    m_pPot->setChip(amount);
    m_pPot->setVisible(true);
}

// First step of the end of a hand: it takes away the turn display and the operate bar, and
// potAnimCB follows after 0.54 seconds.
void GameScene::showPotAnim()
{
    m_pTurnArrow->setVisible(false);
    m_pOperate->setState(Operate::kIdle);
    m_pOperate->updateLookButtonState();
    scheduleOnce([this](float) { potAnimCB(); }, 0.54f, "wrzjh_pot");
}

void GameScene::potAnimCB()
{
    // Clears the pot in the data as well as on the table, then lets messages continue. The hands
    // are revealed 0.2 seconds later, and only if the game data says the hand is over.
    m_pGameData->m_llPot = 0;
    showPot(0);
    MainController::getInstance()->pauseMsg(false);
    if (m_pGameData->m_bGameOver) {
        scheduleOnce([this](float) { showResultAnim(); }, 0.2f, "wrzjh_result_anim");
    }
}

void GameScene::showResultAnim()
{
    const int own = ownChair();
    for (int chair = 0; chair < GameData::kChairCount; ++chair) {
        GamePlayerInfoPtr p = m_pGameData->getPlayerInfoBySeatId(chair);
        // Leaves out players whose round score is 0, and those who are out, whose cards stay
        // hidden from the others. The user's own hand is shown even when out.
        if (p == nullptr || p->m_llRoundScore == 0 || (p->m_cbOut != 0 && chair != own)) {
            continue;
        }
        setHandCards(chair, p->m_handCards, true);
        if (PlayerInfo* seat = seatOf(chair)) {
            seat->setHandsCardRotation();
        }
        updatePlayerCardType(chair, p->m_handCards);
        setPlayerState(chair, 0);
        const auto& winners = m_pGameData->m_vecWinners;
        // m_vecWinners holds chairs, and it may name several winners, each of whom gets the win
        // display.
        if (std::find(winners.begin(), winners.end(), chair) != winners.end()) {
            showPlayerWin(chair);
        }
    }
    MainController::getInstance()->pauseMsg(false);
}

void GameScene::showPlayerWin(int chair)
{
    if (chair == ownChair()) {
        SoundManager::instance()->playEffect("wrzjh/audio/audio_my_win.mp3");
    }
    ZTInfo(kTag, "showPlayerWin, seatId=%d", chair);
    PlayerInfo* seat = seatOf(chair);
    GamePlayerInfoPtr p = m_pGameData->getPlayerInfoBySeatId(chair);
    if (seat == nullptr || p == nullptr) {
        return;
    }
    seat->win(p, true);
    seat->setChip(p->getUserNewScore());
    SoundManager::instance()->playGameSound(8);
    // The seat was found above, so the view position is within 0 to 4 and can index the offsets.
    // The target is the same point beside the seat from which bets are thrown.
    const engine::Vec2 to = kCentre + kSeatOffsets[m_pGameData->getPosBySeat(chair)] + engine::Vec2{60, 80};
    for (engine::Node* chip : m_vecTableChips) {
        // A chip may still be flying from its bet; that move is dropped so it does not compete
        // with the new one. The chips end hidden but stay in the list until reset removes them.
        chip->stopAllActions();
        chip->runAction(engine::Sequence::create(engine::MoveTo::create(0.5f, to), engine::Hide::create()));
    }
}

// ---- end of hand and ready ----

void GameScene::ShowWinScore(int chair, long long score)
{
    ZTInfo(kTag, "GameScene::ShowWinScore--seat=%d,lWinScore=%lld", chair, score);
    PlayerInfo* seat = seatOf(chair);
    if (seat != nullptr && seat->isVisible()) {
        seat->ShowWinScore(score);
    }
    if (chair == ownChair() && score > 0) {
        m_pWinImage->stopAllActions();
        // The picture first shrinks to 0.1 while hidden, as an earlier win left it at 1.5, and
        // then grows in view for a second.
        m_pWinImage->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.1f), engine::Show::create(),
                                                        engine::ScaleTo::create(1.0f, 1.5f), engine::DelayTime::create(1.0f),
                                                        engine::Hide::create()));
    }
}

// The old panel is removed first, so only one exists under kResultTag. The chips of all seated
// players are set to kInitialNewScore before the new panel is created.
void GameScene::showResult(float /*dt*/)
{
    m_pBg->removeChildByTag(kResultTag);
    for (int chair = 0; chair < GameData::kChairCount; ++chair) {
        if (m_pGameData->getPlayerInfoBySeatId(chair) != nullptr) {
            updatePlayerChip(chair, GamePlayerInfo::kInitialNewScore);
        }
    }
    Result* result = Result::create(this, m_pGameData);
    if (result == nullptr) {
        return;
    }
    result->setPosition({0, 0});
    m_pBg->addChild(result, 4000, kResultTag);
}

// Can be asked at any time: before initView, or without a panel, the answer is false.
bool GameScene::isShowResult()
{
    engine::Node* result = m_pBg != nullptr ? m_pBg->getChildByTag(kResultTag) : nullptr;
    return result != nullptr && result->isVisible();
}

// Event 1 ends the result display. The table is cleared first; then either the final settlement
// opens, with no ready request, or the user is reported ready for the next hand unless the server
// rule has ROOM_RULE_GAME_READY set.
void GameScene::onResultEvent(int event)
{
    ZTInfo(kTag, "onResultEvent, event=%d", event);
    if (event != 1) {
        return;
    }
    reset();
    m_pGameData->setIsShowGameEnd(false);
    if (m_pGameData->getIsGameEnd()) {
        showGameEndInfo();
        return;
    }
    showReadyButton(false);
    if ((m_pGameData->m_dwServerRule & ROOM_RULE_GAME_READY) == 0) {
        const UserInfo* user = UserInfo::instance();
        SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, user->m_dwUserID, user->m_wTableID, user->m_wChairID,
                                     USER_STATUS_READY);
    }
}

void GameScene::showReadyButton(bool show)
{
    ZTInfo(kTag, "showReadyButton, flag=%d", show ? 1 : 0);
    // The button does not exist before initView, and autoUserReadyReq may already call this then.
    if (m_pReadyBtn != nullptr) {
        m_pReadyBtn->setVisible(show);
    }
}

void GameScene::onClickReadyButton()
{
    showReadyButton(false);
    stopCountdown(ownChair());
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, user->m_dwUserID, user->m_wTableID, user->m_wChairID,
                                 USER_STATUS_READY);
    // The seat is marked ready at once, without waiting for an answer to the request.
    updateReadyTag(ownChair(), 1);
}

void GameScene::showLoadingLayer(bool /*show*/) {}
void GameScene::setPlayerInitState(int /*chair*/) {}
void GameScene::gameStartJudge() {}
void GameScene::setOperateButton(int /*times*/, bool /*flag*/) {}
// There is one clock for the whole table, so the chair makes no difference.
void GameScene::stopClockCountdown(int /*chair*/)
{
    if (m_pClock != nullptr) {
        m_pClock->stop();
    }
}

} // namespace wrzjh
