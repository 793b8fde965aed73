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

namespace {

const char* const kTag = "LordScene";
const char* const kFont = "微软雅黑";
const char* const kEffects = "zmz/lord/anim/";
const char* const kPassCardKey = "zmz_pass_card";
const char* const kAfterDealKey = "zmz_after_deal";
const char* const kBackHallKey = "zmz_back_hall";
const char* const kAutoExitKey = "zmz_auto_exit";
const char* const kInviteRestKey = "zmz_invite_rest";
const char* const kDismissRestKey = "zmz_dismiss_rest";
const char* const kDisconnect = "GAME_DISCONNECT";
const char* const kDisconnectServer = "GAME_DISCONNECT_SERVER";
const char* const kBackground = "GAME_ENTER_BACKGROUND";
const char* const kForegroundNotices[] = {"GAME_ENTER_FROEGROUND", "DELAY_REMUSE_MUSIC"};
const char* const kForegroundKey = "zmz_foreground";
const char* const kClick = "zmz/audio/button/audio_button_click.mp3";
constexpr int kDismissRestSeconds = 20;

constexpr std::uint8_t kStatusPlaying = 5;
constexpr int kMaxPlay = 16;

enum Tags {
    kTagPanelOwn = 100,
    kTagPanelRight = 101,
    kTagPanelLeft = 102,
    kTagTakeout = 104,
    kTagReadyButton = 105,
    kTagHand = 106,
    kTagPlayedOwn = 107,
    kTagPlayedRight = 108,
    kTagPlayedLeft = 109,
    kTagClock = 112,
    kTagSpeakOwn = 113,
    kTagSpeakRight = 114,
    kTagSpeakLeft = 115,
    kTagCountRight = 116,
    kTagCountLeft = 117,
    kTagReadyOwn = 123,
    kTagReadyRight = 124,
    kTagReadyLeft = 125,
    kTagDeal = 121,
    kTagNoBigPrompt = 130,
    kTagReplayOwn = 136,
    kTagReplayRight = 137,
    kTagReplayLeft = 138,
};

// Tags by view position 0 (left), 1 (own), 2 (right); 0 where the position has none.
constexpr int kPanelTags[] = {kTagPanelLeft, kTagPanelOwn, kTagPanelRight};
constexpr int kPlayedTags[] = {kTagPlayedLeft, kTagPlayedOwn, kTagPlayedRight};
constexpr int kSpeakTags[] = {kTagSpeakLeft, kTagSpeakOwn, kTagSpeakRight};
constexpr int kCountTags[] = {kTagCountLeft, 0, kTagCountRight};
constexpr int kReadyTags[] = {kTagReadyLeft, kTagReadyOwn, kTagReadyRight};
constexpr int kReplayTags[] = {kTagReplayLeft, kTagReplayOwn, kTagReplayRight};

bool isPos(int pos) { return pos >= 0 && pos <= 2; }

CardList toList(const unsigned char* cards, int count)
{
    if (cards == nullptr || count <= 0) {
        return {};
    }
    return CardList(cards, cards + std::min(count, kMaxPlay));
}

engine::ui::ImageView* addImage(engine::Node* parent, const std::string& file, const engine::Vec2& at,
                                const engine::Vec2& anchor, int z, int tag, bool visible)
{
    engine::ui::ImageView* image = engine::ui::ImageView::create(file);
    image->setAnchorPoint(anchor);
    image->setPosition(at);
    image->setVisible(visible);
    parent->addChild(image, z, tag);
    return image;
}

engine::ui::Text* addLabel(engine::Node* parent, const std::string& text, const engine::Color3B& colour, float x, float y)
{
    engine::ui::Text* label = engine::ui::Text::create(text, kFont, 18);
    label->setAnchorPoint({0, 0.5f});
    label->setColor(colour);
    label->setPosition({x, y});
    parent->addChild(label, 1000);
    return label;
}

} // namespace

LordScene* LordScene::create()
{
    return new LordScene();
}

LordScene::LordScene()
{
    Util::keepScreenOn(true);
}

