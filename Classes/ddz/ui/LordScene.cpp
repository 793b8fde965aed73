#include "ddz/ui/LordScene.h"

#include "ddz/LordData.h"
#include "ddz/LordMessageController.h"
#include "ddz/LordPlayerInfo.h"
#include "ddz/LordUtil.h"
#include "ddz/SendGameMsg.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/AddMuti.h"
#include "ddz/ui/CallScore.h"
#include "ddz/ui/CardLoader.h"
#include "ddz/ui/CardsCount.h"
#include "ddz/ui/Clock.h"
#include "ddz/ui/DismissTip.h"
#include "ddz/ui/Emotion.h"
#include "ddz/ui/GameEnd.h"
#include "ddz/ui/HandCards.h"
#include "ddz/ui/NoDismissTip.h"
#include "ddz/ui/PlayerInfo.h"
#include "ddz/ui/PlayerInfoDetail.h"
#include "ddz/ui/Result.h"
#include "ddz/ui/ScoreDisplay.h"
#include "ddz/ui/Setting.h"
#include "ddz/ui/Takeout.h"
#include "ddz/ui/TakeoutCards.h"
#include "ddz/ui/Toast.h"
#include "ddz/ui/TopMenu.h"

#include "table/PrivateTable.h"
#include "table/ReplayBar.h"
#include "table/SeatChat.h"
#include "table/VoiceChat.h"

#include "table/TableEffects.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/SoundRecordController.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/base/Clock.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace ddz {

namespace {

const char* const kTag = "LordScene";
const char* const kFont = "微软雅黑";
const char* const kEffects = "ddz/lord/anim/";
const char* const kTimeKey = "lord_update_time";
const char* const kDismissKey = "lord_dismiss_cooldown";
const char* const kVoiceKey = "lord_voice_playback";
constexpr unsigned kForever = 0xFFFFFFFFu;
constexpr std::uint8_t kUserStatusWatching = 4;
constexpr int kDismissCoolDown = 20;
// Quick phrases with a recording in the man's and in the woman's voice.
constexpr int kVoicedPhrases = 6;
const char* const kNotices[] = {"GAME_DISCONNECT", "GAME_DISCONNECT_SERVER", "GAME_ENTER_BACKGROUND",
                                "GAME_ENTER_FROEGROUND", "DELAY_REMUSE_MUSIC"};

constexpr std::uint8_t kUserStatusReady = 3;
constexpr std::uint8_t kUserStatusPlaying = 5;

// One counter for the whole program: the battery is read on every fifth clock tick.
int g_batteryTicks = 0;

void pauseDispatch(bool pause) { MainController::getInstance()->pauseMsg(pause); }

CardList toList(const unsigned char* cards, int count)
{
    if (cards == nullptr || count <= 0) {
        return {};
    }
    return CardList(cards, cards + std::min<int>(count, static_cast<int>(LordData::kMaxOutCards)));
}

// Both jokers or four twos: the hand may only bid three.
bool mustBidThree(const CardList& hand)
{
    int jokers = 0;
    int twos = 0;
    for (Card card : hand) {
        const int value = getCardValue(card);
        jokers += value == 16 || value == 17 ? 1 : 0;
        twos += value == 15 ? 1 : 0;
    }
    return jokers == 2 || twos == 4;
}

engine::ui::Button* addButton(engine::Node* parent, const std::string& normal, const std::string& pressed, float x,
                              float y, int z, int tag, std::function<void()> onEnd)
{
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    button->setPosition(x, y);
    button->setTouchEnabled(true);
    button->addTouchEventListener([onEnd = std::move(onEnd)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            onEnd();
        }
    });
    parent->addChild(button, z, tag);
    return button;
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

} // namespace

LordScene* LordScene::create()
{
    auto* scene = new LordScene();
    scene->autorelease();
    return scene;
}

LordScene::LordScene()
{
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
    return m_pRoot != nullptr ? m_pRoot->getChildByTag(tag) : nullptr;
}

PlayerInfo* LordScene::getPlayerPanel(int pos) const
{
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
    return dynamic_cast<CardsCount*>(widget(pos == 0 ? kTagCountPos0 : pos == 2 ? kTagCountPos2 : -1));
}

engine::Node* LordScene::getSpeakIcon(int pos) const
{
    return pos >= 0 && pos <= 2 ? widget(kTagSpeakPos0 + pos) : nullptr;
}

// ---- building the table ----

void LordScene::initView()
{
    const engine::Size visible = VisibleRect::getVisibleRect().size;
    m_width = visible.width;
    m_height = visible.height;
    const engine::Vec2 c = VisibleRect::center();
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    const bool replaying = getReplaying();

    m_pBg = engine::Sprite::create("ddz/lord/bg.jpg");
    m_pBg->setPosition(c);
    addChild(m_pBg, 0);
    engine::Sprite* logo = engine::Sprite::create("ddz/lord/game_logo.png");
    logo->setPosition(m_pBg->getContentSize().width / 2, m_pBg->getContentSize().height / 2);
    m_pBg->addChild(logo);
    m_pRoot = engine::ui::Layout::create();
    m_pRoot->setContentSize(visible);
    addChild(m_pRoot, 1);
    setLastCards(std::nullopt);

    TopMenu* menu = TopMenu::create(this);
    menu->setPosition(c.x, t - 50);
    m_pRoot->addChild(menu, 0, kTagTopMenu);
    m_pChat = addButton(m_pRoot, "ddz/lord/talk_btn_n.png", "ddz/lord/talk_btn_d.png", r - 180, t - 50, 40, -1,
                        [this] { onMenuEvent(0); });

    m_pSettingsPanel = engine::ui::Layout::create();
    m_pSettingsPanel->setBackGroundImage("ddz/lord/top_menu_bg.png");
    m_pSettingsPanel->setContentSize({80, 170});
    m_pSettingsPanel->setAnchorPoint({0, 0});
    m_pSettingsPanel->setPosition(r - 120, t - 230);
    m_pSettingsPanel->setVisible(false);
    m_pRoot->addChild(m_pSettingsPanel, 40);
    addButton(m_pSettingsPanel, "ddz/lord/setting_btn_n.png", "ddz/lord/setting_btn_d.png", 40, 120, 0, kTagSettingButton,
              [this] { showSetting(); });
    addButton(m_pSettingsPanel, "ddz/lord/leave_btn_n.png", "ddz/lord/leave_btn_d.png", 40, 57, 0, kTagLeaveButton,
              [this] { requestDismiss(); });

    m_pDismiss = addButton(m_pRoot, "ddz/lord/btn_dismiss_normal.png", "ddz/lord/btn_dismiss_pressed.png", 0, 0, 2, -1,
                           [this] { requestDismiss(); });
    m_pDismiss->setAnchorPoint({0.5f, 1});
    m_pDismiss->setScale(0.8f);
    m_pDismiss->setPosition(m_width / 2 + 395, m_height - m_pDismiss->getContentSize().height + 60);
    m_pDismiss->setVisible(false);

    buildBars();
    buildSeats();
    buildRows();

    m_pInvite = addButton(m_pRoot, "ddz/lord/weichat_n.png", "ddz/lord/weichat_d.png", m_width / 3 + 30, m_height / 2, 0, -1,
                          [this] { invite(); });
    m_pInvite->setVisible(false);
    m_pVoice = addButton(m_pRoot, "ddz/button/btn_sound_record_normal.png", "ddz/button/btn_sound_record_pressed.png",
                         r - 20, c.y - 20, 490, -1, [] {});
    m_pVoice->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) { onVoiceTouch(type); });
    m_pVoice->setAnchorPoint({1, 0.5f});
    m_pGameStart = engine::Sprite::create("ddz/lord/game_start.png");
    m_pGameStart->setPosition(c.x, c.y - 20);
    m_pGameStart->setVisible(false);
    m_pRoot->addChild(m_pGameStart, 100);

    if (replaying) {
        if (HandCards* hand = getHandCardsWidget()) {
            hand->setVisible(false);
        }
    }
    DataManager::getInstance()->clearVoiceRecords();
    schedule([this](float) { playRecordList(0); }, 1.0f, kForever, 5.0f, kVoiceKey);
}

