// The table scene's talk: the chat panel and what its choices do, the bubbles and expressions at
// the seats, voice messages recorded with the record button and the received ones played in
// turn, the toast, and the score and task widgets that no live table adds.

#include "zmz/ui/LordScene.h"

#include "zmz/SendGameMsg.h"
#include "zmz/SoundManager.h"
#include "zmz/ui/ScoreWidgets.h"
#include "zmz/ui/Emotion.h"
#include "zmz/ui/Clock.h"
#include "zmz/ui/PlayerInfo.h"
#include "zmz/ui/Toast.h"
#include "zmz/ui/LordSceneCommon.h"

#include "table/SeatChat.h"
#include "table/VoiceChat.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/SoundRecordController.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureData.h"
#include "engine/platform/Audio.h"
#include "engine/base/Clock.h"
#include "engine/scene/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace zmz {

using namespace lordscene;

namespace {

const char* const kChat = "zmz/chat/";
const char* const kVoiceKey = "zmz_voice_queue";

constexpr std::uint8_t kStatusWatching = 4;
// Looked up among the children of the countdown picture, so it cannot clash with the tags of the
// main layout.
constexpr int kCountdownLabelTag = 1;

// Tags under which nodes are found again later. The emotion panel, the toast and the countdown get
// theirs in this scene's talk code; the score and task tags are only looked up here.
enum Tags {
    kTagBaseScore = 110,
    kTagMultiple = 111,
    kTagEmotion = 122,
    kTagTaskPrompt = 126,
    kTagToast = 131,
    kTagRecordCountdown = 135,
};

SoundManager* sound() { return SoundManager::instance(); }

engine::ui::Button* addSideButton(engine::ui::Layout* layout, const std::string& normal, const std::string& pressed, float y)
{
    engine::ui::Button* button = engine::ui::Button::create(normal, pressed);
    // The anchor is the middle of the right edge, so pictures of different widths still line up 20
    // from the screen's right side.
    button->setAnchorPoint({1, 0.5f});
    button->setPosition({VisibleRect::right().x - 20, y});
    button->setTouchEnabled(true);
    layout->addChild(button, 490);
    return button;
}

} // namespace

// Needs m_mainLayout to be set, since the buttons are added to it unchecked. They sit 30 above and
// 30 below the middle of the screen, 60 apart.
void LordScene::addTalkButtons()
{
    const float y = VisibleRect::center().y;
    m_talkButton = addSideButton(m_mainLayout, "zmz/lord/talk_btn_n.png", "zmz/lord/talk_btn_d.png", y + 30);
    m_talkButton->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) {
            showEmotion();
        }
    });
    m_recordButton = addSideButton(m_mainLayout, "zmz/button/btn_sound_record_normal.png",
                                   "zmz/button/btn_sound_record_pressed.png", y - 30);
    // The talk button reacts only to the end of a touch, but the recorder is given each touch
    // event, because it has to follow a press from start to finish.
    m_recordButton->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) { onRecordTouch(type); });
}

// ---- the chat panel and its choices ----

void LordScene::showEmotion()
{
    if (m_mainLayout == nullptr) {
        return;
    }
    // The panel is built once and found by its tag afterwards; later calls only make it visible
    // again.
    if (engine::Node* panel = widget(kTagEmotion)) {
        panel->setVisible(true);
        return;
    }
    Emotion* panel = Emotion::create(this);
    panel->setPosition({160, 100});
    panel->setScale(0.6f);
    m_mainLayout->addChild(panel, 490, kTagEmotion);
}

// Event 0 is a ready-made phrase, 1 an expression and 2 typed text. While a hand is played the
// choice is sent and nothing is drawn here. Otherwise phrases and expressions appear on this
// screen only, and typed text is turned down with a prompt.
void LordScene::onEmotionEvent(int event, int index, std::string text)
{
    ZTInfo(kTag, "onEmotionEvent, event=%d, index=%d", event, index);
    UserInfo* own = UserInfo::instance();
    const bool playing = m_LordData != nullptr && m_LordData->getStatus() == kStatusPlaying;
    switch (event) {
    case 1:
        if (playing) {
            SendGameMsg::sendExpressionReq(1, own->m_dwUserID, static_cast<std::uint16_t>(index));
        } else {
            playBiaoQing(ownChair(), index);
        }
        break;
    case 2:
        if (playing) {
            // The length is counted in bytes, not characters, so a Chinese character in UTF-8
            // counts as three.
            SendMsg::sendChatReq(1, own->m_dwUserID, 1, text, static_cast<std::uint16_t>(text.size()));
        } else {
            PromptLayer::createObject("当前状态不允许聊天");
        }
        break;
    case 0:
        if (playing) {
            // A phrase travels as its index in decimal text: choice 3 is sent as "3" with length
            // 1. The 0 before it marks an index, where typed text sends 1.
            const std::string number = std::to_string(index);
            SendGameMsg::sendChatReq(1, own->m_dwUserID, 0, number, static_cast<std::uint16_t>(number.size()));
        } else {
            playChatSound(own->m_cbGender, ownChair(), index);
        }
        break;
    default:
        break;
    }
}