LordScene::~LordScene()
{
    ZTInfo(kTag, "%s", "  ~LordScene()  ");
    Util::keepScreenOn(false);
    // the controller keeps a plain pointer to its play scene
    LordMessageController* controller = LordMessageController::instance();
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
    const bool showNumbers = (m_LordData == nullptr || (m_LordData->m_dwServerRule & ROOM_RULE_AUTO_SEAT) == 0) &&
                             user->getEnterGameType() != 0;
    const engine::Color3B white{255, 255, 255};
    const engine::Color3B yellow{255, 222, 0};
    engine::ui::Text* room = addLabel(m_mainLayout, "房间号:", white, 0, rt.y - 20);
    room->setPositionX(c.x - room->getContentSize().width);
    engine::ui::Text* number = addLabel(m_mainLayout, std::to_string(user->getNewTableId()), white,
                                        c.x + 5, rt.y - 20);
    engine::ui::Text* round = addLabel(m_mainLayout, "第:", white, 0, rt.y - 45);
    const float roundX = c.x - round->getContentSize().width - 20;
    round->setPositionX(roundX);
    const float roundRight = roundX + round->getContentSize().width;
    engine::ui::Text* total = addLabel(m_mainLayout, std::to_string(user->getGameCount()), yellow, roundRight + 35, rt.y - 45);
    engine::ui::Text* slash = addLabel(m_mainLayout, "/", white, roundRight + 25, rt.y - 45);
    const unsigned current = m_LordData != nullptr ? m_LordData->getCurrentGameCount() : 0;
    m_curCountLabel = addLabel(m_mainLayout, std::to_string(current), yellow, roundRight + 5, rt.y - 45);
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
        panel->setVisible(pos == 1);
        m_mainLayout->addChild(panel, 0, kPanelTags[pos]);
    }
    const engine::Vec2 readyAt[] = {{lb.x + 130, rt.y - 130}, {lb.x + 130, lb.y + 182}, {rt.x - 130, rt.y - 130}};
    for (int pos = 0; pos < 3; ++pos) {
        addImage(m_mainLayout, "zmz/lord/ready_icon.png", readyAt[pos], {0.5f, 0.5f}, 0, kReadyTags[pos], false);
    }

    HandCards* hand = HandCards::create(this);
    hand->setPosition(lb);
    hand->setVisible(!replaying);
    m_mainLayout->addChild(hand, 3, kTagHand);

    const engine::Vec2 playedAt[] = {{lb.x + 110, rt.y - 90}, {lb.x, lb.y + 180}, {rt.x - 110, rt.y - 90}};
    const engine::Vec2 replayAt[] = {{lb.x, rt.y - 235}, {lb.x, lb.y}, {rt.x, rt.y - 235}};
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
        if (type != engine::ui::TouchEventType::ENDED) {
            return;
        }
        ZTInfo(kTag, "type=%d", static_cast<int>(type));
        stopAlarm();
        ready->setVisible(false);
        unschedule(kAutoExitKey);
        sendReady();
    });
    m_mainLayout->addChild(ready, 6, kTagReadyButton);

    Clock* clock = Clock::create(this);
    clock->setVisible(false);
    m_mainLayout->addChild(clock, 6, kTagClock);

    const engine::Vec2 speakAt[] = {{lb.x + 110, rt.y - 90}, {lb.x + 110, lb.y + 180}, {rt.x - 110, rt.y - 90}};
    const engine::Vec2 speakAnchor[] = {{0, 1}, {0, 0}, {1, 1}};
    for (int pos = 0; pos < 3; ++pos) {
        addImage(m_mainLayout, "zmz/lord/nocall_icon.png", speakAt[pos], speakAnchor[pos], 2, kSpeakTags[pos], false);
    }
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
    m_noticeImage = addImage(this, "zmz/notice/notice.png", {c.x, rt.y - 94}, {0.5f, 0.5f}, 500, -1, false);
    m_noticeImage->setScale(0.677f);
    const engine::Size noticeSize = m_noticeImage->getContentSize();
    m_noticeLabel = engine::ui::Text::create("0", "Arial", 24);
    m_noticeLabel->setColor({255, 244, 142});
    m_noticeLabel->setScaleX(1.499f);
    m_noticeLabel->setAnchorPoint({0, 0.5f});
    m_noticeLabel->setPosition({noticeSize.width, noticeSize.height / 2});
    m_noticeImage->addChild(m_noticeLabel);

    TopMenu* menu = TopMenu::create(this);
    menu->setPosition({c.x, rt.y - 31});
    m_mainLayout->addChild(menu, 0, kTagTopMenu);

    m_inviteButton = engine::ui::Button::create("zmz/lord/weichat_n.png", "zmz/lord/weichat_d.png", "zmz/lord/weichat_d.png");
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
    for (const char* name : {kDisconnect, kDisconnectServer}) {
        notices->addObserver(this, [this](void*) { notifyDisconnect(); }, name);
    }
    notices->addObserver(this, [](void*) {
        MainController::getInstance()->pauseMsg(true);
        engine::Director::getInstance()->stopAnimation();
        SoundManager::instance()->pauseBackgroundMusic();
        SoundManager::instance()->stopAllEffects();
    }, kBackground);
    for (const char* name : kForegroundNotices) {
        notices->addObserver(this, [this](void*) {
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
    for (const char* name : {kDisconnect, kDisconnectServer, kBackground, kForegroundNotices[0], kForegroundNotices[1]}) {
        notices->removeObserver(this, name);
    }
    MainController::getInstance()->pauseMsg(false);
    SoundManager::instance()->stopAllEffects();
    SoundManager::instance()->stopBgMusic();
    ZTInfo(kTag, "%s", "  onExit()  ");
    m_LastCardsInfo.reset();
    m_lastPromptCards.clear();
    m_shownPlayers.clear();
    // clips still queued are not played at a table that has gone
    DataManager::getInstance()->clearVoiceRecords();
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
    return m_mainLayout != nullptr && tag != 0 ? m_mainLayout->getChildByTag(tag) : nullptr;
}

HandCards* LordScene::getHandCardsWidget() const { return dynamic_cast<HandCards*>(widget(kTagHand)); }
Takeout* LordScene::getTakeoutWidget() const { return dynamic_cast<Takeout*>(widget(kTagTakeout)); }
Clock* LordScene::getClockWidget() const { return dynamic_cast<Clock*>(widget(kTagClock)); }
TopMenu* LordScene::getTopMenu() const { return dynamic_cast<TopMenu*>(widget(kTagTopMenu)); }
engine::ui::Button* LordScene::getReadyButton() const { return dynamic_cast<engine::ui::Button*>(widget(kTagReadyButton)); }

TakeoutCards* LordScene::getTakeoutCardsWidget(int pos) const
{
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
    const int pos = LordData::isChair(chair) ? posOf(chair) : -1;
    return isPos(pos) ? kReplayTags[pos] : 0;
}

int LordScene::ownChair() const
{
    return UserInfo::instance()->m_wChairID;
}

int LordScene::posOf(int chair) const
{
    return LordUtil::getPosBySeat(ownChair(), chair);
}

const LeadRule& LordScene::leadRule() const
{
    if (m_LordData != nullptr) {
        m_leadRule.setHeartThreeFirst(
            LeadRule::forRound(m_LordData->m_bHeartThreeRule, m_LordData->getCurrentGameCount()).heartThreeFirst());
    }
    return m_leadRule;
}

int LordScene::nextCount() const
{
    if (m_LordData == nullptr || !LordData::isChair(ownChair())) {
        return 0;
    }
    return m_LordData->m_nCardCount[static_cast<std::size_t>((ownChair() + 1) % 3)];
}

namespace {

bool isOwnTurnOf(const LordData* data, int ownChair)
{
    return data != nullptr && data->m_wCurUserSeatId == ownChair;
}

} // namespace

// ---- players ----

LordPlayerInfoPtr LordScene::QueryLordPlayerInfo(unsigned int userId)
{
    for (const auto& [chair, copy] : m_playerSnapshots) {
        if (copy->m_userHead.dwUserID == userId) {
            return copy;
        }
    }
    return nullptr;
}

void LordScene::onPlayerIn(const LordPlayerInfoPtr& player)
{
    ZTInfo(kTag, "%s", "onPlayerIn");
    if (player == nullptr || m_mainLayout == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, playerInfo is NULL");
        return;
    }
    // the table's last hand is over: the settlement shows who was there
    if (LordData::instance()->getIsGameEnd()) {
        return;
    }
    const std::uint16_t chair = player->m_userHead.wChairID;
    const int pos = posOf(chair);
    PlayerInfo* panel = getPlayerPanel(pos);
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, player is NULL");
        return;
    }
    LordPlayerInfoPtr& copy = m_playerSnapshots[chair];
    if (copy == nullptr) {
        copy = std::make_shared<LordPlayerInfo>(*player);
    } else {
        *copy = *player;
    }
    ZTInfo(kTag, "dwClientAddr=%d", static_cast<int>(copy->m_userHead.dwClientAddr));
    UserInfo* user = UserInfo::instance();
    m_shownPlayers[pos] = player;
    panel->setPlayerInfo(player.get());
    panel->setUserId(player->m_userHead.dwUserID);
    panel->showIn(chair == user->m_wChairID ? user->m_wFaceID : player->m_userHead.wFaceID);
    panel->setNickname(player->m_strNickName);
    panel->setGold(user->getEnterGameType() != 0 ? player->getUserNewScore() : player->m_userHead.lScore);
    panel->setVisible(true);
}

void LordScene::onPlayerOut(const LordPlayerInfoPtr& player)
{
    ZTInfo(kTag, "%s", "onPlayerOut");
    if (player == nullptr) {
        ZTErr(kTag, "%s", "onPlayerOut, playerInfo is NULL");
        return;
    }
    const int pos = posOf(player->m_userHead.wChairID);
    PlayerInfo* panel = getPlayerPanel(pos);
    if (panel == nullptr || panel->getUserId() != player->m_userHead.dwUserID) {
        ZTErr(kTag, "%s", "onPlayerOut, player is NULL");
    } else {
        panel->showOut();
        panel->setUserId(0);
        panel->setVisible(pos == 1);
        m_shownPlayers.erase(pos);
    }
    showReadyIcon(player->m_userHead.wChairID, false);
}

void LordScene::refreshPlayerInfo(const LordPlayerInfoPtr& player)
{
    ZTInfo(kTag, "%s", "refreshPlayerInfo");
    if (player == nullptr) {
        ZTErr(kTag, "%s", "refreshPlayerInfo, playerInfo is NULL");
        return;
    }
    PlayerInfo* panel = getPlayerPanel(posOf(player->m_userHead.wChairID));
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "refreshPlayerInfo, player is NULL");
        return;
    }
    panel->setVisible(true);
    panel->setNickname(player->m_strNickName);
    panel->setGold(UserInfo::instance()->getEnterGameType() != 0 ? player->getUserNewScore() : player->m_userHead.lScore);
    panel->setFigureId(player->m_userHead.wFaceID);
}

