// The Zha Jin Hua table's room side: voice messages, the chat panel with its bubbles and
// expressions, the notice marquee, the device icons, the settings, the ways of leaving the
// table, the dismissal flows, the final settlement and the private table's labels.

#include "wrzjh/ui/GameScene.h"

#include "wrzjh/GameData.h"
#include "wrzjh/GameMessageController.h"
#include "wrzjh/SendGameMsg.h"
#include "wrzjh/SoundManager.h"
#include "wrzjh/ui/NoDismissTip.h"
#include "wrzjh/ui/Emotion.h"
#include "wrzjh/ui/GameEnd.h"
#include "wrzjh/ui/PlayerInfo.h"
#include "wrzjh/ui/PlayerInfoDetail.h"
#include "wrzjh/ui/Toast.h"
#include "wrzjh/ui/Setting.h"

#include "table/DismissDialogs.h"
#include "table/SeatChat.h"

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

#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdio>

namespace wrzjh {

// Offsets are indexed by view position and added by seatPoint to the seat's own point. Bubbles are
// anchored at their lower left corner and are 260 wide, so an x of -270 at positions 3 and 4 puts
// the right edge 10 units left of the seat point, while 175 at positions 0 to 2 starts the bubble
// to its right.
const engine::Vec2 GameScene::kBubbleOffsets[5] = {{175, 110}, {175, 110}, {175, 110}, {-270, 110}, {-270, 110}};
const engine::Vec2 GameScene::kExpressionOffsets[5] = {{225, 100}, {225, 100}, {225, 100}, {-80, 100}, {-80, 100}};

namespace {

const char* const kTag = "GameScene";
const char* const kDisconnect = "GAME_DISCONNECT";
const char* const kForeground = "DELAY_REMUSE_MUSIC";
const char* const kNoticeKey = "wrzjh_notice";
const char* const kCooldownKey = "wrzjh_dismiss_cooldown";
// Origin for kSeatOffsets in seatPoint, and also where the recording countdown appears. Moving it
// shifts both.
constexpr engine::Vec2 kCentre{640, 400};
// The recording armature shared by the games, in the common animation folder.
constexpr const char* kRecordingArmature = "animation/common/yuyinanniu.ExportJson";
// Frame count of the image strip for each expression. playBiaoQing takes its valid index range
// from this array and then reads kExpressionRepeats with the same index, so the two arrays must
// keep the same length, now 18. Frames times repeats stays between 5 and 9, which keeps short
// strips on screen about as long as long ones: 2 frames run 3 times, 9 frames once.
constexpr int kExpressionFrames[] = {2, 4, 9, 3, 4, 7, 8, 8, 6, 6, 5, 4, 4, 2, 2, 7, 4, 7};
constexpr int kExpressionRepeats[] = {3, 2, 1, 3, 2, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 1, 2, 1};

// Both limits are inclusive: 29 gives the low icon, 30 and 69 the middle one, 70 the high one.
const char* levelIcon(int level, const char* low, const char* middle, const char* high)
{
    return level <= 29 ? low : level <= 69 ? middle : high;
}

// Table and chair are read from UserInfo at the moment of the call. The request goes out over the
// game connection, so callers send it before they disconnect kGameSlot.
void standUp()
{
    const UserInfo* user = UserInfo::instance();
    SendMsg::sendStandUpReq(SendMsg::kGameSlot, user->m_wTableID, user->m_wChairID, 1, 0);
}

} // namespace

// The observers capture this, so onExit has to remove them under the same names. An observer added
// here needs its matching removal there, or a later notice would call into a scene that has gone.
void GameScene::subscribe()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    notices->addObserver(this, [this](void* object) { gameDisconnect(object); }, kDisconnect);
    notices->addObserver(this, [this](void*) { notifyForeground(); }, kForeground);
}

void GameScene::onExit()
{
    engine::NotificationCenter* notices = engine::NotificationCenter::getInstance();
    notices->removeObserver(this, kDisconnect);
    notices->removeObserver(this, kForeground);
    SceneBase::onExit();
    unschedule(kNoticeKey);
    // Clips that were received for this table are not played at the next one.
    DataManager::getInstance()->clearVoiceRecords();
}