bool LordScene::chatBubbleLook(int chair, table::BubbleLook& look) const
{
    // The look is filled by screen position. A false result means there is no bubble for that
    // position, and the callers then draw nothing.
    return table::threeSeatBubble(posOf(chair), kChat, look);
}

void LordScene::playChatSound(int gender, int chair, int index)
{
    ZTInfo(kTag, "playChatSound six =%d seatId = %d index = %d", gender, chair, index);
    // The index may come from outside this client, so both ends are checked before it is used on
    // the phrase table.
    if (index < 0 || index >= static_cast<int>(table::kPokerPhrases.size())) {
        ZTInfo(kTag, "%s", "playChatSound index is error ");
        return;
    }
    table::BubbleLook look;
    // The sound comes after this check, so a chair without a bubble stays silent as well.
    if (m_mainLayout == nullptr || !chatBubbleLook(chair, look)) {
        return;
    }
    table::showChatBubble(m_mainLayout, look, table::kPokerPhrases[static_cast<std::size_t>(index)]);
    sound()->playChatSound(gender, index);
}

void LordScene::showChatWord(int chair, std::string text)
{
    ZTInfo(kTag, "playChatSound seatId = %d string = %s", chair, text.c_str());
    table::BubbleLook look;
    if (chair == 0xFFFF || m_mainLayout == nullptr || !chatBubbleLook(chair, look)) {
        return;
    }
    // Typed text gets a fixed bubble height in place of the one chosen for the seat.
    look.size.height = 80;
    table::showChatBubble(m_mainLayout, look, text);
}

void LordScene::playBiaoQing(int chair, int index)
{
    ZTInfo(kTag, "playBiaoQing seatId = %d index = %d", chair, index);
    // An index with no known steps gives an empty result and ends the call before a picture path
    // is built.
    const std::optional<table::ExpressionSteps> steps = table::pokerExpression(index);
    if (!steps) {
        ZTInfo(kTag, "%s", "playBiaoQing index is error ");
        return;
    }
    ZTInfo(kTag, "playBiaoQing images = %d repeat = %d", steps->frames, steps->repeats);
    const std::optional<engine::Vec2> at = table::threeSeatExpressionAt(posOf(chair));
    if (at && m_mainLayout != nullptr) {
        // The picture is named by the index: 4 gives zmz/chat/anim/4.png. The frame and repeat
        // counts come from the steps found above.
        table::playExpression(m_mainLayout, std::string(kChat) + "anim/" + std::to_string(index) + ".png", 100,
                              steps->frames, steps->repeats, 0.3f, *at);
    }
}

// ---- voice messages ----

void LordScene::onRecordTouch(engine::ui::TouchEventType type)
{
    // The recorder is made on the first touch and kept for later ones. Its hooks capture this
    // scene, so it must not outlive it; the unique_ptr member sees to that.
    if (!m_recorder) {
        table::VoiceRecorder::Hooks hooks;
        hooks.logTag = kTag;
        hooks.owner = this;
        hooks.watching = [this] { return m_LordData != nullptr && m_LordData->getStatus() == kStatusWatching; };
        // The first call builds the countdown, and later calls only change the number in the label
        // while the picture is still there.
        hooks.showCountdown = [this](int seconds) {
            engine::Node* countdown = widget(kTagRecordCountdown);
            if (countdown == nullptr) {
                showRecordCountdown(seconds);
            } else if (auto* label = countdown->getChildByTag<engine::ui::Text*>(kCountdownLabelTag)) {
                label->setString(std::to_string(seconds));
            }
        };
        hooks.hideCountdown = [this] {
            if (m_mainLayout != nullptr) {
                m_mainLayout->removeChildByTag(kTagRecordCountdown);
            }
        };
        // The recorded file comes back through recordCallback, which hands its path to the same
        // recorder's fileReady.
        hooks.endRecord = [this] { SoundRecordController::getInstance()->endRecord(this, &LordScene::recordCallback); };
        m_recorder = std::make_unique<table::VoiceRecorder>(std::move(hooks));
    }
    // showRecordCountdown uses the layout unchecked, so touches are not passed on without one.
    if (m_mainLayout != nullptr) {
        m_recorder->onTouch(type);
    }
}