void LordScene::clearPlayerInfo()
{
    for (int pos = 0; pos < 3; ++pos) {
        if (PlayerInfo* panel = getPlayerPanel(pos)) {
            panel->showOut();
            panel->setVisible(pos == 1);
        }
    }
    m_shownPlayers.clear();
}

void LordScene::showPlayerState(unsigned short chair, int state)
{
    ZTInfo(kTag, "LordScene::showPlayerState-wChairID=%d,state=%d", chair, state);
    if (chair > 3) {
        return;
    }
    const int pos = posOf(chair);
    ZTInfo(kTag, "LordScene::showPlayerState-viewSeat=%d", pos);
    if (PlayerInfo* panel = getPlayerPanel(pos)) {
        panel->showState(state);
    }
}

void LordScene::onClickPlayerInfo(int pos, int userId, int event)
{
    ZTInfo(kTag, "onClickPlayerInfo, pos=%d, userId=%d, event=%d", pos, userId, event);
    if (event == 0) {
        showPlayerInfoDetail(pos, userId);
    }
}

void LordScene::showPlayerInfoDetail(int pos, int userId)
{
    ZTInfo(kTag, "showPlayerInfoDetail, pos=%d, userId=%d", pos, userId);
    const LordPlayerInfoPtr player = LordData::instance()->getPlayerInfo(static_cast<std::uint32_t>(userId));
    if (player == nullptr || m_mainLayout == nullptr) {
        return;
    }
    table::PlayerCard* card = PlayerInfoDetail::create();
    card->setNickName(player->m_strNickName);
    ZTInfo(kTag, "gameID=%d", static_cast<int>(player->m_userHead.gameID));
    const std::uint32_t address = player->m_userHead.dwClientAddr;
    ZTInfo(kTag, "dwClientAddr=%d", static_cast<int>(address));
    card->setIdAndIp(std::to_string(player->m_userHead.gameID).c_str(), table::PlayerCard::ipText(address).c_str());
    const float left = VisibleRect::left().x;
    switch (posOf(player->m_userHead.wChairID)) {
    case 1:
        card->setAnchorPoint({0, 0});
        card->setPosition({left + 220, 240});
        break;
    case 2:
        card->setAnchorPoint({0, 1});
        card->setPosition({VisibleRect::right().x - 220, VisibleRect::top().y - 160});
        break;
    case 0:
        // below the top as the right seat's card, so that it stays on the 854 x 480 screen
        card->setAnchorPoint({1, 1});
        card->setPosition({left + 220, VisibleRect::top().y - 160});
        break;
    default:
        break;
    }
    m_mainLayout->addChild(card, 10);
}

