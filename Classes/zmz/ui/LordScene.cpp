/*
 * Builds the table scene's widget tree, ties it to app and connection notices, and takes it down
 * again. initView() hangs most widgets under the main layout with a tag, and the lookups find them
 * again by that tag, so they work only between initView() and onExit(). Seats are addressed by
 * view position (0 left, 1 own, 2 right), which posOf() derives from a chair. The small helpers at
 * the end turn the table's data into the lead rule and the next player's card count.
 */
#include "zmz/ui/LordScene.h"

#include "zmz/CardLoader.h"
#include "zmz/LordMessageController.h"
#include "zmz/LordPlayerInfo.h"
#include "zmz/LordUtil.h"
#include "zmz/SendGameMsg.h"
#include "zmz/SoundManager.h"
#include "zmz/ui/DismissTip.h"
#include "zmz/ui/NoDismissTip.h"
#include "zmz/ui/GameEnd.h"
#include "zmz/ui/CardsCount.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/HandCards.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Takeout.h"
#include "zmz/ui/TakeoutCards.h"
#include "zmz/ui/PlayerInfoDetail.h"
#include "zmz/ui/Result.h"
#include "zmz/ui/Setting.h"
#include "zmz/ui/TopMenu.h"
#include "zmz/ui/LordSceneCommon.h"

#include "table/PrivateTable.h"
#include "table/ReplayBar.h"
#include "table/TableEffects.h"
#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/NetworkManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/platform/Renderer.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstring>