void LordScene::buildBars()
{
    const engine::Vec2 c = VisibleRect::center();
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    UserInfo* user = UserInfo::instance();

    engine::Sprite* bar = engine::Sprite::create("ddz/lord/score_bg.png");
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(m_width / 2, -35);
    m_pRoot->addChild(bar, 0);
    const float barY = bar->getContentSize().height / 2 + 25;
    engine::ui::Text* nickname = engine::ui::Text::create(user->m_strNickName, kFont, 26);
    nickname->setPosition(205, barY);
    bar->addChild(nickname, 2, kTagNickname);
    char score[32];
    std::snprintf(score, sizeof score, "%s%lld", "", static_cast<long long>(user->m_lScore));
    m_pScore = engine::ui::Text::create(score, kFont, 26);
    m_pScore->setPosition(485, barY);
    bar->addChild(m_pScore, 2, kTagScore);
    m_pTime = engine::ui::Text::create("12:00", kFont, 26);
    m_pTime->setTextColor({255, 255, 255, 255});
    m_pTime->setPosition(900, barY);
    bar->addChild(m_pTime, 2);
    m_pBattery = engine::ui::ImageView::create("ddz/lord/battery_3.png");
    m_pBattery->setPosition(1050, barY);
    bar->addChild(m_pBattery, 2);

    ScoreDisplay* base = BaseScore::create();
    base->setPosition(c.x - 145, t - 120);
    m_pRoot->addChild(base, 0, kTagBaseScore);
    ScoreDisplay* multiple = MultiScore::create();
    multiple->setPosition(c.x + 90, t - 120);
    m_pRoot->addChild(multiple, 0, kTagMultiScore);

    // Room number and total games, each number just right of its caption.
    auto pair = [this, l](const char* caption, unsigned value, float y) {
        engine::ui::Text* label = engine::ui::Text::create(caption, kFont, 26);
        label->setTextColor({255, 255, 255, 255});
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(l + 40, y);
        m_pRoot->addChild(label, 0);
        engine::ui::Text* number = engine::ui::Text::create(std::to_string(value), kFont, 26);
        number->setTextColor({255, 255, 255, 255});
        number->setAnchorPoint({0, 0.5f});
        number->setPosition(l + 40 + label->getContentSize().width + 5, y);
        m_pRoot->addChild(number, 0);
        const bool shown = (m_pLordData == nullptr || (m_pLordData->m_dwServerRule & ROOM_RULE_AUTO_SEAT) == 0) &&
                           UserInfo::instance()->getEnterGameType() != 0;
        label->setVisible(shown);
        number->setVisible(shown);
        return number;
    };
    m_pRoomNumber = pair("房间号:", user->getNewTableId(), t - 50);
    m_pTotalGames = pair("总局数:", user->getGameCount(), t - 90);

    m_pGameCountCaption = engine::Sprite::create("ddz/lord/jushu.png");
    m_pGameCountCaption->setScale(0.7f);
    m_pGameCountCaption->setPosition(c.x - 25, t - 120);
    m_pGameCountCaption->setVisible(false);
    m_pRoot->addChild(m_pGameCountCaption, 0);
    m_pGameCount = engine::ui::TextAtlas::create("0", "ddz/lord/score_num.png", 18, 19, "0");
    m_pGameCount->setColor({255, 255, 0});
    // Just right of the caption, so that the caption stays whole and longer counts grow away from it.
    m_pGameCount->setAnchorPoint({0, 0.5f});
    m_pGameCount->setPosition(std::max(c.x - 4, m_pGameCountCaption->getBoundingBox().getMaxX() + 3), t - 120);
    m_pGameCount->setVisible(false);
    m_pRoot->addChild(m_pGameCount, 0);

    engine::ui::Button* close = addButton(m_pRoot, "ddz/lord/setBtn_0.png", "ddz/lord/setBtn_1.png", r - 80, t - 40, 40,
                                          kTagSettingsClose, [this] {
                                              m_pSettingsPanel->setVisible(false);
                                              widget(kTagSettingsOpen)->setVisible(true);
                                              widget(kTagSettingsClose)->setVisible(false);
                                          });
    close->setRotation(180);
    close->setVisible(false);
    engine::ui::Button* open = addButton(m_pRoot, "ddz/lord/setBtn_0.png", "ddz/lord/setBtn_1.png", r - 80, t - 40, 40,
                                         kTagSettingsOpen, [this] {
                                             m_pSettingsPanel->setVisible(true);
                                             widget(kTagSettingsClose)->setVisible(true);
                                             widget(kTagSettingsOpen)->setVisible(false);
                                         });
    open->setRotation(180);
}

void LordScene::buildSeats()
{
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    const float b = VisibleRect::bottom().y;
    const bool replaying = getReplaying();

    struct Seat {
        int index;
        int tag;
        engine::Vec2 at;
    };
    const Seat seats[] = {{1, kTagPlayerPos1, {l + 40, replaying ? b + 80 : b + 300}},
                          {2, kTagPlayerPos2, {r - 200, t - 260}},
                          {0, kTagPlayerPos0, {l + 40, t - 260}}};
    for (const Seat& seat : seats) {
        PlayerInfo* panel = PlayerInfo::create(this, seat.index);
        panel->setPosition(seat.at);
        panel->setVisible(seat.index == 1);
        m_pRoot->addChild(panel, 2, seat.tag);
    }
    addImage(m_pRoot, "ddz/lord/ready_icon.png", {l + 150, b + 182}, {0.5f, 0.5f}, 3, kTagReadyIconPos1, false);
    addImage(m_pRoot, "ddz/lord/ready_icon.png", {r - 240, t - 220}, {0.5f, 0.5f}, 3, kTagReadyIconPos2, false);
    addImage(m_pRoot, "ddz/lord/ready_icon.png", {l + 180, t - 215}, {0.5f, 0.5f}, 3, kTagReadyIconPos0, false);

    // Speech icons with the add-multiple icon beside each.
    engine::ui::ImageView* speak1 = addImage(m_pRoot, "ddz/lord/nocall_icon.png", {l + 125, b + 240}, {0, 0}, 5, kTagSpeakPos0 + 1, false);
    const engine::Size s1 = speak1->getContentSize();
    addImage(m_pRoot, "ddz/lord/add_muti_icon.png", {l + 125 + s1.width + 5, b + 240 + 15}, {0, 0}, 5, kTagAddIconPos1, false);
    addImage(m_pRoot, "ddz/lord/nocall_icon.png", {r - 200, t - 200}, {1, 1}, 5, kTagSpeakPos0 + 2, false);
    addImage(m_pRoot, "ddz/lord/add_muti_icon.png", {r - 200 + 85, t - 200 - 10}, {0, 0}, 5, kTagAddIconPos2, false);
    engine::ui::ImageView* speak0 = addImage(m_pRoot, "ddz/lord/nocall_icon.png", {l + 120, t - 200}, {0, 1}, 5, kTagSpeakPos0, false);
    addImage(m_pRoot, "ddz/lord/add_muti_icon.png", {l + 120 + speak0->getContentSize().width + 5, t - 200 - 10}, {0, 1}, 5,
             kTagAddIconPos0, false);

    CardsCount* count0 = CardsCount::create(0);
    count0->setAnchorPoint({0, 1});
    count0->setPosition(l + 150, t - 150);
    count0->setVisible(false);
    m_pRoot->addChild(count0, 5, kTagCountPos0);
    CardsCount* count2 = CardsCount::create(2);
    count2->setAnchorPoint({1, 1});
    count2->setPosition(r - 100, t - 150);
    count2->setVisible(false);
    m_pRoot->addChild(count2, 5, kTagCountPos2);
}

void LordScene::buildRows()
{
    const engine::Vec2 c = VisibleRect::center();
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    const float b = VisibleRect::bottom().y;
    const bool replaying = getReplaying();

    // The hand's touch area reaches into the lower edge of the buttons above it: built first, it
    // comes after them in the touch order.
    HandCards* hand = HandCards::create(this);
    hand->setPosition(l, b);
    hand->setVisible(!replaying);
    hand->setTouchSound([] { SoundManager::instance()->playGameSound(SoundManager::kSoundCardClick); });
    m_pRoot->addChild(hand, 0, kTagHandCards);

    CallScore* call = CallScore::create(this);
    call->setPosition(c.x - 240, 320);
    call->setVisible(false);
    m_pRoot->addChild(call, 0, kTagCallScore);
    Takeout* takeout = Takeout::create(this);
    takeout->setPosition(c.x - 240, 320);
    takeout->setVisible(false);
    m_pRoot->addChild(takeout, 0, kTagTakeout);
    AddMuti* add = AddMuti::create([](int choice) {
        SendGameMsg::sendAddMuti(UserInfo::instance()->m_wChairID, static_cast<std::uint8_t>(choice));
    });
    add->setPosition(0, 320);
    add->setVisible(false);
    m_pRoot->addChild(add, 0, kTagAddMuti);


    struct Row {
        int direction;
        int tag;
        engine::Vec2 anchor;
        engine::Vec2 at;
    };
    const Row rows[] = {{1, kTagTakeoutPos1, {0.5f, 0}, {l, b + 300}},
                        {2, kTagTakeoutPos2, {1, 1}, {r - 230, t - 180}},
                        {0, kTagTakeoutPos0, {0, 1}, {l + 230, t - 180}}};
    for (const Row& row : rows) {
        TakeoutCards* cards = TakeoutCards::create(row.direction);
        cards->setAnchorPoint(row.anchor);
        cards->setPosition(row.at);
        m_pRoot->addChild(cards, 1, row.tag);
    }
    const Row open[] = {{1, kTagOpenHandPos1, {0.5f, 0}, {l, b + 60}},
                        {2, kTagOpenHandPos2, {1, 1}, {r, t - 270}},
                        {0, kTagOpenHandPos0, {0, 1}, {l, t - 270}}};
    for (const Row& row : open) {
        TakeoutCards* cards = TakeoutCards::create(row.direction);
        cards->setAnchorPoint(row.anchor);
        cards->setPosition(row.at);
        cards->setReplaying(replaying);
        cards->setVisible(replaying);
        m_pRoot->addChild(cards, 1, row.tag);
    }

    engine::ui::Button* ready = addButton(m_pRoot, "ddz/lord/btn_ready_n.png", "ddz/lord/btn_ready_d.png", 2 * m_width / 3 - 30,
                                          m_height / 2, 0, kTagReady, [this] {
                                              ZTInfo(kTag, "type=%d", 2);
                                              widget(kTagReady)->setVisible(false);
                                              sendReady();
                                          });
    ready->setVisible(false);
    Clock* clock = Clock::create(this);
    clock->setVisible(false);
    m_pRoot->addChild(clock, 5, kTagClock);
    addImage(m_pRoot, "ddz/lord/no_big_prompt.png", {c.x, b + 320}, {0.5f, 0.5f}, 1, kTagNotBig, false);
}