void LordScene::showReadyButton(bool show)
{
    ZTInfo(kTag, "showReadyButton, flag=%d", show ? 1 : 0);
    if (engine::Node* button = widget(kTagReadyButton)) {
        button->setVisible(show && !getReplaying());
    }
}

void LordScene::showReadyIcon(int chair, bool show)
{
    ZTInfo(kTag, "showReadyIcon, seatId=%d, flag=%d", chair, show ? 1 : 0);
    if (chair == 0xFFFF) {
        return;
    }
    const int pos = posOf(chair);
    if (engine::Node* icon = isPos(pos) ? widget(kReadyTags[pos]) : nullptr) {
        icon->setVisible(show);
    }
}

void LordScene::sendReady()
{
    table::sendReadyRequest(m_LordData != nullptr ? m_LordData->m_dwServerRule : 0, &SendGameMsg::sendUserReadyReq);
}

void LordScene::autoUserReadyReq()
{
    if (getReplaying()) {
        return;
    }
    showReadyButton(false);
    sendReady();
}

// ---- end of hand ----

void LordScene::showResult(float)
{
    ZTInfo(kTag, "%s", "showResult");
    if (m_mainLayout == nullptr) {
        return;
    }
    m_mainLayout->removeChildByTag(kTagResult);
    SoundManager::instance()->playGameSound(LordData::instance()->m_bSelfWin ? 5 : 4);
    Result* result = Result::create(this);
    result->setPosition({0, 0});
    m_mainLayout->addChild(result, 10000, kTagResult);
}

void LordScene::hideResult()
{
    if (m_mainLayout != nullptr) {
        m_mainLayout->removeChildByTag(kTagResult);
    }
}

void LordScene::setResultCanReset(bool /*reset*/)
{
    auto* result = dynamic_cast<Result*>(widget(kTagResult));
    if (result != nullptr && result->isVisible()) {
        result->setCanReset(false);
    }
}

void LordScene::onResultEvent(int event, bool reset)
{
    ZTInfo(kTag, "onResultEvent, event=%d", event);
    // resetView clears the state, the replay flag with it: a replay read afterwards would take
    // the live table's ways (a ready request on no game link, a leave that pops the lobby)
    const bool replaying = getReplaying();
    if (reset) {
        resetView();
    }
    LordData* data = LordData::instance();
    data->setIsShowGameEnd(false);
    auto closeReplay = [this] {
        runAction(engine::CallFunc::create([this] {
            if (table::ReplayHost* host = table::replayHostOf(this)) {
                host->CloseReplayDataScene();
            }
        }));
    };
    switch (event) {
    case 1:
    case 2:
        if (replaying) {
            closeReplay();
        } else if (data->getIsGameEnd()) {
            showGameEndInfo();
        } else if (event == 1) {
            showReadyButton(false);
            sendReady();
        } else {
            // the held table's countdown: the room-level request whatever the rule
            UserInfo* own = UserInfo::instance();
            SendMsg::sendGetUserReadyReq(1, own->m_dwUserID, own->m_wTableID, own->m_wChairID, 3);
        }
        break;
    case 0:
        if (replaying) {
            closeReplay();
        } else if ((data->m_dwServerRule & ROOM_RULE_HOLD_TABLE) == 0) {
            exitGame(false);
        }
        break;
    default:
        break;
    }
}

