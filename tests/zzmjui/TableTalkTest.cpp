// Talking at the Hua Shui mahjong table against the stand-in: phrases, emoticons and typed text
// picked with taps in the chat panel go out (with the panel's three-second rest), what the
// server relays shows at the sender's seat, voice messages go out in pieces and the relayed ones
// play in turn, and the invitation hands the room's texts to WeChat.

#include "MahjongTableFixture.h"

#include "zzmj/PokerData.h"
#include "zzmj/ui/Emotion.h"

#include "table/ChatPanel.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/SoundRecordController.h"
#include "support/LogCapture.h"
#include "support/TableTalk.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"


namespace zzmjui {
namespace {

using testsupport::PeerFrame;
using testsupport::TableScript;
using zzmj::SparrowScene;

// Fixture that works the chat through the scene's own widgets and judges the outcome from two
// sides: the frames sent during an action, and the nodes then hanging under the scene. Bubbles and
// expressions are recognised by their texture path, so renaming one of those images makes the
// helpers find nothing instead of failing loudly.
class TableTalk : public MahjongTable {
protected:
    // The playing status is written straight into the table data after entering, so no game start
    // is played through; the short advance lets the scene run with it before the test acts.
    void seatPlaying()
    {
        enterPrivateTable();
        data->m_cbSelfStatus = USER_STATUS_PLAYING;
        advance(0.1);
    }

    // Uses EXPECT because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value. After a failure the result may be null. Tests keep the first returned pointer across
    // later openings, which relies on the panel being hidden and shown again, not rebuilt.
    table::ChatPanel* openChat()
    {
        EXPECT_TRUE(testsupport::tapWidget(scene()->getChatButton()));
        auto* panel = dynamic_cast<table::ChatPanel*>(scene()->getChildByTag(SparrowScene::kChatTag));
        EXPECT_NE(panel, nullptr);
        EXPECT_TRUE(panel != nullptr && panel->isVisible());
        return panel;
    }

    // Runs the action once and keeps only the frames matching both command ids, so anything else
    // sent meanwhile does not disturb the counts. An ASSERT failing inside the action leaves only
    // that lambda, not the test.
    std::vector<PeerFrame> sentOf(RoomCommand command, const std::function<void()>& act)
    {
        return testsupport::framesOf(sentBy(act), command.mainId, command.subId);
    }


