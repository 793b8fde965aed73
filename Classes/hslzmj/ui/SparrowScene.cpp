/*
 * Builds the table scene of a mahjong game once and then changes it as callers report joins,
 * draws, discards, melds and round ends. Player records live in PokerData and are addressed by
 * chair, while the pictures are addressed by view; viewOf translates between the two, and the tile
 * methods keep a record and its PlayerInfo in step. The scene methods use node pointers that
 * buildTable fills, so init must have succeeded before they are called. onEnter then lets the
 * message flow go on and starts the clock, and reset or reconnectedReset brings the table back to
 * its empty look.
 */
#include "hslzmj/ui/SparrowScene.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/PokerMessageController.h"
#include "hslzmj/SendGameMsg.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/Account.h"
#include "hslzmj/ui/CardLoader.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/SparrowCard.h"
#include "hslzmj/ui/TableText.h"
#include "hslzmj/ui/TopMenu.h"

#include "table/MahjongSeat.h"
#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/ZTLog.h"

#include "table/FinalSettlement.h"
#include "table/TileRows.h"

#include "engine/anim/Animation.h"
#include "engine/base/Clock.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cstdio>
#include <ctime>
#include <random>

namespace hslzmj {

namespace {

const char* const kTag = "SparrowScene";
const char* const kDisconnect = "GAME_DISCONNECT";
const char* const kTimeKey = "sparrow_update_time";
const char* const kRecordKey = "sparrow_play_record";
// View index of the local player. Only this view gets a live drawn tile with its real face, and
// popups for it are placed from the bottom of the screen instead of from the middle.
constexpr int kOwnView = 1;

// Plain pointer to the scene that createScene finished last. It owns nothing: the engine's
// reference count decides when the scene goes, and the destructor clears the pointer.
SparrowScene* s_instance = nullptr;

// One status-bar count for every table of the game.
table::TopBarTicker& topBarTicker()
{
    // Built at the first call and kept until the program ends, so the count carries on when one
    // table scene replaces another.
    static table::TopBarTicker ticker;
    return ticker;
}

const engine::Color4B kYellow{255, 255, 0, 255};
const engine::Color4B kWhite{255, 255, 255, 255};

// A row the server would fill past the table's room (a server out of step) changes nothing.
bool rowFull(std::size_t filled, int room, const char* error)
{
    // The test is strict. With a room of 4, a row of 3 takes one more tile, while a row of 4 is
    // logged and refused. Callers must ask before they touch the record or the seat, or the two
    // would differ.
    if (filled < static_cast<std::size_t>(room)) {
        return false;
    }
    ZTErr(kTag, "%s", error);
    return true;
}

// Gives 0 or 1, the number that ends the dialect voice names, so that the two recordings alternate
// at random. The generator is static and therefore seeded once, not at each call.
int coin()
{
    static std::mt19937 random(std::random_device{}());
    return static_cast<int>(random() % 2);
}

// Folds the gender byte into the 0 or 1 that the sound file names carry. Any value other than zero
// gives 1, which playOperateVoice takes as male; a missing record gives 0.
int genderFlag(const PokerPlayerInfo* record) { return record != nullptr && record->m_UserHead.cbGender != 0 ? 1 : 0; }

// Runs the action for the ENDED event alone, so the begin and move events of the same touch do not
// trigger it again. The action moves into the listener and lives as long as the button keeps it,
// so whatever it captures must last that long too.
void hookRelease(engine::ui::Button* button, std::function<void()> action)
{
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            action();
        }
    });
}

void click() { SoundManager::instance()->playEffect(SoundManager::kButtonClick); }

} // namespace

// Two-step construction. The scene joins the autorelease pool only after init has succeeded, so a
// failed one can be deleted directly without a second release later. The pointer for getInstance
// is also set last: while the table is being built, getInstance still gives the earlier scene or
// null. The caller has to run or retain the result, or the pool frees it.
SparrowScene* SparrowScene::createScene()
{
    auto* scene = new SparrowScene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    s_instance = scene;
    return scene;
}

SparrowScene* SparrowScene::getInstance() { return s_instance; }

// Paired with the call in the destructor, which also runs when createScene deletes a scene whose
// init failed.
SparrowScene::SparrowScene() { Util::keepScreenOn(true); }

SparrowScene::~SparrowScene()
{
    clearPlayerInfo();
    engine::NotificationCenter::getInstance()->removeObserver(this, kDisconnect);
    Util::keepScreenOn(false);
    // If another scene has been created in the meantime, the pointer already belongs to that one
    // and must survive the end of this one.
    if (s_instance == this) {
        s_instance = nullptr;
    }
    // Gives back the references that addAllAnimations took with retain.
    for (engine::Animate*& animate : m_pEffectAnimate) {
        if (animate != nullptr) {
            animate->release();
            animate = nullptr;
        }
    }
    PokerMessageController::instance()->forgetScene(this);
}

bool SparrowScene::init()
{
    // The base scene must be set up before children are added. If that fails, no table is built
    // and createScene returns null.
    if (!SceneBase::init()) {
        return false;
    }
    buildTable();
    return true;
}