void LordScene::resetView()
{
    ZTInfo(kTag, "%s", "resetView");
    m_lastPromptCards.clear();
    m_LastCardsInfo.reset();
    LordUtil::setrefind(false);
    LordData* data = LordData::instance();
    if (!data->getIsGameEnd()) {
        data->init();
    }
    for (int chair = 0; chair < 3; ++chair) {
        setTakoutCards(chair, nullptr, 0, false);
        showSpeak(chair, 0, true);
    }
    for (int pos = 0; pos < 3; ++pos) {
        PlayerInfo* panel = getPlayerPanel(pos);
        if (panel != nullptr && pos != 1) {
            panel->setVisible(false);
        }
        if (engine::Node* icon = widget(kReadyTags[pos])) {
            icon->setVisible(false);
        }
        if (CardsCount* counter = getCardsCountWidget(pos)) {
            counter->setVisible(false);
        }
    }
}

// ---- dialogs and leaving ----

void LordScene::showSetting()
{
    if (m_mainLayout == nullptr || widget(kTagSetting) != nullptr) {
        return;
    }
    table::SettingsDialog* dialog = Setting::create();
    dialog->setPosition({160, 100});
    dialog->setScale(0.6f);
    m_mainLayout->addChild(dialog, 1490, kTagSetting);
}

void LordScene::exitGame(bool removeOnly)
{
    LordData* data = LordData::instance();
    UserInfo* user = UserInfo::instance();
    if (!removeOnly) {
        if (data->getStatus() == kStatusPlaying) {
            // the server plays the hand on for the player
            PromptLayer::createObject("您正在游戏中，强行退出将被系统托管代打!");
            scheduleOnce([this](float dt) { scheduleBackHall(dt); }, 2.0f, kBackHallKey);
            return;
        }
        SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
    }
    leaveTable(!removeOnly, !removeOnly, removeOnly);
}

void LordScene::scheduleBackHall(float)
{
    if (m_bLeaving) {
        return;
    }
    UserInfo* user = UserInfo::instance();
    SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
    const bool replaying = getReplaying();
    leaveTable(!replaying, !replaying, false);
}

void LordScene::leaveTable(bool closeLink, bool refreshScore, bool removeOnly)
{
    m_bLeaving = true;
    unschedule(kBackHallKey);
    VisibleRect::lazyInit_1280();
    LordMessageController::instance()->onQuitGame();
    if (closeLink) {
        NetworkManager::getInstance()->disconnect(1);
    }
    LordData* data = LordData::instance();
    data->setIsGameEnd(false);
    SoundManager::instance()->stopBgMusic();
    if (refreshScore) {
        SendMsg::refreshUserScore();
    }
    data->init();
    if (removeOnly) {
        removeFromParent();
    } else {
        engine::Director::getInstance()->popScene();
    }
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey("GAME_IS_PLAYING", 0);
    store->flush();
}

void LordScene::notifyDisconnect()
{
    PromptLayer::createObject("与游戏服务器连接断开，您将退回大厅");
    scheduleOnce([this](float dt) { scheduleBackHall(dt); }, 2.0f, kBackHallKey);
}

// ---- private table ----

void LordScene::updateTableInfo()
{
    table::showTableNumbers(m_roomNumLabel, m_totalCountLabel);
}

void LordScene::updateGameCount()
{
    if (m_curCountLabel != nullptr) {
        m_curCountLabel->setString(std::to_string(LordData::instance()->getCurrentGameCount()));
        // the count belongs to the private table's "第: current / total 局" line
        m_curCountLabel->setVisible(m_totalCountLabel != nullptr && m_totalCountLabel->isVisible());
    }
}

void LordScene::showInvite(bool show)
{
    LordData* data = LordData::instance();
    table::showInvitation(m_inviteButton, show, data->getStatus() == kStatusPlaying, data->getCurrentGameCount());
}

void LordScene::invite()
{
    table::captureWithRest(this, m_inviteButton, 5.0f, kInviteRestKey, [this](bool ok, const std::string& path) {
        if (m_mainLayout != nullptr) {
            afterCapture(ok, path);
        }
    });
    SoundManager::instance()->playEffect(kClick);
}

void LordScene::afterCapture(bool ok, const std::string& path)
{
    table::inviteToRoom(ok, path, "跑的快", kTag);
}

void LordScene::requestDismiss()
{
    if (LordData::instance()->getStatus() != kStatusPlaying) {
        SendMsg::sendDismissTable(1);
        return;
    }
    const int before = m_dismissCountdown;
    table::requestDismissal(this, m_dismissCountdown, kDismissRestSeconds, kDismissRestKey);
    if (before <= 0) {
        UserInfo::instance()->m_cbReconnect = 0;
    }
}

void LordScene::showDismissTip(bool show)
{
    table::showDismissVote(m_mainLayout, kTagDismissTip, show, {1490, {160, 100}, 0.6f}, [] { return DismissTip::create(); });
    if (show && widget(kTagDismissTip) != nullptr) {
        ZTInfo(kTag, "MainScene::showDismissTip-references=%d", static_cast<int>(widget(kTagDismissTip)->getReferenceCount()));
    }
}

void LordScene::updateUserDismissInfo(unsigned short chair, unsigned char agree)
{
    table::updateDismissVote(m_mainLayout, kTagDismissTip, chair, agree);
}

