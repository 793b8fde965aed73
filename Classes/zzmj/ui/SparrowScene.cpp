/*
 * Lays out the mahjong table once in init() and then keeps it in step with the server's events.
 * Server chairs are turned into views through PokerData::getPosBySeat; view 1 is the own seat at
 * the bottom, and the seat panels and ready marks are indexed by view, while the compass lights go
 * by chair. Tile events change both the player's record and its panel, often drawing one from the
 * other, so their order matters. onEnter() and onExit() pair the notices and the clock timer, and
 * reset() readies the table for a new deal.
 */
#include "zzmj/ui/SparrowScene.h"

#include "zzmj/PokerData.h"
#include "zzmj/PokerMessageController.h"
#include "zzmj/SendGameMsg.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/CardLoader.h"
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/SparrowCard.h"
#include "zzmj/ui/DismissTip.h"
#include "zzmj/ui/NoDismissTip.h"
#include "zzmj/ui/SparrowEffects.h"
#include "zzmj/ui/GameEnd.h"
#include "zzmj/ui/Result.h"

#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "table/MahjongSeat.h"
#include "table/PrivateTable.h"
#include "table/TileRows.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace zzmj {

namespace {

const char* const kTag = "SparrowScene";
const char* const kDisconnect = "GAME_DISCONNECT";
const char* const kTimeKey = "sparrow_update_time";

// A plain pointer that owns nothing. createScene() sets it and the destructor clears it, so
// getInstance() returns null when no table is up.
SparrowScene* s_current = nullptr;

// One top-bar count for every table of the game.
table::TopBarTicker& topBarTicker()
{
    // Kept outside the scene, so the count carries on when one table is closed and another opened.
    static table::TopBarTicker ticker;
    return ticker;
}

SparrowScene::Creator& creator()
{
    // Created on first use, so setCreator() may be called even while other static objects are
    // still being set up.
    static SparrowScene::Creator s_creator;
    return s_creator;
}

// "剩余%d张" and its kind: the text around one number.
std::string around(const char* before, int value, const char* after)
{
    return std::string(before) + std::to_string(value) + after;
}

const engine::Color4B kYellow{255, 255, 0, 255};
const engine::Color4B kWhite{255, 255, 255, 255};

// A missing record counts as not male, and any gender value other than 0 counts as male. The
// result picks the voice for discards and operations.
bool isMale(const PokerPlayerInfo* record) { return record != nullptr && record->m_userHead.cbGender != 0; }

// Both dismissal dialogs cover the table from its corner, over everything but the toasts.
const table::DismissPlace kDismissPlace{1200, {0, 0}, 1.0f};

// A server out of step can name a draw into a full hand or a discard past the rows; it is
// refused so that no seat's rows grow past what the table can lay out.
bool refusedPastRow(std::size_t filled, int room, const char* error)
{
    // The count is taken before the new tile is added: with room for 3, a row of 2 passes and a
    // row of 3 is refused. Callers must ask before they draw or change the record, or the two
    // would differ after a refusal.
    if (filled < static_cast<std::size_t>(room)) {
        return false;
    }
    ZTErr(kTag, "%s", error);
    return true;
}

} // namespace

// Replaces the way createScene() makes its table; an empty function brings back the plain
// SparrowScene.
void SparrowScene::setCreator(Creator make)
{
    creator() = std::move(make);
}

// Makes the table and records it as the current one. A creator's scene is taken as it comes,
// without init() or autorelease() here. The result is not retained for the caller, who has to put
// it on stage or retain it before the pool is drained. On failure null is returned and the earlier
// current table stays recorded.
SparrowScene* SparrowScene::createScene()
{
    SparrowScene* scene = nullptr;
    if (creator()) {
        scene = creator()();
    } else {
        scene = new SparrowScene();
        if (!scene->init()) {
            // A scene that failed init() is not yet in the autorelease pool, so its one reference
            // is released by hand.
            scene->release();
            scene = nullptr;
        } else {
            scene->autorelease();
        }
    }
    if (scene != nullptr) {
        // Recorded after init(), so code that calls getInstance() while the table is being built
        // still gets the previous table or null.
        s_current = scene;
    }
    return scene;
}

SparrowScene* SparrowScene::getInstance()
{
    return s_current;
}

SparrowScene::SparrowScene()
{
    Util::keepScreenOn(true);
}

SparrowScene::~SparrowScene()
{
    // The panels are parted from their player records and their clocks stopped while the scene's
    // members still exist; the child nodes themselves are freed later by the base class.
    for (PlayerInfo* panel : m_pPlayerInfo) {
        if (panel != nullptr) {
            panel->setPlayerInfoEx(nullptr);
            panel->endTime();
        }
    }
    engine::NotificationCenter::getInstance()->removeObserver(this, kDisconnect);
    Util::keepScreenOn(false);
    // A newer table may already be recorded, and the old one's late destruction must not wipe it
    // out.
    if (s_current == this) {
        s_current = nullptr;
    }
}

bool SparrowScene::init()
{
    // Without a working base scene nothing may be added, so a failure ends here and createScene()
    // discards the object.
    if (!SceneBase::init()) {
        return false;
    }
    buildTable();
    return true;
}

