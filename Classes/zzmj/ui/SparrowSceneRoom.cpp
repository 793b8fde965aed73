// The table's operations around the play: the room's buttons and private-table texts, the
// settings and chat panels, chat bubbles and expressions at the seats, the player card, the
// WeChat invitation, voice messages both ways and the controls of a replayed round.

#include "zzmj/ui/SparrowScene.h"

#include "zzmj/PokerData.h"
#include "zzmj/SoundManager.h"
#include "zzmj/ui/Emotion.h"
#include "zzmj/ui/PlayerInfo.h"
#include "zzmj/ui/PlayerInfoDetail.h"
#include "zzmj/ui/Setting.h"

#include "table/MahjongSeat.h"
#include "table/ReplayBar.h"
#include "table/SeatChat.h"
#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/SoundRecordController.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/base/Clock.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Sprite.h"

#include <cstdio>

namespace zzmj {

namespace {

const char* const kTag = "SparrowScene";
// Name of the repeating voice poll that buildRoomWidgets starts.
const char* const kVoiceKey = "sparrow_record_list";
const char* const kFont = "微软雅黑";
constexpr unsigned kForever = 0xFFFFFFFFu;
// Compared with m_cbUserStatus each time the voice recorder asks whether the player is only
// watching.
constexpr std::uint8_t kWatching = 4;
const engine::Color4B kYellow{255, 255, 0, 255};

// Offsets from the visible centre by view position.
const engine::Vec2 kBubbleAt[kChairCount] = {{-512, 40}, {-250, -117}, {325, 40}, {-350, 290}};
// Indexed by view position, not by chair, so a chair must go through getPosBySeat first. With the
// centre at (640, 360), view 2 puts its expression at (1040, 403).
const engine::Vec2 kExpressionAt[kChairCount] = {{-415, 43}, {-123, -124}, {400, 43}, {-220, 250}};

// Read afresh on every call, because the status changes while the table stands. It decides whether
// chat goes to the server or stays local, and whether the invitation button may show.
bool playing() { return PokerData::instance()->m_cbSelfStatus == USER_STATUS_PLAYING; }

void clickSound() { SoundManager::instance()->playEffect(SoundManager::kClickEffect); }

// The picture names are built from base: "zzmj/button/btn_set_" gives btn_set_normal.png,
// btn_set_pressed.png and, only when disabled is true, btn_set_disable.png. The parent takes the
// button as a child, so callers keep a plain pointer.
engine::ui::Button* roomButton(engine::Node* parent, const std::string& base, bool disabled, const engine::Vec2& anchor,
                               const engine::Vec2& at)
{
    engine::ui::Button* button =
        engine::ui::Button::create(base + "normal.png", base + "pressed.png", disabled ? base + "disable.png" : "");
    button->setAnchorPoint(anchor);
    button->setPosition(at);
    parent->addChild(button, 490);
    return button;
}

// Acts only when the touch ends on the button; the began, moved and cancelled events are ignored.
// The listener owns the action, which may outlive the caller's scope.
void onEnded(engine::ui::Button* button, std::function<void()> action)
{
    button->addTouchEventListener([action = std::move(action)](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            action();
        }
    });
}

// Any play type other than 1, 2 or 3, including 0, reads as no fish.
std::string fishText()
{
    switch (UserInfo::instance()->getGamePlayType()) {
    case 1: return "下鱼2道";
    case 2: return "下鱼5道";
    case 3: return "下鱼8道";
    default: return "没下鱼";
    }
}

// Bit 0 of the option value holds the winds and bit 1, read by variantText, the variant. A value
// of 2 therefore gives "不带风" with "内蒙玩法", and 3 gives "带风" with "内蒙玩法".
std::string windsText() { return (UserInfo::instance()->getZhuangXian() & 1) != 0 ? "带风" : "不带风"; }

std::string variantText() { return (UserInfo::instance()->getZhuangXian() & 2) != 0 ? "内蒙玩法" : "划水玩法"; }

// The replay bar and its close prompt both take their look from here, so they share one picture
// folder and position.
table::ReplayBarLook replayLook()
{
    table::ReplayBarLook look;
    look.folder = "zzmj/replay/";
    look.barY = -120;
    return look;
}

} // namespace

