// Talk at the table: the chat panel, phrases, expressions and their voices at the seats, and
// voice messages recorded and played.

#include "ddz/ui/LordScene.h"
#include "ddz/ui/LordSceneSteps.h"

#include "ddz/LordData.h"
#include "ddz/SendGameMsg.h"
#include "ddz/SoundManager.h"
#include "ddz/ui/Emotion.h"
#include "ddz/ui/PlayerInfo.h"

#include "table/SeatChat.h"
#include "table/VoiceChat.h"

#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/SoundRecordController.h"
#include "core/UserInfo.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

#include <iterator>

namespace ddz {

using namespace scenesteps;

namespace {

// Carries talk between the chat panel, the seats and the voice recorder. onEmotionEvent sends a
// phrase, expression or text to the server while the player's status is playing; otherwise phrases
// and expressions are played at the own seat only and text is refused with a prompt.
// playChatSound, showChatWord and playBiaoQing do the drawing, each placing its output by the
// table position of a chair. Voice messages go through a recorder built on the first touch, which
// works on the scene through hooks and gets the finished file back by way of recordCallback.
constexpr std::uint8_t kUserStatusWatching = 4;
// Quick phrases with a recording in the man's and in the woman's voice.
constexpr int kVoicedPhrases = 6;

} // namespace

void LordScene::showEmotion()
{
    ZTInfo(kTag, "%s", "LordScene::showEmotion");
    if (m_pRoot == nullptr) {
        return;
    }
    // A panel made earlier is shown again under its tag, so a second one is never stacked on it
    // here.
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
    // Without m_pLordData the player counts as not playing, so nothing is sent.
    const bool playing = m_pLordData != nullptr && m_pLordData->m_cbUserStatus == kUserStatusPlaying;
    switch (event) {
    case 0:
        if (playing) {
            // The phrase travels as its number in decimal text, with 0 as the third argument:
            // index 12 goes out as "12" with length 2. Typed text, further down, goes out with 1
            // in that place.
            const std::string number = std::to_string(index);
            SendGameMsg::sendChatReq(1, user->m_dwUserID, 0, number, static_cast<int>(number.size()));
        } else {
            // Nothing reaches the server on this path, so the phrase is shown and heard only here,
            // at the own chair.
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

// Fills in picture, anchor and place, and leaves the other fields of look to the caller. For a
// chair without a position it returns false with look unchanged, and the callers then draw
// nothing. The anchors are the corners nearest the screen edge, so a bubble grows inwards: at
// position 2 its upper right corner sits 80 from the right and 90 from the top.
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
    // The index selects from kQuickPhrases below, so both ends are checked; a negative one would
    // become a huge number in the cast to size_t.
    if (index < 0 || index >= static_cast<int>(kQuickPhrases.size())) {
        ZTInfo(kTag, "%s", "playChatSound index is error ");
        return;
    }
    table::BubbleLook look;
    // This return also skips the sound: a chair without a bubble place is silent as well.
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
    // The test for 0xFFFF stands first so that posOf, called inside chatBubbleLook, is never given
    // that value.
    if (chair == 0xFFFF || m_pRoot == nullptr || !chatBubbleLook(chair, look)) {
        return;
    }
    // Typed text gets a set height of 80, while the quick phrases keep the default size.
    look.size.height = 80;
    table::showChatBubble(m_pRoot, look, text);
}

// Draws the expression at the seat without a sound. A bad index, a chair without a position or a
// missing root each end it with nothing drawn.
void LordScene::playBiaoQing(unsigned short chair, int index)
{
    ZTInfo(kTag, "playBiaoQing seatId = %d index = %d", chair, index);
    if (index < 0 || index >= table::kExpressionCount) {
        ZTInfo(kTag, "%s", "playBiaoQing index is error ");
        return;
    }
    // The index is known to be in range here, and it selects the same expression in both tables
    // and in the picture's name: 3 plays ddz/chat/anim/3.png.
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

// The recorder is built once, on the first touch, and every touch is then passed to it. The hooks
// capture this, which holds because the scene owns the recorder through m_voiceRecorder; handing
// the recorder to a longer-lived owner would break that.
void LordScene::onVoiceTouch(engine::ui::TouchEventType type)
{
    if (!m_voiceRecorder) {
        table::VoiceRecorder::Hooks hooks;
        hooks.logTag = kTag;
        hooks.owner = this;
        // Reads the status when it is called, not when the hook is made, so a later change of
        // status counts.
        hooks.watching = [this] { return m_pLordData != nullptr && m_pLordData->m_cbUserStatus == kUserStatusWatching; };
        hooks.showCountdown = [this](int seconds) {
            // The first call builds the bubble; later calls find it by its tag and only rewrite
            // the number in the child with tag 1, so the two tags must match those used when
            // adding.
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
            // A child's position counts from its parent's lower left corner, so half the width and
            // height centres the label: a 200 by 100 bubble puts it at 100, 50.
            label->setPosition(bubble->getContentSize().width / 2, bubble->getContentSize().height / 2);
            bubble->addChild(label, 1, 1);
        };
        // Removes the bubble instead of hiding it, so the next countdown builds a new one.
        hooks.hideCountdown = [this] { m_pRoot->removeChildByTag(kTagRecordBubble); };
        // The recording's path comes back through recordCallback, which passes it to the same
        // recorder.
        hooks.endRecord = [this] { SoundRecordController::getInstance()->endRecord(this, &LordScene::recordCallback); };
        m_voiceRecorder = std::make_unique<table::VoiceRecorder>(std::move(hooks));
    }
    m_voiceRecorder->onTouch(type);
}

// Before the first touch there is no recorder, and the answer is false.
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

// The elapsed time isn't used; each call moves the queue held in m_voicePlayer on by one tick.
void LordScene::playRecordList(float)
{
    table::tickVoiceQueue(m_voicePlayer, this);
}

void LordScene::showRecordPlaying(unsigned short chair, bool on)
{
    // Chairs run from 0 to 2; anything higher, 0xFFFF included, is logged and dropped before
    // posOf.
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

} // namespace ddz