void SparrowScene::buildTable()
{
    // Runs once, from init(). Later methods use most of the widget members without a null check,
    // so those have to be created here even if they start hidden. The visible size and origin are
    // stored because the effect and discard displays compute their places from them later.
    engine::Director* director = engine::Director::getInstance();
    m_visibleSize = director->getVisibleSize();
    m_origin = director->getVisibleOrigin();
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    const engine::Vec2 c{m_origin.x + w / 2, m_origin.y + h / 2};
    ZTInfo(kTag, "%s", "sparrow-scene");

    table::closeDetailOnTableTap(this, m_nDetailTag);

    m_pBackground = engine::ui::ImageView::create("zzmj/bg/mj_table.jpg");
    m_pBackground->setAnchorPoint({0, 0});
    m_pBackground->setPosition({0, 0});
    addChild(m_pBackground, 0);
    auto* logo = engine::ui::ImageView::create("zzmj/sparrow/mjz_logo.png");
    logo->setPosition(c);
    m_pBackground->addChild(logo, 10);
    m_tableSize = m_pBackground->getContentSize();

    auto* leftPanel = engine::ui::ImageView::create("zzmj/sparrow/gold_bg_other.png");
    const float panelWidth = leftPanel->getContentSize().width;
    // The two counter panels stand mirrored about the middle, each one panel width plus 20 away.
    // With w at 1280 and a panel 200 wide, their x positions are 420 and 860.
    leftPanel->setPosition({w / 2 - panelWidth - 20, h / 2});
    addChild(leftPanel, 1);
    m_pLeftCardLabel = table::mahjongPanelCounter(leftPanel, "剩余0张");
    auto* countPanel = engine::ui::ImageView::create("zzmj/sparrow/gold_bg_other.png");
    countPanel->setPosition({w / 2 + panelWidth + 20, h / 2});
    addChild(countPanel, 1);
    m_pGameCountLabel = table::mahjongPanelCounter(countPanel, "剩余0局");

    m_pLouHuLabel = table::mahjongLabel("漏  胡", "Arial", 30, kWhite);
    m_pLouHuLabel->setPosition({w / 2, h / 2 - 100});
    m_pLouHuLabel->setVisible(false);
    addChild(m_pLouHuLabel, 980);

    // Any way of entering other than ENTER_GAME_TABLE_LIST is treated as a private table, and
    // there the trustee button is hidden.
    const bool privateTable = UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST;
    // This picture is measured and not added to the scene: its width keeps the trustee button
    // clear of the menu corner. With w 1280, a menu 80 wide and a button 100 wide, the button's x
    // is 1280 - 20 - 50 - 80 = 1130.
    auto* menu = engine::ui::ImageView::create("zzmj/button/btn_menu_normal.png");
    const float menuWidth = menu->getContentSize().width;
    m_pTrusteeButton = engine::ui::Button::create("zzmj/sparrow/btn_trustee_normal.png", "zzmj/sparrow/btn_trustee_pressed.png");
    m_pTrusteeButton->setAnchorPoint({0.5f, 1});
    m_pTrusteeButton->setPosition({w - 20 - m_pTrusteeButton->getContentSize().width / 2 - menuWidth, h - 5});
    // Starts untouchable. setPlayerTrustee() and the cancel button below enable it, and it is
    // disabled again while trustee mode is on and at the end of a round.
    m_pTrusteeButton->setTouchEnabled(false);
    m_pTrusteeButton->setVisible(!privateTable);
    // The listener names m_pCancelTrustee, which is created further down. That works because it
    // captures the scene and reads the member when tapped, not now.
    m_pTrusteeButton->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        SoundManager::instance()->playEffect(SoundManager::kClickEffect);
        // Outside a running round a tap makes just the click sound. During one, the widgets switch
        // at once without waiting for the server; setPlayerTrustee() later sets the same two
        // widgets from the server's word.
        if (PokerData::instance()->m_cbSelfStatus == USER_STATUS_PLAYING) {
            SendGameMsg::sendTrustee(1, true);
            m_pCancelTrustee->setVisible(true);
            m_pTrusteeButton->setTouchEnabled(false);
        }
    });
    addChild(m_pTrusteeButton, 491);

    m_pCancelTrustee = engine::ui::Layout::create();
    auto* trusteeBg = engine::ui::ImageView::create("zzmj/sparrow/trustee_bg.png");
    const engine::Size bgSize = trusteeBg->getContentSize();
    trusteeBg->setAnchorPoint({0, 0});
    m_pCancelTrustee->addChild(trusteeBg, -1);
    auto* girl = engine::ui::ImageView::create("zzmj/sparrow/trustee_girl.png");
    girl->setAnchorPoint({1, 0});
    girl->setPosition({bgSize.width, 0});
    m_pCancelTrustee->addChild(girl, 0);
    auto* cancelTrust = engine::ui::Button::create("zzmj/sparrow/btn_cancel_trust_normal.png", "zzmj/sparrow/btn_cancel_trust_pressed.png");
    cancelTrust->setPosition({bgSize.width / 2, bgSize.height / 2});
    cancelTrust->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        SoundManager::instance()->playEffect(SoundManager::kClickEffect);
        SendGameMsg::sendTrustee(1, false);
        m_pCancelTrustee->setVisible(false);
        m_pTrusteeButton->setTouchEnabled(true);
    });
    m_pCancelTrustee->addChild(cancelTrust, 1);
    // The layout gets the background's size by hand, and the next line centres it from that width:
    // with w 1280 and a background 800 wide, the left edge is at 240.
    m_pCancelTrustee->setContentSize(bgSize);
    m_pCancelTrustee->setPosition({(w - bgSize.width) / 2, 0});
    m_pCancelTrustee->setVisible(false);
    // One step below the trustee button's 491, so the panel cannot cover that button.
    addChild(m_pCancelTrustee, 490);

    m_pTimeBg = engine::ui::ImageView::create("zzmj/sparrow/time_bg.png");
    m_pTimeBg->setPosition({70, c.y + 323});
    addChild(m_pTimeBg, 490);
    m_pTimeLabel = table::mahjongLabel("12:00", "微软雅黑", 24, kYellow);
    m_pTimeLabel->setPosition({m_pTimeBg->getContentSize().width / 2, m_pTimeBg->getContentSize().height / 2});
    m_pTimeBg->addChild(m_pTimeLabel);

    auto* scorePanel = engine::ui::ImageView::create("zzmj/bg/score_bg.png");
    scorePanel->setAnchorPoint({0.5f, 0});
    scorePanel->setPosition({w / 2, 0});
    scorePanel->setVisible(false);
    m_pBackground->addChild(scorePanel, 1);
    const engine::Size scoreSize = scorePanel->getContentSize();
    m_pCoinLabel = table::mahjongLabel("0", "Arial", 24, kYellow);
    m_pCoinLabel->setPosition({20 + scoreSize.width / 4, scoreSize.height / 2 - 11});
    scorePanel->addChild(m_pCoinLabel);
    m_pCellScoreLabel = table::mahjongLabel("0", "Arial", 24, kYellow);
    m_pCellScoreLabel->setPosition({20 + 3 * scoreSize.width / 4, scoreSize.height / 2 - 11});
    scorePanel->addChild(m_pCellScoreLabel);

    m_pCompass = engine::ui::ImageView::create("zzmj/sparrow/clockBack.png");
    m_pCompass->setPosition(c);
    m_pCompass->setVisible(false);
    addChild(m_pCompass, 2);
    const engine::Size compass = m_pCompass->getContentSize();
    m_pClockDigits = engine::ui::TextAtlas::create("00", "zzmj/fonts/clock_num.png", 22, 30, "0");
    m_pClockDigits->setPosition(c);
    m_pClockDigits->setVisible(false);
    // The digits are added to the scene and not to the compass, although they share its centre:
    // the compass is rotated for the own chair below, and as its children they would turn with it.
    addChild(m_pClockDigits, 3);

    m_pWaitTip = engine::ui::ImageView::create("zzmj/sparrow/wait_tip.png");
    m_pWaitTip->setPosition({c.x, c.y + m_pWaitTip->getContentSize().height});
    addChild(m_pWaitTip, 2);

    // Indexed by view: 0 at the left, 1 the own seat at the bottom, 2 at the right, 3 at the top.
    const engine::Vec2 panelAt[kChairCount] = {
        {70, h / 2}, {w / 2 - 280, 210}, {w - 70, h / 2}, {w / 2 - 400, h / 2 + 220}};
    const engine::Vec2 lightAnchor[kChairCount] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.5f}};
    // Places on the compass before it is turned: 0 top, 1 right, 2 bottom, 3 left.
    // updateDirectionMark() picks the light by chair, so these are chairs and not views.
    const engine::Vec2 lightAt[kChairCount] = {{compass.width / 2, compass.height - 15},
                                               {compass.width - 15, compass.height / 2},
                                               {compass.width / 2 - 2, 15},
                                               {15, compass.height / 2}};
    const engine::Vec2 listenAt[kChairCount] = {{215, h / 2 - 20}, {w / 2, 220}, {w - 220, h / 2 - 20}, {w / 2, h / 2 + 200}};
    for (int i = 0; i < kChairCount; ++i) {
        m_panelPos[i] = panelAt[i];
        PlayerInfo* panel = PlayerInfo::create(this, i, this);
        panel->setPosition(panelAt[i]);
        panel->setVisible(false);
        // Falling z-orders from 404 to 401 put view 0's panel over its neighbours where they
        // overlap. The tag lets a panel be found by its view.
        addChild(panel, 404 - i, kPanelTag + i);
        m_pPlayerInfo[i] = panel;

        m_pDirection[i] = engine::ui::ImageView::create(around("zzmj/sparrow/direction_", i, ".png"));
        m_pDirection[i]->setAnchorPoint(lightAnchor[i]);
        m_pDirection[i]->setPosition(lightAt[i]);
        m_pDirection[i]->setVisible(false);
        m_pCompass->addChild(m_pDirection[i], 100);

        m_pListenFlag[i] = engine::ui::ImageView::create(around("zzmj/sparrow/listen_flag_", i, ".png"));
        m_pListenFlag[i]->setAnchorPoint(lightAnchor[i]);
        m_pListenFlag[i]->setPosition(listenAt[i]);
        m_pListenFlag[i]->setVisible(false);
        addChild(m_pListenFlag[i], 0);
    }
    // The own light points down.
    const std::uint16_t own = UserInfo::instance()->m_wChairID;
    // Own chair 0 has its light at the top, so half a turn brings it down; chair 1's light at the
    // right needs 90, chair 2's is already at the bottom, chair 3's at the left needs -90. A chair
    // outside the table leaves the compass unturned.
    static const float turn[kChairCount] = {180, 90, 0, -90};
    m_pCompass->setRotation(own < kChairCount ? turn[own] : 0);

    m_pReadyButton = engine::ui::Button::create("zzmj/button/btn_ready_normal.png", "zzmj/button/btn_ready_pressed.png");
    m_pReadyButton->setPosition({2 * w / 3 - 30, h / 2});
    m_pReadyButton->setVisible(false);
    m_pReadyButton->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            UserInfo* user = UserInfo::instance();
            SendMsg::sendGetUserReadyReq(1, user->m_dwUserID, user->m_wTableID, user->m_wChairID, 3);
            // Hidden right after the request, so repeated taps do not send it again.
            // autoUserReadyReq() sends the same request without a tap.
            m_pReadyButton->setVisible(false);
        }
    });
    addChild(m_pReadyButton, 100);

    addAllAnimations();

    for (int i = 0; i < kChairCount; ++i) {
        auto* ready = engine::ui::ImageView::create("zzmj/sparrow/ready_icon.png");
        ready->setPosition({m_panelPos[i].x, m_panelPos[i].y - 70});
        ready->setVisible(false);
        // Tagged by view; showReadyIcon() finds the marks by this tag, as no member points to
        // them.
        addChild(ready, 500, kReadyMarkTag + i);
    }
    m_pGameStart = engine::ui::ImageView::create("zzmj/sparrow/game_start.png");
    m_pGameStart->setPosition({c.x, c.y - 20});
    m_pGameStart->setVisible(false);
    addChild(m_pGameStart, 1200);

    m_pOutCardTip = engine::ui::ImageView::create("zzmj/sparrow/out_card_tip.png");
    m_pOutCardTip->setPosition(c);
    m_pOutCardTip->setOpacity(150);
    m_pOutCardTip->setVisible(false);
    addChild(m_pOutCardTip, 400);

    buildRoomWidgets();

    SoundManager::instance()->playBgMusic(0);
    PokerData::instance()->setSoundType(1);
    // The armature names that playArmature() is given are known only after these files are
    // registered, so this belongs to the build and not to the first effect.
    loadEffectArmatures();
}