// Needs m_visibleSize filled in beforehand, since the buttons are placed from it. All widgets
// become children of the scene, so the member pointers stay good only as long as those children
// do.
void SparrowScene::buildRoomWidgets()
{
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    const engine::Vec2 c = VisibleRect::center();

    m_pInviteButton = roomButton(this, "zzmj/button/btn_weixin_", false, {0.5f, 0.5f}, {w / 3 + 30, h / 2});
    // Stays hidden until showInvite decides that the room is private and no round is being played.
    m_pInviteButton->setVisible(false);
    onEnded(m_pInviteButton, [this] { invite(); });
    m_pSettingButton = roomButton(this, "zzmj/button/btn_set_", true, {0.5f, 1}, {w / 2 + 585, h - 25});
    onEnded(m_pSettingButton, [this] {
        clickSound();
        showSetting();
    });
    m_pChatButton = roomButton(this, "zzmj/button/btn_talk_", true, {0.5f, 1}, {w / 2 + 470, h - 40});
    onEnded(m_pChatButton, [this] {
        clickSound();
        showEmotion();
    });
    m_pVoiceButton = roomButton(this, "zzmj/button/btn_sound_record_", false, {1, 0.5f}, {VisibleRect::right().x - 35, c.y - 205});
    // Unlike the other buttons, this one forwards every touch event, because the recorder needs
    // the press as well as the release.
    m_pVoiceButton->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) { onVoiceTouch(type); });

    m_pSignal = engine::ui::ImageView::create("zzmj/sparrow/signal_3.png");
    m_pSignal->setAnchorPoint({0.5f, 1});
    m_pSignal->setPosition({w / 2 - 500, h - 20});
    addChild(m_pSignal, 490);
    m_pBattery = engine::ui::ImageView::create("zzmj/sparrow/battery_3.png");
    m_pBattery->setPosition({70, c.y + 360});
    addChild(m_pBattery, 490);

    // "房间号", the number, the fish and the winds, down the left edge of a private table.
    const bool privateTable = UserInfo::instance()->getEnterGameType() != ENTER_GAME_TABLE_LIST;
    // In a room that seats its players itself, only the heading label is shown; the number, fish
    // and winds labels are still built and filled, but hidden.
    const bool anonymous = (PokerData::instance()->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0;
    for (int i = 0; i < 4; ++i) {
        engine::ui::Text* label = engine::ui::Text::create(i == 0 ? "房间号" : "", kFont, 24);
        label->setTextColor(kYellow);
        // One line each, centred on the column of the time above.
        label->setTextAreaSize({140, 0});
        label->setTextHorizontalAlignment(engine::TextHAlign::Center);
        // Each line sits 26 below the one before: the heading is 290 above the centre, the winds
        // text (i = 3) 212 above it.
        label->setPosition({70, c.y + 290 - 26 * static_cast<float>(i)});
        label->setVisible(privateTable && (i == 0 || !anonymous));
        addChild(label, 490);
        m_pRoomLabels[i] = label;
    }
    // Has to follow the loop, because updateTableInfo writes to labels 1 to 3 without checking for
    // null.
    if (privateTable) {
        // The room's options arrived before the table was built.
        updateTableInfo();
    }

    // Done before the poll starts, so the queue begins empty for this table.
    DataManager::getInstance()->clearVoiceRecords();
    // The first poll comes after five seconds, then one every second for as long as the schedule
    // lives.
    schedule([this](float) { playRecordList(0); }, 1.0f, kForever, 5.0f, kVoiceKey);
}

// The level is turned into a picture name by the same helper the battery uses, so both picture
// sets must follow one numbering. Does nothing before the widget is built.
void SparrowScene::updateSignle()
{
    if (m_pSignal != nullptr) {
        m_pSignal->loadTexture(table::TopBarTicker::levelPicture("zzmj/sparrow/signal_", Util::getSignal()));
    }
}