// Creates the nodes in one pass; many start hidden and are switched on by later calls. The visible
// size and origin come first because buildButtons and the positions below depend on them. Nodes
// that other methods need again are kept in members or given a tag, the rest belong to their
// parent alone.
void SparrowScene::buildTable()
{
    engine::Director* director = engine::Director::getInstance();
    m_visibleSize = director->getVisibleSize();
    m_visibleOrigin = director->getVisibleOrigin();
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    const engine::Vec2 c{w / 2, h / 2};
    const UserInfo* user = UserInfo::instance();
    // Any way of entering other than the table list counts as a private table here, which decides
    // the room labels below.
    const bool privateTable = user->getEnterGameType() != ENTER_GAME_TABLE_LIST;

    table::closeDetailOnTableTap(this, m_nDetailTag);

    m_pBackground = engine::ui::ImageView::create("zzmj/bg/mj_bg.png");
    // With its corner anchored at the origin, the background has the same coordinates as the
    // scene, so its children can be placed with screen positions.
    m_pBackground->setAnchorPoint({0, 0});
    m_pBackground->setPosition({0, 0});
    addChild(m_pBackground);
    auto* table = engine::ui::ImageView::create("zzmj/bg/mj_table.jpg");
    table->setPosition(c);
    m_pBackground->addChild(table);
    m_tableSize = table->getContentSize();

    // Seat places by view: left, own seat at the lower left, right, and upper left of the middle.
    // On a 1280 by 720 area they are (70, 360), (70, 210), (1210, 360) and (240, 580). The seat
    // and ready icon loops further down read them, so they have to be set before.
    m_ptSeat[0] = {70, h / 2};
    m_ptSeat[1] = {70, 210};
    m_ptSeat[2] = {w - 70, h / 2};
    m_ptSeat[3] = {w / 2 - 400, h / 2 + 220};

    buildButtons();

    auto* wallPanel = engine::ui::ImageView::create("zzmj/sparrow/gold_bg_other.png");
    const engine::Size gs = wallPanel->getContentSize();
    wallPanel->setPosition({w / 2 - gs.width - 20, h / 2});
    addChild(wallPanel);
    m_pLeftCardLabel = table::mahjongPanelCounter(wallPanel, "剩余0张");
    auto* roundPanel = engine::ui::ImageView::create("zzmj/sparrow/gold_bg_other.png");
    roundPanel->setPosition({w / 2 + gs.width + 20, h / 2});
    addChild(roundPanel);
    m_pGameCountLabel = table::mahjongPanelCounter(roundPanel, "剩余0局");

    m_pLouHuLabel = table::mahjongLabel("漏  胡", "Arial", 30, kWhite);
    m_pLouHuLabel->setPosition({w / 2, h / 2 - 100});
    m_pLouHuLabel->setVisible(false);
    // Order 980 lies above the seats and buttons but below the account panel at 1000, which
    // therefore covers the label.
    addChild(m_pLouHuLabel, 980);

    auto* scorePanel = engine::ui::ImageView::create("zzmj/bg/score_bg.png");
    scorePanel->setAnchorPoint({0.5f, 0});
    scorePanel->setPosition({w / 2, 0});
    scorePanel->setVisible(false);
    m_pBackground->addChild(scorePanel);
    const engine::Size ss = scorePanel->getContentSize();
    m_pCoinLabel = table::mahjongLabel("0", "Arial", 24, kYellow);
    m_pCoinLabel->setPosition({20 + ss.width / 4, ss.height / 2 - 11});
    scorePanel->addChild(m_pCoinLabel);
    m_pCellScoreLabel = table::mahjongLabel("0", "Arial", 24, kYellow);
    m_pCellScoreLabel->setPosition({20 + ss.width * 3 / 4, ss.height / 2 - 11});
    scorePanel->addChild(m_pCellScoreLabel);

    m_pBattery = engine::ui::ImageView::create("zzmj/sparrow/battery_3.png");
    m_pBattery->setPosition({70, c.y + 360});
    m_pBattery->setVisible(false);
    addChild(m_pBattery, 490);
    auto* timePanel = engine::ui::ImageView::create("zzmj/sparrow/time_bg.png");
    timePanel->setPosition({70, c.y + 323});
    addChild(timePanel);
    m_pTimeLabel = table::mahjongLabel("12:00", "微软雅黑", 24, kYellow);
    m_pTimeLabel->setPosition({timePanel->getContentSize().width / 2, timePanel->getContentSize().height / 2});
    timePanel->addChild(m_pTimeLabel);

    // Five rows, 26 apart, running down from 290 above the middle: with the middle at 360 they
    // stand at 650, 624, 598, 572 and 546. Rows 2 and 3 stay empty until updateTableInfo fills
    // them.
    const int top = static_cast<int>(c.y + 290);
    const std::string roomTexts[5] = {"房间号", withNumber("", UserInfo::instance()->getNewTableId()), "", "", "红中赖子"};
    const bool autoSeat = (PokerData::instance()->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0;
    for (int i = 0; i < 5; ++i) {
        m_pRoomLabels[i] = table::mahjongLabel(roomTexts[i], "微软雅黑", 24, kYellow);
        m_pRoomLabels[i]->setPosition({70, static_cast<float>(top - 26 * i)});
        addChild(m_pRoomLabels[i]);
        // Automatic seating hides every row but the first, and a table from the list hides every
        // row but the last. A private table without automatic seating shows all five, a private
        // one with it shows row 0 only, a listed one without it shows row 4 only, and a listed one
        // with it shows none.
        if ((i > 0 && autoSeat) || (i < 4 && !privateTable)) {
            m_pRoomLabels[i]->setVisible(false);
        }
    }

    m_pClockBack = engine::ui::ImageView::create("zzmj/sparrow/clockBack.png");
    m_pClockBack->setPosition(c);
    m_pClockBack->setVisible(false);
    addChild(m_pClockBack);
    const engine::Size cs = m_pClockBack->getContentSize();
    auto* inner = engine::ui::ImageView::create("zzmj/sparrow/clockBack.png");
    inner->setPosition({cs.width / 2, cs.height / 2});
    m_pClockBack->addChild(inner, 10);
    // One mark for each edge of the dial: 0 top, 1 right, 2 bottom, 3 left. Each is anchored on
    // its outer edge and so lies inside the dial. The index is a chair, not a view; rotateClock
    // turns the whole dial to suit the local player.
    const engine::Vec2 markAnchor[kViews] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.5f}};
    const engine::Vec2 markAt[kViews] = {{cs.width / 2, cs.height - 1}, {cs.width - 2, cs.height / 2 + 1}, {cs.width / 2, 2}, {0, cs.height / 2}};
    for (int i = 0; i < kViews; ++i) {
        m_pDirection[i] = engine::ui::ImageView::create(withNumber("zzmj/sparrow/direction_", i, ".png"));
        m_pDirection[i]->setAnchorPoint(markAnchor[i]);
        m_pDirection[i]->setPosition(markAt[i]);
        m_pDirection[i]->setVisible(false);
        m_pClockBack->addChild(m_pDirection[i], 10);
    }
    m_pClockNumber = engine::ui::TextAtlas::create("00", "zzmj/fonts/clock_num.png", 22, 30, "0");
    m_pClockNumber->setPosition(c);
    m_pClockNumber->setVisible(false);
    // A child of the scene and not of the dial, so the digits stay upright when the dial is
    // turned. The price is that hiding the dial does not hide the number; it has to be switched
    // separately.
    addChild(m_pClockNumber, 1);
    m_pScoreNumber = engine::ui::TextAtlas::create("00", "zzmj/fonts/score_num_small.png", 23, 38, "0");
    m_pScoreNumber->setPosition(c);
    m_pScoreNumber->setVisible(false);
    addChild(m_pScoreNumber, 1);
    rotateClock();

    m_pWaitTip = engine::ui::ImageView::create("zzmj/sparrow/wait_tip.png");
    m_pWaitTip->setPosition({w / 2, h / 2 + m_pWaitTip->getContentSize().height});
    addChild(m_pWaitTip);

    const engine::Vec2 listenAt[kViews] = {{215, h / 2 - 20}, {w / 2, 220}, {w - 220, h / 2 - 20}, {w / 2, h / 2 + 200}};
    // Each warning is anchored on the edge that faces the dial, so the picture reaches outwards
    // and its inner edge stays in place while it pulses.
    const engine::Vec2 warnAnchor[kViews] = {{1, 0.5f}, {0.5f, 1}, {0, 0.5f}, {0.5f, 0}};
    const engine::Vec2 warnAt[kViews] = {{c.x - cs.width / 2 - 125, c.y}, {c.x, c.y - cs.height / 2 - 45},
                                         {c.x + cs.width / 2 + 125, c.y}, {c.x, c.y + cs.height / 2 + 110}};
    for (int i = 0; i < kViews; ++i) {
        PlayerInfo* seat = PlayerInfo::create(this, i, this);
        seat->setPosition(m_ptSeat[i]);
        seat->setVisible(false);
        // The order falls from 404 for view 0 by one with each view, so where seats overlap the
        // lower view is drawn on top. The warning gets one more than the seat of its own view.
        addChild(seat, 404 - i, kSeatTag + i);
        m_pPlayerInfo[i] = seat;

        m_pListenFlag[i] = engine::ui::ImageView::create(withNumber("zzmj/sparrow/listen_flag_", i, ".png"));
        m_pListenFlag[i]->setAnchorPoint(markAnchor[i]);
        m_pListenFlag[i]->setPosition(listenAt[i]);
        m_pListenFlag[i]->setVisible(false);
        addChild(m_pListenFlag[i], 0);

        m_pWarning[i] = engine::ui::ImageView::create(i % 2 == 0 ? "zzmj/sparrow/qingyise_v.png" : "zzmj/sparrow/qingyise_h.png");
        m_pWarning[i]->setAnchorPoint(warnAnchor[i]);
        m_pWarning[i]->setPosition(warnAt[i]);
        m_pWarning[i]->setVisible(false);
        // The pulse shrinks to three quarters in half a second and grows back in another half. It
        // is started once here and runs on while the picture is hidden, so showBaoPei only has to
        // switch the visibility.
        m_pWarning[i]->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::ScaleTo::create(0.5f, 0.75f), engine::ScaleTo::create(0.5f, 1.0f), nullptr)));
        addChild(m_pWarning[i], 404 - i + 1);
    }

    m_pReadyButton = engine::ui::Button::create("zzmj/button/btn_ready_normal.png", "zzmj/button/btn_ready_pressed.png");
    m_pReadyButton->setPosition({w * 2 / 3 - 30, h / 2});
    m_pReadyButton->setVisible(false);
    // Hiding the button after the request keeps a second tap from sending it again until showReady
    // brings the button back.
    hookRelease(m_pReadyButton, [this] {
        const UserInfo* own = UserInfo::instance();
        SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, own->m_dwUserID, own->m_wTableID, own->m_wChairID, USER_STATUS_READY);
        m_pReadyButton->setVisible(false);
        m_bIsStart = false;
    });
    addChild(m_pReadyButton, 100);

    for (int i = 0; i < kViews; ++i) {
        auto* ready = engine::ui::ImageView::create("zzmj/sparrow/ready_icon.png");
        ready->setPosition({m_ptSeat[i].x, m_ptSeat[i].y - 70});
        ready->setVisible(false);
        // No member keeps these icons. showReadyIcon and removePlayer find them by the tag plus
        // the view, so the tag range must stay free of other children.
        addChild(ready, 500, kReadyIconTag + i);
    }

    auto* notice = engine::ui::ImageView::create("zzmj/bg/notice.png");
    notice->setScaleX(0.677f);
    notice->setPosition({w / 2, h - 94});
    notice->setVisible(false);
    addChild(notice, 500);

    m_pGameStart = engine::ui::ImageView::create("zzmj/sparrow/game_start.png");
    m_pGameStart->setPosition({w / 2, h / 2 - 20});
    m_pGameStart->setVisible(false);
    addChild(m_pGameStart, 1200);

    m_pOutCardTip = engine::ui::ImageView::create("zzmj/sparrow/out_card_tip.png");
    m_pOutCardTip->setOpacity(150);
    m_pOutCardTip->setPosition(c);
    m_pOutCardTip->setVisible(false);
    // The pointer over the newest discard, moved by setOutCard. Order 400 keeps it just under the
    // seats, which use 401 to 404.
    addChild(m_pOutCardTip, 400);

    auto* gold = engine::Animation::create();
    for (int i = 0; i < 8; ++i) {
        gold->addSpriteFrameWithFile(withNumber("zzmj/gold/gold_frame_", i, ".png"));
    }
    // Eight frames of a quarter second make a pass of two seconds. The animation goes into the
    // engine's shared cache, where code elsewhere can fetch it by its name.
    gold->setDelayPerUnit(0.25f);
    engine::AnimationCache::getInstance()->addAnimation(gold, "boom1");
    addAllAnimations();

    SoundManager::instance()->playBgMusic(0);
    // The tile and action voices ask PokerData for the sound type, so the stored setting has to be
    // copied there before the first one plays.
    PokerData::instance()->setSoundType(static_cast<SoundType>(SoundManager::instance()->getSoundType()));
    // The voice records are emptied before the job below is set up, so it starts with nothing left
    // over from an earlier table. That job first runs after five seconds and then once a second.
    DataManager::getInstance()->clearVoiceRecords();
    schedule([this](float dt) { playRecordList(dt); }, 1.0f, engine::Scheduler::kRepeatForever, 5.0f, kRecordKey);
}

