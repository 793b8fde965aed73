// The table's frame: creation and binding, the widgets found by tag and the seat of a chair,
// entering and leaving the screen, and the clock and battery of the score bar.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "ddz/LordUtil.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/CallScore.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/Clock.h"
#include "ddz/ui/HandCards.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/Takeout.h"
#include "ddz/ui/TakeoutCards.h"
#include "ddz/ui/TopMenu.h"

#include "table/MahjongSeat.h"
#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace ddz {

using namespace scenesteps;

namespace {

const char* const kTimeKey = "lord_update_time";
// onEnter picks these by index and onExit removes them by looping over the array, so a changed
// order rebinds the handlers and a new name needs an observer there.
const char* const kNotices[] = {"GAME_DISCONNECT", "GAME_DISCONNECT_SERVER", "GAME_ENTER_BACKGROUND",
                                "GAME_ENTER_FROEGROUND", "DELAY_REMUSE_MUSIC"};

// One count for every table of the game, so that a table opened mid-count refreshes its battery
// when the game's count comes round.
table::TopBarTicker& topBarTicker()
{
    static table::TopBarTicker ticker;
    return ticker;
}

} // namespace

LordScene* LordScene::create()
{
    auto* scene = new LordScene();
    scene->autorelease();
    return scene;
}

LordScene::LordScene()
{
    // Paired with the destructor, so the screen stays awake for the scene object's whole life, not
    // just between onEnter and onExit.
    Util::keepScreenOn(true);
}

LordScene::~LordScene()
{
    ZTInfo(kTag, "%s", "  ~LordScene()  ");
    Util::keepScreenOn(false);
}

bool LordScene::getReplaying()
{
    return LordData::instance()->getReplaying();
}

void LordScene::bindData(LordData* data)
{
    m_pLordData = data;
}

bool LordScene::init()
{
    if (!SceneBase::init()) {
        return false;
    }
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The listener claims every touch by returning true from began, and swallowing then keeps it
    // from listeners of lower priority.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

int LordScene::ownChair() const
{
    return UserInfo::instance()->m_wChairID;
}

// Turns a chair into a screen position relative to the player's own chair. A chair or own chair
// outside the table gives -1, which the position getters below turn into null, so callers may
// chain them without a range check.
int LordScene::posOf(unsigned short chair) const
{
    const int own = ownChair();
    if (chair >= LordData::kChairCount || own >= LordData::kChairCount) {
        return -1;
    }
    return LordUtil::getPosBySeat(own, chair);
}

engine::Node* LordScene::widget(int tag) const
{
    // The root is null again after onExit, so each getter built on this returns null then and
    // callers must check the result.
    return m_pRoot != nullptr ? m_pRoot->getChildByTag(tag) : nullptr;
}

PlayerInfo* LordScene::getPlayerPanel(int pos) const
{
    // Indexed by position, because the tag values do not follow it: position 0 is tag 102,
    // position 1 is 100 and position 2 is 101.
    static const int tags[] = {kTagPlayerPos0, kTagPlayerPos1, kTagPlayerPos2};
    return pos >= 0 && pos <= 2 ? dynamic_cast<PlayerInfo*>(widget(tags[pos])) : nullptr;
}

TakeoutCards* LordScene::getTakeoutRow(int pos) const
{
    static const int tags[] = {kTagTakeoutPos0, kTagTakeoutPos1, kTagTakeoutPos2};
    return pos >= 0 && pos <= 2 ? dynamic_cast<TakeoutCards*>(widget(tags[pos])) : nullptr;
}

HandCards* LordScene::getHandCardsWidget() const { return dynamic_cast<HandCards*>(widget(kTagHandCards)); }

Takeout* LordScene::getTakeoutWidget() const { return dynamic_cast<Takeout*>(widget(kTagTakeout)); }

CallScore* LordScene::getCallScoreWidget() const { return dynamic_cast<CallScore*>(widget(kTagCallScore)); }

Clock* LordScene::getClock() const { return dynamic_cast<Clock*>(widget(kTagClock)); }

TopMenu* LordScene::getTopMenu() const { return dynamic_cast<TopMenu*>(widget(kTagTopMenu)); }

CardsCount* LordScene::getCardsCount(int pos) const
{
    // Position 1 has no counter tag, so a count set for that seat finds no widget and is dropped.
    return dynamic_cast<CardsCount*>(widget(pos == 0 ? kTagCountPos0 : pos == 2 ? kTagCountPos2 : -1));
}

engine::Node* LordScene::getSpeakIcon(int pos) const
{
    // Counts on the three speak tags being consecutive: 114, 115 and 116. Another tag placed among
    // them would be returned as an icon.
    return pos >= 0 && pos <= 2 ? widget(kTagSpeakPos0 + pos) : nullptr;
}

void LordScene::onEnter()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    auto disconnect = [this](void*) {
        PromptLayer::createObject("与游戏服务器连接断开，您将退回大厅");
        // The prompt stays up for two seconds before the stand-up request goes out and the table
        // is left. The delayed step captures nothing from the scene and reads the user's table and
        // chair when it runs.
        scheduleOnce(
            [](float) {
                UserInfo* user = UserInfo::instance();
                SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
                VisibleRect::lazyInit_1280();
                LordMessageController::instance()->onQuitGame(false);
            },
            2.0f, "lord_disconnect");
    };
    notices->addObserver(this, disconnect, kNotices[0]);
    notices->addObserver(this, disconnect, kNotices[1]);
    notices->addObserver(this, [](void*) {
        // Dispatch is held before the animation stops, so game messages wait while the app is in
        // the background.
        pauseDispatch(true);
        engine::Director::getInstance()->stopAnimation();
        SoundManager::instance()->pauseBackgroundMusic();
    }, kNotices[2]);
    // Serves both the return to the foreground and the delayed music notice. Drawing restarts at
    // once, while messages and music follow a second later.
    auto foreground = [this](void*) {
        engine::Director::getInstance()->startAnimation();
        scheduleOnce(
            [](float) {
                pauseDispatch(false);
                SoundManager::instance()->resumeBackgroundMusic();
            },
            1.0f, "lord_foreground");
    };
    notices->addObserver(this, foreground, kNotices[3]);
    notices->addObserver(this, foreground, kNotices[4]);
    SceneBase::onEnter();

    SoundManager* sound = SoundManager::instance();
    // The first run stores defaults: nothing muted and half volume. Later runs push the stored
    // volume and mute flag to the audio side again, without changing them.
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
    // The clock text is refreshed each second under a fixed key, the one onExit uses to unschedule
    // it.
    schedule([this](float) { updateTime(); }, 1.0f, kTimeKey);
}