namespace zmz {

using namespace lordscene;

LordScene* LordScene::create()
{
    // Only constructs: neither init() nor initView() runs here, and the scene is not autoreleased
    // as HandCards::create() does with its row.
    return new LordScene();
}

LordScene::LordScene()
{
    // Tied to the object's lifetime rather than to onEnter() and onExit(); the destructor switches
    // it back.
    Util::keepScreenOn(true);
}

LordScene::~LordScene()
{
    ZTInfo(kTag, "%s", "  ~LordScene()  ");
    Util::keepScreenOn(false);
    // the controller keeps a plain pointer to its play scene
    LordMessageController* controller = LordMessageController::instance();
    // Cleared only if it still points here: another scene may have registered itself before this
    // one is destroyed, and must stay registered.
    if (controller->m_Scene == this) {
        controller->m_Scene = nullptr;
    }
}

bool LordScene::init()
{
    if (!SceneBase::init()) {
        return false;
    }
    // Only a replay calls this: the records dialog lies beneath the table, and a tap on the felt
    // must not reach it.
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch, without which there would be nothing to swallow.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(swallow, this);
    return true;
}

void LordScene::onBackPressed()
{
    ZTInfo(kTag, "onBackPressed, Do Nothing");
}

// ---- the widget tree ----

void LordScene::initView()
{
    // Read once, so that the background, the hand row and the open hands all agree on the mode.
    const bool replaying = getReplaying();
    const engine::Vec2 c = VisibleRect::center();
    const engine::Vec2 lb = VisibleRect::leftBottom();
    const engine::Vec2 rt = VisibleRect::rightTop();
    const float w = VisibleRect::getVisibleRect().size.width;
    const float h = VisibleRect::getVisibleRect().size.height;

    engine::ui::ImageView* bg = engine::ui::ImageView::create(replaying ? "zmz/lord/bg.jpg" : "zmz/lord/bg.png");
    bg->setPosition(c);
    addChild(bg);
    engine::ui::ImageView* logo = engine::ui::ImageView::create("ddz/lord/game_logo.png");
    logo->setPosition({bg->getContentSize().width / 2, bg->getContentSize().height / 2});
    bg->addChild(logo);

    m_mainLayout = engine::ui::Layout::create();
    m_mainLayout->setPosition({0, 0});
    addChild(m_mainLayout);

    // the private table's room number and round
    UserInfo* user = UserInfo::instance();
    // The numbers are shown for a non-zero game type unless the room's rule seats players
    // automatically. Without bound data the game type alone decides.
    const bool showNumbers = (m_LordData == nullptr || (m_LordData->m_dwServerRule & ROOM_RULE_AUTO_SEAT) == 0) &&
                             user->getEnterGameType() != 0;
    const engine::Color3B white{255, 255, 255};
    const engine::Color3B yellow{255, 222, 0};
    engine::ui::Text* room = addLabel(m_mainLayout, "房间号:", white, 0, rt.y - 20);
    // Created at x 0 and moved afterwards, because the place depends on the width of the finished
    // text.
    room->setPositionX(c.x - room->getContentSize().width);
    engine::ui::Text* number = addLabel(m_mainLayout, std::to_string(user->getNewTableId()), white,
                                        c.x + 5, rt.y - 20);
    engine::ui::Text* round = addLabel(m_mainLayout, "第:", white, 0, rt.y - 45);
    // The round line is laid out from the title's right edge by fixed steps. With the centre at
    // 640 and a title 40 wide, roundX is 580 and the edge 620; the current round then stands at
    // 625, the slash at 645, the total at 655 and the last word at 690. A number is not measured,
    // so a wide one would run into its neighbour.
    const float roundX = c.x - round->getContentSize().width - 20;
    round->setPositionX(roundX);
    const float roundRight = roundX + round->getContentSize().width;
    engine::ui::Text* total = addLabel(m_mainLayout, std::to_string(user->getGameCount()), yellow, roundRight + 35, rt.y - 45);
    engine::ui::Text* slash = addLabel(m_mainLayout, "/", white, roundRight + 25, rt.y - 45);
    // The data may not be bound yet when the view is built; the round then reads 0.
    const unsigned current = m_LordData != nullptr ? m_LordData->getCurrentGameCount() : 0;
    m_curCountLabel = addLabel(m_mainLayout, std::to_string(current), yellow, roundRight + 5, rt.y - 45);
    // Starts hidden whatever showNumbers says, and is left out of the loop below.
    m_curCountLabel->setVisible(false);
    engine::ui::Text* games = addLabel(m_mainLayout, "局", white, roundRight + 70, rt.y - 45);
    m_roomNumLabel = number;
    m_totalCountLabel = total;
    // "/" and "局" are left standing whatever the table: only the numbers and their titles go
    for (engine::ui::Text* label : {room, number, round, total}) {
        label->setVisible(showNumbers);
    }
    slash->setVisible(true);
    games->setVisible(true);

    // seats
    const engine::Vec2 panelAt[] = {{lb.x + 12, rt.y - 130}, {lb.x + 12, lb.y + 192}, {rt.x - 86, rt.y - 130}};
    for (int pos : {1, 2, 0}) {
        PlayerInfo* panel = PlayerInfo::create(this, pos);
        panel->setPosition(panelAt[pos]);
        // Only the own seat's panel starts visible.
        panel->setVisible(pos == 1);
        m_mainLayout->addChild(panel, 0, kPanelTags[pos]);
    }
    const engine::Vec2 readyAt[] = {{lb.x + 130, rt.y - 130}, {lb.x + 130, lb.y + 182}, {rt.x - 130, rt.y - 130}};
    for (int pos = 0; pos < 3; ++pos) {
        addImage(m_mainLayout, "zmz/lord/ready_icon.png", readyAt[pos], {0.5f, 0.5f}, 0, kReadyTags[pos], false);
    }

    HandCards* hand = HandCards::create(this);
    hand->setPosition(lb);
    // A replay hides the touchable hand row and shows the own cards in the open-hand widget of
    // position 1 instead.
    hand->setVisible(!replaying);
    m_mainLayout->addChild(hand, 3, kTagHand);

    const engine::Vec2 playedAt[] = {{lb.x + 110, rt.y - 90}, {lb.x, lb.y + 180}, {rt.x - 110, rt.y - 90}};
    const engine::Vec2 replayAt[] = {{lb.x, rt.y - 235}, {lb.x, lb.y}, {rt.x, rt.y - 235}};
    // Each seat gets two card widgets: one for the cards just played and one for the open hand of
    // a replay. The open hands have the higher z-order (4, the own one 5, against 2), so they
    // cover played cards where they overlap.
    for (int pos = 0; pos < 3; ++pos) {
        TakeoutCards* played = TakeoutCards::create(pos);
        played->setPosition(playedAt[pos]);
        m_mainLayout->addChild(played, 2, kPlayedTags[pos]);
        TakeoutCards* replay = TakeoutCards::create(pos);
        replay->setReplaying(replaying);
        replay->setPosition(replayAt[pos]);
        replay->setVisible(replaying);
        m_mainLayout->addChild(replay, pos == 1 ? 5 : 4, kReplayTags[pos]);
    }

    Takeout* bar = Takeout::create(this);
    bar->setPosition({c.x - 240, lb.y + 220});
    bar->setVisible(false);
    m_mainLayout->addChild(bar, 6, kTagTakeout);

    engine::ui::Button* ready = engine::ui::Button::create("zmz/lord/btn_ready_n.png", "zmz/lord/btn_ready_d.png");
    ready->setPosition({lb.x + 2 * w / 3 - 30, lb.y + h / 2});
    ready->setScale(0.65f);
    ready->setVisible(false);
    ready->setTouchEnabled(true);
    ready->addTouchEventListener([this, ready](engine::Ref*, engine::ui::TouchEventType type) {
        // Only a completed press counts; the began, moved and cancelled events are ignored.
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        ZTInfo(kTag, "type=%d", static_cast<int>(type));
        stopAlarm();
        // Hidden before the request goes out, so a second press cannot send another one. The timer
        // under kAutoExitKey is dropped as well, since the player has now answered. Capturing the
        // button by plain pointer works because the listener belongs to that button.
        ready->setVisible(false);
        unschedule(kAutoExitKey);
        sendReady();
    });
    m_mainLayout->addChild(ready, 6, kTagReadyButton);

    Clock* clock = Clock::create(this);
    clock->setVisible(false);
    m_mainLayout->addChild(clock, 6, kTagClock);

    const engine::Vec2 speakAt[] = {{lb.x + 110, rt.y - 90}, {lb.x + 110, lb.y + 180}, {rt.x - 110, rt.y - 90}};
    // The anchors are the corners facing each seat (top left, bottom left, top right), so a wider
    // picture grows towards the middle of the table instead of off the screen.
    const engine::Vec2 speakAnchor[] = {{0, 1}, {0, 0}, {1, 1}};
    for (int pos = 0; pos < 3; ++pos) {
        addImage(m_mainLayout, "zmz/lord/nocall_icon.png", speakAt[pos], speakAnchor[pos], 2, kSpeakTags[pos], false);
    }
    // Counters are made for the two opponents only; the own seat gets none.
    CardsCount* left = CardsCount::create(0);
    left->setAnchorPoint({0, 1});
    left->setPosition({lb.x + 110, rt.y - 60});
    left->setVisible(false);
    m_mainLayout->addChild(left, 2, kTagCountLeft);
    CardsCount* right = CardsCount::create(2);
    right->setAnchorPoint({1, 1});
    right->setPosition({rt.x - 130, rt.y - 60});
    right->setVisible(false);
    m_mainLayout->addChild(right, 2, kTagCountRight);

    addImage(m_mainLayout, "zmz/lord/no_big_prompt.png", {c.x, lb.y + 62}, {0.5f, 0.5f}, 7, kTagNoBigPrompt, false);
    // Hangs on the scene itself, not on the main layout, and at z-order 500 lies over the whole
    // layout. widget() cannot find it there, which is why a pointer is kept.
    m_noticeImage = addImage(this, "zmz/notice/notice.png", {c.x, rt.y - 94}, {0.5f, 0.5f}, 500, -1, false);
    m_noticeImage->setScale(0.677f);
    const engine::Size noticeSize = m_noticeImage->getContentSize();
    m_noticeLabel = engine::ui::Text::create("0", "Arial", 24);
    m_noticeLabel->setColor({255, 244, 142});
    // Offsets the bar's shrinking across: 0.677 * 1.499 is about 1.015, so the text keeps nearly
    // its full width while its height stays reduced.
    m_noticeLabel->setScaleX(1.499f);
    m_noticeLabel->setAnchorPoint({0, 0.5f});
    // With a left anchor at the bar's full width, the text begins just past the right edge.
    m_noticeLabel->setPosition({noticeSize.width, noticeSize.height / 2});
    m_noticeImage->addChild(m_noticeLabel);

    TopMenu* menu = TopMenu::create(this);
    menu->setPosition({c.x, rt.y - 31});
    m_mainLayout->addChild(menu, 0, kTagTopMenu);

    m_inviteButton = engine::ui::Button::create("zmz/lord/weichat_n.png", "zmz/lord/weichat_d.png", "zmz/lord/weichat_d.png");
    // Mirrors the ready button about the middle: on a width of 1280 this one stands near 457 and
    // the other near 823, both about 183 from 640.
    m_inviteButton->setPosition({lb.x + w / 3 + 30, lb.y + h / 2});
    m_inviteButton->setScale(0.65f);
    m_inviteButton->setVisible(false);
    m_inviteButton->setTouchEnabled(true);
    m_inviteButton->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            invite();
        }
    });
    m_mainLayout->addChild(m_inviteButton, 6);

    m_dismissButton = engine::ui::Button::create("zmz/lord/btn_dismiss_normal.png", "zmz/lord/btn_dismiss_pressed.png",
                                                 "zmz/lord/btn_dismiss_pressed.png");
    // Anchored at its top edge, so the button hangs flush from the top of the screen at whatever
    // scale it has.
    m_dismissButton->setAnchorPoint({0.5f, 1});
    m_dismissButton->setPosition({c.x + 280, rt.y});
    m_dismissButton->setScale(0.6f);
    m_dismissButton->setVisible(false);
    m_dismissButton->setTouchEnabled(true);
    m_dismissButton->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            requestDismiss();
        }
    });
    m_mainLayout->addChild(m_dismissButton, 2);
    // Has to come before the replay step below, which needs both button pointers and does nothing
    // if either is null.
    addTalkButtons();
    if (replaying && m_talkButton != nullptr && m_recordButton != nullptr) {
        // the right seat's open hand reaches down to the chat button's place; a replay records
        // nothing, so the chat button takes the record button's place below that hand
        m_talkButton->setPosition(m_recordButton->getPosition());
    }
    startVoicePlayer();
}