// ---- lifecycle ----

void LordScene::onEnter()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    auto disconnect = [this](void*) {
        PromptLayer::createObject("与游戏服务器连接断开，您将退回大厅");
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
        pauseDispatch(true);
        engine::Director::getInstance()->stopAnimation();
        SoundManager::instance()->pauseBackgroundMusic();
    }, kNotices[2]);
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
    schedule([this](float) { updateTime(); }, 1.0f, kTimeKey);
}

void LordScene::onExit()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    for (const char* name : kNotices) {
        notices->removeObserver(this, name);
    }
    pauseDispatch(false);
    SoundManager::instance()->stopAllEffects();
    SoundManager::instance()->stopBgMusic();
    ZTInfo(kTag, "%s", "  onExit()  ");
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
    if (m_voiceRecorder) {
        m_voiceRecorder->stop();
    }
    DataManager::getInstance()->clearVoiceRecords();
    SceneBase::onExit();
}

void LordScene::onBackPressed()
{
    ZTInfo(kTag, "%s", "onBackPressed, Do Nothing");
}

void LordScene::updateTime()
{
    const engine::clock::LocalTime now = engine::clock::localTime();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour, now.minute);
    if (m_pTime != nullptr) {
        m_pTime->setString(text);
    }
    if (++g_batteryTicks < 5) {
        return;
    }
    g_batteryTicks = 0;
    const int battery = Util::getBattery();
    const char* file = battery <= 30 ? "ddz/lord/battery_1.png" : battery <= 70 ? "ddz/lord/battery_2.png" : "ddz/lord/battery_3.png";
    if (m_pBattery != nullptr) {
        m_pBattery->loadTexture(file);
    }
}

void LordScene::initReplayData(unsigned int, unsigned int, unsigned short, unsigned short)
{
    if (m_pRoot == nullptr) {
        return;
    }
    for (engine::Node* node : std::initializer_list<engine::Node*>{m_pInvite, m_pDismiss, m_pChat, m_pSettingsPanel, m_pVoice,
                                                                   widget(kTagSettingsOpen), widget(kTagSettingsClose)}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    table::ReplayBar::add(m_pRoot, this, {});
}

void LordScene::ShowCloseReplayTip()
{
    if (m_pRoot != nullptr) {
        table::ReplayBar::showClosePrompt(m_pRoot, this, {});
    }
}

void LordScene::CloseReplayDataScene()
{
    if (table::ReplayHost* player = table::replayHostOf(this)) {
        player->CloseReplayDataScene();
    }
}

int LordScene::openHandTag(unsigned short chair) const
{
    switch (posOf(chair)) {
    case 1: return kTagOpenHandPos1;
    case 2: return kTagOpenHandPos2;
    case 0: return kTagOpenHandPos0;
    default: return 0;
    }
}

void LordScene::drawReplayRow(unsigned short chair, const CardList& cards)
{
    auto* row = dynamic_cast<TakeoutCards*>(widget(openHandTag(chair)));
    if (row != nullptr) {
        row->setCards(cards, m_pLordData != nullptr && chair == m_pLordData->m_wLandlord);
    }
}

void LordScene::setTakoutReplayingCards(unsigned short chair, const unsigned char* cards, int count, bool store)
{
    const int tag = openHandTag(chair);
    if (tag == 0) {
        ZTInfo(kTag, "%s", "setTakoutReplayingCards, tag == 0");
        return;
    }
    CardList shown;
    for (Card card : toList(cards, count)) {
        if (card != 0 && card != 0xFF) {
            shown.push_back(card);
        }
    }
    drawReplayRow(chair, shown);
    if (store) {
        m_replayHands[tag] = shown;
    }
}

void LordScene::addHandReplayingCards(unsigned short chair, const unsigned char* cards, int count)
{
    const int tag = openHandTag(chair);
    auto stored = m_replayHands.find(tag);
    if (stored != m_replayHands.end()) {
        for (Card card : toList(cards, count)) {
            if (card != 0 && card != 0xFF) {
                stored->second.push_back(card);
            }
        }
    }
    upDateHandReplayingCards(chair, false);
}

void LordScene::removeHandReplayingCards(unsigned short chair, const unsigned char* cards, int count)
{
    ZTInfo(kTag, "removeHandReplayingCards, seatId=%d, count=%d", chair, count);
    auto stored = m_replayHands.find(openHandTag(chair));
    if (stored == m_replayHands.end()) {
        return;
    }
    for (Card card : toList(cards, count)) {
        if (card == 0 || card == 0xFF) {
            continue;
        }
        auto it = std::find(stored->second.begin(), stored->second.end(), card);
        if (it != stored->second.end()) {
            stored->second.erase(it);
        }
    }
    drawReplayRow(chair, stored->second);
}

void LordScene::upDateHandReplayingCards(unsigned short chair, bool all)
{
    if (all) {
        for (unsigned short c = 0; c < LordData::kChairCount; ++c) {
            upDateHandReplayingCards(c, false);
        }
        return;
    }
    auto stored = m_replayHands.find(openHandTag(chair));
    drawReplayRow(chair, stored != m_replayHands.end() ? stored->second : CardList{});
}

// ---- seats ----

void LordScene::onPlayerIn(LordPlayerInfo* player)
{
    if (player == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, playerInfo is NULL");
        return;
    }
    if (m_pLordData != nullptr && m_pLordData->getIsGameEnd()) {
        return;
    }
    const std::uint16_t chair = player->m_userHead.wChairID;
    PlayerInfo* panel = getPlayerPanel(posOf(chair));
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, player is NULL");
        return;
    }
    std::unique_ptr<LordPlayerInfo>& archived = m_players[chair];
    if (!archived) {
        archived = std::make_unique<LordPlayerInfo>();
    }
    archived->m_userHead = player->m_userHead;
    archived->m_strNickName = player->m_strNickName;
    archived->m_lPreviousScore = player->m_lPreviousScore;
    archived->m_lScoreChange = player->m_lScoreChange;
    archived->m_wFaceID = player->m_wFaceID;
    archived->m_dwCustomFaceID = player->m_dwCustomFaceID;
    archived->setUserNewScore(player->getUserNewScore());

    panel->setPlayerInfo(player);
    panel->setUserId(player->m_userHead.dwUserID);
    panel->showIn(player->m_userHead.wFaceID);
    panel->setNickname(player->m_strNickName);
    const std::int64_t gold = UserInfo::instance()->getEnterGameType() != 0 ? player->getUserNewScore() : player->m_userHead.lScore;
    panel->setGold(static_cast<int>(gold));
    panel->setVisible(true);
}

void LordScene::onPlayerOut(LordPlayerInfo* player)
{
    if (player == nullptr) {
        ZTErr(kTag, "%s", "onPlayerOut, playerInfo is NULL");
        return;
    }
    const int pos = posOf(player->m_userHead.wChairID);
    PlayerInfo* panel = getPlayerPanel(pos);
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "onPlayerOut, player is NULL");
        return;
    }
    panel->showOut();
    panel->setVisible(false);
    showReadyIcon(player->m_userHead.wChairID, false);
}

void LordScene::refreshPlayerInfo(LordPlayerInfo* player)
{
    PlayerInfo* panel = player != nullptr ? getPlayerPanel(posOf(player->m_userHead.wChairID)) : nullptr;
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "refreshPlayerInfo, player is NULL");
        return;
    }
    panel->setVisible(true);
    const std::int64_t gold = UserInfo::instance()->getEnterGameType() != 0 ? player->getUserNewScore() : player->m_userHead.lScore;
    panel->setGold(static_cast<int>(gold));
    panel->setFigureId(player->m_userHead.wFaceID);
}

void LordScene::showPlayerState(unsigned short chair, int state)
{
    if (chair > 3) {
        return;
    }
    if (PlayerInfo* panel = getPlayerPanel(posOf(chair))) {
        panel->showState(state);
    }
}

