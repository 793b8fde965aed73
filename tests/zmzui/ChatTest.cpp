// Chat at the Pao De Kuai table against the stand-in: phrases, expressions and typed text picked
// with taps in the chat panel go out as requests, and what the server relays shows at the
// sender's seat; out of play the choices stay on this table.

#include "TalkFixture.h"

#include "zmz/ui/Emotion.h"

#include "core/PromptLayer.h"

#include "engine/platform/Audio.h"

namespace zmzui {
namespace {

using testsupport::TableScript;
using zmz::Emotion;

constexpr std::uint32_t kLeftUser = 2000;  // chair 0, view 0
constexpr std::uint32_t kRightUser = 2002; // chair 2, view 2

class Chat : public TalkFixture {
protected:
    Emotion* panel() const { return dynamic_cast<Emotion*>(table()->getMainLayout()->getChildByTag(122)); }

    Emotion* openPanel()
    {
        advance(0.1);
        EXPECT_TRUE(tap(table()->getTalkButton()));
        return panel();
    }

    static std::string lastEffect()
    {
        const auto started = engine::AudioEngine::getInstance()->effectsStarted();
        return started.empty() ? std::string() : started.back().path;
    }
};

TEST_F(Chat, PhrasesExpressionsAndTypedTextGoOutAndComeBack)
{
    sitDown(USER_STATUS_PLAYING);
    Emotion* chat = openPanel();
    ASSERT_NE(chat, nullptr);
    EXPECT_FLOAT_EQ(chat->getScale(), 0.6f);
    EXPECT_EQ(chat->getTab(), 1) << "the panel opens on the expressions";
    EXPECT_TRUE(chat->getEmoticonList()->isVisible());
    EXPECT_TRUE(chat->getSendButton()->isVisible()) << "the line of typed text is always there";
    EXPECT_FALSE(chat->getTabImage(2)->isVisible()) << "the text tab is never offered";

    // An expression: the request, then the server's echo plays at the own seat.
    auto sent = sentWhile([&] { ASSERT_TRUE(tap(chat->getEmoticon(4))); });
    auto expressions = framesOf(sent, ROOM_USER_EXPRESSION);
    ASSERT_EQ(expressions.size(), 1u);
    EXPECT_EQ(expressions[0].payload.at(0), 4);
    EXPECT_FALSE(chat->isVisible()) << "a choice hides the panel";
    ASSERT_EQ(deliver(TableScript::expression(zmztest::kOwnUserID, 4)), 1);
    ASSERT_EQ(onTable("zmz/chat/anim/4.png").size(), 1u);
    advance(4 * 0.3 * 2 + 0.2);
    EXPECT_TRUE(onTable("zmz/chat/anim/4.png").empty()) << "expression 4 plays its 4 frames twice";

    // A phrase: only reachable once its tab is chosen.
    openPanel();
    EXPECT_FALSE(chat->getPhraseList()->isVisible());
    ASSERT_TRUE(tap(chat->getTabImage(0)));
    ASSERT_TRUE(chat->getPhraseList()->isVisible());
    sent = sentWhile([&] { ASSERT_TRUE(tap(chat->getPhraseItem(3))); });
    auto chats = framesOf(sent, ROOM_USER_CHAT);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(testsupport::chatRequestOf(chats[0]), (std::pair<int, std::string>{0, "3"}));
    ASSERT_EQ(deliver(TableScript::chat(kLeftUser, 0, "3")), 1);
    const auto left = onTable("zmz/chat/pre_chat_pro.png");
    ASSERT_EQ(left.size(), 1u) << "chair 0 is the previous seat";
    EXPECT_EQ(bubbleText(left[0]), table::kPokerPhrases[3]);
    EXPECT_EQ(lastEffect(), "zmz/audio/speak/m4.mp3");

    // Typed text, then the right player's reply.
    openPanel();
    chat->getEditBox()->insertText("gg");
    sent = sentWhile([&] { ASSERT_TRUE(tap(chat->getSendButton())); });
    chats = framesOf(sent, ROOM_USER_CHAT);
    ASSERT_EQ(chats.size(), 1u);
    EXPECT_EQ(testsupport::chatRequestOf(chats[0]), (std::pair<int, std::string>{1, "GG"})) << "the field capitalises";
    EXPECT_TRUE(chat->getEditBox()->getText().empty());
    ASSERT_EQ(deliver(TableScript::chat(kRightUser, 1, "再来一局")), 1);
    const auto right = onTable("zmz/chat/next_chat_pro.png");
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(bubbleText(right[0]), "再来一局");
    EXPECT_FLOAT_EQ(right[0]->getContentSize().height, 80.0f);

    openPanel();
    ASSERT_TRUE(tap(chat->getTabImage(0)));
    shoot("zmz-chat.png");
    advance(3.2);
    EXPECT_TRUE(onTable("zmz/chat/pre_chat_pro.png").empty()) << "bubbles go after 3 s";
    EXPECT_TRUE(onTable("zmz/chat/next_chat_pro.png").empty());
}

// The typed text's rules: 17 Chinese characters (51 bytes) go, 52 bytes are refused with the text
// and the panel kept, spaces alone go, an empty field is refused.
TEST_F(Chat, TypedTextIsHeldTo51BytesAndMustNotBeEmpty)
{
    sitDown(USER_STATUS_PLAYING);
    Emotion* chat = openPanel();
    std::string seventeen;
    for (int i = 0; i < 17; ++i) {
        seventeen += "好";
    }
    struct Case {
        std::string text;
        const char* refusal; // null: sent
    };
    const Case cases[] = {
        {seventeen, nullptr},
        {seventeen + "a", "发送的消息不能超过17个汉字"},
        {"   ", nullptr},
        {"", "您输入的内容是空的"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!chat->isVisible()) {
            // A touch beside the open panel closes it, so the talk button only opens a closed one.
            openPanel();
        }
        chat->getEditBox()->setText(c.text);
        const auto sent = sentWhile([&] { ASSERT_TRUE(tap(chat->getSendButton())); });
        EXPECT_EQ(framesOf(sent, ROOM_USER_CHAT).size(), c.refusal == nullptr ? 1u : 0u);
        if (c.refusal != nullptr) {
            ASSERT_NE(PromptLayer::getCurrent(), nullptr);
            EXPECT_EQ(PromptLayer::getCurrent()->getText(), c.refusal);
            EXPECT_TRUE(chat->isVisible());
            EXPECT_EQ(chat->getEditBox()->getText(), c.text) << "a refused text stays in the field";
            PromptLayer::hideModal();
        } else {
            EXPECT_FALSE(chat->isVisible());
        }
    }
}

// Out of play nothing goes out: the phrase shows and sounds here, the expression plays here, text
// is refused; a touch outside the panel closes it; numbers outside the tables show nothing.
TEST_F(Chat, OutOfPlayTheChoicesStayOnThisTable)
{
    sitDown(USER_STATUS_READY);
    Emotion* chat = openPanel();
    ASSERT_TRUE(testsupport::tapAt(testsupport::worldPoint(chat->getFull(), 2, 2)));
    EXPECT_FALSE(chat->isVisible());

    zmz::LordScene* scene = table();
    const auto sent = sentWhile([&] {
        scene->onEmotionEvent(0, 7, "");
        scene->onEmotionEvent(1, 2, "");
        scene->onEmotionEvent(2, 1, "hello");
    });
    EXPECT_TRUE(framesOf(sent, ROOM_USER_CHAT).empty());
    EXPECT_TRUE(framesOf(sent, ROOM_USER_EXPRESSION).empty());
    const auto own = onTable("zmz/chat/self_chat_pro.png");
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(bubbleText(own[0]), table::kPokerPhrases[7]);
    EXPECT_EQ(lastEffect(), "zmz/audio/speak/w2.mp3");
    EXPECT_EQ(onTable("zmz/chat/anim/2.png").size(), 1u);
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "当前状态不允许聊天");

    for (int bad : {12, -1}) {
        scene->playChatSound(1, kOwnChair, bad);
    }
    scene->playBiaoQing(kOwnChair, 18);
    scene->showChatWord(0xFFFF, "nobody");
    EXPECT_EQ(onTable("zmz/chat/self_chat_pro.png").size(), 1u);
    EXPECT_TRUE(onTable("zmz/chat/anim/18.png").empty());
}

} // namespace
} // namespace zmzui
