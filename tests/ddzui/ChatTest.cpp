// Chat at the table against the stand-in: phrases, emoticons and typed text picked with taps in
// the chat panel go out as requests, and what the server relays shows at the sender's seat.

#include "EndToEndFixture.h"

#include "ddz/SoundManager.h"
#include "ddz/ui/Emotion.h"
#include "support/TableTalk.h"
#include "table/ChatPanel.h"

#include "core/PromptLayer.h"

#include "engine/platform/Audio.h"
#include "engine/ui/ImageView.h"

namespace ddzui {
namespace {

using table::ChatPanel;
using testsupport::TableScript;

// Drives the chat panel with taps, feeds server messages back through deliver, and judges the
// outcome by the pictures found on the table. Running an action inside sentBy and filtering its
// frames with framesOf ties each check of outgoing traffic to what that action caused. The panel
// is found by tag and its button by picture, while bubbles are told apart by texture file, which
// differs for the player's own, the next and the previous seat. A test must call seatedAtTable
// first, because these lookups go through table().
class Chat : public EndToEnd {
protected:
    ChatPanel* panel() const { return dynamic_cast<ChatPanel*>(table()->getRoot()->getChildByTag(LordScene::kTagEmotion)); }

    ChatPanel* openPanel()
    {
        engine::Node* button = nullptr;
        for (engine::Node* child : table()->getRoot()->getChildren()) {
            auto* b = dynamic_cast<engine::ui::Button*>(child);
            if (b != nullptr && b->getNormalFile() == "ddz/lord/talk_btn_n.png") {
                button = b;
            }
        }
        // EXPECT is used because gtest's ASSERT macros need a function returning void. A failure
        // here is recorded and the test carries on, so the caller has to check the returned panel,
        // which is null when no ChatPanel carries the tag.
        EXPECT_NE(button, nullptr);
        advance(0.1);
        EXPECT_TRUE(testsupport::tapWidget(button));
        return panel();
    }

    // The chat bubbles and expressions on the table, by their pictures.
    std::vector<engine::Node*> onTable(const std::string& file) const
    {
        std::vector<engine::Node*> out;
        for (engine::Node* child : table()->getRoot()->getChildren()) {
            auto* image = dynamic_cast<engine::ui::ImageView*>(child);
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // A picture counts whether it is an ImageView or a Sprite; a child of neither type
            // leaves both pointers null and is skipped. Only direct children of the root are
            // searched.
            if ((image != nullptr && image->getTextureFile() == file) || (sprite != nullptr && sprite->getTextureFile() == file)) {
                out.push_back(child);
            }
        }
        return out;
    }

    static std::string bubbleText(engine::Node* bubble) { return textOf(bubble, 1); }
};

TEST_F(Chat, APhraseIsSentAndTheRelayedOneShowsAtTheSendersSeat)
{
    seatedAtTable(0);
    ChatPanel* chat = openPanel();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getTab(), 1) << "the panel opens on the emoticons";
    ASSERT_TRUE(testsupport::tapWidget(chat->getTabImage(0)));
    ASSERT_TRUE(chat->getPhraseList()->isVisible());
    EXPECT_FALSE(chat->getEmoticonList()->isVisible());
    // An ASSERT inside the lambda leaves only the lambda, not the test, so a failed tap also
    // surfaces at the size check below.
    const auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(chat->getPhraseItem(3))); });
    const auto chats = framesOf(sent, ROOM_USER_CHAT);
    ASSERT_EQ(chats.size(), 1u);
    // The request carries type 0 and the phrase's index as text, not the phrase itself; the
    // receiving side turns "3" back into kQuickPhrases[3].
    EXPECT_EQ(testsupport::chatRequestOf(chats[0]), (std::pair<int, std::string>{0, "3"}));
    EXPECT_FALSE(chat->isVisible()) << "a choice hides the panel";

    deliver(TableScript::chat(ddztest::kLeft, 0, "3"));
    const auto bubbles = onTable("ddz/chat/next_chat_pro.png");
    ASSERT_EQ(bubbles.size(), 1u) << "chair 1 is the next seat";
    EXPECT_EQ(bubbleText(bubbles[0]), ddz::kQuickPhrases[3]);
    advance(3.2);
    EXPECT_TRUE(onTable("ddz/chat/next_chat_pro.png").empty()) << "a bubble goes after 3 s";
}