// Creates the buttons and attaches their actions. The visible size and origin must already be
// known. The listeners capture this scene, which works because the buttons are its own children.
void SparrowScene::buildButtons()
{
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    const bool privateTable = UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST;

    m_pMenuButton = engine::ui::Button::create("zzmj/button/btn_menu_normal.png", "zzmj/button/btn_menu_pressed.png");
    const engine::Size ms = m_pMenuButton->getContentSize();
    m_pMenuButton->setPosition({w - ms.width / 2 - 15, h - ms.height / 2});
    m_pMenuButton->setVisible(false);
    addChild(m_pMenuButton, 490);
    m_pMenuDrop = engine::ui::ImageView::create("zzmj/sparrow/menu_button_bg.png");
    const engine::Size ds = m_pMenuDrop->getContentSize();
    m_pMenuDrop->setAnchorPoint({0.5f, 1});
    m_pMenuDrop->setPosition({w - ds.width / 2 - 17, h});
    m_pMenuDrop->setVisible(false);
    addChild(m_pMenuDrop);
    auto* exit = engine::ui::Button::create("zzmj/button/exit_normal.png", "zzmj/button/exit_pressed.png");
    exit->setAnchorPoint({0.5f, 1});
    exit->setPosition({ds.width / 2, ds.height * 3 / 4 - 5});
    hookRelease(exit, [this] {
        click();
        exitGame();
    });
    m_pMenuDrop->addChild(exit);
    hookRelease(m_pMenuButton, [this] {
        click();
        // State 1 lifts the panel by its full height above the screen, state 0 brings it back to
        // hang from the top edge. With a screen height of 720 and a panel 200 high, the two places
        // are 920 and 720, as the panel is anchored at its top.
        m_nMenuState = m_nMenuState == 0 ? 1 : 0;
        const float y = m_nMenuState == 1 ? m_visibleSize.height + m_pMenuDrop->getContentSize().height : m_visibleSize.height;
        m_pMenuDrop->runAction(engine::MoveTo::create(0.1f, {m_pMenuDrop->getPositionX(), y}));
    });

    m_pInviteButton = engine::ui::Button::create("zzmj/button/btn_weixin_normal.png", "zzmj/button/btn_weixin_pressed.png");
    m_pInviteButton->setPosition({w / 3 + 30, h / 2});
    m_pInviteButton->setVisible(false);
    hookRelease(m_pInviteButton, [this] {
        click();
        afterCapture(true, table::FinalSettlement::kShotFile);
    });
    addChild(m_pInviteButton, 490);

    m_pTrusteeButton = engine::ui::Button::create("zzmj/sparrow/btn_trustee_normal.png", "zzmj/sparrow/btn_trustee_pressed.png",
                                                  "zzmj/sparrow/btn_trustee_pressed.png");
    m_pTrusteeButton->setAnchorPoint({0.5f, 1});
    m_pTrusteeButton->setPosition({w - ms.width - 20 - m_pTrusteeButton->getContentSize().width / 2, h - 5});
    m_pTrusteeButton->setTouchEnabled(false);
    m_pTrusteeButton->setVisible(!privateTable);
    hookRelease(m_pTrusteeButton, [this] {
        click();
        // The request goes out only while the user is playing. The panel appears and the button
        // goes dead at once, without waiting for an answer; setPlayerTrustee later sets the same
        // two controls from the state it is given.
        if (PokerData::instance()->m_cbUserStatus == USER_STATUS_PLAYING) {
            SendGameMsg::sendTrustee(SendMsg::kGameSlot, true);
            m_pCancelTrust->setVisible(true);
            m_pTrusteeButton->setTouchEnabled(false);
        }
    });
    addChild(m_pTrusteeButton, 491);

    m_pCancelTrust = engine::ui::ImageView::create("zzmj/sparrow/trustee_bg.png");
    const engine::Size ts = m_pCancelTrust->getContentSize();
    m_pCancelTrust->setPosition({w / 2, ts.height / 2});
    m_pCancelTrust->setVisible(false);
    auto* girl = engine::ui::ImageView::create("zzmj/sparrow/trustee_girl.png");
    girl->setAnchorPoint({1, 0});
    girl->setPosition({ts.width, 0});
    m_pCancelTrust->addChild(girl);
    auto* cancelTrust = engine::ui::Button::create("zzmj/sparrow/btn_cancel_trust_normal.png", "zzmj/sparrow/btn_cancel_trust_pressed.png");
    cancelTrust->setPosition({ts.width / 2, ts.height / 2});
    cancelTrust->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        click();
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        // The reverse of the trustee button: the server is told, the panel goes and the button can
        // be tapped again.
        SendGameMsg::sendTrustee(SendMsg::kGameSlot, false);
        m_pCancelTrust->setVisible(false);
        m_pTrusteeButton->setTouchEnabled(true);
    });
    m_pCancelTrust->addChild(cancelTrust, 1);
    addChild(m_pCancelTrust, 490);

    m_pSettingButton = engine::ui::Button::create("zzmj/button/btn_set_normal.png", "zzmj/button/btn_set_pressed.png",
                                                  "zzmj/button/btn_set_disable.png");
    m_pSettingButton->setAnchorPoint({0.5f, 1});
    m_pSettingButton->setPosition({w / 2 + 570, h});
    hookRelease(m_pSettingButton, [this] {
        click();
        showSetting();
    });
    addChild(m_pSettingButton, 490);
    m_pChatButton = engine::ui::Button::create("zzmj/button/btn_talk_normal.png", "zzmj/button/btn_talk_pressed.png",
                                               "zzmj/button/btn_talk_disable.png");
    m_pChatButton->setAnchorPoint({0.5f, 1});
    m_pChatButton->setPosition({w / 2 + 480, h - 16});
    hookRelease(m_pChatButton, [this] {
        click();
        showEmotion();
    });
    addChild(m_pChatButton, 490);
    m_pSignal = engine::ui::ImageView::create("zzmj/sparrow/signal_3.png");
    m_pSignal->setAnchorPoint({0.5f, 1});
    m_pSignal->setPosition({w / 2 + 400, h - 30});
    addChild(m_pSignal, 490);
    m_pDismissButton = engine::ui::Button::create("zzmj/button/btn_dismiss_normal.png", "zzmj/button/btn_dismiss_pressed.png");
    m_pDismissButton->setScale(0.8f);
    m_pDismissButton->setAnchorPoint({0.5f, 1});
    m_pDismissButton->setPosition({w / 2 + 395, h - m_pDismissButton->getContentSize().height + 60});
    m_pDismissButton->setVisible(false);
    hookRelease(m_pDismissButton, [this] { onDismissButton(); });
    addChild(m_pDismissButton, 490);
    m_pVoiceButton = engine::ui::Button::create("zzmj/button/btn_sound_record_normal.png", "zzmj/button/btn_sound_record_pressed.png");
    m_pVoiceButton->setAnchorPoint({1, 0.5f});
    m_pVoiceButton->setPosition({m_visibleOrigin.x + w - 20, h / 2 - 150});
    // This listener passes on every phase of the touch, not just the release as hookRelease does,
    // so onVoiceTouch can tell the start of a press from its end.
    m_pVoiceButton->addTouchEventListener(
        [this](engine::Ref*, engine::ui::TouchEventType type) { onVoiceTouch(type); });
    addChild(m_pVoiceButton, 490);
}

