// The table's talk: voice messages recorded, sent in pieces and played in turn, quick phrases and
// typed text in speech bubbles, expressions, the WeChat invitation and the player detail popup.

#include "hslzmj/ui/SparrowScene.h"

#include "hslzmj/PokerData.h"
#include "hslzmj/SoundManager.h"
#include "hslzmj/ui/PlayerInfo.h"
#include "hslzmj/ui/Emotion.h"
#include "hslzmj/ui/PlayerInfoDetail.h"

#include "table/SeatChat.h"
#include "table/VoiceChat.h"

#include "core/PromptLayer.h"
#include "core/RoomRecords.h"
#include "core/SendMsg.h"
#include "core/UserInfo.h"
#include "core/Util.h"
#include "core/VisibleRect.h"
#include "core/ZTLog.h"

#include <cstdio>
#include <iterator>

namespace hslzmj {

namespace {

// Shared by the log lines here and by the voice recorder's hooks.
const char* const kTag = "SparrowScene";

// Offsets from the screen centre by view position: the bubble's lower left corner, and the
// expression.
const engine::Vec2 kBubbleAt[4] = {{-512, 40}, {-250, -117}, {325, 40}, {-350, 290}};
const engine::Vec2 kExpressionAt[4] = {{-415, 43}, {-123, -124}, {400, 43}, {-220, 250}};
// kFrames and kRepeats are parallel tables of 18 entries indexed by expression: index 2 has 9
// frames played once, index 3 has 3 frames played three times. Frames times repeats stays between
// 5 and 9, so the expressions have similar lengths. playBiaoQing checks an index against kFrames
// only, so both tables must grow together.
constexpr int kFrames[] = {2, 4, 9, 3, 4, 7, 8, 8, 6, 6, 5, 4, 4, 2, 2, 7, 4, 7};
constexpr int kRepeats[] = {3, 2, 1, 3, 2, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 1, 2, 1};

// The view position of a chair, or -1 when it has none.
int viewOfChair(int chair)
{
    // The chair is checked before it is mapped, because it may come from a message.
    if (!PokerData::validChair(chair)) {
        return -1;
    }
    const int view = PokerData::instance()->getPosBySeat(chair);
    // The result indexes four-entry offset tables, so a position outside 0-3 also becomes -1.
    // Callers must test for a negative view before they use it.
    return view >= 0 && view < SparrowScene::kViews ? view : -1;
}

// The view is used as an index unchecked and must be 0-3. For view 0 the corner lands 512 left of
// the screen centre and 40 above it.
void bubble(engine::Node* scene, int view, const std::string& text)
{
    table::BubbleLook look;
    look.image = "zzmj/chat/self_chat_pro.png";
    look.anchor = {0, 0};
    look.at = VisibleRect::center() + kBubbleAt[view];
    look.size = {260, 80};
    look.font = "楷体";
    look.textBox = {240, 80};
    // Order 998 keeps bubbles under expressions at 999 and under the chat panel at 1000.
    table::showChatBubble(scene, look, text)->setLocalZOrder(998);
}

// Read afresh on each call, since the status changes while the scene lives.
bool playing() { return PokerData::instance()->m_cbUserStatus == USER_STATUS_PLAYING; }

} // namespace

// Event 0 is a quick phrase, 1 an expression and 2 typed text. During play each is only sent to
// the server and nothing is drawn here. Outside play a phrase or expression is shown on this
// device alone, while typed text is refused with a prompt.
void SparrowScene::onEmotionEvent(int event, int index, std::string text)
{
    ZTInfo(kTag, "onEmotionEvent, event=%d, index=%d", event, index);
    UserInfo* user = UserInfo::instance();
    switch (event) {
    case 0:
        if (playing()) {
            // A phrase travels as its index in decimal text under kind 0, so index 12 is sent as
            // two characters. Typed text uses kind 1, and its length counts bytes, not characters.
            const std::string number = std::to_string(index);
            SendMsg::sendChatReq(SendMsg::kGameSlot, user->m_dwUserID, 0, number, static_cast<int>(number.size()));
        } else {
            playChatSound(user->m_cbGender, user->m_wChairID, index);
        }
        break;
    case 1:
        if (playing()) {
            SendMsg::sendExpressionReq(SendMsg::kGameSlot, user->m_dwUserID, static_cast<std::uint16_t>(index));
        } else {
            playBiaoQing(user->m_wChairID, index);
        }
        break;
    case 2:
        if (playing()) {
            SendMsg::sendChatReq(SendMsg::kGameSlot, user->m_dwUserID, 1, text, static_cast<int>(text.size()));
        } else {
            PromptLayer::createObject("当前状态不允许聊天");
        }
        break;
    default:
        break;
    }
}

void SparrowScene::playChatSound(int gender, int chair, int index)
{
    ZTInfo(kTag, "playChatSound six =%d seatId = %d index = %d", gender, chair, index);
    // Checked before the index reaches the phrase list; a bad one gives neither bubble nor sound.
    if (index < 0 || index >= static_cast<int>(kQuickPhrases.size())) {
        ZTErr(kTag, "%s", "playChatSound index is error ");
        return;
    }
    const int view = viewOfChair(chair);
    if (view < 0) {
        return;
    }
    // Reached only with a valid view, so a chair without a seat on screen stays silent too.
    bubble(this, view, kQuickPhrases[static_cast<std::size_t>(index)]);
    SoundManager::instance()->playChatSound(gender, index);
}

void SparrowScene::showChatWord(int chair, const std::string& text)
{
    ZTInfo(kTag, "playChatSound seatId = %d string = %s", chair, text.c_str());
    const int view = viewOfChair(chair);
    if (view >= 0) {
        // The controller hands the text on already in UTF-8.
        bubble(this, view, text);
    }
}

void SparrowScene::playBiaoQing(int chair, int index)
{
    ZTInfo(kTag, "playBiaoQing seatId = %d index = %d", chair, index);
    // Guards both tables and the image name, which is built from the index: 3 loads
    // zzmj/chat/anim/3.png.
    if (index < 0 || index >= static_cast<int>(std::size(kFrames))) {
        ZTErr(kTag, "%s", "playBiaoQing index is error ");
        return;
    }
    const int frames = kFrames[index];
    const int repeats = kRepeats[index];
    ZTInfo(kTag, "playBiaoQing images = %d repeat = %d", frames, repeats);
    const int view = viewOfChair(chair);
    if (view < 0) {
        return;
    }
    table::playExpression(this, "zzmj/chat/anim/" + std::to_string(index) + ".png", 100, frames, repeats, 0.3f,
                          VisibleRect::center() + kExpressionAt[view])
        ->setLocalZOrder(999);
}

// The panel is created once with this scene as its listener, so choices come back through
// onEmotionEvent. Later calls only make it visible again.
void SparrowScene::showEmotion()
{
    if (engine::Node* panel = getChildByTag(kEmotionTag)) {
        panel->setVisible(true);
        return;
    }
    table::ChatPanel* panel = Emotion::create(this);
    panel->setPosition(0, 0);
    addChild(panel, 1000, kEmotionTag);
}

void SparrowScene::showRecordPlaying(int chair, bool on)
{
    ZTInfo(kTag, "%s", "showRecordPlaying,begin");
    if (!PokerData::validChair(chair)) {
        ZTInfo(kTag, "%s", "showRecordPlaying,error,return!");
        return;
    }
    // getPlayerInfo gives null for a position without a seat view, so the mapped position needs no
    // range check of its own.
    if (PlayerInfo* seat = getPlayerInfo(PokerData::instance()->getPosBySeat(chair))) {
        seat->showRecordPlaying(on);
    }
}

// ---- voice ----

void SparrowScene::onVoiceTouch(engine::ui::TouchEventType type)
{
    m_voiceRecorder.onTouch(type);
}

// Runs from the initializer of m_voiceRecorder while the scene is still being constructed, when
// members declared after it do not exist yet. It may therefore only store this in the hooks and
// must not read such members; the lambdas do their work when the recorder calls them later.
table::VoiceRecorder::Hooks SparrowScene::voiceHooks()
{
    table::VoiceRecorder::Hooks hooks = table::VoiceRecorder::hooksFor(this, kTag, &SparrowScene::recordCallback);
    // Evaluated at each call, so a user who sits down after watching is judged by the current
    // status.
    hooks.watching = [] { return PokerData::instance()->m_cbUserStatus == USER_STATUS_WATCHING; };
    hooks.showCountdown = [this](int seconds) {
        // The countdown is attached under kRecordTimeTag, and hideCountdown removes it by that
        // same tag, so the two must stay in step.
        const table::CountdownLook look{"zzmj/sparrow/record_time_bg.png", VisibleRect::center(), 501, kRecordTimeTag, true};
        table::showRecordCountdown(this, look, seconds);
    };
    hooks.hideCountdown = [this] { removeChildByTag(kRecordTimeTag); };
    hooks.logsEveryTouch = false;
    return hooks;
}

// Given to the recorder in voiceHooks; it passes the path of the recorded file back to that
// recorder.
void SparrowScene::recordCallback(const std::string& path)
{
    ZTInfo(kTag, "Record: 文件:%s", path.c_str());
    m_voiceRecorder.fileReady(path);
}

// ---- invitation, player detail ----

void SparrowScene::afterCapture(bool ok, const std::string& path)
{
    // Without a screenshot no invitation goes out. After a good one the path is only logged, and
    // the invitation carries the title, the text and the share address.
    if (!ok) {
        PromptLayer::createObject("截屏失败，请重试");
        return;
    }
    ZTInfo(kTag, "afterCapture, path=%s", path.c_str());
    const auto [title, text] = inviteText();
    Util::weChatInvite(title, text, UserInfo::instance()->m_strShareAddress);
}

std::pair<std::string, std::string> SparrowScene::inviteText()
{
    const UserInfo* user = UserInfo::instance();
    // The casts to long match the %ld formats whatever integer types the getters return.
    const long table = static_cast<long>(user->getNewTableId());
    char title[96];
    std::snprintf(title, sizeof title, "Dravina-vova-[房号:%ld]", table);
    char text[256];
    // snprintf never writes past the buffer and ends the text with a zero, cutting it if it is too
    // long. Both buffers are copied into strings on return.
    std::snprintf(text, sizeof text, "vova红中赖子,房号:%ld,%ld局,%s,%s,%s,速度来啊！", table,
                  static_cast<long>(user->getGameCount()), user->getFangKaBoss() ? "老板模式" : "普通模式",
                  user->getZhuangXian() != 0 ? "带风" : "不带风", fishText());
    return {title, text};
}

// Works as a toggle with at most one card open. Tapping the head at view 1 opens a card under tag
// 1101; tapping it again removes that card, finds the same tag and resets it to 0. Tapping another
// head replaces the card.
void SparrowScene::showPlayerInfoDetail(int viewSeat, unsigned int userID, const engine::Size& headSize)
{
    // The old card goes before any other test, so it closes even when no new one follows.
    if (m_nDetailTag != 0) {
        removeChildByTag(m_nDetailTag);
    }
    // Tables with the automatic seating rule show no player details.
    if ((PokerData::instance()->m_dwServerRule & ROOM_RULE_AUTO_SEAT) != 0 || viewSeat < 0 || viewSeat >= kViews) {
        return;
    }
    const int tag = kDetailTag + viewSeat;
    if (m_nDetailTag == tag) {
        // The same head again closes its popup.
        m_nDetailTag = 0;
        return;
    }
    m_nDetailTag = tag;
    const PokerPlayerInfoPtr record = PokerData::instance()->getPlayerInfo(static_cast<std::int32_t>(userID));
    if (!record) {
        return;
    }
    table::PlayerCard* card = PlayerInfoDetail::create();
    card->setNickName(record->m_strNickName);
    engine::Vec2 at = m_ptSeat[viewSeat];
    if (viewSeat == 2) {
        card->setAnchorPoint({1, 0});
        at.x -= card->getContentSize().width + headSize.width / 2 + 5;
    } else {
        // The card starts 5 beyond half the head's width: for a head 80 wide, 45 to the right of
        // the seat point.
        at.x += 5 + headSize.width / 2;
    }
    card->setPosition(at);
    // Order 10001 puts the card above the bubbles, the expressions and the chat panel.
    addChild(card, 10001, m_nDetailTag);
    ZTInfo(kTag, "gameID=%d", static_cast<int>(record->m_userHead.gameID));
    ZTInfo(kTag, "dwClientAddr=%d", static_cast<int>(record->m_userHead.dwClientAddr));
    // Both strings are temporaries that live only until this call returns.
    card->setIdAndIp(std::to_string(record->m_userHead.gameID).c_str(),
                     table::PlayerCard::ipText(record->m_userHead.dwClientAddr).c_str());
}

// Seated players' addresses are compared, but the table shows no warning for a shared one.
void SparrowScene::compareIP() {}

} // namespace hslzmj