void LordScene::onEnter()
{
    ZTInfo(kTag, "%s", "LordScene::onEnter() begin");
    SceneBase::onEnter();
    SoundManager* sound = SoundManager::instance();
    // The first use writes the defaults, nothing muted and half volume, and clears the flag so
    // that later entries take the other branch and apply the stored settings again.
    if (sound->getFirstUse()) {
        sound->setFirstUse(false);
        sound->setSoundConfig(false);
        sound->setBgMusicMute(false);
        sound->setChatMute(false);
        sound->setGameMusicMute(false);
        sound->setVolumValue(0.5f);
        sound->setAudioInfo(0.5f, false);
    } else {
        sound->setAudioInfo(sound->getVolumValue(), sound->getSoundConfig());
    }
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    // Both connection notices lead to the same handler.
    for (const char* name : {kDisconnect, kDisconnectServer}) {
        notices->addObserver(this, [this](void*) { notifyDisconnect(); }, name);
    }
    notices->addObserver(this, [](void*) {
        // Messages are held back while the app is in the background, because the frames that would
        // show their effects are stopped on the next line.
        MainController::getInstance()->pauseMsg(true);
        engine::Director::getInstance()->stopAnimation();
        SoundManager::instance()->pauseBackgroundMusic();
        SoundManager::instance()->stopAllEffects();
    }, kBackground);
    for (const char* name : kForegroundNotices) {
        notices->addObserver(this, [this](void*) {
            // Must come before scheduleOnce(): the delay is counted by running frames, so with the
            // animation still stopped it would not elapse.
            engine::Director::getInstance()->startAnimation();
            // the table's messages wait one second more, until the frames run again
            scheduleOnce([](float) {
                MainController::getInstance()->pauseMsg(false);
                SoundManager::instance()->resumeBackgroundMusic();
            }, 1.0f, kForegroundKey);
        }, name);
    }
    ZTInfo(kTag, "%s", "LordScene::onEnter() End");
}