// Prepares one hidden sprite and one stored Animate for each effect number. Effects 0 to 4 are a
// single picture from the shared sheet; the higher ones load a sheet of their own with seven
// frames, so effect 5 uses ani_special-5-0.png to ani_special-5-6.png. At a tenth of a second per
// frame they last 0.1 or 0.7 seconds, shorter than the second for which playEffect shows them.
void SparrowScene::addAllAnimations()
{
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("zzmj/sparrow/BlockOtherImage.plist");
    // The sheet's frames are named after the pictures they were cut from.
    const auto block = [frames](const char* kind) { return frames->getSpriteFrameByName(std::string("BlockOther_") + kind + ".png"); };
    static const char* const single[5] = {"chi", "peng", "gang", "ting", "hu"};
    for (int e = 0; e < kEffectCount; ++e) {
        auto* animation = engine::Animation::create();
        if (e < 5) {
            animation->addSpriteFrame(block(single[e]));
        } else {
            const std::string sheet = "zzmj/sparrow/ani_special-" + std::to_string(e);
            frames->addSpriteFramesWithFile(sheet + ".plist");
            for (int f = 0; f < 7; ++f) {
                animation->addSpriteFrame(frames->getSpriteFrameByName("ani_special-" + std::to_string(e) + "-" + std::to_string(f) + ".png"));
            }
        }
        animation->setDelayPerUnit(0.1f);
        m_pEffectAnimate[e] = engine::Animate::create(animation);
        // No node holds this Animate, so without the retain it would be freed with the autorelease
        // pool. The destructor has the matching release.
        m_pEffectAnimate[e]->retain();
        // When the first frame cannot be found, an empty sprite takes its place, so the slot is
        // still filled and can be moved and shown like the others.
        const std::vector<engine::SpriteFrame*>& shown = animation->getFrames();
        engine::Sprite* effect = !shown.empty() && shown.front() != nullptr ? engine::Sprite::createWithSpriteFrame(shown.front())
                                                                             : engine::Sprite::create();
        effect->setAnchorPoint({0.5f, 0.5f});
        effect->setPosition({100.0f * static_cast<float>(e) + 100, 200});
        effect->setVisible(false);
        if (e < 5) {
            if (engine::SpriteFrame* backFrame = block("back")) {
                // The backing is a child with a negative order: it is drawn behind the picture and
                // moves, shows and hides along with it.
                engine::Sprite* back = engine::Sprite::createWithSpriteFrame(backFrame);
                back->setPosition({effect->getContentSize().width / 2, effect->getContentSize().height / 2});
                effect->addChild(back, -1);
            }
        }
        addChild(effect, 500);
        // Played once now, unseen, as every effect is when it is made.
        effect->runAction(engine::Animate::create(animation));
        m_pEffect[e] = effect;
    }
}

// Turns the dial so that the mark of the local player's chair points down. Chair 0 has its mark at
// the top and needs half a turn, chair 2 is at the bottom already, and 1 and 3 need a quarter turn
// either way. A chair number outside the table leaves the dial unturned.
void SparrowScene::rotateClock()
{
    const std::uint16_t own = UserInfo::instance()->m_wChairID;
    static const float turn[kViews] = {180, 90, 0, -90};
    m_pClockBack->setRotation(own < kViews ? turn[own] : 0);
}

// Order matters here. The notices are observed and the base class has entered before messages are
// let through, so a message handled from then on finds a running scene. The clock job carries a
// key, by which onExit removes it.
void SparrowScene::onEnter()
{
    table::observeMahjongTableNotices(this, [this](void* object) { notifyDisconnect(object); }, [] {
        ZTInfo(kTag, "%s", "从后台返回");
        SoundManager::instance()->resumeBackgroundMusic();
    });
    SceneBase::onEnter();
    initAudioInfo();
    // The controller held the dispatch of messages while it created the table.
    MainController::getInstance()->pauseMsg(false);
    schedule([this](float) { updateTime(); }, 1.0f, kTimeKey);
}

// Undoes onEnter. The notice callbacks hold a pointer to this scene and the clock job writes to
// its labels, so both are taken off before the base class leaves.
void SparrowScene::onExit()
{
    table::forgetMahjongTableNotices(this);
    unschedule(kTimeKey);
    SceneBase::onExit();
}

void SparrowScene::initAudioInfo()
{
    SoundManager* sound = SoundManager::instance();
    // On the first use defaults are written: half volume and nothing muted. The flag is cleared at
    // the same time, so later tables go on to the last line, which applies the saved volume and
    // setting instead of overwriting them.
    if (sound->getFirstUse()) {
        sound->setFirstUse(false);
        sound->setSoundConfig(false);
        sound->setBgMusicMute(false);
        sound->setChatMute(false);
        sound->setGameMusicMute(false);
        sound->setVolumValue(0.5f);
        sound->setAudioInfo(0.5f, false);
        return;
    }
    sound->setAudioInfo(sound->getVolumValue(), sound->getSoundConfig());
}

bool SparrowScene::getReplaying() const { return PokerData::instance()->getReplaying(); }

// ---- status bar ----