void LordScene::clearPlayerInfo()
{
    for (int pos = 0; pos < 3; ++pos) {
        if (PlayerInfo* panel = getPlayerPanel(pos)) {
            panel->setPlayerInfo(nullptr);
        }
    }
}

LordPlayerInfo* LordScene::QueryLordPlayerInfo(unsigned int userId)
{
    for (auto& [chair, player] : m_players) {
        if (player->m_userHead.dwUserID == userId) {
            return player.get();
        }
    }
    return nullptr;
}

void LordScene::updateScore()
{
    if (m_pScore == nullptr) {
        return;
    }
    UserInfo* user = UserInfo::instance();
    const long long score = user->getEnterGameType() != 0 ? user->getFriendScore() : user->m_lScore;
    char text[32];
    std::snprintf(text, sizeof text, "%lld", score);
    m_pScore->setString(text);
}

void LordScene::showReadyButton(bool show)
{
    if (engine::Node* ready = widget(kTagReady)) {
        ready->setVisible(show);
    }
}

void LordScene::showReadyIcon(unsigned short chair, bool show)
{
    if (chair == 0xFFFF) {
        return;
    }
    static const int tags[] = {kTagReadyIconPos0, kTagReadyIconPos1, kTagReadyIconPos2};
    const int pos = posOf(chair);
    if (engine::Node* icon = pos >= 0 ? widget(tags[pos]) : nullptr) {
        icon->setVisible(show);
    }
}

void LordScene::sendReady()
{
    table::sendReadyRequest(m_pLordData != nullptr ? m_pLordData->m_dwServerRule : 0, &SendGameMsg::sendUserReadyReq);
}

void LordScene::autoUserReadyReq()
{
    if (getReplaying()) {
        return;
    }
    showReadyButton(false);
    sendReady();
}

void LordScene::updateTableInfo()
{
    table::showTableNumbers(m_pRoomNumber, m_pTotalGames);
}

void LordScene::updateGameCount()
{
    if (m_pGameCount != nullptr && m_pLordData != nullptr) {
        m_pGameCount->setString(std::to_string(m_pLordData->getCurrentGameCount()));
        m_pGameCount->setVisible(true);
        if (m_pGameCountCaption != nullptr) {
            m_pGameCountCaption->setVisible(true);
        }
    }
}

void LordScene::showGameStart(bool show)
{
    if (m_pGameStart == nullptr) {
        return;
    }
    m_pGameStart->stopAllActions();
    m_pGameStart->setVisible(show);
    if (show) {
        m_pGameStart->runAction(engine::Sequence::create(engine::DelayTime::create(2), engine::Hide::create()));
    }
}

void LordScene::setBaseScore(int score)
{
    if (auto* display = dynamic_cast<ScoreDisplay*>(widget(kTagBaseScore))) {
        display->setValue(score);
    }
}

void LordScene::setMutiScore(int multiple)
{
    if (auto* display = dynamic_cast<ScoreDisplay*>(widget(kTagMultiScore))) {
        display->setValue(multiple);
    }
}

void LordScene::setHandCards(const CardList& cards)
{
    if (HandCards* hand = getHandCardsWidget()) {
        hand->setCards(cards);
    }
}

void LordScene::addHandCards(const CardList& cards)
{
    if (HandCards* hand = getHandCardsWidget()) {
        hand->addCards(cards, true);
    }
}

void LordScene::showToast(const std::string& text)
{
    if (m_pRoot == nullptr) {
        return;
    }
    ZTInfo(kTag, "showToast, prompt=%s", text.c_str());
    m_pRoot->removeChildByTag(kTagToast);
    Toast* toast = Toast::create(text);
    const engine::Vec2 c = VisibleRect::center();
    toast->setPosition(c.x, c.y + 80);
    m_pRoot->addChild(toast, 500, kTagToast);
    ZTInfo(kTag, "showToastend, prompt=%s", text.c_str());
}

void LordScene::exitGame(bool allowed)
{
    if (!allowed) {
        PromptLayer::createObject("游戏禁止退出");
        return;
    }
    UserInfo* user = UserInfo::instance();
    if (user->getEnterGameType() != 0) {
        PromptLayer::createObject("开房模式下禁止退出");
        return;
    }
    if (m_pLordData != nullptr && m_pLordData->m_cbUserStatus == kUserStatusPlaying) {
        PromptLayer::createObject("游戏状态禁止退出");
        return;
    }
    SendMsg::sendStandUpReq(1, user->m_wTableID, user->m_wChairID, 1, 0);
    LordMessageController::instance()->onQuitGame(false);
}

void LordScene::onMenuEvent(int event)
{
    switch (event) {
    case 0:
        showEmotion();
        break;
    case 1:
        if (m_pLordData != nullptr &&
            (m_pLordData->m_cbUserStatus == kUserStatusPlaying || m_pLordData->m_cbUserStatus == kUserStatusReady)) {
            onTrust(static_cast<unsigned short>(ownChair()), m_pLordData->m_cbTrust == 0);
        }
        break;
    case 2:
        showSetting();
        break;
    case 3:
        exitGame(false);
        break;
    default:
        ZTInfo(kTag, "onMenuEvent, event=%d", event);
        break;
    }
}