void SparrowScene::updateBattery()
{
    if (m_pBattery != nullptr) {
        m_pBattery->loadTexture(table::TopBarTicker::levelPicture("zzmj/sparrow/battery_", Util::getBattery()));
    }
}

// ---- private-table texts and the invitation ----

void SparrowScene::updateTableInfo()
{
    // Can be called again whenever the options change, as each text is simply overwritten. The
    // labels must already exist.
    m_pRoomLabels[1]->setString(std::to_string(UserInfo::instance()->getNewTableId()));
    m_pRoomLabels[2]->setString(fishText());
    m_pRoomLabels[3]->setString(windsText());
    showInvite(true);
}

// A true argument is only a request: the button appears only if the player is not in a round. On a
// table entered from the table list the call returns early and the button keeps its hidden state
// from construction.
void SparrowScene::showInvite(bool show)
{
    if (UserInfo::instance()->getEnterGameType() == ENTER_GAME_TABLE_LIST || m_pInviteButton == nullptr) {
        return;
    }
    m_pInviteButton->setVisible(show && !playing());
}

void SparrowScene::invite()
{
    // Disabled at once so that repeated taps cannot start a second capture; the timer below
    // enables it again after five seconds, whether or not the capture worked.
    m_pInviteButton->setTouchEnabled(false);
    engine::removeUnusedImages();
    // The capture completes on a later frame; the table stays alive until it has.
    retain();
    engine::captureScreen(
        [this](bool success, const std::string& path) {
            afterCapture(success, path);
            // Balances the retain above and must stay last: it may drop the final reference, after
            // which no member can be touched.
            release();
        },
        "ScreenShot.png");
    clickSound();
    scheduleOnce([this](float) { m_pInviteButton->setTouchEnabled(true); }, 5.0f, "sparrow_invite_rest");
}

// The picture's path is only logged. What is shared is the title, the description and the share
// address, so a failed capture merely stops the invitation and asks the player to try again.
void SparrowScene::afterCapture(bool success, const std::string& path)
{
    if (!success) {
        PromptLayer::createObject("截屏失败，请重试");
        return;
    }
    ZTInfo(kTag, "afterCapture, path=%s", path.c_str());
    const auto [title, description] = invitationTexts();
    Util::weChatInvite(title, description, UserInfo::instance()->m_strShareAddress);
}

// Static, so the texts can be produced without a table. For room 123456 with 8 games, option value
// 1 and play type 2, the description contains "房号:123456,8局,划水玩法,带风,下鱼5道". snprintf cuts text that
// exceeds the buffers, at 95 and 255 bytes.
std::pair<std::string, std::string> SparrowScene::invitationTexts()
{
    UserInfo* user = UserInfo::instance();
    const long number = static_cast<long>(user->getNewTableId());
    char title[96];
    std::snprintf(title, sizeof title, "Dravinavova-[房号:%ld]", number);
    char description[256];
    std::snprintf(description, sizeof description, "Dravinavova,房号:%ld,%ld局,%s,%s,%s,速度来啊！", number,
                  static_cast<long>(user->getGameCount()), variantText().c_str(), windsText().c_str(), fishText().c_str());
    return {title, description};
}

// ---- settings and chat ----

void SparrowScene::showSetting()
{
    // A dialog that is still a child is shown again instead of being built twice; the tag is what
    // finds it, so it must stay unique among the scene's children.
    if (engine::Node* dialog = getChildByTag(kSettingTag)) {
        dialog->setVisible(true);
        return;
    }
    table::SettingsDialog* dialog = Setting::create();
    dialog->setPosition({0, 0});
    addChild(dialog, 1000, kSettingTag);
}

// Works like showSetting, but hands the scene to the panel as its listener, so the player's choice
// comes back through onEmotionEvent.
void SparrowScene::showEmotion()
{
    if (engine::Node* panel = getChildByTag(kChatTag)) {
        panel->setVisible(true);
        return;
    }
    Emotion* panel = Emotion::create(this);
    panel->setPosition({0, 0});
    addChild(panel, 1000, kChatTag);
}