void SparrowScene::addAllAnimations()
{
    // Prepares one animation and one hidden sprite for each effect index. Indexes 0 to 4 are
    // single-frame captions that share one sheet; from 5 on each index has a sheet of its own with
    // seven frames. playEffect() later moves, shows and hides these sprites instead of creating
    // new ones.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("zzmj/sparrow/BlockOtherImage.plist");
    // Frames of the sheet, not files: each caption and the backing behind them.
    const auto blockFrame = [](const char* part) { return std::string("BlockOther_") + part + ".png"; };
    static const char* const single[5] = {"chi", "peng", "gang", "ting", "hu"};
    for (int i = 0; i < kEffectCount; ++i) {
        std::vector<std::string> names;
        if (i < 5) {
            names.push_back(blockFrame(single[i]));
        } else {
            const std::string sheet = "zzmj/sparrow/ani_special-" + std::to_string(i);
            // Has to be cached before sheetAnimation() below, which leaves out frames it cannot
            // find. For i = 5 the names run from ani_special-5-0.png to ani_special-5-6.png, 0.7
            // seconds in all at 0.1 a frame.
            frames->addSpriteFramesWithFile(sheet + ".plist");
            for (int f = 0; f < 7; ++f) {
                names.push_back("ani_special-" + std::to_string(i) + "-" + std::to_string(f) + ".png");
            }
        }
        // The scene holds a reference of its own, since the animation is attached to no node and
        // has to last from one playing to the next.
        m_effectFrames[i] = engine::RefPtr<engine::Animation>(sheetAnimation(names, 0.1f));
        engine::Sprite* effect = engine::Sprite::createWithSpriteFrameName(names.front());
        if (effect == nullptr) {
            // An empty sprite stands in for a missing first frame, so m_pEffect has no null entry
            // and playEffect() need not test for one.
            effect = engine::Sprite::create();
        }
        effect->setAnchorPoint({0.5f, 0.5f});
        // Just a parking place while hidden; playEffect() sets the real position.
        effect->setPosition({100.0f + 100.0f * static_cast<float>(i), 200});
        effect->setVisible(false);
        if (i < 5) {
            if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(blockFrame("back"))) {
                back->setPosition({effect->getContentSize().width / 2, effect->getContentSize().height / 2});
                // As a child at -1 the backing lies behind its caption and moves, shows and hides
                // along with it.
                effect->addChild(back, -1);
            }
        }
        addChild(effect, 500);
        m_pEffect[i] = effect;
    }
}