void LordScene::showSetting()
{
    if (m_pRoot != nullptr && widget(kTagSetting) == nullptr) {
        m_pRoot->addChild(Setting::create(), 490, kTagSetting);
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
    const LordPlayerInfoPtr player = m_pLordData != nullptr ? m_pLordData->getPlayerInfo(static_cast<std::uint32_t>(userId))
                                                            : nullptr;
    if (!player || m_pRoot == nullptr) {
        return;
    }
    table::PlayerCard* card = PlayerInfoDetail::create();
    card->setNickName(player->m_strNickName);
    ZTInfo(kTag, "gameID=%d", static_cast<int>(player->m_userHead.gameID));
    const std::uint32_t address = player->m_userHead.dwClientAddr;
    ZTInfo(kTag, "dwClientAddr=%d", static_cast<int>(address));
    card->setIdAndIp(std::to_string(player->m_userHead.gameID).c_str(), table::PlayerCard::ipText(address).c_str());
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    switch (player->m_userHead.wChairID < LordData::kChairCount ? posOf(player->m_userHead.wChairID) : -1) {
    case 1:
        card->setAnchorPoint({0, 0});
        card->setPosition(l + 220, 240);
        break;
    case 2:
        // Anchored by its right edge, so that the card stays on the screen.
        card->setAnchorPoint({1, 1});
        card->setPosition(r - 220, t - 160);
        break;
    case 0:
        card->setAnchorPoint({1, 1});
        card->setPosition(l + 220, t - 160);
        break;
    default:
        return;
    }
    m_pRoot->addChild(card, 10);
}

void LordScene::resetView()
{
    ZTInfo(kTag, "%s", "resetView");
    setLastCards(std::nullopt);
    LordUtil::setrefind(false);
    if (m_pLordData != nullptr && !m_pLordData->getIsGameEnd()) {
        m_pLordData->init();
    }
    for (int pos = 0; pos < 3; ++pos) {
        if (TakeoutCards* row = getTakeoutRow(pos)) {
            row->clearCards();
        }
        if (engine::Node* icon = getSpeakIcon(pos)) {
            icon->setVisible(false);
        }
        static const int addTags[] = {kTagAddIconPos0, kTagAddIconPos1, kTagAddIconPos2};
        static const int readyTags[] = {kTagReadyIconPos0, kTagReadyIconPos1, kTagReadyIconPos2};
        if (engine::Node* icon = widget(addTags[pos])) {
            icon->setVisible(false);
        }
        if (engine::Node* icon = widget(readyTags[pos])) {
            icon->setVisible(false);
        }
        if (PlayerInfo* panel = getPlayerPanel(pos)) {
            panel->hideLord();
            if (pos != 1) {
                panel->setVisible(false);
            }
        }
    }
    for (int pos : {0, 2}) {
        if (CardsCount* counter = getCardsCount(pos)) {
            counter->setVisible(false);
        }
    }
}

// ---- deal and bidding ----

void LordScene::setLastCards(std::optional<CardsInfo> info)
{
    m_lastCardsInfo = info;
    m_promptCards.clear();
}

void LordScene::initStartInfo()
{
    setLastCards(std::nullopt);
    LordUtil::setrefind(false);
}

void LordScene::showDispathCardAnim()
{
    ZTInfo(kTag, "%s", "showDispathCardAnim");
    if (m_pRoot == nullptr) {
        return;
    }
    if (HandCards* hand = getHandCardsWidget()) {
        hand->setCards({});
    }
    m_pRoot->removeChildByTag(kTagDeal);
    m_pRoot->addChild(engine::ui::Layout::create(), 1, kTagDeal);
    scheduleOnce([this](float) { afterDeal(); }, 0.1f, "lord_after_deal");
}

void LordScene::afterDeal()
{
    ZTInfo(kTag, "%s", "showDispathCardAnim, anim cb");
    pauseDispatch(false);
    if (m_pRoot == nullptr || m_pLordData == nullptr) {
        return;
    }
    m_pRoot->removeChildByTag(kTagDeal);
    setHandCards(m_pLordData->getHandCards());
    // Bids, even the landlord, may have been handled while the deal was on screen: the step shows
    // the bidding as it stands now, not as it stood at the deal.
    if (m_pLordData->isBidding()) {
        startAlarm(m_pLordData->m_wCurrentSeat, m_pLordData->m_cbCallTime);
        if (m_pLordData->m_wCurrentSeat == ownChair() && !getReplaying() && m_pLordData->m_cbCallScore < 3) {
            showCallScore(true, m_pLordData->m_cbCallScore, false);
        }
    }
    for (unsigned short chair = 0; chair < LordData::kChairCount; ++chair) {
        setCardsCount(chair, m_pLordData->m_nCardCount[chair]);
    }
}

void LordScene::setCardsCount(unsigned short chair, int count)
{
    if (CardsCount* counter = getCardsCount(posOf(chair))) {
        counter->setCount(count);
    }
}

void LordScene::showCallScore(bool show, int maxScore, bool /*unused*/)
{
    CallScore* call = getCallScoreWidget();
    if (call == nullptr) {
        return;
    }
    if (!show) {
        call->setVisible(false);
        return;
    }
    bool mayDecline = true;
    int maximum = maxScore;
    HandCards* hand = getHandCardsWidget();
    if (maxScore <= 2 && hand != nullptr && mustBidThree(hand->getLeftHandCards())) {
        maximum = 2;
        mayDecline = false;
    }
    call->setLastScore(maximum, mayDecline);
}

void LordScene::onCallScore(int score)
{
    ZTInfo(kTag, "onCallScore, score=%d", score);
    SendGameMsg::sendCallScoreReq(1, static_cast<std::uint8_t>(score));
}

void LordScene::showSpeak(unsigned short chair, int type, bool sound)
{
    const int pos = posOf(chair);
    auto* icon = dynamic_cast<engine::ui::ImageView*>(getSpeakIcon(pos));
    if (icon == nullptr) {
        return;
    }
    if (type == 0) {
        icon->setVisible(false);
        return;
    }
    for (int other = 0; other < 3; ++other) {
        if (other != pos) {
            getSpeakIcon(other)->setVisible(false);
        }
    }
    icon->setVisible(true);
    switch (type) {
    case 1: icon->loadTexture("ddz/lord/score_1_icon.png"); break;
    case 2: icon->loadTexture("ddz/lord/score_2_icon.png"); break;
    case 3: icon->loadTexture("ddz/lord/score_3_icon.png"); break;
    case 4: icon->loadTexture("ddz/lord/pass_icon.png"); break;
    case 255: icon->loadTexture("ddz/lord/nocall_icon.png"); break;
    default: break;
    }
    const int gender = genderOf(chair);
    if (sound && gender >= 0 && (type == 1 || type == 2 || type == 3 || type == 255)) {
        SoundManager::instance()->playCallScoreSound(gender, type);
    }
}

void LordScene::initSpeak()
{
    for (int pos = 0; pos < 3; ++pos) {
        if (engine::Node* icon = getSpeakIcon(pos)) {
            icon->setVisible(false);
        }
    }
}

// ---- landlord and bottom cards ----

void LordScene::setLord(unsigned short chair)
{
    ZTInfo(kTag, "setLord, lordSeatId=%d", chair);
    const int lordPos = posOf(chair);
    for (int pos = 0; pos < 3; ++pos) {
        if (PlayerInfo* panel = getPlayerPanel(pos)) {
            panel->setLord(pos == lordPos);
        }
    }
    if (HandCards* hand = getHandCardsWidget()) {
        hand->setLord(chair == ownChair());
    }
}

void LordScene::showLordAnim(unsigned short chair)
{
    setLord(chair);
    showBottomCardsAnim();
}

void LordScene::showBottomCardsAnim()
{
    scheduleOnce([this](float) { afterBottomCards(); }, 1.0f, "lord_after_bottom");
}

void LordScene::afterBottomCards()
{
    ZTInfo(kTag, "%s", "showBottomCardsAnimCB");
    pauseDispatch(false);
    if (m_pLordData == nullptr) {
        return;
    }
    initSpeak();
    startAlarm(m_pLordData->m_wCurrentSeat, m_pLordData->m_cbLeadTime);
    if (m_pLordData->m_wCurrentSeat == ownChair()) {
        showTakeout(true);
    }
}

void LordScene::setBottomCards(const unsigned char* cards, int count)
{
    if (TopMenu* menu = getTopMenu()) {
        menu->setBottomCards(toList(cards, std::min(count, static_cast<int>(LordData::kBottomCount))));
    }
}

void LordScene::showBottomCards(bool show)
{
    if (TopMenu* menu = getTopMenu()) {
        menu->showCards(show);
    }
}

void LordScene::cleanBottomCards()
{
    if (TopMenu* menu = getTopMenu()) {
        menu->clearCardsFlag();
        menu->showCards(false);
    }
}

void LordScene::showAddMuti(bool show, unsigned short chair)
{
    if (!show || m_pLordData == nullptr) {
        return;
    }
    startAlarm(static_cast<unsigned short>((chair + 1) % 3), m_pLordData->m_cbCallTime);
    if (auto* add = dynamic_cast<AddMuti*>(widget(kTagAddMuti))) {
        add->show(m_pLordData->m_cbCallTime);
    }
}

void LordScene::showAddMutiState(unsigned short chair, unsigned char choice, bool visible)
{
    if (choice < 2) {
        return;
    }
    static const int tags[] = {kTagAddIconPos0, kTagAddIconPos1, kTagAddIconPos2};
    const int pos = posOf(chair);
    if (engine::Node* icon = pos >= 0 ? widget(tags[pos]) : nullptr) {
        icon->setVisible(visible);
    }
}

// ---- turn clock ----

void LordScene::startAlarm(unsigned short chair, int seconds)
{
    ZTInfo(kTag, "startAlarm, seatId=%d, time=%d", chair, seconds);
    Clock* clock = getClock();
    const int pos = posOf(chair);
    if (clock == nullptr || pos < 0 || m_pLordData == nullptr) {
        return;
    }
    const int level = m_pLordData->m_clockAlertLevels[pos];
    const int shortened = level == 2 ? seconds - 5 : level == 4 ? seconds - 10 : seconds;
    clock->start(pos, shortened);
}

void LordScene::stopAlarm()
{
    ZTInfo(kTag, "%s", "stopAlarm");
    if (Clock* clock = getClock()) {
        clock->stop();
    }
}

void LordScene::onClockTimeout()
{
    if (m_pLordData == nullptr) {
        return;
    }
    const bool selfTurn = m_pLordData->m_wCurrentSeat == ownChair();
    ZTInfo(kTag, "onClockTimeout selfturn = %d gamestatus = %d status = %d", selfTurn ? 1 : 0, m_pLordData->m_cbGameStatus,
           m_pLordData->m_cbUserStatus);
    const bool bidding = m_pLordData->isBidding();
    if (!selfTurn || m_pLordData->m_cbUserStatus != kUserStatusPlaying || !bidding) {
        return;
    }
    if (UserInfo::instance()->getEnterGameType() != 0) {
        return;
    }
    HandCards* hand = getHandCardsWidget();
    const int bid = hand != nullptr && mustBidThree(hand->getLeftHandCards()) ? 3 : 0;
    SendGameMsg::sendCallScoreReq(1, static_cast<std::uint8_t>(bid));
    showCallScore(false, 0, false);
}

void LordScene::onClockTimeAlert(int pos, int time)
{
    ZTInfo(kTag, "onClockTimeAlert, time=%d", time);
    if (m_pLordData == nullptr) {
        return;
    }
    if (m_pLordData->m_wLandlord == LordData::kNoChair) {
        ZTInfo(kTag, "%s", "onClockTimeAlert, call score clock");
        return;
    }
    int& level = m_pLordData->m_clockAlertLevels[pos];
    ZTInfo(kTag, "onClockTimeAlert, type=%d seartId=%d", level, pos);
    if (level == 0 && time == 10) {
        ZTInfo(kTag, "%s", "onClockTimeAlertTIME_ALERT_NONE");
        level = 1;
    } else if (level == 1 && time == 10) {
        level = 2;
    } else if (level == 2 && time == 2) {
        level = 3;
    } else if (level == 3 && time == 2) {
        level = 4;
    }
}

void LordScene::onClockTimeInfo(int, int) {}

// ---- play ----

void LordScene::showTakeout(bool show)
{
    ZTInfo(kTag, "showTakeout in flag = %d", show ? 1 : 0);
    Takeout* takeout = getTakeoutWidget();
    HandCards* hand = getHandCardsWidget();
    if (takeout == nullptr || hand == nullptr || m_pLordData == nullptr) {
        return;
    }
    if (!show) {
        showNotBigPro(false);
        takeout->setVisible(false);
        return;
    }
    const bool canPass = m_pLordData->m_cbCanPass != 0;
    if (m_pLordData->m_cbTrust != 0) {
        ZTInfo(kTag, "showTakeout in m_LordData->isTrust() = %d", m_pLordData->m_cbTrust);
        if (m_pLordData->m_wCurrentSeat != ownChair()) {
            return;
        }
        if (canPass) {
            scheduleOnce([this](float) { passCard(); }, 1.0f, "lord_trust_follow");
            return;
        }
        if (m_lastCardsInfo) {
            SendGameMsg::sendPassCardReq(1);
        } else {
            playLowestGroup();
        }
        m_pLordData->m_wCurrentSeat = static_cast<std::uint16_t>((m_pLordData->m_wCurrentSeat + 1) % 3);
        return;
    }
    const FoundCards found = LordUtil::prompt(hand->getLeftHandCards(), getLastCardsInfo(), {});
    int mask = 16;
    if (found || !canPass) {
        mask = canPass ? 15 : 14;
    } else if (!getReplaying()) {
        showNotBigPro(true);
    }
    takeout->setTakeout(mask, getReplaying());
}

void LordScene::playLowestGroup()
{
    HandCards* hand = getHandCardsWidget();
    const CardList group = hand != nullptr ? hand->getLastestCard() : CardList{};
    if (!group.empty() && group.front() != 0) {
        SendGameMsg::sendTakeOutCardReq(1, group.data(), static_cast<int>(group.size()));
    }
}

void LordScene::followByHint()
{
    HandCards* hand = getHandCardsWidget();
    const FoundCards found = hand != nullptr ? LordUtil::prompt(hand->getLeftHandCards(), getLastCardsInfo(), m_promptCards) : std::nullopt;
    if (!found) {
        SendGameMsg::sendPassCardReq(1);
        return;
    }
    m_promptCards.clear();
    CardList cards(found->begin(), found->begin() + std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(found->size()), 20));
    if (LordUtil::isValidTakeOutCards(cards, getLastCardsInfo())) {
        SendGameMsg::sendTakeOutCardReq(1, cards.data(), static_cast<int>(cards.size()));
    } else {
        SendGameMsg::sendPassCardReq(1);
    }
}