void SparrowScene::updateTime()
{
    m_pTimeLabel->setString(table::TopBarTicker::clockText());
    // The clock text changes with every call, but signal and battery are read only on the ticks
    // that the shared ticker picks out.
    if (topBarTicker().tick()) {
        updateSignle();
        updateBattery();
    }
}

void SparrowScene::updateSignle() { m_pSignal->loadTexture(table::TopBarTicker::levelPicture("zzmj/sparrow/signal_", Util::getSignal())); }
void SparrowScene::updateBattery() { m_pBattery->loadTexture(table::TopBarTicker::levelPicture("zzmj/sparrow/battery_", Util::getBattery())); }

// ---- seats ----

int SparrowScene::viewOf(const PokerPlayerInfo* record) const
{
    if (record == nullptr || !PokerData::validChair(record->m_UserHead.wChairID)) {
        return -1;
    }
    const int view = PokerData::instance()->getPosBySeat(record->m_UserHead.wChairID);
    return view >= 0 && view < kViews ? view : -1;
}

// A seat that is not null also proves that the record is not null and has a valid chair. The tile
// methods rely on this: they test the seat alone and then use the record.
PlayerInfo* SparrowScene::seatOf(const PokerPlayerInfo* record) const
{
    const int view = viewOf(record);
    return view < 0 ? nullptr : m_pPlayerInfo[view];
}

// Calls one PlayerInfo method without arguments on the record's seat and does nothing if there is
// no seat. The four remove methods go through it; they do not change the record themselves.
void SparrowScene::withSeat(const PokerPlayerInfoPtr& record, void (PlayerInfo::*operation)())
{
    if (PlayerInfo* seat = seatOf(record.get())) {
        (seat->*operation)();
    }
}

// Takes a view, not a chair. Callers that have a chair must pass it through getPosBySeat first.
PlayerInfo* SparrowScene::getPlayerInfo(int position)
{
    return position >= 0 && position < kViews ? m_pPlayerInfo[position] : nullptr;
}

void SparrowScene::showPlayer(const PokerPlayerInfoPtr& record, bool check)
{
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr) {
        return;
    }
    seat->setPlayerInfo(record);
    seat->setVisible(true);
    const std::uint8_t status = record->m_UserHead.cbUserStatus;
    // Addresses are compared only at a live table, when the caller asks for it and while the
    // player is seated or ready; in a replay or with another status the seat is just filled and
    // shown.
    if (!getReplaying() && check && (status == USER_STATUS_SEATED || status == USER_STATUS_READY)) {
        compareIP();
    }
}

// Hides the seat and its ready icon. The view is worked out from the player's record, so this must
// be called while PokerData still has it; afterwards nothing is found and the seat stays on
// screen.
void SparrowScene::removePlayer(std::uint32_t userID)
{
    const PokerPlayerInfoPtr record = PokerData::instance()->getPlayerInfo(static_cast<std::int32_t>(userID));
    const int view = viewOf(record.get());
    if (view < 0) {
        return;
    }
    m_pPlayerInfo[view]->setVisible(false);
    if (engine::Node* ready = getChildByTag(kReadyIconTag + view)) {
        ready->setVisible(false);
    }
}

// Detaches the records and stops the seat timers, skipping empty slots. The destructor calls it
// first, while the seats still exist as children of the scene.
void SparrowScene::clearPlayerInfo()
{
    for (PlayerInfo* seat : m_pPlayerInfo) {
        if (seat != nullptr) {
            seat->setPlayerInfoEx(nullptr);
            seat->endTime();
        }
    }
}

void SparrowScene::showPlayerState(int chair, int status)
{
    ZTInfo(kTag, "SparrowScene::showPlayerState-wChairID=%d,state=%d", chair, status);
    if (PokerData::validChair(chair)) {
        if (PlayerInfo* seat = getPlayerInfo(PokerData::instance()->getPosBySeat(chair))) {
            seat->showState(status);
        }
    }
}

void SparrowScene::showReady(bool show) { m_pReadyButton->setVisible(show); }

void SparrowScene::showReadyIcon(int chair, bool show)
{
    ZTInfo(kTag, "showReadyIcon, seatId=%d, flag=%d", chair, show ? 1 : 0);
    if (!PokerData::validChair(chair)) {
        return;
    }
    if (engine::Node* ready = getChildByTag(kReadyIconTag + PokerData::instance()->getPosBySeat(chair))) {
        ready->setVisible(show);
    }
}

void SparrowScene::updateCopperCash(long long score) { setCopperCash(score); }

// Keeps three copies of the score in step: the member, the label and the one in UserInfo. Setting
// only one of them would leave the others with the old value.
void SparrowScene::setCopperCash(long long score)
{
    m_lCopperCash = score;
    m_pCoinLabel->setString(withNumber("", score));
    UserInfo::instance()->m_lScore = score;
}

void SparrowScene::setCellScore(int score) { m_pCellScoreLabel->setString(withNumber("", score)); }

void SparrowScene::showOpenUser(std::uint32_t userID, bool)
{
    const PokerPlayerInfoPtr record = PokerData::instance()->getPlayerInfo(static_cast<std::int32_t>(userID));
    const int view = viewOf(record.get());
    ZTInfo(kTag, "SparrowScene::showOpenUser-seat=%d,viewSeat=%d", record ? static_cast<int>(record->m_UserHead.wChairID) : -1, view);
    if (view >= 0) {
        m_pPlayerInfo[view]->showCrown(true);
    }
}

void SparrowScene::setBanker(int chair, bool banker)
{
    if (PokerData::validChair(chair)) {
        if (PlayerInfo* seat = getPlayerInfo(PokerData::instance()->getPosBySeat(chair))) {
            seat->setIsBanker(banker);
        }
    }
}

// Goes through all the chairs, so a former banker loses the mark in the same pass that gives it to
// the new one. With chair 2 as banker and a count of 3, chair 2 gets 3 and true and the others get
// 0 and false.
void SparrowScene::updateBankerCount(int count)
{
    PokerData* data = PokerData::instance();
    for (int chair = 0; chair < kGameChairs; ++chair) {
        if (PlayerInfo* seat = getPlayerInfo(data->getPosBySeat(chair))) {
            const bool banker = chair == data->m_wBankerUser;
            seat->updateBankerCount(banker ? count : 0, banker);
        }
    }
}

void SparrowScene::setPlayerTrustee(const PokerPlayerInfoPtr& record, bool trustee)
{
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr) {
        return;
    }
    record->m_bTrustee = trustee ? 1 : 0;
    seat->setTrustee(trustee);
    // Only the local player has trustee controls. The button and the panel are set to opposite
    // states: while the trustee is on, the button is dead and the panel with the cancel button is
    // up.
    if (viewOf(record.get()) == kOwnView) {
        m_pTrusteeButton->setTouchEnabled(!trustee);
        m_pCancelTrust->setVisible(trustee);
    }
}

// Sends the same request as the ready button without a tap. A replay has no live round to be ready
// for and sends nothing.
void SparrowScene::autoUserReadyReq()
{
    if (getReplaying()) {
        return;
    }
    m_pReadyButton->setVisible(false);
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendGetUserReadyReq(SendMsg::kGameSlot, user->m_dwUserID, user->m_wTableID, user->m_wChairID, USER_STATUS_READY);
}

// ---- counters and labels ----

void SparrowScene::showSparrows(bool show) { m_pWaitTip->setVisible(show); }

void SparrowScene::showGameStart(bool show)
{
    table::flashMahjongBanner(m_pGameStart, show);
}

// A table entered from the list never changes its invite button here. Elsewhere a request to show
// is overruled while the user is playing, but a request to hide always works.
void SparrowScene::showInvite(bool show)
{
    if (UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST) {
        return;
    }
    m_pInviteButton->setVisible(show && PokerData::instance()->m_cbUserStatus != USER_STATUS_PLAYING);
}