// Drawing restarts at once, but the message queue and the music stay held for one more second. The
// delayed step uses singletons and captures nothing of the scene.
void GameScene::notifyForeground()
{
    engine::Director::getInstance()->startAnimation();
    scheduleOnce(
        [](float) {
            MainController::getInstance()->pauseMsg(false);
            SoundManager::instance()->resumeBackgroundMusic();
        },
        1.0f, "wrzjh_foreground");
}

engine::ui::Button* GameScene::getSettingButton() const
{
    return m_pBg != nullptr ? m_pBg->getChildByTag<engine::ui::Button*>(kSettingButtonTag) : nullptr;
}

// Decides whether chat goes to the server, whether the invitation may show, and how dismissal and
// leaving proceed. Without bound data the answer is false.
bool GameScene::ownPlaying() const
{
    return m_pGameData != nullptr && m_pGameData->m_cbSelfStatus == USER_STATUS_PLAYING;
}

// Turns a server chair into a point on the table by way of its view position. For view position 3
// with the bubble offsets the result is (640, 400) + (-270, 110) = (370, 510), plus that seat's
// own offset. On false the output point is left untouched, so callers must return without using
// it.
bool GameScene::seatPoint(int chair, const engine::Vec2 (&offsets)[5], engine::Vec2& at) const
{
    if (m_pGameData == nullptr || !GameData::validChair(chair)) {
        return false;
    }
    const int v = m_pGameData->getPosBySeat(chair);
    // The view position indexes two arrays of five entries, so it is checked separately from the
    // chair.
    if (v < 0 || v > 4) {
        return false;
    }
    at = kCentre + kSeatOffsets[v] + offsets[v];
    return true;
}

// ---- chat and expressions ----

void GameScene::showEmotion()
{
    if (m_pBg == nullptr) {
        return;
    }
    // The panel is kept under its tag once created, so reopening it makes the existing one visible
    // instead of stacking another.
    if (engine::Node* panel = m_pBg->getChildByTag(kEmotionTag)) {
        panel->setVisible(true);
        return;
    }
    table::ChatPanel* panel = Emotion::create(this);
    panel->setPosition(0, 0);
    m_pBg->addChild(panel, 3000, kEmotionTag);
}

// While the own player is in a hand, the choice is sent to the server and nothing is drawn here.
// Otherwise phrases and expressions are played on this device without being sent, and typed text
// is turned down with a prompt. Unknown events do nothing.
void GameScene::onEmotionEvent(int event, int index, std::string text)
{
    ZTInfo(kTag, "onEmotionEvent, event=%d, index=%d", event, index);
    const UserInfo* user = UserInfo::instance();
    const bool playing = ownPlaying();
    switch (event) {
    case 0:
        if (playing) {
            // A quick phrase travels as its index in decimal text: phrase 3 is sent as "3" with
            // length 1. The argument before the text is 0 for such an index and 1 for typed text,
            // which tells the two kinds of chat apart.
            const std::string number = std::to_string(index);
            SendMsg::sendChatReq(SendMsg::kGameSlot, user->m_dwUserID, 0, number, static_cast<int>(number.size()));
        } else {
            playChatSound(user->m_cbGender, ownChair(), index);
        }
        break;
    case 1:
        if (playing) {
            SendMsg::sendExpressionReq(SendMsg::kGameSlot, user->m_dwUserID, static_cast<std::uint16_t>(index));
        } else {
            playBiaoQing(ownChair(), index);
        }
        break;
    case 2:
        if (playing) {
            // The length passed is in bytes, not characters, which matters for Chinese text.
            SendMsg::sendChatReq(SendMsg::kGameSlot, user->m_dwUserID, 1, text, static_cast<int>(text.size()));
        } else {
            PromptLayer::createObject("当前状态不允许聊天");
        }
        break;
    default:
        break;
    }
}