void LordScene::showNoDismissInfo(unsigned short chair)
{
    table::showDismissRefusal(m_mainLayout, kTagNoDismissTip, kTagDismissTip, chair, {490, {160, 100}, 0.6f},
                              [] { return NoDismissTip::create(); });
}

void LordScene::showGameEndInfo()
{
    ZTInfo(kTag, "%s", "showGameEndInfo--begin");
    if (m_mainLayout != nullptr) {
        if (engine::Node* view = widget(kTagGameEnd)) {
            view->setVisible(true);
        } else {
            GameEnd* end = GameEnd::create();
            ZTInfo(kTag, "MainScene::showGameEndInfo-references=%d", static_cast<int>(end->getReferenceCount()));
            end->setPosition({160, 100});
            end->setScale(0.6f);
            end->setScene(this);
            m_mainLayout->addChild(end, 1490, kTagGameEnd);
            end->setVisible(!LordData::instance()->getIsShowGameEnd());
        }
    }
    ZTInfo(kTag, "%s", "showGameEndInfo--end");
}

// ---- the own turn ----

void LordScene::initStartInfo()
{
    m_lastPromptCards.clear();
    m_LastCardsInfo.reset();
    LordUtil::setrefind(false);
}

void LordScene::showNotBigPro(bool show)
{
    if (engine::Node* prompt = widget(kTagNoBigPrompt)) {
        prompt->setVisible(show);
    }
    if (m_LordData != nullptr && !m_LordData->isTrust()) {
        if (HandCards* hand = getHandCardsWidget()) {
            hand->setAllTouched(show);
        }
    }
}

void LordScene::showNotRightCardsPro()
{
    if (m_mainLayout == nullptr) {
        return;
    }
    engine::ui::ImageView* tip = engine::ui::ImageView::create("zmz/lord/not_right_takeout.png");
    tip->setPosition({VisibleRect::center().x, VisibleRect::bottom().y + 270});
    tip->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::RemoveSelf::create()));
    m_mainLayout->addChild(tip, 20);
}

void LordScene::sendCards(const CardList& cards)
{
    unsigned char buffer[kMaxPlay] = {};
    const std::size_t count = std::min<std::size_t>(cards.size(), kMaxPlay);
    std::copy_n(cards.begin(), count, buffer);
    SendGameMsg::sendTakeOutCardReq(1, buffer, static_cast<unsigned char>(count));
}

CardList LordScene::automaticLead() const
{
    HandCards* hand = getHandCardsWidget();
    if (hand == nullptr || hand->getLeftHandCards().empty()) {
        return {};
    }
    unsigned char buffer[kMaxPlay] = {};
    const int count = hand->getLastestCard(buffer, nextCount());
    CardList lead;
    for (int i = 0; i < std::min(count, kMaxPlay); ++i) {
        if (buffer[i] != 0) {
            lead.push_back(buffer[i]);
        }
    }
    const CardList& cards = hand->getLeftHandCards();
    // a lead the rules refuse (the heart 3 first, the highest single before a last card) would
    // stall the table: the lowest single the rules take goes instead
    const LeadRule& rule = leadRule();
    if (!lead.empty() && LordUtil::isValidTakeOutCards(lead, nullptr, cards, nextCount(), rule)) {
        return lead;
    }
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (LordUtil::isValidTakeOutCards({*it}, nullptr, cards, nextCount(), rule)) {
            return {*it};
        }
    }
    return {cards.back()};
}

namespace {

// Whether the hand holds a play the rules accept against the last play that the hint does not
// offer: the two jokers, three or four of a kind as a bomb.
bool holdsAnswerBeyondHint(const CardList& hand, const CardsInfo* last, int nextCount)
{
    std::vector<CardList> candidates;
    CardList jokers;
    for (Card card : hand) {
        if (cardkit::isJokerByte(card)) {
            jokers.push_back(card);
        }
    }
    if (jokers.size() == 2) {
        candidates.push_back(jokers);
    }
    for (std::size_t i = 0; i < hand.size();) {
        const int value = cardkit::cardValue(hand[i]);
        std::size_t j = i;
        while (j < hand.size() && cardkit::cardValue(hand[j]) == value) {
            ++j;
        }
        if (j - i >= 3) {
            candidates.emplace_back(hand.begin() + static_cast<std::ptrdiff_t>(i), hand.begin() + static_cast<std::ptrdiff_t>(j));
        }
        i = j;
    }
    return std::any_of(candidates.begin(), candidates.end(), [&](const CardList& play) {
        return LordUtil::isValidTakeOutCards(play, last, hand, nextCount);
    });
}

} // namespace