const char* SparrowScene::fishText()
{
    static const char* const fish[4] = {"没下鱼", "下鱼2道", "下鱼5道", "下鱼8道"};
    const std::uint32_t play = UserInfo::instance()->getGamePlayType();
    // Play types 1 to 3 pick their own text; 0 and any larger number fall back to the first. Type
    // 2 gives the third text, type 7 the first. The range test keeps the index inside the array.
    return play >= 1 && play <= 3 ? fish[play] : fish[0];
}

// Refreshes the middle three room labels; the first and last keep the text from buildTable. Only
// the text is set, so a row that buildTable hid stays hidden.
void SparrowScene::updateTableInfo()
{
    const UserInfo* user = UserInfo::instance();
    m_pRoomLabels[1]->setString(withNumber("", user->getNewTableId()));
    m_pRoomLabels[2]->setString(fishText());
    m_pRoomLabels[3]->setString(user->getZhuangXian() != 0 ? "" : "不带风");
    showInvite(true);
}

void SparrowScene::updateGameCount()
{
    // Both counts are made signed before the subtraction, so a current count above the total gives
    // a negative number and not a huge one. With 8 games and 3 counted the label says 5; with 9
    // counted the result is -1 and the label says 0.
    const long long left = static_cast<long long>(UserInfo::instance()->getGameCount()) -
                           static_cast<long long>(PokerData::instance()->getCurrentGameCount());
    m_pGameCountLabel->setString(withNumber("剩余", left < 0 ? 0 : left, "局"));
}

// Besides writing the number, this brings up the dial and its digits. Code that wants them hidden
// must hide them after this call, as both resets do with hideCentre. m_nLeftCardCount has to be
// set beforehand.
void SparrowScene::updateLeftCardCount()
{
    m_pClockBack->setVisible(true);
    m_pClockNumber->setVisible(true);
    m_pLeftCardLabel->setString(withNumber("剩余", m_nLeftCardCount, "张"));
}

void SparrowScene::updateWaitTimeTf(const std::string& text) { m_pClockNumber->setString(text); }

// Moves the turn to a chair: the seat clocks of the other views are hidden, the clock of the
// acting seat is started and one mark on the dial is lit. Seats are addressed by view and marks by
// chair, so the two numbers must not be mixed.
void SparrowScene::updateDirectionMark(int chair)
{
    ZTInfo(kTag, "SparrowScene::updateDirectionMark--seat=%d", chair);
    if (!PokerData::validChair(chair)) {
        return;
    }
    PokerData* data = PokerData::instance();
    const int turnView = data->getPosBySeat(chair);
    for (int view = 0; view < kViews; ++view) {
        if (view != turnView) {
            m_pPlayerInfo[view]->hideClock();
        }
    }
    if (PlayerInfo* seat = getPlayerInfo(turnView)) {
        seat->startTime();
    }
    // A replay lights the chair after the acting one.
    const int lit = getReplaying() ? (chair + 1) % kViews : chair;
    // With four chairs the step in a replay wraps round, so an acting chair 3 lights mark 0. Every
    // mark is set in the loop, which puts out the one lit before.
    for (int i = 0; i < kViews; ++i) {
        m_pDirection[i]->setVisible(i == lit);
    }
    rotateClock();
}

// ---- tiles ----

void SparrowScene::removeHandCards(const PokerPlayerInfoPtr& record) { withSeat(record, &PlayerInfo::removeHandCards); }

void SparrowScene::removeWeaveItemCards(const PokerPlayerInfoPtr& record) { withSeat(record, &PlayerInfo::removeWeaveItemCards); }

void SparrowScene::removeAllOutCards(const PokerPlayerInfoPtr& record) { withSeat(record, &PlayerInfo::removeAllOutCards); }

void SparrowScene::removeAllOperate(const PokerPlayerInfoPtr& record) { withSeat(record, &PlayerInfo::removeAllOperate); }

// Draws the hand afresh from the record, so the record has to be changed first. In a replay the
// tiles go through setHuCard instead of the seat's ordinary hand row.
void SparrowScene::setHandCards(const PokerPlayerInfoPtr& record)
{
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr) {
        return;
    }
    if (getReplaying()) {
        setHuCard(record);
        return;
    }
    seat->setHandCards(record->m_vecHandCards, viewOf(record.get()), true);
}

void SparrowScene::setSendCard(const PokerPlayerInfoPtr& record, std::uint8_t tile)
{
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr || rowFull(record->m_vecHandCards.size(), kMaxHandTiles, "setSendCard, hand full ERROR !!!")) {
        return;
    }
    const int view = viewOf(record.get());
    const bool replaying = getReplaying();
    // A live opponent's tile becomes 0, on the table and in the record alike: the hand grows by
    // one tile without showing a face. The local player, and anybody in a replay, gets the real
    // tile.
    const std::uint8_t shown = replaying || view == kOwnView ? tile : 0;
    seat->setSendCard(view, shown, replaying);
    record->addHandCard(shown);
    record->updateHandCard();
}

// Carries out one live discard: the seat clock stops, the tile goes to the table and the record,
// it leaves the hand, and the hand is drawn again. Then come the check for a followed banker, the
// popup, the pointer and the two sounds. A full discard row stops it before anything has changed.
void SparrowScene::setOutCard(const PokerPlayerInfoPtr& record, std::uint8_t tile)
{
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr || rowFull(record->m_vecOutCards.size(), kMaxDiscards, "setOutCard, discards full ERROR !!!")) {
        return;
    }
    const int view = viewOf(record.get());
    // A live discard ends the seat's turn; restoring a table's discards leaves its clock running.
    seat->hideClock();
    // The size is read before the tile is added to the record, so it is the index of the new tile:
    // 0 for the first discard, 1 for the second.
    seat->setOutCard(view, tile, static_cast<int>(record->m_vecOutCards.size()));
    record->m_vecOutCards.push_back(tile);
    record->removeHandCard(tile, getReplaying());
    setHandCards(record);

    // The first four discards of a round all the same tile: everybody followed the banker.
    if (m_nFollowCount >= 0) {
        // A value of -1 switches the check off until reset sets it back to 0. Four discards of
        // tile 5 count 1, 2, 3, 4 and bring up the banner. After 5, 5, 7 the third discard sets
        // -1, and later ones are no longer looked at.
        ++m_nFollowCount;
        if (m_nFollowCount == 1) {
            m_cbFirstOutCard = tile;
        } else if (tile != m_cbFirstOutCard) {
            m_nFollowCount = -1;
        }
        if (m_nFollowCount == 4) {
            m_nFollowCount = -1;
            if (engine::Sprite* follow = engine::Sprite::create("zzmj/sparrow/genzhuang.png")) {
                follow->setPosition({m_visibleSize.width / 2, m_visibleSize.height / 2});
                follow->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::RemoveSelf::create(), nullptr));
                addChild(follow, 490, kFollowTag);
            }
        }
    }
    showOutCard(view, tile);
    const int gender = genderFlag(record.get());
    char voice[96];
    // Local voices have one recording for each gender and tile, dialect voices two. Gender 1 and
    // tile 18 give sound-1-18.mp3, or dialect_sound_1_18_0.mp3 and its twin ending in 1.
    if (PokerData::instance()->getSoundType() == SOUND_TYPE_LOCAL) {
        std::snprintf(voice, sizeof voice, "zzmj/music/sound-%d-%d.mp3", gender, static_cast<int>(tile));
    } else {
        std::snprintf(voice, sizeof voice, "zzmj/music/dialect_sound_%d_%d_%d.mp3", gender, static_cast<int>(tile), coin());
    }
    if (SparrowCard* last = seat->getLastOutCard()) {
        // The tile belongs to another parent, so its place is taken to world coordinates and from
        // there into the scene, 35 higher, to put the pointer above it. This must come after the
        // seat has placed the discard, or the pointer would go to the one before.
        const engine::Vec2 at = last->getParent()->convertToWorldSpace(last->getPosition());
        // The jump keeps the place it started from, so it starts again from the new one.
        m_pOutCardTip->stopAllActions();
        m_pOutCardTip->setPosition(convertToNodeSpace({at.x, at.y + 35}));
        m_pOutCardTip->runAction(engine::RepeatForever::create(engine::JumpBy::create(0.5f, {0, 0}, 20, 1)));
        m_pOutCardTip->setVisible(true);
    }
    SoundManager::instance()->playEffect(voice);
    SoundManager::instance()->playEffect(SoundManager::kOutCard);
}