void LordScene::passCard()
{
    ZTInfo(kTag, "%s", "passCard in ");
    if (m_pLordData == nullptr || m_pLordData->m_cbTrust == 0 || m_pLordData->m_cbCanPass == 0 ||
        m_pLordData->m_wCurrentSeat != ownChair()) {
        return;
    }
    followByHint();
    m_pLordData->m_wCurrentSeat = static_cast<std::uint16_t>((m_pLordData->m_wCurrentSeat + 1) % 3);
}

void LordScene::handleSelfTrust()
{
    showCallScore(false, 0, false);
    if (Takeout* takeout = getTakeoutWidget()) {
        takeout->setVisible(false);
    }
    // Handing the turn back to the player must not play for him.
    if (m_pLordData == nullptr || m_pLordData->m_cbTrust == 0) {
        return;
    }
    const bool selfTurn = m_pLordData->m_wCurrentSeat == ownChair();
    ZTInfo(kTag, "isselfturn = %d ", selfTurn ? 1 : 0);
    if (!selfTurn) {
        return;
    }
    const bool bidding = m_pLordData->isBidding();
    if (m_pLordData->m_cbUserStatus == kUserStatusPlaying && bidding) {
        SendGameMsg::sendCallScoreReq(1, 0);
        return;
    }
    if (m_lastCardsInfo) {
        followByHint();
    } else {
        playLowestGroup();
    }
    m_pLordData->m_wCurrentSeat = static_cast<std::uint16_t>((m_pLordData->m_wCurrentSeat + 1) % 3);
}

int LordScene::onTakeout(int event)
{
    ZTInfo(kTag, "onTakeout, event=%d", event);
    HandCards* hand = getHandCardsWidget();
    if (hand == nullptr || m_pLordData == nullptr) {
        return 1;
    }
    switch (event) {
    case Takeout::TAKEOUT_PAS:
        ZTInfo(kTag, "%s", "Takeout::TAKEOUT_PAS : in ");
        SendGameMsg::sendPassCardReq(1);
        hand->resetUpperCards();
        return 1;
    case Takeout::TAKEOUT_RESELECT:
        hand->resetUpperCards();
        return 1;
    case Takeout::TAKEOUT_PROMPT: {
        if (const CardsInfo* last = getLastCardsInfo()) {
            ZTInfo(kTag, "m_LastCardsInfo type = %d value = %d count = %d", last->getCardsType(), last->getCardsValue(),
                   last->getCardsCount());
        }
        const FoundCards found = LordUtil::prompt(hand->getLeftHandCards(), getLastCardsInfo(), m_promptCards);
        if (found) {
            hand->setUpperCards(*found);
            m_promptCards = *found;
        } else if (m_pLordData->m_cbCanPass != 0) {
            ZTInfo(kTag, "%s", "m_LordData->isCanpass() : in ");
            SendGameMsg::sendPassCardReq(1);
            hand->resetUpperCards();
        } else if (hand->getLeftHandCards().size() == 1 && !m_lastCardsInfo) {
            m_promptCards = hand->getLeftHandCards();
        }
        return 1;
    }
    case Takeout::TAKEOUT_TAKEOUT: {
        CardList cards = hand->getUpperCards();
        if (cards.size() > LordData::kMaxOutCards) {
            cards.resize(LordData::kMaxOutCards);
        }
        if (!cards.empty() && LordUtil::isValidTakeOutCards(cards, getLastCardsInfo())) {
            SendGameMsg::sendTakeOutCardReq(1, cards.data(), static_cast<int>(cards.size()));
            return 1;
        }
        showNotRightCardsPro();
        return 0;
    }
    case Takeout::TAKEOUT_NOTBIG:
        ZTInfo(kTag, "%s", "Takeout::TAKEOUT_NOTBIG: in ");
        SendGameMsg::sendPassCardReq(1);
        hand->resetUpperCards();
        return 1;
    default:
        return 1;
    }
}

void LordScene::setLastTakeOutCard(unsigned short chair, const unsigned char* cards, int count)
{
    const int pos = posOf(chair);
    ZTInfo(kTag, " pos = %d count = %d", pos, count);
    if (pos == 1) {
        setLastCards(std::nullopt);
        return;
    }
    if (pos != 0 && pos != 2) {
        return;
    }
    if (count < 0 || count > static_cast<int>(LordData::kMaxOutCards)) {
        ZTErr(kTag, "setLastTakeOutCard ERROR !!! count=%d", count);
        return;
    }
    CardList list = toList(cards, count);
    if (list.empty()) {
        // Nothing was played: the seat to move leads.
        setLastCards(std::nullopt);
        return;
    }
    sortCards(list);
    const CardsInfo info = CardPattern::parseCards(list);
    ZTInfo(kTag, "type =%d, value = %d count = %d", info.getCardsType(), info.getCardsValue(), info.getCardsCount());
    setLastCards(info);
}

void LordScene::setNewTrick(bool newTrick)
{
    m_bNewTrick = newTrick;
    if (newTrick) {
        setLastCards(std::nullopt);
    }
}

bool LordScene::isNewTrick() const
{
    return m_bNewTrick;
}

void LordScene::removeHandCards(const unsigned char* cards, int count)
{
    if (HandCards* hand = getHandCardsWidget()) {
        hand->takeoutCards(toList(cards, count));
    }
}

void LordScene::showTakeoutCardsAnim(const unsigned char* cards, int count)
{
    removeHandCards(cards, count);
    scheduleOnce(
        [this](float) {
            pauseDispatch(false);
            if (m_pLordData != nullptr) {
                setTakoutCards(m_pLordData->m_wLastOutSeat, m_pLordData->m_cbLastOutCards.data(), m_pLordData->m_cbLastOutCount, false);
            }
        },
        0.2f, "lord_takeout_anim");
}

void LordScene::setTakoutCards(unsigned short chair, const unsigned char* cards, int count, bool quiet)
{
    TakeoutCards* row = getTakeoutRow(posOf(chair));
    if (row == nullptr) {
        ZTInfo(kTag, "%s", "setTakoutCards, tag == 0");
        return;
    }
    const CardList list = toList(cards, count);
    const bool landlord = m_pLordData != nullptr && chair == m_pLordData->m_wLandlord;
    row->setCards(list, landlord);
    if (quiet || list.empty()) {
        return;
    }
    CardList parsed = list;
    sortCards(parsed);
    const CardsInfo info = CardPattern::parseCards(parsed);
    const int type = info.getCardsType();
    if (type == kTypeRocket) {
        if (m_pLordData != nullptr) {
            m_pLordData->m_cbAddMultiple = 1;
        }
        SoundManager::instance()->playGameSound(SoundManager::kSoundPlane);
        if (m_pRoot != nullptr) {
            table::shake(m_pRoot);
        }
        showRocketAnim();
        Util::vibrate();
    } else if (info.getIsBomb()) {
        SoundManager::instance()->playGameSound(SoundManager::kSoundBomb);
        showBombAnim();
    } else if (type >= kTypePlane && type <= kTypePlaneWithPairs) {
        showPlaneAnim();
    } else if (type == kTypePairChain) {
        showChainPairsAnim();
    } else if (type == kTypeStraight) {
        showStraightAnim();
    }
}