// Makes the table live. The notices are registered before the base class enters, and held messages
// are let through after it, so their handlers meet a scene that is already on stage. The sound
// defaults are written before the music starts. onExit() undoes the notices and the timer.
void SparrowScene::onEnter()
{
    table::observeMahjongTableNotices(this, [this](void*) { notifyDisconnect(); }, [] {
        ZTInfo(kTag, "%s", "从后台返回");
        SoundManager::instance()->resumeBackgroundMusic();
    });
    SceneBase::onEnter();
    // The first table of this game writes its sound defaults; quick phrases stay silent without them.
    SoundManager::instance()->initAudioInfo();
    // The controller held the dispatch while it pushed this table; what arrived meanwhile is for it.
    MainController::getInstance()->pauseMsg(false);
    SoundManager::instance()->playBgMusic(1);
    if (m_pTimeLabel != nullptr) {
        // Ticks once a second under a fixed key, by which onExit() cancels it.
        schedule([this](float) { updateTime(); }, 1.0f, kTimeKey);
    }
}

// The notices and the clock stop before the base class leaves the stage, so neither calls back
// into a table that is no longer shown. Entering again registers both anew.
void SparrowScene::onExit()
{
    table::forgetMahjongTableNotices(this);
    unschedule(kTimeKey);
    SceneBase::onExit();
}

bool SparrowScene::getReplaying() const
{
    return PokerData::instance()->getReplaying();
}

void SparrowScene::updateTime()
{
    // The clock text is renewed on every tick, while signal and battery are read only when the
    // shared ticker says it is time.
    m_pTimeLabel->setString(table::TopBarTicker::clockText());
    if (topBarTicker().tick()) {
        updateSignle();
        updateBattery();
    }
}


// ---- leaving ----

void SparrowScene::onBackPressed() { exitGame(); }

// The player's own wish to leave. mahjongMayLeave() is told whether a round is being played and
// can turn the request down; then nothing else happens.
void SparrowScene::exitGame()
{
    if (!table::mahjongMayLeave(PokerData::instance()->m_cbSelfStatus == USER_STATUS_PLAYING)) {
        return;
    }
    // Leaving runs from the scheduler a moment later and not from inside the key or touch handler
    // that asked for it.
    scheduleOnce([this](float) { autoExit(); }, 0.1f, "sparrow_auto_exit");
}

void SparrowScene::autoExit()
{
    // A replay ends by closing its scene, without a stand-up request and without touching the
    // user's server id.
    if (getReplaying()) {
        CloseReplayDataScene();
        return;
    }
    SoundManager::instance()->stopBgMusic();
    UserInfo* user = UserInfo::instance();
    // The request names the user's present table and chair; after it the server id and the
    // entering flag are cleared, so the lobby does not start from this table's state. Switching
    // the scene comes last.
    SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
    user->setCurrentServerID(0);
    MainController::getInstance()->m_bEnteringRoom = false;
    PokerMessageController::instance()->clearMainScene(false);
}

void SparrowScene::notifyDisconnect()
{
    // Goes to autoExit() without asking mahjongMayLeave(), so a player in the middle of a round
    // leaves too. The delay has to match the three seconds named in the message.
    PromptLayer::createObject("与服务器断开连接，3秒后自动退出游戏");
    scheduleOnce([this](float) { autoExit(); }, 3.0f, "sparrow_disconnect_exit");
}

// ---- seats ----

int SparrowScene::viewOf(const PokerPlayerInfo* record) const
{
    // The chair is checked before the lookup, so a null record or a chair outside the table gives
    // kNoView. Callers test for that with view < kChairCount.
    if (record == nullptr || record->m_userHead.wChairID >= kChairCount) {
        return PokerData::kNoView;
    }
    return PokerData::instance()->getPosBySeat(record->m_userHead.wChairID);
}

PlayerInfo* SparrowScene::panelOf(const PokerPlayerInfo* record) const
{
    const int view = viewOf(record);
    // Null means the record has no place at this table. The seat and tile methods rely on this one
    // test and use viewOf() as an index only after it.
    return view < kChairCount ? m_pPlayerInfo[view] : nullptr;
}

// Like panelOf(), but it also makes sure the panel holds this very record. Hands, draws and melds
// go through here because the panel may draw from its own record and not from the arguments.
PlayerInfo* SparrowScene::tilesPanelOf(PokerPlayerInfo* record) const
{
    PlayerInfo* panel = panelOf(record);
    // A reconnection redraws the tiles before the seats are shown: the tiles' record is the seat's.
    if (panel != nullptr && panel->getPlayerInfo() != record) {
        panel->setPlayerInfoEx(record);
    }
    return panel;
}

void SparrowScene::showPlayer(PokerPlayerInfo* record, bool)
{
    if (PlayerInfo* panel = panelOf(record)) {
        panel->setPlayerInfo(record);
        panel->setVisible(true);
    }
}

void SparrowScene::removePlayer(std::uint32_t userId)
{
    // The shared pointer keeps the record alive until the ready mark has been cleared through its
    // chair. An unknown user gives a null record, then a null panel, and nothing changes. The
    // panel is hidden but keeps its record.
    const PokerPlayerInfoPtr record = PokerData::instance()->getPlayerInfo(userId);
    if (PlayerInfo* panel = panelOf(record.get())) {
        panel->setVisible(false);
        showReadyIcon(record->m_userHead.wChairID, false);
    }
}

void SparrowScene::clearPlayerInfo()
{
    for (PlayerInfo* panel : m_pPlayerInfo) {
        if (panel != nullptr) {
            panel->setPlayerInfoEx(nullptr);
            panel->endTime();
        }
    }
}

void SparrowScene::showPlayerState(std::uint16_t chair, int status)
{
    if (chair >= kChairCount) {
        return;
    }
    const int view = PokerData::instance()->getPosBySeat(chair);
    if (view < kChairCount && m_pPlayerInfo[view] != nullptr) {
        m_pPlayerInfo[view]->showState(status);
    }
}

void SparrowScene::showReadyIcon(int chair, bool show)
{
    ZTInfo(kTag, "showReadyIcon, seatId=%d, flag=%d", chair, show ? 1 : 0);
    if (chair < 0 || chair >= kChairCount) {
        return;
    }
    const int view = PokerData::instance()->getPosBySeat(chair);
    if (view < kChairCount) {
        // The chair has already been turned into a view, which is how buildTable() tagged the
        // marks.
        if (engine::Node* mark = getChildByTag(kReadyMarkTag + view)) {
            mark->setVisible(show);
        }
    }
}

void SparrowScene::showReady(bool show) { m_pReadyButton->setVisible(show); }

void SparrowScene::autoUserReadyReq()
{
    // A replay has no one to report ready to the server. Otherwise this sends what the ready
    // button sends and hides the button so that it is not sent twice.
    if (getReplaying()) {
        return;
    }
    m_pReadyButton->setVisible(false);
    UserInfo* user = UserInfo::instance();
    SendMsg::sendGetUserReadyReq(1, user->m_dwUserID, user->m_wTableID, user->m_wChairID, 3);
}

void SparrowScene::setBanker(std::uint16_t chair, bool banker)
{
    if (chair >= kChairCount) {
        return;
    }
    const int view = PokerData::instance()->getPosBySeat(chair);
    if (view < kChairCount && m_pPlayerInfo[view] != nullptr) {
        m_pPlayerInfo[view]->setIsBanker(banker);
    }
}