// The countdown picture in the middle of the table, with the recording animation over its seconds.
void LordScene::showRecordCountdown(int seconds)
{
    // Removing an old countdown first keeps a single node under the tag, so that hideCountdown
    // leaves none behind.
    m_mainLayout->removeChildByTag(kTagRecordCountdown);
    engine::ui::ImageView* countdown = engine::ui::ImageView::create("zmz/lord/record_time_bg.png");
    countdown->setPosition(VisibleRect::center());
    m_mainLayout->addChild(countdown, 501, kTagRecordCountdown);
    engine::ui::Text* label = engine::ui::Text::create(std::to_string(seconds), "微软雅黑", 24);
    label->setPosition({countdown->getContentSize().width / 2, countdown->getContentSize().height / 2});
    countdown->addChild(label, 1, kCountdownLabelTag);
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("tesselmorn/yuyinanniu.ExportJson");
    // The number is the fallback. When the animation can be created the label is hidden but kept,
    // and the hook goes on updating it unseen.
    if (engine::Armature* armature = engine::Armature::create("yuyinanniu")) {
        label->setVisible(false);
        armature->setAnchorPoint({0, 0});
        armature->setPosition({-100, -100});
        countdown->addChild(armature, 2);
        armature->getAnimation()->play("Animation1", -1, 1);
    }
}

void LordScene::recordCallback(const std::string& path)
{
    // A path that arrives when there is no recorder is dropped.
    if (m_recorder) {
        m_recorder->fileReady(path);
    }
}

bool LordScene::isRecording() const
{
    return m_recorder && m_recorder->isRecording();
}

void LordScene::startVoicePlayer()
{
    // Old records are dropped first, so that messages from before are not played at this table.
    DataManager::getInstance()->clearVoiceRecords();
    table::VoicePlayer::Hooks hooks;
    hooks.recording = [this] { return isRecording(); };
    hooks.showSpeaking = [this](std::uint16_t chair) { showRecordPlaying(chair, true); };
    m_voicePlayer = std::make_unique<table::VoicePlayer>(std::move(hooks));
    // The first tick comes after 5 seconds, then one each second without end. The key names this
    // timer among the scene's others.
    schedule([this](float dt) { playRecordList(dt); }, 1.0f, engine::Scheduler::kRepeatForever, 5.0f, kVoiceKey);
}

void LordScene::playRecordList(float /*dt*/)
{
    if (m_voicePlayer) {
        m_voicePlayer->tick();
    }
}

void LordScene::showRecordPlaying(unsigned short chair, bool show)
{
    ZTInfo(kTag, "%s", "showRecordPlaying,begin");
    // The chair is unsigned, so this one test also turns away 0xFFFF.
    if (chair > 2) {
        ZTInfo(kTag, "%s", "showRecordPlaying,error,return!");
        return;
    }
    PlayerInfo* panel = getPlayerPanel(posOf(chair));
    if (panel == nullptr) {
        ZTErr(kTag, "%s", "showRecordPlaying, player is NULL");
        return;
    }
    panel->showRecordPlaying(show);
    ZTInfo(kTag, "%s", "showRecordPlaying-end");
}

// ---- the toast and the widgets no live table adds ----

void LordScene::showToast(const std::string& text)
{
    // A new toast replaces the one still showing. It hangs on the scene itself, not on the main
    // layout, so it also works when there is no layout.
    removeChildByTag(kTagToast);
    table::Toast* toast = Toast::create(text);
    const engine::Vec2 c = VisibleRect::center();
    toast->setPosition({c.x, c.y + 80});
    addChild(toast, 0, kTagToast);
}

void LordScene::setBaseScore(int score)
{
    // Nothing happens when the widget is absent, so callers need not know whether the table has
    // one.
    if (auto* display = dynamic_cast<BaseScore*>(widget(kTagBaseScore))) {
        display->setVisible(true);
        display->setScore(score);
    }
}

void LordScene::setMutiScore(long score)
{
    if (auto* badge = dynamic_cast<MultiScore*>(widget(kTagMultiple))) {
        // At tables with the auto seat rule the badge stays at 1 whatever score arrives. Without
        // table data the score is shown as given.
        const bool autoSeat = m_LordData != nullptr && (m_LordData->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0;
        badge->setMultiScore(autoSeat ? 1 : static_cast<int>(score));
    }
}

void LordScene::setTaskPrompt(const std::string& task, const std::string& reward)
{
    if (auto* banner = dynamic_cast<TaskPrompt*>(widget(kTagTaskPrompt))) {
        banner->setPromptStr(task, reward);
    }
}

} // namespace zmz
