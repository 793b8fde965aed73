// Talking at the table against the scripted server: phrases, expressions and typed text sent
// while playing and shown only locally otherwise, the other players' chat shown at their seats,
// a voice message recorded and sent in pieces, received clips played one after another, the
// invitation's text and the player detail popup.

#include "TableFixture.h"

#include "hslzmj/ui/PlayerInfoDetail.h"

#include "table/ChatPanel.h"

#include "core/DataManager.h"
#include "core/PromptLayer.h"
#include "core/SoundRecordController.h"

#include "engine/platform/FileUtils.h"

#include <fstream>

namespace hslui {
namespace {

using hslzmj::SparrowScene;
using testsupport::TableScript;

// Opens a private table before each test. Its helpers read what is on the table from the scene's
// children and what was sent from the server's record, so tests compare visible results and not
// internal state.
class Talk : public TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        openTable(ENTER_GAME_JOIN_TABLE);
    }

    table::ChatPanel* openChat()
    {
        scene()->showEmotion();
        auto* panel = dynamic_cast<table::ChatPanel*>(scene()->getChildByTag(SparrowScene::kEmotionTag));
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns a pointer. The caller gets null if the panel is missing.
        EXPECT_NE(panel, nullptr);
        // One frame of no length lets the new panel settle before it is tapped, without using up
        // any timer.
        testsupport::runFrames(1, 0.0f);
        return panel;
    }

    // The speech bubbles on the table, by their text.
    std::vector<std::string> bubbles() const
    {
        std::vector<std::string> out;
        for (engine::Node* child : scene()->getChildren()) {
            auto* image = dynamic_cast<engine::ui::ImageView*>(child);
            // Bubbles carry no tag of their own here, so they are known by their background
            // picture; the text is the child with tag 1. The result follows the order of the
            // scene's children.
            if (image != nullptr && image->getTextureFile() == "zzmj/chat/self_chat_pro.png") {
                out.push_back(image->getChildByTag<engine::ui::Text*>(1)->getString());
            }
        }
        return out;
    }