    // The bubbles (by their text) and expressions (by their strip) on the table.
    std::vector<std::string> bubbles() const
    {
        // Texts come out in the order of the scene's children. The label is the bubble's child
        // with tag 1, and it is used without a null check, so each image with this texture must
        // carry one.
        std::vector<std::string> out;
        for (engine::Node* child : scene()->getChildren()) {
            auto* image = dynamic_cast<engine::ui::ImageView*>(child);
            if (image != nullptr && image->getTextureFile() == "zzmj/chat/self_chat_pro.png") {
                out.push_back(image->getChildByTag<engine::ui::Text*>(1)->getString());
            }
        }
        return out;
    }
    // Returns the first bubble with exactly this text, or null when there is none; two equal texts
    // cannot be told apart here.
    engine::Node* bubbleWith(const std::string& text) const
    {
        for (engine::Node* child : scene()->getChildren()) {
            auto* image = dynamic_cast<engine::ui::ImageView*>(child);
            if (image != nullptr && image->getTextureFile() == "zzmj/chat/self_chat_pro.png" &&
                image->getChildByTag<engine::ui::Text*>(1)->getString() == text) {
                return image;
            }
        }
        return nullptr;
    }
    std::size_t expressions(int index) const
    {
        std::size_t n = 0;
        for (engine::Node* child : scene()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // The conditional takes the whole && expression as its test, so a child adds 1 only if
            // it is a sprite and its texture is the strip of this index.
            n += sprite != nullptr && sprite->getTextureFile() == "zzmj/chat/anim/" + std::to_string(index) + ".png" ? 1 : 0;
        }
        return n;
    }
    // An empty string means that no prompt is current.
    static std::string toast() { return PromptLayer::getCurrent() != nullptr ? PromptLayer::getCurrent()->getText() : ""; }
};

TEST_F(TableTalk, PhrasesEmoticonsAndTextGoOutWithARestAndComeBackAtTheSendersSeat)
{
    seatPlaying();
    table::ChatPanel* panel = openChat();
    EXPECT_TRUE(panel->getWordBar()->isVisible()) << "the text bar is up on the emoticon tab too";
    ASSERT_TRUE(testsupport::tapWidget(panel->getTabImage(0)));
    ASSERT_TRUE(panel->getPhraseList()->isVisible());
    shoot("zzmj-chat.png");

    auto sent = sentOf(ROOM_USER_CHAT, [&] { ASSERT_TRUE(testsupport::tapWidget(panel->getPhraseItem(2))); });
    ASSERT_EQ(sent.size(), 1u);
    // In the request, type 0 is a phrase and carries its index as text; typed text goes out as
    // type 1 with the words themselves.
    EXPECT_EQ(testsupport::chatRequestOf(sent[0]), (std::pair<int, std::string>{0, "2"}));
    EXPECT_FALSE(panel->isVisible());

    // 2.5 s later the rest refuses with a second left; at 3.5 s the phrase goes.
    advance(2.5);
    openChat();
    ASSERT_TRUE(testsupport::tapWidget(panel->getTabImage(0)));
    sent = sentOf(ROOM_USER_CHAT, [&] { ASSERT_TRUE(testsupport::tapWidget(panel->getPhraseItem(4))); });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toast(), "您暂时无法发送语音消息，剩余时间1秒");
    EXPECT_TRUE(panel->isVisible()) << "a refused choice keeps the panel";
    // The refused tap must not restart the rest: only 1.0 s has passed since it, but 3.5 s since
    // the phrase that went out.
    advance(1.0);
    sent = sentOf(ROOM_USER_CHAT, [&] { ASSERT_TRUE(testsupport::tapWidget(panel->getPhraseItem(4))); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(testsupport::chatRequestOf(sent[0]).second, "4");

    advance(3.1);
    openChat();
    ASSERT_TRUE(testsupport::tapWidget(panel->getTabImage(1)));
    sent = sentOf(ROOM_USER_EXPRESSION, [&] { ASSERT_TRUE(testsupport::tapWidget(panel->getEmoticon(5))); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload.at(0), 5) << "emoticon tags start at 32";

    // An empty send starts the rest too, so the text right after it is refused.
    advance(3.1);
    openChat();
    ASSERT_TRUE(testsupport::tapWidget(panel->getSendButton()));
    EXPECT_EQ(toast(), "您输入的内容是空的");
    // No time passes between the empty send and this one, so the refusal names the full 3 seconds.
    panel->getEditBox()->setText("hello");
    sent = sentOf(ROOM_USER_CHAT, [&] { ASSERT_TRUE(testsupport::tapWidget(panel->getSendButton())); });
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(toast(), "您暂时无法发送消息，剩余时间3秒");
    advance(3.1);
    // The text is not set again, so this also shows that a refused send leaves the edit box
    // filled.
    sent = sentOf(ROOM_USER_CHAT, [&] { ASSERT_TRUE(testsupport::tapWidget(panel->getSendButton())); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(testsupport::chatRequestOf(sent[0]), (std::pair<int, std::string>{1, "hello"}));

    // What the server relays: a phrase from chair 3 (view 0, left), text from chair 1 (view 2,
    // right), an expression from chair 0 (view 3, top).
    ASSERT_TRUE(pushReply(TableScript::chat(7002, 0, "3")));
    ASSERT_TRUE(pushReply(TableScript::chat(7004, 1, "hi all")));
    ASSERT_TRUE(pushReply(TableScript::expression(7003, 6)));
    const engine::Vec2 c = VisibleRect::center();
    engine::Node* phrase = bubbleWith(zzmj::kQuickPhrases[3]);
    ASSERT_NE(phrase, nullptr);
    EXPECT_FLOAT_EQ(phrase->getPositionX(), c.x - 512);
    engine::Node* text = bubbleWith("hi all");
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->getPositionX(), c.x + 325);
    EXPECT_EQ(expressions(6), 1u);
    advance(3.1);
    EXPECT_TRUE(bubbles().empty()) << "bubbles go after three seconds";
    // With the 3.1 s before it, 5.2 s have now passed since the expression arrived, so this is an
    // upper bound and not the exact moment it ends.
    advance(0.3 * 7);
    EXPECT_EQ(expressions(6), 0u) << "expression 6 plays its 7 frames once";
}

// Calls the scene's handler directly, where kind 0 is a phrase, 1 an expression and 2 typed text;
// these are not the wire's types, where text is 1. The five calls follow each other with no time
// between, and the valid ones still show, so the rest seen in the panel does not apply on this
// path.
TEST_F(TableTalk, OutOfPlayOnlyTheOwnSeatShowsAPhraseOrAnExpressionAndTextIsRefused)
{
    enterPrivateTable();
    data->m_cbSelfStatus = USER_STATUS_SEATED;
    const auto sent = sentBy([&] {
        scene()->onEmotionEvent(0, 7, {});
        scene()->onEmotionEvent(1, 2, {});
        scene()->onEmotionEvent(2, 1, "hello");
        scene()->onEmotionEvent(0, 12, {});
        scene()->onEmotionEvent(1, 18, {});
    });
    EXPECT_TRUE(testsupport::framesOf(sent, ROOM_USER_CHAT.mainId, ROOM_USER_CHAT.subId).empty());
    EXPECT_TRUE(testsupport::framesOf(sent, ROOM_USER_EXPRESSION.mainId, ROOM_USER_EXPRESSION.subId).empty());
    EXPECT_EQ(toast(), "当前状态不允许聊天");
    // Comparing the whole list also proves that the refused "hello" left no bubble.
    EXPECT_EQ(bubbles(), (std::vector<std::string>{zzmj::kQuickPhrases[7]})) << "index 12 shows nothing";
    engine::Node* own = bubbleWith(zzmj::kQuickPhrases[7]);
    EXPECT_FLOAT_EQ(own->getPositionX(), VisibleRect::center().x - 250);
    EXPECT_EQ(expressions(2), 1u);
    EXPECT_EQ(expressions(18), 0u);
    EXPECT_TRUE(logs.contains("playBiaoQing index is error "));
}

// Adds a full press, release and encoder report on top of the chat helpers, so the voice tests run
// without a real recording.
class TableVoice : public TableTalk {
protected:
    // Holds the voice button for `seconds` and lets go; the encoder then reports a file of
    // `bytes` bytes. The voice pieces sent, as (part, length).
    std::vector<std::pair<int, int>> record(double seconds, std::size_t bytes)
    {
        const engine::Vec2 at = testsupport::worldCentre(scene()->getVoiceButton());
        const auto sent = sentOf(ROOM_CHAT_OF_SOUND, [&] {
            testsupport::TouchDriver finger;
            finger.began(at);
            advance(seconds);
            finger.ended(at);
            // Time for the scene to ask the recorder to finish after the release; the encoder's
            // report is meant to come only after that.
            advance(0.6);
            testsupport::reportRecording(bytes);
        });
        std::vector<std::pair<int, int>> out;
        for (const PeerFrame& f : sent) {
            // Both fields are 4-byte little-endian numbers: the length at offset 4 and the part at
            // offset 8, read here in swapped order to give (part, length).
            out.emplace_back(static_cast<int>(testsupport::readLE(f.payload, 8, 4)), static_cast<int>(testsupport::readLE(f.payload, 4, 4)));
        }
        return out;
    }
};

TEST_F(TableVoice, ARecordingGoesOutInPiecesWithFiveSecondsBetweenAndNotFromAWatcher)
{
    seatPlaying();
    // A piece holds up to 10240 bytes. A recording of exactly that size fills part 0 and still
    // needs an empty closing part 2, while 10239 bytes fit in one piece, marked 3.
    EXPECT_EQ(record(1.0, 10240), (std::vector<std::pair<int, int>>{{0, 10240}, {2, 0}}));
    EXPECT_FALSE(scene()->isRecording());
    // The first recording took 1.0 + 0.6 s, so the next press comes 4.9 s after the first one and
    // is refused. The third comes at 4.9 + 1.1 + 1.0 = 7.0 s and passes, though only 2.1 s after
    // the refused try, so a refusal does not restart the interval.
    advance(3.3);
    EXPECT_TRUE(record(0.5, 100).empty());
    EXPECT_EQ(toast(), "发言间隔时间必须大于5秒");
    advance(1.0);
    EXPECT_EQ(record(0.5, 10239), (std::vector<std::pair<int, int>>{{3, 10239}}));

    // A watcher is refused at the touch; the countdown's bubble never shows.
    advance(6.0);
    UserInfo::instance()->m_cbUserStatus = USER_STATUS_WATCHING;
    EXPECT_TRUE(record(1.0, 500).empty());
    EXPECT_EQ(toast(), "您现在处于旁观状态，不能发言");
    EXPECT_FALSE(scene()->isRecording());
}

TEST_F(TableVoice, TheCountdownEndsARecordingAfterTenSecondsAndAnUnreadableFileFreesTheButton)
{
    seatPlaying();
    const engine::Vec2 at = testsupport::worldCentre(scene()->getVoiceButton());
    testsupport::TouchDriver finger;
    // The finger stays down until after the countdown has run out, so it is the countdown and not
    // a release that ends the recording.
    finger.began(at);
    advance(0.1);
    ASSERT_NE(scene()->getChildByTag(SparrowScene::kRecordTimeTag), nullptr);
    advance(10.0);
    EXPECT_EQ(scene()->getChildByTag(SparrowScene::kRecordTimeTag), nullptr);
    advance(0.6);
    EXPECT_NE(SoundRecordController::getInstance()->getWaitingTarget(), nullptr) << "the recorder was asked to finish";
    finger.ended(at);
    // The path cannot be opened, so there is nothing to send; the recording state must be cleared
    // all the same, or the button would stay blocked.
    SoundRecordController::getInstance()->encodeEndAndroid("/nonexistent/voice.mp3");
    EXPECT_FALSE(scene()->isRecording());
}

TEST_F(TableVoice, RelayedClipsPlayInTurnMarkingTheirSeats)
{
    seatPlaying();
    // Both clips are queued before any time passes, which fixes their order. However many pieces a
    // clip arrives in, it must end up as one entry in the record list.
    for (std::uint32_t sender : {7002u, 7004u}) {
        for (const testsupport::StandInReply& piece : TableScript::voice(sender, std::vector<std::uint8_t>(300, 1))) {
            ASSERT_TRUE(pushReply(piece));
        }
    }
    ASSERT_EQ(DataManager::getInstance()->m_vecRecordList.size(), 2u);
    // Here panel(view) is the seat's panel from the base fixture, not the chat panel.
    auto speaking = [this](int view) { return panel(view)->getVoiceMark()->isVisible(); };
    // The checks fall at 5.1, 9.1 and 11.1 s after the clips arrive, so the second clip has to
    // start between the last two.
    advance(5.1);
    EXPECT_TRUE(speaking(0)) << "chair 3 first, on the left";
    advance(4.0);
    EXPECT_FALSE(speaking(2)) << "the next clip waits for the window";
    advance(2.0);
    EXPECT_TRUE(speaking(2)) << "then chair 1's, on the right";
    EXPECT_TRUE(DataManager::getInstance()->m_vecRecordList.empty());
}

TEST_F(TableTalk, TheInvitationCarriesTheRoomsTextsAndTheButtonRests)
{
    enterPrivateTable();
    // These settings must be in place before updateTableInfo, which fills the room labels checked
    // below.
    UserInfo::instance()->setGamePlayType(2);
    UserInfo::instance()->setZhuangXian(3);
    data->m_cbSelfStatus = USER_STATUS_SEATED;
    scene()->updateTableInfo();
    EXPECT_EQ(scene()->getRoomLabel(1)->getString(), "123456");
    EXPECT_EQ(scene()->getRoomLabel(2)->getString(), "下鱼5道");
    EXPECT_EQ(scene()->getRoomLabel(3)->getString(), "带风");
    engine::ui::Button* invite = scene()->getInviteButton();
    ASSERT_TRUE(invite->isVisible());
    testsupport::LogCapture seen;
    ASSERT_TRUE(testsupport::tapWidget(invite));
    EXPECT_FALSE(invite->isTouchEnabled());
    advance(0.1);
    EXPECT_TRUE(seen.contains("afterCapture, path="));
    // The pair is title and body; the body repeats the label texts for the room number, the wind
    // rule and the fish count, so a change in their wording shows up in both places.
    EXPECT_EQ(SparrowScene::invitationTexts(),
              (std::pair<std::string, std::string>{"Dravinavova-[房号:123456]",
                                                   "Dravinavova,房号:123456,8局,内蒙玩法,带风,下鱼5道,速度来啊！"}));
    advance(5.0);
    EXPECT_TRUE(invite->isTouchEnabled());

    data->m_cbSelfStatus = USER_STATUS_PLAYING;
    // Asks for the button outright, to show that the playing status overrides the request.
    scene()->showInvite(true);
    EXPECT_FALSE(invite->isVisible()) << "not during play";
}

} // namespace
} // namespace zzmjui
