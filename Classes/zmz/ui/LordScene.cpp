#include "zmz/ui/LordScene.h"

#include "zmz/CardLoader.h"
#include "zmz/LordMessageController.h"
#include "zmz/LordPlayerInfo.h"
#include "zmz/LordUtil.h"
#include "zmz/SendGameMsg.h"
#include "zmz/SoundManager.h"
#include "zmz/ui/LordWidgets.h"

#include "table/TableEffects.h"
#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/MainController.h"
#include "core/RoomRecords.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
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
    return SceneBase::init();
}

void LordScene::onBackPressed()
{
    ZTInfo(kTag, "onBackPressed, Do Nothing");
}

LordPlayerInfoPtr LordScene::QueryLordPlayerInfo(unsigned int userId)
{
    return LordData::instance()->getPlayerInfo(userId);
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
    addLabel(m_mainLayout, "/", white, roundRight + 25, rt.y - 45);
    const unsigned current = m_LordData != nullptr ? m_LordData->getCurrentGameCount() : 0;
    addLabel(m_mainLayout, std::to_string(current), yellow, roundRight + 5, rt.y - 45)->setVisible(false);
    addLabel(m_mainLayout, "局", white, roundRight + 70, rt.y - 45);
    for (engine::Node* label : {static_cast<engine::Node*>(room), static_cast<engine::Node*>(number),
                                static_cast<engine::Node*>(round), static_cast<engine::Node*>(total)}) {
        label->setVisible(showNumbers);
    }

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
        ready->setVisible(false);
        UserInfo* own = UserInfo::instance();
        SendGameMsg::sendUserReadyReq(1, own->m_dwUserID, own->m_wTableID, own->m_wChairID, 3);
        showReadyIcon(own->m_wChairID, true);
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
    addTalkButtons();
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
    ZTInfo(kTag, "%s", "LordScene::onEnter() End");
}

void LordScene::onExit()
{
    MainController::getInstance()->pauseMsg(false);
    ZTInfo(kTag, "%s", "  onExit()  ");
    m_LastCardsInfo.reset();
    m_lastPromptCards.clear();
    m_shownPlayers.clear();
    // clips still queued are not played at a table that has gone
    DataManager::getInstance()->clearVoiceRecords();
    m_mainLayout = nullptr;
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

void LordScene::onPlayerIn(const LordPlayerInfoPtr& player)
{
    if (player == nullptr) {
        return;
    }
    const int pos = posOf(player->m_UserHead.wChairID);
    PlayerInfo* panel = getPlayerPanel(pos);
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "onPlayerIn, player is NULL");
        return;
    }
    m_shownPlayers[pos] = player;
    panel->setPlayerInfo(player.get());
    panel->setUserId(player->m_UserHead.dwUserID);
    panel->showIn(player->m_UserHead.wFaceID);
    panel->setNickname(player->m_strNickName);
    panel->setGold(player->m_UserHead.lScore);
    panel->setVisible(true);
}

void LordScene::onPlayerOut(const LordPlayerInfoPtr& player)
{
    if (player == nullptr) {
        return;
    }
    const int pos = posOf(player->m_UserHead.wChairID);
    PlayerInfo* panel = getPlayerPanel(pos);
    if (panel == nullptr || panel->getUserId() != player->m_UserHead.dwUserID) {
        return;
    }
    panel->showOut();
    panel->setUserId(0);
    panel->setVisible(pos == 1);
    showReadyIcon(player->m_UserHead.wChairID, false);
    m_shownPlayers.erase(pos);
}

void LordScene::refreshPlayerInfo(const LordPlayerInfoPtr& player)
{
    if (player == nullptr) {
        return;
    }
    PlayerInfo* panel = getPlayerPanel(posOf(player->m_UserHead.wChairID));
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "refreshPlayerInfo, player is NULL");
        return;
    }
    panel->setNickname(player->m_strNickName);
    panel->setGold(player->m_UserHead.lScore);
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
    if (PlayerInfo* panel = getPlayerPanel(posOf(chair))) {
        panel->showState(state);
    }
}

void LordScene::showReadyButton(bool show)
{
    if (engine::Node* button = widget(kTagReadyButton)) {
        button->setVisible(show && !getReplaying());
    }
}

void LordScene::showReadyIcon(int chair, bool show)
{
    const int pos = posOf(chair);
    if (engine::Node* icon = isPos(pos) ? widget(kReadyTags[pos]) : nullptr) {
        icon->setVisible(show);
    }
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
    if (!lead.empty() && LordUtil::isValidTakeOutCards(lead, nullptr, cards, nextCount())) {
        return lead;
    }
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) {
        if (LordUtil::isValidTakeOutCards({*it}, nullptr, cards, nextCount())) {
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
    if (!show) {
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
            LordUtil::isValidTakeOutCards(raised, getLastCardsInfo(), m_LordData->getHandCards(), nextCount())) {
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
    if (event == 1 && m_LordData != nullptr && m_LordData->getStatus() == kStatusPlaying) {
        onTrust(ownChair(), !m_LordData->isTrust());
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

void LordScene::onClickPlayerInfo(int pos, int userId, int event)
{
    ZTInfo(kTag, "onClickPlayerInfo, pos=%d, userId=%d, event=%d", pos, userId, event);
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
    SoundManager::instance()->playCardSound(player->m_UserHead.cbGender != 0, info.getCardsType(), info.getCardsValue());
}

void LordScene::playPassSound(int genderFlag)
{
    SoundManager::instance()->playPassSound(genderFlag);
}

void LordScene::playHandCountSound(int chair, unsigned char count)
{
    LordPlayerInfoPtr player = LordData::instance()->getPlayerInfoBySeatId(chair, -1);
    if (player != nullptr) {
        SoundManager::instance()->playHandCountSound(player->m_UserHead.cbGender != 0, count);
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