void SparrowScene::updateBankerCount(int count)
{
    PokerData* data = PokerData::instance();
    for (int chair = 0; chair < kChairCount; ++chair) {
        const int view = data->getPosBySeat(chair);
        if (view >= kChairCount || m_pPlayerInfo[view] == nullptr) {
            continue;
        }
        const bool banker = chair == data->m_wBankerUser;
        // All seats are updated, not just the banker's, so the previous banker loses his count.
        // With the banker at chair 2 and a count of 3, chair 2 gets 3 and true, the others 0 and
        // false.
        m_pPlayerInfo[view]->updateBankerCount(banker ? count : 0, banker);
    }
}

void SparrowScene::showOpenUser(std::uint32_t, bool) {}

// ---- counters and labels ----

void SparrowScene::updateLeftCardCount()
{
    // Besides the text this brings up the compass and the clock digits. A reset that wants them
    // hidden must therefore hide them after this call.
    m_pCompass->setVisible(true);
    m_pClockDigits->setVisible(true);
    m_pLeftCardLabel->setString(around("剩余", m_nLeftCardCount, "张"));
}

void SparrowScene::updateGameCount()
{
    // Both counts are widened to signed numbers before subtracting, so that a played count above
    // the total cannot wrap round. 8 games with 3 played leave 5; 8 with 9 played give -1, which
    // is shown as 0.
    const long long left = static_cast<long long>(UserInfo::instance()->getGameCount()) -
                           static_cast<long long>(PokerData::instance()->getCurrentGameCount());
    m_pGameCountLabel->setString(around("剩余", static_cast<int>(std::max(0LL, left)), "局"));
}

void SparrowScene::updateWaitTimeTf(const std::string& text) { m_pClockDigits->setString(text); }

void SparrowScene::setCellScore(std::int64_t score)
{
    // The longest 64-bit value has 20 characters with its sign, so 32 bytes leave room for the
    // closing zero.
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(score));
    m_pCellScoreLabel->setString(text);
}

void SparrowScene::setCopperCash(std::int64_t amount)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(amount));
    m_pCoinLabel->setString(text);
    // The label is set here and the number stored there. updateCopperCash() alone changes the
    // stored amount and leaves the label as it was.
    updateCopperCash(amount);
}

void SparrowScene::updateCopperCash(std::int64_t amount)
{
    // Two copies are kept, the table's and the user's own score, and they must change together.
    m_lCoin = amount;
    UserInfo::instance()->m_lScore = amount;
}

// Switches the waiting tip, not any tiles.
void SparrowScene::showSparrows(bool show) { m_pWaitTip->setVisible(show); }

void SparrowScene::showGameStart(bool show)
{
    table::flashMahjongBanner(m_pGameStart, show);
}


// ---- tiles ----

void SparrowScene::setHandCards(PokerPlayerInfo* record)
{
    PlayerInfo* panel = tilesPanelOf(record);
    if (panel == nullptr) {
        return;
    }
    // In a replay hands lie open, so they are drawn the way a winning hand is.
    if (getReplaying()) {
        setHuCard(record);
        return;
    }
    // A copy keeps the list steady should the record change while the panel draws.
    const std::vector<Tile> hand = record->m_handCards;
    panel->setHandCards(hand, viewOf(record), true);
}

void SparrowScene::setHuCard(PokerPlayerInfo* record)
{
    if (PlayerInfo* panel = tilesPanelOf(record)) {
        panel->setHuCard(viewOf(record), record->m_handCards);
    }
}

void SparrowScene::setSendCard(PokerPlayerInfo* record, Tile tile)
{
    PlayerInfo* panel = tilesPanelOf(record);
    // Refused before anything is drawn or stored, so the panel and the record stay equal in
    // length.
    if (panel == nullptr || refusedPastRow(record->m_handCards.size(), kMaxHandTiles, "setSendCard, hand full ERROR !!!")) {
        return;
    }
    const int view = viewOf(record);
    const bool replaying = getReplaying();
    // Reads as "(replaying or own view) ? tile : 0". Another player's draw is passed on as 0, the
    // value for a tile whose face is not known here.
    const Tile shown = replaying || view == 1 ? tile : 0;
    panel->setSendCard(view, shown, replaying);
    // The record stores the same 0 for other players, so their hands tell how many tiles they hold
    // and not which. setOutCard() takes this into account when it removes one.
    record->addHandCard(shown);
    record->updateHandCard();
}

void SparrowScene::setOutCard(PokerPlayerInfo* record, Tile tile)
{
    PlayerInfo* panel = panelOf(record);
    if (panel == nullptr || refusedPastRow(record->m_outCards.size(), kMaxDiscards, "setOutCard, discards full ERROR !!!")) {
        return;
    }
    const int view = viewOf(record);
    // The third argument is the tile's place in the discard rows, taken before the list grows:
    // with 5 discards lying there the new one goes to place 5. Storing the tile first would leave
    // a gap.
    panel->setOutCard(view, tile, static_cast<int>(record->m_outCards.size()));
    record->m_outCards.push_back(tile);
    // The flag says whether the hand holds real faces, as in a replay or for the own seat. Other
    // hands are filled with 0 by setSendCard(), so a search for the discarded face would find
    // nothing there.
    record->removeHandCard(tile, getReplaying() || view == 1);
    setHandCards(record);

    // Everybody following the banker's first discard is announced once.
    if (m_nGenzhuangCount >= 0) {
        ++m_nGenzhuangCount;
        if (m_cbGenzhuangCard == 0) {
            m_cbGenzhuangCard = tile;
        } else if (tile != m_cbGenzhuangCard) {
            m_nGenzhuangCount = -1;
        }
        if (m_nGenzhuangCount == 4) {
            m_nGenzhuangCount = -1;
            const engine::Size size = engine::Director::getInstance()->getVisibleSize();
            engine::Sprite* notice = engine::Sprite::create("zzmj/sparrow/genzhuang.png");
            notice->setPosition({m_origin.x + size.width / 2, m_origin.y + size.height / 2});
            notice->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::RemoveSelf::create(), nullptr));
            addChild(notice, 490);
        }
    }
    showOutCard(view, tile);
    SoundManager::instance()->playOutCardVoice(isMale(record), tile);
    if (SparrowCard* last = panel->getLastOutCard()) {
        // The discard's position is relative to its parent, while the marker is a child of the
        // scene, so the point goes through world space and back. The marker floats 35 above the
        // tile.
        const engine::Vec2 at = last->getParent()->convertToWorldSpace(last->getPosition());
        // The bounce jumps from where the marker stands, so it starts again at each place.
        m_pOutCardTip->stopAllActions();
        m_pOutCardTip->setPosition(convertToNodeSpace({at.x, at.y + 35}));
        m_pOutCardTip->runAction(engine::RepeatForever::create(engine::JumpBy::create(0.5f, {0, 0}, 20, 1)));
        m_pOutCardTip->setVisible(true);
    }
    SoundManager::instance()->playEffect(SoundManager::kOutCardEffect);
}