// Restores a row of discards and rebuilds the record's list from it. Unlike setOutCard it plays no
// sound, shows no popup, leaves the hand and the seat clock alone and does not count towards
// following the banker. The array must hold at least count tiles; a null array changes nothing.
void SparrowScene::setAllOutCards(const PokerPlayerInfoPtr& record, int count, const std::uint8_t* tiles)
{
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr || tiles == nullptr) {
        return;
    }
    const int view = viewOf(record.get());
    record->m_vecOutCards.clear();
    for (int i = 0; i < count; ++i) {
        seat->setOutCard(view, tiles[i], static_cast<int>(record->m_vecOutCards.size()));
        record->m_vecOutCards.push_back(tiles[i]);
        ZTInfo(kTag, "viewSeat=%d,card=%d", view, static_cast<int>(tiles[i]));
    }
}

void SparrowScene::setWeaveItemCard(const PokerPlayerInfoPtr& record, const CMD_WeaveItem& weave, bool flag)
{
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr) {
        return;
    }
    // The seat call below is not handed the meld, only the view and the flag, so the meld has to
    // be in the record before it.
    record->addWeaveItem(weave);
    seat->setWeaveItem(viewOf(record.get()), flag);
}

// Draws the melds already in the record again and adds none, which lets gameEnd call it for each
// chair without doubling them.
void SparrowScene::setAllWeaveItemCard(const PokerPlayerInfoPtr& record, bool flag)
{
    if (PlayerInfo* seat = seatOf(record.get())) {
        seat->setWeaveItem(viewOf(record.get()), flag);
    }
}

void SparrowScene::setListenCard(const PokerPlayerInfoPtr& record)
{
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr) {
        return;
    }
    seat->setListenCard(viewOf(record.get()), record->m_vecHandCards);
    // The mark in the record outlasts the drawing, so later code can see that this player has
    // declared.
    record->m_bListen = 1;
}

void SparrowScene::setHuCard(const PokerPlayerInfoPtr& record)
{
    if (PlayerInfo* seat = seatOf(record.get())) {
        seat->setHuCard(viewOf(record.get()), record->m_vecHandCards);
    }
}

// Shows the discarded tile large beside the seat for one second. The former popup goes first, so
// two never overlap, and a position outside the views merely clears it. The own view counts its
// height from the bottom, the others from the middle: at 1280 by 720, view 0 gets (340, 370), view
// 1 (640, 250) and view 3 (640, 500).
void SparrowScene::showOutCard(int position, std::uint8_t tile)
{
    removeChildByTag(kOutShowTag);
    if (position < 0 || position >= kViews) {
        return;
    }
    static const engine::Vec2 offsets[kViews] = {{-300, 10}, {0, 250}, {300, 10}, {0, 140}};
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    auto* popup = engine::ui::ImageView::create("zzmj/sparrow/card_out_bg.png");
    popup->setPosition(position == kOwnView ? engine::Vec2{w / 2 + offsets[position].x, offsets[position].y}
                                            : engine::Vec2{w / 2 + offsets[position].x, h / 2 + offsets[position].y});
    const engine::Size ps = popup->getContentSize();
    if (SparrowCard* card = CardLoader::getOutCardShow(tile)) {
        card->setPosition({ps.width / 2, ps.height / 2});
        card->setScale(1.2f);
        if (engine::Node* face = card->getChildByTag(100)) {
            face->setPositionY(face->getPositionY() - 5);
        }
        popup->addChild(card);
    }
    popup->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::RemoveSelf::create(), nullptr));
    addChild(popup, 500, kOutShowTag);
}

// ---- turn and offers ----

void SparrowScene::showPlayerOperate(const PokerPlayerInfoPtr& record, std::uint8_t tile, std::uint8_t mask,
                                     const tagGangCardResult& kongs)
{
    if (getReplaying()) {
        return;
    }
    PlayerInfo* seat = seatOf(record.get());
    if (seat == nullptr) {
        return;
    }
    const int view = viewOf(record.get());
    // Compares chairs, not views. The seat is told whether it is the local player's turn, because
    // an offer on an own draw differs from a claim on somebody else's discard. A mask of 0 means
    // there is nothing to offer.
    const bool ownTurn = PokerData::instance()->m_wCurUserSeatId == UserInfo::instance()->m_wChairID;
    ZTInfo(kTag, "SparrowScene::showPlayerOperate--viewSeat=%d,isMyself=%d,actionMask=%d,card=%0x", view, ownTurn ? 1 : 0,
           static_cast<int>(mask), static_cast<unsigned>(tile));
    if (mask != 0) {
        seat->showOperate(view, tile, mask, ownTurn, kongs);
    }
}

void SparrowScene::playEffect(int effect, int view)
{
    if (effect < 0 || effect >= kEffectCount || view < 0 || view >= kViews || m_pEffect[effect] == nullptr) {
        return;
    }
    static const engine::Vec2 offsets[kViews] = {{-400, 30}, {-50, 300}, {400, 30}, {-50, 140}};
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    engine::Sprite* node = m_pEffect[effect];
    // Ends what is left of an earlier showing. Otherwise, when an effect is played again after 0.6
    // seconds, the old hide action would make it vanish 0.4 seconds into the second showing.
    node->stopAllActions();
    node->setPosition(view == kOwnView ? engine::Vec2{w / 2 + offsets[view].x, offsets[view].y}
                                       : engine::Vec2{w / 2 + offsets[view].x, h / 2 + offsets[view].y});
    node->setVisible(true);
    if (m_pEffectAnimate[effect] != nullptr) {
        // Each showing gets a new Animate made from the stored animation. It runs side by side
        // with the action below, which hides the sprite after one second.
        node->runAction(engine::Animate::create(m_pEffectAnimate[effect]->getAnimation()));
    }
    node->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::Hide::create(), nullptr));
}

// Picks the voice for an action. A self-drawn win has recordings of its own and does not use the
// voice number; anything else is named by gender and number, so a local male voice 3 is
// actSound-1-3.mp3. Dialect names get a random 0 or 1 at the end. A missing record is voiced as
// female.
void SparrowScene::playOperateVoice(const PokerPlayerInfo* record, int voice, bool selfDrawn)
{
    const bool male = genderFlag(record) == 1;
    const bool local = PokerData::instance()->getSoundType() == SOUND_TYPE_LOCAL;
    char path[96];
    if (selfDrawn) {
        if (local) {
            std::snprintf(path, sizeof path, "%s", male ? SoundManager::kManZimo : SoundManager::kWomanZimo);
        } else {
            std::snprintf(path, sizeof path, male ? "dialect_man_zimo_%d" : "dialect_woman_zimo_%d", coin());
        }
    } else if (local) {
        std::snprintf(path, sizeof path, "zzmj/music/actSound-%d-%d.mp3", male ? 1 : 0, voice);
    } else {
        std::snprintf(path, sizeof path, "zzmj/music/dialect_actSound-%d-%d-%d.mp3", male ? 1 : 0, voice, coin());
    }
    SoundManager::instance()->playEffect(path);
}