// Event 1 is an expression, 2 typed text and 0 a quick phrase. During a round each is sent to the
// server and nothing is drawn here. Outside a round, expressions and phrases are shown locally at
// the player's own seat, while typed text is refused with a prompt. An own chair outside 0 to 3
// draws nothing, because chatPoint rejects it.
void SparrowScene::onEmotionEvent(int event, int index, std::string text)
{
    ZTInfo(kTag, "onEmotionEvent, event=%d, index=%d", event, index);
    UserInfo* user = UserInfo::instance();
    const int own = static_cast<int>(user->m_wChairID);
    switch (event) {
    case 1:
        if (playing()) {
            SendMsg::sendExpressionReq(SendMsg::kGameSlot, user->m_dwUserID, static_cast<std::uint16_t>(index));
        } else {
            playBiaoQing(own, index);
        }
        break;
    case 2:
        if (playing()) {
            // The 1 marks typed text, where a quick phrase sends 0. The length is in bytes, so a
            // Chinese character in UTF-8 counts as three.
            SendMsg::sendChatReq(SendMsg::kGameSlot, user->m_dwUserID, 1, text, static_cast<int>(text.size()));
        } else {
            PromptLayer::createObject("当前状态不允许聊天");
        }
        break;
    case 0:
        if (playing()) {
            // A quick phrase travels as its index in decimal text, not as its wording: phrase 12
            // is sent as "12" with length 2.
            const std::string number = std::to_string(index);
            SendMsg::sendChatReq(SendMsg::kGameSlot, user->m_dwUserID, 0, number, static_cast<int>(number.size()));
        } else {
            playChatSound(user->m_cbGender, own, index);
        }
        break;
    default: break;
    }
}

// Checks the chair before asking for its view, then rejects a view past the last position, since
// both offset tables hold just kChairCount entries. On false, the output point is left as it was.
// For view 3 and a centre of (640, 360), a bubble lands at (290, 650).
bool SparrowScene::chatPoint(int chair, bool expression, engine::Vec2& at) const
{
    if (chair < 0 || chair >= kChairCount) {
        return false;
    }
    const int view = PokerData::instance()->getPosBySeat(chair);
    if (view >= kChairCount) {
        return false;
    }
    const engine::Vec2 c = VisibleRect::center();
    const engine::Vec2 offset = (expression ? kExpressionAt : kBubbleAt)[view];
    at = {c.x + offset.x, c.y + offset.y};
    return true;
}

void SparrowScene::playChatSound(int gender, int chair, int index)
{
    ZTInfo(kTag, "playChatSound six =%d seatId = %d index = %d", gender, chair, index);
    // The index must be checked before it is used to read the phrase table; it may come from
    // another player's message.
    if (index < 0 || index >= static_cast<int>(kQuickPhrases.size())) {
        ZTInfo(kTag, "%s", "playChatSound index is error ");
        return;
    }
    engine::Vec2 at;
    // The point itself is not used here. The test keeps the sound from playing for a chair without
    // a seat, since showChatWord works out its own position and reports no failure.
    if (!chatPoint(chair, false, at)) {
        return;
    }
    showChatWord(chair, kQuickPhrases[static_cast<std::size_t>(index)]);
    SoundManager::instance()->playChatSound(gender, index);
}

void SparrowScene::showChatWord(int chair, const std::string& text)
{
    ZTInfo(kTag, "playChatSound seatId = %d string = %s", chair, text.c_str());
    table::BubbleLook look;
    // On success the position is written straight into the look that is handed to the bubble.
    if (!chatPoint(chair, false, look.at)) {
        return;
    }
    look.image = "zzmj/chat/self_chat_pro.png";
    look.anchor = {0, 0};
    look.size = {260, 80};
    look.font = "楷体";
    look.textBox = {240, 80};
    engine::ui::ImageView* bubble = table::showChatBubble(this, look, text);
    // Keeps bubbles just under the expressions at 999 and the settings and chat panels at 1000.
    bubble->setLocalZOrder(998);
    if (auto* label = bubble->getChildByTag<engine::ui::Text*>(1)) {
        label->setTextHorizontalAlignment(engine::TextHAlign::Center);
    }
}