void GameScene::showChatWord(int chair, const std::string& text)
{
    ZTInfo(kTag, "playChatSound seatId = %d string = %s", chair, text.c_str());
    table::BubbleLook look;
    // seatPoint writes straight into look.at, so a chair without a place on the table ends the
    // call before a bubble is made.
    if (m_pBg == nullptr || !seatPoint(chair, kBubbleOffsets, look.at)) {
        return;
    }
    look.image = "wrzjh/chat/self_chat_pro.png";
    look.anchor = {0, 0};
    look.size = {260, 80};
    look.font = "楷体";
    look.textBox = {240, 80};
    // The layers on the background are ordered: bubbles at 2998, expressions at 2999, the chat
    // panel at 3000.
    look.z = 2998;
    table::showChatBubble(m_pBg, look, text);
}

void GameScene::playChatSound(int sex, int chair, int index)
{
    ZTInfo(kTag, "playChatSound six =%d seatId = %d index = %d", sex, chair, index);
    if (index < 0 || index >= static_cast<int>(kQuickPhrases.size())) {
        ZTErr(kTag, "%s", "playChatSound index is error ");
        return;
    }
    engine::Vec2 at;
    // The point itself is not used here. The test keeps the sound from playing for a chair whose
    // bubble showChatWord would refuse to show.
    if (!seatPoint(chair, kBubbleOffsets, at)) {
        return;
    }
    showChatWord(chair, kQuickPhrases[static_cast<std::size_t>(index)]);
    playChatSound(sex, index);
}