void SparrowScene::setAllOutCards(PokerPlayerInfo* record, int count, const Tile* tiles)
{
    PlayerInfo* panel = panelOf(record);
    if (panel == nullptr || tiles == nullptr) {
        return;
    }
    const int view = viewOf(record);
    // Rebuilds a seat's discards without sounds, marker or any change to the hand. The record's
    // list is emptied and grows along with the drawing, so its size gives each tile's place: 0, 1,
    // 2 and so on. A count of 0 leaves the list empty, while a null tile list leaves it untouched.
    record->m_outCards.clear();
    for (int i = 0; i < count; ++i) {
        panel->setOutCard(view, tiles[i], static_cast<int>(record->m_outCards.size()));
        record->m_outCards.push_back(tiles[i]);
        ZTInfo(kTag, "viewSeat=%d,card=%d", view, static_cast<int>(tiles[i]));
    }
}

void SparrowScene::setWeaveItemCard(PokerPlayerInfo* record, CMD_WeaveItem meld, bool flag)
{
    PlayerInfo* panel = tilesPanelOf(record);
    if (panel == nullptr) {
        return;
    }
    // The record must have the meld first: the panel is handed no meld in the next call and has to
    // draw from its record.
    record->addWeaveItem(meld);
    panel->setWeaveItem(viewOf(record), flag);
}

void SparrowScene::setAllWeaveItemCard(PokerPlayerInfo* record, bool flag)
{
    // Draws the melds already in the record again and adds none; gameEnd() uses it to show them
    // with the flag set.
    if (PlayerInfo* panel = tilesPanelOf(record)) {
        panel->setWeaveItem(viewOf(record), flag);
    }
}

void SparrowScene::setListenCard(PokerPlayerInfo* record)
{
    if (PlayerInfo* panel = panelOf(record)) {
        panel->setListenCard(viewOf(record), record->m_handCards);
        // From here on SparrowCard::mayTouch() refuses touches for this player, so the hand stays
        // as it was when listening was declared.
        record->m_bListen = true;
    }
}

void SparrowScene::removeHandCards(PokerPlayerInfo* record)
{
    // Takes away the drawn tiles; the record keeps its list. The two methods below work the same
    // way for melds and discards.
    if (PlayerInfo* panel = panelOf(record)) {
        panel->removeHandCards();
    }
}

void SparrowScene::removeWeaveItemCards(PokerPlayerInfo* record)
{
    if (PlayerInfo* panel = panelOf(record)) {
        panel->removeWeaveItemCards();
    }
}

void SparrowScene::removeAllOutCards(PokerPlayerInfo* record)
{
    if (PlayerInfo* panel = panelOf(record)) {
        panel->removeAllOutCards();
    }
}

void SparrowScene::showOutCard(int view, int tile)
{
    // One enlarged discard is shown at a time, so a quick second discard replaces the first
    // instead of covering it. This happens before the view is checked, so an invalid view just
    // clears the display.
    removeChildByTag(kOutShowTag);
    if (view < 0 || view >= kChairCount) {
        return;
    }
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    static const engine::Vec2 offsets[kChairCount] = {{-300, 10}, {0, 0}, {300, 10}, {0, 140}};
    // The own discard appears at a fixed height of 250, the others at an offset from the centre:
    // view 0 on a 1280 by 720 screen gives 340, 370. The offset for view 1 is there just to keep
    // the index straight.
    const engine::Vec2 at = view == 1 ? engine::Vec2{w / 2, 250} : engine::Vec2{w / 2 + offsets[view].x, h / 2 + offsets[view].y};
    engine::Sprite* display = engine::Sprite::create("zzmj/sparrow/card_out_bg.png");
    display->setAnchorPoint({0.5f, 0.5f});
    display->setPosition(at);
    addChild(display, 500, kOutShowTag);
    SparrowCard* card = CardLoader::getOutCardShow(static_cast<Tile>(tile));
    card->setPosition({display->getContentSize().width / 2, display->getContentSize().height / 2});
    card->setScale(1.2f);
    if (engine::Node* face = card->getChildByTag(100)) {
        face->setPositionY(face->getPositionY() - 5);
    }
    display->addChild(card);
    display->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::RemoveSelf::create(), nullptr));
}

// ---- turn, trustee, operations ----

void SparrowScene::updateDirectionMark(std::uint16_t chair)
{
    ZTInfo(kTag, "SparrowScene::updateDirectionMark--seat=%d", static_cast<int>(chair));
    if (chair >= kChairCount) {
        return;
    }
    PokerData* data = PokerData::instance();
    const int view = data->getPosBySeat(chair);
    if (view >= kChairCount || m_pPlayerInfo[view] == nullptr) {
        return;
    }
    // The other clocks are hidden before this one starts, so at most one seat is seen counting
    // down.
    for (int v = 0; v < kChairCount; ++v) {
        if (m_pPlayerInfo[v] != nullptr && v != view) {
            m_pPlayerInfo[v]->hideClock();
        }
    }
    m_pPlayerInfo[view]->startTime();
    // The light goes by chair and not by view, because the whole compass is already turned for the
    // own seat. In a replay the light is one chair further on, and the remainder takes chair 3
    // round to 0.
    const int lit = getReplaying() ? (chair + 1) % kChairCount : chair;
    for (int i = 0; i < kChairCount; ++i) {
        m_pDirection[i]->setVisible(i == lit);
    }
}

void SparrowScene::setPlayerTrustee(PokerPlayerInfo* record, bool on)
{
    PlayerInfo* panel = panelOf(record);
    if (panel == nullptr) {
        return;
    }
    // SparrowCard::mayTouch() reads this flag, so touch discards stop as soon as it is set.
    record->m_bTrustee = on;
    panel->setTrustee(on);
    // The button and the cancel panel belong to the own seat; another player's trustee mode shows
    // on his panel alone. The two are opposites: while the panel is up the button is dead.
    if (viewOf(record) == 1) {
        m_pTrusteeButton->setTouchEnabled(!on);
        m_pCancelTrustee->setVisible(on);
    }
}

void SparrowScene::showPlayerOperate(PokerPlayerInfo* record, Tile tile, std::uint8_t mask, tagGangCardResult gang)
{
    if (getReplaying()) {
        return;
    }
    PlayerInfo* panel = panelOf(record);
    if (panel == nullptr) {
        return;
    }
    const int view = viewOf(record);
    PokerData* data = PokerData::instance();
    // Tells the panel whether the choice comes on the own turn or answers another player's
    // discard. A replay offers no choices, and an empty mask below means there is nothing to
    // choose.
    const bool ownTurn = data->m_wCurUserSeatId == UserInfo::instance()->m_wChairID;
    ZTInfo(kTag, "SparrowScene::showPlayerOperate--viewSeat=%d,isMyself=%d,actionMask=%d,card=%0x", view,
           view == 1 ? 1 : 0, static_cast<int>(mask), static_cast<unsigned>(tile));
    if (mask == 0) {
        return;
    }
    panel->showOperate(view, tile, mask, ownTurn, gang);
}