TEST_F(Chat, EmoticonsAndTypedTextGoOutAndComeBack)
{
    seatedAtTable(0);
    ChatPanel* chat = openPanel();
    // No tab is tapped first, since the panel opens on the emoticons.
    auto sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(chat->getEmoticon(5))); });
    auto expressions = framesOf(sent, ROOM_USER_EXPRESSION);
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(expressions[0].payload.at(0), 5);
    deliver(TableScript::expression(ddztest::kRight, 5));
    ASSERT_EQ(onTable("ddz/chat/anim/5.png").size(), 1u);
    // Seven frames of 0.3 s take 2.1 s, and the extra 0.2 s lets the finished picture be removed.
    advance(7 * 0.3 + 0.2);
    EXPECT_TRUE(onTable("ddz/chat/anim/5.png").empty()) << "expression 5 plays 7 frames once";

    // Choosing the emoticon hid the panel, so it is opened again. The test goes on using its first
    // pointer and so relies on the panel being the same object.
    openPanel();
    ASSERT_TRUE(chat->isVisible());
    ASSERT_TRUE(testsupport::tapWidget(chat->getTabImage(2)));
    // Empty: refused, the panel stays.
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(chat->getSendButton())); });
    EXPECT_TRUE(framesOf(sent, ROOM_USER_CHAT).empty());
    ASSERT_NE(PromptLayer::getCurrent(), nullptr);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "您输入的内容是空的");
    EXPECT_TRUE(chat->isVisible());

    chat->getEditBox()->insertText("good game");
    sent = sentBy([&] { ASSERT_TRUE(testsupport::tapWidget(chat->getSendButton())); });
    const auto chats = framesOf(sent, ROOM_USER_CHAT);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(testsupport::chatRequestOf(chats[0]), (std::pair<int, std::string>{1, "GOOD GAME"})) << "the box capitalises";
    EXPECT_TRUE(chat->getEditBox()->getText().empty());
    // The player's own text is relayed like anyone else's, and its bubble is checked after that
    // relay.
    deliver(TableScript::chat(ddztest::kSelf, 1, "GOOD GAME"));
    deliver(TableScript::chat(ddztest::kRight, 1, "再来一局"));
    ASSERT_EQ(onTable("ddz/chat/self_chat_pro.png").size(), 1u);
    EXPECT_EQ(bubbleText(onTable("ddz/chat/pre_chat_pro.png").at(0)), "再来一局");
    openPanel();
    ASSERT_TRUE(testsupport::tapWidget(chat->getTabImage(0)));
    PromptLayer::hideModal();
    shoot("ddz-chat.png");
}

// The typed text's length rule: 17 Chinese characters (51 bytes) or 51 ASCII characters pass,
// 18 Chinese characters do not.
TEST_F(Chat, TypedTextIsLimitedTo51Bytes)
{
    seatedAtTable(0);
    ChatPanel* chat = openPanel();
    chat->changeState(2);
    struct Case {
        std::string text;
        bool sent;
    };
    // In UTF-8 this character takes three bytes, so 17 of them make 51 and an 18th makes 54. The
    // 51 letters of the last case have the same byte length as 17 characters, which shows that
    // bytes are counted, not characters.
    std::string seventeen;
    for (int i = 0; i < 17; ++i) {
        seventeen += "好";
    }
    const Case cases[] = {{seventeen, true}, {seventeen + "好", false}, {std::string(51, 'a'), true}};
    for (const Case& c : cases) {
        openPanel();
        chat->getEditBox()->setText(c.text);
        // sendText is called directly, so this checks the length rule alone and not whether a tap
        // reaches the button.
        const auto sent = sentBy([&] { chat->sendText(); });
        EXPECT_EQ(framesOf(sent, ROOM_USER_CHAT).size(), c.sent ? 1u : 0u) << c.text;
        if (!c.sent) {
            EXPECT_EQ(PromptLayer::getCurrent()->getText(), "发送的消息不能超过17个汉字");
            EXPECT_TRUE(chat->isVisible());
        }
    }
}