// The index alone picks the file: 0 gives m1, 5 gives m6, 6 gives w1 and 11 gives w6. It expects
// an index already checked against the phrase list, as the overload with a chair does.
void GameScene::playChatSound(int sex, int index)
{
    ZTInfo(kTag, "playChatSound sex=%d index=%d", sex, index);
    char path[40];
    if (index <= 5) {
        std::snprintf(path, sizeof path, "zmz/audio/speak/m%d.mp3", index + 1);
    } else {
        std::snprintf(path, sizeof path, "zmz/audio/speak/w%d.mp3", index - 5);
    }
    engine::AudioEngine::getInstance()->playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void GameScene::playBiaoQing(int chair, int index)
{
    ZTInfo(kTag, "playBiaoQing seatId = %d index = %d", chair, index);
    if (index < 0 || index >= static_cast<int>(std::size(kExpressionFrames))) {
        ZTErr(kTag, "%s", "playBiaoQing index is error ");
        return;
    }
    engine::Vec2 at;
    if (m_pBg == nullptr || !seatPoint(chair, kExpressionOffsets, at)) {
        return;
    }
    const int frames = kExpressionFrames[index];
    const int repeats = kExpressionRepeats[index];
    ZTInfo(kTag, "playBiaoQing images = %d repeat = %d", frames, repeats);
    char strip[40];
    // The strip is named after the index itself, counted from 0: expression 4 loads 4.png and
    // plays its 4 frames twice.
    std::snprintf(strip, sizeof strip, "wrzjh/chat/anim/%d.png", index);
    table::playExpression(m_pBg, strip, 100, frames, repeats, 0.3f, at, 2999);
}

// ---- voice ----

void GameScene::onRecordTouch(int phase)
{
    // The phase arrives as a plain int and must hold a TouchEventType value; the recorder decides
    // what each phase does.
    m_voiceRecorder.onTouch(static_cast<engine::ui::TouchEventType>(phase));
}

// Runs while the scene is still being constructed, as the initialiser of m_voiceRecorder. Members
// declared after the recorder do not exist yet, so this body must not read them. The lambdas
// capture this and read m_pBg when they are called, by which time initView must have built it.
table::VoiceRecorder::Hooks GameScene::voiceHooks()
{
    table::VoiceRecorder::Hooks hooks = table::VoiceRecorder::hooksFor(this, kTag, &GameScene::recordCallback);
    hooks.watching = [] { return UserInfo::instance()->m_cbUserStatus == USER_STATUS_WATCHING; };
    hooks.showCountdown = [this](int seconds) {
        table::showRecordCountdown(m_pBg, {"wrzjh/record_time_bg.png", kCentre, 500, kRecordTag, true, kRecordingArmature}, seconds);
    };
    // Uses the same tag that showCountdown hands over, so the two hooks must change together.
    hooks.hideCountdown = [this] { m_pBg->removeChildByTag(kRecordTag); };
    // The table's sounds play on while the player records.
    hooks.pausesSounds = false;
    hooks.logsPress = false;
    return hooks;
}

// Finds the seat through the chair stored in the seated player's record, because a chair number is
// not a view position. Empty seats are skipped, and if nobody sits on that chair the call just
// logs. The voice player calls this with true when a clip starts.
void GameScene::showRecordPlaying(unsigned short chair, bool show)
{
    ZTInfo(kTag, "%s", "showRecordPlaying,begin");
    if (chair > 4) {
        ZTInfo(kTag, "%s", "showRecordPlaying,error,return!");
        return;
    }
    for (PlayerInfo* seat : m_pPlayerInfo) {
        if (seat != nullptr && seat->getPlayer() != nullptr && seat->getPlayer()->m_userHead.wChairID == chair) {
            seat->showRecordPlaying(show);
            return;
        }
    }
    ZTErr(kTag, "%s", "showRecordPlaying, player is NULL");
}

// ---- notices and the device ----

void GameScene::scheduleNotice(float /*dt*/)
{
    // Each call advances one of three stages: wait for a notice, scroll it, then rest before
    // hiding it. An empty m_strNotice marks the waiting stage, and m_nNoticeTicks serves as the
    // counter in both the first and the last stage.
    if (m_pNoticeLabel == nullptr) {
        return;
    }
    if (m_strNotice.empty()) {
        m_strNotice = DataManager::getInstance()->getMessage();
        if (!m_strNotice.empty()) {
            ZTInfo(kTag, "公告信息：%s", m_strNotice.c_str());
            m_pNoticeLabel->setString(m_strNotice);
            m_pNoticeLabel->setPositionX(m_pNoticeBar->getContentSize().width - 85);
            m_pNoticeBar->setVisible(true);
            // The counter may hold up to 301 from waiting. Left as it was, it could end the rest
            // after scrolling at once.
            m_nNoticeTicks = 0;
        } else if (m_nNoticeTicks > 300) {
            // Starting from 0, 301 calls without a notice raise the counter past 300 and the next
            // one asks the server. The reply is not awaited here; later calls pick it up from
            // DataManager.
            SendMsg::sendGetNoticeSystemMessage();
            m_nNoticeTicks = 0;
        } else {
            ++m_nNoticeTicks;
        }
        return;
    }
    // Moves one unit per call until the label has passed its own width to the left. A label 200
    // wide stops at -201.
    if (m_pNoticeLabel->getPositionX() >= -m_pNoticeLabel->getContentSize().width) {
        m_pNoticeLabel->setPositionX(m_pNoticeLabel->getPositionX() - 1);
        return;
    }
    // The bar stays for 100 more calls and is hidden on the 101st. Clearing m_strNotice returns to
    // the waiting stage with the counter at 101, so the next request to the server follows sooner
    // than after a full wait.
    if (++m_nNoticeTicks > 100) {
        m_strNotice.clear();
        m_pNoticeLabel->setString("");
        m_pNoticeBar->setVisible(false);
    }
}

void GameScene::updateDeviceStatus()
{
    if (m_pBg == nullptr) {
        return;
    }
    // The icons are looked up by tag on each update, and one that is not on the table is skipped.
    if (auto* battery = m_pBg->getChildByTag<engine::ui::ImageView*>(kBatteryTag)) {
        battery->loadTexture(levelIcon(Util::getBattery(), "wrzjh/battery_1.png", "wrzjh/battery_2.png", "wrzjh/battery_3.png"));
    }
    if (auto* signal = m_pBg->getChildByTag<engine::ui::ImageView*>(kSignalTag)) {
        signal->loadTexture(levelIcon(Util::getSignal(), "wrzjh/wifi_1.png", "wrzjh/wifi_2.png", "wrzjh/wifi_3.png"));
    }
}

// ---- dialogs that no live path or only the menu opens ----

void GameScene::showSetting()
{
    // An existing settings layer is shown again as it is, so the game data is handed over just
    // once, at creation.
    if (engine::Node* shown = m_pBg->getChildByTag(kSettingTag)) {
        shown->setVisible(true);
        return;
    }
    m_pBg->addChild(Setting::create(m_pGameData), 900, kSettingTag);
}

void GameScene::showToast(const std::string& text)
{
    // Removing the previous toast first keeps one on screen at a time and keeps the tag
    // unambiguous.
    removeChildByTag(kToastTag);
    table::Toast* toast = Toast::create(text);
    toast->setPosition(VisibleRect::center() + engine::Vec2{0, 80});
    addChild(toast, 0, kToastTag);
}

void GameScene::showPlayerInfoDetail(const engine::Vec2& at, std::uint32_t userId)
{
    // The record is looked up by user id, not by chair. A user who is not in the game data gets no
    // card.
    const GamePlayerInfoPtr player = m_pGameData != nullptr ? m_pGameData->getPlayerInfo(userId) : nullptr;
    if (!player) {
        return;
    }
    table::PlayerCard* card = PlayerInfoDetail::create();
    card->setAnchorPoint({0.5f, 0.5f});
    card->setNickName(player->m_strNickName);
    PlayerInfoDetail::setGold(card, player->m_userHead.lScore);
    PlayerInfoDetail::setSuccesses(card, 0, 0);
    card->setPosition(at);
    addChild(card, 3000);
}

// Event 0 leaves at once, and event 1 puts the leaving off until the hand is over. In the first
// case the stand-up request must come before the disconnect. After onQuitGame the steps use
// singletons and no member of the scene, which the pop may free; code that needs a member there
// must hold the scene with retain, as leaveTable does.
void GameScene::onLeaveEvent(int event)
{
    if (event == 0) {
        ZTInfo(kTag, "%s", " 站起消息 ");
        standUp();
        GameMessageController::instance()->onQuitGame();
        UserInfo::instance()->setCurrentServerID(0);
        NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
        MainController::getInstance()->pauseMsg(false);
        engine::Director::getInstance()->popScene();
        SendMsg::refreshUserScore();
    } else if (event == 1 && m_pGameData != nullptr) {
        // Just records the wish and hides the node with tag 11; no request is sent at this point.
        m_pGameData->m_bLeaveAfterHand = true;
        if (engine::Node* leave = getChildByTag(11)) {
            leave->setVisible(false);
        }
    }
}

// ---- private table: labels and the invitation ----

void GameScene::updateTableInfo()
{
    if (m_pRoomNumLabel != nullptr) {
        m_pRoomNumLabel->setString(std::to_string(static_cast<long long>(UserInfo::instance()->getNewTableId())));
    }
    updateGameCount();
    m_pBg->removeChildByTag(68);
    m_pBg->removeChildByTag(69);
}

void GameScene::updateGameCount()
{
    if (m_pGameCountLabel == nullptr || m_pGameData == nullptr) {
        return;
    }
    char text[48];
    // Hand 3 of 8 reads "第3/8局".
    std::snprintf(text, sizeof text, "第%d/%d局", static_cast<int>(m_pGameData->getCurrentGameCount()),
                  static_cast<int>(UserInfo::instance()->getGameCount()));
    m_pGameCountLabel->setString(text);
}

// The argument permits the button rather than forcing it: it appears only if the own player is not
// in a hand and no hand has been counted yet. With show true and a count of 1 it is hidden. For a
// table entered from the table list the button is left as it is. Past the first test, game data
// must be bound.
void GameScene::showInvite(bool show)
{
    if (m_pInviteBtn == nullptr || UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST) {
        return;
    }
    m_pInviteBtn->setVisible(!ownPlaying() && m_pGameData->getCurrentGameCount() == 0 && show);
}

void GameScene::onInviteTouch()
{
    // The button rests for five seconds so that repeated taps do not open the share several times.
    m_pInviteBtn->setTouchEnabled(false);
    const UserInfo* user = UserInfo::instance();
    char title[96];
    std::snprintf(title, sizeof title, "一起玩:Dravina-扎金花-[房间号%d]", static_cast<int>(user->getNewTableId()));
    char description[128];
    std::snprintf(description, sizeof description, "房间号:%d,%d局,Dravina-扎金花,速度来啊", static_cast<int>(user->getNewTableId()),
                  static_cast<int>(user->getGameCount()));
    Util::weChatInvite(title, description, user->m_strShareAddress);
    scheduleOnce(
        [this](float) {
            if (m_pInviteBtn != nullptr) {
                m_pInviteBtn->setTouchEnabled(true);
            }
        },
        5.0f, "wrzjh_invite_rest");
}

// ---- dismissal ----

void GameScene::onDismissTouch(int phase)
{
    static const char* const kButton = "DismissButton";
    const auto type = static_cast<engine::ui::TouchEventType>(phase);
    switch (type) {
    case engine::ui::TouchEventType::BEGAN:
        ZTInfo(kButton, "%s", "点击解散按钮");
        ZTInfo(kButton, "%s", "点击解散按钮开始");
        return;
    case engine::ui::TouchEventType::CANCELED:
        ZTInfo(kButton, "%s", "点击解散按钮");
        ZTInfo(kButton, "%s", "点击解散按钮取消");
        return;
    case engine::ui::TouchEventType::ENDED:
        break;
    default:
        return;
    }
    ZTInfo(kButton, "%s", "点击解散按钮");
    ZTInfo(kButton, "%s", "点击事件结束");
    // Within a hand the request goes through requestDismissal and its cooldown; outside one it is
    // sent directly.
    if (ownPlaying()) {
        ZTInfo(kButton, "%s", "游戏中");
        if (m_nDismissCooldown > 0) {
            ZTInfo(kButton, "%s", "无法解散");
        } else {
            ZTInfo(kButton, "%s", "发送解散");
            UserInfo::instance()->m_cbReconnect = 0;
        }
        // Taken before requestDismissal is handed the counter, so the test below reflects the
        // state at the moment of the tap.
        const bool sending = m_nDismissCooldown <= 0;
        table::requestDismissal(this, m_nDismissCooldown, kDismissCooldown, kCooldownKey);
        // During the cooldown the button stays enabled, so the player can try again later.
        if (!sending) {
            return;
        }
        ZTInfo(kButton, "%s", "发送解散结束");
    } else {
        ZTInfo(kButton, "%s", "不再游戏中");
        SendMsg::sendDismissTable(SendMsg::kGameSlot);
    }
    // No second request until the table has answered this one with a refusal.
    m_pDismissBtn->setTouchEnabled(false);
}

// Hiding empties the vote but leaves its node in place under the tag. A vote without children
// therefore counts as finished, and the next show replaces it, while one that still has children
// is simply made visible.
void GameScene::showDismiss(bool show)
{
    auto* vote = dynamic_cast<table::DismissVote*>(m_pBg->getChildByTag(kDismissTipTag));
    if (show) {
        if (vote != nullptr && vote->getChildrenCount() > 0) {
            vote->setVisible(true);
            return;
        }
        // The emptied vote has to go before the new one takes its tag, or later lookups could find
        // the old node.
        m_pBg->removeChildByTag(kDismissTipTag);
        vote = DismissTip::create();
        vote->setAnchorPoint({0, 0});
        vote->setPosition(0, 0);
        m_pBg->addChild(vote, 3900, kDismissTipTag);
        ZTInfo(kTag, "MainScene::showDismissTip-references=%d", static_cast<int>(vote->getReferenceCount()));
        return;
    }
    if (vote != nullptr) {
        // Timers and callbacks end before the children are removed, so no tick can work on labels
        // that are gone.
        vote->stopTimers();
        vote->unscheduleAllCallbacks();
        vote->removeAllChildren();
    }
}

void GameScene::updateUserDismissInfo(int chair, unsigned char agree)
{
    // An answer that arrives while no vote is on the table is dropped.
    if (auto* vote = dynamic_cast<table::DismissVote*>(m_pBg->getChildByTag(kDismissTipTag))) {
        vote->updateUserDismissInfo(static_cast<std::uint16_t>(chair), agree);
    }
}

// A refusal ends the vote: the notice names the chair, the vote is removed completely, unlike in
// showDismiss, and the dismiss button that onDismissTouch disabled works again. The notice is
// created once and reused for later refusals.
void GameScene::showNoDismissInfo(int chair)
{
    auto* refusal = dynamic_cast<table::DismissRefusal*>(m_pBg->getChildByTag(kNoDismissTipTag));
    if (refusal == nullptr) {
        refusal = NoDismissTip::create();
        refusal->setAnchorPoint({0, 0});
        refusal->setPosition(0, 0);
        m_pBg->addChild(refusal, 3900, kNoDismissTipTag);
    }
    refusal->updateUserDismissInfo(static_cast<std::uint16_t>(chair));
    if (auto* vote = dynamic_cast<table::DismissVote*>(m_pBg->getChildByTag(kDismissTipTag))) {
        vote->stopTimers();
        vote->removeFromParent();
    }
    m_pDismissBtn->setTouchEnabled(true);
}

// ---- the final settlement ----

void GameScene::showGameEndInfo()
{
    ZTInfo(kTag, "%s", "showGameEndInfo--begin");
    // The settlement is built once. A view that was added hidden further down is revealed by the
    // next call through this branch.
    if (engine::Node* shown = m_pBg->getChildByTag(kGameEndTag)) {
        shown->setVisible(true);
        ZTInfo(kTag, "%s", "showGameEndInfo--end");
        return;
    }
    GameEnd* view = GameEnd::create();
    view->setPosition(0, 0);
    // At 4000 the settlement covers the dismissal dialogs at 3900 and the chat layers.
    m_pBg->addChild(view, 4000, kGameEndTag);
    ZTInfo(kTag, "MainScene::showGameEndInfo-references=%d", static_cast<int>(view->getReferenceCount()));
    // While a round result is still up its continue shows the settlement.
    if (m_pGameData->getIsShowGameEnd()) {
        view->setVisible(false);
    }
    ZTInfo(kTag, "%s", "showGameEndInfo--end");
}

// ---- leaving ----

void GameScene::leaveTable()
{
    // The controller lets go of the scene and the pop may free it: it lives to the end here.
    retain();
    // The stand-up goes first because the link it needs is closed by the disconnect below. The
    // game data is touched before onQuitGame, while the controller still holds this scene.
    standUp();
    m_pGameData->setIsGameEnd(false);
    GameMessageController::instance()->onQuitGame();
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    SoundManager::instance()->stopBgMusic();
    SendMsg::refreshUserScore();
    engine::Director::getInstance()->popScene();
    // Balances the retain above. This may destroy the scene, so nothing may follow it.
    release();
}

// In a hand the player is warned and leaves two seconds later, which leaves time to read the
// prompt. The timer does not ask again whether the hand is still running. Outside a hand the table
// is left at once.
void GameScene::exitGame(bool /*flag*/)
{
    if (ownPlaying()) {
        PromptLayer::createObject("您正在游戏中，强行退出将被系统托管代打!");
        scheduleOnce([this](float dt) { scheduleBackHall(dt); }, 2.0f, "wrzjh_back_hall");
        return;
    }
    leaveTable();
}

// The argument is not a wait: by the time this is called any delay has passed, and the table is
// left immediately.
void GameScene::scheduleBackHall(float /*delay*/)
{
    leaveTable();
}

// The three seconds are also written into the prompt, so the text and the timer must change
// together.
void GameScene::gameDisconnect(void* /*object*/)
{
    PromptLayer::createObject("与服务器断开连接，3秒后自动退出游戏");
    scheduleOnce([this](float) { autoExit(); }, 3.0f, "wrzjh_auto_exit");
}

void GameScene::autoExit()
{
    ZTInfo(kTag, "%s", " 站起消息 ");
    // No stand-up: the link is gone.
    retain();
    // As in leaveTable, the scene is held until the end because the controller and the pop both
    // let go of it. Here the current server is also cleared and the message pause is lifted.
    GameMessageController::instance()->onQuitGame();
    UserInfo::instance()->setCurrentServerID(0);
    NetworkManager::getInstance()->disconnect(SendMsg::kGameSlot);
    MainController::getInstance()->pauseMsg(false);
    SoundManager::instance()->stopBgMusic();
    engine::Director::getInstance()->popScene();
    release();
}

} // namespace wrzjh