void LordScene::showTakeout(bool show)
{
    ZTInfo(kTag, "showTakeout in flag = %d", show ? 1 : 0);
    Takeout* bar = getTakeoutWidget();
    if (bar == nullptr || m_LordData == nullptr) {
        return;
    }
    if (!show || getReplaying()) {
        // a replay only shows what was played: no turn bar, no automatic play for the watcher
        showNotBigPro(false);
        bar->setVisible(false);
        return;
    }
    const bool ownTurn = isOwnTurnOf(m_LordData, ownChair());
    if (ownTurn) {
        // a new turn: the pair hint's memory of the trick before must not narrow this one
        LordUtil::setrefind(false);
    }
    CardList& hand = m_LordData->getHandCards();
    if (m_LordData->isTrust()) {
        ZTInfo(kTag, "showTakeout in m_LordData->isTrust() = %d", 1);
        if (!ownTurn) {
            return;
        }
        if (m_LordData->isCanpass()) {
            scheduleOnce([this](float dt) { passCard(dt); }, 1.0f, kPassCardKey);
            return;
        }
        if (m_LastCardsInfo) {
            SendGameMsg::sendPassCardReq(1);
        } else {
            const CardList lead = automaticLead();
            if (!lead.empty()) {
                sendCards(lead);
            }
        }
        m_LordData->m_wCurUserSeatId = static_cast<std::uint16_t>((m_LordData->m_wCurUserSeatId + 1) % 3);
        return;
    }
    bool passAllowed = true;
    const FoundCards hint = LordUtil::prompt(hand, getLastCardsInfo(), {}, passAllowed, nextCount());
    m_LordData->m_bCanPass = m_LastCardsInfo ? passAllowed : false;
    int mask = 14;
    if (hint && !hint->empty()) {
        mask = m_LordData->isCanpass() ? 15 : 14;
    } else if (m_LordData->isCanpass()) {
        // a bomb or the jokers the hint passes over still beat the play: the player may make it
        if (holdsAnswerBeyondHint(hand, getLastCardsInfo(), nextCount())) {
            mask = 15;
        } else {
            mask = 16;
            if (!getReplaying()) {
                showNotBigPro(true);
            }
        }
    }
    bar->setTakeout(mask, getReplaying());
}

int LordScene::onTakeout(int event)
{
    HandCards* hand = getHandCardsWidget();
    if (m_LordData == nullptr) {
        return 1;
    }
    switch (event) {
    case Takeout::TAKEOUT_PAS:
    case Takeout::TAKEOUT_NOTBIG:
        SendGameMsg::sendPassCardReq(1);
        showNotBigPro(false);
        if (hand != nullptr) {
            hand->resetUpperCards();
        }
        return 1;
    case Takeout::TAKEOUT_RESELECT:
        if (hand != nullptr) {
            hand->resetUpperCards();
        }
        return 1;
    case Takeout::TAKEOUT_PROMPT: {
        if (m_LastCardsInfo) {
            ZTInfo(kTag, "m_LastCardsInfo type = %d value = %d count = %d", m_LastCardsInfo->getCardsType(),
                   m_LastCardsInfo->getCardsValue(), m_LastCardsInfo->getCardsCount());
        }
        bool passAllowed = true;
        const CardList& cards = m_LordData->getHandCards();
        const FoundCards hint = LordUtil::prompt(cards, getLastCardsInfo(), m_lastPromptCards, passAllowed, nextCount());
        m_LordData->m_bCanPass = m_LastCardsInfo ? passAllowed : false;
        if (hint && !hint->empty()) {
            if (hand != nullptr) {
                hand->setUpperCards(*hint);
            }
            m_lastPromptCards = *hint;
        } else if (m_LordData->isCanpass()) {
            ZTInfo(kTag, "%s", "m_LordData->isCanpass() : in ");
            SendGameMsg::sendPassCardReq(1);
            if (Takeout* bar = getTakeoutWidget()) {
                bar->setVisible(false);
            }
            showNotBigPro(false);
            if (hand != nullptr) {
                hand->resetUpperCards();
            }
        } else if (cards.size() == 1 && !m_LastCardsInfo) {
            m_lastPromptCards = cards;
        }
        return 1;
    }
    case Takeout::TAKEOUT_TAKEOUT: {
        if (hand == nullptr) {
            return 0;
        }
        const CardList raised = hand->getUpperCards();
        if (!raised.empty() && raised.size() <= static_cast<std::size_t>(kMaxPlay) &&
            LordUtil::isValidTakeOutCards(raised, getLastCardsInfo(), m_LordData->getHandCards(), nextCount(),
                                          leadRule())) {
            sendCards(raised);
            showNotBigPro(false);
            return 1;
        }
        showNotRightCardsPro();
        return 0;
    }
    default:
        return 1;
    }
}

void LordScene::answerForThePlayer()
{
    bool passAllowed = true;
    const CardList& hand = m_LordData->getHandCards();
    const FoundCards hint = LordUtil::prompt(hand, getLastCardsInfo(), m_lastPromptCards, passAllowed, nextCount());
    m_lastPromptCards.clear();
    if (hint && !hint->empty() && LordUtil::isValidTakeOutCards(*hint, getLastCardsInfo(), hand, nextCount())) {
        sendCards(*hint);
    } else {
        SendGameMsg::sendPassCardReq(1);
    }
}

void LordScene::passCard(float /*dt*/)
{
    ZTInfo(kTag, "%s", "passCard in ");
    if (m_LordData == nullptr || !m_LordData->isCanpass() || !m_LordData->isTrust() ||
        !isOwnTurnOf(m_LordData, ownChair())) {
        return;
    }
    answerForThePlayer();
    m_LordData->m_wCurUserSeatId = static_cast<std::uint16_t>((m_LordData->m_wCurUserSeatId + 1) % 3);
}