void LordScene::onExit()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    // The observers capture this scene, so one left registered would be called on a scene that has
    // gone. A notice added in onEnter() needs its name in this list too.
    for (const char* name : {kDisconnect, kDisconnectServer, kBackground, kForegroundNotices[0], kForegroundNotices[1]}) {
        notices->removeObserver(this, name);
    }
    // Lifts the pause without waiting for the foreground timer. That timer belongs to this scene,
    // so leaving during its one-second wait could otherwise keep the messages held for whatever
    // comes next.
    MainController::getInstance()->pauseMsg(false);
    SoundManager::instance()->stopAllEffects();
    SoundManager::instance()->stopBgMusic();
    ZTInfo(kTag, "%s", "  onExit()  ");
    m_LastCardsInfo.reset();
    m_lastPromptCards.clear();
    m_shownPlayers.clear();
    // clips still queued are not played at a table that has gone
    DataManager::getInstance()->clearVoiceRecords();
    // The pointers are cleared before the children go. The scene does not own these widgets
    // through them, and with the layout null widget() answers null even if a lookup happens during
    // the removal. Coming back to the table therefore needs initView() again.
    m_mainLayout = nullptr;
    m_roomNumLabel = nullptr;
    m_totalCountLabel = nullptr;
    m_curCountLabel = nullptr;
    m_noticeImage = nullptr;
    m_noticeLabel = nullptr;
    m_inviteButton = nullptr;
    m_dismissButton = nullptr;
    m_talkButton = nullptr;
    m_recordButton = nullptr;
    removeAllChildren();
    SceneBase::onExit();
}