void LordScene::removeAllHandCards()
{
    HandCards* hand = getHandCardsWidget();
    if (hand == nullptr) {
        return;
    }
    ZTInfo(kTag, " 游戏结束 剩余的手牌数 %d", static_cast<int>(hand->getLeftHandCards().size()));
    const CardList all = hand->getLeftHandCards();
    hand->takeoutCards(all);
    if (getReplaying()) {
        for (int tag : {kTagOpenHandPos0, kTagOpenHandPos1, kTagOpenHandPos2}) {
            if (engine::Node* row = widget(tag)) {
                row->setVisible(false);
            }
        }
    }
}

void LordScene::showNotBigPro(bool show)
{
    if (engine::Node* prompt = widget(kTagNotBig)) {
        prompt->setVisible(show);
    }
    HandCards* hand = getHandCardsWidget();
    if (hand != nullptr && m_pLordData != nullptr && m_pLordData->m_cbTrust == 0) {
        hand->setAllTouched(show);
    }
}

void LordScene::showNotRightCardsPro()
{
    if (m_pRoot == nullptr) {
        return;
    }
    engine::Sprite* prompt = engine::Sprite::create("ddz/lord/not_right_takeout.png");
    prompt->setPosition(VisibleRect::center().x, 270);
    prompt->setName("not_right_takeout");
    m_pRoot->addChild(prompt, 20);
    prompt->runAction(engine::Sequence::create(engine::DelayTime::create(3), engine::RemoveSelf::create()));
}

void LordScene::onTrust(unsigned short chair, bool on)
{
    const int pos = posOf(chair);
    ZTInfo(kTag, " pos = %d", pos);
    ZTInfo(kTag, "onTrust, flag=%d", on ? 1 : 0);
    if (pos == 1) {
        if (HandCards* hand = getHandCardsWidget()) {
            hand->setTrust(on);
            hand->resetUpperCards();
        }
        if (m_pLordData != nullptr) {
            m_pLordData->m_cbTrust = on ? 1 : 0;
        }
        if (PlayerInfo* panel = getPlayerPanel(1)) {
            panel->setTrust(on);
        }
        stopAlarm();
        handleSelfTrust();
    } else if (PlayerInfo* panel = getPlayerPanel(pos)) {
        panel->setTrust(on);
    }
}

void LordScene::onHandCards(int event)
{
    if (event == 1) {
        onTrust(static_cast<unsigned short>(ownChair()), false);
        return;
    }
    ZTInfo(kTag, "onHandCards, event=%d", event);
}

// ---- sounds of the seats ----

int LordScene::genderOf(unsigned short chair) const
{
    if (m_pLordData == nullptr) {
        return -1;
    }
    const LordPlayerInfoPtr player = m_pLordData->getPlayerInfoBySeatId(chair);
    return player ? (player->m_userHead.cbGender != 0 ? 1 : 0) : -1;
}

void LordScene::playCardsSound(unsigned short chair, const unsigned char* cards, int count)
{
    const int gender = genderOf(chair);
    CardList list = toList(cards, count);
    if (gender < 0 || list.empty()) {
        return;
    }
    sortCards(list);
    const CardsInfo info = CardPattern::parseCards(list);
    SoundManager::instance()->playCardSound(gender, info.getCardsType(), info.getCardsValue());
}

void LordScene::playHandCountSound(unsigned short chair, unsigned char count)
{
    const int gender = genderOf(chair);
    if (gender >= 0) {
        SoundManager::instance()->playHandCountSound(gender, count);
    }
}

void LordScene::playPassSound(int gender)
{
    SoundManager::instance()->playPassSound(gender);
}

void LordScene::playaddSound(unsigned short chair)
{
    const int gender = genderOf(chair);
    if (gender >= 0) {
        SoundManager::instance()->playaddSound(gender);
    }
}

void LordScene::playnoaddSound(unsigned short chair)
{
    const int gender = genderOf(chair);
    if (gender >= 0) {
        SoundManager::instance()->playnoaddSound(gender);
    }
}

// ---- result ----

void LordScene::showResult(float)
{
    ZTInfo(kTag, "%s", "showResult");
    pauseDispatch(false);
    if (m_pLordData != nullptr) {
        SoundManager::instance()->playGameSound(m_pLordData->m_cbOwnWin != 0 ? SoundManager::kSoundWin : SoundManager::kSoundLose);
    }
    if (m_pRoot == nullptr) {
        return;
    }
    m_pRoot->removeChildByTag(kTagResult);
    m_pRoot->addChild(Result::create(this), 10000, kTagResult);
}

void LordScene::hideResult()
{
    if (m_pRoot != nullptr) {
        m_pRoot->removeChildByTag(kTagResult);
    }
}

bool LordScene::isShowResult()
{
    engine::Node* result = widget(kTagResult);
    return result != nullptr && result->isVisible();
}

void LordScene::setResultCanReset(bool) {}

void LordScene::onResultEvent(int event, bool reset)
{
    ZTInfo(kTag, "onResultEvent, event=%d", event);
    // Resetting the table clears the replaying flag with the rest of the hand's state, so it is
    // read first: a replay's result ends the replay whatever the event, and never reaches the
    // requests of a live table.
    if (getReplaying()) {
        CloseReplayDataScene();
        return;
    }
    if (reset) {
        resetView();
    }
    if (m_pLordData == nullptr) {
        return;
    }
    m_pLordData->setIsShowGameEnd(false);
    UserInfo* user = UserInfo::instance();
    switch (event) {
    case 1:
        if (m_pLordData->getIsGameEnd()) {
            showGameEndInfo();
        } else {
            showReadyButton(false);
            sendReady();
        }
        break;
    case 2:
        if (m_pLordData->getIsGameEnd()) {
            showGameEndInfo();
        } else {
            SendMsg::sendGetUserReadyReq(1, user->m_dwUserID, user->m_wTableID, user->m_wChairID, 3);
        }
        break;
    case 0:
        if ((m_pLordData->m_dwServerRule & ROOM_RULE_HOLD_TABLE) == 0) {
            exitGame(true);
        }
        break;
    default:
        break;
    }
}

void LordScene::showGameEndInfo()
{
    ZTInfo(kTag, "%s", "showGameEndInfo--begin");
    if (m_pRoot != nullptr) {
        engine::Node* view = widget(kTagGameEnd);
        if (view != nullptr) {
            view->setVisible(true);
        } else {
            GameEnd* end = GameEnd::create();
            end->setScene(this);
            m_pRoot->addChild(end, 490, kTagGameEnd);
            end->setVisible(m_pLordData == nullptr || !m_pLordData->getIsShowGameEnd());
        }
    }
    ZTInfo(kTag, "%s", "showGameEndInfo--end");
}

// ---- effects ----

void LordScene::playEffect(engine::Node* effect)
{
    if (m_pRoot != nullptr && effect != nullptr) {
        m_pRoot->addChild(effect, 600);
    }
}

void LordScene::showBombAnim()
{
    ZTInfo(kTag, "%s", "showBombAnim");
    playEffect(table::bombEffect(kEffects));
}

void LordScene::showPlaneAnim()
{
    ZTInfo(kTag, "%s", "showPlaneAnim");
    playEffect(table::planeEffect(kEffects));
}

void LordScene::showRocketAnim()
{
    ZTInfo(kTag, "%s", "showRocketAnim");
    playEffect(table::rocketEffect(kEffects));
}

void LordScene::showSpringAnim()
{
    ZTInfo(kTag, "%s", "showSpringAnim");
    const engine::Vec2 c = VisibleRect::center();
    engine::Sprite* spring = engine::Sprite::create("ddz/lord/anim/lord_anim_spring.png");
    spring->setPosition(c);
    spring->setScale(0.1f);
    spring->setRotation(150);
    spring->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.1f, 1), engine::RotateBy::create(0.1f, -165)),
        engine::RotateBy::create(0.1f, 20), engine::RotateBy::create(0.1f, 5), engine::DelayTime::create(1.2f),
        engine::RemoveSelf::create()));
    playEffect(spring);
    engine::Sprite* cover = engine::Sprite::create("ddz/lord/anim/lord_anim_spring_cover.png");
    cover->setPosition(c);
    cover->setScale(0.1f);
    cover->setRotation(150);
    cover->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 1), engine::RotateBy::create(0.3f, -510)),
        engine::FadeOut::create(0.1f), engine::RemoveSelf::create()));
    playEffect(cover);
    playEffect(table::frameAnimation("ddz/lord/anim/lord_anim_spring_", 1, 31, 0.04f, c));
}