    int expressions() const
    {
        int n = 0;
        for (engine::Node* child : scene()->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // Calling rfind with position 0 only tests whether the name begins with the folder, so
            // each sprite showing an expression picture counts once.
            n += sprite != nullptr && sprite->getTextureFile().rfind("zzmj/chat/anim/", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // The server's record grows through the whole test, so tests that send more than once note the
    // count first and look only at what follows.
    std::size_t sentCount(RoomCommand command) const { return server.requests(command).size(); }

    void record(double seconds, std::size_t bytes)
    {
        testsupport::holdToRecord(scene()->getVoiceButton(), seconds, bytes, &MjFixture::advance);
    }

    // Part code and data length of the voice pieces sent from `before` on.
    std::vector<std::pair<int, int>> pieces(std::size_t before) const
    {
        advanceNetwork();
        std::vector<std::pair<int, int>> out;
        const auto sent = server.requests(ROOM_CHAT_OF_SOUND);
        for (std::size_t i = before; i < sent.size(); ++i) {
            const auto& p = sent[i].payload;
            // Four bytes are put together with the lowest first: 00 28 00 00 gives 0x2800, which
            // is 10240. The bounds-checked access throws if a payload is too short.
            const auto u32 = [&p](std::size_t at) { return p.at(at) | (p.at(at + 1) << 8) | (p.at(at + 2) << 16) | (p.at(at + 3) << 24); };
            // The pair is given as code, then length, the reverse of their order in the payload,
            // where the length is at 4 and the code at 8.
            out.emplace_back(u32(8), u32(4));
        }
        return out;
    }

    // Lets what the client sent reach the server.
    void advanceNetwork() const { server.requestsDuring([] {}); }
};

TEST_F(Talk, ChoicesPlayLocallyUntilThePlayerPlaysThenGoToTheTable)
{
    table::ChatPanel* panel = openChat();
    panel->changeState(0);
    ASSERT_TRUE(testsupport::tapWidget(panel->getPhraseItem(3)));
    EXPECT_EQ(bubbles(), std::vector<std::string>{"好臭好臭的牌哦"}) << "shown at the own seat only";
    advance(3.1);
    EXPECT_TRUE(bubbles().empty()) << "a bubble goes after three seconds";
    panel = openChat();
    panel->changeState(1);
    ASSERT_TRUE(testsupport::tapWidget(panel->getEmoticon(2)));
    EXPECT_EQ(expressions(), 1);
    // The first expression has to be gone before the relayed one is counted further down, where
    // exactly one is expected.
    advance(3.1);
    panel = openChat();
    // Typed text is refused outright while not playing, unlike phrases and expressions, which are
    // at least shown at the own seat.
    scene()->onEmotionEvent(2, 1, "快点");
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "当前状态不允许聊天");
    // Without this step a count of zero could simply mean that a request was still on its way.
    advanceNetwork();
    EXPECT_EQ(sentCount(ROOM_USER_CHAT), 0u);
    EXPECT_EQ(sentCount(ROOM_USER_EXPRESSION), 0u);

    // From here the same choices go to the server. The status is set directly, with no round
    // started.
    data->m_cbUserStatus = USER_STATUS_PLAYING;
    panel->changeState(0);
    ASSERT_TRUE(testsupport::tapWidget(panel->getPhraseItem(1)));
    ASSERT_TRUE(server.waitForRequests(ROOM_USER_CHAT, 1));
    scene()->onEmotionEvent(1, 17, "");
    ASSERT_TRUE(server.waitForRequests(ROOM_USER_EXPRESSION, 1));
    EXPECT_TRUE(bubbles().empty()) << "while playing the table shows what the server relays";

    // The others' chat at their seats: chair 3 (2002) sits opposite, chair 1 (2004) on the right.
    feedOne(TableScript::chat(2002, 0, "5"));
    feedOne(TableScript::chat(2004, 1, "你好"));
    feedOne(TableScript::expression(2003, 17));
    EXPECT_EQ(bubbles(), (std::vector<std::string>{"我得意的笑，哈哈哈!", "你好"}));
    EXPECT_EQ(expressions(), 1);
    // Less than the three seconds a bubble lasts, so the chat is still visible in the picture
    // taken next.
    advance(2.5);
    shoot("hslzmj-chat.png");
}

TEST_F(Talk, OutOfRangePhrasesAndExpressionsShowNothing)
{
    scene()->playChatSound(1, kOwnChair, 12);
    scene()->playChatSound(1, kOwnChair, -1);
    // Expression 18 is the first past the end and 17 the last that exists. 0xFFFF stands for a
    // chair that has no seat, and must be refused even with a valid expression or text.
    scene()->playBiaoQing(kOwnChair, 18);
    scene()->playBiaoQing(0xFFFF, 3);
    scene()->showChatWord(0xFFFF, "x");
    EXPECT_TRUE(bubbles().empty());
    EXPECT_EQ(expressions(), 0);
    EXPECT_TRUE(logs.contains("playBiaoQing index is error"));
    // The counter-check: the last valid expression does play, so the silence before it comes from
    // the range checks.
    scene()->playBiaoQing(kOwnChair, 17);
    EXPECT_TRUE(logs.contains("playBiaoQing images = 7 repeat = 1"));
}

TEST_F(Talk, ARecordingGoesOutInPiecesAndTheNextWaitsFiveSeconds)
{
    std::size_t before = sentCount(ROOM_CHAT_OF_SOUND);
    record(2.0, 25000);
    // Code 0 opens a message, 1 continues it and 2 ends it. 25000 bytes make two full pieces of
    // 10240 and a rest of 4520.
    EXPECT_EQ(pieces(before), (std::vector<std::pair<int, int>>{{0, 10240}, {1, 10240}, {2, 4520}}));
    EXPECT_FALSE(scene()->isRecording());

    advance(4.0);
    before = sentCount(ROOM_CHAT_OF_SOUND);
    record(0.5, 3000);
    // Four seconds are too few, so nothing is sent and the player is told why.
    EXPECT_TRUE(pieces(before).empty());
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "发言间隔时间必须大于5秒");
    // The refused attempt has used up the rest of the wait. Exactly one full piece goes out as an
    // opening piece, so an empty one with code 2 has to close the message.
    record(0.5, 10240);
    EXPECT_EQ(pieces(before), (std::vector<std::pair<int, int>>{{0, 10240}, {2, 0}}));
    advance(6.0);
    before = sentCount(ROOM_CHAT_OF_SOUND);
    record(0.5, 3000);
    // A message that fits into one piece uses code 3, which opens and closes it at once.
    EXPECT_EQ(pieces(before), (std::vector<std::pair<int, int>>{{3, 3000}}));
}

TEST_F(Talk, TheCountdownEndsARecordingAndReceivedClipsPlayFiveSecondsApart)
{
    const std::size_t before = sentCount(ROOM_CHAT_OF_SOUND);
    const engine::Vec2 at = testsupport::worldCentre(scene()->getVoiceButton());
    testsupport::TouchDriver finger;
    finger.began(at);
    ASSERT_NE(scene()->getChildByTag(SparrowScene::kRecordTimeTag), nullptr);
    // The finger stays down past the ten seconds, so the countdown and not the release ends the
    // recording.
    advance(10.2);
    EXPECT_EQ(scene()->getChildByTag(SparrowScene::kRecordTimeTag), nullptr) << "the countdown panel goes at 0";
    advance(0.6);
    // The recorder now waits for the encoded file, which the test supplies in place of the Java
    // part.
    ASSERT_NE(SoundRecordController::getInstance()->getWaitingTarget(), nullptr);
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + "record.mp3";
    // The unnamed stream is destroyed at the end of the statement, which writes and closes the
    // file before the next line hands its path over.
    std::ofstream(path, std::ios::binary) << std::string(500, 'v');
    SoundRecordController::getInstance()->encodeEndAndroid(path);
    // The finger lifts only after the message has gone. This late release must not send it again,
    // so just one piece is expected.
    finger.ended(at);
    EXPECT_EQ(pieces(before), (std::vector<std::pair<int, int>>{{3, 500}}));

    // Two clips from two seats: the second waits for the first's window.
    for (const testsupport::StandInReply& piece : TableScript::voice(2002, std::vector<std::uint8_t>(900, 7))) {
        feedOne(piece);
    }
    for (const testsupport::StandInReply& piece : TableScript::voice(2004, std::vector<std::uint8_t>(800, 8))) {
        feedOne(piece);
    }
    ASSERT_EQ(DataManager::getInstance()->m_vecRecordList.size(), 2u);
    // The first clip leaves the list within 1.1 seconds. The second is still waiting after 5.1 and
    // has gone by 6.2, so it starts only when the first one's five seconds are over.
    advance(1.1);
    EXPECT_EQ(DataManager::getInstance()->m_vecRecordList.size(), 1u);
    advance(4.0);
    EXPECT_EQ(DataManager::getInstance()->m_vecRecordList.size(), 1u) << "the first clip's window is still open";
    advance(1.1);
    EXPECT_TRUE(DataManager::getInstance()->m_vecRecordList.empty());
    EXPECT_EQ(logs.count("Play next record:"), 2u);
}

TEST_F(Talk, TheInvitationNamesTheTablesRules)
{
    user->setNewTableId(123456);
    user->setGameCount(8);
    user->setFangKaBoss(true);
    user->setZhuangXian(1);
    user->setGamePlayType(2);
    // The text is built from the user's settings alone, so the function needs no open scene.
    const auto [title, text] = SparrowScene::inviteText();
    EXPECT_EQ(title, "Dravina-vova-[房号:123456]");
    EXPECT_EQ(text, "vova红中赖子,房号:123456,8局,老板模式,带风,下鱼5道,速度来啊！");
    user->setFangKaBoss(false);
    // The second round of settings turns each optional part to its other wording, while room
    // number and rounds stay.
    user->setZhuangXian(0);
    user->setGamePlayType(0);
    EXPECT_EQ(SparrowScene::inviteText().second, "vova红中赖子,房号:123456,8局,普通模式,不带风,没下鱼,速度来啊！");
    // A failed capture ends in a prompt and does not need a file name.
    scene()->afterCapture(false, "");
    EXPECT_EQ(PromptLayer::getCurrent()->getText(), "截屏失败，请重试");
}

TEST_F(Talk, TappingAHeadOpensItsDetailAndTappingItAgainClosesIt)
{
    const engine::Size head{80, 80};
    // View 0 holds chair 3 (2002) for the own chair 2; view 2 holds chair 1 (2004).
    scene()->showPlayerInfoDetail(0, 2002, head);
    // The popup's tag is a base plus the view number, so each seat's popup can be looked up
    // separately.
    auto* card = dynamic_cast<table::PlayerCard*>(scene()->getChildByTag(SparrowScene::kDetailTag + 0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textOf(table::PlayerCard::kNicknameTag), "东家");
    EXPECT_EQ(card->textOf(table::PlayerCard::kIdTag).rfind("ID：", 0), 0u);

    scene()->showPlayerInfoDetail(2, 2004, head);
    EXPECT_EQ(scene()->getChildByTag(SparrowScene::kDetailTag + 0), nullptr) << "another seat moves the popup";
    auto* right = scene()->getChildByTag(SparrowScene::kDetailTag + 2);
    ASSERT_NE(right, nullptr);
    // The anchor is the popup's lower right corner, so it grows away from the screen's right edge.
    EXPECT_EQ(right->getAnchorPoint(), (engine::Vec2{1, 0})) << "the right seat's popup opens to its left";
    scene()->showPlayerInfoDetail(2, 2004, head);
    // Closing is checked a moment later, not in the same frame as the second tap.
    advance(0.1);
    EXPECT_EQ(scene()->getChildByTag(SparrowScene::kDetailTag + 2), nullptr);
    // Zero means that no popup is open; a stale value would make the next tap be taken for a
    // closing one.
    EXPECT_EQ(scene()->m_nDetailTag, 0);
}

} // namespace
} // namespace hslui