// ---- lookups ----

engine::Node* LordScene::widget(int tag) const
{
    // Tag 0 stands for no widget; replayHandTag() returns it for a chair without a position. The
    // layout is null before initView() and after onExit(), so callers must expect null.
    return m_mainLayout != nullptr && tag != 0 ? m_mainLayout->getChildByTag(tag) : nullptr;
}

// A missing widget and one of another type both come out as null, here and in the casts below.
HandCards* LordScene::getHandCardsWidget() const { return dynamic_cast<HandCards*>(widget(kTagHand)); }
Takeout* LordScene::getTakeoutWidget() const { return dynamic_cast<Takeout*>(widget(kTagTakeout)); }
Clock* LordScene::getClockWidget() const { return dynamic_cast<Clock*>(widget(kTagClock)); }
TopMenu* LordScene::getTopMenu() const { return dynamic_cast<TopMenu*>(widget(kTagTopMenu)); }
engine::ui::Button* LordScene::getReadyButton() const { return dynamic_cast<engine::ui::Button*>(widget(kTagReadyButton)); }

TakeoutCards* LordScene::getTakeoutCardsWidget(int pos) const
{
    // The position is checked first because it indexes the tag array.
    return isPos(pos) ? dynamic_cast<TakeoutCards*>(widget(kPlayedTags[pos])) : nullptr;
}

PlayerInfo* LordScene::getPlayerPanel(int pos) const
{
    return isPos(pos) ? dynamic_cast<PlayerInfo*>(widget(kPanelTags[pos])) : nullptr;
}

CardsCount* LordScene::getCardsCountWidget(int pos) const
{
    return isPos(pos) ? dynamic_cast<CardsCount*>(widget(kCountTags[pos])) : nullptr;
}

engine::Node* LordScene::getSpeakIcon(int pos) const
{
    return isPos(pos) ? widget(kSpeakTags[pos]) : nullptr;
}

TakeoutCards* LordScene::getReplayHandWidget(int pos) const
{
    return isPos(pos) ? dynamic_cast<TakeoutCards*>(widget(kReplayTags[pos])) : nullptr;
}

int LordScene::replayHandTag(int chair) const
{
    // Checked twice: the chair before it is converted, then the position that results. A bad chair
    // ends as -1 and so as tag 0.
    const int pos = LordData::isChair(chair) ? posOf(chair) : -1;
    return isPos(pos) ? kReplayTags[pos] : 0;
}

int LordScene::ownChair() const
{
    // Comes from the user's record, not from the table data, and need not be a valid chair;
    // nextCount() tests it before using it.
    return UserInfo::instance()->m_wChairID;
}

int LordScene::posOf(int chair) const
{
    return LordUtil::getPosBySeat(ownChair(), chair);
}

const LeadRule& LordScene::leadRule() const
{
    // Worked out afresh on each call, since the round number can change the answer; the member is
    // mutable so that this const method can update it. Without bound data the rule stays as it
    // last was. The reference points at that member, so a later call may change what an earlier
    // caller holds.
    if (m_LordData != nullptr) {
        m_leadRule.setHeartThreeFirst(
            LeadRule::forRound(m_LordData->m_bHeartThreeRule, m_LordData->getCurrentGameCount()).heartThreeFirst());
    }
    return m_leadRule;
}

int LordScene::nextCount() const
{
    // 0 also stands for an unknown count. Passed to HandCards::getLastestCard(), it triggers
    // neither the one-card nor the two-card case, so the plain lowest group is chosen.
    if (m_LordData == nullptr || !LordData::isChair(ownChair())) {
        return 0;
    }
    // The next player sits one chair up, wrapping round: chair 2 is followed by (2 + 1) % 3 = 0.
    return m_LordData->m_nCardCount[static_cast<std::size_t>((ownChair() + 1) % 3)];
}

} // namespace zmz