void SparrowScene::takeDiscard(PokerPlayerInfo* provider, std::uint16_t operateChair, std::uint16_t provideChair, Tile tile)
{
    // A tile from the own draw was never in a discard row, so there is nothing to take back; the
    // same holds when no provider is known.
    if (provideChair == operateChair || provider == nullptr) {
        return;
    }
    auto& out = provider->m_outCards;
    // Searched from the end, because the claimed tile is the latest of its kind. In 3, 7, 3, 9 a
    // claimed 3 is the one at index 2. A reverse iterator's base() points one past its element,
    // here at the 9, so next() is needed to erase the right tile and leave 3, 7, 9.
    const auto it = std::find(out.rbegin(), out.rend(), tile);
    if (it != out.rend()) {
        out.erase(std::next(it).base());
    }
    if (PlayerInfo* panel = panelOf(provider)) {
        panel->removeOutCardAtLast();
    }
}

void SparrowScene::playEffect(int index, int view)
{
    // Both indexes may be out of range in normal use: an unknown operator gives kNoView, and then
    // no effect is shown.
    if (index < 0 || index >= kEffectCount || view < 0 || view >= kChairCount) {
        return;
    }
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    static const engine::Vec2 offsets[kChairCount] = {{-400, 30}, {0, 0}, {400, 30}, {-50, 140}};
    const engine::Vec2 at = view == 1 ? engine::Vec2{w / 2 - 50, 300} : engine::Vec2{w / 2 + offsets[view].x, h / 2 + offsets[view].y};
    engine::Sprite* effect = m_pEffect[index];
    // Drops the Hide still waiting from an earlier showing, which would otherwise cut the new one
    // short.
    effect->stopAllActions();
    effect->setPosition(at);
    effect->setVisible(true);
    // An animation whose frames were all missing from the sheet is not played; the sprite itself
    // is still shown for its two seconds.
    if (m_effectFrames[index] && !m_effectFrames[index]->getFrames().empty()) {
        effect->runAction(engine::Animate::create(m_effectFrames[index].get()));
    }
    // Runs beside the animation, not after it, so the picture goes away two seconds from now
    // however long the frames take.
    effect->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::Hide::create(), nullptr));
}

void SparrowScene::showPlayeroperateResault(CMD_S_OperateResult& result, bool atRoundEnd)
{
    // Carries out an operation the server has confirmed: tiles leave the hand, the claimed discard
    // leaves its row, the meld is added, then effect and voice follow. No operating chair means
    // the round ended without a winner, so nothing moves.
    if (result.wOperateUser == kNoChair) {
        ZTInfo(kTag, "%s", "SparrowScene::showPlayeroperateResault--荒庄（流局）");
        return;
    }
    if (m_pPlayerInfo[1] != nullptr) {
        // The own choices go as soon as any player's result arrives, even one whose code turns out
        // to be 0 below.
        m_pPlayerInfo[1]->removeAllOperate();
    }
    PokerData* data = PokerData::instance();
    const PokerPlayerInfoPtr operatorRecord = data->getPlayerInfoBySeatId(result.wOperateUser);
    // The providing chair may lie outside the table, so it is checked before the lookup and the
    // record may be null from here on.
    const PokerPlayerInfoPtr providerRecord =
        result.wProvideUser < kChairCount ? data->getPlayerInfoBySeatId(result.wProvideUser) : nullptr;
    PlayerInfo* panel = tilesPanelOf(operatorRecord.get());
    const Tile c = result.cbOperateCard;
    const bool replaying = getReplaying();
    const std::uint8_t code = result.cbOperateCode;
    if (code == 0) {
        return;
    }
    // Looks for an open peng of the same tile when the player supplied the tile himself. With a
    // peng of 5 on the table and a 5 of his own, this is true, which lets mahjongOperation() tell
    // a gang that extends the peng from one made wholly from the hand.
    bool pengHeld = false;
    if (operatorRecord && result.wOperateUser == result.wProvideUser) {
        for (int m = 0; m < operatorRecord->m_cbWeaveCount && m < kMaxWeaves; ++m) {
            const CMD_WeaveItem& item = operatorRecord->m_weaveItems[static_cast<std::size_t>(m)];
            pengHeld = pengHeld || (item.cbWeaveKind == WIK_PENG && item.cbCenterCard == c);
        }
    }
    const table::MahjongOperation op =
        table::mahjongOperation(code, c, result.wOperateUser == result.wProvideUser, pengHeld, providerRecord != nullptr);
    // Taken out before the hand is redrawn further down. Without a panel for the player nothing is
    // removed.
    for (int i = 0; panel != nullptr && i < op.removeCount; ++i) {
        panel->removeCardFormHand(1, static_cast<Tile>(op.remove[i]), replaying);
    }
    const int voiceClass = op.voice;
    const int effect = op.effect;
    const bool hideTip = op.hidePointer;
    // Cleared first, so the fields not set here stay zero.
    CMD_WeaveItem meld{};
    meld.cbWeaveKind = code;
    meld.cbCenterCard = c;
    meld.cbPublicCard = op.open ? 1 : 0;
    meld.wProvideUser = result.wProvideUser;
    const bool isMeld = op.meld;
    if (code == WIK_LISTEN && operatorRecord) {
        setListenCard(operatorRecord.get());
    }
    // A win on another player's tile takes it out of his row; a self-drawn win has no such tile.
    // Wins are handled apart from the melds below, which also claim discards.
    if (code == WIK_CHI_HU && result.wOperateUser != result.wProvideUser && providerRecord) {
        takeDiscard(providerRecord.get(), result.wOperateUser, result.wProvideUser, c);
    }
    if (isMeld) {
        // False just for a gang from the player's own tiles, which claims no discard.
        const bool takes = code != WIK_GANG || result.wOperateUser != result.wProvideUser;
        if (takes) {
            takeDiscard(providerRecord.get(), result.wOperateUser, result.wProvideUser, c);
        }
        if (operatorRecord) {
            // The meld goes into the record and onto the table first, then the shortened hand is
            // drawn again to match it.
            setWeaveItemCard(operatorRecord.get(), meld, atRoundEnd);
            setHandCards(operatorRecord.get());
        }
        SoundManager::instance()->playEffect(SoundManager::kOutCardEffect);
    }
    if (hideTip) {
        m_pOutCardTip->setVisible(false);
    }
    // An unknown operator yields kNoView here and playEffect() returns at once, so the null record
    // needs no check of its own.
    playEffect(effect, viewOf(operatorRecord.get()));
    showChiPengGangHu(code);
    if (operatorRecord) {
        const bool selfDrawn = code == WIK_CHI_HU && result.wOperateUser == result.wProvideUser;
        SoundManager::instance()->playOperateVoice(isMale(operatorRecord.get()), voiceClass, selfDrawn);
    }
}