void SparrowScene::playBiaoQing(int chair, int index)
{
    ZTInfo(kTag, "playBiaoQing seatId = %d index = %d", chair, index);
    // Guards the two table reads below, as the frame and repeat counts are both looked up by this
    // index.
    if (index < 0 || index >= table::kExpressionCount) {
        ZTInfo(kTag, "%s", "playBiaoQing index is error ");
        return;
    }
    const int frames = table::kExpressionFrames[index];
    const int repeats = table::kExpressionRepeats[index];
    ZTInfo(kTag, "playBiaoQing images = %d repeat = %d", frames, repeats);
    engine::Vec2 at;
    if (!chatPoint(chair, true, at)) {
        return;
    }
    // The index also names the picture strip, so expression 3 loads zzmj/chat/anim/3.png and must
    // match entry 3 of both count tables.
    table::playExpression(this, "zzmj/chat/anim/" + std::to_string(index) + ".png", 100, frames, repeats, 0.3f, at)
        ->setLocalZOrder(999);
}

// ---- the player card ----

void SparrowScene::showPlayerInfoDetail(int view, unsigned int userId, const engine::Size& headSize)
{
    // Works as a toggle through m_nDetailTag, which holds 1100 plus the view. A tap on view 1
    // opens a card tagged 1101; a second tap there removes it and resets the tag to 0; a tap on
    // view 2 instead replaces it with 1102. The old card is removed first in each case.
    if (m_nDetailTag != 0) {
        removeChildByTag(m_nDetailTag);
    }
    PokerData* data = PokerData::instance();
    // Players of a room that seats them itself stay anonymous.
    if ((data->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0 || view < 0 || view >= kChairCount) {
        return;
    }
    if (m_nDetailTag == kDetailTag + view) {
        m_nDetailTag = 0;
        return;
    }
    m_nDetailTag = kDetailTag + view;
    const PokerPlayerInfoPtr player = data->getPlayerInfo(userId);
    if (!player) {
        return;
    }
    table::PlayerCard* card = PlayerInfoDetail::create();
    card->setTouchEnabled(false);
    card->setNickName(player->m_strNickName);
    ZTInfo(kTag, "gameID=%d", static_cast<int>(player->m_userHead.gameID));
    ZTInfo(kTag, "dwClientAddr=%d", static_cast<int>(player->m_userHead.dwClientAddr));
    card->setIdAndIp(std::to_string(player->m_userHead.gameID).c_str(),
                     table::PlayerCard::ipText(player->m_userHead.dwClientAddr).c_str());
    const engine::Vec2 seat = m_panelPos[view];
    // Half the head plus a gap of 5, measured from the seat's position: a head 90 wide puts the
    // card's near edge 50 away.
    const float beside = headSize.width / 2 + 5;
    if (view == 2) {
        // The right-hand seat opens its card to the left of the head.
        card->setAnchorPoint({1, 0});
        card->setPosition({seat.x - beside, seat.y});
    } else {
        card->setPosition({seat.x + beside, seat.y});
    }
    // The tag set here is what the next call uses to remove the card. The high order puts it above
    // the panels and bubbles.
    addChild(card, 10001, m_nDetailTag);
}

// ---- voice messages ----

void SparrowScene::onVoiceTouch(engine::ui::TouchEventType type)
{
    // The recorder is made at the first touch and reused afterwards. Its hooks capture the scene,
    // which owns the recorder, so it must not be handed to anything that outlives the table.
    if (!m_voiceRecorder) {
        table::VoiceRecorder::Hooks hooks;
        hooks.logTag = kTag;
        hooks.owner = this;
        hooks.watching = [] { return UserInfo::instance()->m_cbUserStatus == kWatching; };
        hooks.showCountdown = [this](int seconds) { showRecordCountdown(seconds); };
        hooks.hideCountdown = [this] { removeChildByTag(kRecordTimeTag); };
        // The finished file comes back through recordCallback, which passes it to this same
        // recorder's fileReady.
        hooks.endRecord = [this] { SoundRecordController::getInstance()->endRecord(this, &SparrowScene::recordCallback); };
        m_voiceRecorder = std::make_unique<table::VoiceRecorder>(std::move(hooks));
    }
    m_voiceRecorder->onTouch(type);
}

void SparrowScene::showRecordCountdown(int seconds)
{
    // Later calls only change the number on the existing bubble. The hideCountdown hook removes
    // the bubble, so the next recording builds a new one.
    if (engine::Node* bubble = getChildByTag(kRecordTimeTag)) {
        if (auto* label = bubble->getChildByTag<engine::ui::Text*>(1)) {
            label->setString(std::to_string(seconds));
        }
        return;
    }
    auto* bubble = engine::Sprite::create("zzmj/sparrow/record_time_bg.png");
    bubble->setPosition(VisibleRect::center());
    addChild(bubble, 501, kRecordTimeTag);
    const engine::Size size = bubble->getContentSize();
    engine::ui::Text* label = engine::ui::Text::create(std::to_string(seconds), kFont, 24);
    label->setPosition({size.width / 2, size.height / 2});
    bubble->addChild(label, 1, 1);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("tesselmorn/yuyinanniu.ExportJson");
    // When the animation can be made, it takes the number's place. The label is hidden, not
    // removed, so later calls still find it under tag 1; without the animation the number stays
    // visible.
    if (engine::Armature* armature = engine::Armature::create("yuyinanniu")) {
        armature->setAnchorPoint({0, 0});
        armature->setPosition({-100, -100});
        armature->getAnimation()->play("Animation1");
        bubble->addChild(armature, 2);
        label->setVisible(false);
    }
}

void SparrowScene::recordCallback(const std::string& path)
{
    // A file can only be passed on once a touch has created the recorder.
    if (m_voiceRecorder) {
        m_voiceRecorder->fileReady(path);
    }
}

void SparrowScene::playRecordList(float)
{
    // The helper receives the owning pointer itself, which is empty at first, so it can create or
    // replace the player while the scene keeps ownership.
    table::tickVoiceQueue(m_voicePlayer, this);
}

void SparrowScene::showRecordPlaying(std::uint16_t chair, bool show)
{
    // The chair is unsigned, so only the upper bound needs a test. panelAt then covers a view that
    // is out of range or has no panel.
    if (chair >= kChairCount) {
        ZTInfo(kTag, "%s", "showRecordPlaying,error,return!");
        return;
    }
    const int view = PokerData::instance()->getPosBySeat(chair);
    if (PlayerInfo* panel = panelAt(view)) {
        panel->showRecordPlaying(show);
    }
}

// ---- replay ----

void SparrowScene::initReplayData(std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t)
{
    // Takes away the controls that make no sense in a replay, along with the fish and winds texts;
    // the room heading and number are left alone. Widgets not yet built are skipped.
    for (engine::Node* node : std::initializer_list<engine::Node*>{
             m_pTrusteeButton, m_pCancelTrustee, m_pSettingButton, m_pChatButton, m_pInviteButton, m_pVoiceButton, m_pSignal,
             m_pBattery, m_pRoomLabels[2], m_pRoomLabels[3]}) {
        if (node != nullptr) {
            node->setVisible(false);
        }
    }
    // A second call reuses the layer, so only one replay bar is ever added.
    if (m_pReplayLayer == nullptr) {
        m_pReplayLayer = engine::ui::Layout::create();
        m_pReplayLayer->setContentSize(m_visibleSize);
        addChild(m_pReplayLayer, 490);
        table::ReplayBar::add(m_pReplayLayer, this, replayLook());
    }
}

void SparrowScene::ShowCloseReplayTip()
{
    // The prompt lives on the replay layer, so this does nothing until initReplayData has run.
    if (m_pReplayLayer != nullptr) {
        table::ReplayBar::showClosePrompt(m_pReplayLayer, this, replayLook());
    }
}

void SparrowScene::CloseReplayDataScene()
{
    // The table does not close itself; it looks up its replay host and passes the request on, and
    // without a host nothing happens.
    if (table::ReplayHost* player = table::replayHostOf(this)) {
        player->CloseReplayDataScene();
    }
}

} // namespace zzmj