// Between hands nothing goes out: phrases and expressions show only here, text is refused; a
// touch outside the panel closes it without a choice; bad indexes show nothing.
TEST_F(Chat, OutOfPlayChatStaysLocal)
{
    // Seated but not playing is the state that keeps chat local in this test.
    seatedAtTable(0, USER_STATUS_SEATED);
    LordScene* scene = table();
    ChatPanel* chat = openPanel();
    ASSERT_TRUE(testsupport::tapAt({5, 5}));
    EXPECT_FALSE(chat->isVisible());
    // The first argument selects the kind: 0 a phrase, 1 an expression, 2 typed text. One own
    // bubble is expected afterwards, from phrase 4, because "hello" is refused with a prompt.
    const auto sent = sentBy([&] {
        scene->onEmotionEvent(0, 4, "");
        scene->onEmotionEvent(1, 2, "");
        scene->onEmotionEvent(2, 1, "hello");
    });
    EXPECT_TRUE(framesOf(sent, ROOM_USER_CHAT).empty());
    EXPECT_TRUE(framesOf(sent, ROOM_USER_EXPRESSION).empty());
    EXPECT_EQ(onTable("ddz/chat/self_chat_pro.png").size(), 1u);
    EXPECT_EQ(onTable("ddz/chat/anim/2.png").size(), 1u);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "当前状态不允许聊天");

    // Phrase indexes 12 and -1 and expression 18 lie outside the valid ranges. No time passes
    // after the earlier phrase, so its bubble is still up and the unchanged count is 1, not 0.
    scene->playChatSound(1, 1, 12);
    scene->playChatSound(1, 1, -1);
    scene->playBiaoQing(1, 18);
    EXPECT_EQ(onTable("ddz/chat/self_chat_pro.png").size(), 1u);
    EXPECT_TRUE(onTable("ddz/chat/anim/18.png").empty());
}

TEST_F(Chat, AQuickPhraseIsSpokenInTheSendersVoice)
{
    seatedAtTable(0);
    // With chat muted the test could not count on an effect being started.
    ddz::SoundManager::instance()->setChatMute(false);
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    struct Case {
        std::uint32_t sender;
        int phrase;
        // Phrases 0 and 5 expect files 1 and 6, one above the index, but phrase 8 expects w3, so
        // index plus one does not hold for the whole list.
        const char* voice;
    };
    // The right-hand player is a man, the left-hand one a woman; the last six phrases are only
    // recorded in the woman's voice.
    for (const Case& c : {Case{ddztest::kRight, 0, "ddz/audio/speak/m1.mp3"}, Case{ddztest::kLeft, 0, "ddz/audio/speak/w1.mp3"},
                          Case{ddztest::kLeft, 5, "ddz/audio/speak/w6.mp3"}, Case{ddztest::kRight, 5, "ddz/audio/speak/m6.mp3"},
                          Case{ddztest::kLeft, 8, "ddz/audio/speak/w3.mp3"}}) {
        SCOPED_TRACE(c.voice);
        // The list of started effects keeps growing over the cases, so each one compares against
        // the size just before its message. Exactly one new entry also makes back() the sound of
        // this case.
        const std::size_t before = audio->effectsStarted().size();
        deliver(TableScript::chat(c.sender, 0, std::to_string(c.phrase)));
        const auto after = audio->effectsStarted();
        ASSERT_EQ(after.size(), before + 1);
        EXPECT_EQ(after.back().path, c.voice);
    }
}

TEST_F(Chat, ChatAndExpressionsFromAnotherTableStayOffTheSeats)
{
    seatedAtTable(0);
    // A player of the room sitting at another table, as the room announces him.
    deliver(TableScript::userEnter({7007, 2, "别桌", 1, 100, 1}, ddztest::kTable + 1, USER_STATUS_PLAYING));
    // The sender must be known to the client; otherwise the zero below could come from an unknown
    // user and would prove nothing about the table check.
    ASSERT_NE(ddz::LordData::instance()->getPlayerInfo(7007), nullptr);
    const auto shown = [&] {
        return onTable("ddz/chat/pre_chat_pro.png").size() + onTable("ddz/chat/next_chat_pro.png").size() +
               onTable("ddz/chat/anim/3.png").size();
    };
    deliver({TableScript::chat(7007, 0, "2"), TableScript::chat(7007, 1, "你好"), TableScript::expression(7007, 3)});
    EXPECT_EQ(shown(), 0u);
    // The control: the same three messages from a seat at this table give two bubbles and one
    // expression, so the zero above is not due to the messages themselves.
    deliver({TableScript::chat(ddztest::kRight, 0, "2"), TableScript::chat(ddztest::kRight, 1, "你好"),
             TableScript::expression(ddztest::kRight, 3)});
    EXPECT_EQ(shown(), 3u) << "the same from this table's seat";
}

} // namespace
} // namespace ddzui