void SparrowScene::showChiPengGangHu(std::uint16_t code)
{
    // The three chi codes differ in where the claimed tile sits in the run and share one armature.
    // Codes other than these and the gang have no armature here and show just what playEffect()
    // gives them.
    const bool chi = code == WIK_LEFT || code == WIK_CENTER || code == WIK_RIGHT;
    if (!chi && code != WIK_GANG) {
        return;
    }
    const engine::Vec2 centre{m_origin.x + m_visibleSize.width / 2, m_origin.y + m_visibleSize.height / 2};
    if (chi) {
        playArmature(this, "Chiani", "Chiani", centre, kArmatureEffectZ, 2.0f);
    } else {
        playArmature(this, "ZTmjani", "gang", centre, kArmatureEffectZ, 2.0f);
    }
}

void SparrowScene::showLouHu(bool show, int count)
{
    table::stepMissedWinLabel(m_pLouHuLabel, m_nLouHuCount, show, count);
}

// ---- round end, new deal ----

void SparrowScene::gameEnd(CMD_S_GameEnd result)
{
    // Puts the account up and clears the signs of play: the enlarged discard, compass, clock,
    // missed-win label and trustee widgets. The hands and discards are left on the table.
    showAccount(result);
    removeChildByTag(kOutShowTag);
    m_pCompass->setVisible(false);
    m_pClockDigits->setVisible(false);
    m_pLouHuLabel->setVisible(false);
    m_nLouHuCount = 0;
    m_pTrusteeButton->setTouchEnabled(false);
    m_pCancelTrustee->setVisible(false);
    PokerData* data = PokerData::instance();
    for (int chair = 0; chair < kChairCount; ++chair) {
        // Empty seats have no record and are passed over. The true flag is the one
        // showPlayeroperateResault() receives as atRoundEnd.
        if (const PokerPlayerInfoPtr record = data->getPlayerInfoBySeatId(chair)) {
            setAllWeaveItemCard(record.get(), true);
        }
    }
}

void SparrowScene::showAccount(const CMD_S_GameEnd& result)
{
    // One account exists at a time under this tag. If it is already there it is shown at once as
    // it stands, and the result is used just when a new one is built.
    if (engine::Node* account = getChildByTag(kAccountTag)) {
        account->setVisible(true);
        return;
    }
    Account* account = Account::create(this, result);
    account->setPosition({0, 0});
    account->setVisible(false);
    addChild(account, 1000, kAccountTag);
    account->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::Show::create()));
    ZTInfo(kTag, "MainScene::Account-references=%d", static_cast<int>(account->getReferenceCount()));
}

void SparrowScene::showGameEndInfo()
{
    ZTInfo(kTag, "%s", "showGameEndInfo--begin");
    if (engine::Node* view = getChildByTag(kGameEndTag)) {
        view->setVisible(true);
    } else {
        GameEnd* end = GameEnd::create();
        end->setPosition({0, 0});
        addChild(end, 1200, kGameEndTag);
        // The final settlement may be built early and kept hidden; a later call then finds it by
        // its tag and makes it visible.
        if (PokerData::instance()->getIsShowGameEnd()) {
            end->setVisible(false);
        }
    }
    // Looked up again so that the found and the newly made dialog take the same path. The table is
    // covered only once the dialog can be seen, or a hidden one would leave the player with a
    // covered table.
    if (engine::Node* end = getChildByTag(kGameEndTag); end != nullptr && end->isVisible()) {
        table::coverWithFinalSettlement(this, end, m_pPlayerInfo);
    }
    ZTInfo(kTag, "%s", "showGameEndInfo--end");
}

void SparrowScene::reset()
{
    // Readies the table for a new deal. The order matters for the compass and the digits:
    // updateLeftCardCount() shows them, and the lines after it hide them again.
    m_nLeftCardCount = 0;
    m_cbGenzhuangCard = 0;
    // Opens the count of equal first discards again after setOutCard() had closed it with -1.
    m_nGenzhuangCount = 0;
    m_nLouHuCount = 0;
    updateLeftCardCount();
    m_pCompass->setVisible(false);
    m_pClockDigits->setVisible(false);
    m_pLouHuLabel->setVisible(false);
    m_pWaitTip->setVisible(true);
    PokerData::instance()->m_bForbidOutCard = false;
    for (int v = 0; v < kChairCount; ++v) {
        m_pPlayerInfo[v]->reset();
        // Just the own panel stays in sight; the others come back through showPlayer().
        m_pPlayerInfo[v]->setVisible(v == 1);
        m_pDirection[v]->setVisible(false);
        m_pListenFlag[v]->setVisible(false);
    }
    m_pTrusteeButton->setTouchEnabled(false);
    m_pCancelTrustee->setVisible(false);
    PokerData::instance()->setReplaying(false);
    m_pOutCardTip->setVisible(false);
    removeChildByTag(kOutShowTag);
}

void SparrowScene::reconnectedReset()
{
    // A lighter reset for a player who comes back: the missed-win count, the count of equal first
    // discards and the panels' visibility are left as they are, since the deal may still be going
    // on.
    m_nLeftCardCount = 0;
    updateLeftCardCount();
    m_pCompass->setVisible(false);
    m_pWaitTip->setVisible(true);
    PokerData::instance()->m_bForbidOutCard = false;
    for (int v = 0; v < kChairCount; ++v) {
        m_pPlayerInfo[v]->reset();
        m_pDirection[v]->setVisible(false);
        m_pListenFlag[v]->setVisible(false);
    }
    m_pReadyButton->stopAllActions();
    m_pTrusteeButton->setTouchEnabled(false);
    m_pCancelTrustee->setVisible(false);
    PokerData::instance()->setReplaying(false);
    removeChildByTag(kOutShowTag);
}

// ---- private table, chat ----

void SparrowScene::showDismissTip(bool show)
{
    // The tag ties the vote to updateUserDismissInfo() and showNoDismissInfo(), which find it by
    // the same number.
    table::showDismissVote(this, kDismissTag, show, kDismissPlace, [] {
        table::DismissVote* vote = DismissTip::create();
        ZTInfo(kTag, "MainScene::showDismissTip-references=%d", static_cast<int>(vote->getReferenceCount()));
        return vote;
    });
    if (show) {
        // the settings dialog makes way for the dismissal dialogs
        table::hideChild(this, kSettingTag);
    }
}

void SparrowScene::updateUserDismissInfo(std::uint16_t chair, std::uint8_t answer)
{
    table::updateDismissVote(this, kDismissTag, static_cast<std::uint16_t>(chair), static_cast<std::uint8_t>(answer));
}

void SparrowScene::showNoDismissInfo(std::uint16_t chair)
{
    // As with the vote, the settings dialog gives way first. The vote's tag is passed along with
    // the notice's own, so the refusal can deal with a vote that is still up.
    table::hideChild(this, kSettingTag);
    table::showDismissRefusal(this, kNoDismissTag, kDismissTag, static_cast<std::uint16_t>(chair), kDismissPlace,
                              [] { return NoDismissTip::create(); });
}


} // namespace zzmj