void LordScene::showChainPairsAnim()
{
    ZTInfo(kTag, "%s", "showChainPairsAnim");
    playEffect(table::chainPairsEffect(kEffects));
}

void LordScene::showStraightAnim()
{
    ZTInfo(kTag, "%s", "showStraightAnim");
    playEffect(table::straightEffect(kEffects));
}


// ---- chat ----

void LordScene::showEmotion()
{
    ZTInfo(kTag, "%s", "LordScene::showEmotion");
    if (m_pRoot == nullptr) {
        return;
    }
    if (engine::Node* panel = widget(kTagEmotion)) {
        panel->setVisible(true);
        return;
    }
    table::ChatPanel* panel = Emotion::create(this);
    panel->setPosition(0, 0);
    m_pRoot->addChild(panel, 490, kTagEmotion);
}

void LordScene::onEmotionEvent(int event, int index, std::string text)
{
    ZTInfo(kTag, "onEmotionEvent, event=%d, index=%d", event, index);
    UserInfo* user = UserInfo::instance();
    const bool playing = m_pLordData != nullptr && m_pLordData->m_cbUserStatus == kUserStatusPlaying;
    switch (event) {
    case 0:
        if (playing) {
            const std::string number = std::to_string(index);
            SendGameMsg::sendChatReq(1, user->m_dwUserID, 0, number, static_cast<int>(number.size()));
        } else {
            playChatSound(user->m_cbGender, static_cast<unsigned short>(ownChair()), index);
        }
        break;
    case 1:
        if (playing) {
            SendGameMsg::sendExpressionReq(1, user->m_dwUserID, static_cast<std::uint16_t>(index));
        } else {
            playBiaoQing(static_cast<unsigned short>(ownChair()), index);
        }
        break;
    case 2:
        if (playing) {
            SendMsg::sendChatReq(1, user->m_dwUserID, 1, text, static_cast<int>(text.size()));
        } else {
            PromptLayer::createObject("当前状态不允许聊天");
        }
        break;
    default:
        break;
    }
}

bool LordScene::chatBubbleLook(unsigned short chair, table::BubbleLook& look) const
{
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    switch (posOf(chair)) {
    case 1:
        look.image = "ddz/chat/self_chat_pro.png";
        look.anchor = {0, 0};
        look.at = {l + 50, 240};
        return true;
    case 2:
        look.image = "ddz/chat/next_chat_pro.png";
        look.anchor = {1, 1};
        look.at = {r - 80, t - 90};
        return true;
    case 0:
        look.image = "ddz/chat/pre_chat_pro.png";
        look.anchor = {0, 1};
        look.at = {l + 50, t - 90};
        return true;
    default:
        return false;
    }
}

void LordScene::playChatSound(int gender, unsigned short chair, int index)
{
    ZTInfo(kTag, "playChatSound six =%d seatId = %d index = %d", gender, chair, index);
    if (index < 0 || index >= static_cast<int>(kQuickPhrases.size())) {
        ZTInfo(kTag, "%s", "playChatSound index is error ");
        return;
    }
    table::BubbleLook look;
    if (m_pRoot == nullptr || !chatBubbleLook(chair, look)) {
        return;
    }
    table::showChatBubble(m_pRoot, look, kQuickPhrases[static_cast<std::size_t>(index)]);
    // The first six phrases are recorded in both voices, the woman's six places further on; the
    // rest exist in one voice only.
    const int voice = gender == 0 && index < kVoicedPhrases ? index + kVoicedPhrases : index;
    SoundManager::instance()->playChatSound(gender, voice);
}

void LordScene::showChatWord(unsigned short chair, const std::string& text)
{
    ZTInfo(kTag, "playChatSound seatId = %d string = %s", chair, text.c_str());
    table::BubbleLook look;
    if (chair == 0xFFFF || m_pRoot == nullptr || !chatBubbleLook(chair, look)) {
        return;
    }
    look.size.height = 80;
    table::showChatBubble(m_pRoot, look, text);
}

void LordScene::playBiaoQing(unsigned short chair, int index)
{
    ZTInfo(kTag, "playBiaoQing seatId = %d index = %d", chair, index);
    if (index < 0 || index >= table::kExpressionCount) {
        ZTInfo(kTag, "%s", "playBiaoQing index is error ");
        return;
    }
    const int frames = table::kExpressionFrames[index];
    const int repeats = table::kExpressionRepeats[index];
    ZTInfo(kTag, "playBiaoQing images = %d repeat = %d", frames, repeats);
    const float l = VisibleRect::left().x;
    const float r = VisibleRect::right().x;
    const float t = VisibleRect::top().y;
    engine::Vec2 at;
    switch (posOf(chair)) {
    case 1: at = {l + 50, 220}; break;
    case 2: at = {r - 50, t - 60}; break;
    case 0: at = {l + 50, t - 60}; break;
    default: return;
    }
    if (m_pRoot != nullptr) {
        table::playExpression(m_pRoot, "ddz/chat/anim/" + std::to_string(index) + ".png", 100, frames, repeats, 0.3f, at);
    }
}
void LordScene::showInvite(bool show)
{
    table::showInvitation(m_pInvite, show, m_pLordData == nullptr || m_pLordData->m_cbUserStatus == kUserStatusPlaying,
                          m_pLordData != nullptr ? m_pLordData->getCurrentGameCount() : 1);
}

void LordScene::invite()
{
    SoundManager::instance()->playEffect("ddz/audio/button/audio_button_click.mp3");
    table::captureWithRest(this, m_pInvite, 5.0f, "lord_invite_rest", [this](bool success, const std::string& path) {
        if (m_pRoot != nullptr) {
            afterInviteCapture(success, path);
        }
    });
}

void LordScene::afterInviteCapture(bool success, const std::string& path)
{
    table::inviteToRoom(success, path, "斗地主", kTag);
}
// ---- voice ----

void LordScene::onVoiceTouch(engine::ui::TouchEventType type)
{
    if (!m_voiceRecorder) {
        table::VoiceRecorder::Hooks hooks;
        hooks.logTag = kTag;
        hooks.owner = this;
        hooks.watching = [this] { return m_pLordData != nullptr && m_pLordData->m_cbUserStatus == kUserStatusWatching; };
        hooks.showCountdown = [this](int seconds) {
            if (engine::Node* bubble = widget(kTagRecordBubble)) {
                if (auto* label = bubble->getChildByTag<engine::ui::Text*>(1)) {
                    label->setString(std::to_string(seconds));
                }
                return;
            }
            engine::Sprite* bubble = engine::Sprite::create("ddz/lord/record_time_bg.png");
            bubble->setPosition(VisibleRect::center());
            m_pRoot->addChild(bubble, 501, kTagRecordBubble);
            engine::ui::Text* label = engine::ui::Text::create(std::to_string(seconds), kFont, 24);
            label->setPosition(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2);
            bubble->addChild(label, 1, 1);
        };
        hooks.hideCountdown = [this] { m_pRoot->removeChildByTag(kTagRecordBubble); };
        hooks.endRecord = [this] { SoundRecordController::getInstance()->endRecord(this, &LordScene::recordCallback); };
        m_voiceRecorder = std::make_unique<table::VoiceRecorder>(std::move(hooks));
    }
    m_voiceRecorder->onTouch(type);
}

bool LordScene::isRecording() const
{
    return m_voiceRecorder && m_voiceRecorder->isRecording();
}

void LordScene::recordCallback(const std::string& path)
{
    if (m_voiceRecorder) {
        m_voiceRecorder->fileReady(path);
    }
}

void LordScene::playRecordList(float)
{
    table::tickVoiceQueue(m_voicePlayer, this);
}

void LordScene::showRecordPlaying(unsigned short chair, bool on)
{
    if (chair > 2) {
        ZTInfo(kTag, "%s", "showRecordPlaying,error,return!");
        return;
    }
    if (PlayerInfo* panel = getPlayerPanel(posOf(chair))) {
        panel->showRecordPlaying(on);
    }
}

void LordScene::stopPlayRecord()
{
    SoundRecordController::getInstance()->stopPlay();
}

void LordScene::requestDismiss()
{
    if (m_pLordData == nullptr || m_pLordData->m_cbUserStatus != kUserStatusPlaying) {
        SendMsg::sendDismissTable(1);
        return;
    }
    table::requestDismissal(this, m_nDismissCoolDown, kDismissCoolDown, kDismissKey);
}

void LordScene::showDismissTip(bool show)
{
    table::showDismissVote(m_pRoot, kTagDismissTip, show, {}, [] { return DismissTip::create(); });
}

void LordScene::updateUserDismissInfo(unsigned short chair, unsigned char agree)
{
    table::updateDismissVote(m_pRoot, kTagDismissTip, chair, agree);
}

void LordScene::showNoDismissInfo(unsigned short chair)
{
    table::showDismissRefusal(m_pRoot, kTagNoDismissTip, kTagDismissTip, chair, {}, [] { return NoDismissTip::create(); });
}

} // namespace ddz