// Shows the outcome of an action on a tile: a claim, a kong, a declaration, a win or a pass.
// mahjongOperation works out which tiles leave the hand, whether a meld forms and which effect and
// voice go with it; this method applies that to the records, the seats and the sounds.
void SparrowScene::showPlayeroperateResault(const CMD_S_OperateResult& result, bool flag)
{
    if (result.wOperateUser == kNoChair) {
        ZTInfo(kTag, "%s", "SparrowScene::showPlayeroperateResault--荒庄（流局）");
        return;
    }
    // The local player's offers are taken down before the chair and the code are checked, so they
    // also vanish when the result is a pass. Only a round without a winner returns earlier.
    m_pPlayerInfo[kOwnView]->removeAllOperate();
    if (!PokerData::validChair(result.wOperateUser)) {
        return;
    }
    PokerData* data = PokerData::instance();
    const PokerPlayerInfoPtr actor = data->getPlayerInfoBySeatId(result.wOperateUser);
    const PokerPlayerInfoPtr provider = PokerData::validChair(result.wProvideUser) ? data->getPlayerInfoBySeatId(result.wProvideUser) : nullptr;
    PlayerInfo* seat = seatOf(actor.get());
    const std::uint8_t code = result.cbOperateCode;
    const std::uint8_t c = result.cbOperateCard;
    if (code == WIK_NULL) {
        return;
    }
    const bool fromOther = result.wOperateUser != result.wProvideUser;
    // Tells whether the actor already has a pung of this tile on the table. In mahjong a kong
    // added to such a pung takes one tile from the hand, while a concealed one takes four. The
    // loop is bounded by the array size as well as the count, so a count that is too large cannot
    // read past the end.
    bool pengHeld = false;
    for (int m = 0; actor && m < actor->m_cbWeaveCount && m < kMaxWeaves; ++m) {
        const CMD_WeaveItem& item = actor->m_WeaveItems[static_cast<std::size_t>(m)];
        pengHeld = pengHeld || (item.cbWeaveKind == WIK_PENG && item.cbCenterCard == c);
    }
    const table::MahjongOperation op = table::mahjongOperation(code, c, !fromOther, pengHeld, provider != nullptr);
    for (int i = 0; seat != nullptr && i < op.removeCount; ++i) {
        seat->removeCardFormHand(1, static_cast<std::uint8_t>(op.remove[i]), getReplaying());
    }
    if (code == WIK_LISTEN && actor) {
        setListenCard(actor);
    }
    CMD_WeaveItem meld{};
    meld.cbWeaveKind = code;
    meld.cbCenterCard = c;
    meld.cbPublicCard = op.open ? 1 : 0;
    meld.wProvideUser = result.wProvideUser;
    const bool isMeld = op.meld;
    // The claimed discard leaves its provider's row.
    if ((isMeld || code == WIK_CHI_HU) && fromOther && provider) {
        provider->removeCardFromDisCard(c);
        if (PlayerInfo* from = seatOf(provider.get())) {
            from->removeOutCardAtLast();
        }
    }
    if (isMeld && actor) {
        // The meld is stored and drawn before the hand, which setHandCards then draws from the
        // record as it stands after that change.
        setWeaveItemCard(actor, meld, flag);
        setHandCards(actor);
        SoundManager::instance()->playEffect(SoundManager::kOutCard);
    }
    if (op.hidePointer) {
        m_pOutCardTip->setVisible(false);
    }
    // This needs no test for a missing actor: viewOf answers -1 for it, and playEffect ignores a
    // view or an effect number out of range.
    playEffect(op.effect, viewOf(actor.get()));
    if (actor) {
        playOperateVoice(actor.get(), op.voice, code == WIK_CHI_HU && !fromOther);
    }
}

void SparrowScene::showLouHu(bool show, int value)
{
    // The count is kept in the scene, so gameEnd and reset can set it to zero when they hide the
    // label.
    table::stepMissedWinLabel(m_pLouHuLabel, m_nLouHuCount, show, value);
}

// ---- round end and resets ----

void SparrowScene::hideCentre()
{
    m_pClockBack->setVisible(false);
    m_pScoreNumber->setVisible(false);
    m_pTrusteeButton->setTouchEnabled(false);
    m_pCancelTrust->setVisible(false);
    removeChildByTag(kOutShowTag);
}

void SparrowScene::gameEnd(const CMD_S_GameEnd& record)
{
    showAccount(record);
    hideCentre();
    m_pClockNumber->setVisible(false);
    m_pLouHuLabel->setVisible(false);
    m_nLouHuCount = 0;
    PokerData* data = PokerData::instance();
    for (int chair = 0; chair < kGameChairs; ++chair) {
        // A chair without a player gives no seat and is passed over. The melds are drawn again
        // from the records, this time with the flag set.
        setAllWeaveItemCard(data->getPlayerInfoBySeatId(chair), true);
    }
}

void SparrowScene::showAccount(const CMD_S_GameEnd& record)
{
    // There is at most one account panel, found by its tag. An existing one is shown at once; a
    // new one appears after two seconds, which leaves the one-second action effects time to
    // finish.
    if (engine::Node* old = getChildByTag(kAccountTag)) {
        old->setVisible(true);
        return;
    }
    Account* panel = Account::create(record);
    if (panel == nullptr) {
        return;
    }
    panel->setPosition({0, 0});
    panel->setVisible(false);
    panel->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f), engine::Show::create(), nullptr));
    addChild(panel, 1000, kAccountTag);
}

// During the two seconds before a new panel appears it already exists but is hidden, and the
// answer is still false.
bool SparrowScene::isShowAccount() const
{
    const engine::Node* panel = getChildByTag(kAccountTag);
    return panel != nullptr && panel->isVisible();
}

void SparrowScene::setAccountViewCanReset(bool)
{
    auto* panel = dynamic_cast<Account*>(getChildByTag(kAccountTag));
    if (panel != nullptr && panel->isVisible()) {
        panel->setCanReset(false);
    }
}

void SparrowScene::showBaoPei(int position, bool show)
{
    if (position >= 0 && position < kViews) {
        m_pWarning[position]->setVisible(show);
    }
}

// Clears the table for a new start: counters, centre, hands, marks and warnings. The other seats
// are hidden until showPlayer fills them again, while the local player's seat stays. Setting the
// follow count to 0 also arms the check in setOutCard again.
void SparrowScene::reset()
{
    m_nLeftCardCount = 0;
    m_cbFirstOutCard = 0;
    m_nFollowCount = 0;
    m_nLouHuCount = 0;
    // Comes before the hiding below because it switches on the dial and the digits; in the other
    // order both would stay on an empty table.
    updateLeftCardCount();
    m_pClockNumber->setVisible(false);
    m_pLouHuLabel->setVisible(false);
    hideCentre();
    m_pWaitTip->setVisible(true);
    for (int view = 0; view < kViews; ++view) {
        m_pPlayerInfo[view]->reset();
        m_pDirection[view]->setVisible(false);
        m_pListenFlag[view]->setVisible(false);
        showBaoPei(view, false);
        if (view != kOwnView) {
            m_pPlayerInfo[view]->setVisible(false);
        }
    }
    PokerData::instance()->setReplaying(false);
    m_pOutCardTip->setVisible(false);
}

// The lighter reset for a reconnect. The other seats stay visible, and the follow and missed-win
// counts, the warnings and the discard pointer are left as they are. Here too the tile count is
// written before hideCentre, because writing it shows the dial.
void SparrowScene::reconnectedReset()
{
    m_nLeftCardCount = 0;
    updateLeftCardCount();
    hideCentre();
    m_pWaitTip->setVisible(true);
    for (int view = 0; view < kViews; ++view) {
        m_pPlayerInfo[view]->reset();
        m_pDirection[view]->setVisible(false);
        m_pListenFlag[view]->setVisible(false);
    }
    // From here on the scene counts as live again: offers are shown, ready requests are sent and
    // opponents' draws are hidden.
    PokerData::instance()->setReplaying(false);
}

} // namespace hslzmj