// Takes the table apart in step with onEnter: observers go first, then sound, pointers, children
// and timers. The base class is called last.
void LordScene::onExit()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    for (const char* name : kNotices) {
        notices->removeObserver(this, name);
    }
    // A table left in the middle of a deal or in the background may still be holding dispatch;
    // releasing it here keeps later messages from being stuck.
    pauseDispatch(false);
    SoundManager::instance()->stopAllEffects();
    SoundManager::instance()->stopBgMusic();
    ZTInfo(kTag, "%s", "  onExit()  ");
    // These are plain pointers to the game state and to widgets, which removeAllChildren may
    // destroy below. Nulling them first lets a late step such as afterDeal notice that the table
    // is gone and return. A new widget field belongs in this list too.
    m_pLordData = nullptr;
    m_pRoot = nullptr;
    m_pTime = nullptr;
    m_pBattery = nullptr;
    m_pScore = nullptr;
    m_pRoomNumber = nullptr;
    m_pTotalGames = nullptr;
    m_pGameCount = nullptr;
    m_pGameCountCaption = nullptr;
    m_pGameStart = nullptr;
    m_pSettingsPanel = nullptr;
    m_pBg = nullptr;
    m_pInvite = nullptr;
    m_pDismiss = nullptr;
    m_pChat = nullptr;
    m_pVoice = nullptr;
    setLastCards(std::nullopt);
    removeAllChildren();
    unschedule(kTimeKey);
    unschedule(kVoiceKey);
    // The recorder exists only once it has been made, so a table where nobody recorded has nothing
    // to stop. The collected voice records are cleared either way.
    if (m_voiceRecorder) {
        m_voiceRecorder->stop();
    }
    DataManager::getInstance()->clearVoiceRecords();
    SceneBase::onExit();
}

void LordScene::onBackPressed()
{
    // The back key is deliberately without effect at the table and does not reach the base class
    // handler.
    ZTInfo(kTag, "%s", "onBackPressed, Do Nothing");
}

void LordScene::updateTime()
{
    const engine::clock::LocalTime now = engine::clock::localTime();
    char text[16];
    // Pads both parts to two digits, so five past nine reads 09:05.
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
    if (m_pTime != nullptr) {
        m_pTime->setString(text);
    }
    // The time is written on each call, but the battery level is read and its picture reloaded
    // only when the shared count comes round. The tick must run even without a battery widget,
    // because the count belongs to all tables.
    if (!topBarTicker().tick()) {
        return;
    }
    const std::string file = table::TopBarTicker::levelPicture("ddz/lord/battery_", Util::getBattery());
    if (m_pBattery != nullptr) {
        m_pBattery->loadTexture(file);
    }
}

} // namespace ddz