void LordScene::handleSelfTrust(float /*dt*/)
{
    showTakeout(false);
    const bool ownTurn = isOwnTurnOf(m_LordData, ownChair());
    ZTInfo(kTag, "isselfturn = %d ", ownTurn ? 1 : 0);
    if (!ownTurn) {
        return;
    }
    if (m_LordData->getStatus() == kStatusPlaying &&
        (m_LordData->getGameStatus() == LordData::kStatusCall || m_LordData->getGameStatus() == LordData::kStatusFree)) {
        SendGameMsg::sendCallScoreReq(1, 0);
        return;
    }
    if (m_LastCardsInfo) {
        answerForThePlayer();
    } else {
        const CardList lead = automaticLead();
        if (!lead.empty()) {
            sendCards(lead);
        }
    }
    m_LordData->m_wCurUserSeatId = static_cast<std::uint16_t>((m_LordData->m_wCurUserSeatId + 1) % 3);
}

void LordScene::onTrust(int chair, bool on)
{
    const int pos = posOf(chair);
    ZTInfo(kTag, " pos = %d", pos);
    ZTInfo(kTag, "onTrust, flag=%d", on ? 1 : 0);
    if (pos == 1) {
        if (HandCards* hand = getHandCardsWidget()) {
            hand->setTrust(on);
            hand->resetUpperCards();
        }
        if (m_LordData != nullptr) {
            m_LordData->m_bTrust = on;
        }
        if (PlayerInfo* panel = getPlayerPanel(1)) {
            panel->setTrust(on);
        }
        if (m_LordData != nullptr && isOwnTurnOf(m_LordData, ownChair())) {
            stopAlarm();
        }
        if (m_LordData != nullptr) {
            handleSelfTrust(0);
        }
    } else if (PlayerInfo* panel = getPlayerPanel(pos)) {
        panel->setTrust(on);
    }
}

void LordScene::onHandCards(int event)
{
    ZTInfo(kTag, "onHandCards, event=%d", event);
    if (event == 1) {
        onTrust(ownChair(), false);
    }
}

void LordScene::onMenuEvent(int event)
{
    ZTInfo(kTag, "onMenuEvent, event=%d", event);
    if (event == 0) {
        showEmotion();
    } else if (event == 1 && m_LordData != nullptr && m_LordData->getStatus() == kStatusPlaying) {
        onTrust(ownChair(), !m_LordData->isTrust());
    } else if (event == 2) {
        showSetting();
    } else if (event == 3) {
        exitGame(false);
    }
}

void LordScene::startAlarm(int chair, int seconds)
{
    ZTInfo(kTag, "startAlarm, seatId=%d, time=%d", chair, seconds);
    if (Clock* clock = getClockWidget()) {
        clock->start(posOf(chair), seconds);
    }
}

void LordScene::stopAlarm()
{
    if (Clock* clock = getClockWidget()) {
        clock->stop();
    }
}

void LordScene::onClockTimeout()
{
    const bool ownTurn = isOwnTurnOf(m_LordData, ownChair());
    ZTInfo(kTag, "onClockTimeout selfturn = %d gamestatus = %d status = %d", ownTurn ? 1 : 0,
           m_LordData != nullptr ? m_LordData->getGameStatus() : 0, m_LordData != nullptr ? m_LordData->getStatus() : 0);
    // the server plays for a player whose time ran out
    if (ownTurn && m_LordData->getStatus() == kStatusPlaying &&
        (m_LordData->getGameStatus() == LordData::kStatusCall || m_LordData->getGameStatus() == LordData::kStatusFree) &&
        UserInfo::instance()->getEnterGameType() == 0) {
        SendGameMsg::sendCallScoreReq(1, 0);
        showCallScore(false, 0);
    }
}

void LordScene::onClockTimeAlert(int /*pos*/, int time)
{
    ZTInfo(kTag, "onClockTimeAlert, time=%d", time);
    if (m_LordData != nullptr && m_LordData->m_wBankerUser == LordData::kNoChair) {
        ZTErr(kTag, "%s", "onClockTimeAlert, call score clock");
    }
}

void LordScene::onCallScore(int score)
{
    ZTInfo(kTag, "onCallScore, score=%d", score);
    SendGameMsg::sendCallScoreReq(1, static_cast<std::uint8_t>(score));
}

// ---- dealing and played cards ----

void LordScene::showDispathCardAnim()
{
    ZTInfo(kTag, "%s", "showDispathCardAnim Begin");
    if (m_mainLayout == nullptr) {
        return;
    }
    HandCards* hand = getHandCardsWidget();
    if (hand != nullptr) {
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
    const float step = (VisibleRect::getVisibleRect().size.width - 50) / 16;
    const table::CardPictures& pictures = CardLoader::pictures();
    for (int i = 0; i < 16; ++i) {
        const float start = static_cast<float>(i) * 0.1f;
        engine::ui::ImageView* own = pictures.makeBack(table::CardUse::Deal);
        own->setPosition(deck);
        layer->addChild(own);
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
            other->runAction(engine::Sequence::create(engine::DelayTime::create(start + static_cast<float>(k + 1) / 30.0f),
                                                      engine::MoveTo::create(0.1f, targets[k])));
        }
    }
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
    const CardList list = toList(cards, count);
    row->setCards(list, m_LordData != nullptr && chair == m_LordData->m_wBankerUser);
    if (noEffects || list.empty()) {
        return;
    }
    CardList parsed = list;
    sortCards(parsed);
    const CardsInfo info = CardPattern::parseCards(parsed);
    const int type = info.getCardsType();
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
